#pragma once
// CEmployeeSheet: the modal editor of one employee (the sheet's texts call the person a
// "Beneficiary"), a row of Employees: a new person, or an existing one with the items assigned
// to them. The General page writes the record, and the attachments made while the person is
// new follow them to their key. Reports To, Department, Hire Date and Release Date have no
// visible controls, but they are filled and stored like the others, so a save keeps them.
#include "windows/editors/AssignedAssetsPage.h"
#include "windows/editors/AttachmentsPage.h"
#include "windows/editors/PicturesPage.h"
#include "windows/editors/EntitySheet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/NotebookItemSet.h"

class CEmployee;
class CEmployeeSheet;

class CEmployeeInfoPage : public CPropertyPage {
public:
    enum : int {
        IDC_TITLE = 1162,
        IDC_FIRST = 1469,
        IDC_MIDDLE = 1483,
        IDC_LAST = 1470,
        IDC_STREET = 1471,
        IDC_CITY = 1475,
        IDC_REGION = 1484,
        IDC_POSTAL_CODE = 1477,
        IDC_COUNTRY = 1478,
        IDC_NUMBER = 1479,
        IDC_RELATION = 1485,
        IDC_PHONE = 1473,
        IDC_CELL = 1474,
        IDC_EXTENSION = 1038,
        IDC_DIRECT = 1039,
        IDC_BIRTH_DATE = 1360,
        IDC_EMAIL = 1480,
        IDC_COMMENTS = 1486,
        IDC_REPORTS_TO = 1491,
        IDC_HIRE_DATE = 1361,
        IDC_RELEASE_DATE = 1362,
        IDC_DEPARTMENT = 1482,
    };
    explicit CEmployeeInfoPage(CEmployeeSheet& sheet);
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // OK is enabled while both the first and the last name hold text.
    void UpdateOkButton();

    CEmployeesSet* m_pSet = nullptr;

private:
    CEmployeeSheet& m_sheet;
};

class CEmployeeSheet : public CEntitySheet<CEmployeesSet> {
public:
    static constexpr unsigned int IDS_EDITOR_CAPTION = CEmployeesSet::IDS_EDITOR_CAPTION;

    // Edits the node's row, opened by its key.
    CEmployeeSheet(const wxString& caption, CEmployee* node, wxWindow* parent = nullptr, int startPage = 0);
    // Edits the current row of a list's record set, or adds a person without one.
    CEmployeeSheet(const wxString& caption, CEmployeesSet* set, wxWindow* parent = nullptr,
                   int startPage = 0);

    long GetNotebookRecordKind() const override { return kRecordKindEmployee; }
    // After OK of a new person its EmployeeID holds the new key.
    CEmployeesSet* GetEmployeeSet() const { return m_pSet; }
    CEmployeeInfoPage& GetGeneralPage() { return m_generalPage; }
    CEmployeeAssetsPage& GetAssetsPage() { return m_assetsPage; }
    CAttachmentsPage& GetAttachmentsPage() { return m_attachmentsPage; }
    CMyPicturePage& GetPicturesPage() { return m_picturesPage; }

private:
    void AddPages();

    CEmployeeInfoPage m_generalPage;
    CEmployeeAssetsPage m_assetsPage;
    CAttachmentsPage m_attachmentsPage;
    CMyPicturePage m_picturesPage;
};
