/*
 * Opens the designer on a new project or one read from a file, and returns when its modal window
 * closes. An unknown project kind or an unreadable file returns an error code before the window
 * exists; otherwise the result is kOk, whatever the user did there.
 */
#include "platform/reportlib/designer/ReportDesigner.h"

#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/designer/DesignerWindow.h"
#include "platform/ui/Prompt.h"

namespace reportdesigner {

int RunReportDesigner(wxWindow* parent, const wxString& title, int type, const wxString& projectPath,
                      const DeclaredNames& names, int designerJob) {
    // The low byte holds the project kind; kNewProjectFlag is tested on the whole value.
    const int kind = type & 0xff;
    if (kind < int(reportlib::ProjectType::Label) || kind > int(reportlib::ProjectType::Card))
        return reportlib::kErrBadParameter;
    reportlib::Project project;
    wxString path = projectPath;
    // A wildcard names the kind of file, not a file.
    if (path.find_first_of("*?") != wxString::npos)
        path.clear();
    if ((type & kNewProjectFlag) || path.empty()) {
        project = reportlib::NewProject(reportlib::ProjectType(kind));
        // A new project keeps the path it was given, even if that file exists; without the flag
        // the path is empty here.
        if (!(type & kNewProjectFlag) || !wxFileExists(path))
            path = (type & kNewProjectFlag) ? path : wxString();
    } else {
        wxString error;
        if (!reportlib::ReadProjectFile(path, project, error)) {
            AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
            return reportlib::kErrProjectFormat;
        }
    }
    DesignerWindow window(parent, title, DesignerDocument(std::move(project), path), names, designerJob);
    window.ShowModal();
    return reportlib::kOk;
}

int RunReportDesignerForJob(int job, wxWindow* parent, const wxString& title, int type,
                            const wxString& projectPath) {
    // The window keeps a reference to these names, which stay alive because the call blocks until
    // it closes.
    const DeclaredNames names = DeclaredNamesOfJob(job);
    return RunReportDesigner(parent, title, type, projectPath, names, job);
}

} // namespace reportdesigner
