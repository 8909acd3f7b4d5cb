#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

TEST(Prompt, DefaultAnswersFollowTheDefaultButton) {
    EXPECT_EQ(ui::DefaultAnswer(MB_OK), IDOK);
    EXPECT_EQ(ui::DefaultAnswer(MB_YESNO), IDYES);
    EXPECT_EQ(ui::DefaultAnswer(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ui::DefaultAnswer(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(ui::DefaultAnswer(MB_RETRYCANCEL | MB_ICONQUESTION), IDRETRY);
}

TEST(Prompt, RecordingHandlerAnswersAndRestores) {
    {
        testing_support::RecordingPrompts prompts;
        prompts.QueueAnswer(IDNO);
        EXPECT_EQ(AfxMessageBox("Delete?", MB_YESNO | MB_ICONQUESTION), IDNO);
        EXPECT_EQ(AfxMessageBox(797u), IDOK);
        ASSERT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(prompts.messages[0].style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(prompts.messages[1].text, "Stowly Home Inventory");
        prompts.QueueTextCancel();
        wxString text = "kept";
        EXPECT_FALSE(ui::Prompts().AskText("Password", "Stowly", true, text));
        EXPECT_EQ(text, "kept");
    }
    // Without a handler the console answers the default button.
    EXPECT_EQ(AfxMessageBox("console", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST(StringTable, LooksUpAndSubstitutes) {
    EXPECT_EQ(LoadStringResource(797), "Stowly Home Inventory");
    EXPECT_EQ(LoadStringResource(999999), "");
    EXPECT_FALSE(HasStringResource(999999));
}
