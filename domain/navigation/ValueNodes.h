#pragma once
// The View By nodes that select items by the value of one text column of [Assets]: Year Made,
// Assigned To (PresentLocation), Condition, Status, Author, Made Of, Section, Invoice, Account
// Code and Color. A folder node (NODE_ID_ALL) selects every item with some value in the column;
// a value node (ID 0) the items whose column holds its value.
#include "domain/navigation/CoinCollObject.h"

// How a class words its titles.
enum class ValueTitleStyle {
    WithCaption, // "All Items with " caption ": " value / "All Items with " caption " defined"
    AllCaption,  // "All " caption ": " value / "All Items with a " caption
    Strings,     // string + value / string
};

struct ValueNodeTraits {
    const char* column;          // "[Assets].[Color]"
    wxString CItemsSet::*member; // the column in an item
    unsigned int folderNameId;   // string or caption id of the folder's name
    bool folderNameIsCaption;
    bool folderTakesEmptyText; // "Is Not Null" (also an empty text) rather than "<> ''"
    ValueTitleStyle titleStyle;
    unsigned int captionOrValueTitleId; // the caption, or the string of the value title
    unsigned int folderTitleId;         // the string of the folder title (Strings style)
    int menuId;                         // of a value node
    bool fromExcludesDisposed;
    bool matchesItemColumn; // MatchesItem tests the column (else every item matches)
};

class CValueViewNode : public CCoinCollObject {
public:
    static constexpr int kKind = 12;

    wxString GetTableName() const override { return GetTitle(); }
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    wxString GetFromClause() const override;
    int GetContextMenuId() const override { return IsFolder() ? 0 : m_traits.menuId; }
    bool MatchesItem(const CItemsSet& workingCopy) const override;
    bool MatchesRecord(const CItemsSet& row) const override { return Matches(row); }
    wxString GetWhereClause(int forItems) const override;
    wxString GetTitle() const override;

protected:
    explicit CValueViewNode(const ValueNodeTraits& traits);
    CValueViewNode(const ValueNodeTraits& traits, const wxString& value);

private:
    bool IsFolder() const { return m_id == NODE_ID_ALL; }
    bool Matches(const CItemsSet& item) const;
    const ValueNodeTraits& m_traits;
};

#define STOWLY_VALUE_NODE(Class)                                                                             \
    class Class : public CValueViewNode {                                                                    \
    public:                                                                                                  \
        Class();                                                                                             \
        explicit Class(const wxString& value);                                                               \
    }

STOWLY_VALUE_NODE(CViewYear);
STOWLY_VALUE_NODE(CViewAssignedTo);
STOWLY_VALUE_NODE(CViewCondition);
STOWLY_VALUE_NODE(CViewStatus);
STOWLY_VALUE_NODE(CAuthor);
STOWLY_VALUE_NODE(CViewMadeOf);
STOWLY_VALUE_NODE(CViewSection);
STOWLY_VALUE_NODE(CViewInvoice);
STOWLY_VALUE_NODE(CViewAccountCode);
STOWLY_VALUE_NODE(CViewColor);
#undef STOWLY_VALUE_NODE
