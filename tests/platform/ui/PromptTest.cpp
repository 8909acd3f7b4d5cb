/*
 * Pins down what the program gets back from message boxes, text prompts, wait cursors and
 * progress, and from string lookups by number. While a RecordingPrompts is in scope it takes the
 * calls made through AfxMessageBox and ui::UserInterface(), answers from its queues and keeps what
 * it was asked. Once it is destroyed the console answers again, so where its scope ends matters.
 */
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

TEST(Prompt, DefaultAnswersFollowTheDefaultButton) {
    EXPECT_EQ(ui::DefaultAnswer(MB_OK), IDOK);
    EXPECT_EQ(ui::DefaultAnswer(MB_YESNO), IDYES);
    // MB_DEFBUTTON2 picks the second of Yes and No, MB_DEFBUTTON3 the third of Yes, No and Cancel;
    // icon bits leave the answer alone.
    EXPECT_EQ(ui::DefaultAnswer(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ui::DefaultAnswer(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(ui::DefaultAnswer(MB_RETRYCANCEL | MB_ICONQUESTION), IDRETRY);
}

TEST(Prompt, RecordingHandlerAnswersAndRestores) {
    {
        testing_support::RecordingPrompts prompts;
        prompts.QueueAnswer(IDNO);
        EXPECT_EQ(AfxMessageBox("Delete?", MB_YESNO | MB_ICONQUESTION), IDNO);
        // The one queued answer is used up, so this box gets its default, and its number is
        // recorded as the looked-up text.
        EXPECT_EQ(AfxMessageBox(797u), IDOK);
        ASSERT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(prompts.messages[0].style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(prompts.messages[1].text, "Stowly Home Inventory");
        prompts.QueueTextCancel();
        wxString text = "kept";
        EXPECT_FALSE(ui::UserInterface().AskText("Password", "Stowly", true, text));
        EXPECT_EQ(text, "kept");
    }
    // Without a handler the console answers the default button.
    EXPECT_EQ(AfxMessageBox("console", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST(UserInterface, WaitCursorsNestAndProgressIsDrivenStepByStep) {
    testing_support::RecordingPrompts prompts;
    {
        ui::WaitCursor outer;
        {
            ui::WaitCursor inner;
            EXPECT_EQ(prompts.waitCursorDepth, 2);
        }
        EXPECT_EQ(prompts.waitCursorDepth, 1);
    }
    EXPECT_EQ(prompts.waitCursorDepth, 0);

    std::unique_ptr<ui::IProgress> progress = ui::UserInterface().CreateProgress("Copying Records...");
    ASSERT_TRUE(progress);
    progress->SetRange(0, 10);
    // Each call returns the value it replaces: step 1, then positions 0, 2 and 5 on the way to 9.
    EXPECT_EQ(progress->SetStep(2), 1);
    EXPECT_EQ(progress->StepIt(), 0);
    EXPECT_EQ(progress->OffsetPos(3), 2);
    EXPECT_EQ(progress->SetPos(9), 5);
    EXPECT_TRUE(progress->ShouldContinue());
    // Set after the progress was created, yet its next ShouldContinue sees it.
    prompts.cancelProgress = true;
    EXPECT_FALSE(progress->ShouldContinue());
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].caption, "Copying Records...");
    EXPECT_EQ(prompts.progress[0].upper, 10);
    EXPECT_EQ(prompts.progress[0].position, 9);
}

TEST(UserInterface, WithoutWindowsNothingIsShownOrOpened) {
    ui::IUserInterface& console = ui::UserInterface();
    console.BeginWaitCursor();
    console.EndWaitCursor();
    // Callers must expect null here.
    EXPECT_EQ(console.CreateProgress("Deleting Images..."), nullptr);
    EXPECT_FALSE(console.HasStatusBar());
    EXPECT_FALSE(console.LaunchDefaultApplication("/tmp"));
    EXPECT_FALSE(console.LaunchDefaultBrowser("https://example.com"));
    int width = -1, height = -1;
    EXPECT_FALSE(console.GetScreenResolution(width, height));
    ui::PackedColour colour = 0;
    EXPECT_FALSE(console.GetButtonShadowColour(colour));
}

TEST(StringTable, LooksUpAndSubstitutes) {
    EXPECT_EQ(LoadStringResource(797), "Stowly Home Inventory");
    // An unknown number gives an empty text, not an error; HasStringResource tells that it is
    // missing.
    EXPECT_EQ(LoadStringResource(999999), "");
    EXPECT_FALSE(HasStringResource(999999));
}
