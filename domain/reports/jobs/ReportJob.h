#pragma once
// What every report, label and card run does with its job of the report library: find its
// project in the report folder, open the job with the messages of a failure, hand the export
// formats their parameters, and show a library error code to the user.
#include <wx/string.h>

namespace reportruns {

// The capacity, in characters with the terminator, of the project paths the runs hand around.
constexpr int kProjectPathCapacity = 260;

// The full path of a project file of the report folder: the folder, a "/" when it does not end
// in one, and the file name.
wxString GetReportPath(const wxString& reportsFolder, const wxString& fileName);

// Opens a job; false after showing why it could not be opened.
bool OpenReportJob(int& job);

// The nine export parameters of the runs that offer the export formats.
void SetExportParameters(int job);

// The message of a library error code, a blank line and the project path.
wxString ReportErrorText(int code, const wxString& projectPath);
void ShowReportError(int code, const wxString& projectPath);

// "ERROR: <path> Does Not Exist" in a plain message box when the project file is missing.
bool CheckProjectExists(const wxString& projectPath);

} // namespace reportruns
