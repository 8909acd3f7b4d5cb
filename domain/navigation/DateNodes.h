#pragma once
// The View By nodes that select items by one date column: last audited, purchased, sold,
// disposed of, warranty or lease expiring, and depreciation periods. A folder node (the branch,
// NODE_ID_ALL) selects every item whose date is set; a month node (ID 0, made from the month
// text the data file gives) selects the items whose date lies in that calendar month, all of
// its last day included.
#include "domain/navigation/CoinCollObject.h"
#include "platform/ole/OleDateTime.h"

// Which locations a clause leaves out after its own condition.
enum class DateExclusion { None, DeletedItems, Special };

// What a date class is made of.
struct DateNodeTraits {
    const char* column; // "[Assets].[Date Purchased]"
    int kind;
    unsigned int folderNameId; // string id of the folder's name
    DateExclusion monthExclusion;
    bool fromExcludesDisposed; // the FROM text leaves the disposed assets out too
};

class CDateRangeNode : public CCoinCollObject {
public:
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    wxString GetFromClause() const override;
    wxString GetWhereClause(int forItems) const override;
    wxString GetTitle() const override;
    // Later months first: negative when this node's month is the later one.
    int Compare(const CCoinCollObject* other) const override;
    const COleDateTime& GetDate() const { return m_date; }

protected:
    explicit CDateRangeNode(const DateNodeTraits& traits);
    CDateRangeNode(const DateNodeTraits& traits, const wxString& monthText);

    const DateNodeTraits& m_traits;
    // The folder's own condition with its exclusions.
    virtual wxString FolderWhere() const = 0;
    virtual wxString MonthTitlePrefix() const = 0;
    virtual wxString FolderTitle() const = 0;
    bool IsFolder() const { return m_id == NODE_ID_ALL || !m_date.IsValid(); }
    wxString ExclusionText(DateExclusion exclusion) const;

    COleDateTime m_date;
    COleDateTime m_secondDate; // kept as the node's second date; read by no operation
};

#define STOWLY_DATE_NODE(Class)                                                                              \
    class Class : public CDateRangeNode {                                                                    \
    public:                                                                                                  \
        Class();                                                                                             \
        explicit Class(const wxString& monthText);                                                           \
                                                                                                             \
    protected:                                                                                               \
        wxString FolderWhere() const override;                                                               \
        wxString MonthTitlePrefix() const override;                                                          \
        wxString FolderTitle() const override;                                                               \
    }

STOWLY_DATE_NODE(CViewLastAudited);
STOWLY_DATE_NODE(CViewPurchases);
STOWLY_DATE_NODE(CViewSales);
STOWLY_DATE_NODE(CViewDisposals);
STOWLY_DATE_NODE(CExpireWarranties);
STOWLY_DATE_NODE(CExpireLeases);
#undef STOWLY_DATE_NODE

// Depreciation periods: a node per period end date (its text "12/31/2021"); the item list
// shows the depreciation list for it, so it keeps the base field list and FROM text.
class CViewDepreciation : public CDateRangeNode {
public:
    CViewDepreciation();
    explicit CViewDepreciation(const wxString& dateText);
    wxString GetFieldList() const override { return wxString(); }
    wxString GetFromClause() const override { return CCoinCollObject::GetFromClause(); }
    wxString GetWhereClause(int forItems) const override;

protected:
    wxString FolderWhere() const override;
    wxString MonthTitlePrefix() const override { return "Depreciation"; }
    wxString FolderTitle() const override { return "All Items with Depreciation"; }
};
