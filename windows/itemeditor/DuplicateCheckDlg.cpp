#include "windows/itemeditor/DuplicateCheckDlg.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CSupportedFormatsDlg::CSupportedFormatsDlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Asset Already In Inventory"), m_app(app) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, IDC_MESSAGE,
                                 "An Asset with the entered Asset Number is already in Inventory.");
    top->Add(m_message, 0, wxALL, FromDIP(16));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* close = new wxButton(this, wxID_CLOSE, "&Close");
    close->SetDefault();
    buttons->Add(close, 0, wxRIGHT, FromDIP(8));
    buttons->Add(new wxButton(this, IDC_SELECT_FOUND, "&Select Found Asset"), 0);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
    SetSizerAndFit(top);
    // Esc and the close box only close: showing the found item is the user's explicit choice.
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectFoundAsset(); }, IDC_SELECT_FOUND);
}

void CSupportedFormatsDlg::SetFoundItem(const wxString& message, long itemId, long locationId, long roomId,
                                        long categoryId) {
    m_strMessage = message;
    m_itemId = itemId;
    m_locationId = locationId;
    m_roomId = roomId;
    m_categoryId = categoryId;
    m_message->SetLabel(message);
    GetSizer()->Fit(this);
}

int CSupportedFormatsDlg::DoModal() {
    CentreOnParent();
    return ShowModal();
}

void CSupportedFormatsDlg::OnSelectFoundAsset() {
    CCollectDoc* document = m_app.GetDocument();
    // The location and room of the item, or its category when it has no place; the tree's
    // selection fills the list, in which the item's row is then selected.
    if (document && document->SelectLocationOrCategoryNode(m_locationId, m_roomId, m_categoryId))
        document->SelectRecordInActiveList(m_itemId);
    EndModal(wxID_OK);
}
