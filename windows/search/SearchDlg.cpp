/*
 * Runs a text search over the items and works on the rows it finds. The constructor builds the
 * controls, restores the window placement and fills the scope and report lists. OnFind turns the
 * text and the chosen mode into a where clause and moves the found records into the result list,
 * which the sort, go-to, report and print handlers then read. The checked columns are kept in the
 * application object, so a dialog opened later starts with them. CloseDialog is the common way out
 * for the close box and the Close button.
 */
#include "windows/search/SearchDlg.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/printing/jobs/PrintListCtrl.h"
#include "domain/search/ItemSearch.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"
#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/DialogPlacement.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/printing/jobs/ListCtrlRows.h"
#include "platform/ui/wx/ScreenFit.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr const char* kPlacementSection = "SearchDlg";
constexpr unsigned IDS_ITEMS_FOUND = 931;

// The list reports "Run..." offers over the results: title and project file.
constexpr std::pair<const char*, const char*> kResultReports[] = {
    {"Asset List", "AssetList.lst"},
    {"Assets By Category", "AssetsByCategory.lst"},
    {"Assets By Vendor", "AssetsByVendor.lst"},
    {"Assets Album View", "AssetsAlbumPage.lst"},
    {"Insurance Report", "InsuranceReport.lst"},
    {"Assets by Beneficiary", "AssetsByBeneficiary.lst"},
    {"Assets by Manufacturer", "AssetsByManufacturer.lst"},
    {"Assets by Location", "AssetsByLocation.lst"},
    {"Assets by Location / Category", "AssetsByLocationAndCategory.lst"},
    {"Asset Warranty Info", "AssetWarrantyInfo.lst"},
    {"Asset Leasing Info", "AssetLeasingInfo.lst"},
    {"Assets by Location / Room", "AssetsByLocationAndRoom.lst"},
};

// The result list sorts its rows by a column of its records.
class CSearchResults : public CItemLst {
public:
    using CItemLst::GetColumnSubItem;
    using CItemLst::SortRows;
};

} // namespace

CSearchDlg::CSearchDlg(CCollectApp& app, wxWindow* owner, std::function<void()> onClosed,
                       SearchResultReports reports)
    : wxDialog(owner, wxID_ANY, "Search for Text", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCLOSE_BOX),
      m_app(app), m_onClosed(std::move(onClosed)), m_reportRuns(std::move(reports)) {
    // Must come first: the control pointers used below are null until it has run.
    CreateControls();
    SetMinSize(wxSize(625, 590));
    wxSize size = ConvertDialogToPixels(wxSize(401, 338));
    // The size in dialog units depends on the font, so each dimension is raised to the minimum if
    // it falls short; a computed 600 by 700 would become 625 by 700.
    size.IncTo(GetMinSize());
    SetSize(size);
    // The default size is set before this, so it stands when no placement was stored; the dialog
    // is then centred over its owner.
    if (!controls::RestoreDialogPlacement(*this, kPlacementSection))
        CentreOverOwner(*this);
    // The result list's columns: those of its list type, with the sort mark.
    m_results->SetListType(kListType);
    m_app.GetHeaderMgr().SetupListColumns(kListType, *m_results, true);
    // The text field starts empty; OnChangeFindText enables the button once something is typed.
    m_find->Disable();
    FillReportCombo();
    UpdateResultButtons();
    // The mode of the last checked-columns search of this run, and its columns checked.
    (m_app.GetSearchColumns().empty() ? m_allFields : m_checkedColumns)->SetValue(true);
    FillScopeList();
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(); });
    m_findText->SetFocus();
}

// Frees the record copies while the list still exists; the base class destroys the child windows
// only after this body.
CSearchDlg::~CSearchDlg() {
    if (m_results)
        m_results->DeleteAllItemsAndData();
}

void CSearchDlg::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int gap = FromDIP(6);

    auto* findRow = new wxBoxSizer(wxHORIZONTAL);
    findRow->Add(new wxStaticText(this, wxID_ANY, "&Find What:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_findText = new wxTextCtrl(this, IDC_FIND_TEXT, wxString(), wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(161, 14)));
    findRow->Add(m_findText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_find = new wxButton(this, IDC_FIND, "Fin&d");
    // As the default button, Find also answers Enter in the text field.
    m_find->SetDefault();
    findRow->Add(m_find, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
    auto* hints = new wxBoxSizer(wxVERTICAL);
    for (const char* hint : {"[dell computer] - EXACT MATCH", "\"dell computer\" - PHRASE MATCH",
                             "dell OR computer - BROAD MATCH"})
        hints->Add(new wxStaticText(this, wxID_ANY, hint));
    findRow->Add(hints, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(findRow, 0, wxEXPAND | wxALL, gap);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, gap);

    // wxRB_GROUP opens the radio group and the next radio button created joins it, so no other
    // radio button may be created between the two.
    m_allFields = new wxRadioButton(this, IDC_ALL_FIELDS, "&Search all Text Fields", wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
    top->Add(m_allFields, 0, wxLEFT | wxTOP, gap);
    m_checkedColumns = new wxRadioButton(this, IDC_CHECKED_COLUMNS, "Searc&h in:");
    top->Add(m_checkedColumns, 0, wxLEFT | wxTOP, gap);
    m_scope = new wxCheckListBox(this, IDC_SCOPE, wxDefaultPosition, ConvertDialogToPixels(wxSize(359, 69)));
    top->Add(m_scope, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, gap);

    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    m_count = new wxStaticText(this, IDC_COUNT, "&Items Found:");
    countRow->Add(m_count, 1, wxALIGN_CENTER_VERTICAL);
    m_print = new wxButton(this, IDC_PRINT, "&Print...");
    countRow->Add(m_print, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(countRow, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    // SortResults casts m_results to CSearchResults, so the object made here has to stay of that
    // class.
    m_results = new CSearchResults;
    m_results->Create(this, IDC_RESULTS, wxDefaultPosition, ConvertDialogToPixels(wxSize(387, 131)),
                      wxLC_REPORT | wxLC_SINGLE_SEL);
    top->Add(m_results, 1, wxEXPAND | wxALL, gap);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_goToRecord = new wxButton(this, IDC_GOTO_RECORD, "&Go to record");
    bottom->Add(m_goToRecord, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    auto* report = new wxStaticBoxSizer(wxHORIZONTAL, this, "Run Report");
    // Controls inside a static box sizer take the box as their parent. The combo is editable,
    // which is why OnRun compares its text with the chosen entry.
    m_reports = new wxComboBox(report->GetStaticBox(), IDC_REPORT_COMBO, wxString(), wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(118, 14)), 0, nullptr, wxCB_DROPDOWN | wxCB_SORT);
    report->Add(m_reports, 1, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
    report->Add(new wxStaticText(report->GetStaticBox(), wxID_ANY, "on the Results list"), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
    m_run = new wxButton(report->GetStaticBox(), IDC_RUN, "Run...");
    report->Add(m_run, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap / 2);
    bottom->Add(report, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALIGN_BOTTOM);
    top->Add(bottom, 0, wxEXPAND | wxALL, gap);
    SetSizer(top);
    // Escape acts like the Close button and so reaches CloseDialog.
    SetEscapeId(wxID_CANCEL);

    m_find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });
    m_findText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeFindText(); });
    m_scope->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangeScopeList(); });
    m_results->Bind(wxEVT_LIST_COL_CLICK,
                    [this](wxListEvent& event) { SortResults(event.GetColumn(), true); });
    m_results->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnGoToRecord(); });
    m_goToRecord->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoToRecord(); });
    m_run->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRun(); });
    m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(); }, wxID_CANCEL);
}

// Collects the fields that have a caption, sorts them, and records in m_scopeRows which field each
// list entry stands for. With field 0 "Vendor", field 1 "Asset" and field 2 without a caption, the
// list shows "Asset", "Vendor" and m_scopeRows holds 1, 0. Fields with equal captions stay in
// table order.
void CSearchDlg::FillScopeList() {
    const std::vector<search::SearchFieldDesc>& fields = search::SearchFields();
    std::vector<std::pair<wxString, size_t>> entries;
    for (size_t row = 0; row < fields.size(); ++row) {
        const wxString caption = search::SearchFieldCaption(m_app, fields[row]);
        if (!caption.empty())
            entries.emplace_back(caption, row);
    }
    // The list keeps its entries in the order of their captions, numbers in them by their value
    // ("Shelf 2" before "Shelf 10").
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return CompareNatural(a.first, b.first) < 0; });
    const std::vector<wxString>& saved = m_app.GetSearchColumns();
    for (const auto& [caption, row] : entries) {
        // The list box is created without a sort style, so entries are appended at the end and the
        // index matches the position of the row pushed next.
        const int index = m_scope->Append(caption);
        m_scopeRows.push_back(row);
        // Column names are compared without regard to case.
        const bool checked = std::any_of(saved.begin(), saved.end(), [&](const wxString& column) {
            return column.IsSameAs(fields[row].column, false);
        });
        m_scope->Check(static_cast<unsigned>(index), checked);
    }
}

// The project file name travels with its title as client data, so the pair stays together when the
// combo sorts. The combo deletes the data with the entry.
void CSearchDlg::FillReportCombo() {
    // Sorted by the combo; nothing chosen until the user picks one.
    for (const auto& [title, project] : kResultReports)
        m_reports->Append(title, new wxStringClientData(project));
}

CItemLst& CSearchDlg::GetResultList() const {
    return *m_results;
}

// Any character enables Find, a blank included.
void CSearchDlg::OnChangeFindText() {
    m_find->Enable(!m_findText->GetValue().empty());
}

void CSearchDlg::OnSelChangeScopeList() {
    // Selecting a scope entry implies a search in the checked columns; setting this radio button
    // clears the other one of the group.
    m_checkedColumns->SetValue(true);
}

void CSearchDlg::UpdateResultButtons() {
    const bool any = m_results->GetItemCount() > 0;
    m_goToRecord->Enable(any);
    m_run->Enable(any);
    m_print->Enable(any);
}

// Replaces the previous results: the old records are deleted first, then the where clause is built
// for the chosen mode, and its matches are appended one by one. The count, the selection and the
// buttons are brought up to date even when nothing was searched.
void CSearchDlg::OnFind() {
    ui::WaitCursor wait;
    m_results->DeleteAllItemsAndData();
    // Stops repainting while rows are added; the Thaw below must be reached on each path, so do
    // not return in between.
    m_results->Freeze();
    const bool allFields = m_allFields->GetValue();
    // This is the application's own list, not a copy. An all-fields search leaves it empty, and
    // that makes the next dialog open in the all-fields mode.
    std::vector<wxString>& saved = m_app.GetSearchColumns();
    saved.clear();
    const wxString prepared = search::PrepareSearchText(m_findText->GetValue());
    const long deletedId = m_app.GetDeletedItemsLocationID();
    search::SearchWhere where;
    if (allFields) {
        where = search::BuildAllFieldsWhere(prepared, deletedId);
    } else {
        bool notebook = false;
        for (unsigned index = 0; index < m_scope->GetCount(); ++index) {
            if (!m_scope->IsChecked(index))
                continue;
            // List order differs from table order, so the index has to go through m_scopeRows.
            const wxString& column = search::SearchFields()[m_scopeRows[index]].column;
            // The notebook column is passed as a flag of its own; the saved list holds the other
            // checked columns.
            if (column.IsSameAs(search::kNotebookColumn, false))
                notebook = true;
            else
                saved.push_back(column);
        }
        where = search::BuildCheckedColumnsWhere(saved, notebook, prepared, deletedId);
    }
    // A message means the text could not be turned into a search, and it is shown instead of
    // running one. With neither message nor clause nothing runs, and the count shows 0.
    if (!where.message.empty())
        AfxMessageBox(where.message, MB_OK | MB_ICONEXCLAMATION);
    else if (!where.where.empty())
        search::RunItemSearch(m_app, where.where, [this](std::unique_ptr<CItemsSet> item) {
            // release() hands the record over to the list, which frees it in
            // DeleteAllItemsAndData. Inserting at the current row count keeps the order in which
            // the records arrive.
            m_results->InsertRecord(m_results->GetItemCount(), item.release());
        });
    m_results->Thaw();
    wxString count = LoadStringResource(IDS_ITEMS_FOUND);
    // The resource text carries the placeholder %1; with twelve rows it is replaced by "12".
    count.Replace("%1", wxString::Format("%d", m_results->GetItemCount()));
    m_count->SetLabel(count);
    if (m_results->GetItemCount() > 0) {
        // OnGoToRecord works on the selected row, so the first one is selected to make it usable
        // at once.
        m_results->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_results->SetFocus();
    }
    UpdateResultButtons();
}

void CSearchDlg::SortResults(int column, bool makeSortColumn) {
    // A click on the header beside the last column reports column -1.
    if (column < 0)
        return;
    ui::WaitCursor wait;
    auto& results = static_cast<CSearchResults&>(*m_results);
    const FieldCode field = results.GetColumnSubItem(column);
    CHeaderMgr& headers = m_app.GetHeaderMgr();
    if (makeSortColumn)
        headers.SetSortColumn(results, kListType, column);
    // Read after SetSortColumn, so that an order changed by that call applies to this sort.
    const int order = headers.GetSortOrder(kListType);
    results.SortRows([field, order](CDisplayRecord* a, CDisplayRecord* b) {
        // The order is passed to CompareField, so the comparison here is the same for both
        // directions. If either record is null the result is false, and nothing is dereferenced.
        return a && b && a->CompareField(*b, field, order) < 0;
    });
}

// Shows the selected result in the main window in two steps: first the tree node for its location,
// room or category, then the row in the item list. The result row is a copy, so the main list is
// searched by the item's ID rather than by pointer.
void CSearchDlg::OnGoToRecord() {
    const long row = m_results->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    auto* item = row >= 0 ? dynamic_cast<CItemsSet*>(m_results->GetRecord(static_cast<int>(row))) : nullptr;
    CCollectDoc* document = m_app.GetDocument();
    if (!item || !document)
        return;
    // The node comes first because the item list follows it; if none can be selected, the list is
    // left alone.
    if (!document->SelectLocationOrCategoryNode(item->m_LocationID, item->m_RoomID, item->m_CategoryID))
        return;
    if (IListView* list = document->GetItemListView())
        list->SelectRecordById(item->m_ID);
}

void CSearchDlg::OnRun() {
    // Only an entry of the list names a project; typed text does not.
    const int entry = m_reports->GetSelection();
    if (entry == wxNOT_FOUND || m_results->GetItemCount() == 0)
        return;
    auto* data = dynamic_cast<wxStringClientData*>(m_reports->GetClientObject(static_cast<unsigned>(entry)));
    if (!data || m_reports->GetValue() != m_reports->GetString(static_cast<unsigned>(entry)))
        return;
    const wxString project = data->GetData();
    // The file ending picks the run: ".lbl" goes to the label run, anything else, such as
    // "AssetList.lst", to the list report.
    const auto& run = project.EndsWith(".lbl") ? m_reportRuns.printLabels : m_reportRuns.runReportOnItems;
    // The reports argument defaults to empty functions, and calling an empty std::function throws.
    if (run)
        run(project, *m_results);
}

void CSearchDlg::OnPrint() {
    ui::WaitCursor wait;
    // The print object keeps a pointer to these rows, so they are declared before it and outlive
    // it.
    const CListCtrlRows rows(*m_results);
    printing::CPrintListCtrl print;
    print.SetListCtrl(&rows);
    print.PrintList(this, GetTitle());
}

// The order matters: the placement is read while the window still stands, and the owner drops its
// pointer before Destroy lets the dialog go.
void CSearchDlg::CloseDialog() {
    controls::SaveDialogPlacement(*this, kPlacementSection);
    if (m_onClosed)
        m_onClosed();
    Destroy();
}
