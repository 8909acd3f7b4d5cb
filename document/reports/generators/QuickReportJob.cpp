/*
 * Keeps one report job for the quick report, builds the project on it and can run the designer
 * there. Each open closes the job held before, so at most one is held, and m_job is 0 when there
 * is none. The report threads end before that job is closed. The designer reaches the preview,
 * text and drill-down blocks through raw addresses, which are withdrawn once it returns.
 */
#include "document/reports/generators/QuickReportJob.h"

#include "data/datafile/DataFileApp.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "domain/reports/feed/ReportFeed.h"
#include "domain/reports/jobs/AdoReportPath.h"
#include "domain/reports/jobs/ReportThreads.h"

namespace generators {

namespace {
constexpr int kOptionPreviewBlock = 141, kOptionPreviewBlockToo = 143, kOptionDrillDownBlock = 162,
              kOptionTextBlock = 237;
constexpr int kListProject = 2;
constexpr unsigned kErrorOpeningAdo = 130;
} // namespace

CQuickReportJob::CQuickReportJob(CDataFileApp& app)
    : m_app(app), m_threads(std::make_unique<reportruns::CReportThreads>(app)) {}

// The threads are reset by hand because members are destroyed in reverse order: the text blocks,
// declared after m_threads, would otherwise go before the threads do.
CQuickReportJob::~CQuickReportJob() {
    // The threads first: a preview or drill-down still printing is aborted and waited for.
    m_threads.reset();
    CloseJob();
}

// The new thread set is made before the assignment destroys the old one, so m_threads is not null
// afterwards and the object can open another job.
void CQuickReportJob::Close() {
    m_threads = std::make_unique<reportruns::CReportThreads>(m_app);
    CloseJob();
}

void CQuickReportJob::CloseJob() {
    if (m_job > 0)
        reportlib::CloseJob(m_job);
    m_job = 0;
}

// m_job is set before the build, so the job of a failed build is still closed by Close or by the
// next open. A failed open that leaves 0 in `job` returns -1, because callers test for a negative
// result.
int CQuickReportJob::OpenJobAndBuildProject(const wxString& projectPath, const QuickReportChoices& choices,
                                            const std::vector<PrintField>& fields) {
    CloseJob();
    int job = 0;
    if (!m_threads->OpenReportJob(job))
        return job < 0 ? job : -1;
    m_job = job;
    return BuildQuickReportProject(m_job, projectPath, choices, fields);
}

bool CQuickReportJob::Design(void* window, const wxString& projectPath, const QuickReportChoices& choices,
                             const std::vector<PrintField>& fields) {
    // Checked before the job is touched: without a connection the job of an earlier call stays as
    // it was.
    if (!m_app.OpenAdoConnection(true) || !m_app.GetAdoDatabase()) {
        AfxMessageBox(kErrorOpeningAdo, MB_ICONEXCLAMATION);
        return false;
    }
    if (OpenJobAndBuildProject(projectPath, choices, fields) < 0)
        return false;
    feed::ReportFeedContext context;
    context.ado = m_app.GetAdoDatabase();
    reportruns::DeclareDesignerSampleTable(m_job, reportruns::ReportRecordKind::Asset, true, false,
                                           *m_app.GetAdoDatabase(), context);

    m_threads->PrepareDesignerPreview(projectPath);
    const auto preview = reinterpret_cast<intptr_t>(&m_threads->PreviewBlock());
    reportlib::SetOption(m_job, kOptionPreviewBlock, preview);
    reportlib::SetOption(m_job, kOptionPreviewBlockToo, preview);
    reportlib::SetOption(m_job, kOptionTextBlock, reinterpret_cast<intptr_t>(&m_textBlock));
    reportlib::SetOption(m_job, kOptionDrillDownBlock, reinterpret_cast<intptr_t>(&m_drillDown));
    const int designed = reportlib::RunDesigner(m_job, window, "Designer", kListProject, projectPath);
    // The string table's number of this text belongs to another message here.
    if (designed < 0)
        AfxMessageBox("Error by calling LlDefineLayout", MB_ICONEXCLAMATION);
    // A 0 takes each block's address back from the library before the preview behind it is ended.
    for (int option : {kOptionDrillDownBlock, kOptionPreviewBlockToo, kOptionTextBlock, kOptionPreviewBlock})
        reportlib::SetOption(m_job, option, 0);
    m_threads->EndDesignerPreview();
    // A failed designer leaves the job open; the dialog's Close closes it.
    if (designed >= 0)
        CloseJob();
    return designed >= 0;
}

} // namespace generators
