/*
 * Lets the user choose, per kind of list, which columns are shown and in what order. The drop-down
 * position leads through kListKinds to a list type, and FillLists loads both list boxes for that
 * type from the header manager. Add, Delete, the moves and Reset change the right-hand list,
 * refresh the buttons and hand the result to StorePendingColumns. The pending columns sit in the
 * header manager until OnOK applies and saves them or OnCancel discards them.
 */
#include "windows/dialogs/FieldHdrsPage.h"

#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/FieldLists.h"
#include "widgets/adapters/ControlAdapters.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <wx/artprov.h>
#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr long kLocationCaptionId = 700;
constexpr long kRoomCaptionId = 701;
constexpr int kLocationsKind = 28; // the Locations branch counts as a location list

// The entries of the list-kind drop-down: text, picture and list type.
struct ListKindEntry {
    unsigned int stringId;
    long captionId; // the field caption put into the text; 0 for none
    const char* art;
    int listType;
};
// The order matters: OnInitDialog appends the drop-down entries in this order, and a selection
// index is used directly as an index into this array.
const ListKindEntry kListKinds[] = {
    {137, kLocationCaptionId, wxART_GO_HOME, 1},
    {138, kRoomCaptionId, wxART_FOLDER, 4},
    {139, 0, wxART_FOLDER_OPEN, 3},
    {140, 0, wxART_LIST_VIEW, 20},
    {183, 0, wxART_REPORT_VIEW, 42},
    {184, 0, wxART_EXECUTABLE_FILE, 21},
    {185, 0, wxART_TIP, 23},
    {789, 0, wxART_FIND, 5},
    {900, 0, wxART_HARDDISK, 49},
};

wxBitmap ButtonArt(const char* art) {
    return wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16));
}

} // namespace

CFieldHdrsPage::CFieldHdrsPage(CCollectApp& app) : CPropertyPage("Columns"), m_app(app) {}

// Several list types share one set of offered columns: 20 to 23 all use 26, while 42 uses 45. A
// type not named here, such as 1 or 4, uses 10.
int CFieldHdrsPage::OfferedColumnsListType(int listType) {
    switch (listType) {
    case 20:
    case 21:
    case 22:
    case 23:
        return 26;
    case 42:
        return 45;
    case 46:
        return 47;
    case 49:
        return 50;
    default:
        return 10;
    }
}

void CFieldHdrsPage::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* kinds = new wxBoxSizer(wxHORIZONTAL);
    kinds->Add(new wxStaticText(this, wxID_ANY, "Categories:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    m_pListKinds = new wxBitmapComboBox(this, IDC_LIST_KIND, wxString(), wxDefaultPosition,
                                        ConvertDialogToPixels(wxSize(150, -1)), 0, nullptr, wxCB_READONLY);
    m_pListKinds->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnListKindChanged(); });
    kinds->Add(m_pListKinds, 1, wxALIGN_CENTRE_VERTICAL);

    auto* available = new wxBoxSizer(wxVERTICAL);
    available->Add(new wxStaticText(this, wxID_ANY, "A&vailable Columns"), 0, wxBOTTOM, gap / 2);
    m_pAvailable = new CTextList;
    m_pAvailable->Create(this, IDC_AVAILABLE, wxDefaultPosition, ConvertDialogToPixels(wxSize(100, 120)));
    m_pAvailable->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnAvailableSelectionChanged(); });
    m_pAvailable->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAdd(); });
    available->Add(m_pAvailable, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // Each row ties a button to its handler and to the member that receives the pointer, so a new
    // button needs one more row here.
    const struct {
        int id;
        const char* label;
        const char* art;
        void (CFieldHdrsPage::*handler)();
        wxButton** button;
    } buttonRows[] = {
        {IDC_ADD, "&Add", wxART_GO_FORWARD, &CFieldHdrsPage::OnAdd, &m_pAdd},
        {IDC_DELETE, "&Delete", wxART_DELETE, &CFieldHdrsPage::OnDelete, &m_pDelete},
        {IDC_MOVE_UP, "Move &Up", wxART_GO_UP, &CFieldHdrsPage::OnMoveUp, &m_pMoveUp},
        {IDC_MOVE_DOWN, "Move Do&wn", wxART_GO_DOWN, &CFieldHdrsPage::OnMoveDown, &m_pMoveDown},
        {IDC_RESET, "&Reset", wxART_UNDO, &CFieldHdrsPage::OnReset, &m_pReset},
    };
    buttons->AddStretchSpacer();
    for (const auto& row : buttonRows) {
        auto* button = new wxButton(this, row.id, row.label);
        button->SetBitmap(ButtonArt(row.art));
        // The handler is copied into the lambda because the table is a local array, gone by the
        // time a click arrives.
        button->Bind(wxEVT_BUTTON, [this, handler = row.handler](wxCommandEvent&) { (this->*handler)(); });
        *row.button = button;
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, gap);
    }
    buttons->AddStretchSpacer();

    auto* shown = new wxStaticBoxSizer(wxVERTICAL, this, "Show the Following:");
    m_pShown = new CBrindleDragListBox;
    // The list is a child of the static box itself, as wxWidgets recommends for controls placed
    // inside one.
    m_pShown->Create(shown->GetStaticBox(), IDC_SHOWN, wxDefaultPosition, ConvertDialogToPixels(wxSize(100, 110)));
    m_pShown->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnShownSelectionChanged(); });
    shown->Add(m_pShown, 1, wxEXPAND | wxALL, gap);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(available, 1, wxEXPAND | wxRIGHT, gap * 2);
    lists->Add(buttons, 0, wxEXPAND | wxRIGHT, gap * 2);
    lists->Add(shown, 1, wxEXPAND);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(kinds, 0, wxEXPAND | wxALL, gap * 2);
    page->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizer(page);
}

bool CFieldHdrsPage::OnInitDialog() {
    ui::WaitCursor wait;
    CPropertyPage::OnInitDialog();
    int kind = AppDocument().GetSelectedNodeKind();
    if (kind == kLocationsKind)
        kind = 1;
    // The kind of the selected tree node serves as the list type; a negative one leaves both lists
    // empty.
    if (kind >= 0)
        FillLists(kind);

    m_pShown->SetMoveButtons(m_pMoveUp, m_pMoveDown);
    for (const ListKindEntry& entry : kListKinds) {
        wxString text = LoadStringResource(entry.stringId);
        if (entry.captionId != 0) {
            wxString caption;
            text = FormatStringResource(entry.stringId, m_app.GetFieldCaption(caption, entry.captionId));
        }
        m_pListKinds->Append(text, wxArtProvider::GetBitmap(entry.art, wxART_OTHER, wxSize(16, 16)));
    }
    m_pMoveDown->Enable(false);
    m_pMoveUp->Enable(false);
    m_pDelete->Enable(false);
    m_pAdd->Enable(false);
    // A kind without an entry, such as 22, selects nothing in the drop-down, and Reset then stays
    // disabled below.
    for (size_t position = 0; position < std::size(kListKinds); ++position)
        if (kListKinds[position].listType == kind)
            m_pListKinds->SetSelection(static_cast<int>(position));
    m_pReset->Enable(m_pListKinds->GetSelection() != wxNOT_FOUND);
    return true;
}

// Gives -1 before the controls exist and while nothing is selected, since wxNOT_FOUND is itself
// negative. Callers treat any negative result as "no list type".
int CFieldHdrsPage::GetSelectedListType() const {
    const int position = m_pListKinds ? m_pListKinds->GetSelection() : wxNOT_FOUND;
    if (position < 0 || position >= static_cast<int>(std::size(kListKinds)))
        return -1;
    return kListKinds[position].listType;
}

bool CFieldHdrsPage::SelectListType(int listType) {
    for (size_t position = 0; position < std::size(kListKinds); ++position)
        if (kListKinds[position].listType == listType) {
            m_pListKinds->SetSelection(static_cast<int>(position));
            // Selecting by code sends no wxEVT_COMBOBOX, so the handler is called directly to fill
            // the lists and set the buttons. For an unknown list type neither the selection nor
            // the lists change.
            OnListKindChanged();
            return true;
        }
    return false;
}

void CFieldHdrsPage::FillLists(int listType) {
    CHeaderMgr& headers = m_app.GetHeaderMgr();
    CColumnListBoxAdapter available(*m_pAvailable, true);
    headers.FillAvailableFieldsListBox(OfferedColumnsListType(listType), available);
    CColumnListBoxAdapter shown(*m_pShown, false);
    headers.FillColumnListBox(listType, shown);
}

// Hands over the whole right-hand list, not a single change, so it has to run after the list box
// has its final content. Without a selected kind there is no list type to file the columns under,
// and nothing is stored.
void CFieldHdrsPage::StorePendingColumns() {
    const int listType = GetSelectedListType();
    if (listType < 0)
        return;
    CColumnListBoxAdapter shown(*m_pShown, false);
    m_app.GetHeaderMgr().SetPendingColumnsFromListBox(listType, shown);
}

void CFieldHdrsPage::UpdateMoveButtons() {
    const int selection = m_pShown->GetSelection();
    const int count = static_cast<int>(m_pShown->GetCount());
    m_pMoveUp->Enable(selection > 0);
    // The test for wxNOT_FOUND is needed here: -1 is less than count - 1 in any list with entries.
    // With three entries, selection 0 allows only Down, 1 allows both and 2 allows only Up.
    m_pMoveDown->Enable(selection != wxNOT_FOUND && selection < count - 1);
    m_pDelete->Enable(selection != wxNOT_FOUND);
}

void CFieldHdrsPage::OnListKindChanged() {
    const int listType = GetSelectedListType();
    m_pReset->Enable(listType >= 0);
    if (listType < 0)
        return;
    // Add, Delete, the moves and Reset have each stored their result under the earlier kind
    // already, so the lists can be refilled without saving first.
    FillLists(listType);
    // The refilled list of available columns has no selection yet, so there is nothing to add.
    m_pAdd->Enable(false);
    UpdateMoveButtons();
}

void CFieldHdrsPage::OnAvailableSelectionChanged() {
    wxArrayInt selections;
    m_pAdd->Enable(m_pAvailable->GetSelections(selections) > 0);
}

void CFieldHdrsPage::OnShownSelectionChanged() {
    UpdateMoveButtons();
}

void CFieldHdrsPage::OnAdd() {
    ui::WaitCursor wait;
    wxArrayInt selections;
    m_pAvailable->GetSelections(selections);
    // The order in which selections are reported is not guaranteed; sorting makes the result
    // depend only on the positions in the list.
    std::sort(selections.begin(), selections.end());
    // Several added columns all go in front of the entry that was selected, so they end up in
    // reverse order; without a selection the first is appended and the others go in front of it.
    int position = m_pShown->GetSelection();
    // With X, Y shown and Y selected, adding A and B inserts both at index 1 and gives X, B, A, Y.
    // With nothing selected, A is appended at index 2, B then goes in at 2, and the result is X,
    // Y, B, A.
    for (int index : selections) {
        const wxString caption = m_pAvailable->GetString(index);
        const int existing = m_pShown->FindString(caption, true);
        if (existing != wxNOT_FOUND) {
            // A column that is already shown is not added twice; it is selected instead. The
            // insert position stays as it was, so the remaining columns still go where they would
            // have gone.
            m_pShown->SetSelection(existing);
            continue;
        }
        void* column = m_pAvailable->GetClientData(index);
        if (position == wxNOT_FOUND) {
            position = m_pShown->Append(caption, column);
        } else {
            m_pShown->Insert(caption, position, column);
            m_pShown->SetSelection(position);
        }
    }
    UpdateMoveButtons();
    StorePendingColumns();
}

void CFieldHdrsPage::OnDelete() {
    ui::WaitCursor wait;
    const int selection = m_pShown->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_pShown->Delete(selection);
    const int count = static_cast<int>(m_pShown->GetCount());
    // The entry that moves up into the gap is selected, or the new last one: deleting index 2 of
    // three leaves a count of 2 and selects min(2, 1) = 1. An emptied list has no selection, which
    // turns Delete and both move buttons off.
    if (count > 0)
        m_pShown->SetSelection(std::min(selection, count - 1));
    UpdateMoveButtons();
    StorePendingColumns();
}

void CFieldHdrsPage::MoveSelected(int offset) {
    const int selection = m_pShown->GetSelection();
    const int target = selection + offset;
    // A missing selection needs its own test: -1 moved down by 1 gives target 0, which would pass
    // the range check.
    if (selection == wxNOT_FOUND || target < 0 || target >= static_cast<int>(m_pShown->GetCount()))
        return;
    const wxString caption = m_pShown->GetString(selection);
    // Caption and client data are both read before the entry is deleted, as they cannot be fetched
    // from it afterwards.
    void* column = m_pShown->GetClientData(selection);
    m_pShown->Delete(selection);
    // The target needs no correction for the deleted entry. Moving B down in A, B, C has target 2:
    // after the delete the list is A, C, and inserting at 2 gives A, C, B.
    m_pShown->Insert(caption, target, column);
    m_pShown->SetSelection(target);
    UpdateMoveButtons();
    StorePendingColumns();
}

void CFieldHdrsPage::OnMoveUp() {
    MoveSelected(-1);
}

void CFieldHdrsPage::OnMoveDown() {
    MoveSelected(1);
}

void CFieldHdrsPage::OnReset() {
    ui::WaitCursor wait;
    // The defaults are in force at once; a later Cancel does not bring the old columns back.
    CHeaderMgr& headers = m_app.GetHeaderMgr();
    // Neither call takes a list type, so the reset is not limited to the kind selected in the
    // drop-down.
    headers.DeleteSettingsFile();
    headers.BuildDefaultColumnSets();
    const int listType = GetSelectedListType();
    if (listType < 0)
        return;
    FillLists(listType);
    UpdateMoveButtons();
    // The defaults now on display are stored as this kind's pending columns, so a later OK works
    // with them and not with an edit made before the reset.
    StorePendingColumns();
}

// The sheet's OK calls this on the active page before it applies any page, so the list as it
// stands on screen is stored before OnOK reads the pending columns.
bool CFieldHdrsPage::OnKillActive() {
    StorePendingColumns();
    return CPropertyPage::OnKillActive();
}

void CFieldHdrsPage::OnOK() {
    ui::WaitCursor wait;
    CHeaderMgr& headers = m_app.GetHeaderMgr();
    // When this reports false, the lists are not told to change and the settings are not written.
    if (!headers.ApplyPendingColumns())
        return;
    // A record shown without a record: the lists set up their columns again where the selected
    // node asks for other ones; the other views keep what they show.
    m_app.GetAppDocument().Publish(view_event::RecordShown{});
    headers.SaveColumnSettings();
}

// The pending columns belong to the application's header manager, which outlives this page, so
// closing the sheet would not clear them by itself.
void CFieldHdrsPage::OnCancel() {
    // Edits the user abandoned must not come back at a later OK.
    m_app.GetHeaderMgr().DiscardPendingColumns();
}
