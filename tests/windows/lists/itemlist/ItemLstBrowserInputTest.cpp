// The item list's "View in Browser..." under real input: a right click on an item's row and the
// menu entry taken by the keys write the item's page file, which the browser is asked to open.
#include "windows/lists/itemlist/ItemLst.h"
#include "records/items/ItemsSet.h"
#include "tests/domain/details/support/DetailsDataFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/PopupMenuChoice.h"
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
        PopupMenuChoice choice(*list, CItemLst::kViewInBrowserCommand, [] { SaveScreenPng("item-list-context-menu.png"); });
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
