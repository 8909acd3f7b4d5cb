// The designer's real-data preview (notification 66) and drill-downs (67): the library asks, a
// stand-in for the program answers on worker threads as the program does, and the pages of the
// linked prints come back to the asker.
#include "platform/reportlib/ReportLinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <wx/filename.h>

namespace {

using namespace report_test;
using namespace std::chrono_literals;
using testing_support::TempDir;

// Saves a one-table project that prints the rows it is given.
void SaveListProject(const wxString& path) {
    const int job = OpenJobWithModel({"Asset.Description"});
    ASSERT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
    Dom dom(job);
    const int table = dom.Table("Asset");
    dom.Cell(dom.Line(table, "Data"), "Asset.Description");
    ASSERT_EQ(ProjectSave(job, nullptr), kOk);
    ProjectClose(job);
    CloseJob(job);
}

// Prints a list project on its own job linked to the asker, the way the program's preview and
// drill-down threads do; the link is undone before the job closes.
void PrintLinked(intptr_t link, int mode, const wxString& path, const wxString& firstRow,
                 std::atomic<int>* openJob = nullptr) {
    const int job = OpenJobWithModel({"Asset.Description"});
    if (openJob)
        *openJob = job;
    EXPECT_EQ(LinkJob(job, link, mode), kOk);
    // An abort that comes before the print has started ends it there.
    const int started = StartPrintSilent(job, 2, path, 0x800, nullptr);
    EXPECT_TRUE(started == kOk || started == kErrUserAbort) << started;
    if (started == kOk) {
        SetPrintOptionString(job, print_option_string::kTarget, "PRV");
        Print(job);
        std::vector<Row> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back({{"Asset.Description", firstRow + wxString::Format(" %d", i)}});
        const int rc = PrintTableRows(job, rows);
        EXPECT_TRUE(rc == kOk || rc == kErrUserAbort) << rc;
        EndPrint(job, 0);
    }
    EXPECT_EQ(LinkJob(job, 0, mode), kOk);
    if (openJob)
        *openJob = 0;
    CloseJob(job);
}

// The program's side of notification 66: one preview thread at a time, state 2 while it prints.
class DesignerPreviewAnswerer {
public:
    ~DesignerPreviewAnswerer() {
        if (thread_.joinable())
            thread_.join();
    }
    intptr_t Answer(const DesignerPreviewRequest& request) {
        switch (request.function) {
        case 1:
        case 5: {
            if (thread_.joinable())
                thread_.join();
            const wxString file(request.projectFile);
            const intptr_t link = request.linkValue;
            ReportEvent* state = request.stateEvent;
            thread_ = std::thread([this, file, link, state] {
                running_ = true;
                if (state)
                    state->Set();
                PrintLinked(link, link_mode::kDesignerPreview, file, "preview", &job_);
                wxRemoveFile(file);
                running_ = false;
                if (state)
                    state->Set();
            });
            return 1;
        }
        case 2:
        case 6:
            if (job_)
                AbortPrint(job_);
            return 1;
        case 3:
        case 7:
            if (job_)
                AbortPrint(job_);
            if (thread_.joinable())
                thread_.join();
            return 1;
        case 4:
            return running_ ? 2 : 0;
        default:
            return 1;
        }
    }

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<int> job_{0};
};

TEST(ReportLinks, TheDesignersPreviewGetsThePagesOfTheLinkedPrint) {
    TempDir dir;
    const wxString project = dir.File("Designed.lst");
    SaveListProject(project);
    DesignerPreviewAnswerer program;
    const int designer = OpenJob(-1);
    SetNotificationCallback(designer, [&](unsigned message, void* data, intptr_t) -> intptr_t {
        return message == notification::kDesignerPreview
                   ? program.Answer(*static_cast<DesignerPreviewRequest*>(data))
                   : 0;
    });
    PreviewLink link(link_mode::kDesignerPreview);
    ReportEvent state;
    EXPECT_EQ(RequestDesignerPreview(designer, preview_function::kState, link), 0) << "no preview runs yet";

    const wxString copy = TemporaryProjectCopy(project);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(wxFileName(copy).GetPath(), dir.Path()) << "the copy stays beside its project";
    EXPECT_EQ(
        RequestDesignerPreview(designer, preview_function::kStart, link, copy, "Real data", 0, {}, &state),
        1);
    ASSERT_TRUE(link.WaitForDeliveries(1, 10s));
    EXPECT_EQ(link.Pages()->at(0).Texts(), (std::vector<wxString>{"preview 0", "preview 1", "preview 2"}));
    // A second start waits for the first thread; both deliver.
    const wxString second = TemporaryProjectCopy(project);
    EXPECT_EQ(
        RequestDesignerPreview(designer, preview_function::kStart, link, second, "Real data", 0, {}, &state),
        1);
    EXPECT_EQ(RequestDesignerPreview(designer, preview_function::kAbortAndWait, link), 1);
    EXPECT_EQ(RequestDesignerPreview(designer, preview_function::kState, link), 0);
    EXPECT_FALSE(wxFileName::FileExists(copy));
    EXPECT_FALSE(wxFileName::FileExists(second));
    EXPECT_TRUE(state.IsSet());
    // The linked prints left nothing in the preview store of their paths.
    EXPECT_EQ(GetPreview(copy), nullptr);
    CloseJob(designer);
}

TEST(ReportLinks, LinkValuesAreCheckedAndAPrintWithoutLinkGoesToThePreviewStore) {
    TempDir dir;
    const wxString project = dir.File("Plain.lst");
    SaveListProject(project);
    const int job = OpenJobWithModel({"Asset.Description"});
    intptr_t gone = 0;
    {
        PreviewLink link(link_mode::kDrillDown);
        gone = link.Value();
        EXPECT_EQ(LinkJob(job, link.Value(), link_mode::kDesignerPreview), kErrBadParameter)
            << "the other mode";
        EXPECT_EQ(LinkJob(job, link.Value(), 2), kErrBadParameter) << "no such mode";
        EXPECT_EQ(LinkJob(job, link.Value(), link_mode::kDrillDown), kOk);
        EXPECT_EQ(LinkJob(job, 0, link_mode::kDrillDown), kOk);
    }
    EXPECT_EQ(LinkJob(job, gone, link_mode::kDrillDown), kErrBadParameter) << "the asker has gone";
    EXPECT_EQ(LinkJob(-5, 0, 1), kErrBadJob);
    // Unlinked, the print's pages are kept for the project's path as before.
    ASSERT_EQ(StartPrintSilent(job, 2, project, 0x800, nullptr), kOk);
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    Print(job);
    ASSERT_EQ(PrintTableRows(job, {{{"Asset.Description", "plain"}}}), kOk);
    EndPrint(job, 0);
    ASSERT_NE(GetPreview(project), nullptr);
    DeletePreview(job, project, "");
    CloseJob(job);
}

// The program's side of notification 67: each start prints the seventh text's project on a
// thread of its own and answers a new key, from 1.
class DrillDownAnswerer {
public:
    ~DrillDownAnswerer() {
        for (auto& [key, thread] : threads_)
            thread.join();
    }
    intptr_t Answer(const DrillDownRequest& request) {
        if (request.kind == drilldown_kind::kEnd) {
            ended_.push_back(request.key);
            return 0;
        }
        if (request.kind != drilldown_kind::kStart)
            return 0;
        const intptr_t key = ++counter_;
        const wxString project(request.texts[6]), text(request.texts[7]);
        const intptr_t link = request.linkValue;
        threads_[key] = std::thread([=] { PrintLinked(link, link_mode::kDrillDown, project, text); });
        return key;
    }
    std::vector<intptr_t> ended_;

private:
    intptr_t counter_ = 0;
    std::map<intptr_t, std::thread> threads_;
};

TEST(ReportLinks, DrillDownsPrintTheirProjectIntoTheirOwnLink) {
    TempDir dir;
    const wxString project = dir.File("Notebook.lst");
    SaveListProject(project);
    DrillDownAnswerer program;
    const int preview = OpenJob(-1);
    SetNotificationCallback(preview, [&](unsigned message, void* data, intptr_t) -> intptr_t {
        return message == notification::kDrillDown ? program.Answer(*static_cast<DrillDownRequest*>(data))
                                                   : 0;
    });
    PreviewLink first(link_mode::kDrillDown), second(link_mode::kDrillDown);
    EXPECT_EQ(RequestDrillDown(preview, first, project, "Chairs"), 1);
    EXPECT_EQ(RequestDrillDown(preview, second, project, "Lamps"), 2);
    ASSERT_TRUE(first.WaitForDeliveries(1, 10s));
    ASSERT_TRUE(second.WaitForDeliveries(1, 10s));
    EXPECT_EQ(first.Pages()->at(0).Texts()[0], "Chairs 0");
    EXPECT_EQ(second.Pages()->at(0).Texts()[0], "Lamps 0");
    EXPECT_EQ(EndDrillDown(preview, 0), 0);
    EXPECT_EQ(program.ended_, std::vector<intptr_t>{0});
    CloseJob(preview);
    EXPECT_EQ(RequestDrillDown(preview, first, project, "closed"), kErrBadJob);
}

} // namespace
