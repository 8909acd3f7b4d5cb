/*
 * Lets the user pick a location or room in a tree and moves or copies the selected rows of the
 * source list there. DoModal fills the controls from that list before showing, so the source list
 * has to be set first. The quantity found then, kept in m_nItemQuantity, steers the rest: above
 * zero it marks one item of several units that may be split, while zero makes the spin buttons and
 * OnOK leave quantities alone. OnOK checks the input, closes the dialog and then carries out the
 * move itself, lowering the source item's quantity when only part of it went.
 */
#include "windows/itemeditor/MoveItemsDlg.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/lists/TesselListView.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace {

constexpr int kSeeChanges = 512; // dbSeeChanges
// The values are positions in the image list, so their order must match the order in which
// FillTree adds the bitmaps.
enum TreeImage { kLocationImage, kRoomImage };

// A location (roomId 0) or a room of the chooser tree.
class PlaceData : public wxTreeItemData {
public:
    PlaceData(long locationId, long roomId) : locationId(locationId), roomId(roomId) {}
    long locationId;
    long roomId;
};

// A null quantity counts as 0, so OnInitDialog treats such an item like a single unit and it moves
// whole.
long WholeQuantity(long quantity) {
    return quantity == AFX_DAO_LONG_PSEUDO_NULL ? 0 : quantity;
}

} // namespace

CMoveCoinsDlg::CMoveCoinsDlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Move or Copy Items", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app) {
    const int gap = FromDIP(10);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(new wxStaticText(this, wxID_ANY, "Mo&ve Selected Items To:"), 0, wxLEFT | wxRIGHT | wxTOP,
               gap);
    m_pTree = new wxTreeCtrl(this, IDC_TARGET_TREE, wxDefaultPosition, wxDefaultSize,
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_pTree->SetMinSize(ConvertDialogToPixels(wxSize(184, 110)));
    outer->Add(m_pTree, 1, wxEXPAND | wxALL, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pCopy = new wxCheckBox(this, IDC_COPY, "&Copy");
    row->Add(m_pCopy, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
    row->AddStretchSpacer();
    row->Add(new wxStaticText(this, wxID_ANY, "&Quantity to Move:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             gap / 2);
    m_pQuantity = new wxTextCtrl(this, IDC_QUANTITY, wxString(), wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(36, 0)).x, -1));
    row->Add(m_pQuantity, 0, wxALIGN_CENTER_VERTICAL);
    m_pSpin = new wxSpinButton(this, IDC_QUANTITY_SPIN, wxDefaultPosition, wxDefaultSize,
                               wxSP_VERTICAL | wxSP_ARROW_KEYS);
    // The steps are the dialog's own; the control's value never matters.
    m_pSpin->SetRange(-1000000, 1000000);
    row->Add(m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
    outer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(outer);

    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnTreeSelectionChanged(); });
    // The veto keeps the control's own position where it is, so it never reaches an end of its
    // range and both arrows go on sending events.
    m_pSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
        OnQuantitySpin(true);
        event.Veto();
    });
    m_pSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
        OnQuantitySpin(false);
        event.Veto();
    });
    // The event is not skipped, so wxDialog's own OK handling does not run and a refused quantity
    // leaves the dialog open.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

int CMoveCoinsDlg::DoModal() {
    OnInitDialog();
    CentreOnParent();
    return ShowModal();
}

// Starts from an empty tree, so a second DoModal does not list the places twice. Nodes hold IDs
// instead of pointers, and OnOK looks the place up again from them.
void CMoveCoinsDlg::FillTree() {
    m_pTree->DeleteAllItems();
    auto* images = new wxImageList(16, 16);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    // AssignImageList hands the list to the tree, which deletes it; SetImageList would leave that
    // to the dialog.
    m_pTree->AssignImageList(images);
    const wxTreeItemId root = m_pTree->AddRoot(wxString());
    CLocationMgr* locations = m_app.GetLocationMgr();
    if (!locations)
        return;
    for (const auto& location : locations->GetLocations()) {
        // Skipping a location here leaves out its rooms too.
        if (!location->IsOrdinary())
            continue;
        const wxTreeItemId item = m_pTree->AppendItem(root, location->GetTitle(), kLocationImage,
                                                      kLocationImage, new PlaceData(location->GetID(), 0));
        for (const auto& room : location->GetRooms())
            m_pTree->AppendItem(item, room->GetName(), kRoomImage, kRoomImage,
                                new PlaceData(location->GetID(), room->GetID()));
        m_pTree->SortChildren(item);
    }
    // SortChildren orders one level only, hence the separate call for each location's rooms.
    m_pTree->SortChildren(root);
}

void CMoveCoinsDlg::OnInitDialog() {
    FindWindow(wxID_OK)->Enable(false);
    FillTree();
    // The application's icon, as its main window shows it.
    if (auto* owner =
            dynamic_cast<wxTopLevelWindow*>(GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr))
        SetIcons(owner->GetIcons());
    m_nItemQuantity = 0;
    m_pQuantity->Enable(true);
    m_pSpin->Enable(true);
    if (m_pSourceList && m_pSourceList->GetSelectedItemCount() <= 1) {
        auto* item = dynamic_cast<CItemsSet*>(m_pSourceList->GetSelectedRecord());
        if (!item)
            return; // nothing to take a quantity from
        const long quantity = WholeQuantity(item->m_Quantity);
        m_pQuantity->ChangeValue(wxString::Format("%ld", quantity));
        // An item of 5 units sets m_nItemQuantity to 5 and leaves the field open for 1 to 5; an
        // item of 1 falls through to the disabled field.
        if (quantity > 1) {
            m_nItemQuantity = quantity;
            return;
        }
    }
    // Several items, or one of a single unit, move whole.
    m_pQuantity->Enable(false);
    m_pSpin->Enable(false);
}

void CMoveCoinsDlg::OnTreeSelectionChanged() {
    FindWindow(wxID_OK)->Enable(m_pTree->GetSelection().IsOk());
}

// Text that is not a whole number reads as 0, which OnQuantitySpin never writes back. OnOK parses
// the text itself because it has to tell such text from a typed 0.
long CMoveCoinsDlg::QuantityText() const {
    long value = 0;
    return m_pQuantity->GetValue().Trim(true).Trim(false).ToLong(&value) ? value : 0;
}

// A step is written only if it lands within 1 to m_nItemQuantity. With 5 units, 3 goes up to 4,
// but 5 up and 1 down change nothing. From 0 or unreadable text neither arrow has an effect.
void CMoveCoinsDlg::OnQuantitySpin(bool up) {
    long value = QuantityText();
    if (!up)
        --value;
    else if (value != 0)
        ++value;
    if (value != 0 && value >= 1 && value <= m_nItemQuantity)
        m_pQuantity->ChangeValue(wxString::Format("%ld", value));
}

void CMoveCoinsDlg::OnOK() {
    m_bCopy = m_pCopy->GetValue();
    if (m_nItemQuantity != 0) {
        long value = 0;
        if (!m_pQuantity->GetValue().Trim(true).Trim(false).ToLong(&value)) {
            AfxMessageBox(LoadStringResource(61712), MB_OK); // "Enter an integer."
            m_pQuantity->SetFocus();
            m_pQuantity->SelectAll();
            return;
        }
        // Both ends are allowed; the full quantity counts as a whole move further down.
        if (value > m_nItemQuantity || value < 1) {
            wxString text = LoadStringResource(IDS_QUANTITY_RANGE);
            text.Replace("%1", wxString::Format("%ld", m_nItemQuantity));
            AfxMessageBox(text, MB_OK);
            m_pQuantity->SetFocus();
            m_pQuantity->SelectAll();
            return;
        }
        m_nQuantityToMove = value;
    }
    // EndModal only ends the modal loop and does not leave this handler, so the move below still
    // completes before DoModal returns.
    EndModal(wxID_OK);

    const wxTreeItemId selected = m_pTree->GetSelection();
    // The cast relies on FillTree giving each location and room node a PlaceData; the hidden root
    // has none and yields null.
    auto* place = selected.IsOk() ? static_cast<PlaceData*>(m_pTree->GetItemData(selected)) : nullptr;
    CLocationMgr* locations = m_app.GetLocationMgr();
    if (!place || !locations || !m_pSourceList)
        return;
    CLocation* location = locations->FindLocation(place->locationId);
    CRoom* room = location && place->roomId != 0 ? location->FindRoom(place->roomId) : nullptr;
    if (!location || (place->roomId != 0 && !room))
        return; // the place is gone: nothing moves and no quantity changes
    // The cast gives both branches one type, since the conditional operator cannot join a CRoom
    // pointer with a CLocation pointer.
    m_pTargetNode = room ? static_cast<CCoinCollObject*>(room) : location;

    // Moving 4 of 10 units is partial and passes 4 on; moving 10 of 10 is not, and passes 0 like a
    // move of several items.
    const bool partial = m_nItemQuantity != 0 && m_nQuantityToMove != m_nItemQuantity;
    // The copy of a partial move carries the moved units.
    if (partial)
        m_bCopy = true;
    const long quantity = partial ? m_nQuantityToMove : 0;
    bool moved = false;
    {
        // The block ends this object's life right after the move, before the selected rows are
        // refreshed.
        ListRedrawOff redraw(m_pSourceList);
        moved = room ? room->MoveSelectedItemsHere(m_app, *location, *m_pSourceList, m_bCopy, quantity)
                     : location->MoveSelectedItemsHere(m_app, *m_pSourceList, m_bCopy, quantity);
    }
    if (partial && moved) {
        // The source keeps the rest, only once its copy exists.
        if (auto* item = dynamic_cast<CItemsSet*>(m_pSourceList->GetSelectedRecord())) {
            // The rest is at least 1, because a partial quantity is below the item's total: 4 of
            // 10 leaves 6.
            const long rest = m_nItemQuantity - m_nQuantityToMove;
            const long id = item->m_ID;
            // The record in memory takes the new quantity only after the statement succeeded, so
            // the list does not show a number that was not stored.
            if (db::RunReported(m_app, [&] {
                    items::RunTemporaryStatement(
                        m_app.GetDatabase(),
                        wxString::Format("UPDATE [Assets] SET [Quantity] = %ld WHERE ID = %ld;", rest, id),
                        kSeeChanges);
                }))
                item->m_Quantity = rest;
            m_pSourceList->RefreshSelectedRows();
        }
    }
    // Published for one item of several units, whether it moved whole or in part; other selections
    // skip it.
    if (m_nItemQuantity != 0)
        if (CCollectDoc* document = m_app.GetDocument())
            document->Publish(view_event::CurrentRecordChanged{});
}
