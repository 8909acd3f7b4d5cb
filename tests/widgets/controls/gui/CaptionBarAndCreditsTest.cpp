// The caption bar (push, toggle and plain captions, its picture drawn with black left out), the
// transparent-bitmap drawers it uses, and the credits control (line styles, still page and
// scrolling), with a real window-less timer.
#include "widgets/controls/CaptionBarControl.h"
#include "widgets/controls/CreditStatic.h"
#include "widgets/controls/model/Timer.h"
#include "platform/ui/wx/TransparentBitmap.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

#include <cstring>
#include <functional>
#include <wx/artprov.h>

using namespace controls_test;

namespace {

// Both events are bound on the frame, not on a bar, so the counters take what reaches it from all
// three bars. A bar that should stay silent is therefore checked by a counter that does not move.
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
    // Calls the bar's handlers directly, without real pointer input. The move to the release point
    // comes before the release, as in a real drag, so a press can end somewhere other than where
    // it began.
    static void Click(CCaptionBarControl* bar, wxPoint down, wxPoint up) {
        bar->HandleLeftDown(down);
        bar->HandleMouseMove(up);
        bar->HandleLeftUp(up);
    }
    // Children of the panel, which destroys them with itself; nothing here deletes them.
    CCaptionBarControl *push, *toggle, *plain;
    int clicks = 0, toggles = 0;
    // Stays an empty rectangle until the first toggle event arrives.
    wxRect lastRect;
};

} // namespace

TEST(CaptionBar, PushToggleAndPlainCaptions) {
    BarFrame f;
    f.Show();
    // Four pixels in from the button's corner, taken from the bar's own rectangle so that the test
    // does not depend on the font or the layout.
    const wxPoint onPush = f.push->GetButtonRect().GetPosition() + wxPoint(4, 4);
    f.push->HandleLeftDown(onPush);
    EXPECT_EQ(f.push->GetLook(), CCaptionBarControl::Sunken);
    f.push->HandleLeftUp(onPush);
    EXPECT_EQ(f.push->GetLook(), CCaptionBarControl::Flat);
    EXPECT_EQ(f.clicks, 1);

    const wxPoint onToggle = f.toggle->GetButtonRect().GetPosition() + wxPoint(4, 4);
    // Two pixels from the right edge and the top of the bar; the check below needs this point to
    // lie outside the button.
    const wxPoint off(f.toggle->GetClientSize().x - 2, 2);
    BarFrame::Click(f.toggle, onToggle, off); // released off the button: nothing changes
    EXPECT_FALSE(f.toggle->GetCheck());
    EXPECT_EQ(f.toggles, 0);
    BarFrame::Click(f.toggle, onToggle, onToggle);
    EXPECT_TRUE(f.toggle->GetCheck());
    EXPECT_EQ(f.toggle->GetLook(), CCaptionBarControl::Sunken);
    EXPECT_EQ(f.toggles, 1);
    // The event carries the button's rectangle; its size is compared here, its position is not.
    EXPECT_EQ(f.lastRect.GetSize(), f.toggle->GetButtonRect().GetSize());
    // Setting the state from code sends the toggle event too: the count goes from 1 to 2 without a
    // click.
    f.toggle->SetCheck(false);
    EXPECT_EQ(f.toggles, 2);

    const wxPoint onPlain = f.plain->GetTextRect().GetPosition() + wxPoint(2, 2);
    f.plain->HandleHover(onPlain);
    BarFrame::Click(f.plain, onPlain, onPlain);
    EXPECT_EQ(f.plain->GetLook(), CCaptionBarControl::Flat); // no button style: no look, no message
    // Still the one click of the push bar, since the counter is shared.
    EXPECT_EQ(f.clicks, 1);
    EXPECT_GT(f.plain->GetTextRect().GetLeft(), f.plain->GetPictureRect().GetRight());

    // Puts the bars in different looks for the picture: the toggle checked, the push button raised
    // under the pointer.
    f.toggle->SetCheck(true);
    f.push->HandleHover(onPush);
    EXPECT_EQ(f.push->GetLook(), CCaptionBarControl::Raised);
    SaveScreenshot(*f.frame, "caption-bar.png");
}

namespace {

// A 16 x 16 picture: black, with a red square from (4,4) to (11,11).
wxImage RedOnBlack() {
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 0, 0, 0);
    image.SetRGB(wxRect(4, 4, 8, 8), 230, 20, 20);
    return image;
}

// Runs the drawing on a fresh 24 x 24 canvas filled with green and returns its pixels. Whatever
// the drawing leaves out can be recognised as (0, 150, 0).
wxImage DrawOnGreen(const std::function<void(wxDC&)>& draw) {
    wxBitmap canvas(24, 24, 24);
    {
        // The inner block ends the context before the conversion: a bitmap should not be read
        // while it is still selected into a memory context.
        wxMemoryDC dc(canvas);
        dc.SetBackground(wxBrush(wxColour(0, 150, 0)));
        dc.Clear();
        draw(dc);
    }
    return canvas.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(TransparentBitmap, BothDrawersLeaveTheColourOut) {
    const wxBitmap picture(RedOnBlack());
    // Drawn at (3, 2), so picture pixel (x, y) lands on canvas pixel (3 + x, 2 + y), and the 16 x
    // 16 picture fits within the 24 x 24 canvas.
    const wxImage masked = DrawOnGreen([&](wxDC& dc) { ui::DrawTransparentBitmap(picture, dc, 3, 2, *wxBLACK); });
    EXPECT_EQ(At(masked, 3, 2), wxColour(0, 150, 0)) << "black left out";
    // The picture's last pixel: (15, 15) lands on (18, 17).
    EXPECT_EQ(At(masked, 18, 17), wxColour(0, 150, 0));
    EXPECT_EQ(At(masked, 3 + 4, 2 + 4), wxColour(230, 20, 20));
    EXPECT_EQ(At(masked, 3 + 11, 2 + 11), wxColour(230, 20, 20));
    // Picture pixel (12, 12) is the first black one diagonally past the red square, so the square
    // must end exactly at 11.
    EXPECT_EQ(At(masked, 3 + 12, 2 + 12), wxColour(0, 150, 0));
    wxImage composed;
    composed = DrawOnGreen([&](wxDC& dc) { EXPECT_TRUE(ui::DrawTransparentBitmapEx(dc, picture, 3, 2, *wxBLACK)); });
    // Image data holds three bytes per pixel, so this compares the whole canvas, the green around
    // the picture included.
    EXPECT_EQ(0, memcmp(composed.GetData(), masked.GetData(), 24 * 24 * 3)) << "the same pixels either way";
    // An invalid bitmap is reported by the return value; the canvas that comes back is of no
    // interest.
    DrawOnGreen([&](wxDC& dc) { EXPECT_FALSE(ui::DrawTransparentBitmapEx(dc, wxNullBitmap, 0, 0, *wxBLACK)); });

    // Another colour, and a picture with alpha: its uncovered pixels are left out as well.
    wxImage withAlpha = RedOnBlack();
    // Gives four white pixels at the top left. InitAlpha then makes the whole image opaque, and
    // SetAlpha uncovers just (0, 0), so (0, 0) and (1, 1) have the same colour and differ only in
    // coverage.
    withAlpha.SetRGB(wxRect(0, 0, 2, 2), 255, 255, 255);
    withAlpha.InitAlpha();
    withAlpha.SetAlpha(0, 0, 0);
    const wxImage whiteOut = ui::MaskTransparentColour(withAlpha, wxColour(230, 20, 20));
    // The result carries its transparency as a mask, with no alpha channel left; IsTransparent
    // below reads that mask.
    EXPECT_FALSE(whiteOut.HasAlpha());
    EXPECT_TRUE(whiteOut.IsTransparent(0, 0)) << "no coverage";
    EXPECT_FALSE(whiteOut.IsTransparent(1, 1)) << "white kept";
    EXPECT_TRUE(whiteOut.IsTransparent(5, 5)) << "the transparent colour";
    EXPECT_FALSE(whiteOut.IsTransparent(2, 2)) << "black kept";
}

TEST(CaptionBar, PictureDrawnWithBlackLeftOut) {
    TestFrame f("Caption bar picture", wxSize(300, 90));
    auto* bar = new CCaptionBarControl;
    bar->Create(f.panel, wxID_ANY, "Locations", wxDefaultPosition, wxSize(-1, 36), 0);
    bar->SetBitmap(wxBitmap(RedOnBlack()));
    f.Add(bar);
    f.Show();
    // The paint has to be finished before the pixels are read back from the window, or the copy
    // could show an older state.
    bar->Refresh();
    bar->Update();
    Pump();
    wxBitmap shot(bar->GetClientSize());
    {
        wxMemoryDC memory(shot);
        wxClientDC client(bar);
        // Copies what the bar shows in its window, so the check covers the control's own painting
        // and not just the drawer it uses.
        memory.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &client, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    const wxRect picture = bar->GetPictureRect();
    ASSERT_EQ(picture.GetSize(), wxSize(16, 16));
    const wxColour corner = At(image, picture.x + 1, picture.y + 1);
    // Black would add up to 0; a sum above 60 means the band's colour shows at a corner where the
    // picture is black.
    EXPECT_GT(corner.Red() + corner.Green() + corner.Blue(), 60) << "black is left out, the band shows";
    // One pixel inside the picture's top and bottom edges at the same x: both show the band, which
    // must have the same colour at the two heights.
    EXPECT_EQ(corner, At(image, picture.x + 1, picture.y + 14));
    // Pixel (8, 8) of the picture lies inside the red square, which runs from 4 to 11.
    EXPECT_EQ(At(image, picture.x + 8, picture.y + 8), wxColour(230, 20, 20));
    SaveScreenshot(*f.frame, "caption-bar-picture.png");
}

TEST(CreditStatic, LineStylesStillPageAndScrolling) {
    TestFrame f("Credits", wxSize(320, 260));
    auto* credits = new CCreditStatic;
    credits->Create(f.panel, wxID_ANY, wxDefaultPosition, wxSize(300, 220));
    f.Add(credits, 1);

    // The bar separates lines, and one at the end still opens a line: two names and an empty
    // third.
    credits->SetCredits("One|Two|");
    EXPECT_EQ(credits->GetLines().size(), 3u);
    EXPECT_EQ(credits->GetLines()[2], "");

    // The last character of a line picks its style: tab for a header, line feed for a title,
    // carriage return for a group, caret for a picture. The double bar gives an empty line at
    // index 5, which makes seven lines in all.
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
    // Steps are made by direct calls, so the distance does not depend on the timer's speed: one
    // pixel a step, 120 after 120 steps.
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
    // Asks for a 10 millisecond timer that is expected to fire once.
    ASSERT_TRUE(timer.Start(10, true));
    // Ticks arrive through the event loop, so it has to be pumped between the short sleeps. The
    // loop leaves at the first tick and gives up after 100 rounds, about half a second of sleep,
    // so a dead timer fails the test instead of hanging it.
    for (int i = 0; i < 100 && timer.ticks == 0; ++i) {
        wxMilliSleep(5);
        Pump(1);
    }
    EXPECT_EQ(timer.ticks, 1);
    // After its single tick the timer reports no interval, although it was started with 10.
    EXPECT_EQ(timer.GetInterval(), 0);
}
