// The report threads on a real data file: drill-downs print their project on threads of their
// own into the asker's link and are aborted and joined when ended, the designer's preview runs
// one thread at a time and tells its state, and a print that cannot start sends its message to
// the main thread instead of opening a window. Built with ThreadSanitizer by scripts/tsan-feed.sh.
#include "domain/reports/jobs/ReportThreads.h"

#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>
#include <mutex>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using namespace std::chrono_literals;
using reportruns::CReportThreads;

// Fixture: each test starts with a data file holding three more items, a list project over them,
// and a CReportThreads whose messages are collected here instead of being shown.
class ReportThreadsTest : public testing_support::CaptionedDataFileTest {
protected:
    void SetUp() override {
        testing_support::CaptionedDataFileTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a data file that was never set up.
        if (HasFatalFailure())
            return;
        for (const char* name : {"Lamp", "Sofa", "Clock"})
            Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('%s', %ld)", name,
                                 ordinaryLocation));
        project = WriteProject("Items.lst");
        threads = std::make_unique<CReportThreads>(app);
        // The print threads can post while the test is reading, so this hook and Messages() take
        // the same lock.
        threads->postMessage = [this](const wxString& text) {
            std::lock_guard lock(messagesLock);
            messages.push_back(text);
        };
    }
    void TearDown() override {
        // The threads go first, while the data file and the message list still exist. Left to the
        // destructor, they would outlive messages and messagesLock, which are declared later and
        // so destroyed earlier.
        threads.reset();
        testing_support::ProgramDataFileTest::TearDown();
    }

    // A list project of the items: one line per item with its description.
    wxString WriteProject(const wxString& name) {
        // The formula puts 'item ' before the description, so Lamp prints as "item Lamp", the text
        // the tests look for.
        return report_test::WriteItemTableProject(dir.File(name), "'item ' + Asset.Description");
    }

    std::vector<wxString> Messages() {
        // Returns a copy made under the lock, so callers can look through it while further
        // messages arrive.
        std::lock_guard lock(messagesLock);
        return messages;
    }

    wxString project;
    std::unique_ptr<CReportThreads> threads;
    std::mutex messagesLock;
    std::vector<wxString> messages;
};

// True when a recorded text equals the wanted one entirely; a part of a longer text does not
// count, and null pages show nothing.
bool Shows(const std::shared_ptr<const PreviewPages>& pages, const wxString& text) {
    if (!pages)
        return false;
    for (const pagedevice::RecordedPage& page : *pages)
        for (const wxString& t : page.Texts())
            if (t == text)
                return true;
    return false;
}

TEST_F(ReportThreadsTest, ADrillDownPrintsItsProjectIntoTheAskersLinkAndRemovesItself) {
    int job = 0;
    ASSERT_TRUE(threads->OpenReportJob(job));
    PreviewLink link(link_mode::kDrillDown);
    EXPECT_EQ(RequestDrillDown(job, link, project, "Lamp"), 1) << "the first drill-down gets key 1";
    ASSERT_TRUE(link.WaitForDeliveries(1, 30s));
    for (const char* item : {"item Lamp", "item Sofa", "item Clock"})
        EXPECT_TRUE(Shows(link.Pages(), item)) << item;
    // The pages arrive before the thread has removed itself, so the count is polled, for 300 waits
    // of 10 ms or about 3 seconds at most.
    for (int i = 0; i < 300 && threads->DrillDownCount() != 0; ++i)
        wxMilliSleep(10);
    EXPECT_EQ(threads->DrillDownCount(), 0) << "a drill-down that has printed removes itself";
    EXPECT_EQ(EndDrillDown(job, 42), 0) << "an unknown key changes nothing";
    PreviewLink second(link_mode::kDrillDown);
    // Keys go on counting after a drill-down has ended: the second gets 2 although none is left.
    EXPECT_EQ(RequestDrillDown(job, second, project, "Sofa"), 2);
    ASSERT_TRUE(second.WaitForDeliveries(1, 30s));
    EXPECT_TRUE(Messages().empty());
    CloseJob(job);
}

TEST_F(ReportThreadsTest, EndingAllDrillDownsAbortsAndJoinsThemWhilePrinting) {
    int job = 0;
    ASSERT_TRUE(threads->OpenReportJob(job));
    std::vector<std::unique_ptr<PreviewLink>> links;
    for (int i = 0; i < 4; ++i) {
        // Each link has its own heap allocation, so the references the threads hold stay valid
        // when the vector grows.
        links.push_back(std::make_unique<PreviewLink>(link_mode::kDrillDown));
        EXPECT_EQ(RequestDrillDown(job, *links.back(), project, "Lamp"), i + 1);
    }
    // Key 0 ends them all. The count is checked right after, without polling, because the call
    // must have joined the threads before it returns.
    EXPECT_EQ(EndDrillDown(job, 0), 0);
    EXPECT_EQ(threads->DrillDownCount(), 0) << "every drill-down has ended before the answer";
    // An abort may come before or after the pages were delivered, so both 0 and 1 are right.
    for (const auto& link : links)
        EXPECT_LE(link->Deliveries(), 1);
    // One more, left running when the object goes: its end waits for it.
    EXPECT_EQ(RequestDrillDown(job, *links.front(), project, "Sofa"), 5);
    EXPECT_EQ(EndDrillDown(job, 5), 0) << "ending one aborts it; it removes itself";
    // Must come before the job is closed and the links are destroyed, since the last drill-down
    // may still be using both.
    threads.reset();
    CloseJob(job);
}

TEST_F(ReportThreadsTest, TheDesignerPreviewRunsOneThreadAtATimeAndTellsItsState) {
    int designer = 0;
    ASSERT_TRUE(threads->OpenReportJob(designer));
    threads->PrepareDesignerPreview(project);
    PreviewLink link(link_mode::kDesignerPreview);
    ReportEvent state;
    EXPECT_EQ(RequestDesignerPreview(designer, preview_function::kState, link), 0) << "no preview runs";
    const wxString first = TemporaryProjectCopy(project);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(
        RequestDesignerPreview(designer, preview_function::kStart, link, first, "Real data", 0, {}, &state),
        1);
    // Each start needs a copy of its own, because the preview deletes the file it was given.
    const wxString second = TemporaryProjectCopy(project);
    // The second start waits for the first thread; the first's pages have arrived by then.
    EXPECT_EQ(RequestDesignerPreview(designer, 5, link, second, "Real data", 0, {}, &state), 1);
    // The second run may have delivered as well by now, so the count is a lower bound.
    EXPECT_GE(link.Deliveries(), 1);
    EXPECT_EQ(RequestDesignerPreview(designer, preview_function::kAbortAndWait, link), 1);
    EXPECT_EQ(RequestDesignerPreview(designer, preview_function::kState, link), 0);
    // The abort may stop the second run before it delivers; the first run's pages are then the
    // ones found here.
    EXPECT_TRUE(Shows(link.Pages(), "item Clock")) << "the real data of the data file";
    EXPECT_FALSE(wxFileExists(first)) << "the handed-over copy is deleted once printed";
    EXPECT_FALSE(wxFileExists(second));
    EXPECT_EQ(threads->ReportText(), "Real data");
    threads->EndDesignerPreview();
    CloseJob(designer);
}

TEST_F(ReportThreadsTest, APrintThatCannotStartSendsItsMessageAndEndsQuietly) {
    int job = 0;
    ASSERT_TRUE(threads->OpenReportJob(job));
    PreviewLink link(link_mode::kDrillDown);
    // The request still answers with a key: the missing project only shows once the thread tries
    // to print.
    EXPECT_EQ(RequestDrillDown(job, link, dir.File("Missing.lst"), "Lamp"), 1);
    // Waits up to about 5 seconds for both the message and the removal, whichever comes last.
    for (int i = 0; i < 500 && (Messages().empty() || threads->DrillDownCount() != 0); ++i)
        wxMilliSleep(10);
    // Fatal on a mismatch, because front() on an empty list would be undefined.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages().front(), "Error While Printing");
    EXPECT_EQ(link.Deliveries(), 0);
    CloseJob(job);
}

} // namespace
