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

int OpenNewListProject(int job, const wxString& projectPath) {
    const int rc = reportlib::ProjectOpen(job, kListProject, projectPath, kOpenAsNewProject);
    if (rc < 0)
        AfxMessageBox(kErrorOpenProject, MB_ICONEXCLAMATION);
    return rc;
}

void ShowLibraryErrorText(int code) {
    AfxMessageBox(reportlib::ErrorText(code), MB_OK);
}

void SaveAndCloseProject(int job) {
    reportlib::ProjectSave(job, nullptr);
    reportlib::ProjectClose(job);
}

} // namespace generators
