#pragma once
// The display names of an employee and of a room, and their one-row look-ups by key on a data
// file. A key of 0 or the Null pseudo-value names no row and gives an empty text without a
// query; a database error is reported and gives an empty text.
#include <wx/string.h>

class CDaoDatabase;

// LastName alone when FirstName is empty, else LastName, ", " and FirstName.
wxString FormatEmployeeName(const wxString& lastName, const wxString& firstName);
// DeptName, " [", NumberOrCode and "]" when both are given; otherwise the one that is.
wxString FormatRoomName(const wxString& deptName, const wxString& numberOrCode);

wxString LookupEmployeeName(CDaoDatabase* database, long employeeId);
wxString LookupRoomName(CDaoDatabase* database, long roomId);
