/*
 * Gathers items into a chosen list and hands back their asset numbers and keys. A derived
 * constructor calls CreateItemControls, ShowModal runs the derived InitDialog, and the derived OK
 * code calls CollectResults. Typed, preset, loaded and picked numbers go through AddAssetByNumber,
 * which reads the item from the database and puts a copy into m_chosen. Events here call
 * UpdateButtons, which the derived dialogs override with their own conditions.
 */
#include "windows/tracking/ItemGatheringDlg.h"

#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"

#include <memory>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

namespace {

// "No item has the asset number '%1'."
constexpr unsigned IDS_NO_ITEM_WITH_ASSET_NUMBER = 801;

// Gives the row numbers in ascending order as a snapshot: callers change or delete rows while
// going through them, which would upset a running GetNextItem search.
std::vector<long> SelectedRows(const wxListCtrl& list) {
    std::vector<long> rows;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void ClearSelection(wxListCtrl& list) {
    for (long row : SelectedRows(list))
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void SelectAndFocus(wxListCtrl& list, long row) {
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
}

} // namespace

const CItemGatheringDlg::ControlIds CItemGatheringDlg::kCheckOutIds{1609, 1612, 1607, 1608,
                                                                    1613, 1466, 1467, 1037};
const CItemGatheringDlg::ControlIds CItemGatheringDlg::kCheckInIds{1620, 1629, 1618, 1619,
                                                                   1630, 1621, 1622, 1628};

CItemGatheringDlg::CItemGatheringDlg(CCollectApp& app, wxWindow* parent, const wxString& title,
                                     const ControlIds& ids, bool resizable)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | (resizable ? wxRESIZE_BORDER : 0)),
      m_app(app), m_ids(ids) {}

// The records are freed while the lists still exist; as child windows the lists are destroyed
// later, by the wxWindow base. m_candidates is null in a dialog with one list, and m_chosen is
// already empty after CollectResults.
CItemGatheringDlg::~CItemGatheringDlg() {
    if (m_chosen)
        m_chosen->DeleteAllItemsAndData();
    if (m_candidates)
        m_candidates->DeleteAllItemsAndData();
}

wxButton* CItemGatheringDlg::GetOkButton() const {
    return dynamic_cast<wxButton*>(FindWindow(wxID_OK));
}

// Builds the part the dialogs share. top and bottom are optional and go above the asset number and
// below the lists. An empty candidatesLabel means a single list: m_candidates and m_addSelected
// then stay null, and shared code has to check for that.
void CItemGatheringDlg::CreateItemControls(const wxString& chosenLabel, const wxString& candidatesLabel,
                                           const wxString& cue, wxSizer* top, wxSizer* bottom) {
    const int gap = FromDIP(6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (top)
        sizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);

    auto* numberRow = new wxBoxSizer(wxHORIZONTAL);
    numberRow->Add(new wxStaticText(this, wxID_ANY, "&Asset #:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_assetNumberEdit = new wxTextCtrl(this, m_ids.assetNumber);
    m_assetNumberEdit->SetHint(cue);
    numberRow->Add(m_assetNumberEdit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_add = new wxButton(this, m_ids.add, "A&dd");
    m_add->SetBitmap(wxArtProvider::GetBitmap(wxART_PLUS, wxART_BUTTON));
    numberRow->Add(m_add, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_remove = new wxButton(this, m_ids.remove, "&Remove");
    m_remove->SetBitmap(wxArtProvider::GetBitmap(wxART_MINUS, wxART_BUTTON));
    numberRow->Add(m_remove, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_load = new wxButton(this, m_ids.load, "&Load from File...");
    numberRow->Add(m_load, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(numberRow, 0, wxEXPAND | wxALL, gap);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* chosenColumn = new wxBoxSizer(wxVERTICAL);
    chosenColumn->Add(new wxStaticText(this, wxID_ANY, chosenLabel), 0, wxBOTTOM, gap / 2);
    m_chosen = new CItemLst();
    m_chosen->Create(this, m_ids.chosen, wxDefaultPosition, FromDIP(wxSize(300, 220)),
                     wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_SUNKEN);
    chosenColumn->Add(m_chosen, 1, wxEXPAND);
    lists->Add(chosenColumn, 1, wxEXPAND);
    if (!candidatesLabel.empty()) {
        m_addSelected = new wxButton(this, m_ids.addSelected, "<< Add &Selected");
        m_addSelected->SetBitmap(wxArtProvider::GetBitmap(wxART_GO_BACK, wxART_BUTTON));
        lists->Add(m_addSelected, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
        auto* candidateColumn = new wxBoxSizer(wxVERTICAL);
        candidateColumn->Add(new wxStaticText(this, wxID_ANY, candidatesLabel), 0, wxBOTTOM, gap / 2);
        m_candidates = new CItemLst();
        m_candidates->Create(this, m_ids.candidates, wxDefaultPosition, FromDIP(wxSize(300, 220)),
                             wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_SUNKEN);
        candidateColumn->Add(m_candidates, 1, wxEXPAND);
        lists->Add(candidateColumn, 1, wxEXPAND);
    }
    sizer->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);

    if (bottom)
        sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    noteRow->Add(new wxStaticText(this, wxID_ANY, "&Note:"), 0, wxALIGN_TOP | wxRIGHT, gap);
    m_noteEdit = new wxTextCtrl(this, m_ids.note, wxString(), wxDefaultPosition, FromDIP(wxSize(-1, 50)),
                                wxTE_MULTILINE);
    noteRow->Add(m_noteEdit, 1, wxEXPAND);
    sizer->Add(noteRow, 0, wxEXPAND | wxALL, gap);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(sizer);

    // Bound at the end, because UpdateButtons reads the lists and buttons created above.
    m_assetNumberEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_assetNumberEdit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        MakeAddDefault();
        event.Skip();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { OnCharHook(event); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    m_load->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadFromFile(); });
    if (m_candidates) {
        m_addSelected->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddSelected(); });
        m_candidates->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAddSelected(); });
    }
}

// InitDialog is called here and not in the constructor, where a virtual call would not reach the
// derived override. The flag stops this call from repeating when the dialog is shown again.
int CItemGatheringDlg::ShowModal() {
    if (!m_initialised) {
        m_initialised = true;
        InitDialog();
    }
    return wxDialog::ShowModal();
}

// Both lists get the same list type and so the same column setup; a candidate list that does not
// exist is skipped.
void CItemGatheringDlg::SetupListColumns() {
    for (CItemLst* list : {m_chosen, m_candidates}) {
        if (!list)
            continue;
        list->SetListType(kListType);
        m_app.GetHeaderMgr().SetupListColumns(kListType, *list, true);
    }
}

// Replaces the candidates by the items that match. The condition is appended to the SELECT as it
// stands, so it must bring its own leading blank and the WHERE.
void CItemGatheringDlg::FillCandidateList(const wxString& where) {
    if (!m_candidates)
        return;
    m_candidates->DeleteAllItemsAndData();
    db::RunReported(m_app, [&] {
        CItemsSet found(m_app.GetDatabase());
        found.Open(dbOpenSnapshot, found.GetSelectSQL(false) + where, dbReadOnly | dbForwardOnly);
        for (; !found.IsEOF(); found.MoveNext()) {
            // The recordset moves on, so each row needs its own copy. The unique_ptr frees it if
            // CopyFrom throws; release then passes it to the list.
            auto copy = std::make_unique<CItemsSet>(m_app.GetDatabase());
            copy->CopyFrom(found);
            m_candidates->InsertRecord(m_candidates->GetItemCount(), copy.release());
        }
        found.Close();
    });
    // An empty result still gets one row with a null record, so the row count is 1 and not 0, and
    // code reading the rows must allow for null.
    if (m_candidates->GetItemCount() == 0)
        m_candidates->InsertRecord(0, nullptr);
}

void CItemGatheringDlg::OnCharHook(wxKeyEvent& event) {
    // Return in a one-line edit presses the default button (Add or Find), as a scanner ends
    // each code with it; nothing when that button is greyed.
    const int key = event.GetKeyCode();
    // Focus outside a text edit, the multi-line note and Return with a modifier fall through to
    // Skip and keep their normal handling.
    auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE && edit &&
        !edit->IsMultiLine()) {
        if (auto* button = dynamic_cast<wxButton*>(GetDefaultItem()); button && button->IsEnabled()) {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
        }
        // Returns without Skip even when no button was pressed, so Return in a one-line edit does
        // not go on to OK.
        return;
    }
    event.Skip();
}

void CItemGatheringDlg::MakeAddDefault() {
    if (GetDefaultItem() != m_add)
        m_add->SetDefault();
}

// Null for a row whose record is null or is not an item; callers test for it.
CItemsSet* CItemGatheringDlg::ChosenItem(int row) const {
    return dynamic_cast<CItemsSet*>(m_chosen->GetRecord(row));
}

// Keeps a number that is already listed from being added again. The comparison ignores case, so
// "ab-12" finds the row of "AB-12"; that row is selected and the edit is emptied for the next
// entry.
bool CItemGatheringDlg::SelectListedAsset(const wxString& number) {
    for (int row = 0; row < m_chosen->GetItemCount(); ++row) {
        CItemsSet* item = ChosenItem(row);
        if (item && item->m_AssetNum.CmpNoCase(number) == 0) {
            ClearSelection(*m_chosen);
            SelectAndFocus(*m_chosen, row);
            m_assetNumberEdit->Clear();
            m_assetNumberEdit->SetFocus();
            return true;
        }
    }
    return false;
}

// The list takes over the item. After several inserts just the last row is selected.
void CItemGatheringDlg::InsertChosenRow(CItemsSet* item) {
    const int row = m_chosen->InsertRecord(m_chosen->GetItemCount(), item);
    ClearSelection(*m_chosen);
    SelectAndFocus(*m_chosen, row);
}

// Adds each item that has the number: two items sharing A-100 give two rows, and entering A-100
// again selects the first of them and adds nothing.
void CItemGatheringDlg::AddAssetByNumber(const wxString& number, bool showNotFound) {
    // An empty number would list every item that has none, and none of them can be handed back.
    if (number.empty() || SelectListedAsset(number))
        return;
    int added = 0;
    db::RunReported(m_app, [&] {
        CItemsSet found(m_app.GetDatabase());
        found.Open(dbOpenSnapshot,
                   found.GetSelectSQL(false) + " WHERE [Assets].[AssetNum] = " + jet::QuoteSqlText(number),
                   dbReadOnly | dbForwardOnly);
        for (; !found.IsEOF(); found.MoveNext()) {
            auto copy = std::make_unique<CItemsSet>(m_app.GetDatabase());
            copy->CopyFrom(found);
            InsertChosenRow(copy.release());
            ++added;
        }
        found.Close();
    });
    if (added == 0 && showNotFound)
        AfxMessageBox(FormatStringResource(IDS_NO_ITEM_WITH_ASSET_NUMBER, number),
                      MB_OK | MB_ICONEXCLAMATION);
}

// A single preset number takes precedence over the array. Numbers without an item are reported one
// by one.
void CItemGatheringDlg::AddPresetNumbers() {
    if (!m_PresetNumber.empty()) {
        AddAssetByNumber(m_PresetNumber, true);
        return;
    }
    for (const wxString& number : m_PresetNumbers)
        AddAssetByNumber(number, true);
}

// Reads one asset number per line, without trimming. Empty lines and numbers already listed add
// nothing, and unknown ones are passed over silently. True means that the file was read, even if
// no number matched.
bool CItemGatheringDlg::LoadNumbersFromFile(const wxString& path) {
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path))
        return false;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        AddAssetByNumber(file.GetLine(i), false);
    file.Close();
    return true;
}

void CItemGatheringDlg::OnAdd() {
    AddAssetByNumber(m_assetNumberEdit->GetValue(), true);
    // Clear sends wxEVT_TEXT, so UpdateButtons runs once the new row is selected.
    m_assetNumberEdit->Clear();
    m_assetNumberEdit->SetFocus();
}

void CItemGatheringDlg::OnRemove() {
    // Last first, so that the row numbers of the others hold.
    const std::vector<long> rows = SelectedRows(*m_chosen);
    // With rows 1 and 3 selected, 3 goes first and 1 still names the same row; the other way
    // round, 3 would have become 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_chosen->DeleteRecordRow(static_cast<int>(*it));
    if (m_chosen->GetItemCount() > 0)
        SelectAndFocus(*m_chosen, 0);
}

// Moves candidates over by number and not by record: the numbers are copied before the rows are
// deleted, and AddAssetByNumber reads the items afresh. A row with a null record gives no number.
void CItemGatheringDlg::OnAddSelected() {
    if (!m_candidates)
        return;
    ui::WaitCursor wait;
    const std::vector<long> rows = SelectedRows(*m_candidates);
    wxArrayString numbers;
    for (long row : rows)
        if (auto* item = dynamic_cast<CItemsSet*>(m_candidates->GetRecord(static_cast<int>(row))))
            numbers.push_back(item->m_AssetNum);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_candidates->DeleteRecordRow(static_cast<int>(*it));
    for (const wxString& number : numbers)
        AddAssetByNumber(number, true);
    if (m_candidates->GetItemCount() > 0)
        SelectAndFocus(*m_candidates, 0);
    UpdateButtons();
}

void CItemGatheringDlg::OnLoadFromFile() {
    ui::FileChoice choice;
    choice.defaultName = "*.txt";
    choice.filter = "Text Files (*.txt)|*.txt";
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path))
        return;
    // A file that does not open is passed over without a message.
    LoadNumbersFromFile(path);
}

// Fills both arrays in step, so an index means the same item in each. Items without an asset
// number are left out: rows A1, none and A3 give two entries. The list is emptied at the end, so
// marking and printing have to come before, and a second call would leave the arrays empty.
void CItemGatheringDlg::CollectResults() {
    m_AssetNumbers.clear();
    m_AssetIDs.clear();
    for (int row = 0; row < m_chosen->GetItemCount(); ++row) {
        CItemsSet* item = ChosenItem(row);
        if (item && !item->m_AssetNum.empty()) {
            m_AssetNumbers.push_back(item->m_AssetNum);
            m_AssetIDs.push_back(item->m_ID);
        }
    }
    m_chosen->DeleteAllItemsAndData();
}
