/*
 * Reads the two name columns of one Employees or Rooms row and joins them into a display text.
 * Each look-up first turns away keys that name no row, then queries through ReadTwoTexts and
 * passes the columns to the matching Format function. The texts are taken by position, so the
 * column order in each SELECT must match the parameter order of that function.
 */
#include "records/lookups/LookupNames.h"

#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoRecordset.h"
#include "records/lookups/LookupSet.h"

namespace {

bool NamesNoRow(long id) {
    // AFX_DAO_LONG_PSEUDO_NULL is what MFC keeps in a long field whose column is Null, so an unset
    // reference taken from a record set ends here too.
    return id == 0 || id == AFX_DAO_LONG_PSEUDO_NULL;
}

// The two text columns of the first row of `sql`; false when there is none.
bool ReadTwoTexts(CDaoDatabase* database, const wxString& sql, int openType, int options, wxString& first,
                  wxString& second) {
    return db::ReadReported(false, [&] {
        CDaoRecordset rs(database);
        rs.Open(openType, sql, options);
        if (rs.IsEOF())
            return false;
        // If reading the second column fails, `first` is already filled; both callers drop the
        // texts when the answer is false.
        first = rs.GetFieldValue(0).AsInvariantText();
        second = rs.GetFieldValue(1).AsInvariantText();
        return true;
    });
}

} // namespace

wxString FormatEmployeeName(const wxString& lastName, const wxString& firstName) {
    return firstName.empty() ? lastName : lastName + ", " + firstName;
}

wxString FormatRoomName(const wxString& deptName, const wxString& numberOrCode) {
    // For example "Stores" and "12" give "Stores [12]"; two empty texts give an empty one.
    if (!deptName.empty() && !numberOrCode.empty())
        return deptName + " [" + numberOrCode + "]";
    return deptName.empty() ? numberOrCode : deptName;
}

wxString LookupEmployeeName(CDaoDatabase* database, long employeeId) {
    if (NamesNoRow(employeeId))
        return wxString();
    wxString last, first;
    if (!ReadTwoTexts(database,
                      "SELECT LastName, FirstName FROM Employees WHERE EmployeeID = " +
                          LookupKeyText(employeeId),
                      dbOpenSnapshot, dbReadOnly | dbForwardOnly | dbSeeChanges, last, first))
        return wxString();
    return FormatEmployeeName(last, first);
}

wxString LookupRoomName(CDaoDatabase* database, long roomId) {
    if (NamesNoRow(roomId))
        return wxString();
    wxString dept, code;
    if (!ReadTwoTexts(database,
                      "SELECT DeptName, NumberOrCode FROM Rooms WHERE RoomID = " + LookupKeyText(roomId),
                      dbOpenDynaset, dbSeeChanges, dept, code))
        return wxString();
    return FormatRoomName(dept, code);
}
