// The fillers of the View By tree's branches: one child node per distinct month, date or text
// that the data file holds for the branch's column, under the branch's item with the branch's
// images, or one placeholder child without a node when there is none; the children end sorted
// by their texts. Each runs one DISTINCT query on a read-only, forward-only snapshot.
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/BranchChildren.h"
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"
#include "domain/navigation/NotebookNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupCombo.h"
#include "records/lookups/NodeLookups.h"

#include <functional>
#include <memory>

namespace {

using nav_sql::Decimal;
using MakeNode = std::function<std::unique_ptr<CCoinCollObject>(const wxString& value)>;

// The default placeholder; only the depreciation branch replaces it.
constexpr const char* kNoItems = "*** No Items ***";
constexpr const char* kNoDepreciation = "*** No Assets with Depreciation Data ***";

// What differs from one branch to the next, as FillBranch needs it. The fillers set it by
// position, so the member order matters: a list that ends after the two images keeps the default
// placeholder and no trimming.
struct Branch {
    wxString sql;
    MakeNode make;
    int image = 0;
    int selectedImage = 0;
    const char* placeholder = kNoItems;
    bool trimLeadingBlanks = false;
};

// Wraps a node class in a factory, so that FillBranch can stay one plain function for all the
// branches. The class needs a constructor that takes the value's text.
template <typename Node> MakeNode Make() {
    return [](const wxString& value) { return std::make_unique<Node>(value); };
}

// The exclusion of the notebook entries whose parent item lies in a location.
wxString ParentNotIn(long locationId) {
    // The text begins with AND, so it must follow a condition; several can be chained. An entry's
    // location is that of its parent item, hence the subquery on [Assets].
    return " AND [NotebookItems].ParentItemID NOT IN (SELECT ID FROM [Assets] WHERE LocationID = " +
           Decimal(locationId) + ")";
}

// The query formats the date itself, so DISTINCT compares month texts, not dates: 3 May 2021 and
// 28 May 2021 both become "May, 2021" and give one row. The text ends inside its WHERE condition
// without a semicolon, so callers can append further AND conditions.
wxString MonthsOf(const wxString& column, const wxString& table) {
    return "SELECT DISTINCT FORMAT(" + column + ", 'mmmm, yyyy') AS FormattedDate FROM " + table + " WHERE " +
           column + " Is Not Null";
}

wxString Deleted(const CNavigationApp& app) {
    return Decimal(app.DataFile().GetDeletedItemsLocationID());
}

wxString Disposed(const CNavigationApp& app) {
    return Decimal(app.DataFile().GetDisposedLocationID());
}

// Fills the branch; false after a reported database or memory failure, with the children read
// by then left as they are.
bool FillBranch(CNavigationApp& app, const CTreeItemRef& branch, const Branch& spec, long selectId) {
    // Lives until the function returns, so it spans the query, the inserts and the sorting.
    ui::WaitCursor wait;
    // Counts the children really made, not the rows read. A column that holds nothing but empty
    // texts therefore still gets the placeholder.
    int count = 0;
    const bool read = db::RunReported([&] {
        CDaoRecordset rs(app.DataFile().GetDatabase());
        rs.Open(dbOpenSnapshot, spec.sql, dbReadOnly | dbForwardOnly | dbSeeChanges);
        // A forward-only record set allows a single pass, so each row is dealt with completely
        // before moving on.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Read by position, because the one column is called FormattedDate in the month
            // queries and has its own name in the others.
            wxString text = DaoVariantToText(rs.GetFieldValue(0));
            // Trim(false) works on the left end: "  Ann" becomes "Ann", and a text of blanks alone
            // becomes empty and is skipped below.
            if (spec.trimLeadingBlanks)
                text.Trim(false);
            if (text.empty())
                continue;
            // The node is built from the same text that the row shows, after trimming. A child
            // that the tree refused is not counted and does not stop the loop.
            if (AddBranchChild(app, branch, spec.make(text), text, spec.image, spec.selectedImage, selectId))
                ++count;
        }
        rs.Close();
    });
    // Leaving here keeps a failed read from being shown as an empty branch: no placeholder is
    // added.
    if (!read)
        return false;
    if (count == 0)
        AddBranchPlaceholder(branch, spec.placeholder);
    // The queries have no ORDER BY, so the order of the children comes from this call alone.
    branch.SortChildren();
    return true;
}

} // namespace

// ---- Notebook and date branches ----

bool CNavigationApp::AddNotebookTypeNodes(const CTreeItemRef& branch, long selectId) {
    // There is no condition on the parent item, so types used only by entries of deleted or
    // disposed items are listed too.
    return FillBranch(*this, branch,
                      {"SELECT DISTINCT [Type] FROM [NotebookItems];", Make<CViewNotebookType>(), 38, 39},
                      selectId);
}

bool CNavigationApp::AddNotebookAssigneeNodes(const CTreeItemRef& branch, long selectId) {
    // Like the types, the assignees are taken from all notebook entries, wherever the parent item
    // lies.
    return FillBranch(
        *this, branch,
        {"SELECT DISTINCT [AssignedTo] FROM [NotebookItems];", Make<CViewNotebookAssignee>(), 40, 41},
        selectId);
}

bool CNavigationApp::AddNotebookCompletedMonthNodes(const CTreeItemRef& branch, long selectId) {
    // The two exclusions extend the WHERE that MonthsOf has opened, and leave out entries whose
    // parent item is deleted or disposed.
    return FillBranch(*this, branch,
                      {MonthsOf("[CompletionDate]", "[NotebookItems]") + " " +
                           ParentNotIn(m_dataFile.GetDeletedItemsLocationID()) + ParentNotIn(m_dataFile.GetDisposedLocationID()),
                       Make<CViewNotebookCompletedDate>(), 42, 43},
                      selectId);
}

bool CNavigationApp::AddNotebookDueMonthNodes(const CTreeItemRef& branch, long selectId) {
    // Only open entries count: once an entry has a completion date, it no longer contributes its
    // due month here and contributes its completion month to the branch above.
    return FillBranch(*this, branch,
                      {MonthsOf("[DueDate]", "[NotebookItems]") + " AND [CompletionDate] IS NULL" +
                           ParentNotIn(m_dataFile.GetDeletedItemsLocationID()) + ParentNotIn(m_dataFile.GetDisposedLocationID()),
                       Make<CViewNotebookDueDate>(), 44, 45},
                      selectId);
}

bool CNavigationApp::AddDepreciationEndDateNodes(const CTreeItemRef& branch) {
    // This branch lists whole dates, not months: end dates of 06/15/2027 and 06/30/2027 give two
    // children. The query reads the depreciation table alone, without a location condition. The
    // final -1 means that no child is to be selected, as in the other fillers without a selectId.
    return FillBranch(
        *this, branch,
        {"SELECT DISTINCT FORMAT([EndDate], 'mm/dd/yyyy') AS FormattedDate FROM [DepreciationInfo] "
         "WHERE [EndDate] Is Not Null",
         Make<CViewDepreciation>(), 26, 27, kNoDepreciation},
        -1);
}

bool CNavigationApp::AddPurchaseMonthNodes(const CTreeItemRef& branch) {
    // Only deleted items are left out; a disposed asset keeps its purchase month in the branch.
    return FillBranch(
        *this, branch,
        {MonthsOf("[Date Purchased]", "[Assets]") + " AND [Assets].[LocationID] <> " + Deleted(*this),
         Make<CViewPurchases>(), 26, 27},
        -1);
}

bool CNavigationApp::AddAuditMonthNodes(const CTreeItemRef& branch) {
    // Here both special locations are excluded, so an asset that was disposed of no longer
    // contributes an audit month.
    return FillBranch(*this, branch,
                      {MonthsOf("[LastAudited]", "[Assets]") + " AND [Assets].[LocationID] <> " +
                           Deleted(*this) + " AND [Assets].[LocationID] <> " + Disposed(*this),
                       Make<CViewLastAudited>(), 52, 53},
                      -1);
}

bool CNavigationApp::AddSaleMonthNodes(const CTreeItemRef& branch) {
    // Disposed assets stay in, as for the purchases, so a sale remains listed after the asset has
    // moved to the disposed location.
    return FillBranch(
        *this, branch,
        {MonthsOf("[Date Sold]", "[Assets]") + " AND [Assets].[LocationID] <> " + Deleted(*this),
         Make<CViewSales>(), 24, 25},
        -1);
}

bool CNavigationApp::AddDisposalMonthNodes(const CTreeItemRef& branch) {
    // The disposed location must not be excluded here, since assets lying there can carry the very
    // date that this branch lists. The semicolon closes the statement, so a further condition has
    // to go before it.
    return FillBranch(
        *this, branch,
        {MonthsOf("[PlacedOutService]", "[Assets]") + " AND [Assets].[LocationID] <> " + Deleted(*this) + ";",
         Make<CViewDisposals>(), 46, 47},
        -1);
}

bool CNavigationApp::AddWarrantyMonthNodes(const CTreeItemRef& branch) {
    // Warranties of deleted and of disposed assets are both left out.
    return FillBranch(*this, branch,
                      {MonthsOf("[WarrantyExpire]", "[Assets]") + " AND [Assets].[LocationID] <> " +
                           Deleted(*this) + " AND [Assets].[LocationID] <> " + Disposed(*this) + ";",
                       Make<CExpireWarranties>(), 30, 31},
                      -1);
}

bool CNavigationApp::AddLeaseMonthNodes(const CTreeItemRef& branch) {
    // The same two exclusions as for the warranties, applied to the lease end.
    return FillBranch(*this, branch,
                      {MonthsOf("[LeaseEnd]", "[Assets]") + " AND [Assets].[LocationID] <> " +
                           Deleted(*this) + " AND [Assets].[LocationID] <> " + Disposed(*this) + ";",
                       Make<CExpireLeases>(), 32, 33},
                      -1);
}

// ---- Item value branches ----

namespace {

// The distinct values of an item column outside the deleted items (and, for the columns that
// leave them out, outside the disposed assets).
wxString ValuesOf(const CNavigationApp& app, const char* column, bool alsoDisposed) {
    // The column is passed as a bare name and gets its brackets here. With a deleted-items ID of 7
    // and a disposed ID of 8, "Section" and true give: SELECT DISTINCT [Section] FROM [Assets]
    // WHERE [LocationID] <> 7 AND [Assets].[LocationID] <> 8.
    wxString sql =
        wxString("SELECT DISTINCT [") + column + "] FROM [Assets] WHERE [LocationID] <> " + Deleted(app);
    if (alsoDisposed)
        sql += " AND [Assets].[LocationID] <> " + Disposed(app);
    return sql;
}

} // namespace

int CNavigationApp::AddStatusValueNodes(const CTreeItemRef& branch, long selectId) {
    // The bool of FillBranch becomes the int result here and in the fillers below: 1 for a
    // completed fill, even one that added just the placeholder, and 0 after a failure. It is not a
    // number of children.
    return FillBranch(*this, branch, {ValuesOf(*this, "Status", false), Make<CViewStatus>(), 16, 17},
                      selectId);
}

int CNavigationApp::AddAuthorValueNodes(const CTreeItemRef& branch, long selectId) {
    return FillBranch(*this, branch, {ValuesOf(*this, "Author", false), Make<CAuthor>(), 66, 67}, selectId);
}

int CNavigationApp::AddConditionValueNodes(const CTreeItemRef& branch, long selectId) {
    return FillBranch(*this, branch, {ValuesOf(*this, "Condition", false), Make<CViewCondition>(), 64, 65},
                      selectId);
}

int CNavigationApp::AddAssignedToValueNodes(const CTreeItemRef& branch, long selectId) {
    // The trim flag comes after the placeholder in Branch, so it is set by name, which leaves the
    // default placeholder alone.
    Branch spec{ValuesOf(*this, "PresentLocation", false), Make<CViewAssignedTo>(), 36, 37};
    spec.trimLeadingBlanks = true;
    return FillBranch(*this, branch, spec, selectId);
}

int CNavigationApp::AddYearMadeValueNodes(const CTreeItemRef& branch, long selectId) {
    return FillBranch(*this, branch, {ValuesOf(*this, "YearMade", false), Make<CViewYear>(), 14, 15},
                      selectId);
}

int CNavigationApp::AddColorValueNodes(const CTreeItemRef& branch, long selectId) {
    return FillBranch(*this, branch, {ValuesOf(*this, "Color", false), Make<CViewColor>(), 20, 21}, selectId);
}

int CNavigationApp::AddMadeOfValueNodes(const CTreeItemRef& branch, long selectId) {
    return FillBranch(*this, branch, {ValuesOf(*this, "MadeOf", false), Make<CViewMadeOf>(), 18, 19},
                      selectId);
}

int CNavigationApp::AddSectionValueNodes(const CTreeItemRef& branch, long selectId) {
    // From here on the value branches pass true and so leave out disposed assets as well; the ones
    // above keep them.
    return FillBranch(*this, branch, {ValuesOf(*this, "Section", true), Make<CViewSection>(), 50, 51},
                      selectId);
}

int CNavigationApp::AddInvoiceValueNodes(const CTreeItemRef& branch, long selectId) {
    return FillBranch(*this, branch, {ValuesOf(*this, "Invoice", true), Make<CViewInvoice>(), 54, 55},
                      selectId);
}

int CNavigationApp::AddAccountCodeValueNodes(const CTreeItemRef& branch, long selectId) {
    // The View By tree has no Account Code branch: a request without a branch item adds nothing.
    if (!branch.IsSet())
        return 0;
    // A 0 from here means a failed read, the same answer that a missing branch gives above.
    return FillBranch(*this, branch, {ValuesOf(*this, "AccountCode", true), Make<CViewAccountCode>(), 56, 57},
                      selectId);
}

int CNavigationApp::FillConditionCombo(ILookupCombo& combo) {
    // Takes the cached conditions in their cached order, without a query. The combo is not cleared
    // first, so its earlier entries stay.
    for (const wxString& condition : m_lookups.GetLookupCaches().conditions)
        combo.AddString(condition);
    return 1;
}
