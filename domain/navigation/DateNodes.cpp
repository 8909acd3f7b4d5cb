/*
 * Builds the SQL text, titles and sort order for tree nodes that select items by one date column.
 * A constant traits row supplies the column, kind, folder name and exclusions, and CDateRangeNode
 * turns it into clauses. The subclasses add their folder condition and title wording through the
 * virtual methods. The ID and the parsed date together decide between folder and month behaviour:
 * an ID of NODE_ID_ALL or an invalid date takes the folder path. GetFromClause embeds the node's
 * own WHERE text, so both clauses follow that choice.
 */
#include "domain/navigation/DateNodes.h"

#include "domain/navigation/NavigationSql.h"
#include "platform/ui/StringTable.h"

#include <wx/log.h>

namespace {

using nav_sql::Decimal;

constexpr unsigned int IDS_WARRANTY_EXPIRE_CAPTION = 706;

} // namespace

CDateRangeNode::CDateRangeNode(const DateNodeTraits& traits) : m_traits(traits) {
    m_kind = traits.kind;
    // This ID alone makes the node a folder, whatever m_date holds.
    m_id = NODE_ID_ALL;
    m_name = LoadStringResource(traits.folderNameId);
    m_secondDate.SetStatus(COleDateTime::null);
}

CDateRangeNode::CDateRangeNode(const DateNodeTraits& traits, const wxString& monthText) : m_traits(traits) {
    m_kind = traits.kind;
    // Month nodes share ID 0, so the ID cannot tell two months apart; m_name and m_date do.
    m_id = 0;
    m_name = monthText;
    m_secondDate.SetStatus(COleDateTime::null);
    // A text that does not parse leaves an invalid date, and the node then selects and titles
    // itself like the folder.
    m_date = nav_sql::ParseNodeDate(monthText);
}

// The text is appended directly to a finished WHERE condition, so it has to continue that
// condition; None falls to the default and adds nothing.
wxString CDateRangeNode::ExclusionText(DateExclusion exclusion) const {
    switch (exclusion) {
    case DateExclusion::Special:
        return nav_sql::SpecialLocationFilter();
    case DateExclusion::DeletedItems:
        return nav_sql::NotInLocation(nav_sql::DeletedItemsLocationID());
    default:
        return wxString();
    }
}

wxString CDateRangeNode::GetWhereClause(int) const {
    // A month text that did not parse stands for the whole branch.
    if (IsFolder())
        return FolderWhere();
    // The month runs up to the first of the next month: a date on the last day with a time of
    // day is still in it.
    const nav_sql::MonthRange month = nav_sql::MonthOf(m_date);
    // The column name goes into the SQL as written, so a traits row must hold a complete,
    // bracketed name.
    const wxString column = m_traits.column;
    // For December 2021 the bounds are the first of December 2021, included, and the first of
    // January 2022, left out.
    return " WHERE " + column + " >= " + month.first + " AND " + column + " < " + month.nextFirst +
           ExclusionText(m_traits.monthExclusion);
}

// The result already contains a WHERE condition, so a caller can extend it with AND but cannot add
// a second WHERE. The deleted-items exclusion is added here even where the node's own condition
// has it; repeating an AND term does not change the selection.
wxString CDateRangeNode::GetFromClause() const {
    wxString from =
        ITEM_JOIN_CHAIN + GetWhereClause(0) + nav_sql::NotInLocation(nav_sql::DeletedItemsLocationID());
    if (m_traits.fromExcludesDisposed)
        from += nav_sql::NotInLocation(nav_sql::DisposedLocationID());
    // wxWidgets writes this text when the trace mask "stowly-navigation" is enabled.
    wxLogTrace("stowly-navigation", "\r\n%s\r\n", from);
    return from;
}

wxString CDateRangeNode::GetTitle() const {
    // This is the same test as IsFolder, so the title matches the selection made by the clauses.
    return m_id == NODE_ID_ALL || !m_date.IsValid() ? FolderTitle() : MonthTitlePrefix() + m_name;
}

int CDateRangeNode::Compare(const CCoinCollObject* other) const {
    const auto* that = dynamic_cast<const CDateRangeNode*>(other);
    // A node of another kind, or null, compares as equal.
    if (!that)
        return 0;
    // An invalid date counts as -1, below real years and months, so such a node sorts after the
    // dated ones.
    auto yearOf = [](const COleDateTime& d) { return d.IsValid() ? d.GetYear() : -1; };
    auto monthOf = [](const COleDateTime& d) { return d.IsValid() ? d.GetMonth() : -1; };
    const int year = yearOf(m_date), otherYear = yearOf(that->m_date);
    // The signs are reversed for newest first: with this node in 2022 and the other in 2021, the
    // result is -1. The month decides within a year, and two dates in the same month give 0.
    if (otherYear < year)
        return -1;
    if (year < otherYear)
        return 1;
    const int month = monthOf(m_date), otherMonth = monthOf(that->m_date);
    if (otherMonth < month)
        return -1;
    return month < otherMonth ? 1 : 0;
}

// ---- The classes ----

namespace {

// The parentheses keep the OR together, because callers append exclusions that must apply to both
// halves. Without them the AND would bind to the second half alone.
wxString Either(const char* first, const char* column) {
    return wxString(" WHERE (") + first + " OR " + column + " Is Not Null)";
}

} // namespace

// Defines the folder and month constructors for a class. The traits object named here is held by
// reference in the base, so it must outlive the nodes.
#define STOWLY_DATE_NODE_CTORS(Class, traitsName)                                                            \
    Class::Class() : CDateRangeNode(traitsName) {}                                                           \
    Class::Class(const wxString& monthText) : CDateRangeNode(traitsName, monthText) {}

namespace {
using Traits = DateNodeTraits;
using Exclusion = DateExclusion;

// The values in a row are the column, the kind, the folder name's string ID, the exclusion for
// month clauses, and whether the FROM text also leaves out the disposed location.
const Traits kLastAudited{"[Assets].[LastAudited]", 48, 323, Exclusion::Special, true};
const Traits kPurchases{"[Assets].[Date Purchased]", 18, 347, Exclusion::Special, true};
const Traits kDepreciation{"[DepreciationInfo].[EndDate]", 25, 346, Exclusion::None, false};
const Traits kSales{"[Assets].[Date Sold]", 19, 57683, Exclusion::None, true};
const Traits kDisposals{"[Assets].[PlacedOutService]", 11, 57684, Exclusion::DeletedItems, false};
const Traits kWarranties{"[Assets].[WarrantyExpire]", 41, 344, Exclusion::Special, true};
const Traits kLeases{"[Assets].[LeaseEnd]", 40, 345, Exclusion::Special, true};
} // namespace

STOWLY_DATE_NODE_CTORS(CViewLastAudited, kLastAudited)
wxString CViewLastAudited::FolderWhere() const {
    return " WHERE [Assets].[LastAudited] Is Not Null" + nav_sql::SpecialLocationFilter();
}
wxString CViewLastAudited::MonthTitlePrefix() const {
    return "All Audited: ";
}
wxString CViewLastAudited::FolderTitle() const {
    return "All Audited";
}

STOWLY_DATE_NODE_CTORS(CViewPurchases, kPurchases)
wxString CViewPurchases::FolderWhere() const {
    // The folder also takes items that have a dealer but no purchase date; the month nodes cannot
    // show those, since they compare the date.
    return Either("[Assets].[DealerId] > 0", "[Assets].[Date Purchased]") + nav_sql::SpecialLocationFilter();
}
wxString CViewPurchases::MonthTitlePrefix() const {
    return "All Purchases: ";
}
wxString CViewPurchases::FolderTitle() const {
    return "All Purchases";
}

STOWLY_DATE_NODE_CTORS(CViewSales, kSales)
wxString CViewSales::FolderWhere() const {
    return Either("[Assets].[CustomerId] > 0", "[Assets].[Date Sold]") + nav_sql::SpecialLocationFilter();
}
wxString CViewSales::MonthTitlePrefix() const {
    return "All Sales: ";
}
wxString CViewSales::FolderTitle() const {
    return "All Sales";
}

STOWLY_DATE_NODE_CTORS(CViewDisposals, kDisposals)
wxString CViewDisposals::FolderWhere() const {
    return " WHERE [Assets].[PlacedOutService] Is Not Null" +
           nav_sql::NotInLocation(nav_sql::DeletedItemsLocationID());
}
wxString CViewDisposals::MonthTitlePrefix() const {
    return "All Disposals: ";
}
wxString CViewDisposals::FolderTitle() const {
    return "All Disposals";
}

STOWLY_DATE_NODE_CTORS(CExpireWarranties, kWarranties)
wxString CExpireWarranties::FolderWhere() const {
    return Either("[Assets].[CustomerId] > 0", "[Assets].[WarrantyExpire]") +
           nav_sql::SpecialLocationFilter();
}
wxString CExpireWarranties::MonthTitlePrefix() const {
    // The caption is looked up on each call, so the title uses the field's caption as the look-up
    // gives it at that time.
    return "All " + nav_sql::FieldCaption(IDS_WARRANTY_EXPIRE_CAPTION) + ": ";
}
wxString CExpireWarranties::FolderTitle() const {
    return "All Items with a " + nav_sql::FieldCaption(IDS_WARRANTY_EXPIRE_CAPTION);
}

STOWLY_DATE_NODE_CTORS(CExpireLeases, kLeases)
wxString CExpireLeases::FolderWhere() const {
    return Either("[Assets].[CustomerId] > 0", "[Assets].[LeaseEnd]") + nav_sql::SpecialLocationFilter();
}
wxString CExpireLeases::MonthTitlePrefix() const {
    return "All Leases Expiring: ";
}
wxString CExpireLeases::FolderTitle() const {
    return "All Items with a Lease";
}

STOWLY_DATE_NODE_CTORS(CViewDepreciation, kDepreciation)
wxString CViewDepreciation::FolderWhere() const {
    return " WHERE [DepreciationInfo].[EndDate] Is Not Null";
}
// A period node stands for one end date, not a month, so the inherited month range is replaced by
// an equality on that day. DateLiteral takes month, day, year in that order.
wxString CViewDepreciation::GetWhereClause(int) const {
    if (IsFolder())
        return FolderWhere();
    return " WHERE [DepreciationInfo].[EndDate] = " +
           nav_sql::DateLiteral(m_date.GetMonth(), m_date.GetDay(), m_date.GetYear());
}

#undef STOWLY_DATE_NODE_CTORS
