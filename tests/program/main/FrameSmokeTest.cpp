// Opens a real wx frame on the display (Xvfb in the test script) and closes it again.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

TEST(GuiSmoke, OpensAndClosesAFrame) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Stowly smoke test", wxDefaultPosition, wxSize(320, 200));
    frame->Show();
    wxTheApp->Yield();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Stowly smoke test");
    frame->Close(true);
    frame->Destroy();
    wxTheApp->Yield();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}
