/*
 * Prints list projects of the report library, over tables queried from the data file or over rows
 * the caller already holds. Most public methods fill a RunSpec for ExecuteTableRun or hand a
 * printer callback to ExecuteRowsRun; two set up the print themselves around PrintItemLines. Table
 * runs recurse: each record may open child tables, and the result of ending a table tells whether
 * another follows. The runs share m_state, which keeps the current job, the period, the captions
 * and reusable record sets, so the job and any period must be set before rows are defined.
 */
#include "document/reports/runs/ListReportRuns.h"
#include "document/reports/runs/WalkedItemRows.h"

#include "document/app/CollectApp.h"
#include "domain/navigation/CoinCollObject.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoReadTransaction.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/DepreciationInfoSet.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/VehicleSet.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/jobs/ReportJob.h"
#include "domain/reports/jobs/ReportThreads.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <new>
#include <utility>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

using namespace reportlib;

constexpr const char* kTitleField = "Trovella_Report_Title";
constexpr const char* kOptionsTitle = "Select printing options";
constexpr const char* kProgressText = "Printing report...";
constexpr int kTargetCapacity = 256;
constexpr int kPrinterNameCapacity = 160;
// Its value is the address of the state's drill-down block, or 0 to take the block back, so the
// state has to outlive a job that still holds the address.
constexpr int kOptionDrillDown = 162;
constexpr int kOptionTextBlock = 237;

// A text getter of the library by its protocol: the length first, then the text.
wxString GetText(const std::function<int(wchar_t*, int, int)>& getter) {
    const int length = getter(nullptr, 0, 1);
    // A negative error code is treated like an empty text. For a length of 5 the buffer holds 6
    // characters, the last one for the terminator.
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
    getter(buffer.data(), length + 1, 0);
    return wxString(buffer.data());
}

wxString CurrentTable(int job) {
    return GetText([job](wchar_t* b, int c, int q) { return GetCurrentTable(job, b, c, q); });
}

// The sort order of the current table; a text the library does not give keeps the last one.
void ReadSortOrder(int job, wxString& sortOrder) {
    // The callers pass one string for table after table, so a return without a text leaves the
    // previous table's order in force for the next query.
    const int length = GetCurrentSortOrder(job, nullptr, 0, 1);
    if (length <= 0)
        return;
    std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
    GetCurrentSortOrder(job, buffer.data(), length + 1, 0);
    sortOrder = wxString(buffer.data());
}

// No length is asked for first, so the caller's capacity bounds the text. The zero-filled buffer
// makes the result empty when the library writes nothing.
wxString ProjectSortOrder(int job, int capacity) {
    std::vector<wchar_t> buffer(size_t(capacity), L'\0');
    GetProjectSortOrder(job, buffer.data(), capacity);
    return wxString(buffer.data());
}

wxString PrintTarget(int job) {
    wchar_t target[kTargetCapacity] = {0};
    GetPrintOptionString(job, print_option_string::kTarget, target, kTargetCapacity);
    return wxString(target);
}

// print, repeated while the page is full.
int PrintPage(int job) {
    int result = Print(job);
    while (result == kCallAgain)
        result = Print(job);
    return result;
}

// Answers the first result other than kCallAgain. That may be kNextTable, from which PrintTables
// and PrintChildTables learn that another table is waiting.
int EndFieldsFully(int job) {
    int result = EndFields(job);
    while (result == kCallAgain)
        result = EndFields(job);
    return result;
}

// Belongs between EndPrint and CloseJob: the preview has to be finished before it is shown, and
// the job is still needed to show and delete it.
void ShowPreviewIfChosen(int job, const wxString& target, const wxString& path, void* window) {
    if (target != "PRV")
        return;
    ShowPreview(job, path, wxString(), window);
    DeletePreview(job, path, wxString());
}

// The count goes in before the caption, so a "%1" that happens to stand in the caption is not
// replaced by the number.
wxString SelectedItemsTitle(long count, const wxString& caption) {
    wxString title = LoadStringResource(34);
    title.Replace("%1", wxString::Format("%ld", count));
    title.Replace("%2", caption);
    return title;
}

// Null and invalid dates both give an empty text, so a title built on such a date simply has
// nothing in that place.
wxString DateText(const COleDateTime& date) {
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

// An invalid date answers false here. The titles therefore take only a deliberately open beginning
// for the "before" wording, not a start that failed to parse.
bool IsNullDate(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::null;
}

// The caption of a date field in the titles of the date-range runs; the user's dates by the
// names the application's data file gives them.
wxString DateFieldCaption(CCollectApp& app, const ReportDateField& field) {
    // The resource text wins when the field has an id and the string is not empty. Otherwise the
    // column is compared without regard to case, so "[uddate1]" also finds 914, and a column that
    // is none of the three leaves the caption empty.
    wxString caption = field.captionId ? LoadStringResource(unsigned(field.captionId)) : wxString();
    if (!caption.empty())
        return caption;
    static const std::pair<const char*, long> userDates[] = {
        {"[UDDate1]", 914}, {"[UDDate2]", 62}, {"[UDDate3]", 45}};
    for (const auto& [column, id] : userDates)
        if (field.column.CmpNoCase(column) == 0)
            app.GetFieldCaption(caption, id, true);
    return caption;
}

// Runs the body; a database error is reported by the application (none: not reported) and
// answers false.
template <typename F> bool GuardDao(CCollectApp* app, F&& body) {
    // Just these two exception types are absorbed; others pass through to the caller. Running out
    // of memory shows its message even when no application is given. The body may have stopped
    // halfway, so callers must use the answer or preset the variables it fills.
    try {
        body();
        return true;
    } catch (const CDaoException& e) {
        if (app)
            app->ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory", MB_ICONERROR);
    }
    return false;
}

} // namespace

// ---- Report state ----

CReportState::CReportState() = default;
// Defined here, where the classes of the sets, names and plan that the state owns are complete, as
// their deletion through smart pointers requires.
CReportState::~CReportState() = default;

// Leaves the depreciation ends as they are, just as SetDepreciationPeriodEnds leaves this range.
// Both stay in the state for later runs until they are set again.
void CReportState::SetReportDateRange(const COleDateTime& start, const COleDateTime& end) {
    m_period.start = start;
    m_period.end = end;
}

void CReportState::SetDepreciationPeriodEnds(const COleDateTime& yearly, const COleDateTime& monthly) {
    m_period.yearlyPeriodEnd = yearly;
    m_period.monthlyPeriodEnd = monthly;
}

// Names are compared exactly, and a null database or an unknown name gives null. The set is
// created but not opened here. Two pairs of names share a class: Depreciation with
// MonthlyDepreciation, and Employee with Beneficiary.
std::unique_ptr<CDisplayRecord> CReportState::NewTableSet(const wxString& table, CDaoDatabase* db) {
    if (!db)
        return nullptr;
    if (table == "Asset")
        return std::make_unique<CItemsSet>(db);
    if (table == "Attachment")
        return std::make_unique<CAttachmentsSet>(db);
    if (table == "Depreciation" || table == "MonthlyDepreciation")
        return std::make_unique<CDepreciationInfoSet>(db);
    if (table == "NotebookItem")
        return std::make_unique<CNotebookItemSet>(db);
    if (table == "Dealer")
        return std::make_unique<CDealersSet>(db);
    if (table == "Employee" || table == "Beneficiary")
        return std::make_unique<CEmployeesSet>(db);
    if (table == "Manufacturer")
        return std::make_unique<CManufacturersSet>(db);
    if (table == "Insurer")
        return std::make_unique<CInsurersSet>(db);
    if (table == "Customer")
        return std::make_unique<CCustomersSet>(db);
    if (table == "Vehicle")
        return std::make_unique<CVehicleSet>(db);
    if (table == "Location")
        return std::make_unique<CLocationTableSet>(db);
    if (table == "Category")
        return std::make_unique<CCategoriesSet>(db);
    if (table == "Room")
        return std::make_unique<CRoomsSet>(db);
    return nullptr;
}

// Aliases are folded to one key, so asking for Beneficiary after Employee returns the same object,
// perhaps still open on the earlier query. The state keeps ownership. A set that cannot be created
// is not remembered, so a later call tries again.
CDisplayRecord* CReportState::TableSet(const wxString& table, CDaoDatabase* database) {
    wxString key = table;
    if (key == "Beneficiary")
        key = "Employee";
    if (key == "MonthlyDepreciation")
        key = "Depreciation";
    auto found = m_sets.find(key);
    if (found != m_sets.end())
        return found->second.get();
    std::unique_ptr<CDisplayRecord> set = NewTableSet(key, database);
    if (!set)
        return nullptr;
    return m_sets.emplace(key, std::move(set)).first->second.get();
}

// ---- Helpers of the runs ----

feed::ReportFeedContext CListReportRuns::Context() const {
    // The name and plan pointers are borrowed from the state and are valid only while the RunNames
    // object that built them lives.
    feed::ReportFeedContext context;
    context.period = m_state.Period();
    context.names = m_state.runNames.get();
    context.itemPlan = m_state.itemPlan.get();
    return context;
}

// Only the outermost run builds the names and the plan. A run started inside it finds them
// present, is not the owner, and so leaves them in place when it ends.
CListReportRuns::RunNames::RunNames(CReportState& state) : state_(state), owner_(!state.runNames) {
    if (owner_) {
        state_.runNames = std::make_unique<const feed::CaptionNames>(feed::CaptionNames::Build());
        state_.itemPlan = std::make_unique<feed::NamePlan>();
        // The run's caption names never change and outlive the plan.
        const feed::CaptionNames* names = state_.runNames.get();
        // The two pointers bound exactly one CaptionNames object, as a beginning and a
        // one-past-the-end address.
        state_.itemPlan->KeepNamesIn(names, names + 1);
    }
}

CListReportRuns::RunNames::~RunNames() {
    if (owner_) {
        state_.runNames.reset();
        state_.itemPlan.reset();
    }
}

wxString CListReportRuns::ProjectPath(const wxString& fileName) const {
    // A project the user chose outside the report folder keeps its own folder.
    if (wxFileName(fileName).IsAbsolute())
        return fileName;
    return reportruns::GetReportPath(m_app.GetReportsFolder(), fileName);
}

// On false the job is already closed, so the caller must return without closing it again. The path
// is overwritten only when a project was chosen.
bool CListReportRuns::ChooseProject(int job, wxString& path) {
    std::vector<wchar_t> buffer(reportruns::kProjectPathCapacity, L'\0');
    const std::wstring initial = path.ToStdWstring();
    // Copying stops one short of the capacity, which leaves the last zero of the buffer as
    // terminator for an overlong path.
    std::copy_n(initial.begin(), std::min(initial.size(), buffer.size() - 1), buffer.begin());
    const int rc = SelectProjectFile(job, m_host.ParentWindow(), wxString(), int(ProjectType::List),
                                     buffer.data(), reportruns::kProjectPathCapacity, 0);
    if (rc == kErrUserAbort) {
        CloseJob(job);
        return false;
    }
    if (rc < 0) {
        AfxMessageBox(601, MB_ICONWARNING);
        CloseJob(job);
        return false;
    }
    path = wxString(buffer.data());
    return true;
}

// Gives each table an equal whole-number share of the bar. With 3 tables the share is 33, so row
// position 5 of 10 in table index 1 gives 33 + 16.5, shown as 49. Without tables the one walk gets
// all 100, and a count of zero adds no part, which avoids a division by zero.
void CListReportRuns::ProgressStep(int job, int tableIndex, double position, double count) {
    const int tables = GetTableCount(job);
    const int share = tables > 0 ? 100 / tables : 100;
    const double part = count > 0 ? share * position / count : 0;
    static const wxString progressText = kProgressText; // every printed row reports its progress
    SetProgress(job, progressText, int(share * tableIndex + part));
}

// ---- Table record sets ----

wxString CListReportRuns::TableSQL(const wxString& table, CDisplayRecord& set, const TableRequest& request,
                                   const wxString& sortOrder, long parentId, const wxString& parentTable) {
    CCollectDoc* document = m_app.GetDocument();
    // The set itself translates the sort names, so the same name can become different columns in
    // different tables. The result may be empty, which is why the clauses are tested again when
    // they are joined.
    const wxString first = sortOrder.empty() ? wxString() : set.BuildOrderBy(sortOrder);
    const wxString second =
        request.projectSortOrder.empty() ? wxString() : set.BuildOrderBy(request.projectSortOrder);
    const COleDateTime& start = m_state.Period().start;
    const COleDateTime& end = m_state.Period().end;

    wxString sql;
    // Without a document there is nothing to build filters from, so the plain select of the set is
    // used and node, dates and type text play no part.
    if (!document) {
        sql = set.GetSelectSQL(false);
    } else {
        switch (request.filter) {
        case Filter::Node:
            // The node narrows the Asset table alone. Any other table is listed without it and,
            // when it is a child, is tied to its parent by the condition added further down.
            sql = document->BuildItemListSQL(table == "Asset" ? request.node : nullptr, set, false, nullptr,
                                             false, request.typeText);
            break;
        case Filter::AssetDates:
        case Filter::NotebookDates: {
            // The range applies only to the table the filter is named for. Under AssetDates a
            // NotebookItem table is listed undated, and under NotebookDates the same holds for
            // Asset.
            const bool dated =
                request.field && table == (request.filter == Filter::AssetDates ? "Asset" : "NotebookItem");
            sql = dated ? document->BuildDateRangeSQL(*request.field, set, start, end, false, nullptr, false,
                                                      request.typeText)
                        : document->BuildItemListSQL(nullptr, set, false, nullptr, false, request.typeText);
            break;
        }
        case Filter::NodeAndDates:
            // Unlike the two filters above, this one dates both tables, and it passes the node for
            // both as well.
            sql = request.field && (table == "Asset" || table == "NotebookItem")
                      ? document->BuildItemListDateRangeSQL(request.node, *request.field, set, start, end,
                                                            false, nullptr, false, request.typeText)
                      : document->BuildItemListSQL(nullptr, set, false, nullptr, false, request.typeText);
            break;
        }
    }
    // Text from the first semicolon on is dropped, because a condition and a sort clause may still
    // be appended and have to stand inside the statement.
    const int cut = sql.Find(';');
    if (cut != wxNOT_FOUND)
        sql.Truncate(size_t(cut));

    if (!parentTable.empty()) {
        // Ties a child's rows to the parent record. The condition is joined by AND when the
        // statement already contains a WHERE and opens one otherwise; the search runs on an
        // upper-case copy, so the spelling in the statement does not matter.
        const wxString condition = set.GetParentFilter(parentId, parentTable, table);
        if (!condition.empty())
            sql += (sql.Upper().Find(" WHERE ") == wxNOT_FOUND ? " WHERE " : " AND ") + condition;
    }
    // The project's order leads and the table's own order breaks ties: a table order of [A] with a
    // project order of [B] gives ORDER BY [B],[A]. This has to come last, after any added
    // condition.
    if (!first.empty() && !second.empty())
        sql += " ORDER BY " + second + "," + first;
    else if (!first.empty())
        sql += " ORDER BY " + first;
    else if (!second.empty())
        sql += " ORDER BY " + second;
    return sql;
}

CDisplayRecord* CListReportRuns::OpenReportTableSet(wxString& table, const TableRequest& request,
                                                    const wxString& sortOrder, long parentId,
                                                    const wxString& parentTable,
                                                    std::unique_ptr<CDisplayRecord>& owned) {
    // The name is changed through the reference, so the caller goes on with "Asset" too, both for
    // printing and as the parent name of child tables.
    if (table.empty())
        table = "Asset";
    CDisplayRecord* set = nullptr;
    if (!parentTable.empty()) {
        // A child table gets its own set: the map's set of the same class may be the one its
        // parent rows are walked on.
        owned = CReportState::NewTableSet(table, m_app.GetDatabase());
        // The caller's owned pointer holds a child set and must live as long as the returned one
        // is used. For a top-level table it stays empty, because the state owns the set.
        set = owned.get();
    } else {
        set = m_state.TableSet(table, m_app.GetDatabase());
    }
    if (!set)
        return nullptr;
    const wxString sql = TableSQL(table, *set, request, sortOrder, parentId, parentTable);
    wxLogTrace("stowly-sql", "\r\n%s\r\n", sql);
    const bool opened = GuardDao(&m_app, [&] {
        // A set from the state may still be open on an earlier query and is closed before it gets
        // the new statement.
        if (set->IsOpen())
            set->Close();
        set->Open(dbOpenDynaset, sql, dbSeeChanges);
        // The print walks every row once, forward.
        set->SetReadAhead(true);
    });
    // Null means that the error has been reported and there is nothing to walk. The object itself
    // still belongs to the state or to the owned pointer.
    return opened ? set : nullptr;
}

// Accepts a null or closed set, so it can follow a failed open. It closes without deleting, since
// a set of the state is reused.
void CListReportRuns::CloseReportSet(CDisplayRecord* set) {
    if (set && set->IsOpen())
        GuardDao(&m_app, [&] { set->Close(); });
}

// ---- Row values ----

void CListReportRuns::DefineReportRowVariables(CDisplayRecord& set) {
    m_state.DefineRowVariables(m_app, set);
}

// The class of the set selects the definer, not the table name, so Employee and Beneficiary rows
// get the same variables, as do both depreciation tables. A set of a class not listed here defines
// nothing, and the row prints with the values the job already has.
void CReportState::DefineRowVariables(CCollectApp& app, CDisplayRecord& set) {
    const int job = currentJob;
    feed::ReportFeedContext context;
    context.period = m_period;
    context.names = runNames.get();
    context.itemPlan = itemPlan.get();
    if (auto* item = dynamic_cast<CItemsSet*>(&set))
        DefineItemRowVariables(app, job, *item);
    else if (auto* entry = dynamic_cast<CNotebookItemSet*>(&set))
        feed::DefineNotebookItemVariables(job, *entry);
    else if (auto* attachment = dynamic_cast<CAttachmentsSet*>(&set))
        feed::DefineAttachmentVariables(job, *attachment);
    else if (auto* location = dynamic_cast<CLocationTableSet*>(&set)) {
        // Images are released on both sides of the definition, so none from the preceding row are
        // carried into this one and none stay held once the fields are defined. Rooms are handled
        // in the same way below.
        location->ReleaseImages();
        feed::DefineLocationVariables(job, *location, context);
        location->ReleaseImages();
    } else if (auto* category = dynamic_cast<CCategoriesSet*>(&set))
        feed::DefineCategoryVariables(job, *category, context);
    else if (auto* vehicle = dynamic_cast<CVehicleSet*>(&set))
        feed::DefineVehicleVariables(job, *vehicle, context);
    else if (auto* depreciation = dynamic_cast<CDepreciationInfoSet*>(&set))
        feed::DefineDepreciationVariables(job, *depreciation);
    else if (auto* dealer = dynamic_cast<CDealersSet*>(&set))
        feed::DefineDealerVariables(job, *dealer);
    else if (auto* manufacturer = dynamic_cast<CManufacturersSet*>(&set))
        feed::DefineManufacturerVariables(job, *manufacturer);
    else if (auto* insurer = dynamic_cast<CInsurersSet*>(&set))
        feed::DefineInsurerVariables(job, *insurer);
    else if (auto* room = dynamic_cast<CRoomsSet*>(&set)) {
        room->ReleaseImages();
        feed::DefineRoomVariables(job, *room, context);
        room->ReleaseImages();
    } else if (auto* customer = dynamic_cast<CCustomersSet*>(&set))
        feed::DefineCustomerVariables(job, *customer);
    else if (auto* employee = dynamic_cast<CEmployeesSet*>(&set))
        feed::DefineBeneficiaryVariables(job, *employee, context);
}

void CReportState::DefineItemRowVariables(CCollectApp& app, int job, CItemsSet& item) {
    feed::ReportFeedContext context;
    context.period = m_period;
    context.names = runNames.get();
    context.itemPlan = itemPlan.get();
    // Only the set that a WalkScope has registered may be read in part. An item from elsewhere,
    // such as a row of a list view, is defined in full, because nothing here would restore its
    // fields afterwards.
    if (&item != walked.set) {
        feed::DefineItemVariables(job, item, context);
        return;
    }
    // The helper gets two callbacks, one defining the fields with the context it chooses and one
    // running its reads under the guard, so a database error in those reads is reported and does
    // not leave the print loop as an exception.
    reportruns::DefineWalkedItemRow(
        item, context, walked.reads,
        [&](const feed::ReportFeedContext& rowContext) { feed::DefineItemVariables(job, item, rowContext); },
        [&app](const std::function<void()>& reads) { GuardDao(&app, reads); });
}

// ---- The table print loop ----

namespace {

// Makes the set the one whose rows the state's definers may have read in part, for the life of a
// print loop over it (loops over child tables nest), and leaves it read in full afterwards.
class WalkScope {
public:
    // The exchange saves the enclosing walk, which for a child table is its parent's, and starts
    // the new one with an empty record of reads.
    WalkScope(CCollectApp& app, CReportState& state, CDisplayRecord* set)
        : app_(app), state_(state), saved_(std::exchange(state.walked, CReportState::WalkedRows{set, {}})) {}
    // The guard matters here because an exception leaving a destructor would end the program. A
    // set that was closed in the meantime is not touched, and the enclosing walk is put back in
    // either case.
    ~WalkScope() {
        if (CDisplayRecord* set = state_.walked.set; set && set->IsOpen() && set->ReadsOnlySomeFields())
            GuardDao(&app_, [&] { set->ReadAllFields(); });
        state_.walked = std::move(saved_);
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    CCollectApp& app_;
    CReportState& state_;
    CReportState::WalkedRows saved_;
};

} // namespace

// Runs while the library answers kNextTable after a record. Each pass opens the child rows of the
// current parent and prints them through PrintReportTable, which comes back here for every child
// record, so the depth follows the project. The result that ends the loop is handed back to the
// walk over the parent's rows.
int CListReportRuns::PrintChildTables(int result, CDisplayRecord& set, const wxString& table,
                                      const TableRequest& request, int tableIndex) {
    const int job = m_state.currentJob;
    TableRequest childRequest = request;
    // The copy keeps the caller's request unchanged. The switch also means that a NotebookItem
    // child, dated under NodeAndDates, is now bound by its parent condition alone, because
    // AssetDates applies to Asset only.
    if (childRequest.filter == Filter::NodeAndDates)
        childRequest.filter = Filter::AssetDates; // the node's date loop opens children by dates alone
    wxString childSort;
    const long parentId = set.GetID();
    while (result == kNextTable) {
        wxString childTable = CurrentTable(job);
        GetText([job](wchar_t* b, int c, int q) { return GetCurrentTableDetail(job, b, c, q); });
        ReadSortOrder(job, childSort);
        std::unique_ptr<CDisplayRecord> owned;
        CDisplayRecord* child =
            OpenReportTableSet(childTable, childRequest, childSort, parentId, table, owned);
        // The child may be null when its set could not be opened. PrintReportTable then prints no
        // rows but still ends the table, which lets the library name the next one.
        result = PrintReportTable(true, child, childSort, childTable, childRequest, tableIndex);
        CloseReportSet(child);
        if (result == kErrUserAbort) {
            EndPrint(job, 0);
            return kErrUserAbort;
        }
    }
    return result;
}

int CListReportRuns::PrintReportRecord(CDisplayRecord& set, const wxString& table,
                                       const TableRequest& request, int tableIndex) {
    const int job = m_state.currentJob;
    // The variables of the whole row must be in place before PrintFields, which prints whatever
    // values the job holds at that moment.
    DefineReportRowVariables(set);
    int result = PrintFields(job);
    if (result == kErrUserAbort) {
        EndPrint(job, 0);
        return kErrUserAbort;
    }
    // The row did not fit on the page. Print moves on to the next page and the same row is tried
    // again; its variables are still defined, so they are not set a second time.
    while (result == kCallAgain) {
        Print(job);
        result = PrintFields(job);
        if (result == kErrUserAbort)
            return kErrUserAbort;
    }
    return PrintChildTables(result, set, table, request, tableIndex);
}

int CListReportRuns::PrintReportTable(bool child, CDisplayRecord* set, const wxString& sortOrder,
                                      const wxString& table, const TableRequest& request, int tableIndex) {
    const int job = m_state.currentJob;
    // Registered before the first row is read and released on every return, including an abort, so
    // a parent's walk is in force again when its child table is done.
    const WalkScope walk(m_app, m_state, set);
    long count = 0;
    if (set && set->IsOpen())
        GuardDao(&m_app, [&] {
            if (!set->IsEOF()) {
                // A dynaset counts only the rows visited so far, so the walk goes to the last row
                // for the full count and then back to the first. If any step fails, count may be
                // left at zero and no row is printed.
                set->MoveLast();
                count = set->GetRecordCount();
                set->MoveFirst();
            }
        });
    if (count > 0) {
        bool more = true;
        while (more) {
            // Child tables do not move the bar: it follows the rows of the top-level table, and
            // each short child table would otherwise make it jump.
            if (!child) {
                long position = 0;
                GuardDao(&m_app, [&] { position = set->GetAbsolutePosition(); });
                ProgressStep(job, tableIndex, double(position), double(count));
            }
            const int result = PrintReportRecord(*set, table, request, tableIndex);
            if (result == kErrUserAbort)
                return kErrUserAbort;
            // A failed move ends the table once it has been reported. Going on would print the
            // same row again without end.
            more = GuardDao(&m_app, [&] { set->MoveNext(); }) && !set->IsEOF();
        }
    }
    (void)sortOrder;
    // Reached also for a null, closed or empty set, since the table must be ended before the
    // library can say whether another follows.
    return EndFieldsFully(job);
}

// Walks rows that are held in memory, so no set is opened or moved. Null rows print nothing but
// still count for the progress: in a project with one table, row index 2 of 4 shows 50 percent
// even if an earlier row was null. Without a printable row the answer is 0.
int CListReportRuns::PrintReportListRows(const wxString& table, int tableIndex, IReportItemRows& rows,
                                         const TableRequest& request) {
    const int job = m_state.currentJob;
    const int count = rows.RowCount();
    int result = 0;
    for (int row = 0; row < count; ++row) {
        CItemsSet* item = rows.RowItem(row);
        if (!item)
            continue;
        ProgressStep(job, tableIndex, row, count);
        result = PrintReportRecord(*item, table, request, tableIndex);
        if (result == kErrUserAbort)
            return kErrUserAbort;
    }
    return result;
}

int CListReportRuns::PrintTables(int job, const TableRequest& request) {
    int tableIndex = 0;
    int result = 0;
    // Declared outside the loop because ReadSortOrder keeps the old text when the library gives
    // none for a table.
    wxString sortOrder;
    do {
        wxString table = CurrentTable(job);
        ReadSortOrder(job, sortOrder);
        std::unique_ptr<CDisplayRecord> owned;
        CDisplayRecord* set = OpenReportTableSet(table, request, sortOrder, 0, wxString(), owned);
        // A top-level set that cannot be opened ends the walk with the tables printed so far,
        // whereas a child table in that state is skipped.
        if (!set)
            break;
        result = PrintReportTable(false, set, sortOrder, table, request, tableIndex);
        CloseReportSet(set);
        // The index selects the table's share of the progress bar, so it advances once for every
        // finished top-level table.
        ++tableIndex;
    } while (result == kNextTable);
    return result;
}

// ---- Printers of projects without tables ----

wxString CListReportRuns::InlineOrderBy(const wxString& sortOrder) const {
    const feed::CaptionNames names = feed::CaptionNames::Build();
    wxString manufacturer;
    wxString roomCaption;
    m_app.GetFieldCaption(manufacturer, feed::caption::kCompany, false);
    m_app.GetFieldCaption(roomCaption, feed::caption::kRoom, false);
    const wxString warranty = names.warranty;
    // The captions can be changed by the user, so the keys built from them are put together on
    // each call. Descending orders are entries of their own: "Asset.DateSold (Descending)" gives
    // [Date Sold] DESC.
    const std::pair<wxString, const char*> keys[] = {
        {"Asset.Quantity", "[Quantity]"},
        {"Asset.AssignedTo", "[PresentLocation]"},
        {"Asset.AssignedToBeneficiary", "[PresentLocation]"},
        {"Asset.Location", "[BrindleLocations].[LocationName]"},
        {names.location, "[BrindleLocations].[LocationName]"},
        {"Asset.Dealer", "[Dealers].[DealerName]"},
        {"Asset.Insurer", "[Insurers].[InsurerName]"},
        {"Asset.DatePurchased (Descending)", "[Date Purchased] DESC"},
        // The ascending purchase date orders too (a project sorted by it came out unsorted).
        {"Asset.DatePurchased", "[Date Purchased]"},
        {"Asset.DateSold", "[Date Sold]"},
        {"Asset.DateSold (Descending)", "[Date Sold] DESC"},
        {warranty, "[WarrantyExpire]"},
        {warranty + " (Descending)", "[WarrantyExpire] DESC"},
        {"Asset.PlacedIntoService (Descending)", "[PlacedIntoService] DESC"},
        {"Asset.PlacedIntoService", "[PlacedIntoService]"},
        {"Asset.PlacedOutService (Descending)", "[PlacedOutService] DESC"},
        {"Asset.PlacedOutService", "[PlacedOutService]"},
        {"Asset.LeaseBegin (Descending)", "[LeaseBegin] DESC"},
        {"Asset.LeaseBegin", "[LeaseBegin]"},
        {"Asset.Category", "[Categories].[CategoryName]"},
        {"Asset.Status", "[Status]"},
        {"Asset.Author", "[Author]"},
        {"Asset.CreatedBy", "[CreatedBy]"},
        {"Asset.BrandName", "[BrandName]"},
        {names.room, "[Rooms].[DeptName]"},
        {"Asset.Location > Department", "[BrindleLocations].[LocationName], [Rooms].[DeptName]"},
        {names.location + " > " + roomCaption, "[BrindleLocations].[LocationName], [Rooms].[DeptName]"},
        {"Asset.LeaseEnd (Descending)", "[LeaseEnd] DESC"},
        {"Asset.LeaseEnd", "[LeaseEnd]"},
        {"Asset.LifeInYears", "[LifeInYears]"},
        {"Asset.Manufacturer", "[Manufacturers].[CompanyName]"},
        {"Asset." + manufacturer, "[Manufacturers].[CompanyName]"},
        // The sort order's name has no trailing blank; the old key with one still matches.
        {"Asset.TotalCost", "[Amount Paid]"},
        {"Asset.TotalCost ", "[Amount Paid]"},
    };
    // The comparison is exact and the first match wins, which matters when a caption makes two
    // keys equal. A name that is not listed gives an empty order.
    for (const auto& [key, order] : keys)
        if (key == sortOrder)
            return order;
    return {};
}

void CListReportRuns::PrintItemLines(int job, const std::function<bool()>& atEnd,
                                     const std::function<void(int job)>& defineRow,
                                     const std::function<void()>& next,
                                     const std::function<wxString()>& title, long total, long firstCounter) {
    wchar_t name[kPrinterNameCapacity] = {0}, port[kPrinterNameCapacity] = {0};
    GetPrinter(job, name, kPrinterNameCapacity, port, kPrinterNameCapacity);
    const wxString progressText = wxString::Format("printing on %s %s", wxString(name), wxString(port));
    // Read once after the options dialog, where the user sets it. Zero or less means that there is
    // no last page.
    const int lastPage = GetPrintOption(job, print_option::kLastPage);
    const auto pastLastPage = [&] { return lastPage > 0 && GetCurrentPage(job) > lastPage; };
    long counter = firstCounter;
    int result = 0;
    // The outer loop begins pages and the inner one fills them. A full page, kCallAgain from
    // PrintFields, leaves the inner loop and comes round to a new page with the title defined
    // again; any other non-zero result ends the printing.
    while (!atEnd()) {
        if (pastLastPage() || (result != 0 && result != kCallAgain))
            break;
        DefineField(job, kTitleField, title());
        result = Print(job);
        while (!atEnd() && result == 0) {
            if (pastLastPage())
                break;
            defineRow(job);
            // PrintItemsInline passes a first counter of 1 and a total of count + 1, so 4 records
            // show 20, 40, 60 and 80 percent. The other callers start at 0 with the plain count,
            // so 4 records show 0, 25, 50 and 75.
            const int percent = total > 0 ? int(counter * 100 / total) : 0;
            if (SetProgress(job, progressText, percent) == kErrUserAbort) {
                EndPrint(job, 0);
                return;
            }
            result = PrintFields(job);
            // The source moves on only after the row has really been printed. When the page was
            // full, the row and the counter stay as they are, and the same record is defined and
            // printed on the next page.
            if (result == 0) {
                RecordDone(job);
                next();
                ++counter;
            }
        }
    }
    // The second call is made only when the first found no room, and the message appears only when
    // that one finds none either.
    if (EndFields(job) == kCallAgain && EndFields(job) == kCallAgain)
        AfxMessageBox(688, MB_ICONWARNING);
}

// Serves projects that define no tables: one set of items is printed as plain lines. The sort name
// of the project is turned into columns here, because no table set exists that could translate it.
void CListReportRuns::PrintItemsInline(int job, CCoinCollObject* node, const wxString& projectSortOrder) {
    const wxString orderBy = InlineOrderBy(projectSortOrder);
    auto set = std::make_unique<CItemsSet>(m_app.GetDatabase());
    long count = 0;
    const bool opened = GuardDao(&m_app, [&] {
        CCollectDoc* document = m_app.GetDocument();
        // Without a document the plain select is used, and then neither the node nor the sort
        // order applies.
        const wxString sql = document ? document->BuildItemListSQL(node, *set, true, &orderBy, false, nullptr)
                                      : set->GetSelectSQL(false);
        if (set->IsOpen())
            set->Close();
        set->Open(dbOpenDynaset, sql, dbSeeChanges);
        if (!set->IsEOF()) {
            set->MoveLast();
            count = set->GetRecordCount();
            set->MoveFirst();
        }
    });
    if (!opened)
        return;
    if (count == 0) {
        AfxMessageBox("There is no Data to print", MB_OK);
        GuardDao(&m_app, [&] { set->Close(); });
        return;
    }
    const wxString title = node ? node->GetTitle() : LoadStringResource(798);
    // Declared after the set and so destroyed before it, which means that its destructor never
    // meets a deleted set.
    const WalkScope walk(m_app, m_state, set.get());
    // Set when MoveNext fails. The end test then answers true; without the flag the loop would
    // stay on the same record for ever.
    bool failed = false;
    PrintItemLines(
        job, [&] { return failed || !set->IsOpen() || set->IsEOF(); },
        [&](int j) { m_state.DefineItemRowVariables(m_app, j, *set); },
        [&] { failed = !GuardDao(&m_app, [&] { set->MoveNext(); }); }, [&] { return title; }, count + 1, 1);
    GuardDao(&m_app, [&] {
        if (set->IsOpen())
            set->Close();
    });
}

// ---- Runs over a project of the report folder ----

struct CListReportRuns::RunSpec {
    // List and ChosenList install the drill-down block and DateRange does not.
    // RunListReportForNode uses DateRange as well, though it sets no date field, so the name
    // stands for a set of options and not for a filter.
    enum class Options { List, ChosenList, DateRange };
    // How a failed start is shown: the common report error with the path, the library's text
    // alone, or the fixed message 601.
    enum class StartError { Library, ErrorText, Plain };
    wxString fileName; // empty: the user chooses
    Options options = Options::List;
    StartError startError = StartError::Library;
    // Borrowed from the caller, who must keep the text alive until the run returns. Null leaves
    // the Report_Type field undefined by the run.
    const wxString* reportType = nullptr;
    wxString title;
    TableRequest request;
    // Allows PrintItemsInline for a project without tables. When it is false, such a project
    // prints just what the first page brings by itself.
    bool inlineWithoutTables = false;
};

// Two of the options carry addresses of members of m_state, so the state must not move or end
// while the job holds them.
void CListReportRuns::SetListOptions(int job, const wxString& path, bool withDrillDown) {
    SetOption(job, 100, 1);
    if (withDrillDown)
        SetOption(job, kOptionTextBlock, intptr_t(&m_state.textBlock));
    SetOption(job, 43, 1);
    SetOption(job, 118, 1);
    SetOption(job, 117, 1);
    if (withDrillDown) {
        SetOption(job, kOptionDrillDown, intptr_t(&m_state.drillDown));
        if (m_state.threads)
            m_state.threads->AttachTo(job);
    }
    SetStringOption(job, 12, "cmll27ex.llx");
    SetOption(job, 0, 1);
    SetStringOption(job, 32, LoadStringResource(43));
    SetStringOption(job, string_option::kProjectPath, path);
    SetOption(job, 99, 1);
    SetOption(job, 20, 1);
    SetOption(job, 22, 1);
    reportruns::SetExportParameters(job);
    SetOption(job, 83, 24);
}

void CListReportRuns::ExecuteTableRun(const RunSpec& spec) {
    ui::WaitCursor wait;
    // Lives until the function returns, so every row and child table of the run shares one set of
    // captions.
    const RunNames names(m_state);
    void* window = m_host.ParentWindow();
    const bool chosen = spec.fileName.empty();
    wxString path = ProjectPath(chosen ? wxString("*.lst") : spec.fileName);
    // Tested only for a named project, since a chosen one is still a pattern at this point. No job
    // is open yet, so returning needs no clean-up.
    if (!chosen && !reportruns::CheckProjectExists(path))
        return;
    int job = 0;
    if (!reportruns::OpenReportJob(job))
        return;
    // The table printers take the job from the state and not as an argument, so it has to be
    // stored before any of them runs.
    m_state.currentJob = job;

    const bool drillDown = spec.options != RunSpec::Options::DateRange;
    switch (spec.options) {
    case RunSpec::Options::List:
        SetListOptions(job, path, true);
        break;
    case RunSpec::Options::ChosenList:
        SetOption(job, 100, 1);
        SetOption(job, kOptionTextBlock, intptr_t(&m_state.textBlock));
        for (int option : {43, 118, 117})
            SetOption(job, option, 1);
        SetStringOption(job, 12, "cmll27ex.llx");
        SetOption(job, 0, 1);
        SetStringOption(job, 32, LoadStringResource(43));
        SetStringOption(job, string_option::kProjectPath, path);
        SetOption(job, 99, 1);
        reportruns::SetExportParameters(job);
        SetOption(job, 20, 1);
        SetOption(job, 22, 1);
        SetOption(job, 83, 24);
        break;
    case RunSpec::Options::DateRange:
        for (int option : {100, 118, 117})
            SetOption(job, option, 1);
        SetStringOption(job, 12, "cmll27ex.llx");
        SetOption(job, 0, 1);
        SetStringOption(job, 32, LoadStringResource(43));
        SetStringOption(job, string_option::kProjectPath, path);
        for (int option : {99, 20, 22})
            SetOption(job, option, 1);
        reportruns::SetExportParameters(job);
        break;
    }
    if (chosen && !ChooseProject(job, path))
        return;

    feed::DefineReportDataModel(job, nullptr, true, m_state.Period());
    if (spec.reportType)
        DefineField(job, "Report_Type", *spec.reportType);
    // For a chosen project the drill-down block is installed only now, after the selection dialog,
    // so ChooseProject can close the job on a cancel without having a block to take back.
    if (spec.options == RunSpec::Options::ChosenList) {
        SetOption(job, kOptionDrillDown, intptr_t(&m_state.drillDown));
        if (m_state.threads)
            m_state.threads->AttachTo(job);
    }

    // Every way out after this point ends here: the drill-down block is taken back and the
    // job closed.
    const auto finish = [&] {
        if (drillDown)
            SetOption(job, kOptionDrillDown, 0);
        CloseJob(job);
    };
    const int started = StartPrint(job, int(ProjectType::List), path, 0x800, 0, window, spec.title);
    if (started < 0) {
        switch (spec.startError) {
        case RunSpec::StartError::Library:
            reportruns::ShowReportError(started, path);
            break;
        case RunSpec::StartError::ErrorText: {
            wchar_t text[1024] = {0};
            ErrorText(started, text, 1024);
            AfxMessageBox(wxString(text), MB_ICONWARNING);
            break;
        }
        case RunSpec::StartError::Plain:
            AfxMessageBox(601, MB_ICONWARNING);
            break;
        }
        finish();
        return;
    }
    // Asked for after StartPrint has loaded the project, because the sort order belongs to the
    // project and not to the job.
    const wxString projectSort = ProjectSortOrder(job, kTargetCapacity);
    SetPrintOption(job, 1, 1);
    if (PrintOptionsDialog(job, window, kOptionsTitle) < 0) {
        EndPrint(job, 0);
        finish();
        return;
    }
    // Kept from before the rows are printed, since it decides after EndPrint whether the preview
    // is shown.
    const wxString target = PrintTarget(job);
    DefineField(job, kTitleField, spec.title);
    if (spec.reportType)
        DefineField(job, "Report_Type", *spec.reportType);
    // Begins the first page, onto which the rows are then printed with PrintFields.
    PrintPage(job);

    // The description is constant and the project's sort order is known only now, so the run
    // completes a copy.
    TableRequest request = spec.request;
    request.projectSortOrder = projectSort;
    {
        // The rows, and what each of them looks up, are read from one state of the file, in one
        // read of it rather than one a statement.
        const CDaoReadTransaction read(m_app.GetDatabase());
        if (GetTableCount(job) != 0)
            PrintTables(job, request);
        else if (spec.inlineWithoutTables)
            PrintItemsInline(job, request.node, projectSort);
    }

    // The read transaction has ended with the block above, so it is not held while the preview is
    // open.
    EndPrint(job, 0);
    // Written out instead of calling finish, because the preview comes between taking back the
    // block and closing the job.
    if (drillDown)
        SetOption(job, kOptionDrillDown, 0);
    ShowPreviewIfChosen(job, target, path, window);
    CloseJob(job);
}

// The report type serves twice: as the Report_Type field that the project can print and as the
// type text that goes into the statements of the tables.
void CListReportRuns::RunListReport(const wxString& fileName, const wxString* reportType) {
    RunSpec spec;
    spec.fileName = fileName;
    spec.reportType = reportType;
    spec.title = LoadStringResource(798);
    spec.request.typeText = reportType;
    spec.inlineWithoutTables = true;
    ExecuteTableRun(spec);
}

// The file name stays empty, which makes ExecuteTableRun ask the user for the project. Only the
// title depends on whether a node is given; a null node is passed on as it is.
void CListReportRuns::OutputReportForNode(CCoinCollObject* node) {
    RunSpec spec;
    spec.options = RunSpec::Options::ChosenList;
    spec.title = node ? m_host.CaptionText() : LoadStringResource(798);
    spec.request.node = node;
    spec.inlineWithoutTables = true;
    ExecuteTableRun(spec);
}

void CListReportRuns::RunListReportForNode(const wxString& fileName, CCoinCollObject* node,
                                           const wxString* typeText) {
    RunSpec spec;
    spec.fileName = fileName;
    spec.options = RunSpec::Options::DateRange;
    spec.startError = RunSpec::StartError::ErrorText;
    spec.title = node ? node->GetTitle() : LoadStringResource(798);
    spec.request.node = node;
    spec.request.typeText = typeText;
    ExecuteTableRun(spec);
}

// The range comes from the state, so SetReportDateRange has to be called first. The request keeps
// the address of the field, which must stay alive during the run.
void CListReportRuns::RunDateRangeReport(const wxString& fileName, const ReportDateField& field) {
    const feed::ReportPeriod& period = m_state.Period();
    const wxString caption = DateFieldCaption(m_app, field);
    RunSpec spec;
    spec.fileName = fileName;
    spec.options = RunSpec::Options::DateRange;
    spec.startError = RunSpec::StartError::Plain;
    // The "before" title needs a null start and a valid end. In every other case both dates are
    // written, and one that is not valid appears as an empty text.
    if (IsNullDate(period.start) && period.end.GetStatus() == COleDateTime::valid)
        spec.title = LoadStringResource(104) + caption + " before " + DateText(period.end);
    else
        spec.title = LoadStringResource(104) + caption + " between " + DateText(period.start) + " and " +
                     DateText(period.end);
    spec.request.filter = Filter::AssetDates;
    spec.request.field = &field;
    ExecuteTableRun(spec);
}

void CListReportRuns::RunNotebookDateRangeReport(const wxString& fileName, const ReportDateField& field) {
    const feed::ReportPeriod& period = m_state.Period();
    const wxString caption = DateFieldCaption(m_app, field);
    RunSpec spec;
    spec.fileName = fileName;
    spec.options = RunSpec::Options::DateRange;
    spec.startError = RunSpec::StartError::Plain;
    if (IsNullDate(period.start) && period.end.GetStatus() == COleDateTime::valid)
        spec.title = LoadStringResource(104) + caption + " before " + DateText(period.end);
    else
        spec.title =
            "Items with " + caption + " between " + DateText(period.start) + " and " + DateText(period.end);
    // Makes the range apply to NotebookItem tables and not to Asset, which is what separates this
    // run from RunDateRangeReport apart from the title.
    spec.request.filter = Filter::NotebookDates;
    spec.request.field = &field;
    ExecuteTableRun(spec);
}

void CListReportRuns::RunDateRangeReportForNode(const wxString& fileName, CCoinCollObject* node,
                                                const ReportDateField& field) {
    const feed::ReportPeriod& period = m_state.Period();
    const wxString caption = DateFieldCaption(m_app, field);
    RunSpec spec;
    spec.fileName = fileName;
    spec.options = RunSpec::Options::DateRange;
    spec.startError = RunSpec::StartError::Plain;
    const wxString beginning = node ? node->GetTitle() : LoadStringResource(104);
    // Only the start is tested here, so a null start gives the "less than" wording whatever the
    // end is.
    if (IsNullDate(period.start))
        spec.title = beginning + " : " + caption + " less than " + DateText(period.end);
    else
        spec.title =
            beginning + caption + " between " + DateText(period.start) + " and " + DateText(period.end);
    spec.request.filter = Filter::NodeAndDates;
    spec.request.node = node;
    spec.request.field = &field;
    ExecuteTableRun(spec);
}

void CListReportRuns::RunDepreciationReport(CCoinCollObject* node, const DepreciationReportChoice& choice) {
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime period;
    // Text that cannot be parsed marks the date invalid and not null, which keeps it apart from
    // the end that is deliberately unset. The run goes on in either case.
    if (!period.ParseDateTime(choice.periodText, COleDateTime::VAR_DATEVALUEONLY))
        period.SetStatus(COleDateTime::invalid);
    // Exactly one of the two ends is filled and the other becomes null: a monthly choice clears a
    // yearly end left by an earlier report. This must precede the run, which reads the period for
    // the data model and for every row.
    if (choice.monthly)
        m_state.SetDepreciationPeriodEnds(nullDate, period);
    else
        m_state.SetDepreciationPeriodEnds(period, nullDate);
    // Static, so that the address passed as type text is valid for as long as the run may use it.
    static const wxString disposals = "Disposals";
    RunListReportForNode(choice.project, choice.useAllItems ? nullptr : node, &disposals);
}

// ---- Runs over rows the caller holds ----

void CListReportRuns::ExecuteRowsRun(const wxString* fileName, const wxString* dataModelTitle,
                                     const wxString& title, const std::function<void(int job)>& printer) {
    // A null file name opens the selection dialog, while a given one is used without an existence
    // test. The printer is called once the print has started and the options are accepted; ending
    // the print, the preview and closing the job stay here, so a printer may return early.
    ui::WaitCursor wait;
    const RunNames names(m_state);
    void* window = m_host.ParentWindow();
    wxString path = ProjectPath(fileName ? *fileName : wxString("*.lst"));
    int job = 0;
    if (!reportruns::OpenReportJob(job))
        return;
    m_state.currentJob = job;
    for (int option : {100, 43, 118, 117})
        SetOption(job, option, 1);
    SetStringOption(job, 12, "cmll27ex.llx");
    for (int option : {0, 20, 22})
        SetOption(job, option, 1);
    SetOption(job, 83, 24);
    reportruns::SetExportParameters(job);
    if (!fileName && !ChooseProject(job, path))
        return;
    feed::DefineReportDataModel(job, dataModelTitle, true, m_state.Period());
    const int started = StartPrint(job, int(ProjectType::List), path, 0x800, 0, window, title);
    if (started < 0) {
        reportruns::ShowReportError(started, path);
        CloseJob(job);
        return;
    }
    SetPrintOption(job, 0, -32768);
    SetPrintOption(job, 1, 1);
    if (PrintOptionsDialog(job, window, kOptionsTitle) < 0) {
        EndPrint(job, 0);
        CloseJob(job);
        return;
    }
    const wxString target = PrintTarget(job);
    printer(job);
    EndPrint(job, 0);
    ShowPreviewIfChosen(job, target, path, window);
    CloseJob(job);
}

namespace {

// The second family's walk over selected or all rows of a list's record set.
struct RowsWalk {
    CCollectApp& app;
    IReportListRows& rows;
    // Stays -1 when there is no record set or its position could not be read, and Restore then
    // leaves the position alone.
    long remembered = -1;
    // Redrawing is off from here until Restore is called. There is no destructor to do it, so
    // every way out of a walk must lead through Restore.
    RowsWalk(CCollectApp& a, IReportListRows& r) : app(a), rows(r) {
        rows.SetRedraw(false);
        if (CDisplayRecord* set = rows.Recordset())
            GuardDao(&app, [&] { remembered = set->GetAbsolutePosition(); });
    }
    void Restore(bool position) {
        // The position is put back while redrawing is still off, so the repaint shows the list on
        // its former record.
        if (position && remembered != -1)
            if (CDisplayRecord* set = rows.Recordset())
                GuardDao(&app, [&] { set->SetAbsolutePosition(remembered); });
        rows.SetRedraw(true);
        rows.Refresh();
    }
};

} // namespace

void CListReportRuns::OutputReportUsing(IReportListRows& view) {
    PrintSelectedRows(nullptr, view);
}

void CListReportRuns::RunListReportOnView(const wxString& fileName, IReportListRows& view) {
    // The same printer over a named project (no existence test: a missing file fails the start).
    PrintSelectedRows(&fileName, view);
}

void CListReportRuns::PrintSelectedRows(const wxString* fileName, IReportListRows& view) {
    ExecuteRowsRun(fileName, nullptr, m_host.CaptionText(), [&](int job) {
        const long selected = view.SelectedCount();
        RowsWalk walk(m_app, view);
        TableRequest request;
        // The view's rows are printed in the order of the view. This sort order takes effect only
        // in the statements of the child tables opened for them.
        request.projectSortOrder = ProjectSortOrder(job, 1024);
        PrintPage(job);
        if (GetTableCount(job) != 0) {
            const wxString table = CurrentTable(job);
            wxString sortOrder;
            ReadSortOrder(job, sortOrder);
            const wxString title = SelectedItemsTitle(selected, m_host.CaptionText());
            CDisplayRecord* set = view.Recordset();
            // Row numbers of the view are used directly as positions in its set, both counted from
            // 0. A null set prints no row, but the table is still ended.
            for (int row = view.NextSelected(-1); row != -1 && set; row = view.NextSelected(row)) {
                DefineField(job, kTitleField, title);
                if (!GuardDao(&m_app, [&] { set->SetAbsolutePosition(row); }))
                    break;
                if (PrintReportRecord(*set, table, request, 0) == kErrUserAbort)
                    break;
            }
            EndFieldsFully(job);
        }
        // The loop leaves by break and not by return, so this is reached after an abort or a
        // failed move as well.
        walk.Restore(true);
    });
}

void CListReportRuns::PrintReportForRecordset(IReportListRows& results, const wxString& title) {
    ExecuteRowsRun(nullptr, nullptr, title, [&](int job) {
        CDisplayRecord* set = results.Recordset();
        const int count = results.ItemCount();
        if (set)
            GuardDao(&m_app, [&] {
                // An empty set is at its end and its beginning at once, and moving to a first
                // record would then raise an error.
                if (!set->IsEOF() || !set->IsBOF())
                    set->MoveFirst();
            });
        results.SetRedraw(false);
        TableRequest request;
        request.projectSortOrder = ProjectSortOrder(job, 1024);
        PrintPage(job);
        if (GetTableCount(job) != 0) {
            const wxString table = CurrentTable(job);
            wxString sortOrder;
            ReadSortOrder(job, sortOrder);
            DefineField(job, kTitleField, SelectedItemsTitle(count, m_host.CaptionText()));
            // Bounded by the row count of the list and by the end of the set, whichever comes
            // first. The set is left where the printing stopped, since this run does not remember
            // its position.
            for (int row = 0; row < count && set && set->IsOpen() && !set->IsEOF(); ++row) {
                if (PrintReportRecord(*set, table, request, 0) == kErrUserAbort)
                    break;
                if (!GuardDao(&m_app, [&] { set->MoveNext(); }))
                    break;
            }
            EndFieldsFully(job);
        }
        results.SetRedraw(true);
        results.Refresh();
    });
}

void CListReportRuns::PrintReportForItemSet(IReportItemRows& rows, const wxString& title) {
    ExecuteRowsRun(nullptr, &title, title, [&](int job) {
        TableRequest request;
        request.projectSortOrder = ProjectSortOrder(job, 1024);
        PrintPage(job);
        // A project without tables gets just the page begun above, as the rows can be printed only
        // into a table.
        if (GetTableCount(job) == 0)
            return;
        const wxString table = CurrentTable(job);
        wxString sortOrder;
        ReadSortOrder(job, sortOrder);
        DefineField(job, kTitleField, title);
        if (PrintReportListRows(table, 0, rows, request) != kErrUserAbort)
            EndFieldsFully(job);
    });
}

void CListReportRuns::PrintSelectedItemsReport(const wxString& fileName, IReportItemRows& rows,
                                               const wxString& printedTitle) {
    ui::WaitCursor wait;
    const RunNames names(m_state);
    void* window = m_host.ParentWindow();
    const wxString path = ProjectPath(fileName);
    if (!reportruns::CheckProjectExists(path))
        return;
    int job = 0;
    if (!reportruns::OpenReportJob(job))
        return;
    for (int option : {100, 118, 117})
        SetOption(job, option, 1);
    SetStringOption(job, 12, "cmll27ex.llx");
    for (int option : {0, 20, 22})
        SetOption(job, option, 1);
    feed::DefineReportDataModel(job, nullptr, true, m_state.Period());
    const wxString caption = m_host.CaptionText();
    const wxString title = caption.empty() ? wxString() : caption + " [Selected Items]";
    if (StartPrint(job, int(ProjectType::List), path, 0x800, 0, window, title) < 0) {
        AfxMessageBox(601, MB_ICONWARNING);
        CloseJob(job);
        return;
    }
    SetPrintOption(job, 0, -32768);
    SetPrintOption(job, 1, 1);
    if (PrintOptionsDialog(job, window, kOptionsTitle) < 0) {
        EndPrint(job, 0);
        CloseJob(job);
        return;
    }
    const wxString target = PrintTarget(job);
    const int count = rows.RowCount();
    int row = 0;
    // Keeps row on an existing item or at count. The row callback dereferences the item without a
    // test, so this must run before the first line and after every step.
    const auto skipEmpty = [&] {
        while (row < count && !rows.RowItem(row))
            ++row;
    };
    skipEmpty();
    const feed::ReportFeedContext context = Context();
    PrintItemLines(
        job, [&] { return row >= count; },
        [&](int j) { feed::DefineItemVariables(j, *rows.RowItem(row), context); },
        [&] {
            ++row;
            skipEmpty();
        },
        [&] { return printedTitle.empty() ? caption : printedTitle; }, count, 0);
    EndPrint(job, 0);
    ShowPreviewIfChosen(job, target, path, window);
    CloseJob(job);
}

// The job belongs to the caller: no path in here closes it, and after a successful start each one
// ends the print.
void CListReportRuns::PrintLastPrintReport(int job, IReportListRows& view, bool selectedOnly) {
    ui::WaitCursor wait;
    const RunNames names(m_state);
    void* window = m_host.ParentWindow();
    const wxString path = ProjectPath("LastPrintReport.lst");
    // The job argument may carry the error code of a failed opening. The language-file code is
    // singled out before the general test because it has its own message.
    if (job == kErrLanguageFile) {
        AfxMessageBox(113, MB_ICONERROR);
        return;
    }
    if (job <= 0) {
        AfxMessageBox(61130, MB_ICONERROR);
        return;
    }
    for (int option : {100, 32, 118, 117})
        SetOption(job, option, 1);
    SetStringOption(job, 12, "cmll27ex.llx");
    for (int option : {0, 20, 22})
        SetOption(job, option, 1);
    const wxString caption = m_host.CaptionText();
    const wxString title = caption.empty() ? wxString() : caption + " [Selected Items]";
    if (StartPrint(job, int(ProjectType::List), path, 0x800, 0, window, title) < 0) {
        AfxMessageBox(601, MB_ICONWARNING);
        return;
    }
    SetPrintOption(job, 0, -32768);
    SetPrintOption(job, 1, 1);
    if (PrintOptionsDialog(job, window, kOptionsTitle) < 0) {
        EndPrint(job, 0);
        return;
    }
    const wxString target = PrintTarget(job);
    if (!view.IsItemList()) {
        AfxMessageBox(LoadStringResource(289), MB_OK);
        EndPrint(job, 0);
        return;
    }
    // A set of another class gives null, and the end test below then answers true before the first
    // row.
    auto* items = dynamic_cast<CItemsSet*>(view.Recordset());
    const long selected = view.SelectedCount();
    const int total = selectedOnly ? int(selected) : view.ItemCount();
    RowsWalk walk(m_app, view);
    int row = selectedOnly ? view.NextSelected(-1) : 0;
    int printed = 0;
    const feed::ReportFeedContext context = Context();
    // Three things end the walk: no item set, the expected number of rows printed, or a negative
    // row from NextSelected. The last one covers a selection that holds fewer rows than were
    // counted.
    const auto atEnd = [&] { return !items || printed >= total || row < 0; };
    PrintItemLines(
        job, atEnd,
        [&](int j) {
            // The view's set is moved for every definition, also when a row is repeated on a new
            // page, and Restore later returns it to the remembered record.
            GuardDao(&m_app, [&] { items->SetAbsolutePosition(row); });
            feed::DefineItemVariables(j, *items, context);
        },
        [&] {
            row = selectedOnly ? view.NextSelected(row) : row + 1;
            ++printed;
        },
        [&] { return SelectedItemsTitle(selected, caption); }, total, 0);
    walk.Restore(true);
    EndPrint(job, 0);
    ShowPreviewIfChosen(job, target, path, window);
}
