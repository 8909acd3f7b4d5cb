#pragma once
// CEmployeesSet: the record set of the Employees table, the people (employees or beneficiaries)
// to whom items are assigned through the item column AssignedToEmployee. The set is always
// opened on its SELECT, which joins the name of the person's department (a Rooms row) as the
// read-only column DeptName.
//
// The column Title holds the person's relation and TitleOf the person's title; every label,
// field code and printout follows that pairing.
#include "platform/ole/OleDateTime.h"
#include "records/lookups/LookupSet.h"

class CEmployeesSet : public CLookupSet {
public:
    static constexpr int kListKind = 14;
    static constexpr int kFieldCount = 26;
    // The caption of the employee editor, "Beneficiary Properties: ".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 61;
    enum : FieldCode {
        kFieldDepartment = 2,
        kFieldNotes = 22,
        kFieldAddress = 39,
        kFieldCity = 40,
        kFieldPostalCode = 41,
        kFieldRegion = 42,
        kFieldEmail = 44,
        kFieldCountry = 50,
        kFieldMiddle = 80,
        kFieldFirstName = 81,
        kFieldLastName = 82,
        kFieldNumber = 83,
        kFieldTitle = 84,    // the TitleOf column
        kFieldRelation = 85, // the Title column
        kFieldReleaseDate = 86,
        kFieldManager = 87,
        kFieldHomePhone = 88,
        kFieldCellPhone = 89,
        kFieldExtension = 90,
        kFieldDirectLine = 91,
        kFieldBirthDate = 92,
        kFieldHireDate = 93,
    };

    explicit CEmployeesSet(CDaoDatabase* database);
    ~CEmployeesSet() override;
    // Copies the column values of another set (as CopyColumnValues).
    CEmployeesSet& operator=(const CEmployeesSet& other);

    wxString GetTableName() const override { return "Employees"; }
    wxString GetKeyColumn() const override { return "EmployeeID"; }
    static constexpr const char* kPicturePrefix = "Beneficiary";
    wxString GetPicturePrefix() const override { return kPicturePrefix; }

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Copies every bound value but the joined DeptName.
    void CopyColumnValues(const CDisplayRecord& other) override;
    // "Email" gives 44; other names 0.
    FieldCode GetFieldCode(const wxString& columnName) override;
    // The employees with their department's name joined in; the arguments do not change it.
    wxString GetSelectSQL(bool flag = false) override;
    long GetID() override { return m_EmployeeID; }
    // The field's text; dates in the user's locale without time (empty for a Null date); the
    // department and the manager are looked up by key. Other codes, the notes too, give "NYI".
    wxString GetFieldText(FieldCode code) override;
    // LastName, ", " and FirstName, always all three parts.
    wxString GetDisplayTitle() override;
    // 2 "DeptName", 44 "Email", -1 the key "EmployeeID"; other codes an empty text.
    wxString GetColumnName(FieldCode code) override;
    void EditRecord(int startPage = 0, long entryId = 0) override;
    bool DeleteCurrent() override;
    // Orders two employees by a field: texts without regard to case, dates by their value (a
    // Null date first). A code without a field gives 0.
    int CompareField(CDisplayRecord& other, FieldCode code, int direction) override;

    // ---- Operations of its own ----
    // Deletes the current employee as DeleteCurrent does.
    virtual bool DeleteRecord();

    // Makes the employee with that ID current; false (the set closed) when there is none.
    bool OpenByID(long id);
    // The ID of the first employee with exactly that number (letter case aside), or 0; an
    // empty number gives 0 without touching the set.
    long FindIDByNumber(const wxString& number);
    // The import's setter: the text, cut to maxLength characters, into the field of the code.
    // A date field takes the text as a date in the user's locale; an empty text, or one that is
    // not a date, leaves the date as it was. The department, the manager and unknown codes
    // change nothing.
    void SetFieldText(FieldCode code, const wxString& text, int maxLength);
    // "(" EmployeeNumber ")" when there is a number, else an empty text.
    wxString GetNumberInParentheses() const;

    long m_EmployeeID = 0;
    long m_ReportsTo = 0;
    long m_LocationID = 0;
    long m_DeptID = 0;
    long m_CompanyClientID = 0;
    wxString m_EmployeeNumber;
    wxString m_LastName;
    wxString m_FirstName;
    wxString m_Middle;
    wxString m_Email;
    wxString m_City;
    wxString m_PostalCode;
    wxString m_Country;
    wxString m_Address;
    wxString m_Region;
    wxString m_HomePhone;
    wxString m_CellPhone;
    wxString m_Extension;
    wxString m_DirectLine;
    wxString m_Notes;
    wxString m_Title;
    wxString m_TitleOf;
    wxString m_DeptName;
    COleDateTime m_BirthDate;
    COleDateTime m_ReleaseDate;
    COleDateTime m_HireDate;

protected:
    wxString SortKeyColumns(const wxString& key) const override;
    // "DELETE * FROM [Employees] WHERE [EmployeeID] In <listed keys>" keeping every employee an item
    // is assigned to.
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;

private:
    // The text member of a field code (the notes included), or null.
    wxString* TextMember(FieldCode code);
    // The date member of a field code, or null.
    COleDateTime* DateMember(FieldCode code);
};

// The employees with their department's name joined in as DeptName: the SELECT of the employees
// set and of its report twin.
wxString EmployeesSelectSQL();
