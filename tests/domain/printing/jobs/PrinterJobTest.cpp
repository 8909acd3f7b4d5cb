/*
 * Drives CPrinterJob through test doubles and checks which pages print, what the status window is
 * told and how a job stops early. RecordingServices plays the printer dialog, the clock and the
 * main window, and hands out a RecordingStatus that writes to a StatusLog; NumberedJob notes the
 * callbacks it gets. PrintTo takes a device from the test, while Print needs a printer output,
 * which these services do not supply. A test sets the answers in the services before it starts the
 * job and reads the logs afterwards.
 */
#include "domain/printing/jobs/PrinterJob.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

using namespace printing;
using pagedevice::RecordingPageDevice;

namespace {

// What the status window was told, and a Cancel pressed after a given page.
struct StatusLog {
    wxString caption, jobLine;
    std::vector<wxString> pageLines, percents;
    std::vector<int> positions;
    int range = -1;
    // -1 means no cancel: pagesSeen counts up from 1 and does not meet it.
    int cancelAfterPages = -1;
    int pagesSeen = 0;
    bool destroyed = false;
};

// The log belongs to the services and is held by reference, because the job destroys the status
// window before a test looks at what it was told.
class RecordingStatus : public IPrintStatus {
public:
    explicit RecordingStatus(StatusLog& log) : m_log(log) {}
    ~RecordingStatus() override { m_log.destroyed = true; }
    void SetCaption(const wxString& caption) override { m_log.caption = caption; }
    void SetJobLine(const wxString& text) override { m_log.jobLine = text; }
    void SetPageLine(const wxString& text) override { m_log.pageLines.push_back(text); }
    void SetProgressRange(int upper) override { m_log.range = upper; }
    void SetProgress(int position) override { m_log.positions.push_back(position); }
    void SetPercentText(const wxString& text) override { m_log.percents.push_back(text); }
    // Counts first, then compares: with cancelAfterPages at 2 the first call gives 1 and goes on,
    // the second gives 2 and returns false, which cancels the job.
    bool ContinuePrinting() override { return ++m_log.pagesSeen != m_log.cancelAfterPages; }

private:
    StatusLog& m_log;
};

// The printer dialog answers with a range (or cancels); the clock moves by a fixed step.
class RecordingServices : public IPrintServices {
public:
    bool ChoosePrinter(CPrintInfo& info, wxWindow*) override {
        ++dialogs;
        if (!answer)
            return false;
        // Zero leaves the range as it came in, so a test can answer OK without choosing pages.
        if (from > 0)
            info.fromPage = from;
        if (to > 0)
            info.toPage = to;
        info.printerName = "Office Laser";
        info.portName = "usb://laser";
        info.printToFile = printToFile;
        return true;
    }
    std::unique_ptr<IPrintOutput> OpenPrinterOutput(const CPrintInfo&, wxWindow*) override { return nullptr; }
    std::unique_ptr<IPrintStatus> CreateStatus(wxWindow*) override {
        return std::make_unique<RecordingStatus>(log);
    }
    void EnableMainWindow(bool enable) override { mainWindow.push_back(enable); }
    // The clock moves before it answers: with a step of 20000 the calls return 20000, 40000 and so
    // on. With the default step of 0 it stands still.
    std::uint64_t TickCount() override { return tick += tickStep; }

    bool answer = true;
    int from = 0, to = 0;
    bool printToFile = false;
    int dialogs = 0;
    std::uint64_t tick = 0, tickStep = 0;
    std::vector<bool> mainWindow;
    StatusLog log;
};

// A job that prints its page number; with `pages` 0 it never sets its page count.
class NumberedJob : public CPrinterJob {
public:
    explicit NumberedJob(int pages) : m_pages(pages) {}
    void OnBeginPrinting(pagedevice::PageDevice&, CPrintInfo& info) override {
        ++begun;
        if (m_pages > 0)
            info.maxPage = m_pages;
    }
    void OnPrint(pagedevice::PageDevice& device, CPrintInfo& info) override {
        printed.push_back(info.curPage);
        device.DrawText(wxString::Format("page %d", info.curPage), {}, info.rectDraw);
    }
    void OnEndPrinting(CPrintInfo&) override { ++ended; }

    std::vector<int> printed;
    int begun = 0, ended = 0;

private:
    int m_pages;
};

class PrinterJobTest : public ::testing::Test {
protected:
    // SetPrintServices returns the services it replaces; the destructor puts them back, so that
    // the global setting does not point at this fixture's services after the test.
    PrinterJobTest() { m_previous = SetPrintServices(&services); }
    ~PrinterJobTest() override { SetPrintServices(m_previous); }
    RecordingServices services;
    testing_support::RecordingPrompts prompts;
    RecordingPageDevice device;

private:
    IPrintServices* m_previous = nullptr;
};

} // namespace

TEST_F(PrinterJobTest, PagesPrintInTheChosenOrderWithTheirStatus) {
    const struct {
        int pages, from, to;
        std::vector<int> printed;
    } cases[] = {
        {4, 0, 0, {1, 2, 3, 4}},
        {5, 2, 3, {2, 3}},
        {5, 4, 2, {4, 3, 2}}, // From after To: descending
        {3, 2, 9, {2, 3}},    // To beyond the last page stops at it
    };
    for (const auto& c : cases) {
        services.from = c.from;
        services.to = c.to;
        NumberedJob job(c.pages);
        RecordingPageDevice pages;
        EXPECT_TRUE(job.PrintTo(pages));
        EXPECT_EQ(job.printed, c.printed) << c.pages << " " << c.from << " " << c.to;
        EXPECT_EQ(pages.Pages().size(), c.printed.size());
        EXPECT_EQ(job.begun, 1);
        EXPECT_EQ(job.ended, 1);
    }
}

TEST_F(PrinterJobTest, TheStatusWindowCountsPagesAndPercent) {
    NumberedJob job(4);
    job.m_strTitle = "Warranty List";
    ASSERT_TRUE(job.PrintTo(device));
    const StatusLog& log = services.log;
    EXPECT_EQ(log.caption, "Printing Warranty List ..");
    EXPECT_EQ(log.jobLine, "Printing Warranty List on Office Laser on to Warranty List  ..");
    EXPECT_EQ(log.range, 4);
    EXPECT_EQ(log.percents, (std::vector<wxString>{"25 %", "50 %", "75 %", "100 %"}));
    ASSERT_EQ(log.pageLines.size(), 4u);
    EXPECT_EQ(log.pageLines[0], "Page 1 of 4, ?? left to end ..");
    EXPECT_TRUE(log.destroyed);
    // The main window is disabled for the job and enabled again after it.
    EXPECT_EQ(services.mainWindow, (std::vector<bool>{false, true}));
}

TEST_F(PrinterJobTest, TimeLeftFollowsTheAveragePage) {
    EXPECT_EQ(CPrinterJob::FormatTimeLeft(0, 5), "??");
    EXPECT_EQ(CPrinterJob::FormatTimeLeft(12, 1), "??");
    // Sixty still prints in seconds, while 61 is split into minutes and seconds, as is 125 = 2 *
    // 60 + 5. A single minute or second loses its plural ending.
    EXPECT_EQ(CPrinterJob::FormatTimeLeft(60, 5), "60 seconds");
    EXPECT_EQ(CPrinterJob::FormatTimeLeft(61, 5), "1 minute, 1 second");
    EXPECT_EQ(CPrinterJob::FormatTimeLeft(125, 5), "2 minutes, 5 seconds");
    EXPECT_EQ(CPrinterJob::FormatTimeLeft(1, 5), "1 second");
    // Pages of 20 seconds each: after the first, three more pages take a minute.
    services.tickStep = 20000; // one tick at the start, one after each page
    NumberedJob job(4);
    ASSERT_TRUE(job.PrintTo(device));
    ASSERT_EQ(services.log.pageLines.size(), 4u);
    // At page 2 one page has taken 20 seconds and pages 2, 3 and 4 are still to come: 3 * 20 = 60.
    EXPECT_EQ(services.log.pageLines[1], "Page 2 of 4, 60 seconds left to end ..");
}

TEST_F(PrinterJobTest, AJobWithoutAPageCountPrintsOnePage) {
    NumberedJob job(0);
    ASSERT_TRUE(job.PrintTo(device));
    EXPECT_EQ(job.printed, (std::vector<int>{1}));
    // maxPage was left alone, so the range follows the open-ended limit and not the one page that
    // printed.
    EXPECT_EQ(services.log.range, kNoLastPage - 1);
}

TEST_F(PrinterJobTest, CancelEndsThePageAndTheJob) {
    services.log.cancelAfterPages = 2;
    NumberedJob job(5);
    job.PrintTo(device);
    EXPECT_TRUE(job.WasCancelled());
    EXPECT_EQ(job.printed, (std::vector<int>{1, 2}));
    // The page during which Cancel was pressed is ended; the document is closed.
    EXPECT_EQ(device.Pages().size(), 2u);
    EXPECT_TRUE(device.Finished());
    // A cancelled job still gets its OnEndPrinting, so cleanup placed there runs on this path too.
    EXPECT_EQ(job.ended, 1);
    EXPECT_EQ(services.mainWindow, (std::vector<bool>{false, true}));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PrinterJobTest, ACancelledPrinterDialogPrintsNothing) {
    services.answer = false;
    NumberedJob job(3);
    EXPECT_FALSE(job.PrintTo(device));
    job.Print();
    // PrintTo and Print each ask for the printer. The dialog comes before the callbacks and before
    // the main window is disabled, so a cancel there leaves nothing to undo.
    EXPECT_EQ(services.dialogs, 2);
    EXPECT_EQ(job.begun, 0);
    EXPECT_EQ(job.ended, 0);
    EXPECT_TRUE(device.Pages().empty());
    EXPECT_TRUE(services.mainWindow.empty());
}

TEST_F(PrinterJobTest, PrintingToAFileAsksForItAndCancelStops) {
    services.printToFile = true;
    prompts.QueuePath(""); // the user cancels the file dialog
    NumberedJob job(2);
    job.Print();
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    EXPECT_EQ(prompts.fileChoices[0].title, "Print to File");
    EXPECT_EQ(prompts.fileChoices[0].defaultName, "Output.prn");
    // The file is asked for before OnBeginPrinting, so a cancelled file dialog brings no
    // OnEndPrinting either.
    EXPECT_EQ(job.begun, 0);
    EXPECT_EQ(job.ended, 0);
    // Without a printer output the job is refused with the message of a document that did not
    // start.
    services.printToFile = false;
    job.Print();
    // One message in total: the cancelled file dialog above added none, and this one comes from
    // OpenPrinterOutput returning null.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Could not start print job.");
}
