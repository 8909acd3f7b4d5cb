// The statements that select the records of a navigation node for the lists and the reports.
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DisplayRecord.h"
#include "document/doc/CollectDoc.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/JetError.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/NotebookItemSet.h"

#include <wx/log.h>

namespace {

constexpr int kRoomListType = 4;
constexpr int kLocationListType = 1;
constexpr int kCategoryListType = 3;
constexpr int kNotebookListType = 6;
constexpr int kDateSoldCaptionId = 683;
constexpr int kDateLiteralId = 763; // "#%d/%d/%d#", month first
constexpr int kSeeChanges = 512;    // dbSeeChanges

// OpenListRecordset looks for exactly this text, case included, so it has to stay the same as the
// expression that the ORDER BY clauses carry.
const wxString kAssetNumberValue = "VAL(AssetNum)";

bool IsDisposalsType(const wxString* typeText) {
    return typeText && *typeText == "Disposals";
}

// A condition joined to the statement: " WHERE " when nothing has been selected yet, so that
// the exclusions never follow a SELECT without a WHERE.
void AppendCondition(wxString& sql, bool& hasWhere, const wxString& condition) {
    // hasWhere comes in by reference and is true afterwards, so a chain of calls yields one WHERE
    // followed by ANDs.
    sql += hasWhere ? " AND " : " WHERE ";
    sql += condition;
    hasWhere = true;
}

// In SQL a comparison with NULL is not true, so a record without a LocationID is dropped by this
// condition too.
wxString LocationIsNot(long locationId) {
    return wxString::Format("[Assets].[LocationID] <> %ld", locationId);
}

// Takes off the first semicolon and everything behind it. The builders call it before
// AppendOrderBy, since an ORDER BY added behind a semicolon would lie outside the statement.
void CutAtSemicolon(wxString& sql) {
    const int semicolon = sql.Find(';');
    if (semicolon != wxNOT_FOUND)
        sql.Truncate(static_cast<size_t>(semicolon));
}

// Callers pass valid dates only. Jet reads the literal month first whatever the regional settings
// are, so 14 March 2021 becomes #3/14/2021#. The string resource must keep three integer places in
// the order month, day, year.
wxString DateLiteral(const COleDateTime& date) {
    wxString format = LoadStringResource(kDateLiteralId);
    if (format.empty())
        format = "#%d/%d/%d#";
    return wxString::Format(format, date.GetMonth(), date.GetDay(), date.GetYear());
}

// The date condition of a range, without its joining word; empty when none applies. A valid
// start with no valid end selects from the start on: a literal of an invalid date would make
// the statement fail.
wxString DateCondition(const wxString& column, const COleDateTime& start, const COleDateTime& end) {
    if (start.IsValid() && end.IsValid())
        return column + " >= " + DateLiteral(start) + " AND " + column + " <= " + DateLiteral(end) + " ";
    if (start.IsValid())
        return column + " >= " + DateLiteral(start) + " ";
    // With only an end, records without a date (NULL or 0) count as lying before it. The
    // parentheses are needed: AND binds tighter than OR, so without them the conditions joined
    // around this one would no longer apply to all three comparisons.
    if (end.IsValid())
        return "(" + column + " IS NULL OR " + column + " = 0 OR " + column + " <= " + DateLiteral(end) + ")";
    return wxString();
}

// The parts of a node's statement between the SELECT and the ORDER BY.
struct NodeStatement {
    wxString select;    // the record set's SELECT (or the query's own statement)
    wxString condition; // the node's own condition, with its WHERE when it has one
    bool hasWhere = false;
    bool excludeDeleted = false;
    bool excludeDisposed = false;
    bool cutAtSemicolon = false;
    bool replacesSelect = false; // a saved query: its statement is the whole text
    // -1 means no list type: AppendOrderBy then sorts only by a text the caller gives.
    int sortListType = -1;
};

// Tests the node by its dynamic type, and the first match decides; a null node fails every cast
// and lands in its own branch. The exclusions are only flagged here, not written, so that a
// builder can place a date condition among them.
NodeStatement DescribeNode(CCoinCollObject* node, CDisplayRecord& recordset,
                           bool columnsOnly, const wxString* typeText) {
    NodeStatement part;
    part.select = recordset.GetSelectSQL(columnsOnly);
    const bool items = dynamic_cast<CItemsSet*>(&recordset) != nullptr;
    const bool keepDisposed = IsDisposalsType(typeText);
    if (auto* room = dynamic_cast<CRoom*>(node)) {
        const CCoinCollObject* location = room->GetOwner();
        part.condition = wxString::Format("  WHERE [Assets].[RoomID] = %ld AND [Assets].LocationID = %ld",
                                          room->GetID(), location ? location->GetID() : room->GetLocationID());
        part.hasWhere = true;
        part.sortListType = kRoomListType;
    } else if (dynamic_cast<CLocation*>(node)) {
        // Room and location statements leave both exclusions off: the node already fixes the
        // location, and opening the deleted-items or disposed location itself would otherwise
        // select nothing.
        part.condition = wxString::Format("  WHERE [Assets].[LocationID] = %ld", node->GetID());
        part.hasWhere = true;
        part.sortListType = kLocationListType;
    } else if (dynamic_cast<CCategory*>(node)) {
        part.condition = wxString::Format("  WHERE [Assets].[CategoryID] = %ld", node->GetID());
        part.hasWhere = true;
        part.excludeDeleted = true;
        part.excludeDisposed = !keepDisposed;
        part.sortListType = kCategoryListType;
    } else if (dynamic_cast<CQuery*>(node)) {
        // A CQuery node answers a complete statement here, so the record set's SELECT is thrown
        // away and no exclusion is added.
        part.select = node->GetWhereClause(0);
        part.replacesSelect = true;
        part.cutAtSemicolon = true;
        part.sortListType = node->GetKind();
    } else if (!node) {
        part.cutAtSemicolon = true;
        part.excludeDeleted = items;
        part.excludeDisposed = items && !keepDisposed;
    } else {
        part.condition = node->GetWhereClause(items ? 1 : 0);
        // A clause of blanks counts as none; the first exclusion then opens the WHERE itself.
        part.hasWhere = !part.condition.Strip(wxString::both).empty();
        part.excludeDeleted = items;
        part.excludeDisposed = items && !keepDisposed;
        part.cutAtSemicolon = true;
        part.sortListType = node->GetKind();
    }
    return part;
}

} // namespace

wxString CCollectDoc::AppendOrderBy(wxString sql, int listType, CDisplayRecord& recordset, bool order,
                                    const wxString* orderText) {
    if (!order)
        return sql;
    // A null orderText asks for the list type's own order, an empty one for no order at all.
    if (orderText) {
        if (!orderText->empty())
            sql += " ORDER BY " + *orderText;
    } else if (listType >= 0) {
        sql += Headers().GetOrderByClause(listType, &recordset);
    }
    return sql;
}

// For category 12 with deleted location 3 and disposed location 4 the condition reads WHERE
// [Assets].[CategoryID] = 12 AND [Assets].[LocationID] <> 3 AND [Assets].[LocationID] <> 4; with
// the "Disposals" type the last part is left off.
wxString CCollectDoc::BuildItemListSQL(CCoinCollObject* node, CDisplayRecord& recordset, bool order,
                                       const wxString* orderText, bool columnsOnly, const wxString* typeText) {
    const NodeStatement part = DescribeNode(node, recordset, columnsOnly, typeText);
    wxString sql = part.select + part.condition;
    bool hasWhere = part.hasWhere;
    if (part.excludeDeleted)
        AppendCondition(sql, hasWhere, LocationIsNot(DataFile().GetDeletedItemsLocationID()));
    if (part.excludeDisposed)
        AppendCondition(sql, hasWhere, LocationIsNot(DataFile().GetDisposedLocationID()));
    if (part.cutAtSemicolon) {
        CutAtSemicolon(sql);
        wxLogTrace("stowly-sql", "%s", sql);
    }
    sql = AppendOrderBy(sql, part.sortListType, recordset, order, orderText);
    if (part.cutAtSemicolon)
        wxLogTrace("stowly-sql", "%s", sql);
    return sql;
}

// Gives the node conditions without a SELECT. There is no type text here, so a category always
// drops the disposed location. The casts accept a null node, which then answers an empty string.
wxString CCollectDoc::BuildItemWhereClause(CCoinCollObject* node) {
    if (auto* room = dynamic_cast<CRoom*>(node)) {
        const CCoinCollObject* location = room->GetOwner();
        return wxString::Format("  WHERE [Assets].[RoomID] = %ld AND [Assets].LocationID = %ld", room->GetID(),
                                location ? location->GetID() : room->GetLocationID());
    }
    if (dynamic_cast<CLocation*>(node))
        return wxString::Format("  WHERE [Assets].[LocationID] = %ld", node->GetID());
    if (dynamic_cast<CCategory*>(node))
        return wxString::Format("  WHERE [Assets].[CategoryID] = %ld AND %s AND %s", node->GetID(),
                                LocationIsNot(DataFile().GetDeletedItemsLocationID()),
                                LocationIsNot(DataFile().GetDisposedLocationID()));
    if (!node)
        return wxString();
    wxString where = node->GetWhereClause(0);
    CutAtSemicolon(where);
    return where;
}

wxString CCollectDoc::BuildDateRangeSQL(const ReportDateField& field, CDisplayRecord& recordset,
                                        const COleDateTime& start, const COleDateTime& end, bool order,
                                        const wxString* orderText, bool columnsOnly, const wxString* typeText) {
    wxString sql = recordset.GetSelectSQL(columnsOnly);
    bool hasWhere = false;
    const wxString date = DateCondition(field.column, start, end);
    if (!date.empty())
        AppendCondition(sql, hasWhere, date);
    if (dynamic_cast<CItemsSet*>(&recordset)) {
        AppendCondition(sql, hasWhere, LocationIsNot(DataFile().GetDeletedItemsLocationID()));
        // A range over the sold date keeps the disposed location, since excluding it would hide
        // the sold items kept there.
        if (!IsDisposalsType(typeText) && field.captionId != kDateSoldCaptionId)
            AppendCondition(sql, hasWhere, LocationIsNot(DataFile().GetDisposedLocationID()));
    }
    CutAtSemicolon(sql);
    int listType = -1;
    if (dynamic_cast<CNotebookItemSet*>(&recordset))
        listType = kNotebookListType;
    else if (dynamic_cast<CItemsSet*>(&recordset))
        listType = kLocationListType;
    return AppendOrderBy(sql, listType, recordset, order, orderText);
}

wxString CCollectDoc::BuildItemListDateRangeSQL(CCoinCollObject* node, const ReportDateField& field,
                                                CDisplayRecord& recordset, const COleDateTime& start,
                                                const COleDateTime& end, bool order, const wxString* orderText,
                                                bool columnsOnly, const wxString* typeText) {
    NodeStatement part = DescribeNode(node, recordset, columnsOnly, typeText);
    const wxString date = DateCondition(field.column, start, end);
    const bool items = dynamic_cast<CItemsSet*>(&recordset) != nullptr;
    // A saved query's statement is already whole and takes no date. For a record set other than
    // CItemsSet the date is added only without a node or for a room, location or category.
    const bool takesDate = !date.empty() && !part.replacesSelect && (items || !node || dynamic_cast<CRoom*>(node) ||
                                                                     dynamic_cast<CLocation*>(node) ||
                                                                     dynamic_cast<CCategory*>(node));
    wxString sql = part.select;
    bool hasWhere = part.hasWhere;
    // For room 5 in location 2, a column D and a start of 1 January 2020 this gives WHERE
    // [Assets].[RoomID] = 5 AND D >= #1/1/2020# AND [Assets].LocationID = 2. It stands in place of
    // part.condition; adding both would put two WHEREs into the statement.
    if (auto* room = dynamic_cast<CRoom*>(node); room && takesDate) {
        // The date goes between the room and its location.
        const CCoinCollObject* location = room->GetOwner();
        sql += wxString::Format("  WHERE [Assets].[RoomID] = %ld AND %s AND [Assets].LocationID = %ld", room->GetID(),
                                date, location ? location->GetID() : room->GetLocationID());
    } else {
        sql += part.condition;
        // Without a node the date follows the deleted exclusion, before the disposed one.
        if (node && takesDate)
            AppendCondition(sql, hasWhere, date);
    }
    if (part.excludeDeleted)
        AppendCondition(sql, hasWhere, LocationIsNot(DataFile().GetDeletedItemsLocationID()));
    if (!node && takesDate)
        AppendCondition(sql, hasWhere, date);
    if (part.excludeDisposed)
        AppendCondition(sql, hasWhere, LocationIsNot(DataFile().GetDisposedLocationID()));
    if (part.cutAtSemicolon)
        CutAtSemicolon(sql);
    return AppendOrderBy(sql, part.sortListType, recordset, order, orderText);
}

void CCollectDoc::OpenListRecordset(CDaoRecordset& recordset, const wxString& sql) {
    try {
        recordset.Open(dbOpenDynaset, sql, kSeeChanges);
    } catch (const CDaoException& e) {
        // Only an overflow in a statement that converts asset numbers can be cured by the retry;
        // other errors go on to the caller.
        if (!e.m_pErrorInfo || e.m_pErrorInfo->m_lErrorCode != jet::kErrOverflow || !sql.Contains(kAssetNumberValue))
            throw;
        // Asset numbers that do not fit a number are then sorted as text.
        wxString textOrder = sql;
        // Replaces every occurrence; the order is then by characters, with "10" before "9". A
        // failure of the second Open reaches the caller.
        textOrder.Replace(kAssetNumberValue, "AssetNum");
        recordset.Open(dbOpenDynaset, textOrder, kSeeChanges);
    }
}

long CCollectDoc::CountRows(CDaoRecordset& recordset) {
    // While the rest of the keys is read the count is the first rows'; counting would wait.
    if (recordset.IsReadingKeys())
        return recordset.GetKeyCount();
    // MoveLast raises an error when there are no records, so the empty set is answered first.
    if (recordset.IsEOF())
        return 0;
    // DAO counts only the records visited so far, so the last one must be reached before the count
    // is complete. Afterwards the cursor stands on the first record, wherever it was before.
    recordset.MoveLast();
    const long count = recordset.GetRecordCount();
    recordset.MoveFirst();
    return count;
}
