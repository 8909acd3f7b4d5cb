/*
 * Turns a navigation node into an SQL statement, opens an item record set on it and hands that to
 * the document for the tab. The kind of node decides the filter and whether items in the deleted
 * and disposed locations are left out.
 */
#include "mainframe/ListFiller.h"

#include "app/CollectApp.h"
#include "app/document/CollectDoc.h"
#include "db/ReportedOperations.h"
#include "navigation/CategoryNode.h"
#include "navigation/LocationNodes.h"
#include "navigation/QueryNodes.h"
#include "records/items/ItemsSet.h"

#include <memory>

namespace {

wxString Decimal(long value) {
    return wxString::Format("%ld", value);
}

// Cuts the terminator so that further conditions can follow: "WHERE x = 1;" becomes "WHERE x = 1".
wxString UpToSemicolon(const wxString& sql) {
    const int at = sql.Find(';');
    return at == wxNOT_FOUND ? sql : sql.Left(at);
}

} // namespace

wxString CItemListFiller::BuildItemStatement(const CCoinCollObject& node) const {
    if (dynamic_cast<const CQuery*>(&node))
        return UpToSemicolon(node.GetWhereClause(0));
    // This set is never opened; it only supplies the SELECT text.
    CItemsSet items(m_app.GetDatabase());
    const wxString select = items.GetSelectSQL(false);
    const wxString deleted = " AND [Assets].[LocationID] <> " + Decimal(m_app.GetDeletedItemsLocationID());
    const wxString disposed = " AND [Assets].[LocationID] <> " + Decimal(m_app.GetDisposedLocationID());
    if (const auto* room = dynamic_cast<const CRoom*>(&node))
        return select + "  WHERE [Assets].[RoomID] = " + Decimal(room->GetID()) +
               " AND [Assets].LocationID = " + Decimal(room->GetLocationID());
    // No exclusions here, so a node for the deleted or disposed location can still list its own
    // items.
    if (node.IsLocation())
        return select + "  WHERE [Assets].[LocationID] = " + Decimal(node.GetID());
    if (dynamic_cast<const CCategory*>(&node))
        return select + "  WHERE [Assets].[CategoryID] = " + Decimal(node.GetID()) + deleted + disposed;
    wxString where = UpToSemicolon(node.GetWhereClause(1));
    // A node without a filter of its own selects every item outside the special locations.
    if (where.Trim().Trim(false).empty())
        return select + " WHERE [Assets].[LocationID] <> " + Decimal(m_app.GetDeletedItemsLocationID()) + disposed;
    return select + where + deleted + disposed;
}

bool CItemListFiller::FillList(NavigationTab tab, CCoinCollObject* node) {
    if (!node)
        return false;
    auto items = std::make_unique<CItemsSet>(m_app.GetDatabase());
    const wxString sql = BuildItemStatement(*node);
    const bool opened = db::RunReported(m_app, [&] { items->Open(dbOpenDynaset, sql, dbSeeChanges); });
    // On failure the new record set is discarded and nothing is attached to the tab.
    if (!opened)
        return false;
    m_document.AttachListRecordset(tab, std::move(items));
    return true;
}
