// The item list's "View in Browser..." under real input: a right click on an item's row and the
// menu entry taken by the keys write the item's page file, which the browser is asked to open.
#include "lists/itemlist/ItemLst.h"
#include "records/items/ItemsSet.h"
#include "tests/details/support/DetailsDataFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace {

// Takes the entry of a command in the next popup menu that the window opens, by the keys a user
// presses there (the highlight walked down onto it over the enabled entries, then Return), after
// a screenshot of the open menu.
class PopupMenuChoice {
public:
    PopupMenuChoice(wxWindow& owner, int id, const wxString& screenshot)
        : m_owner(owner), m_id(id), m_screenshot(screenshot) {
        m_owner.Bind(wxEVT_MENU_OPEN, &PopupMenuChoice::OnOpen, this);
    }
    ~PopupMenuChoice() { m_owner.Unbind(wxEVT_MENU_OPEN, &PopupMenuChoice::OnOpen, this); }
    bool Seen() const { return m_seen; }
    // The key presses down to the entry: 0 when it was missing or greyed.
    int Presses() const { return m_presses; }

private:
    void OnOpen(wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (m_seen || !menu || !menu->FindItem(m_id))
            return;
        m_seen = true;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator() || !item->IsEnabled())
                continue;
            ++m_presses;
            if (item->GetId() == m_id)
                break;
        }
        if (!menu->IsEnabled(m_id))
            m_presses = 0;
        // The menu runs a loop of its own: the keys go out from inside it, once it is drawn.
        wxTheApp->CallAfter([presses = m_presses, screenshot = m_screenshot] {
            wxMilliSleep(200);
            SaveScreenPng(screenshot);
            wxUIActionSimulator sim;
            for (int i = 0; i < presses; ++i)
                sim.Char(WXK_DOWN);
            sim.Char(presses > 0 ? WXK_RETURN : WXK_ESCAPE);
        });
    }

    wxWindow& m_owner;
    int m_id;
    wxString m_screenshot;
    bool m_seen = false;
    int m_presses = 0;
};

// The item list of a dialog, its rows copies of the data file's items as the dialogs make them.
class ItemLstBrowserInputTest : public DetailsDataFileTest {
protected:
    void SetUp() override {
        DetailsDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        frame = new wxFrame(nullptr, wxID_ANY, "Items", wxPoint(40, 40), wxSize(460, 240));
        auto* panel = new wxPanel(frame);
        list = new CItemLst;
        list->Create(panel, wxID_ANY, wxDefaultPosition, wxSize(440, 200));
        // The item field codes of the asset number and the description.
        list->InsertColumn(0, "Asset Number", 120, 61);
        list->InsertColumn(1, "Description", 280, 23);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND | wxALL, 8);
        panel->SetSizer(sizer);
        for (const char* name : {"Armchair", "Brass lamp", "Clock"})
            AddRow(AddItem("DescriptiveName, AssetNum, LocationID",
                           wxString::Format("'%s', 'A-%s', %ld", name, wxString(name).Left(3), ordinaryLocation)));
    }
    void TearDown() override {
        if (!frame)
            return;
        list->DeleteAllItemsAndData();
        frame->Destroy();
        WaitForIdle();
    }
    void AddRow(long id) {
        CItemsSet stored(Db());
        ASSERT_TRUE(stored.OpenByID(id));
        auto copy = std::make_unique<CItemsSet>(Db());
        copy->CopyFrom(stored);
        list->InsertRecord(list->GetItemCount(), copy.release());
        ids.push_back(id);
    }
    wxPoint RowPoint(long row) const {
        const wxRect rect = ScreenRectOfListRow(*list, row);
        return list->ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    }

    wxFrame* frame = nullptr;
    CItemLst* list = nullptr;
    std::vector<long> ids;
};

TEST_F(ItemLstBrowserInputTest, RightClickOnARowOpensTheItemsPageInTheBrowser) {
    ASSERT_TRUE(ShowAndActivate(*frame));
    {
        PopupMenuChoice choice(*list, CItemLst::kViewInBrowserCommand, "item-list-context-menu.png");
        ClickAt(*list, RowPoint(1), true);
        ASSERT_TRUE(WaitUntil([&] { return choice.Seen(); })) << "no context menu";
        EXPECT_GT(choice.Presses(), 0) << "View in Browser... is greyed";
    }
    // The right click selected the row it was on, whose item alone is opened.
    const wxString page = dir.File("Documents") + wxString::Format("/Stowly/HTML/Item_%ld.htm", ids[1]);
    ASSERT_TRUE(WaitUntil([&] { return !prompts.launched.empty(); })) << Messages();
    EXPECT_EQ(prompts.launched, std::vector<wxString>{page});
    ASSERT_TRUE(wxFileName::FileExists(page));
    // The page file is UTF-16 after its byte-order mark.
    const std::string bytes = ReadFileBytes(page);
    ASSERT_GT(bytes.size(), 2u);
    wxMBConvUTF16LE utf16;
    const wxString text(bytes.data() + 2, utf16, bytes.size() - 2);
    EXPECT_NE(text.Find("Brass lamp"), wxNOT_FOUND) << text;
    EXPECT_EQ(text.Find("Armchair"), wxNOT_FOUND);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
