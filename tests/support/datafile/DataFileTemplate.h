#pragma once
// A current data file made once per test program by the program's own create-and-upgrade code,
// and byte copies of it for the tests. CTest runs every test in a process of its own, so the
// template is kept beside the test program (in "<program>.datafile/", named after the program's
// build) where the next processes find it; a rebuilt program makes a new one. Where that folder
// cannot be written, each process makes its own.
#include <wx/string.h>

namespace testing_support {

// Copies the current data file to `path` (whose folder must exist; an existing file there is
// replaced). Fails the running test when the template cannot be made.
void CopyCurrentDataFile(const wxString& path);

} // namespace testing_support
