// The splash window: shown until its time-out, the first key or button press (which goes no
// further), or the start-up's hide; at most one at a time.
#include "widgets/controls/SplashWindow.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

using namespace controls_test;

TEST(SplashWindow, AKeyPressClosesItAndGoesNoFurther) {
    TestFrame f("Behind the splash");
    int keysSeen = 0;
    f.frame->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { ++keysSeen; });
    f.Show();
    const wxString text = "www.stowly.app";
    CSplashWindow::ShowSplashScreen(nullptr, &text, 0);
    CSplashWindow* splash = CSplashWindow::GetCurrent();
    ASSERT_NE(splash, nullptr);
    WaitShown(*splash);
    EXPECT_EQ(splash->GetClientSize(), wxSize(531, 358));
    EXPECT_EQ(CSplashWindow::GetSplashText(), text);
    SaveScreenshot(*splash, "splash.png");

    CSplashWindow::ShowSplashScreen(nullptr, nullptr, 0); // a second call makes no second window
    EXPECT_EQ(CSplashWindow::GetCurrent(), splash);

    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    f.frame->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
    EXPECT_EQ(keysSeen, 0);
    f.frame->GetEventHandler()->ProcessEvent(key); // with no splash the key arrives
    EXPECT_EQ(keysSeen, 1);
    Pump();
}

TEST(SplashWindow, AClickClosesItAndTheTimeOutToo) {
    TestFrame f("Behind the splash");
    int clicks = 0;
    f.panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++clicks; });
    f.Show();
    CSplashWindow::ShowSplashScreen(f.frame, nullptr, 0);
    ASSERT_NE(CSplashWindow::GetCurrent(), nullptr);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    f.panel->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
    EXPECT_EQ(clicks, 0);

    // The time-out runs from the show, whose own painting yields: long enough that a loaded
    // machine still sees the splash up when the show returns.
    CSplashWindow::ShowSplashScreen(nullptr, nullptr, 500);
    ASSERT_NE(CSplashWindow::GetCurrent(), nullptr);
    for (int i = 0; i < 600 && CSplashWindow::GetCurrent(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);

    CSplashWindow::HideSplashScreen(); // without a splash: nothing
    CSplashWindow::HideSplashScreen();
    Pump();
}

TEST(SplashWindow, StartUpReachesItThroughItsService) {
    CSplashScreenService service;
    ISplashScreen& splash = service;
    splash.ShowSplashScreen("www.stowly.app", 0);
    EXPECT_NE(CSplashWindow::GetCurrent(), nullptr);
    splash.HideSplashScreen();
    EXPECT_EQ(CSplashWindow::GetCurrent(), nullptr);
    Pump();
}
