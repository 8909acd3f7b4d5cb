#pragma once
// CNotebookItemPropsDlg: adds or edits one notebook entry. An existing entry is given already
// standing on its row and is put in edit mode; without one the dialog makes a new entry in add
// mode, under the parent ID it was given. The entry goes back to the caller after OK (still in
// edit or add mode, for the caller to store) or Cancel (its change cancelled); the dialog
// never deletes it.
//
// The type list follows the kind of record that owns the entry (vehicle, location, room, or
// the item types for every other owner); entries of locations and rooms have no odometer. The
// entry is assigned to a beneficiary (an employee), a customer or a free name.
#include "records/lookups/NotebookItemSet.h"

#include <memory>
#include <wx/dialog.h>

class CDateTimeCtrlEx;
class CValixCurrencyEdit;
class wxComboBox;
class wxRadioButton;
class wxTextCtrl;
class wxStaticText;

class CNotebookItemPropsDlg : public wxDialog {
public:
    enum : int {
        IDC_TYPE = 1122,
        IDC_DATE = 1308,
        IDC_DUE_DATE = 1310,
        IDC_COMPLETED = 1311,
        IDC_INVOICE_DATE = 1312,
        IDC_ASSIGN_EMPLOYEE = 1683,
        IDC_ASSIGN_CUSTOMER = 1684, // no control of its own: a hidden member of the group
        IDC_ASSIGN_OTHER = 1685,
        IDC_ASSIGNED_TO = 1494,
        IDC_VENDOR = 1495,
        IDC_QUANTITY = 1585,
        IDC_ODOMETER_LABEL = 1760,
        IDC_ODOMETER = 1584,
        IDC_DESCRIPTION = 1309,
        IDC_COST = 1037,
        IDC_INVOICE = 1038,
        IDC_USER = 1743,
    };
    static constexpr unsigned int IDS_ADD_ENTRY = 179;
    static constexpr unsigned int IDS_ENTRY_PROPERTIES = 180;
    // The longest texts of the entry's columns.
    static constexpr int kShortTextChars = 50;
    static constexpr int kDescriptionChars = 255;

    explicit CNotebookItemPropsDlg(wxWindow* parent);
    ~CNotebookItemPropsDlg() override;

    void SetCaptionId(unsigned int id) { m_captionId = id; }
    void SetParentID(long id) { m_parentId = id; }
    // The record kind of the entry's owner (RecordKind), which picks the type list.
    void SetOwnerKind(long kind) { m_ownerKind = kind; }
    // The entry to edit, standing on its row; the caller keeps it.
    void SetRecord(CNotebookItemSet* entry) { m_pRecord = entry; }

    // Builds the controls and opens the entry (DoModal runs it first).
    bool Prepare();
    int DoModal();
    void DoDataExchange(class CDataExchange* pDX);
    void OnOK();
    void OnCancel();

    // The entry edited or made; after a new entry's dialog the caller takes it.
    CNotebookItemSet* GetRecord() const { return m_pRecord; }
    std::unique_ptr<CNotebookItemSet> TakeNewRecord() { return std::move(m_newRecord); }

    // Assignment modes: which of the three the group stands on.
    enum class AssignMode { Employee, Customer, Other };
    AssignMode GetAssignMode() const { return m_assignMode; }
    // Refills the Assigned To list for the mode (the option buttons' clicks).
    void SetAssignMode(AssignMode mode);

private:
    void CreateControls();
    bool OpenRecord();
    void FillLists();
    void ChooseAssignMode();
    void EndDialog(int result);

    unsigned int m_captionId = IDS_ADD_ENTRY;
    long m_parentId = 0;
    long m_ownerKind = kRecordKindItem;
    CNotebookItemSet* m_pRecord = nullptr;
    std::unique_ptr<CNotebookItemSet> m_newRecord;
    bool m_ready = false; // the entry is in edit or add mode
    AssignMode m_assignMode = AssignMode::Employee;

    wxComboBox* m_type = nullptr;
    wxComboBox* m_assignedTo = nullptr;
    wxComboBox* m_vendor = nullptr;
    CDateTimeCtrlEx* m_date = nullptr;
    CDateTimeCtrlEx* m_dueDate = nullptr;
    CDateTimeCtrlEx* m_completed = nullptr;
    CDateTimeCtrlEx* m_invoiceDate = nullptr;
    CValixCurrencyEdit* m_cost = nullptr;
    wxRadioButton* m_employeeOption = nullptr;
    wxRadioButton* m_customerOption = nullptr;
    wxRadioButton* m_otherOption = nullptr;
    wxStaticText* m_odometerLabel = nullptr;
    wxTextCtrl* m_odometer = nullptr;
};
