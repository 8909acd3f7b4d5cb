#pragma once
// The check-out dialog: the items to check out (by asset number, from a text file, from the
// list of checked-in items or handed over by the item list), to whom (an employee, found by
// name or by employee number, a customer or a free text), until when, with a note and,
// optionally, a printed receipt. OK hands back the chosen items and the assignee; the caller
// checks them out (tracking::CheckOutItems). The dialog keeps its placement.
#include "document/tracking/CheckOut.h"
#include "windows/tracking/ItemGatheringDlg.h"

class CDateTimeCtrlEx;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;

class CCheckOutDlg : public CItemGatheringDlg {
public:
    enum ControlId : int {
        IDC_ASSIGN_EMPLOYEE = 1614,
        IDC_ASSIGN_CUSTOMER = 1617,
        IDC_ASSIGN_OTHER = 1686,
        IDC_ASSIGNEE = 1616,
        IDC_EMPLOYEE_NUMBER = 1687,
        IDC_DUE_DATE = 1610,
        IDC_PRINT_RECEIPT = 1688,
    };
    enum class Assignee { Employee, Customer, Other };

    CCheckOutDlg(CCollectApp& app, wxWindow* parent);
    CCheckOutDlg(CCollectApp& app, const wxArrayString& assetNumbers, wxWindow* parent);
    CCheckOutDlg(CCollectApp& app, const wxString& assetNumber, wxWindow* parent);

    // The results after OK.
    tracking::CheckOutRequest GetRequest() const;
    long GetEmployeeID() const { return m_EmployeeID; }
    long GetCustomerID() const { return m_CustomerID; }
    const wxString& GetAssignedTo() const { return m_AssignedTo; }
    const COleDateTime& GetDueDate() const { return m_DueDate; }

    // The controls, for the tests.
    wxComboBox* GetAssigneeCombo() const { return m_assignee; }
    wxTextCtrl* GetEmployeeNumberEdit() const { return m_employeeNumber; }
    CDateTimeCtrlEx* GetDuePicker() const { return m_duePicker; }
    wxCheckBox* GetReceiptBox() const { return m_receipt; }
    wxRadioButton* GetChoiceButton(Assignee choice) const;
    void ChooseAssignee(Assignee choice);

private:
    void CreateControls();
    void InitDialog() override;
    void UpdateButtons() override;
    void OnAssigneeSelected();
    void OnEmployeeNumberChanged();
    void OnOK();
    Assignee CurrentChoice() const;

    long m_EmployeeID = 0;
    long m_CustomerID = 0;
    wxString m_AssignedTo;
    COleDateTime m_DueTime;
    COleDateTime m_DueDate;
    bool m_PrintReceipt = false;

    wxRadioButton* m_employeeChoice = nullptr;
    wxRadioButton* m_customerChoice = nullptr;
    wxRadioButton* m_otherChoice = nullptr;
    wxComboBox* m_assignee = nullptr;
    wxTextCtrl* m_employeeNumber = nullptr;
    CDateTimeCtrlEx* m_duePicker = nullptr;
    wxCheckBox* m_receipt = nullptr;
    bool m_fillingNumber = false;
};
