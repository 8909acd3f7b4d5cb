// The modeless progress dialog: the owner disabled while it exists, the percentage text, the
// Cancel flag read between steps, and the dialog the user-interface services hand out.
#include "widgets/controls/ProgressDlg.h"
#include "platform/ui/wx/WxUserInterface.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

#include <wx/button.h>

using namespace controls_test;

namespace {

// Delivers the click directly to the dialog's handler, so its effect is complete when this returns
// and no event loop has to run.
void PressCancel(CProgressDlg& dialog) {
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(dialog.FindWindow(wxID_CANCEL));
    dialog.GetEventHandler()->ProcessEvent(click);
}

} // namespace

TEST(ProgressDlg, AdvancesWithItsOwnerDisabledAndShowsThePercentage) {
    TestFrame f("Owner of the progress");
    f.Show();
    CProgressDlg dialog(6); // "Moving Records..."
    ASSERT_TRUE(dialog.Create(f.frame));
    EXPECT_FALSE(f.frame->IsEnabled());
    EXPECT_EQ(dialog.GetTitle(), "Moving Records...");
    // The text before any position is set has its own spacing, unlike the "0%" worked out for a
    // position in the cases below.
    EXPECT_EQ(dialog.GetPercentText(), " 0 %");
    dialog.SetRange(0, 8);
    dialog.SetStatus("Record 5 of 8");
    dialog.SetPos(4);
    // StepIt returns the position before the step: it gives 4 and moves to 5. Five of 8 is 62.5
    // percent, and the fraction is cut off to give 62%.
    EXPECT_EQ(dialog.StepIt(), 4);
    EXPECT_EQ(dialog.GetPercentText(), "62%");
    EXPECT_EQ(dialog.GetGaugeValue(), 5);
    EXPECT_EQ(dialog.GetStatusText(), "Record 5 of 8");
    WaitShown(dialog);
    SaveScreenshot(dialog, "progress_dialog.png");

    struct Case {
        int lower, upper, position;
        const char* percent;
    };
    // The order matters: the last case leaves the range at 140000 and the position at 70000, which
    // the gauge checks after the loop read, and its 50% is the text that the equal bounds must
    // keep.
    const Case cases[] = {
        {0, 100, 100, "100%"},
        {0, 100, 42, "42%"},
        // Outside the range the nearer end is shown, not a wrapped-around figure.
        {0, 100, 150, "100%"},
        {0, 100, -30, "0%"},
        // Long runs: the bar and the text both follow the full range.
        {0, 140000, 70000, "50%"},
    };
    for (const Case& c : cases) {
        dialog.SetRange(c.lower, c.upper);
        dialog.SetPos(c.position);
        EXPECT_EQ(dialog.GetPercentText(), c.percent) << c.position << " of " << c.upper;
    }
    EXPECT_EQ(dialog.GetGaugeRange(), 140000);
    EXPECT_EQ(dialog.GetGaugeValue(), 70000);
    // Equal bounds leave the text as it was.
    dialog.SetRange(10, 10);
    dialog.SetPos(10);
    EXPECT_EQ(dialog.GetPercentText(), "50%");

    // Ends the window and gives the owner back its enabled state, while the C++ object lives on
    // and can still be asked whether its window is alive.
    dialog.DestroyWindow();
    EXPECT_TRUE(f.frame->IsEnabled());
    EXPECT_FALSE(dialog.IsWindowAlive());
    dialog.DestroyWindow(); // twice: nothing more happens
    EXPECT_TRUE(f.frame->IsEnabled());
}

TEST(ProgressDlg, CancelOnlySetsTheFlagThatTheOperationReads) {
    TestFrame f("Owner of the progress");
    f.Show();
    CProgressDlg dialog(0);
    ASSERT_TRUE(dialog.Create(f.frame));
    EXPECT_EQ(dialog.GetTitle(), "") << "the default caption has no string";
    dialog.SetRange(0, 10);
    int done = 0;
    // Units 0, 1 and 2 run. Cancel is pressed during unit 2, after its step was counted, and is
    // noticed only when ShouldContinue is asked before unit 3, so done ends at 3. The second press
    // must change nothing.
    for (int unit = 0; unit < 10 && dialog.ShouldContinue(); ++unit) {
        dialog.StepIt();
        ++done;
        if (unit == 2) {
            PressCancel(dialog);
            PressCancel(dialog);
        }
    }
    EXPECT_EQ(done, 3) << "the run stops between two steps";
    EXPECT_TRUE(dialog.m_bCancelled);
    EXPECT_TRUE(dialog.IsWindowAlive()) << "Cancel closes nothing";
    EXPECT_FALSE(f.frame->IsEnabled());
    // The close box is a cancel as well.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    // The close may be vetoed, so the dialog is free to refuse it and stay open.
    close.SetCanVeto(true);
    dialog.GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(dialog.IsWindowAlive());
}

TEST(ProgressDlg, AnOwnerDisabledBeforeStaysDisabled) {
    TestFrame f("Disabled owner");
    f.Show();
    f.frame->Disable();
    {
        // The inner block destroys the dialog before the check. Its end must bring back the
        // owner's earlier state, here disabled, and not simply enable it.
        CProgressDlg dialog(5);
        ASSERT_TRUE(dialog.Create(f.frame));
    }
    EXPECT_FALSE(f.frame->IsEnabled());
    f.frame->Enable();
}

TEST(ProgressDlg, TheUserInterfaceHandsItOut) {
    TestFrame f("Main window");
    f.Show();
    // CreateProgress is given no owner, so the frame is made the top window; the check below that
    // it is disabled shows that the dialog took it as its owner.
    wxTheApp->SetTopWindow(f.frame);
    ui::WxUserInterface windows;
    EXPECT_EQ(windows.CreateProgress("Copying Records..."), nullptr) << "no dialog without the factory";
    windows.SetProgressFactory(&CProgressDlg::CreateForOperation);
    std::unique_ptr<ui::IProgress> progress = windows.CreateProgress("Copying Records...");
    ASSERT_NE(progress, nullptr);
    // Only looks at the dialog behind the interface. The unique pointer keeps ownership, so this
    // pointer must not be used after the reset.
    auto* dialog = dynamic_cast<CProgressDlg*>(progress.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Copying Records...");
    EXPECT_FALSE(f.frame->IsEnabled());
    progress.reset();
    EXPECT_TRUE(f.frame->IsEnabled());
    // The top window belongs to the application, which outlives this test, so the setting is taken
    // back before the frame is destroyed.
    wxTheApp->SetTopWindow(nullptr);
}
