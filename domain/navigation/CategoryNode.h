#pragma once
// CCategory: the navigation node of one item category (a row of Categories), at the root of the
// Categories tree and of the tree of the Move or Copy Items dialog. Besides the questions every
// node answers it puts itself into a tree, takes over its texts and depreciation defaults after
// the category was edited, and gives the items selected in an item list its category, either
// by changing theirs or by adding a copy of each item in this category.
#include "domain/navigation/CoinCollObject.h"

class CCategoriesSet;
class CNavigationApp;
class INavigationItemList;
struct CachedCategory;

class CCategory : public CCoinCollObject {
public:
    static constexpr int kKind = 3;

    CCategory();
    // From the current row of a categories record set, or from the application's list.
    explicit CCategory(const CCategoriesSet& row);
    explicit CCategory(const CachedCategory& row);
    ~CCategory() override;

    static const archive::RuntimeClass& Class();
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    // The category's archive form holds nothing.
    void Serialize(archive::Archive& ar) override {}

    wxString GetTableName() const override { return GetTitle(); }
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    // The items of the category outside the deleted-items and disposed-assets locations.
    wxString GetFromClause() const override;
    long GetID() const override { return m_categoryId; }
    bool MatchesItem(const CItemsSet& workingCopy) const override;
    bool MatchesRecord(const CItemsSet& row) const override;
    bool IsOwnedBy(const CCoinCollObject* node) const override { return false; }
    CCoinCollObject* GetOwner() override { return this; }
    wxString GetWhereClause(int forItems) const override;
    // The name, with " {" code "}" when the category has a number or code.
    wxString GetTitle() const override;
    // Deletes the category; its items go to the deleted items with no category.
    bool DeleteEntry() override;
    // The name against the other node's title, without regard to case.
    int Compare(const CCoinCollObject* other) const override;
    int GetListKind() const override;

    // Puts the category at the end of the tree's top level; always 1.
    int InsertIntoTree(INavigationTree& tree);
    // Stores the texts and defaults; the tree item shows "name" or "name (code )".
    void SetProperties(const wxString& name, const wxString& description, const wxString& extra,
                       long depMethod, long lifeInYears);
    // Move (copy clear): one statement gives the selected items this category. Copy: each
    // selected item gets a copy in this category, each copy whole or not at all. Then the list
    // reads its rows again. False after a reported failure (copies made by then stay). Works on
    // the data file and item records of the navigation part it is handed.
    bool AssignSelectedItems(CNavigationApp& app, INavigationItemList& list, bool copy);
    long GetDepMethod() const { return m_depMethod; }
    long GetLifeInYears() const { return m_lifeInYears; }

private:
    long m_categoryId = 0;
    long m_depMethod = 0;
    long m_lifeInYears = 0;
};
