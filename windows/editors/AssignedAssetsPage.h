#pragma once
// The "Assets assigned to" page of the employee and vehicle sheets: the items assigned to the
// record, read-only, left out those in the deleted-items and "Disposed Assets" locations, and
// "&Go to record", which shows the chosen item in the main window and closes the sheet as
// Cancel does. The rows are copies: once filled the page keeps no record set open. The two
// pages differ only in the item column that names the record.
#include "platform/ui/wx/PropertySheet.h"

class CDisplayRecord;
class CEmployeesSet;
class CItemLst;
class CVehicleSet;
class wxStaticText;

class CAssignedAssetsPage : public CPropertyPage {
public:
    enum : int {
        IDC_TITLE = 1489,
        IDC_ITEMS = 1487,
        IDC_GO_TO_RECORD = 1488,
        IDC_REASSIGN = 1122,
    };
    // The column set of the item lists inside pages and dialogs.
    static constexpr int kListType = 8;
    // More rows than this fill under a progress window.
    static constexpr long kRowsWithoutProgress = 20;
    static constexpr unsigned int IDS_IMPORTING_DATA = 189;
    static constexpr unsigned int IDS_ITEM_N_OF_M = 190;

    ~CAssignedAssetsPage() override;

    void CreateControls() override;
    // Fills the list; false when the query found nothing or failed (the rows copied before a
    // failure stay).
    bool OnInitDialog() override;
    // Selects the chosen item's place and row in the main window and closes the sheet; nothing
    // without a chosen row or when the main window shows no node of the item's place.
    void OnGoToRecord();

    CItemLst* GetList() const { return m_list; }
    // Whether the last filling showed its progress window.
    bool WasProgressShown() const { return m_progressShown; }

protected:
    explicit CAssignedAssetsPage(const char* assignmentColumn);
    // The record the items are assigned to.
    virtual CDisplayRecord* GetOwnerRecord() const = 0;

private:
    wxString BuildQuery(CDisplayRecord& probe) const;

    const char* m_assignmentColumn;
    CItemLst* m_list = nullptr;
    bool m_progressShown = false;
};

class CEmployeeAssetsPage : public CAssignedAssetsPage {
public:
    CEmployeeAssetsPage() : CAssignedAssetsPage("AssignedToEmployee") {}
    CEmployeesSet* m_pSet = nullptr;

protected:
    CDisplayRecord* GetOwnerRecord() const override;
};

class CVehicleAssetsPage : public CAssignedAssetsPage {
public:
    CVehicleAssetsPage() : CAssignedAssetsPage("AssignedToVehicle") {}
    CVehicleSet* m_pSet = nullptr;

protected:
    CDisplayRecord* GetOwnerRecord() const override;
};
