#pragma once
// The check-out to one employee and the check-in from one employee. The user first finds the
// employee by employee number (typed or scanned; the item list may hand it over), then gathers
// the items by asset number. Return presses Find while the employee number is typed and Add
// while an asset number is. OK hands back the chosen items (and, for the check-out, the
// employee and the due date); the caller checks them out or in.
#include "document/tracking/CheckOut.h"
#include "windows/tracking/ItemGatheringDlg.h"

class CDateTimeCtrlEx;
class wxCheckBox;
class wxStaticText;

// What both dialogs share: the employee number, its Find button and the found name.
class CEmployeeItemsDlg : public CItemGatheringDlg {
public:
    long GetEmployeeID() const { return m_EmployeeID; }
    wxTextCtrl* GetEmployeeNumberEdit() const { return m_employeeNumber; }
    wxButton* GetFindButton() const { return m_find; }
    wxStaticText* GetEmployeeNameLabel() const { return m_employeeName; }

    // Finds the employee of the typed number and shows the name or "Employee Not Found".
    void OnBnClickedFindEmployee();

protected:
    struct EmployeeIds {
        int number, name, find;
    };
    CEmployeeItemsDlg(CCollectApp& app, wxWindow* parent, const wxString& title, const ControlIds& ids,
                      const wxString& number);

    // The row of the employee number, Find and the name, for the top of the layout.
    wxSizer* CreateEmployeeRow(const EmployeeIds& ids);
    // Looks the typed number up (an empty number keeps the previous result); true when an
    // employee is found.
    bool FindEmployee();
    void ShowEmployeeName();
    void MakeFindDefault();
    // After a successful Find.
    virtual void OnEmployeeFound() {}

    long m_EmployeeID = 0;
    wxString m_EmployeeNumber;
    wxString m_EmployeeName;
    wxTextCtrl* m_employeeNumber = nullptr;
    wxButton* m_find = nullptr;
    wxStaticText* m_employeeName = nullptr;
};

class CEmployeeCheckOutDlg : public CEmployeeItemsDlg {
public:
    enum ControlId : int { IDC_DUE_DATE = 1610, IDC_PRINT_RECEIPT = 1688 };

    CEmployeeCheckOutDlg(CCollectApp& app, wxWindow* parent);
    CEmployeeCheckOutDlg(CCollectApp& app, const wxString& employeeNumber, wxWindow* parent);

    // The results after OK: the employee, no customer and no free assignee.
    tracking::CheckOutRequest GetRequest() const;

    CDateTimeCtrlEx* GetDuePicker() const { return m_duePicker; }
    wxCheckBox* GetReceiptBox() const { return m_receipt; }

private:
    void CreateControls();
    void InitDialog() override;
    void UpdateButtons() override;
    void OnOK();

    COleDateTime m_DueDate;
    COleDateTime m_DueTime;
    bool m_PrintReceipt = false;
    CDateTimeCtrlEx* m_duePicker = nullptr;
    wxCheckBox* m_receipt = nullptr;
};

class CEmployeeCheckInDlg : public CEmployeeItemsDlg {
public:
    CEmployeeCheckInDlg(CCollectApp& app, wxWindow* parent);
    CEmployeeCheckInDlg(CCollectApp& app, const wxString& employeeNumber, wxWindow* parent);

private:
    void InitDialog() override;
    void UpdateButtons() override;
    void OnEmployeeFound() override;
    void FillEmployeeCandidates();
    void OnOK();
};
