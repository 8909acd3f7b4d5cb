// The program's main window and what it gives the rest of the program: while the window is open
// the trees' and the depreciation dialog's report runner, the audit result reports and the
// check-out receipt are the window's; once the user has closed it, the ones in place before are
// back. Writes a screenshot of the window into build/screenshots/.
#include "document/doc/NodeReportRunner.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameServices.h"

#include <gtest/gtest.h>
#include <utility>

using namespace testing_support;

namespace {

// A runner of both kinds that was in place before the program started; it runs nothing.
struct EarlierRunner : INodeReportRunner, depreciation_runs::IDepreciationReportRunner {
    void RunReportCommand(int, CCoinCollObject*) override {}
    void OutputReportForNode(CCoinCollObject*) override {}
    void PrintDepreciationReport(const depreciation_runs::DepreciationReportRequest&) override {}
};

// Whether the audit wizard's result pages have their two printers; what is in place stays.
bool AuditResultPagesPrint() {
    tracking::AuditResultReports reports = tracking::SetAuditResultReports({});
    const bool both = reports.printResultList && reports.printItemList;
    tracking::SetAuditResultReports(std::move(reports));
    return both;
}

class ProgramFramesTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        previousNodeRunner = node_reports::SetRunner(&earlier);
        previousDepreciationRunner = depreciation_runs::GetDepreciationReportRunner();
        depreciation_runs::SetDepreciationReportRunner(&earlier);
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        node_reports::SetRunner(previousNodeRunner);
        depreciation_runs::SetDepreciationReportRunner(previousDepreciationRunner);
    }

    EarlierRunner earlier;
    INodeReportRunner* previousNodeRunner = nullptr;
    depreciation_runs::IDepreciationReportRunner* previousDepreciationRunner = nullptr;
};

} // namespace

TEST_F(ProgramFramesTest, TheWindowServesWhileItIsOpenAndTheEarlierServicesAreBackWhenItIsClosed) {
    ASSERT_FALSE(tracking::HasCheckOutReceiptPrinter());
    ASSERT_FALSE(AuditResultPagesPrint());
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    const MainFrameServices given = frame->Services();
    ASSERT_NE(given.nodeReports, nullptr);
    EXPECT_EQ(node_reports::GetRunner(), given.nodeReports);
    EXPECT_EQ(depreciation_runs::GetDepreciationReportRunner(), given.depreciationReports);
    EXPECT_TRUE(tracking::HasCheckOutReceiptPrinter());
    EXPECT_TRUE(AuditResultPagesPrint());
    SaveScreenshot(*frame, "program-frames-main-window.png");

    // File > Exit.
    PressKey('f', wxMOD_ALT);
    PressKey('x');
    ASSERT_TRUE(WaitUntil([&] { return frames.GetFrame() == nullptr; }));
    EXPECT_EQ(node_reports::GetRunner(), static_cast<INodeReportRunner*>(&earlier));
    EXPECT_EQ(depreciation_runs::GetDepreciationReportRunner(),
              static_cast<depreciation_runs::IDepreciationReportRunner*>(&earlier));
    EXPECT_FALSE(tracking::HasCheckOutReceiptPrinter());
    EXPECT_FALSE(AuditResultPagesPrint());
    EXPECT_TRUE(prompts.messages.empty());
}
