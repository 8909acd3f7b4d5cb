/*
 * Opens the report library's designer for lists, labels and cards. Each command takes the same
 * path: open a job, set its options, declare the fields or sample data, run the designer, close
 * the job. The list commands also publish the job in m_state.currentJob while it is open and lend
 * the library pointers to blocks of the report state, which ReleasePreviewBlock withdraws before
 * the job is closed. The label and card commands share two functions that differ by a flag and
 * touch none of that state.
 */
#include "document/reports/runs/DesignerCommands.h"

#include "document/app/CollectApp.h"
#include "data/datafile/DisplayRecord.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "domain/reports/feed/ReportFeed.h"
#include "domain/reports/jobs/AdoReportPath.h"
#include "document/reports/runs/ListReportRuns.h"
#include "domain/reports/jobs/ReportJob.h"
#include "domain/reports/jobs/ReportThreads.h"

#include <wx/filefn.h>

using namespace reportlib;

namespace {

constexpr const char* kExtensionModule = "cmll27ex.llx";
// In this row and the next the last digit tells the kind of project: 1 label, 2 list, 3 card.
constexpr int kNewListProject = 0x802, kNewLabelProject = 0x801, kNewCardProject = 0x803;
constexpr int kChooseList = 0x8002, kChooseLabel = 0x8001, kChooseCard = 0x8003;

// Makes the report folder the working folder until the end of the scope (or until Leave), and
// goes back to the folder there was before.
class WorkingFolder {
public:
    // The folder to return to is read at construction, so the object has to exist before anything
    // changes the working folder.
    WorkingFolder() : previous_(wxGetCwd()) {}
    // The commands return early in several places; the destructor brings the folder back on each
    // of them.
    ~WorkingFolder() { Restore(); }
    void Enter(const wxString& folder) {
        // If the change fails, changed_ stays false and Restore leaves the folder alone.
        if (!folder.empty())
            changed_ = wxSetWorkingDirectory(folder);
    }
    void Restore() {
        if (changed_)
            wxSetWorkingDirectory(previous_);
        // Clearing the flag makes a second Restore, such as the destructor's after an explicit
        // one, do nothing.
        changed_ = false;
    }

private:
    wxString previous_;
    bool changed_ = false;
};

wxString ReportPath(CCollectApp& app, const wxString& fileName) {
    return reportruns::GetReportPath(app.GetReportsFolder(), fileName);
}

// A project chosen by select-project-file; false when the user cancelled or the choice failed.
bool ChooseProject(int job, void* window, int type, wxString& path) {
    // The buffer carries the path both ways: in goes the starting path or pattern, such as "*.lst"
    // in the report folder, and out comes the chosen file. It is filled with zeros and at most
    // capacity - 1 characters are copied, so the text stays terminated.
    std::vector<wchar_t> buffer(reportruns::kProjectPathCapacity, L'\0');
    const std::wstring initial = path.ToStdWstring();
    std::copy_n(initial.begin(), std::min(initial.size(), buffer.size() - 1), buffer.begin());
    if (SelectProjectFile(job, window, wxString(), type, buffer.data(), reportruns::kProjectPathCapacity, 0) <
        0)
        return false;
    // Reached only after a successful choice; otherwise the caller's path keeps its old value.
    path = wxString(buffer.data());
    return true;
}

} // namespace

void CDesignerCommands::ShowDesignerError() {
    // The string table's number of this text belongs to another message here.
    AfxMessageBox("Error by calling LlDefineLayout", MB_ICONWARNING);
}

bool CDesignerCommands::OpenReportJob(int& job) {
    int opened = 0;
    // The caller's `job` is written only on success, so a failed opening leaves it as it was.
    if (!reportruns::OpenReportJob(opened))
        return false;
    SetOption(opened, 100, 1);
    SetOption(opened, 51, 0);
    job = opened;
    // The report threads answer the designer's real-data preview and the drill-downs.
    if (m_state.threads)
        m_state.threads->AttachTo(opened);
    return true;
}

const reportruns::DesignerPreviewBlock* CDesignerCommands::PreviewBlock() const {
    return m_state.threads ? &m_state.threads->PreviewBlock() : nullptr;
}

void CDesignerCommands::DeclareListSamples(int job, const wxString& projectPath, bool adoOpen) {
    // The project decides the record kind and with it the sample table, so the path must be final
    // before this call.
    const reportruns::ReportRecordKind kind = reportruns::RecordKindOfProject(job, projectPath);
    CADODatabase* connection = adoOpen ? m_app.GetAdoDatabase() : nullptr;
    feed::ReportFeedContext context;
    context.period = m_state.Period();
    context.ado = connection;
    if (connection) {
        reportruns::DeclareDesignerSampleTable(job, kind, true, true, *connection, context);
        return;
    }
    // Without a connection the designer still gets the data model with its samples.
    DeclareTable(job, "LLStaticTable", wxString());
    feed::DefineReportDataModel(job, nullptr, true, context.period);
}

void CDesignerCommands::PreparePreviewBlock(int job, const wxString& projectPath) {
    // Cut to one character less than the capacity, which leaves room for the terminating zero.
    if (m_state.threads)
        m_state.threads->PrepareDesignerPreview(projectPath.Left(reportruns::kProjectPathCapacity - 1));
    // The options take addresses as numbers. The blocks must therefore stay alive until
    // ReleasePreviewBlock sets the options back to 0. Without report threads the address is null
    // and the preview options are 0 from the start.
    const intptr_t block = reinterpret_cast<intptr_t>(PreviewBlock());
    SetOption(job, kOptionPreviewBlock, block);
    SetOption(job, kOptionPreviewBlockToo, block);
    SetOption(job, kOptionTextBlock, reinterpret_cast<intptr_t>(&m_state.textBlock));
    SetOption(job, kOptionDrillDownBlock, reinterpret_cast<intptr_t>(&m_state.drillDown));
}

// Needs the job still open, so it comes before CloseJob. The options are cleared first, so that
// the job no longer names the blocks when the preview is ended.
void CDesignerCommands::ReleasePreviewBlock(int job) {
    SetOption(job, kOptionDrillDownBlock, 0);
    SetOption(job, kOptionPreviewBlockToo, 0);
    SetOption(job, kOptionTextBlock, 0);
    SetOption(job, kOptionPreviewBlock, 0);
    // A preview print still running ends before its job's designer goes.
    if (m_state.threads)
        m_state.threads->EndDesignerPreview();
}

void CDesignerCommands::OnCreateNewReport() {
    ui::WaitCursor wait;
    const wxString folder = ReportPath(m_app, wxString());
    const wxString projectPath = ReportPath(m_app, "*.lst");
    WorkingFolder workingFolder;
    workingFolder.Enter(folder);
    int job = 0;
    // Nothing to undo here except the folder, which the destructor of workingFolder puts back;
    // currentJob has not been set yet.
    if (!OpenReportJob(job))
        return;
    m_state.currentJob = job;
    for (int number : {100, 43, 118, 117, 0, 20})
        SetOption(job, number, 1);
    SetStringOption(job, 32, LoadStringResource(43));
    SetStringOption(job, 31, LoadStringResource(43));
    SetOption(job, 9, 1);
    SetOption(job, 83, 24);
    SetOption(job, 99, 2);
    SetOption(job, 22, 1);
    SetStringOption(job, 12, kExtensionModule);
    // A new report is not designed without the connection: the job is closed and currentJob reset.
    // OnEditReport only warns and goes on.
    if (!m_app.OpenAdoConnection(true)) {
        AfxMessageBox(130, MB_ICONWARNING);
        CloseJob(job);
        m_state.currentJob = 0;
        return;
    }
    // There is no project file yet, so the record kind is asked for with the "*.lst" pattern; the
    // preview block below gets an empty path.
    DeclareListSamples(job, projectPath, true);
    PreparePreviewBlock(job, wxString());
    if (RunDesigner(job, m_host.ParentWindow(), "Designer", kNewListProject, wxString()) < 0)
        ShowDesignerError();
    // The order is fixed: withdraw the blocks, close the job, then clear currentJob, so that it
    // does not keep the handle of a closed job.
    ReleasePreviewBlock(job);
    CloseJob(job);
    m_state.currentJob = 0;
}

void CDesignerCommands::OnEditReport() {
    ui::WaitCursor wait;
    const wxString folder = ReportPath(m_app, wxString());
    wxString projectPath = ReportPath(m_app, "*.lst");
    WorkingFolder workingFolder;
    int job = 0;
    if (!OpenReportJob(job))
        return;
    m_state.currentJob = job;
    workingFolder.Enter(folder);
    SetOption(job, 0, 1);
    SetOption(job, 20, 1);
    SetOption(job, 22, 1);
    SetStringOption(job, 32, LoadStringResource(123));
    SetStringOption(job, 12, kExtensionModule);
    SetOption(job, 9, 1);
    SetOption(job, 83, 24);
    // The choice needs an open job and has to come before the declarations, because the chosen
    // project determines the sample data. On success projectPath changes from the pattern to the
    // chosen file.
    if (!ChooseProject(job, m_host.ParentWindow(), kChooseList, projectPath)) {
        CloseJob(job);
        // The closed job is no longer the current one.
        m_state.currentJob = 0;
        return;
    }
    const bool adoOpen = m_app.OpenAdoConnection(true);
    if (!adoOpen)
        AfxMessageBox(130, MB_ICONWARNING);
    // With adoOpen false the designer still opens, on the static table and the data model.
    DeclareListSamples(job, projectPath, adoOpen);
    PreparePreviewBlock(job, projectPath);
    if (RunDesigner(job, m_host.ParentWindow(), LoadStringResource(281), int(ProjectType::List),
                    projectPath) < 0)
        ShowDesignerError();
    ReleasePreviewBlock(job);
    CloseJob(job);
    m_state.currentJob = 0;
}

// The job is opened through reportruns directly and not through the member of the same name, so
// the report threads are not attached and currentJob stays untouched.
void CDesignerCommands::CreateLabelsOrCards(bool cards) {
    ui::WaitCursor wait;
    const wxString folder = ReportPath(m_app, wxString());
    WorkingFolder workingFolder;
    int job = 0;
    if (!reportruns::OpenReportJob(job))
        return;
    for (int number : {100, 43, 118, 117})
        SetOption(job, number, 1);
    workingFolder.Enter(folder);
    SetOption(job, 0, 1);
    SetOption(job, 22, cards ? 1 : 0);
    SetOption(job, 9, 1);
    const wxString title = cards ? LoadStringResource(685) : wxString("Stowly Labels");
    SetStringOption(job, 32, title);
    SetStringOption(job, 29, title);
    SetStringOption(job, 12, kExtensionModule);
    SetOption(job, 83, 24);
    // Declared before the designer starts, so that the fields are there to be placed on the label
    // or card.
    feed::DefineLabelDesignFields(job);
    if (RunDesigner(job, m_host.ParentWindow(), "Designer", cards ? kNewCardProject : kNewLabelProject,
                    wxString()) < 0)
        ShowDesignerError();
    CloseJob(job);
}

// Unlike creating, editing does not change the working folder; the pattern given to the file
// choice already carries the report folder.
void CDesignerCommands::EditLabelsOrCards(bool cards) {
    ui::WaitCursor wait;
    wxString projectPath = ReportPath(m_app, cards ? "*.crd" : "*.lbl");
    int job = 0;
    if (!reportruns::OpenReportJob(job))
        return;
    SetOption(job, 100, 1);
    if (cards)
        SetOption(job, 43, 1);
    SetOption(job, 118, 1);
    SetOption(job, 117, 1);
    SetOption(job, 0, 1);
    SetStringOption(job, 12, kExtensionModule);
    SetOption(job, 83, 24);
    SetOption(job, 9, 1);
    if (ChooseProject(job, m_host.ParentWindow(), cards ? kChooseCard : kChooseLabel, projectPath)) {
        feed::DefineLabelDesignFields(job);
        if (RunDesigner(job, m_host.ParentWindow(), "Designer",
                        int(cards ? ProjectType::Card : ProjectType::Label), projectPath) < 0)
            ShowDesignerError();
    }
    // Reached after a cancelled choice, a failed designer and a normal end alike, so the job is
    // closed once on each path.
    CloseJob(job);
}

void CDesignerCommands::OnCreateLabels() {
    CreateLabelsOrCards(false);
}

void CDesignerCommands::DesignNewFileCard() {
    CreateLabelsOrCards(true);
}

void CDesignerCommands::OnEditLabels() {
    EditLabelsOrCards(false);
}

void CDesignerCommands::EditFileCards() {
    EditLabelsOrCards(true);
}
