#pragma once
// The View By nodes of the lookup tables that items refer to by ID: manufacturers, insurers,
// customers, employees (beneficiaries), vehicles, dealers, groups, disposal methods, and the
// customers items are assigned to. A row node stands for one row and selects the items that
// refer to it; an all node (NODE_ID_ALL) stands for the whole table.
#include "domain/navigation/CoinCollObject.h"

class CContactSet;
class CEmployeesSet;
class CVehicleSet;
class CSetsSet;
class CCustomersSet;

// What the lookup classes share; each class gives its table, item column and texts.
class CLookupEntityNode : public CCoinCollObject {
public:
    static constexpr int kRowKind = 12;

    wxString GetTableName() const override;
    wxString GetFieldList() const override;
    wxString GetFromClause() const override;
    bool MatchesItem(const CItemsSet& workingCopy) const override { return Matches(workingCopy); }
    bool MatchesRecord(const CItemsSet& row) const override { return Matches(row); }
    wxString GetWhereClause(int forItems) const override;
    wxString GetTitle() const override;
    // A row node deletes its row through the application's reference-checked delete.
    bool DeleteEntry() override;

protected:
    CLookupEntityNode(long id, const wxString& name, int allKind);

    // The item column ("[Assets].[CompanyID]"), and its value in an item.
    virtual wxString ItemColumn() const = 0;
    virtual long ItemValue(const CItemsSet& item) const = 0;
    // The table's own key ("[Manufacturers].[CompanyID]").
    virtual wxString OwnKeyColumn() const = 0;
    // The all node's table name, column list and FROM text.
    virtual wxString AllTableName() const = 0;
    virtual wxString AllFieldList() const = 0;
    virtual wxString AllFromClause() const { return AllTableName(); }
    virtual wxString RowTitlePrefix() const = 0;
    virtual wxString AllTitle() const = 0;
    virtual bool DeleteRow() { return false; }
    // Whether the all node takes any value but 0 and the empty-column value (else above 0).
    virtual bool AllMatchesAnyLink() const { return false; }
    // The row condition of the FROM text, before the location exclusions.
    virtual wxString RowFromCondition() const { return GetWhereClause(0); }
    virtual bool ExcludesDisposedInFrom() const { return true; }
    bool IsAll() const { return m_id == NODE_ID_ALL; }

private:
    bool Matches(const CItemsSet& item) const;
};

#define STOWLY_LOOKUP_NODE_HOOKS                                                                             \
protected:                                                                                                   \
    wxString ItemColumn() const override;                                                                    \
    long ItemValue(const CItemsSet& item) const override;                                                    \
    wxString OwnKeyColumn() const override;                                                                  \
    wxString AllTableName() const override;                                                                  \
    wxString AllFieldList() const override;                                                                  \
    wxString RowTitlePrefix() const override;                                                                \
    wxString AllTitle() const override;                                                                      \
    bool DeleteRow() override;

class CManufacturer : public CLookupEntityNode {
public:
    CManufacturer() : CManufacturer(NODE_ID_ALL) {}
    explicit CManufacturer(long id) : CLookupEntityNode(id, wxString(), 21) {}
    explicit CManufacturer(const CContactSet& row);
    STOWLY_LOOKUP_NODE_HOOKS
    int GetListKind() const override;
};

class CInsurer : public CLookupEntityNode {
public:
    CInsurer() : CInsurer(NODE_ID_ALL) {}
    explicit CInsurer(long id) : CLookupEntityNode(id, wxString(), 23) {}
    explicit CInsurer(const CContactSet& row);
    STOWLY_LOOKUP_NODE_HOOKS
    int GetListKind() const override;
};

class CCustomer : public CLookupEntityNode {
public:
    CCustomer() : CCustomer(NODE_ID_ALL) {}
    explicit CCustomer(long id) : CLookupEntityNode(id, wxString(), 22) {}
    explicit CCustomer(const CContactSet& row);
    STOWLY_LOOKUP_NODE_HOOKS
    int GetListKind() const override;
};

class CEmployee : public CLookupEntityNode {
public:
    CEmployee() : CEmployee(NODE_ID_ALL) {}
    explicit CEmployee(long id) : CLookupEntityNode(id, wxString(), 42) {}
    explicit CEmployee(const CEmployeesSet& row);
    STOWLY_LOOKUP_NODE_HOOKS
    int GetListKind() const override;
    bool AllMatchesAnyLink() const override { return true; }
};

class CVehicle : public CLookupEntityNode {
public:
    CVehicle() : CVehicle(NODE_ID_ALL) {}
    explicit CVehicle(long id) : CLookupEntityNode(id, wxString(), 49) {}
    explicit CVehicle(const CVehicleSet& row);
    STOWLY_LOOKUP_NODE_HOOKS
    bool AllMatchesAnyLink() const override { return true; }
};

class CDealer : public CLookupEntityNode {
public:
    CDealer() : CDealer(NODE_ID_ALL) {}
    explicit CDealer(long id) : CLookupEntityNode(id, wxString(), 20) {}
    explicit CDealer(const CContactSet& row);
    STOWLY_LOOKUP_NODE_HOOKS
    int GetListKind() const override;
};

// The items assigned to a customer; there is no all node of this class in the trees.
class CViewAssignedToCustomer : public CLookupEntityNode {
public:
    CViewAssignedToCustomer() : CLookupEntityNode(NODE_ID_ALL, wxString(), kRowKind) {}
    explicit CViewAssignedToCustomer(const CContactSet& row);
    wxString GetTableName() const override { return GetTitle(); }
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    wxString GetWhereClause(int forItems) const override { return CLookupEntityNode::GetWhereClause(1); }
    bool DeleteEntry() override { return false; }
    STOWLY_LOOKUP_NODE_HOOKS
    wxString AllFromClause() const override { return wxString(); }
    bool AllMatchesAnyLink() const override { return true; }
};

// A group (table Sets), which items name in any of their three group columns.
class CSet : public CLookupEntityNode {
public:
    CSet() : CSet(NODE_ID_ALL) {}
    explicit CSet(long id) : CLookupEntityNode(id, wxString(), 28) {}
    explicit CSet(const CSetsSet& row);
    wxString GetWhereClause(int forItems) const override;
    STOWLY_LOOKUP_NODE_HOOKS
    wxString RowFromCondition() const override;
};

class CDisposalMethod : public CLookupEntityNode {
public:
    static constexpr int kKind = 11;
    // The folder, "Disposal Methods".
    CDisposalMethod();
    CDisposalMethod(const wxString& name, long id);
    wxString GetFieldList() const override { return ITEM_FIELD_LIST; }
    wxString GetWhereClause(int forItems) const override;
    STOWLY_LOOKUP_NODE_HOOKS
    wxString AllFromClause() const override { return wxString(); }
    wxString RowFromCondition() const override;
    bool ExcludesDisposedInFrom() const override { return false; }
};

#undef STOWLY_LOOKUP_NODE_HOOKS
