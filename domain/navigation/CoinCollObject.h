#pragma once
// CCoinCollObject: the base of every navigation node, the object behind one entry of the
// collection tree (locations and rooms), the Categories tree or the View By tree. A node knows
// its list type (kind), its name, the row it stands for and its tree item, and answers what the
// item lists, the trees and the item editor ask of the selected entry: its title, the SQL that
// selects its items, whether an item belongs to it, its context menu, its owner, and how to
// rename it and delete its row. The concrete classes override what differs.
#include "data/datafile/RecordKinds.h"
#include "domain/navigation/TreeItemRef.h"
#include "platform/archive/Archive.h"

#include <wx/string.h>

class CItemsSet;

// The all node of a branch: it stands for every entry of its kind.
inline constexpr long NODE_ID_ALL = -1;
// What an empty long column of an item reads as.
inline constexpr long LINK_ID_SENTINEL = 1246576928;

// The item columns that the item-list nodes export (the spacing after some commas belongs to it).
extern const char* const ITEM_FIELD_LIST;
// The FROM text of the item-selecting nodes: the items with their six lookup joins.
extern const char* const ITEM_JOIN_CHAIN;

// The serialisable classes (this one, CLocation, CRoom, CLocationMgr and the category node) keep
// the archive form of schema 3; the other node classes are never archived and answer this base
// class, whose archive form holds nothing.
class CCoinCollObject : public archive::Serializable, public RecordKindNode {
public:
    static constexpr std::uint16_t kSchema = 3;
    CCoinCollObject() = default;
    ~CCoinCollObject() override = default;
    static const archive::RuntimeClass& Class();
    const archive::RuntimeClass& GetRuntimeClass() const override { return Class(); }
    void Serialize(archive::Archive& ar) override {}
    CCoinCollObject(const CCoinCollObject&) = delete;
    CCoinCollObject& operator=(const CCoinCollObject&) = delete;

    virtual wxString GetName() const { return m_name; }
    virtual wxString GetTableName() const { return m_name; }
    virtual wxString GetFieldList() const { return wxString(); }
    // A complete FROM text with the node's own filter; the base follows GetTableName.
    virtual wxString GetFromClause() const { return GetTableName(); }
    virtual int GetContextMenuId() const { return 0; }
    // Stores the texts and shows "name" or "name (extra )" on the tree item, when there is one.
    virtual void SetNames(const wxString& name, const wxString& description, const wxString& extra,
                          const wxString& more);
    virtual long GetID() const { return m_id; }
    // The item editor's working copy of an item, and the current row of an item record set.
    virtual bool MatchesItem(const CItemsSet& workingCopy) const { return true; }
    virtual bool MatchesRecord(const CItemsSet& row) const { return true; }
    virtual bool IsOwnedBy(const CCoinCollObject* node) const { return false; }
    virtual CCoinCollObject* GetOwner() { return nullptr; }
    // The text after the FROM part of a list query: empty or " WHERE ...". forItems 1: the query
    // reads [Assets]; 0: the node's own table.
    virtual wxString GetWhereClause(int forItems) const { return wxString(); }
    virtual wxString GetTitle() const { return m_name; }
    // Stores the name only: no tree update, no database write.
    void Rename(const wxString& name) { m_name = name; }
    // Deletes the row the node stands for; true on success. A node that stands for no row
    // answers true and changes nothing. After a true answer of a location or room node the
    // node itself is gone.
    virtual bool DeleteEntry() { return true; }
    virtual bool RemoveChild(long childId) { return false; }
    virtual int Compare(const CCoinCollObject* other) const { return 0; }
    // Whether Properties may edit the node, given that its kind has a Properties editor: every
    // node that stands for one row.
    virtual bool HasProperties() const { return GetID() != NODE_ID_ALL; }

    int GetKind() const { return m_kind; }
    // Whether the node's tree item was open when the tree last stored it (non-zero: open).
    long GetState() const { return m_state; }
    void SetState(long state) { m_state = state; }
    void SetTreeItem(const CTreeItemRef& item) { m_treeItem = item; }
    const CTreeItemRef& GetTreeItem() const { return m_treeItem; }
    const wxString& GetDescription() const { return m_description; }
    const wxString& GetExtra() const { return m_extra; }
    bool IsLocation() const;
    bool IsRoom() const;

protected:
    // After the node's row was renamed: the node and its tree item take the new name.
    void TakeNewName(const wxString& name) {
        m_name = name;
        if (m_treeItem.IsSet())
            m_treeItem.SetText(name);
    }

    int m_kind = 0;
    long m_state = 0;
    wxString m_name;
    wxString m_description;
    wxString m_extra;
    CTreeItemRef m_treeItem;
    long m_id = NODE_ID_ALL;
};
