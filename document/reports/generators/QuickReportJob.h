#pragma once
// CQuickReportJob: opens the job the quick report's project is built on and, for "Create Report and
// Design...", opens the project in the designer with the designer's real-data preview and its
// drill-downs served by report threads of the quick report's own. The threads print on jobs of
// their own and read through connections of their own; they are aborted and joined before the
// quick report goes, so no print outlives the dialog that started it.
#include "document/reports/generators/QuickReportProject.h"

#include <functional>
#include <memory>

class CDataFileApp;
namespace reportruns {
class CReportThreads;
}

namespace generators {

class CQuickReportJob {
public:
    explicit CQuickReportJob(CDataFileApp& app);
    // Ends the threads (aborting their prints) and closes the job.
    ~CQuickReportJob();
    CQuickReportJob(const CQuickReportJob&) = delete;
    CQuickReportJob& operator=(const CQuickReportJob&) = delete;

    // Opens the job (a job left open before is closed first) and builds the project on it; the
    // build's result, or the failed open's code after its message.
    int OpenJobAndBuildProject(const wxString& projectPath, const QuickReportChoices& choices,
                               const std::vector<PrintField>& fields);
    // Builds the project and runs the designer on it over the window; false when it could not
    // run (the reason was shown).
    bool Design(void* window, const wxString& projectPath, const QuickReportChoices& choices,
                const std::vector<PrintField>& fields);
    // Aborts and joins every print of the threads and closes the job.
    void Close();

    int Job() const { return m_job; }
    reportruns::CReportThreads& Threads() { return *m_threads; }

private:
    void CloseJob();

    CDataFileApp& m_app;
    std::unique_ptr<reportruns::CReportThreads> m_threads;
    int m_job = 0;
    // The blocks whose addresses the library holds while the designer runs (options 162 and 237).
    struct TextBlock {
        wxString texts[10];
    };
    TextBlock m_drillDown;
    TextBlock m_textBlock;
};

} // namespace generators
