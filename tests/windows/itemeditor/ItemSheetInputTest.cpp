// The item sheet driven by real input (clicks and keys through the X server): the drop-downs of
// the General page show their lists when the user opens them, a date that does not exist is
// refused where it was typed, an amount of a thousand typed where the locale has no money
// settings is saved, the sheet keeps its size while the user goes from tab to tab with
// every tab in sight, closing the sheet runs none of its handlers on a half-destroyed page, and
// the sheet's keys work with the focus in the User Fields list.
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/Mnemonics.h"
#include "tests/support/gui/UiInput.h"
#include "windows/itemeditor/UserFieldsPage.h"

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

using namespace itemeditor_test;
using namespace testing_support;

namespace {

using Page = CCoin1Page;

// Whether the combo box's list is dropped down on the screen.
bool IsDroppedDown(wxComboBox& combo) {
    gboolean shown = FALSE;
    g_object_get(G_OBJECT(combo.GetHandle()), "popup-shown", &shown, nullptr);
    return shown;
}

class ItemSheetInputTest : public ItemEditorTest {
protected:
    CCoinFormSheet* ShowNewSheet() {
        CCoinFormSheet* sheet = OpenNewSheet();
        if (sheet) {
            EXPECT_TRUE(ShowAndActivate(*sheet));
        }
        return sheet;
    }
};

TEST_F(ItemSheetInputTest, StatusConditionAndSectionDropDownsHoldTheirLists) {
    const long item = AddItem("Toolbox", ordinaryLocation);
    Run(wxString::Format("UPDATE Assets SET Status = 'Stored', Condition = 'Worn', Section = 'Workshop' "
                         "WHERE ID = %ld",
                         item));
    ASSERT_TRUE(lookups.LoadStatusList() && lookups.LoadConditionList() && lookups.LoadSectionList());
    CCoinFormSheet* sheet = ShowNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    const struct {
        int id;
        const char* entry;
        const char* shot;
    } cases[] = {{Page::IDC_STATUS, "Stored", "item-sheet-status-dropdown.png"},
                 {Page::IDC_CONDITION, "Worn", "item-sheet-condition-dropdown.png"},
                 {Page::IDC_SECTION, "Workshop", "item-sheet-section-dropdown.png"}};
    for (const auto& c : cases) {
        auto* combo = dynamic_cast<wxComboBox*>(page.FindWindow(c.id));
        ASSERT_NE(combo, nullptr) << c.id;
        // The user clicks the combo box's arrow.
        const wxSize size = combo->GetSize();
        ClickAt(*combo, wxPoint(size.x - 10, size.y / 2));
        EXPECT_TRUE(WaitUntil([&] { return IsDroppedDown(*combo); })) << c.entry;
        EXPECT_GT(combo->GetCount(), 0u) << c.entry;
        EXPECT_NE(combo->FindString(c.entry), wxNOT_FOUND) << c.entry;
        const wxRect shown = combo->GetScreenRect();
        // The toolkit opens the list over the box, the current entry on the box.
        SavePng(ScreenImage(wxRect(shown.GetLeft() - 20, shown.GetTop() - 160, shown.width + 40, 320)), c.shot);
        PressKey(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !IsDroppedDown(*combo); })) << c.entry;
    }
    // The statuses every data file offers are there too.
    auto* status = dynamic_cast<wxComboBox*>(page.FindWindow(Page::IDC_STATUS));
    EXPECT_NE(status->FindString("In Use"), wxNOT_FOUND);
}

TEST_F(ItemSheetInputTest, StatusListIsThereForTheKeyboardToo) {
    const long item = AddItem("Toolbox", ordinaryLocation);
    Run(wxString::Format("UPDATE Assets SET Status = 'Stored' WHERE ID = %ld", item));
    ASSERT_TRUE(lookups.LoadStatusList());
    CCoinFormSheet* sheet = ShowNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    auto* status = dynamic_cast<wxComboBox*>(sheet->GetGeneralPage().FindWindow(Page::IDC_STATUS));
    // The user clicks into the text of the box and types the start of an entry.
    ClickAt(*status, wxPoint(12, status->GetSize().y / 2));
    TypeText("Sto");
    EXPECT_TRUE(WaitUntil([&] { return status->GetValue() == "Stored"; })) << status->GetValue();
}

} // namespace

namespace {

TEST_F(ItemSheetInputTest, SheetKeepsItsSizeFromTabToTabWithEveryTabInSight) {
    for (const bool existing : {false, true}) {
        CCoinFormSheet* sheet =
            existing ? OpenExistingSheet(AddItem("Ladder", ordinaryLocation)) : OpenNewSheet();
        ASSERT_NE(sheet, nullptr) << Messages();
        ASSERT_TRUE(ShowAndActivate(*sheet));
        auto* book = dynamic_cast<wxNotebook*>(sheet->GetBookCtrl());
        ASSERT_NE(book, nullptr);
        const wxSize opened = sheet->GetSize();
        for (int index = sheet->GetPageCount() - 1; index >= 0; --index) {
            const wxRect tab = ScreenRectOfTab(*book, index);
            ASSERT_FALSE(tab.IsEmpty()) << "tab " << index << " needs the scroll arrows";
            ClickAt(*sheet, sheet->ScreenToClient(tab.GetPosition() + tab.GetSize() / 2));
            EXPECT_EQ(sheet->GetActiveIndex(), index);
            EXPECT_EQ(sheet->GetSize(), opened)
                << "tab " << index << ": " << sheet->GetSize().x << "x" << sheet->GetSize().y << " after "
                << opened.x << "x" << opened.y;
        }
        if (!existing)
            SaveScreenshot(*sheet, "item-sheet-tabs.png");
        // The user closes the sheet with the focus in the description: nothing of the sheet runs
        // on its half-destroyed pages (the sanitizer build watches it).
        ClickAt(*sheet->GetGeneralPage().FindWindow(Page::IDC_DESCRIPTION), wxPoint(8, 8));
        TypeText("Step");
        Press(*sheet, wxID_CANCEL);
        Pump();
        EXPECT_EQ(OpenSheet(), nullptr);
    }
}

TEST_F(ItemSheetInputTest, ADateThatDoesNotExistIsRefusedOnTheGeneralPage) {
    CCoinFormSheet* sheet = ShowNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    ClickAt(*page.FindWindow(Page::IDC_DESCRIPTION), wxPoint(8, 8));
    TypeText("Kettle");
    wxWindow* date = page.FindWindow(Page::IDC_DATE_BOUGHT);
    ASSERT_NE(date, nullptr);
    ClickAt(*date, wxPoint(10, date->GetSize().y / 2));
    PressKey('A', wxMOD_CONTROL);
    TypeText("02/31/2026");
    PressKey(WXK_TAB);
    WaitForIdle();
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("\"02/31/2026\" is not a valid date.")) << Messages();
    SaveScreenshot(*sheet, "item-sheet-date-refused.png");
    // OK stores nothing while the text is no date.
    const long items = Scalar("SELECT COUNT(*) FROM Assets");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(OpenSheet(), sheet);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), items);
}

TEST_F(ItemSheetInputTest, AnAmountOfAThousandIsSavedWhereTheLocaleHasNoMoneySettings) {
    // The money edits show their own "$" and "," there.
    PIN_LOCALE_OR_SKIP(locale, "C");
    CCoinFormSheet* sheet = ShowNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    ClickAt(*page.FindWindow(Page::IDC_DESCRIPTION), wxPoint(8, 8));
    TypeText("Sofa");
    wxWindow* total = page.FindWindow(Page::IDC_TOTAL_COST);
    ASSERT_NE(total, nullptr);
    ClickAt(*total, wxPoint(10, total->GetSize().y / 2));
    TypeText("1234.50");
    PressKey(WXK_TAB);
    WaitForIdle();
    EXPECT_EQ(static_cast<wxTextCtrl*>(total)->GetValue(), "$1,234.50");
    Click(*sheet->FindWindow(wxID_OK));
    Pump();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(Scalar("SELECT CAST(ROUND([Amount Paid] * 100) AS INTEGER) FROM Assets WHERE DescriptiveName = 'Sofa'"),
              123450);
}

} // namespace

namespace {

// The User Fields list takes the keys it needs for itself (arrows, Return, typing into a field),
// and lets the sheet have the rest: with the focus in the list or in one of its fields, as from
// any other field, Ctrl+Page Down goes to the next page and Escape closes the sheet.
TEST_F(ItemSheetInputTest, TheSheetsKeysWorkWithTheFocusInTheUserFieldsList) {
    NameField(906, "Colour code"); // UD5
    const long item = AddItem("Boiler", ordinaryLocation);
    const struct {
        const char* focus;
        bool onValue; // the click goes into the field's value (its edit box), else onto its name
    } cases[] = {{"the list", false}, {"a field's edit box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        for (const int key : {WXK_PAGEDOWN, WXK_PAGEUP, WXK_ESCAPE}) {
            CCoinFormSheet* sheet = OpenExistingSheet(item);
            ASSERT_NE(sheet, nullptr) << Messages();
            ASSERT_TRUE(ShowAndActivate(*sheet));
            auto* book = dynamic_cast<wxNotebook*>(sheet->GetBookCtrl());
            ASSERT_NE(book, nullptr);
            CUserFieldsPage& page = sheet->GetUserFieldsPage();
            const int index = sheet->GetPageIndex(&page);
            const wxRect tab = ScreenRectOfTab(*book, index);
            ASSERT_FALSE(tab.IsEmpty());
            ClickAt(*sheet, sheet->ScreenToClient(tab.GetPosition() + tab.GetSize() / 2));
            ASSERT_EQ(sheet->GetActiveIndex(), index);
            WaitForIdle();
            wxPropertyGrid* grid = page.GetGrid();
            wxPGProperty* field = page.FindProperty("UD5");
            ASSERT_NE(field, nullptr);
            const wxRect row = grid->GetPropertyRect(field, field);
            const int splitter = grid->GetSplitterPosition();
            const wxPoint at(c.onValue ? splitter + 20 : splitter / 2, row.y + row.height / 2);
            ClickAt(*grid, grid->CalcScrolledPosition(at));
            // The click gives the list the keyboard focus, in its edit box for a click on the value.
            ASSERT_TRUE(WaitUntil([&] { return HasFocusWithin(*grid); }));
            if (c.onValue)
                EXPECT_TRUE(WaitUntil([&] { return grid->GetEditorControl() != nullptr; }));
            if (key != WXK_ESCAPE) {
                if (c.onValue && key == WXK_PAGEDOWN)
                    SaveScreenshot(*sheet, "item-sheet-user-fields-editing.png");
                const int next = key == WXK_PAGEDOWN ? index + 1 : index - 1;
                PressKey(key, wxMOD_CONTROL);
                EXPECT_TRUE(WaitUntil([&] { return sheet->GetActiveIndex() == next; }))
                    << "on page " << sheet->GetActiveIndex() << ", not " << next;
                Press(*sheet, wxID_CANCEL);
            } else {
                PressKey(WXK_ESCAPE);
                EXPECT_TRUE(WaitUntil([&] { return OpenSheet() == nullptr; })) << "the sheet is still open";
                if (OpenSheet())
                    Press(*sheet, wxID_CANCEL);
            }
            Pump();
            ASSERT_EQ(OpenSheet(), nullptr);
        }
    }
}

} // namespace
