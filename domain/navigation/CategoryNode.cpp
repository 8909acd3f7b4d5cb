/*
 * Builds a category node from a record set row or a cached row, shows it in a tree, and moves or
 * copies items into it. Its item filter exists in two forms: as SQL for the lists, and as a
 * comparison of category IDs for a single item. The SQL form also leaves out the special
 * locations, which the comparisons do not look at. The SQL and the comparisons take the category
 * from GetID, which answers m_categoryId, not the base's m_id.
 */
#include "domain/navigation/CategoryNode.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/ItemCopyMaker.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"
#include "domain/navigation/SelectionWalk.h"
#include "platform/dao/DaoSelectionTable.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/NodeLookups.h"

namespace {

using nav_sql::Decimal;

constexpr unsigned int IDS_COPYING_RECORDS = 5;
constexpr int kCategoryImage = 4, kCategorySelectedImage = 5;

} // namespace

// Used by the archive factory. As the archive form holds nothing, a node made this way keeps the
// category ID 0 and empty texts.
CCategory::CCategory() {
    m_kind = kKind;
}

// The texts are members of the base class, so they are assigned in the body. The base's m_id keeps
// NODE_ID_ALL, and the overridden GetID hides it.
CCategory::CCategory(const CCategoriesSet& row)
    : m_categoryId(row.m_CategoryID), m_depMethod(row.m_CatDepMethod), m_lifeInYears(row.m_CatLifeInYears) {
    m_kind = kKind;
    m_name = row.m_CategoryName;
    m_description = row.m_Description;
    m_extra = row.m_NumberOrCode;
}

CCategory::CCategory(const CachedCategory& row)
    : m_categoryId(row.id), m_depMethod(row.depMethod), m_lifeInYears(row.lifeInYears) {
    m_kind = kKind;
    m_name = row.name;
    m_description = row.description;
    m_extra = row.numberOrCode;
}

CCategory::~CCategory() = default;

const archive::RuntimeClass& CCategory::Class() {
    static const archive::RuntimeClass runtimeClass{
        "CCategory", kSchema, [] { return std::unique_ptr<archive::Serializable>(new CCategory); }};
    return runtimeClass;
}

// The join chain has no WHERE of its own, so the category condition opens it and the location
// filter is appended to that.
wxString CCategory::GetFromClause() const {
    return wxString(ITEM_JOIN_CHAIN) + " WHERE [Assets].[CategoryID] = " + Decimal(GetID()) +
           nav_sql::SpecialLocationFilter();
}

bool CCategory::MatchesItem(const CItemsSet& workingCopy) const {
    return workingCopy.m_CategoryID == GetID();
}

bool CCategory::MatchesRecord(const CItemsSet& row) const {
    return row.m_CategoryID == GetID();
}

wxString CCategory::GetWhereClause(int) const {
    return " WHERE [Categories].[CategoryID] = " + Decimal(GetID());
}

wxString CCategory::GetTitle() const {
    return m_extra.empty() ? m_name : m_name + " {" + m_extra + "}";
}

bool CCategory::DeleteEntry() {
    CNavigationApp* app = AfxGetNavigationApp();
    // Without a navigation application nothing is deleted and the answer is false.
    return app && app->Lookups().DeleteCategory(GetID());
}

int CCategory::Compare(const CCoinCollObject* other) const {
    return other ? m_name.CmpNoCase(other->GetTitle()) : 0;
}

int CCategory::InsertIntoTree(INavigationTree& tree) {
    const TreeItemHandle item =
        tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM, GetTitle(),
                        kCategoryImage, kCategorySelectedImage, 0, TVIS_SELECTED, this, TVI_ROOT, TVI_LAST);
    // A failed insert leaves the node with an unset tree item, and the function returns early.
    SetTreeItem(item ? CTreeItemRef(item, &tree) : CTreeItemRef());
    if (!m_treeItem.IsSet())
        return 1;
    // The item holds this node's bare address, so the node must stay alive as long as the item
    // refers to it.
    m_treeItem.SetData(this);
    m_treeItem.SetImage(kCategoryImage, kCategorySelectedImage);
    // The state image index sits in bits 12 to 15 of the item state, so 0x1000 picks state image
    // 1.
    if (tree.HasStateImageList())
        m_treeItem.SetState(0x1000, TVIS_STATEIMAGEMASK);
    // The tree receives the address of this node's own member, not a copy of the reference.
    if (tree.GetIdToSelect() == m_categoryId)
        tree.SetItemToSelect(&m_treeItem);
    return 1;
}

void CCategory::SetProperties(const wxString& name, const wxString& description, const wxString& extra,
                              long depMethod, long lifeInYears) {
    m_name = name;
    m_description = description;
    m_extra = extra;
    m_depMethod = depMethod;
    m_lifeInYears = lifeInYears;
    // A node that is in no tree takes the new values without any display. The description and the
    // depreciation defaults are stored but not shown.
    if (m_treeItem.IsSet())
        m_treeItem.SetText(extra.empty() ? name : name + " (" + extra + " )");
}

bool CCategory::AssignSelectedItems(CNavigationApp& app, INavigationItemList& list, bool copy) {
    if (!copy) {
        const std::vector<long> ids = list.GetSelectedItemIds();
        // With nothing selected the statement is skipped, yet the list is still read again and the
        // answer is true.
        if (!ids.empty() && !db::RunReported([&] {
                CDaoDatabase* database = app.DataFile().GetDatabase();
                // The statement refers to this selection through its subquery, so the object must
                // live until the statement has run.
                const CDaoSelectionTable selected(database, ids);
                items::RunTemporaryStatement(database,
                                             "UPDATE [Assets]" + wxString(" SET CategoryID=") +
                                                 Decimal(GetID()) + " WHERE [Assets].[ID] In " +
                                                 selected.Subquery() + ";",
                                             dbSeeChanges);
            }))
            return false;
        list.Requery();
        return true;
    }
    nav_walk::WalkSettings settings;
    settings.captionId = IDS_COPYING_RECORDS;
    // The first failed copy ends the walk, and the items after it are not tried.
    settings.stopAtFailure = true;
    settings.requeryAfter = true;
    const bool withItemRecords = list.HoldsItemRecords();
    return nav_walk::WalkSelectedItems(
        app.DataFile(), list, settings, [&](long id, nav_walk::AfterCommit& afterCommit) {
            CItemsSet row(app.DataFile().GetDatabase());
            row.Open(dbOpenDynaset, row.GetSelectSQL(false) + " WHERE [ID] = " + Decimal(id), dbSeeChanges);
            // An ID whose row no longer exists counts as done, so that it does not stop the walk.
            if (row.IsEOF())
                return true;
            // The lambda puts the new item into this category; the source row keeps its own. A
            // result of 0 becomes false, which ends the walk.
            return nav_copy::CopyItem(
                       app, row, withItemRecords, [&](CItemsSet& newItem) { newItem.m_CategoryID = GetID(); },
                       afterCommit) != 0;
        });
}

int CCategory::GetListKind() const {
    return CCategoriesSet::kListKind;
}
