// The other pages of the item sheet and the Check buttons of the General page on a real data
// file: duplicate numbers found outside the deleted and disposed items; the user-defined fields
// on the property grid, written back only when changed and stored only when the page was shown;
// the Additional page's sale date and typed buyer; and the parent and child links.
#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/itemeditor/DuplicateCheckDlg.h"
#include "records/items/ItemLinkLists.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"
#include "tests/support/LocaleScope.h"

#include <glib.h>
#include <wx/propgrid/propgrid.h>

using namespace itemeditor_test;

namespace {

using Page = CCoin1Page;

class PagesTest : public ItemEditorTest {
protected:
    std::string ItemText(long id, const std::string& expression) {
        return Text("SELECT " + expression + " FROM Assets WHERE ID = " + std::to_string(id));
    }
};

// ---- Duplicate checks ----

TEST_F(PagesTest, ChecksFindNumbersOnlyOutsideTheDeletedAndDisposedItems) {
    AddItem("Live", ordinaryLocation, "A-1", "S-1");
    AddItem("Gone", deletedLocation, "A-2", "S-2");
    AddItem("Sold", disposedLocation, "A-3", "S-3");
    AddItem("Quoted", ordinaryLocation, "O'Neil-4", "O'Neil-4");
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Page& page = sheet->GetGeneralPage();
    EXPECT_FALSE(IsEnabled(page, Page::IDC_CHECK_SERIAL)); // nothing to check yet
    struct Case {
        int field;
        const char* number;
        bool found;
    };
    for (const Case& c :
         {Case{Page::IDC_SERIAL, "S-1", true}, Case{Page::IDC_SERIAL, "S-2", false},
          Case{Page::IDC_SERIAL, "S-3", false}, Case{Page::IDC_SERIAL, "O'Neil-4", true},
          Case{Page::IDC_SERIAL, "s-9", false}, Case{Page::IDC_ASSET_NUMBER, "A-1", true},
          Case{Page::IDC_ASSET_NUMBER, "A-2", false}, Case{Page::IDC_ASSET_NUMBER, "A-3", false},
          Case{Page::IDC_ASSET_NUMBER, "O'Neil-4", true}}) {
        Type(page, c.field, c.number);
        EXPECT_TRUE(
            IsEnabled(page, c.field == Page::IDC_SERIAL ? Page::IDC_CHECK_SERIAL : Page::IDC_CHECK_ASSET));
        std::vector<wxString> seen;
        AnswerNextDialog(wxID_CLOSE, &seen);
        if (c.field == Page::IDC_SERIAL)
            page.CheckSerialNumber();
        else
            page.CheckAssetNumber();
        Pump(2);
        EXPECT_EQ(!seen.empty(), c.found) << c.number;
        if (c.found) {
            EXPECT_EQ(seen[0], "Asset Already In Inventory");
            const wxString message = c.field == Page::IDC_SERIAL
                                         ? "An Item with this Serial Number is already in Stowly"
                                         : "An Item with this Asset Number is already in Stowly";
            EXPECT_NE(std::find(seen.begin(), seen.end(), message), seen.end()) << c.number;
        }
        // Either way nothing was written.
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), 4);
}

TEST_F(PagesTest, FoundItemDialogClosesOnEscapeAndShowsItsText) {
    CSupportedFormatsDlg dialog(program, nullptr);
    dialog.SetFoundItem("An Item with this Serial Number is already in Stowly", 5, 1, 0, 0);
    int result = 0;
    dialog.CallAfter([&] {
        SaveScreenshot(dialog, "item-duplicate-found.png");
        // Esc is Close, never the navigation jump.
        EXPECT_EQ(dialog.GetEscapeId(), wxID_CLOSE);
        Press(dialog, wxID_CLOSE);
    });
    result = dialog.DoModal();
    EXPECT_EQ(result, wxID_CLOSE);
}

// ---- User-defined fields ----

TEST_F(PagesTest, UserFieldsShowOnlyNamedFieldsInTheirGroups) {
    NameField(906, "Colour code"); // UD5
    NameField(62, "Serviced");     // UDDate2
    NameField(271, "Last one");    // UD100
    const long id = AddItem("Boiler", ordinaryLocation);
    Run(wxString::Format("UPDATE Assets SET UD5 = 'red', UD100 = 'z', UDDate2 = 45293 WHERE ID = %ld", id));
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    CUserFieldsPage& page = sheet->GetUserFieldsPage();
    ASSERT_TRUE(sheet->SetActivePage(&page));
    Pump();
    const std::vector<wxString> groups = page.GroupNames();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], "User defined text fields");
    EXPECT_EQ(groups[1], "User defined date fields MM/dd/yyyy");
    ASSERT_NE(page.FindProperty("UD5"), nullptr);
    EXPECT_EQ(page.FindProperty("UD5")->GetLabel(), "Colour code");
    EXPECT_EQ(page.FindProperty("UD5")->GetValueAsString(), "red");
    EXPECT_EQ(page.FindProperty("UDDate2")->GetValueAsString(), "01/02/2024");
    EXPECT_EQ(page.FindProperty("UD1"), nullptr);
    EXPECT_EQ(page.FindProperty("UDBool1"), nullptr);
    // Column order, whatever the caption ids.
    EXPECT_LT(page.GetGrid()->GetPropertyByName("UD5")->GetIndexInParent(),
              page.GetGrid()->GetPropertyByName("UD100")->GetIndexInParent());
    SaveScreenshot(*sheet, "item-sheet-user-fields.png");
}

TEST_F(PagesTest, UserFieldsWriteBackOnlyWhatChangedAndOnlyWhenShown) {
    NameField(906, "Colour code"); // UD5
    NameField(254, "Room code");   // UD83
    NameField(65, "Checked");      // UDBool1
    NameField(914, "Installed");   // UDDate1
    NameField(63, "Deposit");      // UDCurr1
    const long id = AddItem("Heater", ordinaryLocation);
    Run(wxString::Format("UPDATE Assets SET UD5 = 'red', UD83 = 'r1', UDCurr1 = 12.5 WHERE ID = %ld", id));

    // Never shown: the fields of the page's own statement are not written, whatever the sheet
    // holds for them. (A change made elsewhere while the sheet is open refuses the save as a
    // whole: the two-program tests show that.)
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    sheet->GetWorkingCopy().m_UD83 = "not from the page";
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(ItemText(id, "UD83"), "r1");

    // Shown and edited: the changed values go in, the unchanged stay as read.
    sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    CUserFieldsPage& page = sheet->GetUserFieldsPage();
    ASSERT_TRUE(sheet->SetActivePage(&page));
    wxPropertyGrid* grid = page.GetGrid();
    grid->ChangePropertyValue("UD83", wxString("Bob's den"));
    grid->ChangePropertyValue("UDBool1", true);
    grid->ChangePropertyValue("UDDate1", wxString("03/04/2024"));
    grid->ChangePropertyValue("UDCurr1", wxString("not a number"));
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(ItemText(id, "UD5 || '|' || UD83 || '|' || UDBool1"), "red|Bob's den|1");
    EXPECT_EQ(ItemText(id, "UDDate1"), std::to_string(45355)); // 4 March 2024, no time of day
    EXPECT_EQ(ItemText(id, "UDCurr1"), "<null>");              // an amount that does not parse is none

    // The stored boolean shows as true again.
    sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->SetActivePage(&sheet->GetUserFieldsPage()));
    EXPECT_EQ(sheet->GetUserFieldsPage().FindProperty("UDBool1")->GetValueAsString(), "True");
}

TEST_F(PagesTest, UserFieldsPageWithoutNamedFieldsShowsNoGroup) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->SetActivePage(&sheet->GetUserFieldsPage()));
    EXPECT_TRUE(sheet->GetUserFieldsPage().GroupNames().empty());
}

// The page is made when first shown; making it, and laying it out at the sheet's size, gives the
// toolkit nothing to complain of on the terminal (its description box once asked for a negative
// width).
TEST_F(PagesTest, UserFieldsPageIsMadeWithoutAToolkitCritical) {
    std::vector<std::string> criticals;
    const guint handler = g_log_set_handler(
        "Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
        [](const gchar*, GLogLevelFlags, const gchar* message, gpointer lines) {
            static_cast<std::vector<std::string>*>(lines)->push_back(message);
        },
        &criticals);
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->SetActivePage(&sheet->GetUserFieldsPage()));
    sheet->SetSize(sheet->GetSize() + wxSize(40, 30));
    Pump();
    g_log_remove_handler("Gtk", handler);
    EXPECT_EQ(criticals, std::vector<std::string>());
}

// ---- Additional page ----

TEST_F(PagesTest, AdditionalPageStoresSaleAndTypedBuyer) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Bicycle");
    CCoin2Page& page = sheet->GetAdditionalPage();
    ASSERT_TRUE(sheet->SetActivePage(&page));
    auto* sold = dynamic_cast<CDateTimeCtrlEx*>(page.FindWindow(CCoin2Page::IDC_DATE_SOLD));
    ASSERT_NE(sold, nullptr);
    sold->SetDateTime(COleDateTime(2024, 5, 6, 0, 0, 0));
    Type(page, CCoin2Page::IDC_SOLD_TO, "Jane Buyer");
    Type(page, CCoin2Page::IDC_COLOR, "Blue");
    Type(page, CCoin2Page::IDC_SELLING_PRICE, "250");
    SaveScreenshot(*sheet, "item-sheet-additional.png");
    ASSERT_TRUE(sheet->SetActivePage(&sheet->GetGeneralPage()));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Customers WHERE CustomerName = 'Jane Buyer'"), 1); // at once
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const long id = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Bicycle'");
    EXPECT_EQ(
        ItemText(id,
                 "[Date Sold] || '|' || PlacedOutService || '|' || DisposalMethod || '|' || Color || '|' || "
                 "[Sold For]"),
        "45418|45418|5|Blue|250");
    EXPECT_EQ(ItemText(id, "(SELECT CustomerName FROM Customers c WHERE c.CustomerID = Assets.CustomerID)"),
              "Jane Buyer");
}

// ---- Linked items ----

class FakeSelection : public IItemSelection {
public:
    std::vector<long> ids;
    wxString GetSelectedIdText(long excludedId) override {
        wxString text;
        for (long id : ids)
            if (id != excludedId)
                text += (text.empty() ? "" : ", ") + wxString::Format("%ld", id);
        return text;
    }
    void GetSelectedIds(long excludedId, ItemIdList& list) override {
        for (long id : ids)
            if (id != excludedId)
                list.push_back(static_cast<std::uint32_t>(id));
    }
};

TEST_F(PagesTest, ChildrenOfANewItemWaitForItsSave) {
    const long lamp = AddItem("Lamp", ordinaryLocation, "L-1");
    const long shade = AddItem("Shade", ordinaryLocation, "L-2");
    const long bulb = AddItem("Bulb", ordinaryLocation, "L-3");
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Lamp set");
    CItemLinksPage& page = sheet->GetLinksPage();
    FakeSelection selection;
    selection.ids = {lamp, shade};
    page.SetMainSelection(&selection);
    ASSERT_TRUE(sheet->SetActivePage(&page));
    EXPECT_TRUE(IsEnabled(page, CItemLinksPage::IDC_ADD_SELECTED_CHILDREN));
    EXPECT_FALSE(IsEnabled(page, CItemLinksPage::IDC_ADD_SELECTED_PARENT)); // two rows selected
    page.OnAddSelectedAsChildren();
    Type(page, CItemLinksPage::IDC_CHILD_NUMBER, "L-3");
    page.OnAddChildByNumber();
    EXPECT_EQ(page.GetChildList()->GetItemCount(), 3);
    EXPECT_FALSE(IsEnabled(page, CItemLinksPage::IDC_PARENT_NUMBER)); // children exclude a parent
    SaveScreenshot(*sheet, "item-sheet-linked-assets.png");
    // Nothing is written before the save.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE ParentItem <> 0"), 0);
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const long id = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Lamp set'");
    for (long child : {lamp, shade, bulb})
        EXPECT_EQ(ItemText(child, "ParentItem"), std::to_string(id)) << child;
}

TEST_F(PagesTest, StoredItemLinksToAParentAndBecomesAParentWithItsMark) {
    const long desk = AddItem("Desk", ordinaryLocation, "D-1");
    const long chair = AddItem("Chair", ordinaryLocation, "12");
    const long lamp = AddItem("Lamp", ordinaryLocation, "D-3");

    // Itself as its parent: refused with the message, nothing changes.
    CCoinFormSheet* sheet = OpenExistingSheet(desk);
    ASSERT_NE(sheet, nullptr);
    CItemLinksPage* page = &sheet->GetLinksPage();
    FakeSelection selection;
    selection.ids = {desk};
    page->SetMainSelection(&selection);
    ASSERT_TRUE(sheet->SetActivePage(page));
    page->OnAddSelectedAsParent();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.Find("can not be a parent of itself"), wxNOT_FOUND) << Messages();
    prompts.messages.clear();

    // The lamp as its child: the desk is marked a parent, and its save keeps the mark.
    selection.ids = {lamp};
    page->OnAddSelectedAsChildren();
    EXPECT_EQ(ItemText(lamp, "ParentItem"), std::to_string(desk));
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(ItemText(desk, "ParentItem"), std::to_string(desk));

    // The chair gets the desk as its parent by a choice from the list; OK does not look the
    // chosen ID up again as an asset number (the item whose number is "12" is the chair itself).
    sheet = OpenExistingSheet(chair);
    ASSERT_NE(sheet, nullptr);
    page = &sheet->GetLinksPage();
    selection.ids = {desk};
    page->SetMainSelection(&selection);
    ASSERT_TRUE(sheet->SetActivePage(page));
    EXPECT_TRUE(IsEnabled(*page, CItemLinksPage::IDC_ADD_SELECTED_PARENT));
    page->OnAddSelectedAsParent();
    EXPECT_EQ(page->GetParentList()->GetItemCount(), 1);
    EXPECT_FALSE(IsEnabled(*page, CItemLinksPage::IDC_ADD_SELECTED_CHILDREN));
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(ItemText(chair, "ParentItem"), std::to_string(desk));

    // Unlinked and saved: no parent.
    sheet = OpenExistingSheet(chair);
    ASSERT_NE(sheet, nullptr);
    page = &sheet->GetLinksPage();
    ASSERT_TRUE(sheet->SetActivePage(page));
    ASSERT_EQ(page->GetParentList()->GetItemCount(), 1);
    page->GetParentList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    page->OnUnlinkParent();
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(ItemText(chair, "ParentItem"), "0");

    // An asset number nobody carries.
    sheet = OpenExistingSheet(chair);
    ASSERT_NE(sheet, nullptr);
    page = &sheet->GetLinksPage();
    ASSERT_TRUE(sheet->SetActivePage(page));
    Type(*page, CItemLinksPage::IDC_PARENT_NUMBER, "NOPE");
    page->OnAddParentByNumber();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.Find("Asset Number: NOPE Not Found"), wxNOT_FOUND) << Messages();
}

} // namespace
