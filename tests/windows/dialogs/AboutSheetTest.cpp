// The About box: one "Close" button that ends it (as Escape does), the version and the links of
// the information page, and the credits that scroll only while their page is shown and start
// again from the title each time it is. Screenshots of both pages go to build/screenshots/.
#include "windows/dialogs/AboutSheet.h"
#include "widgets/controls/CreditStatic.h"
#include "widgets/controls/HyperLink.h"
#include "tests/windows/dialogs/DialogsTestSupport.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/gui/UiInput.h"

#include <wx/bookctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

using namespace dialogs_test;

// The checks run inside the modal loop only gather values into locals; the expectations follow
// once DoModal has returned. The bool locals start at the opposite of what is expected, so a
// callback that never ran would fail the test instead of passing unnoticed.
TEST(AboutSheet, ShowsTheProductVersionAndCreditsWithOneCloseButton) {
    testing_support::RecordingPrompts prompts;
    CAboutSheet about;
    wxString version, closeLabel;
    bool hasOk = true, hasApply = true;
    std::vector<wxString> links;
    bool scrollingOnInfo = true, scrollingOnCredits = false, stoppedWhenLeft = false;
    int scrolledBeforeLeaving = 0, scrolledOnReturn = -1;
    // DoModal blocks, so the steps are queued first and run from its event loop. The last step has
    // to click Close, otherwise DoModal would not return.
    about.CallAfter([&] {
        hasOk = about.FindWindow(wxID_OK) != nullptr;
        hasApply = about.FindWindow(wxID_APPLY) != nullptr;
        closeLabel = about.FindWindow(wxID_CANCEL)->GetLabel();
        CAboutMainPage& info = about.GetMainPage();
        version = info.FindWindow(CAboutMainPage::IDC_VERSION)->GetLabel();
        for (int id : {CAboutMainPage::IDC_WEB_SITE, CAboutMainPage::IDC_TECH_SUPPORT, CAboutMainPage::IDC_COMMENTS})
            links.push_back(info.GetLink(id)->GetURL());
        SaveScreenshot(about, "about-info.png");
        // The && order matters: the credits control is asked for only once its page has been
        // created, and a page not created yet counts as not scrolling.
        scrollingOnInfo = about.GetCreditsPage().IsCreated() && about.GetCreditsPage().GetCredits()->IsScrolling();

        about.GetBookCtrl()->SetSelection(1);
        Pump();
        CCreditStatic* credits = about.GetCreditsPage().GetCredits();
        scrollingOnCredits = credits->IsScrolling();
        // Stepping by hand makes the distance independent of how long the test waits. 60 steps
        // have to move the list at least 60 pixels.
        for (int tick = 0; tick < 60; ++tick)
            credits->ScrollStep();
        SaveScreenshot(about, "about-credits.png");
        scrolledBeforeLeaving = credits->GetScrolledPixels();
        about.GetBookCtrl()->SetSelection(0);
        Pump();
        stoppedWhenLeft = !credits->IsScrolling();
        about.GetBookCtrl()->SetSelection(1);
        Pump(1);
        // A few steps may already have run since the page came back, so the check at the end
        // allows up to 4 pixels. A list that had kept its place would still stand at 60 or more.
        scrolledOnReturn = credits->GetScrolledPixels();
        SendButtonClick(about, wxID_CANCEL);
    });
    EXPECT_EQ(about.DoModal(), wxID_CANCEL);
    EXPECT_FALSE(hasOk);
    EXPECT_FALSE(hasApply);
    EXPECT_EQ(closeLabel, "Close");
    EXPECT_EQ(about.GetTitle(), "About Stowly");
    EXPECT_EQ(version, STOWLY_VERSION);
    EXPECT_EQ(links.size(), 3u);
    for (const wxString& link : links)
        EXPECT_FALSE(link.empty());
    EXPECT_FALSE(scrollingOnInfo);
    EXPECT_TRUE(scrollingOnCredits);
    EXPECT_GE(scrolledBeforeLeaving, 60);
    EXPECT_TRUE(stoppedWhenLeft);
    EXPECT_LT(scrolledOnReturn, 5); // the list starts again from its title
}

// What a user sees: the version the build gave the program (the one `stowly --version` prints),
// and a click on Close ends the box.
TEST(AboutSheet, ShowsTheBuildsVersionAndAClickOnCloseEndsIt) {
    testing_support::RecordingPrompts prompts;
    CAboutSheet about;
    wxString version;
    testing_support::WhenModalDialogShown([&](wxDialog& dialog) {
        ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
        version = dialog.FindWindow(CAboutMainPage::IDC_VERSION)->GetLabel();
        testing_support::SaveClientAreaPng(dialog, "about-version.png");
        testing_support::Click(*dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(about.DoModal(), wxID_CANCEL);
    EXPECT_EQ(version, STOWLY_VERSION);
    // STREQ compares the characters; a plain EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(CAboutMainPage::kVersion, STOWLY_VERSION);
}

TEST(AboutSheet, EscapeEndsTheBox) {
    testing_support::RecordingPrompts prompts;
    CAboutSheet about;
    about.CallAfter([&] {
        WaitShown(about);
        // The key event is built by hand and given straight to the dialog's handler, so the result
        // does not depend on keyboard focus. wxWidgets treats Escape in a dialog as its Cancel
        // button, hence wxID_CANCEL below.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&about);
        about.GetEventHandler()->ProcessEvent(escape);
    });
    EXPECT_EQ(about.DoModal(), wxID_CANCEL);
}

TEST(AboutSheet, CreditLinesAreStyledByTheirLastCharacter) {
    const wxString& lines = CAboutCreditsPage::CreditLines();
    // The '\0' turns off wxSplit's escape character, so a backslash in the text would stay an
    // ordinary character. The 34 entries come from 33 bars, and the last entry is empty because
    // the text ends with a bar. The final line feed or tab stays part of each entry and is
    // compared too.
    wxArrayString split = wxSplit(lines, '|', '\0');
    EXPECT_EQ(split.size(), 34u);
    EXPECT_EQ(split[0], "Stowly Home Inventory\n");
    EXPECT_EQ(split[8], "Development\t");
    EXPECT_EQ(split[24], "Dedicated To\t");
    EXPECT_EQ(split[29], "Special Thanks To\t");
    EXPECT_TRUE(split[33].empty());
    EXPECT_TRUE(split[1].empty());
}
