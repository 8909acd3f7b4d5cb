/*
 * Reads, compares, edits, searches and deletes employees, each row joined to the name of its
 * department's room. One column table drives the binding, the copying and the search for a member
 * by field code, so a column is described in one place. Department and manager are stored as keys
 * and turned into names when their text is asked for. Deletes of a single row go through the
 * application's reference check, and the bulk delete carries a like condition in its SQL. The last
 * function belongs to the application and finds an employee's key and name by number without using
 * this set.
 */
#include "records/lookups/EmployeesSet.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupColumns.h"
#include "records/lookups/LookupNames.h"

#include <typeinfo>

namespace {

// The report sort keys of employees and the columns each contributes.
struct EmployeeSortKey {
    // Compared whole and with letter case, the direction mark included, so "Employee.HireDate"
    // without "[+]" or "[-]" finds nothing.
    const char* key;
    // Column list in SQL sort order; a second column orders the rows that tie on the first.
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

// The columns in the set's field order. The department's name comes in through the SELECT's
// join and is not copied with the row.
using EmployeeColumn = LookupColumn<CEmployeesSet>;
using E = CEmployeesSet;
// Mind the crossed names: the Title column answers to kFieldRelation, and TitleOf answers to
// kFieldTitle. The five keys at the top have no field code, so they are not reached through one.
const EmployeeColumn kEmployeeColumns[] = {
    {"[EmployeeID]", &E::m_EmployeeID},
    {"[ReportsTo]", &E::m_ReportsTo},
    {"[LocationID]", &E::m_LocationID},
    {"[DeptID]", &E::m_DeptID},
    {"[CompanyClientID]", &E::m_CompanyClientID},
    {"[EmployeeNumber]", &E::m_EmployeeNumber, E::kFieldNumber},
    {"[LastName]", &E::m_LastName, E::kFieldLastName},
    {"[FirstName]", &E::m_FirstName, E::kFieldFirstName},
    {"[Middle]", &E::m_Middle, E::kFieldMiddle},
    {"[Email]", &E::m_Email, E::kFieldEmail},
    {"[City]", &E::m_City, E::kFieldCity},
    {"[PostalCode]", &E::m_PostalCode, E::kFieldPostalCode},
    {"[Country]", &E::m_Country, E::kFieldCountry},
    {"[Address]", &E::m_Address, E::kFieldAddress},
    {"[Region]", &E::m_Region, E::kFieldRegion},
    {"[HomePhone]", &E::m_HomePhone, E::kFieldHomePhone},
    {"[CellPhone]", &E::m_CellPhone, E::kFieldCellPhone},
    {"[Extension]", &E::m_Extension, E::kFieldExtension},
    {"[DirectLine]", &E::m_DirectLine, E::kFieldDirectLine},
    {"[Notes]", &E::m_Notes, E::kFieldNotes},
    {"[Title]", &E::m_Title, E::kFieldRelation},
    {"[TitleOf]", &E::m_TitleOf, E::kFieldTitle},
    {"[DeptName]", &E::m_DeptName, 0, false},
    {"[BirthDate]", &E::m_BirthDate, E::kFieldBirthDate},
    {"[ReleaseDate]", &E::m_ReleaseDate, E::kFieldReleaseDate},
    {"[HireDate]", &E::m_HireDate, E::kFieldHireDate},
};
// The constructor gives kFieldCount to the record set as its number of fields, so a column added
// here without raising the count stops the build.
static_assert(std::size(kEmployeeColumns) == CEmployeesSet::kFieldCount, "one entry per bound column");

// Only a Null date becomes an empty text; the time of day is left out.
wxString DateText(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::null ? wxString() : date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

// Orders two dates with a Null (or invalid) date before every real one.
int CompareDates(const COleDateTime& a, const COleDateTime& b) {
    const bool aSet = a.IsValid();
    const bool bSet = b.IsValid();
    // With one date missing, the one present is the greater: Null against 1 May gives -1, and the
    // reverse gives 1.
    if (aSet != bSet)
        return aSet ? 1 : -1;
    // Two missing dates tie, whatever values they hold.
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
    ExchangeLookupColumns(pFX, *this, kEmployeeColumns);
}

// m_DeptName keeps its old value after a copy. The displayed department is still right, because
// GetFieldText looks it up from the copied m_DeptID.
void CEmployeesSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) == typeid(*this))
        CopyLookupColumns(*this, static_cast<const CEmployeesSet&>(other), kEmployeeColumns);
}

FieldCode CEmployeesSet::GetFieldCode(const wxString& columnName) {
    return columnName == "Email" ? kFieldEmail : 0;
}

// The left join keeps employees who have no department or whose room is gone; an inner join would
// drop them from the lists. The text ends without a WHERE so that OpenByID can append its own.
wxString EmployeesSelectSQL() {
    return wxString("SELECT Employees.*, Rooms.DeptName FROM (Employees") + " LEFT JOIN Rooms ON " +
           "[Employees].DeptID = Rooms.RoomID)";
}

wxString CEmployeesSet::GetSelectSQL(bool) {
    return EmployeesSelectSQL();
}

wxString* CEmployeesSet::TextMember(FieldCode code) {
    return LookupColumnMember<wxString>(*this, code, kEmployeeColumns);
}

COleDateTime* CEmployeesSet::DateMember(FieldCode code) {
    return LookupColumnMember<COleDateTime>(*this, code, kEmployeeColumns);
}

// Department and manager are tested first because they are not columns of the row: their names are
// looked up in the database by key. Then dates are tried, then texts, and an unknown code gives
// kUnknownFieldText.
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

// Records of another type, the notes and unknown codes all compare as equal.
int CEmployeesSet::CompareField(CDisplayRecord& other, FieldCode code, int direction) {
    if (typeid(other) != typeid(*this))
        return 0;
    auto& that = static_cast<CEmployeesSet&>(other);
    int order = 0;
    if (const COleDateTime* date = DateMember(code)) {
        // The other record has the same type, so a code that finds a date here finds one there too
        // and the pointer is not null.
        order = CompareDates(*date, *that.DateMember(code));
    } else if (code == kFieldDepartment || code == kFieldManager ||
               (code != kFieldNotes && TextMember(code))) {
        // Department and manager are ordered by the names shown, not by their keys, and letter
        // case is ignored: "adams" comes before "Baker".
        order = GetFieldText(code).CmpNoCase(that.GetFieldText(code));
        // CmpNoCase promises just a sign, so the result is brought to -1, 0 or 1 before the
        // direction is applied.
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
    RunKindEditor({caption}, nullptr);
}

bool CEmployeesSet::DeleteCurrent() {
    CLookupApp* app = AfxGetLookupApp();
    return app && app->DeleteEmployeeIfUnused(m_EmployeeID, GetDisplayTitle());
}

// Sends this way of deleting through the same reference check as DeleteCurrent.
bool CEmployeesSet::DeleteRecord() {
    return DeleteCurrent();
}

wxString CEmployeesSet::SortKeyColumns(const wxString& key) const {
    for (const EmployeeSortKey& entry : kEmployeeSortKeys)
        if (key == entry.key)
            return entry.columns;
    return wxString();
}

// Two names are needed here because items hold the employee's key under another column name,
// AssignedToEmployee. The listed keys must bring their own parentheses.
wxString CEmployeesSet::DeleteUnusedStatement(const wxString& listedKeys) {
    return "DELETE * FROM [Employees] WHERE [EmployeeID] In " + listedKeys +
           NotReferencedByItems("EmployeeID", "AssignedToEmployee");
}

bool CEmployeesSet::OpenByID(long id) {
    const wxString filter = KeyCriterion(id);
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (IsOpen()) {
                // An open set is sought rather than trusted to stand on the employee's row.
                return FindKey(id);
            }
            // A closed set is opened on the one matching row, so after success it holds that
            // employee alone, not the whole table.
            Open(dbOpenDynaset, GetSelectSQL(false) + " WHERE " + filter, dbSeeChanges);
            if (IsEOF()) {
                Close();
                return false;
            }
            return true;
        },
        [&] { CloseQuietly(); });
}

// An empty number gives 0 at once, so employees without a number are not mistaken for a match.
// Otherwise a closed set is opened on the whole table; a failed search closes the set, while an
// empty table leaves it open.
long CEmployeesSet::FindIDByNumber(const wxString& number) {
    if (number.empty())
        return 0;
    return db::ReadReported(0, [&]() -> long {
        if (!IsOpen()) {
            Open(dbOpenDynaset, GetSelectSQL(false));
            if (IsEOF())
                return 0;
        }
        // Numbers are compared as text, so "007" and "7" are different employees.
        if (FindFirst("[EmployeeNumber] = " + jet::QuoteSqlText(number)))
            return m_EmployeeID;
        Close();
        return 0;
    });
}

// The text is cut before its use is decided, so too small a maxLength can also spoil a date. A
// negative maxLength means no limit; with 4, "Sales" becomes "Sale".
void CEmployeesSet::SetFieldText(FieldCode code, const wxString& text, int maxLength) {
    const wxString value =
        (maxLength >= 0 && static_cast<int>(text.length()) > maxLength) ? text.Left(maxLength) : text;
    if (wxString* member = TextMember(code)) {
        *member = value;
        return;
    }
    if (COleDateTime* date = DateMember(code)) {
        // An empty text clears a text field but leaves a date as it was.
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

void CLookupApp::FindEmployeeByNumber(const wxString& number, long& employeeId, wxString& name) {
    // Both results keep the caller's values when the number is empty.
    if (number.empty())
        return;
    const wxString sql =
        "SELECT EmployeeID, FirstName, LastName, DeptID FROM Employees WHERE EmployeeNumber = " +
        jet::QuoteSqlText(number);
    db::RunReported(m_dataFile, [&] {
        CDaoRecordset employees(m_dataFile.GetDatabase());
        employees.Open(dbOpenDynaset, sql, dbSeeChanges);
        // An unknown number sets the key to 0 but leaves the name alone, so callers must test the
        // key before using the name.
        if (employees.IsEOF()) {
            employees.Close();
            employeeId = 0;
            return;
        }
        employees.MoveFirst();
        // The key must be read before the Close, while the row is still current.
        const long id = employees.GetFieldValue("EmployeeID").AsLong();
        employees.Close();
        if (id != 0)
            name = LookupEmployeeName(m_dataFile.GetDatabase(), id);
        // Set last, so an exception in the name look-up leaves the caller's key unchanged.
        employeeId = id;
    });
}



