/*
 * Holds the steps around a report library job: building and checking the project path, opening the
 * job, setting its export parameters and turning error codes into messages.
 */
#include "domain/reports/jobs/ReportJob.h"

#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <wx/filename.h>

namespace reportruns {

wxString GetReportPath(const wxString& reportsFolder, const wxString& fileName) {
    wxString path = reportsFolder;
    // The empty test must come first, because an empty string has no last character. An empty
    // folder gives "/" plus the file name.
    if (path.empty() || path.Last() != '/')
        path += '/';
    return path + fileName;
}

bool OpenReportJob(int& job) {
    job = reportlib::OpenJob(-1);
    // Tested ahead of the general check so that this failure gets its own message. After a failure
    // `job` holds the error code, not a usable handle.
    if (job == reportlib::kErrLanguageFile) {
        AfxMessageBox(113, MB_ICONERROR);
        return false;
    }
    if (job <= 0) {
        AfxMessageBox(61130, MB_ICONERROR);
        return false;
    }
    return true;
}

void SetExportParameters(int job) {
    reportlib::SetExportParameter(job, wxString(), "Export.SendAsMailAvailable", "0", 1);
    for (const char* format : {"HTML", "XLS", "PICTURE_JPEG", "PICTURE_BMP", "PICTURE_EMF", "PICTURE_TIFF",
                               "PICTURE_MULTITIFF", "PDF"})
        reportlib::SetExportParameter(job, format, "Picture.BitsPerPixel", "24", 1);
}

wxString ReportErrorText(int code, const wxString& projectPath) {
    static const std::pair<int, unsigned> texts[] = {{-102, 310}, {-99, 311}, {-53, 308}, {-46, 309},
                                                     {-32, 305},  {-24, 306}, {-23, 283}, {-19, 307},
                                                     {-15, 304},  {-13, 286}, {-12, 690}};
    // The general text with the number stands unless the table knows the code: -5 keeps it, while
    // -99 is replaced by string 311.
    wxString text = LoadStringResource(312) + wxString::Format("%d", code);
    for (const auto& [number, id] : texts)
        if (number == code)
            text = LoadStringResource(id);
    return text + "\r\n\r\n" + projectPath;
}

void ShowReportError(int code, const wxString& projectPath) {
    AfxMessageBox(ReportErrorText(code, projectPath), MB_ICONEXCLAMATION);
}

bool CheckProjectExists(const wxString& projectPath) {
    // A folder at this path does not count as an existing project.
    if (wxFileName::FileExists(projectPath))
        return true;
    AfxMessageBox(LoadStringResource(316) + projectPath + LoadStringResource(313), MB_OK);
    return false;
}

} // namespace reportruns
