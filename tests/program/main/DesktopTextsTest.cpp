// The program speaks of what it does on this desktop: no text of the string table or of the main
// menu names a facility of another system (its registry, its documents folder, its program and
// library files); View > Application Look offers the desktop theme's own look in place of another
// system's, and a look that stood for another system's program is gone, its stored choice
// starting as the default look.
#include "windows/mainframe/MainFrame.h"
#include "platform/ui/StringTable.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/menu.h>

using namespace testing_support;

namespace {

// Names of another system's facilities that the program replaces, as the texts once had them.
const char* const kForeignNames[] = {"Registry", "My Documents", ".exe", ".EXE", "DLL", "Win32",
                                     "Windows XP", "Visual Studio"};

std::vector<wxString> ForeignNamesIn(const wxString& text) {
    std::vector<wxString> found;
    for (const char* name : kForeignNames)
        if (text.Find(name) != wxNOT_FOUND)
            found.push_back(name);
    return found;
}

void VisitMenu(wxMenu& menu, const std::function<void(wxMenuItem&)>& visit) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        visit(*item);
        if (wxMenu* sub = item->GetSubMenu())
            VisitMenu(*sub, visit);
    }
}

class DesktopTextsTest : public RunningProgramTest {
protected:
    void BeforeStartUp(CCollectApp& started) override {
        if (storedLook)
            started.WriteProfileInt("Settings", "ApplicationLook", storedLook);
    }
    wxMenu& ApplicationLookMenu() {
        wxMenu* view = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("View"));
        wxMenuItem* looks = view ? view->FindItem(view->FindItem("Application Look")) : nullptr;
        EXPECT_TRUE(looks && looks->GetSubMenu());
        return *looks->GetSubMenu();
    }
    // The caption colours of the panes, as the docking manager draws them.
    std::vector<wxColour> CaptionColours() {
        wxAuiDockArt* art = wxAuiManager::GetManager(frame)->GetArtProvider();
        std::vector<wxColour> colours;
        for (const int colour : {wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR,
                                 wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR})
            colours.push_back(art->GetColour(colour));
        return colours;
    }
    static std::vector<wxColour> DesktopCaptionColours() {
        wxAuiDefaultDockArt desktop;
        std::vector<wxColour> colours;
        for (const int colour : {wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR,
                                 wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR})
            colours.push_back(desktop.GetColour(colour));
        return colours;
    }
    // View > Application Look > the entry of `mnemonic`, by the keyboard.
    void ChooseLook(char mnemonic) {
        PressKey('v', wxMOD_ALT);
        PressKey('l');
        PressKey(mnemonic);
        WaitForIdle(10);
    }

    int storedLook = 0;
};

TEST_F(DesktopTextsTest, NoStringAndNoMenuEntryNamesAFacilityOfAnotherSystem) {
    for (unsigned int id = 0; id <= 0xFFFF; ++id) {
        if (HasStringResource(id)) {
            EXPECT_EQ(ForeignNamesIn(LoadStringResource(id)), std::vector<wxString>()) << "string " << id;
        }
    }
    Start();
    wxMenuBar& bar = *frame->GetMenuBar();
    int entries = 0;
    for (size_t menu = 0; menu < bar.GetMenuCount(); ++menu)
        VisitMenu(*bar.GetMenu(menu), [&](wxMenuItem& item) {
            ++entries;
            EXPECT_EQ(ForeignNamesIn(item.GetItemLabel()), std::vector<wxString>()) << item.GetItemLabelText();
        });
    EXPECT_GT(entries, 100) << "the menu bar was read";
}

// The Desktop Look takes the pane captions' colours from the desktop theme; the program's own
// schemes put theirs over them, and going back gives the theme's again.
TEST_F(DesktopTextsTest, TheDesktopLookIsChosenByKeysAndTakesTheThemesColours) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    std::vector<wxString> looks;
    VisitMenu(ApplicationLookMenu(), [&](wxMenuItem& item) { looks.push_back(item.GetItemLabelText()); });
    EXPECT_EQ(looks, (std::vector<wxString>{"Flat Grey", "Desktop Look", "Smooth Blue", "Smooth Grey", "Flat White",
                                            "Blue Style", "Black Style", "Silver Style", "Aqua Style"}));

    ChooseLook('d');
    EXPECT_EQ(frame->GetApplicationLook(), CMainFrame::kDesktopLook);
    EXPECT_EQ(CaptionColours(), DesktopCaptionColours());
    SaveClientAreaPng(*frame, "main-window-desktop-look.png");

    ChooseLook('l'); // B&lack Style
    EXPECT_EQ(frame->GetApplicationLook(), 33201);
    EXPECT_EQ(CaptionColours()[0], wxColour(60, 60, 60));
    EXPECT_EQ(CaptionColours()[3], *wxWHITE);

    ChooseLook('d');
    EXPECT_EQ(CaptionColours(), DesktopCaptionColours()) << "the black scheme's colours stayed";
    EXPECT_EQ(app->GetProfileInt("Settings", "ApplicationLook", 0), CMainFrame::kDesktopLook);
}

TEST_F(DesktopTextsTest, AStoredChoiceOfTheWithdrawnLookStartsAsTheDefaultLook) {
    storedLook = CMainFrame::kWithdrawnLook;
    Start();
    EXPECT_EQ(frame->GetApplicationLook(), CMainFrame::kDefaultApplicationLook);
    EXPECT_EQ(CaptionColours()[0], wxColour(168, 196, 238));
}

} // namespace
