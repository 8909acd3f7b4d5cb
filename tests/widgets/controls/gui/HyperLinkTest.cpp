// The link static: its look, a click that opens the target and one that fails.
#include "widgets/controls/HyperLink.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"
#include "tests/support/RecordingPrompts.h"

using namespace controls_test;

namespace {

// The two links cover both orders of set-up: mail gets its own text and then a URL, while web must
// have its URL before Create, since its empty text is replaced by it there.
struct LinkFrame : TestFrame {
    LinkFrame() : TestFrame("Hyperlink", wxSize(360, 140)) {
        mail = new CHyperLink;
        mail->Create(panel, wxID_ANY, "support@stowly.app");
        mail->SetURL("mailto:support@stowly.app");
        web = new CHyperLink;
        web->SetURL("https://www.stowly.app");
        web->Create(panel, wxID_ANY, wxString()); // an empty text shows the URL
        Add(mail);
        Add(web);
    }
    // Only the release of the left button is sent, straight to the link's handler, so the result
    // does not depend on where the pointer is.
    void Click(CHyperLink* link) {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(link);
        link->GetEventHandler()->ProcessEvent(up);
    }
    CHyperLink* mail;
    CHyperLink* web;
};

// Replaces the opener shared by the whole class, so no click starts a real program. It records
// each URL and returns the given answer, where false plays the part of a failed opening.
struct OpenerScope {
    explicit OpenerScope(bool answer) {
        CHyperLink::SetUrlOpener([this, answer](const wxString& url) {
            opened.push_back(url);
            return answer;
        });
    }
    // The installed function holds a pointer to this object, so it has to be replaced before the
    // object goes.
    ~OpenerScope() { CHyperLink::SetUrlOpener({}); }
    std::vector<wxString> opened;
};

} // namespace

TEST(HyperLink, AClickOpensTheTargetAndMarksTheLinkVisited) {
    testing_support::RecordingPrompts prompts;
    OpenerScope opener(true);
    LinkFrame f;
    f.Show();
    EXPECT_EQ(f.web->GetLabel(), "https://www.stowly.app");
    EXPECT_EQ(f.mail->GetForegroundColour(), wxColour(0, 0, 238));
    EXPECT_TRUE(f.mail->GetFont().GetUnderlined());
    SaveScreenshot(*f.frame, "hyperlink.png");

    f.Click(f.mail);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "mailto:support@stowly.app");
    EXPECT_TRUE(f.mail->IsVisited());
    EXPECT_EQ(f.mail->GetForegroundColour(), wxColour(85, 26, 139));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(HyperLink, AFailedClickReportsAndShowsTheLinkColourAgain) {
    testing_support::RecordingPrompts prompts;
    OpenerScope opener(false);
    LinkFrame f;
    f.Show();
    // Marked visited beforehand, so that the failed click has a state to take back; on a fresh
    // link the checks below would pass without any change.
    f.mail->SetVisited(true);
    f.Click(f.mail);
    EXPECT_FALSE(f.mail->IsVisited());
    EXPECT_EQ(f.mail->GetForegroundColour(), wxColour(0, 0, 238));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Unable to open hyperlink:\n\nThere is no application "
                                        "associated\nwith the given filename extension.");
    // A code without a text of its own still gives a message, with the number put into it.
    EXPECT_EQ(CHyperLink::ErrorText(99), "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

TEST(HyperLink, TextAndUrlStandInForEachOther) {
    LinkFrame f;
    EXPECT_EQ(f.mail->GetLabel(), "support@stowly.app");
    // Made directly on the panel and not added to the sizer; the panel deletes it as its parent.
    CHyperLink* plain = new CHyperLink;
    plain->Create(f.panel, wxID_ANY, "https://example.org/page");
    EXPECT_EQ(plain->GetURL(), "https://example.org/page"); // no URL: the text is the URL
}
