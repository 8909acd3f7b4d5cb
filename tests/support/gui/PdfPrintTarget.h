#pragma once
// The desktop's file printer as a test's printer: where it writes its PDF, set in print settings
// as its print dialog leaves them there.
#include <wx/string.h>

struct _GtkPrintSettings;
class wxPrintData;

namespace testing_support {

// Makes the file printer of these settings write a PDF to `path`; an empty path takes the file
// out of them. Answers the toolkit's settings, for a test that sets more of them.
::_GtkPrintSettings* SetPdfOutputFile(wxPrintData& data, const wxString& path);

} // namespace testing_support
