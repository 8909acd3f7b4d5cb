/*
 * Brackets the build of a project on an already open report job: it creates the list project,
 * shows failures and left-out fields in message boxes, and saves and closes at the end.
 */
#include "document/reports/generators/ProjectBuild.h"

#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"


namespace generators {

namespace {
constexpr int kListProject = 2;
constexpr uint32_t kOpenAsNewProject = 0x50000000;
constexpr unsigned kErrorOpenProject = 2111;
} // namespace

// Callers must stop on a negative result, since there is then no project whose objects they could
// fill.
int OpenNewListProject(int job, const wxString& projectPath) {
    const int rc = reportlib::ProjectOpen(job, kListProject, projectPath, kOpenAsNewProject);
    if (rc < 0)
        AfxMessageBox(kErrorOpenProject, MB_ICONEXCLAMATION);
    return rc;
}

void ShowLibraryErrorText(int code) {
    AfxMessageBox(reportlib::ErrorText(code), MB_OK);
}

void TellFieldsLeftOut(const std::vector<wxString>& captions) {
    if (captions.empty())
        return;
    wxString names;
    for (const wxString& caption : captions)
        names += "\n    " + caption;
    AfxMessageBox("These fields do not fit across the page and are not in the report:" + names +
                      "\n\nChoose Landscape, fewer fields or narrower ones to print them.",
                  MB_OK | MB_ICONINFORMATION);
}

// Closes the project only; the job stays open, so the designer can then run on it with the saved
// file.
void SaveAndCloseProject(int job) {
    reportlib::ProjectSave(job, nullptr);
    reportlib::ProjectClose(job);
}

} // namespace generators
