// The report engine's windows under Xvfb, driven by clicks and keys: the print options of a
// print (a PDF file, Cancel), the progress box with its Abort, the preview of every page and its
// drill-down into a further report in a second frame, and the choice of a project file.
#include "platform/reportlib/wx/ReportWindows.h"
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "platform/reportlib/wx/ReportPreviewFrame.h"
#include "platform/reportlib/wx/ReportProgressBox.h"
#include "tests/support/PdfTools.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/reports/PrintOptionsInput.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <map>
#include <thread>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using namespace report_test;
using namespace std::chrono_literals;
using namespace testing_support;
using reportwx::CReportPreviewFrame;
using reportwx::CReportWindows;

// A list project of one table of descriptions; with `drillDown`, its lines lead to that project.
void SaveListProject(const wxString& path, const wxString& drillDown = {}) {
    const int job = OpenJobWithModel({"Asset.Description"});
    // The ASSERT macros leave a function with a plain return, which is why this helper is void. A
    // failure here ends the helper and not the test that called it.
    ASSERT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
    Dom dom(job);
    dom.TextObject("Trovella_Report_Title", 10000, 5000, 150000, 10000);
    const int table = dom.Table("Asset");
    // A bare file name is enough: the drill-down test passes "Details.lst", and the hot spots of
    // the printed pages then carry the full path beside the linking project.
    if (!drillDown.empty())
        dom.Set(table, "DrillDown.Project", drillDown);
    dom.Cell(dom.Line(table, "Data"), "Asset.Description", 120000);
    ASSERT_EQ(ProjectSave(job, nullptr), kOk);
    ProjectClose(job);
    CloseJob(job);
}

std::vector<Row> Rows(const wxString& prefix, int count) {
    std::vector<Row> rows;
    // Numbers start at 1 and are padded to three digits, so Rows("Item", 80) ends with "Item 080",
    // the text a test looks for to prove that the last row was printed.
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"Asset.Description", wxString::Format("%s %03d", prefix, i)}});
    return rows;
}

// The program's side of a drill-down: each start prints the seventh text's project on a thread
// of its own, linked to the asker, with the clicked text as its rows; an end with key 0 waits
// for every thread.
class DrillDownProgram {
public:
    // Destroying a std::thread that is still joinable terminates the process, so the threads are
    // joined here as well, for a test that leaves early without the end request.
    ~DrillDownProgram() { JoinAll(); }
    // Returns as soon as the thread is started, without waiting for its print; the asker gets the
    // key while the report is still being made.
    intptr_t Answer(const DrillDownRequest& request) {
        if (request.kind == drilldown_kind::kEnd) {
            ends.push_back(request.key);
            // An end with another key is only noted in `ends`; its thread is joined later, by key
            // 0 or by the destructor.
            if (request.key == 0)
                JoinAll();
            return 0;
        }
        // Counting up before use makes the first key 1, which keeps 0 free for the end request
        // that means every thread.
        const intptr_t key = ++counter_;
        // The thread may still run when this call has returned, so it works on its own copies of
        // the texts and not on the request. Index 6 is the seventh text, index 7 the clicked one.
        const wxString project(request.texts[6]), text(request.texts[7]);
        const intptr_t link = request.linkValue;
        // Captures by value: the job, its link and its texts belong to the thread alone. It
        // touches no member of the class, so `ends` and `threads_` need no lock against it.
        threads_[key] = std::thread([=] {
            const int job = OpenJobWithModel({"Asset.Description"});
            // The link is made before the print starts and is taken back before the job closes.
            // Both closing steps stand outside the `if`, so they also run when the start fails.
            LinkJob(job, link, link_mode::kDrillDown);
            if (StartPrintSilent(job, 2, project, 0x800, nullptr) == kOk) {
                SetPrintOptionString(job, print_option_string::kTarget, "PRV");
                DefineField(job, "Trovella_Report_Title", "Details of " + text);
                Print(job);
                // A click on "Item 002" gives the rows "Item 002 001" to "Item 002 003".
                PrintTableRows(job, Rows(text, 3));
                EndPrint(job, 0);
            }
            LinkJob(job, 0, link_mode::kDrillDown);
            CloseJob(job);
        });
        return key;
    }
    std::vector<intptr_t> ends;

private:
    void JoinAll() {
        for (auto& [key, thread] : threads_)
            if (thread.joinable())
                thread.join();
    }
    intptr_t counter_ = 0;
    std::map<intptr_t, std::thread> threads_;
};

class ReportWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        // The printers the program's lister would give.
        reportwx::SetPrinterLister([] {
            return std::vector<reportwx::DesktopPrinterName>{{"Office Laser", false}, {"Print to File", true}};
        });
        // The engine is handed the address of a fixture member, so this must be in place before a
        // test starts a job and be taken back while the fixture still lives.
        SetReportUi(&windows);
        project = dir.File("Assets.lst");
        SaveListProject(project);
    }
    // Runs after a failed ASSERT too, and before the fixture's members are destroyed, so the
    // engine is not left pointing at a dead `windows`.
    void TearDown() override {
        SetReportUi(nullptr);
        reportwx::SetPrinterLister(nullptr);
    }

    // A job that has started printing the project, as a run has it before its options.
    int StartedJob(const wxString& path) {
        const int job = OpenJobWithModel({"Asset.Description"});
        SetStringOption(job, string_option::kProjectPath, path);
        // EXPECT and not ASSERT, as a fatal check cannot be used in a function that returns a
        // value; the job number is returned even when the start failed.
        EXPECT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, "All Assets"), kOk);
        return job;
    }
    // Prints the page and the rows and ends the print.
    int PrintRows(int job, int rows) {
        DefineField(job, "Trovella_Report_Title", "Assets");
        Print(job);
        const int rc = PrintTableRows(job, Rows("Item", rows));
        // The print is ended whatever the rows answered; the caller gets the result of the rows,
        // not that of the end.
        EndPrint(job, 0);
        return rc;
    }

    // Declared first and so destroyed last, after the windows that may have worked with its files.
    TempDir dir;
    CReportWindows windows;
    wxString project;
};

TEST_F(ReportWindowsTest, ThePdfTargetWritesTheChosenFile) {
    const int job = StartedJob(project);
    const wxString pdf = dir.File("chosen.pdf");
    // The handler has to be registered before PrintOptionsDialog is called, since that call
    // returns only once the modal dialog is closed, which the handler's click on OK does.
    WhenModalDialogShown([&](wxDialog& dialog) {
        // A cast to a reference throws if some other dialog turns up, so the steps below cannot
        // run against the wrong window.
        auto& options = dynamic_cast<reportwx::CPrintOptionsDlg&>(dialog);
        // It fits a screen of 1280 x 800 at the size it opens with.
        EXPECT_LE(dialog.GetSize().x, 1280);
        EXPECT_LE(dialog.GetSize().y, 800);
        // The target by its choice's own event, the file and OK by keys and clicks.
        ChooseTarget(options, 2);
        EXPECT_TRUE(options.FileText()->IsEnabled()) << "a file target asks for its file";
        EXPECT_FALSE(options.PrinterChoice()->IsEnabled());
        TypeTargetFile(options, pdf);
        EXPECT_EQ(options.FileText()->GetValue(), pdf);
        SaveClientAreaPng(dialog, "ReportPrintOptionsDlg.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    ASSERT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
    wchar_t target[16] = {};
    GetPrintOptionString(job, print_option_string::kTarget, target, 16);
    EXPECT_EQ(wxString(target), "PDF");
    EXPECT_EQ(PrintRows(job, 80), kOk);
    CloseJob(job);
    ASSERT_TRUE(wxFileExists(pdf));
    // At least two pages show that 80 rows ran over a page break; the search for "Item 080" shows
    // that the rows after it arrived as well.
    EXPECT_GE(PdfPageCount(pdf), 2);
    EXPECT_NE(PdfText(pdf).find("Item 080"), std::string::npos);
}

TEST_F(ReportWindowsTest, CancelAnswersTheAbortCodeAndAFileTargetNeedsItsFile) {
    const int job = StartedJob(project);
    RecordingPrompts prompts;
    WhenModalDialogShown([&](wxDialog& dialog) {
        auto& options = dynamic_cast<reportwx::CPrintOptionsDlg&>(dialog);
        // SetSelection and ChangeValue send no events, unlike the choice and typing in the test
        // above, so the refusal has to come from what OK itself finds in the controls.
        options.TargetChoice()->SetSelection(2);
        options.FileText()->ChangeValue("");
        Click(*dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(dialog.IsShown()) << "OK without a file keeps the dialog open";
        EXPECT_EQ(prompts.messages.size(), 1u);
        // The refused OK left the dialog open, so it still has to be closed here for
        // PrintOptionsDialog to return.
        Click(*dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kErrUserAbort);
    // The print was started before the options were asked, so it is ended even though nothing was
    // printed.
    EndPrint(job, 0);
    CloseJob(job);
}

TEST_F(ReportWindowsTest, TheProgressBoxAdvancesAndAbortStopsTheNextStep) {
    const int job = StartedJob(project);
    // The box belongs to the windows object and is found by job. The pointer is good only while
    // the print runs: after EndPrint the same lookup gives null.
    reportwx::CReportProgressBox* box = windows.ProgressBoxOf(job);
    ASSERT_NE(box, nullptr) << "the print shows its box";
    ASSERT_TRUE(WaitUntil([&] { return box->IsShown(); }));
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    DefineField(job, "Trovella_Report_Title", "Assets");
    Print(job);
    const std::vector<Row> rows = Rows("Row", 70);
    for (size_t i = 0; i < rows.size(); ++i) {
        DefineRow(job, rows[i]);
        int rc = PrintFields(job);
        // The page has no room for the row: after another Print the same fields are tried again,
        // with no new DefineRow. The box must still count 70 rows, not one more for the repeat.
        if (rc == kCallAgain) {
            Print(job);
            rc = PrintFields(job);
        }
        // Whole-number percentages: row index 35 of 70 gives 50 and the last, 69, gives 98. Each
        // step must answer kOk, so that the abort code below can only come from the click.
        ASSERT_EQ(SetProgress(job, "Printing report...", int(i * 100 / rows.size())), kOk);
    }
    EXPECT_EQ(box->Rows(), 70);
    EXPECT_TRUE(box->PageText()->GetLabel().StartsWith("Page 2")) << box->PageText()->GetLabel();
    SaveClientAreaPng(*box, "ReportProgressBox.png");
    Click(*box->AbortButton());
    // The click itself interrupts nothing here; the printing side learns of it from the answer to
    // its next progress call.
    EXPECT_EQ(SetProgress(job, "Printing report...", 99), kErrUserAbort) << "Abort stops the print";
    EndPrint(job, 0);
    EXPECT_EQ(windows.ProgressBoxOf(job), nullptr) << "the box goes with the print";
    DeletePreview(job, project, "");
    CloseJob(job);
}

TEST_F(ReportWindowsTest, ThePreviewShowsEveryPageAndPagesByKeysAndClicks) {
    const int job = StartedJob(project);
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    ASSERT_EQ(PrintRows(job, 150), kOk);
    const auto pages = GetPreview(project);
    ASSERT_TRUE(pages);
    const int count = int(pages->size());
    // With three pages or more, page 2 is not the last one, so the End key below has a page to
    // move to.
    ASSERT_GE(count, 3);
    // The checks sit in a callback, and a callback that never ran would fail none of them; this
    // flag makes that case fail.
    bool shown = false;
    windows.onPreviewShown = [&](CReportPreviewFrame& frame) {
        shown = true;
        ASSERT_TRUE(ShowAndActivate(frame));
        // It opens within a screen of 1280 x 800, its page scrolled rather than cut.
        EXPECT_LE(frame.GetSize().x, 1280);
        EXPECT_LE(frame.GetSize().y, 800);
        EXPECT_EQ(frame.PageCount(), count);
        EXPECT_EQ(frame.PageText()->GetLabel(), wxString::Format("Page 1 of %d", count));
        Click(*frame.NextButton());
        EXPECT_EQ(frame.PageText()->GetLabel(), wxString::Format("Page 2 of %d", count));
        // Keys go to the window with the focus, so the canvas takes it after the click on the
        // button.
        frame.Canvas()->SetFocus();
        PressKey(WXK_END);
        // CurrentPage counts from 0 while the label counts from 1: of three pages the last is
        // index 2 and reads "Page 3 of 3".
        EXPECT_EQ(frame.CurrentPage(), count - 1);
        EXPECT_FALSE(frame.NextButton()->IsEnabled());
        PressKey(WXK_HOME);
        EXPECT_EQ(frame.CurrentPage(), 0);
        PressKey('+');
        EXPECT_DOUBLE_EQ(frame.Zoom(), 1.5);
        PressKey('-');
        PressKey('-');
        EXPECT_DOUBLE_EQ(frame.Zoom(), 0.75);
        SaveClientAreaPng(frame, "ReportPreviewFrame.png");
        PressKey(WXK_ESCAPE);
    };
    EXPECT_EQ(ShowPreview(job, project, "", nullptr), kOk);
    EXPECT_TRUE(shown);
    DeletePreview(job, project, "");
    CloseJob(job);
}

// Print in the preview prints the pages it shows: here to a PDF file chosen in its options.
TEST_F(ReportWindowsTest, ThePreviewPrintsItsPagesToTheChosenFile) {
    const int job = StartedJob(project);
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    ASSERT_EQ(PrintRows(job, 150), kOk);
    const auto pages = GetPreview(project);
    ASSERT_TRUE(pages);
    const wxString pdf = dir.File("from-preview.pdf");
    // Filled inside the callback and checked after ShowPreview, so that the frame need not be
    // touched once it has closed.
    wxString status;
    windows.onPreviewShown = [&](CReportPreviewFrame& frame) {
        ASSERT_TRUE(ShowAndActivate(frame));
        WhenModalDialogShown([&](wxDialog& dialog) {
            auto& options = dynamic_cast<reportwx::CPrintOptionsDlg&>(dialog);
            EXPECT_EQ(options.TargetChoice()->FindString("Preview"), wxNOT_FOUND) << "no preview of a preview";
            // Looked up by its text, because this list lacks the preview entry and positions need
            // not match those of the full list.
            ChooseTarget(options, options.TargetChoice()->FindString("PDF file"));
            TypeTargetFile(options, pdf);
            Click(*dialog.FindWindow(wxID_OK));
        });
        Click(*frame.PrintButton());
        WaitForIdle();
        // Without a status bar the text stays empty and the comparison below fails, instead of the
        // test crashing on a null pointer.
        status = frame.GetStatusBar() ? frame.GetStatusBar()->GetStatusText() : wxString();
        PressKey(WXK_ESCAPE);
    };
    EXPECT_EQ(ShowPreview(job, project, "", nullptr), kOk);
    EXPECT_EQ(status, wxString::Format("%d pages printed.", int(pages->size())));
    ASSERT_TRUE(wxFileExists(pdf));
    EXPECT_EQ(PdfPageCount(pdf), int(pages->size()));
    EXPECT_NE(PdfText(pdf).find("Item 150"), std::string::npos);
    DeletePreview(job, project, "");
    CloseJob(job);
}

TEST_F(ReportWindowsTest, ADrillDownOpensItsReportInASecondFrameAndClosingEndsIt) {
    const wxString details = dir.File("Details.lst");
    SaveListProject(details);
    const wxString linked = dir.File("Linked.lst");
    SaveListProject(linked, "Details.lst"); // beside the project
    DrillDownProgram program;
    const int job = StartedJob(linked);
    // `data` is cast only after the message is known to be a drill-down; other notifications are
    // answered with 0.
    SetNotificationCallback(job, [&](unsigned message, void* data, intptr_t) -> intptr_t {
        return message == notification::kDrillDown ? program.Answer(*static_cast<DrillDownRequest*>(data))
                                                   : 0;
    });
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    ASSERT_EQ(PrintRows(job, 5), kOk);
    const auto pages = GetPreview(linked);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->front().hotSpots.size(), 5u) << "each line leads to the details";
    EXPECT_EQ(pages->front().hotSpots[1].project, details);
    // Hot spots follow the rows from index 0, so index 1 is the second row, the one clicked below.
    EXPECT_EQ(pages->front().hotSpots[1].text, "Item 002");

    windows.onPreviewShown = [&](CReportPreviewFrame& frame) {
        ASSERT_TRUE(ShowAndActivate(frame));
        const pagedevice::Rect box = frame.Pages().front().hotSpots[1].box;
        // The box is in page coordinates and has to be turned into a canvas point; 5 in from the
        // left and half way down lies on the line's text area.
        ClickAt(*frame.Canvas(), frame.Canvas()->ClientPointOf(box.left + 5, box.top + box.height / 2));
        // The details are printed on a thread of their own, so the second frame comes some time
        // after the click.
        ASSERT_TRUE(WaitUntil([&] { return frame.DrillDownFrames().size() == 1; }, 10s))
            << "the drill-down opens its own preview";
        CReportPreviewFrame& second = *frame.DrillDownFrames().front();
        EXPECT_TRUE(second.IsShown());
        ASSERT_EQ(second.PageCount(), 1);
        const auto texts = second.Pages().front().Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Item 002 001"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Details of Item 002"), texts.end());
        SaveClientAreaPng(second, "ReportDrillDownFrame.png");
        // A click beside the lines asks for nothing.
        ClickAt(*frame.Canvas(), frame.Canvas()->ClientPointOf(5, 5));
        EXPECT_EQ(frame.PendingDrillDowns(), 0);
        // `second` must not be used from here on, as closing the preview also ends its
        // drill-downs.
        frame.Close();
    };
    EXPECT_EQ(ShowPreview(job, linked, "", nullptr), kOk);
    EXPECT_EQ(program.ends, std::vector<intptr_t>{0}) << "closing the preview ends its drill-downs";
    DeletePreview(job, linked, "");
    CloseJob(job);
}

TEST_F(ReportWindowsTest, TheProjectFileChoiceAnswersThePathOrTheCancelCode) {
    RecordingPrompts prompts;
    const int job = OpenJob(-1);
    prompts.QueuePath(project);
    wchar_t buffer[260] = {};
    const wxString start = dir.File("*.lst");
    // Copies the characters without a terminator; the zero-filled buffer supplies it, as long as
    // the path is shorter than 260. The buffer is both input, giving the start folder and pattern,
    // and output.
    std::copy_n(start.wc_str(), start.length(), buffer);
    ASSERT_EQ(SelectProjectFile(job, nullptr, "Open", 2, buffer, 260, 0), kOk);
    EXPECT_EQ(wxString(buffer), project);
    ASSERT_FALSE(prompts.fileChoices.empty());
    EXPECT_EQ(prompts.fileChoices.back().defaultFolder, wxString(dir.Path()));
    EXPECT_TRUE(prompts.fileChoices.back().filter.Contains("*.lst"));
    prompts.QueuePath("");
    EXPECT_EQ(SelectProjectFile(job, nullptr, "Open", 2, buffer, 260, 0), kErrUserAbort);
    CloseJob(job);
}

} // namespace
