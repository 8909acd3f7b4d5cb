#include "records/lookups/EmployeesSet.h"

#include "app/CollectApp.h"
#include "app/ViewHint.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupNames.h"

#include <typeinfo>

namespace {

// The report sort keys of employees and the columns each contributes.
struct EmployeeSortKey {
    const char* key;
    const char* columns;
};
constexpr EmployeeSortKey kEmployeeSortKeys[] = {
    {"Employee.LastName", "[LastName]"},
    {"Employee.Country", "[Country],[LastName]"},
    {"Employee.ReleaseDate [-]", "[ReleaseDate] DESC"},
    {"Employee.ReleaseDate [+]", "[ReleaseDate] ASC"},
    {"Employee.HireDate [-]", "[HireDate] DESC"},
    {"Employee.HireDate [+]", "[HireDate] ASC"},
    {"Employee.DeptName", "[DeptName],[LastName]"},
    {"Employee.ReportsTo", "[ReportsTo],[LastName]"},
    {"Beneficiary.LastName", "[LastName]"},
    {"Beneficiary.FirstName", "[FirstName]"},
};

wxString DateText(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::null ? wxString() : date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

// Orders two dates with a Null (or invalid) date before every real one.
int CompareDates(const COleDateTime& a, const COleDateTime& b) {
    const bool aSet = a.IsValid();
    const bool bSet = b.IsValid();
    if (aSet != bSet)
        return aSet ? 1 : -1;
    if (!aSet || a.m_dt == b.m_dt)
        return 0;
    return a < b ? -1 : 1;
}

} // namespace

CEmployeesSet::CEmployeesSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CEmployeesSet::~CEmployeesSet() = default;

CEmployeesSet& CEmployeesSet::operator=(const CEmployeesSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CEmployeesSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    DFX_Long(pFX, "[ReportsTo]", m_ReportsTo);
    DFX_Long(pFX, "[LocationID]", m_LocationID);
    DFX_Long(pFX, "[DeptID]", m_DeptID);
    DFX_Long(pFX, "[CompanyClientID]", m_CompanyClientID);
    DFX_Text(pFX, "[EmployeeNumber]", m_EmployeeNumber);
    DFX_Text(pFX, "[LastName]", m_LastName);
    DFX_Text(pFX, "[FirstName]", m_FirstName);
    DFX_Text(pFX, "[Middle]", m_Middle);
    DFX_Text(pFX, "[Email]", m_Email);
    DFX_Text(pFX, "[City]", m_City);
    DFX_Text(pFX, "[PostalCode]", m_PostalCode);
    DFX_Text(pFX, "[Country]", m_Country);
    DFX_Text(pFX, "[Address]", m_Address);
    DFX_Text(pFX, "[Region]", m_Region);
    DFX_Text(pFX, "[HomePhone]", m_HomePhone);
    DFX_Text(pFX, "[CellPhone]", m_CellPhone);
    DFX_Text(pFX, "[Extension]", m_Extension);
    DFX_Text(pFX, "[DirectLine]", m_DirectLine);
    DFX_Text(pFX, "[Notes]", m_Notes);
    DFX_Text(pFX, "[Title]", m_Title);
    DFX_Text(pFX, "[TitleOf]", m_TitleOf);
    DFX_Text(pFX, "[DeptName]", m_DeptName);
    DFX_DateTime(pFX, "[BirthDate]", m_BirthDate);
    DFX_DateTime(pFX, "[ReleaseDate]", m_ReleaseDate);
    DFX_DateTime(pFX, "[HireDate]", m_HireDate);
}

void CEmployeesSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) != typeid(*this))
        return;
    const auto& source = static_cast<const CEmployeesSet&>(other);
    m_EmployeeID = source.m_EmployeeID;
    m_ReportsTo = source.m_ReportsTo;
    m_LocationID = source.m_LocationID;
    m_DeptID = source.m_DeptID;
    m_CompanyClientID = source.m_CompanyClientID;
    m_EmployeeNumber = source.m_EmployeeNumber;
    m_LastName = source.m_LastName;
    m_FirstName = source.m_FirstName;
    m_Middle = source.m_Middle;
    m_Email = source.m_Email;
    m_City = source.m_City;
    m_PostalCode = source.m_PostalCode;
    m_Country = source.m_Country;
    m_Address = source.m_Address;
    m_Region = source.m_Region;
    m_HomePhone = source.m_HomePhone;
    m_CellPhone = source.m_CellPhone;
    m_Extension = source.m_Extension;
    m_DirectLine = source.m_DirectLine;
    m_Notes = source.m_Notes;
    m_Title = source.m_Title;
    m_TitleOf = source.m_TitleOf;
    m_BirthDate = source.m_BirthDate;
    m_ReleaseDate = source.m_ReleaseDate;
    m_HireDate = source.m_HireDate;
}

FieldCode CEmployeesSet::GetFieldCode(const wxString& columnName) {
    return columnName == "Email" ? kFieldEmail : 0;
}

wxString EmployeesSelectSQL() {
    return wxString("SELECT Employees.*, Rooms.DeptName FROM (Employees") + " LEFT JOIN Rooms ON " +
           "[Employees].DeptID = Rooms.RoomID)";
}

wxString CEmployeesSet::GetSelectSQL(bool, long) {
    return EmployeesSelectSQL();
}

wxString* CEmployeesSet::TextMember(FieldCode code) {
    switch (code) {
    case kFieldNotes:
        return &m_Notes;
    case kFieldAddress:
        return &m_Address;
    case kFieldCity:
        return &m_City;
    case kFieldPostalCode:
        return &m_PostalCode;
    case kFieldRegion:
        return &m_Region;
    case kFieldEmail:
        return &m_Email;
    case kFieldCountry:
        return &m_Country;
    case kFieldMiddle:
        return &m_Middle;
    case kFieldFirstName:
        return &m_FirstName;
    case kFieldLastName:
        return &m_LastName;
    case kFieldNumber:
        return &m_EmployeeNumber;
    case kFieldTitle:
        return &m_TitleOf;
    case kFieldRelation:
        return &m_Title;
    case kFieldHomePhone:
        return &m_HomePhone;
    case kFieldCellPhone:
        return &m_CellPhone;
    case kFieldExtension:
        return &m_Extension;
    case kFieldDirectLine:
        return &m_DirectLine;
    default:
        return nullptr;
    }
}

COleDateTime* CEmployeesSet::DateMember(FieldCode code) {
    switch (code) {
    case kFieldReleaseDate:
        return &m_ReleaseDate;
    case kFieldBirthDate:
        return &m_BirthDate;
    case kFieldHireDate:
        return &m_HireDate;
    default:
        return nullptr;
    }
}

wxString CEmployeesSet::GetFieldText(FieldCode code) {
    if (code == kFieldDepartment)
        return LookupRoomName(m_pDatabase, m_DeptID);
    if (code == kFieldManager)
        return LookupEmployeeName(m_pDatabase, m_ReportsTo);
    if (const COleDateTime* date = DateMember(code))
        return DateText(*date);
    // The notes are set by the import but shown by no list.
    const wxString* text = code == kFieldNotes ? nullptr : TextMember(code);
    return text ? *text : wxString(kUnknownFieldText);
}

wxString CEmployeesSet::GetDisplayTitle() {
    return m_LastName + ", " + m_FirstName;
}

wxString CEmployeesSet::GetColumnName(FieldCode code) {
    switch (code) {
    case kFieldDepartment:
        return "DeptName";
    case kFieldEmail:
        return "Email";
    case -1:
        return "EmployeeID";
    default:
        return wxString();
    }
}

int CEmployeesSet::CompareField(CDisplayRecord& other, FieldCode code, int direction) {
    if (typeid(other) != typeid(*this))
        return 0;
    auto& that = static_cast<CEmployeesSet&>(other);
    int order = 0;
    if (const COleDateTime* date = DateMember(code)) {
        order = CompareDates(*date, *that.DateMember(code));
    } else if (code == kFieldDepartment || code == kFieldManager ||
               (code != kFieldNotes && TextMember(code))) {
        order = GetFieldText(code).CmpNoCase(that.GetFieldText(code));
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    } else {
        return 0;
    }
    return order * DirectionSign(direction);
}

void CEmployeesSet::EditRecord(int, long) {
    const wxString caption = LoadStringResource(IDS_EDITOR_CAPTION);
    // The editor loads the pictures afresh from their files.
    FreeImageBitmaps();
    RunKindEditor({caption}, view_hint::kShowCurrentAgain, nullptr);
}

bool CEmployeesSet::DeleteCurrent() {
    CCollectApp* app = AfxGetApp();
    return app && app->DeleteEmployeeIfUnused(m_EmployeeID, GetDisplayTitle());
}

bool CEmployeesSet::DeleteRecord() {
    return DeleteCurrent();
}

wxString CEmployeesSet::SortKeyColumns(const wxString& key) const {
    for (const EmployeeSortKey& entry : kEmployeeSortKeys)
        if (key == entry.key)
            return entry.columns;
    return wxString();
}

wxString CEmployeesSet::DeleteUnusedStatement(const wxString& keyList) {
    return "DELETE * FROM [Employees] WHERE [EmployeeID] In (" + keyList + ")" +
           NotReferencedByItems("EmployeeID", "AssignedToEmployee");
}

bool CEmployeesSet::OpenByID(long id) {
    const wxString filter = KeyCriterion(id);
    try {
        if (IsOpen()) {
            // An open set is sought rather than trusted to stand on the employee's row.
            return FindKey(id);
        }
        Open(dbOpenDynaset, GetSelectSQL(false, 0) + " WHERE " + filter, dbSeeChanges);
        if (IsEOF()) {
            Close();
            return false;
        }
        return true;
    } catch (const CDaoException& e) {
        ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    CloseQuietly();
    return false;
}

long CEmployeesSet::FindIDByNumber(const wxString& number) {
    if (number.empty())
        return 0;
    try {
        if (!IsOpen()) {
            Open(dbOpenDynaset, GetSelectSQL(false, 0));
            if (IsEOF())
                return 0;
        }
        if (FindFirst("[EmployeeNumber] = " + QuoteSqlText(number)))
            return m_EmployeeID;
        Close();
    } catch (const CDaoException& e) {
        ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    return 0;
}

void CEmployeesSet::SetFieldText(FieldCode code, const wxString& text, int maxLength) {
    const wxString value =
        (maxLength >= 0 && static_cast<int>(text.length()) > maxLength) ? text.Left(maxLength) : text;
    if (wxString* member = TextMember(code)) {
        *member = value;
        return;
    }
    if (COleDateTime* date = DateMember(code)) {
        if (value.empty())
            return;
        COleDateTime parsed;
        // A text that is no date keeps the date that was there rather than storing an invalid one.
        if (parsed.ParseDateTime(value, COleDateTime::VAR_DATEVALUEONLY))
            *date = parsed;
    }
}

wxString CEmployeesSet::GetNumberInParentheses() const {
    return m_EmployeeNumber.empty() ? wxString() : "(" + m_EmployeeNumber + ")";
}

// ---- The application's look-up of an employee by number ----

void CCollectApp::FindEmployeeByNumber(const wxString& number, long& employeeId, wxString& name) {
    if (number.empty())
        return;
    const wxString sql =
        "SELECT EmployeeID, FirstName, LastName, DeptID FROM Employees WHERE EmployeeNumber = " +
        CLookupSet::QuoteSqlText(number);
    try {
        CDaoRecordset employees(GetDatabase());
        employees.Open(dbOpenDynaset, sql, dbSeeChanges);
        if (employees.IsEOF()) {
            employees.Close();
            employeeId = 0;
            return;
        }
        employees.MoveFirst();
        const long id = employees.GetFieldValue("EmployeeID").AsLong();
        employees.Close();
        if (id != 0)
            name = LookupEmployeeName(GetDatabase(), id);
        employeeId = id;
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        CLookupSet::ReportOutOfMemory();
    }
}
