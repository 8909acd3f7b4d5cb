/*
 * Gathers the items to check in from two lists, the chosen ones and the candidates whose status is
 * Checked Out. The constructors build the controls and only store preset numbers; InitDialog,
 * which wxWidgets calls as the dialog is shown, fills the candidates and then adds the presets.
 * OnOK keeps the results and the note in members, so the caller can read them after the modal loop
 * ends.
 */
#include "windows/tracking/CheckInDlg.h"

#include "widgets/controls/DialogPlacement.h"
#include "windows/lists/itemlist/ItemLst.h"

#include <wx/button.h>
#include <wx/textctrl.h>

namespace {
constexpr const char* kPlacementSection = "CheckInDlg";
} // namespace

CCheckInDlg::CCheckInDlg(CCollectApp& app, wxWindow* parent)
    : CItemGatheringDlg(app, parent, "Check In Items", kCheckInIds, true) {
    CreateItemControls("Items to Check In:", "Checked Out Items:", "Enter/Scan Asset # to Check In", nullptr,
                       nullptr);
    SetMinSize(wxSize(625, 590));
    wxSize size = GetBestSize();
    // Raises each dimension on its own: a best size of 700 by 500 becomes 700 by 590.
    size.IncTo(wxSize(625, 590));
    SetSize(size);
    for (CItemLst* list : {m_chosen, m_candidates}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    // The handler does not skip the event, so wxWidgets' default OK handling does not run and OnOK
    // must end the dialog itself.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

CCheckInDlg::CCheckInDlg(CCollectApp& app, const wxArrayString& assetNumbers, wxWindow* parent)
    : CCheckInDlg(app, parent) {
    m_PresetNumbers = assetNumbers;
}

CCheckInDlg::CCheckInDlg(CCollectApp& app, const wxString& assetNumber, wxWindow* parent)
    : CCheckInDlg(app, parent) {
    m_PresetNumber = assetNumber;
}

void CCheckInDlg::InitDialog() {
    controls::RestoreDialogPlacement(*this, kPlacementSection);
    SetupListColumns();
    FillCandidateList("  WHERE\t[Assets].[Status] = 'Checked Out';");
    UpdateButtons();
    AddPresetNumbers();
    UpdateButtons();
}

void CCheckInDlg::UpdateButtons() {
    // OK is always there: with nothing chosen it hands back nothing.
    m_remove->Enable(m_chosen->GetSelectedItemCount() > 0);
    m_addSelected->Enable(m_candidates->GetSelectedItemCount() > 0);
    m_add->Enable(!m_assetNumberEdit->GetValue().empty());
}

void CCheckInDlg::OnOK() {
    controls::SaveDialogPlacement(*this, kPlacementSection);
    CollectResults();
    m_Note = m_noteEdit->GetValue();
    EndModal(wxID_OK);
}
