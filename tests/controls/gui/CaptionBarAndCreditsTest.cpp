// The caption bar (push, toggle and plain captions) and the credits control (line styles, still
// page and scrolling), with a real window-less timer.
#include "controls/CaptionBarControl.h"
#include "controls/CreditStatic.h"
#include "controls/model/Timer.h"
#include "tests/controls/gui/GuiTestHelpers.h"

#include <wx/artprov.h>

using namespace controls_test;

namespace {

// A window with three bars, one for each style under test. The handlers sit on the frame, not on
// the bars, so the counters are shared by all three and an event has to travel up from its bar to
// be counted.
struct BarFrame : TestFrame {
    BarFrame() : TestFrame("Caption bars", wxSize(380, 170)) {
        push = Make("Inventory", CBC_PUSHBUTTON);
        toggle = Make("Show Details", CBC_TOGGLEBUTTON);
        plain = Make("Plain caption", 0);
        plain->SetBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER, wxSize(16, 16)));
        frame->Bind(EVT_CAPTIONBAR_CLICK, [this](CCaptionBarEvent&) { ++clicks; });
        frame->Bind(EVT_CAPTIONBAR_TOGGLE, [this](CCaptionBarEvent& e) {
            ++toggles;
            lastRect = e.m_buttonRect;
        });
    }
    CCaptionBarControl* Make(const wxString& caption, long style) {
        auto* bar = new CCaptionBarControl;
        bar->Create(panel, wxID_ANY, caption, wxDefaultPosition, wxSize(-1, 36), style);
        Add(bar);
        return bar;
    }
    // Calls the mouse handlers directly, in the order down, move, up, so no real pointer is
    // needed. Different points for down and up play a press that is dragged away before the
    // release.
    static void Click(CCaptionBarControl* bar, wxPoint down, wxPoint up) {
        bar->HandleLeftDown(down);
        bar->HandleMouseMove(up);
        bar->HandleLeftUp(up);
    }
    // The bars are children of the panel, and wxWidgets destroys children with their parent, so
    // nothing is deleted here.
    CCaptionBarControl *push, *toggle, *plain;
    int clicks = 0, toggles = 0;
    wxRect lastRect;
};

} // namespace

TEST(CaptionBar, PushToggleAndPlainCaptions) {
    BarFrame f;
    f.Show();
    // Four pixels in from the corner, to land inside the button and not on its edge.
    const wxPoint onPush = f.push->GetButtonRect().GetPosition() + wxPoint(4, 4);
    f.push->HandleLeftDown(onPush);
    EXPECT_EQ(f.push->GetLook(), CCaptionBarControl::Sunken);
    f.push->HandleLeftUp(onPush);
    EXPECT_EQ(f.push->GetLook(), CCaptionBarControl::Flat);
    EXPECT_EQ(f.clicks, 1);

    const wxPoint onToggle = f.toggle->GetButtonRect().GetPosition() + wxPoint(4, 4);
    // Near the right end of the bar, which has to lie outside the toggle's button for the next
    // check to mean anything.
    const wxPoint off(f.toggle->GetClientSize().x - 2, 2);
    BarFrame::Click(f.toggle, onToggle, off); // released off the button: nothing changes
    EXPECT_FALSE(f.toggle->GetCheck());
    EXPECT_EQ(f.toggles, 0);
    BarFrame::Click(f.toggle, onToggle, onToggle);
    EXPECT_TRUE(f.toggle->GetCheck());
    EXPECT_EQ(f.toggle->GetLook(), CCaptionBarControl::Sunken);
    EXPECT_EQ(f.toggles, 1);
    EXPECT_EQ(f.lastRect.GetSize(), f.toggle->GetButtonRect().GetSize());
    // Setting the check from code sends the toggle event too: the count goes from 1 to 2 without a
    // click.
    f.toggle->SetCheck(false);
    EXPECT_EQ(f.toggles, 2);

    const wxPoint onPlain = f.plain->GetTextRect().GetPosition() + wxPoint(2, 2);
    f.plain->HandleHover(onPlain);
    BarFrame::Click(f.plain, onPlain, onPlain);
    EXPECT_EQ(f.plain->GetLook(), CCaptionBarControl::Flat); // no button style: no look, no message
    EXPECT_EQ(f.clicks, 1);
    // The text starts to the right of the picture, so the two do not overlap.
    EXPECT_GT(f.plain->GetTextRect().GetLeft(), f.plain->GetPictureRect().GetRight());

    // Leaves one bar sunken and one raised, so that the screenshot shows both looks beside the
    // plain caption.
    f.toggle->SetCheck(true);
    f.push->HandleHover(onPush);
    EXPECT_EQ(f.push->GetLook(), CCaptionBarControl::Raised);
    SaveScreenshot(*f.frame, "caption-bar.png");
}

TEST(CreditStatic, LineStylesStillPageAndScrolling) {
    TestFrame f("Credits", wxSize(320, 260));
    auto* credits = new CCreditStatic;
    credits->Create(f.panel, wxID_ANY, wxDefaultPosition, wxSize(300, 220));
    f.Add(credits, 1);

    // A closing separator still starts a line: "One|Two|" gives "One", "Two" and an empty third
    // line.
    credits->SetCredits("One|Two|");
    EXPECT_EQ(credits->GetLines().size(), 3u);
    EXPECT_EQ(credits->GetLines()[2], "");

    credits->SetCredits("Stowly\t|Programming\n|Design\r|A. Person|wxART_INFORMATION^||nosuchpicture^");
    ASSERT_EQ(credits->GetLines().size(), 7u);
    EXPECT_EQ(credits->GetLineStyle(0), CCreditStatic::Header);
    EXPECT_EQ(credits->GetLineStyle(1), CCreditStatic::Title);
    EXPECT_EQ(credits->GetLineStyle(2), CCreditStatic::Group);
    EXPECT_EQ(credits->GetLineStyle(3), CCreditStatic::Normal);
    EXPECT_EQ(credits->GetLineStyle(4), CCreditStatic::Picture);
    EXPECT_EQ(credits->GetLineStyle(6), CCreditStatic::Normal); // shown as text, marker and all
    f.Show();
    SaveScreenshot(*f.frame, "credits-still.png");

    ASSERT_TRUE(credits->StartScrolling());
    // Stepping by hand makes the distance exact: one pixel a step, so 120 steps give 120 pixels.
    for (int i = 0; i < 120; ++i)
        credits->ScrollStep();
    EXPECT_EQ(credits->GetScrolledPixels(), 120);
    SaveScreenshot(*f.frame, "credits-scrolling.png");
    credits->EndScrolling();
    EXPECT_FALSE(credits->IsScrolling());
}

TEST(Timer, SystemTimerReachesOnTimer) {
    struct Counting : CTimer {
        void OnTimer() override { ++ticks; }
        int ticks = 0;
    } timer;
    ASSERT_TRUE(timer.Start(10, true));
    // Waits for the 10 ms timer in up to 100 rounds of at least 5 ms, about half a second, and
    // pumps events in between so that the tick can be delivered. The loop ends at the first tick.
    for (int i = 0; i < 100 && timer.ticks == 0; ++i) {
        wxMilliSleep(5);
        Pump(1);
    }
    EXPECT_EQ(timer.ticks, 1);
    // A one-shot timer that has fired reports an interval of 0.
    EXPECT_EQ(timer.GetInterval(), 0);
}
