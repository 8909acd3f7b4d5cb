/*
 * Finds the items whose warranty date lies in a picked range and keeps copies of them in a result
 * list. OnCheck builds the SQL, reads the records and fills the list; sorting, printing, the
 * report run and the jump to the main window then work on those rows without a new query. The
 * copies stay in the list until the next check or the destructor clears them. Column setup and
 * sort order go through the application's header manager under kListType.
 */
#include "windows/reports/runs/WarrantyDlg.h"

#include "data/datafile/ReportedOperations.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/printing/jobs/ListCtrlPrint.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DialogIcons.h"
#include "records/items/ItemsSet.h"
#include "widgets/controls/DialogPlacement.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/printing/jobs/ListCtrlRows.h"
#include "platform/ui/wx/ScreenFit.h"

#include <memory>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

// The result list: item copies in its rows, read by the report runs and the list print.
class CWarrantyRows : public CItemLst, public IReportItemRows {
public:
    using CItemLst::GetColumnSubItem;
    using CItemLst::SortRows;

    int RowCount() override { return GetItemCount(); }
    // Gives null for a row without a record, such as the placeholder OnCheck inserts, so callers
    // must test the result.
    CItemsSet* RowItem(int row) override { return dynamic_cast<CItemsSet*>(GetRecord(row)); }
};

namespace {

// wxDateTime counts months from 0 and COleDateTime from 1, so March goes in as 3 and comes out as
// 2, which is wxDateTime::Mar. The time of day is dropped.
wxDateTime ToWx(const COleDateTime& date) {
    return wxDateTime(wxDateTime::wxDateTime_t(date.GetDay()), wxDateTime::Month(date.GetMonth() - 1),
                      date.GetYear());
}

} // namespace

CWarrantyDlg::CWarrantyDlg(CCollectApp& app, wxWindow* parent, ReportRunner runReport)
    : wxDialog(parent, wxID_ANY, "Check Service Agreements/Warranties Expiration", wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCLOSE_BOX),
      m_app(app), m_runReport(std::move(runReport)) {
    // The controls must come first: the steps below use the list, the pickers and the buttons.
    CreateControls();
    SetMinSize(wxSize(510, 355));
    wxSize size = ConvertDialogToPixels(wxSize(326, 191));
    // Raises the font-dependent size to at least 510 by 355 pixels. A stored placement is applied
    // only after this, so the computed size serves when there is none.
    size.IncTo(GetMinSize());
    SetSize(size);
    if (!controls::RestoreDialogPlacement(*this, kPlacementSection))
        CentreOverOwner(*this);
    m_results->SetListType(kListType);
    m_app.GetHeaderMgr().SetupListColumnsFixedImage(kListType, *m_results, true);
    // Today less and plus 60 days.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // The double value of a COleDateTime counts days, so on 31 March 2024 the range runs from 31
    // January to 30 May.
    m_begin->SetValue(ToWx(COleDateTime(double(now) - 60)));
    m_end->SetValue(ToWx(COleDateTime(double(now) + 60)));
    UpdateButtons();
    ui::TakeParentIcons(*this);
}

// Defined here because the conversion to IReportItemRows needs the full CWarrantyRows class, which
// the header only declares.
IReportItemRows& CWarrantyDlg::Results() {
    return *m_results;
}

CWarrantyDlg::~CWarrantyDlg() {
    // The item copies are released while the list still exists; as a child window it is destroyed
    // later, by the base class destructor.
    m_results->DeleteAllItemsAndData();
}

void CWarrantyDlg::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* dates = new wxFlexGridSizer(2, gap / 2, gap);
    dates->Add(new wxStaticText(this, wxID_ANY, "&Begin Date:"), 0, wxALIGN_CENTER_VERTICAL);
    m_begin = new wxDatePickerCtrl(this, IDC_BEGIN_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dates->Add(m_begin);
    dates->Add(new wxStaticText(this, wxID_ANY, "&End Date:"), 0, wxALIGN_CENTER_VERTICAL);
    m_end = new wxDatePickerCtrl(this, IDC_END_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dates->Add(m_end);
    top->Add(dates, 0, wxALL, gap);
    top->AddStretchSpacer();
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* check = new wxButton(this, IDC_CHECK, "C&heck");
    check->SetDefault();
    side->Add(check, 0, wxEXPAND | wxBOTTOM, gap);
    side->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxEXPAND);
    top->Add(side, 0, wxALL, gap);
    outer->Add(top, 0, wxEXPAND);
    outer->Add(new wxStaticText(this, wxID_ANY, "&Items whose Svc. Agreements/Warranties will expire:"), 0,
               wxLEFT | wxRIGHT, gap);
    m_results = new CWarrantyRows;
    m_results->Create(this, IDC_RESULTS, wxDefaultPosition, ConvertDialogToPixels(wxSize(310, 100)),
                      wxLC_REPORT);
    outer->Add(m_results, 1, wxEXPAND | wxALL, gap);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* print = new wxButton(this, IDC_PRINT, "&Print...");
    m_goTo = new wxButton(this, IDC_GOTO_RECORD, "&Go to record");
    m_runReportButton = new wxButton(this, IDC_RUN_REPORT, "&Run Report using Results...");
    bottom->Add(print, 0, wxRIGHT, gap);
    bottom->Add(m_goTo, 0, wxRIGHT, gap);
    bottom->Add(m_runReportButton, 0);
    outer->Add(bottom, 0, wxALL, gap);
    SetSizer(outer);
    // Escape acts as the Close button and so also passes through OnClose, which saves the
    // placement.
    SetEscapeId(wxID_CANCEL);

    check->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCheck(); });
    print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
    m_goTo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoToRecord(); });
    m_runReportButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRunReport(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    m_results->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { SortByColumn(event.GetColumn()); });
    m_results->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnGoToRecord(); });
    // The list can send these events before its counts have changed, for example while its last
    // row is still being deleted. CallAfter puts the update off until the event has been handled,
    // and Skip lets other handlers see it.
    const auto rowsChanged = [this](wxListEvent& event) {
        event.Skip();
        CallAfter([this] { UpdateButtons(); });
    };
    m_results->Bind(wxEVT_LIST_ITEM_SELECTED, rowsChanged);
    m_results->Bind(wxEVT_LIST_ITEM_DESELECTED, rowsChanged);
    m_results->Bind(wxEVT_LIST_INSERT_ITEM, rowsChanged);
    m_results->Bind(wxEVT_LIST_DELETE_ITEM, rowsChanged);
    m_results->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, rowsChanged);
}

COleDateTime CWarrantyDlg::Picked(const wxDatePickerCtrl& picker) const {
    const wxDateTime date = picker.GetValue();
    // Gives midnight at the start of the picked day, with the month moved from wxDateTime's 0 to
    // 11 back to 1 to 12.
    return COleDateTime(date.GetYear(), int(date.GetMonth()) + 1, date.GetDay(), 0, 0, 0);
}

// Access SQL reads a date between # signs as month first whatever the regional settings, so 5
// March 2024 must become #3/5/2024#.
wxString CWarrantyDlg::DateLiteral(const COleDateTime& date) {
    return wxString::Format("#%d/%d/%d#", date.GetMonth(), date.GetDay(), date.GetYear());
}

wxString CWarrantyDlg::CheckSQL(CCollectApp& app, const COleDateTime& begin, const COleDateTime& end) {
    // This recordset is not opened here; it only supplies its SELECT text, to which the condition
    // is appended. That text must therefore have no WHERE clause or closing semicolon of its own.
    CItemsSet probe(app.GetDatabase());
    return probe.GetSelectSQL(false) + "  WHERE\t[Assets].[WarrantyExpire] >= " + DateLiteral(begin) +
           " AND [Assets].[WarrantyExpire] <= " + DateLiteral(end) + ";";
}

void CWarrantyDlg::UpdateButtons() {
    m_goTo->Enable(m_results->GetSelectedItemCount() > 0);
    m_runReportButton->Enable(m_results->GetItemCount() > 0);
}

void CWarrantyDlg::OnCheck() {
    ui::WaitCursor wait;
    // The old rows go first, so a failed query cannot leave the results of an earlier range on
    // screen.
    m_results->DeleteAllItemsAndData();
    const wxString sql = CheckSQL(m_app, Picked(*m_begin), Picked(*m_end));
    bool any = false;
    // A database error keeps the rows read before it.
    db::RunReported([&] {
        CItemsSet found(m_app.GetDatabase());
        found.Open(dbOpenSnapshot, sql, dbForwardOnly);
        for (; !found.IsEOF(); found.MoveNext()) {
            // Each record needs its own copy because found is one object whose fields change at
            // every MoveNext. release() hands the copy over to the list, which holds it until
            // DeleteAllItemsAndData.
            auto copy = std::make_unique<CItemsSet>(m_app.GetDatabase());
            copy->CopyFrom(found);
            m_results->InsertRecord(m_results->GetItemCount(), copy.release());
            any = true;
        }
        found.Close();
    });
    if (!any)
        m_results->InsertRecord(0, nullptr);
    UpdateButtons();
}

void CWarrantyDlg::SortByColumn(int column) {
    // wxWidgets reports column -1 for a click beside the columns.
    if (column < 0)
        return;
    CHeaderMgr& headers = m_app.GetHeaderMgr();
    headers.SetSortColumn(*m_results, kListType, column);
    // Read only after SetSortColumn, because the order belongs to the list type and may change
    // with that call.
    const int order = headers.GetSortOrder(kListType);
    const FieldCode field = FieldCode(m_results->GetColumnSubItem(column));
    m_results->SortRows([field, order](CDisplayRecord* a, CDisplayRecord* b) {
        // A row without a record counts as equal to the others, which keeps null pointers out of
        // CompareField.
        return a && b && a->CompareField(*b, field, order) < 0;
    });
}

void CWarrantyDlg::OnGoToRecord() {
    // With several rows selected, the first one is taken.
    const long row = m_results->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    CItemsSet* item = row >= 0 ? m_results->RowItem(int(row)) : nullptr;
    CCollectDoc* document = m_app.GetDocument();
    if (!item || !document)
        return;
    const long id = item->m_ID;
    // The node comes before the row, so that the main list shows the item's place when
    // SelectRecordById looks for it. If the node cannot be selected, the dialog stays open.
    if (!document->SelectLocationOrCategoryNode(item->m_LocationID, item->m_RoomID, item->m_CategoryID))
        return;
    // The placement is kept only by "Close".
    EndModal(wxID_CANCEL);
    if (IListView* list = document->GetItemListView())
        list->SelectRecordById(id);
}

void CWarrantyDlg::OnRunReport() {
    // The runner may be empty, and calling an empty std::function would throw.
    if (m_runReport)
        m_runReport(*m_results, GetTitle());
}

void CWarrantyDlg::OnPrint() {
    printing::CListCtrlPrint print;
    const CListCtrlRows rows(*m_results);
    // Only a pointer is stored, so rows must live until Print has returned.
    print.m_pList = &rows;
    print.m_strHeader = "Warranties/Service Agreements Expiration : From " +
                        Picked(*m_begin).Format("%b %d, %Y") + " to " + Picked(*m_end).Format("%b %d, %Y");
    print.m_strPageFormat = "Page %d of %d";
    print.m_strFooter = COleDateTime::GetCurrentTime().Format("%b %d, %Y");
    print.Print();
}

// Serves both the Close button and the window's close box. The close event is not skipped, so the
// default handling does not run and the dialog has to end its modal loop or hide itself here.
void CWarrantyDlg::OnClose() {
    controls::SaveDialogPlacement(*this, kPlacementSection);
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void ShowWarrantyDialog(CCollectApp& app, wxWindow* parent, CWarrantyDlg::ReportRunner runReport) {
    CWarrantyDlg dialog(app, parent, std::move(runReport));
    dialog.ShowModal();
}
