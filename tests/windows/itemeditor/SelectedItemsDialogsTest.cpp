// The dialogs an item list opens over its selected items, on a real data file and a real list:
// "Properties" of several items (the statement from the fields given, lookup names turned
// into rows, dates the same in every locale) and "Move or Copy Items" to a location or room,
// with part of one item's quantity.
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/wx/CommandIds.h"
#include "tests/support/FilledFrame.h"
#include "tests/support/gui/UiInput.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/itemeditor/EditSeveralItemsDlg.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/itemeditor/MoveItemsDlg.h"
#include "windows/lists/CoinListView.h"

#include <functional>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using namespace itemeditor_test;

namespace {

// The list's menu command numbers, passed to RunMenuCommand to open the two dialogs.
constexpr int kProperties = 32777, kMoveCopy = 32780;

// Runs `act` on the next modal dialog once it shows.
void WhenDialogShows(std::function<void(wxDialog&)> act) {
    // Queues the work for the event loop, so it must be called before the command that opens the
    // dialog. That command blocks in the dialog's own loop, where the queued call then runs, and
    // it returns once act has closed the dialog. If no modal dialog is found, act is not run.
    wxTheApp->CallAfter([act = std::move(act)] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                act(*dialog);
                // Leaves the loop at once, since act may have closed the dialog and changed the
                // list of windows being walked.
                return;
            }
    });
}

// SetValue changes the box without sending an event, so the click is sent by hand. The value is
// set first, so a handler that reads the box sees the new state.
void Tick(wxWindow& dialog, int id, bool on = true) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, id);
    click.SetEventObject(box);
    click.SetInt(on);
    box->GetEventHandler()->ProcessEvent(click);
}

void PickDate(wxWindow& dialog, int id, int year, int month, int day) {
    auto* picker = dynamic_cast<CDateTimeCtrlEx*>(dialog.FindWindow(id));
    ASSERT_NE(picker, nullptr) << id;
    // wxDateTime counts months from 0, so a caller's 3 for March becomes 2, which is
    // wxDateTime::Mar.
    const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(day),
                          static_cast<wxDateTime::Month>(month - 1), year);
    picker->SetValue(date);
    // The event is sent by hand so that the dialog learns of the date as it would from a user's
    // pick.
    wxDateEvent changed(picker, date, wxEVT_DATE_CHANGED);
    picker->GetEventHandler()->ProcessEvent(changed);
}

// Selecting a radio button from code sends no event, so the handler that reacts to the choice is
// reached by an event of our own.
void ClickRadio(wxWindow& dialog, int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id));
    ASSERT_NE(radio, nullptr) << id;
    radio->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, id);
    click.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(click);
}

// Sets up three items in one location plus a second location with a room, and shows the items in a
// real list. Tests select rows, queue the dialog work with WhenDialogShows, run a menu command and
// then read the tables.
class SelectedItemsDialogsTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The customer must exist before the dialog opens, because the test picks it from the
        // choices rather than typing a new name.
        Run("INSERT INTO Customers (CustomerName) VALUES ('Acme Rentals')");
        clock = AddItem("Clock", ordinaryLocation);
        vase = AddItem("Vase", ordinaryLocation);
        chairs = AddItem("Chairs", ordinaryLocation);
        // Chairs gets a quantity that can be split and a status that can be recognised in a copy.
        Run(wxString::Format("UPDATE Assets SET Quantity = 10, Status = 'Stored' WHERE ID = %ld", chairs));
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        // The database assigns the ID, so it is read back here. The room below needs it to belong
        // to the garage.
        garage = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Shelf', %ld)", garage));
        shelf = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Shelf'");
        // The places were inserted by plain SQL, so they are reloaded before the list and the
        // dialogs use them.
        ReloadPlaces();
        ShowList();
    }
    void TearDown() override {
        // The frame is still null when SetUp stopped early. Otherwise it goes before the base
        // TearDown, because its list works on the document. Destroy only schedules the deletion,
        // and pumping lets it happen.
        if (frame)
            frame->Destroy();
        frame = nullptr;
        Pump(3);
        ItemEditorTest::TearDown();
    }

    void ShowList() {
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly list", wxDefaultPosition, wxSize(760, 360));
        list = new CCoinListView(frame, *document);
        // The list opens its dialogs through these services, so they are in place before any
        // command is run.
        list->SetServices(itemeditor::ItemListDialogs(program));
        testing_support::FillFrame(*frame, *list);
        list->OnInitialUpdate();
        frame->Show();
        Pump();
        // The list has no rows until the document is told which location to show. The pump after
        // it lets them arrive before a test selects any.
        ASSERT_TRUE(document->ShowLocationItems(navigation.GetLocationMgr()->FindLocation(ordinaryLocation)));
        Pump();
    }
    // Selects the rows of those items, the first one focused.
    void SelectItems(std::initializer_list<long> ids) {
        // Index -1 addresses all rows, so an earlier selection and focus are cleared before the
        // new ones are set.
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        bool first = true;
        for (long id : ids)
            for (long row = 0; row < list->GetItemCount(); ++row) {
                CDisplayRecord* record = list->GetRowRecord(row);
                if (record && record->GetID() == id) {
                    const long state =
                        first ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : wxLIST_STATE_SELECTED;
                    // The same bits serve as state and mask, so nothing else about the row
                    // changes. An ID that is not in the list selects nothing.
                    list->SetItemState(row, state, state);
                    first = false;
                }
            }
        Pump(2);
    }
    std::string Item(long id, const std::string& expression) {
        return Text("SELECT " + expression + " FROM Assets WHERE ID = " + std::to_string(id));
    }
    // Dates are compared as the day numbers of COleDateTime. Midnight gives a whole number: March
    // 9, 2024 is 45360.
    static double OleDay(int year, int month, int day) {
        return COleDateTime(year, month, day, 0, 0, 0).m_dt;
    }

    // The frame owns the list as its child window, so destroying the frame also deletes the list.
    wxFrame* frame = nullptr;
    CCoinListView* list = nullptr;
    long clock = 0, vase = 0, chairs = 0, garage = 0, shelf = 0;
};

// Fills in one field of nearly each kind and checks both selected rows, then checks that the third
// item is untouched.
TEST_F(SelectedItemsDialogsTest, PropertiesOfSeveralItemsSetsOnlyTheGivenFields) {
    NameField(906, "Room code"); // the label of Custom 5
    SelectItems({clock, vase});
    // Filled inside the dialog and compared after it. If the dialog never showed, the vector would
    // stay empty and the comparison would fail.
    std::vector<wxString> notes;
    WhenDialogShows([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Properties");
        notes.push_back(dialog.FindWindow(CPropertiesDlg::IDC_NOTE)->GetLabel());
        EXPECT_EQ(dialog.FindWindow(1545)->GetLabel(), "&Room code:");
        EXPECT_EQ(dialog.FindWindow(1546)->GetLabel(), "Custom 6") << "an unnamed field keeps its label";
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        // The apostrophe would end an SQL text literal early if the value went into the statement
        // unescaped.
        Type(dialog, CPropertiesDlg::IDC_DESCRIPTION, "Grandma's clock");
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        Type(dialog, CPropertiesDlg::IDC_STATUS, "In Use");
        // Neither this category nor the dealer below was inserted by SetUp, so both names have to
        // become new rows whose IDs the items then store.
        Type(dialog, CPropertiesDlg::IDC_CATEGORY, "Heirlooms");
        Type(dialog, CPropertiesDlg::IDC_BOUGHT_FROM, "Antique Shop");
        // Index 4 is the fifth user text, the one labelled Room code above. It is stored in UD5.
        Type(dialog, CPropertiesDlg::kUserTextIds[4], "R-12");
        // Typed with a thousands separator and a trailing zero, and expected in the table as the
        // number 1234.5.
        Type(dialog, CPropertiesDlg::IDC_BASE_COST, "1,234.50");
        Tick(dialog, CPropertiesDlg::IDC_INSURED);
        Tick(dialog, CPropertiesDlg::IDC_UD_BOOL2);
        PickDate(dialog, CPropertiesDlg::IDC_DATE_BOUGHT, 2024, 3, 9);
        PickDate(dialog, CPropertiesDlg::IDC_DATE_SOLD, 2025, 1, 31);
        // The kind of assignee is chosen first, then the customer by name.
        ClickRadio(dialog, CPropertiesDlg::IDC_ASSIGN_CUSTOMER);
        Choose(dialog, CPropertiesDlg::IDC_ASSIGNED_TO, "Acme Rentals");
        SaveScreenshot(dialog, "edit-several-items.png");
        Press(dialog, wxID_OK);
    });
    list->RunMenuCommand(kProperties);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(notes,
              std::vector<wxString>{"Note:  You have selected 2 item records.  All these records will be "
                                    "updated with the information you specify in this dialog."});
    const std::string heirlooms = Text("SELECT CategoryID FROM Categories WHERE CategoryName = 'Heirlooms'");
    const std::string shop = Text("SELECT DealerId FROM Dealers WHERE DealerName = 'Antique Shop'");
    const std::string acme = Text("SELECT CustomerID FROM Customers WHERE CustomerName = 'Acme Rentals'");
    ASSERT_NE(heirlooms, "<none>") << "the typed category became a row";
    ASSERT_NE(shop, "<none>");
    for (long id : {clock, vase}) {
        EXPECT_EQ(Item(id, "DescriptiveName || '|' || Status || '|' || UD5 || '|' || BaseCost"),
                  "Grandma's clock|In Use|R-12|1234.5")
            << id;
        // Comparing with 0 turns whatever number stands for true into 1. The Insured box is stored
        // in Want, and UDBool1 stays 0 because its box was not touched.
        EXPECT_EQ(
            Item(id, "CategoryID || '|' || DealerId || '|' || (Want <> 0) || '|' || (UDBool2 <> 0) || '|' || "
                     "(UDBool1 <> 0)"),
            heirlooms + "|" + shop + "|1|1|0");
        // The sold date does more than fill its own column: the same day goes into
        // PlacedOutService, and DisposalMethod becomes 5.
        EXPECT_EQ(
            Item(
                id,
                "[Date Purchased] || '|' || [Date Sold] || '|' || PlacedOutService || '|' || DisposalMethod"),
            wxString::Format("%g|%g|%g|5", OleDay(2024, 3, 9), OleDay(2025, 1, 31), OleDay(2025, 1, 31))
                .ToStdString());
        // The assignment is stored twice, as the customer's name and as the customer's ID.
        EXPECT_EQ(Item(id, "PresentLocation || '|' || AssignedToCustomer"), "Acme Rentals|" + acme);
    }
    EXPECT_EQ(Item(chairs, "DescriptiveName || '|' || Status || '|' || (Want <> 0)"), "Chairs|Stored|0")
        << "an item not selected keeps its values";
}

// The dialog is taller than a 1280 by 800 screen: it opens no taller than that screen leaves,
// its buttons in view, and the fields at the bottom of its scrolled page are reached by keys.
TEST_F(SelectedItemsDialogsTest, PropertiesOfSeveralItemsFitASmallScreenAndScrollToTheirLastField) {
    SelectItems({clock, vase});
    // These are declared outside the callback because the dialog is gone by the time they are
    // checked.
    wxSize size;
    int okBottom = 0, pageHeight = 0;
    bool lastFieldShown = false;
    WhenDialogShows([&](wxDialog& dialog) {
        // This test uses real clicks and keys, which reach the dialog only while it is the active
        // window.
        ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
        testing_support::WaitForIdle();
        size = dialog.GetSize();
        wxWindow& ok = *dialog.FindWindow(wxID_OK);
        // Measured from the dialog's own top edge, so the result does not depend on where the
        // window was placed.
        okBottom = ok.GetScreenRect().GetBottom() - dialog.GetScreenPosition().y;
        // From Base Cost, below the page, Shift+Tab goes back to the page's last field.
        testing_support::Click(*dialog.FindWindow(CPropertiesDlg::IDC_BASE_COST));
        testing_support::PressKey(WXK_TAB, wxMOD_SHIFT);
        testing_support::WaitForIdle();
        wxWindow& last = *dialog.FindWindow(CPropertiesDlg::IDC_UD_BOOL3);
        wxWindow* scrolled = last.GetParent();
        // The field need not be a direct child of the scrolled window, so the search climbs
        // through its parents until it finds one.
        while (scrolled && !dynamic_cast<wxScrolledWindow*>(scrolled))
            scrolled = scrolled->GetParent();
        ASSERT_NE(scrolled, nullptr) << "the fields are in a scrolled page";
        pageHeight = scrolled->GetClientSize().y;
        const wxRect page = scrolled->GetScreenRect();
        // Focus alone is not enough: both corners of the box must lie inside the page's visible
        // area, which holds only if the page scrolled along with the focus.
        lastFieldShown = wxWindow::FindFocus() == &last && page.Contains(last.GetScreenRect().GetTopLeft()) &&
                         page.Contains(last.GetScreenRect().GetBottomRight());
        // Space ticks the focused box. This is the dialog's one change, and finding UDBool3 set
        // afterwards proves that the key reached that field.
        testing_support::PressKey(' ');
        testing_support::WaitForIdle();
        SaveScreenshot(dialog, "edit-several-items-scrolled.png");
        // A mouse click at the button's place on the screen, so the dialog closes only if OK can
        // really be reached.
        testing_support::Click(ok);
    });
    list->RunMenuCommand(kProperties);
    Pump();
    EXPECT_LE(size.y, 760) << "the default height on a screen of 800";
    EXPECT_LE(okBottom, 760) << "OK is on the screen";
    EXPECT_LE(size.x, 1280);
    EXPECT_GE(pageHeight, 500) << "the fields take the dialog's height";
    EXPECT_TRUE(lastFieldShown) << "the page scrolled to its last field";
    for (long id : {clock, vase})
        EXPECT_EQ(Item(id, "(UDBool3 <> 0)"), "1") << id;
}

TEST_F(SelectedItemsDialogsTest, DatesAreStoredAsDatesInAGermanLocaleToo) {
    // German writes dates day first and uses a decimal comma, so a date passed through local text
    // could be stored wrongly. The test is skipped where the locale is not installed.
    PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
    SelectItems({clock, vase});
    WhenDialogShows([&](wxDialog& dialog) {
        PickDate(dialog, CPropertiesDlg::IDC_WARRANTY_EXPIRE, 2026, 2, 1);
        PickDate(dialog, CPropertiesDlg::IDC_UD_DATE1, 2023, 12, 24);
        Press(dialog, wxID_OK);
    });
    list->RunMenuCommand(kProperties);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    // The expected text is 46054|45284. Whole day numbers print without a decimal sign, so the
    // pinned locale does not alter the comparison itself.
    EXPECT_EQ(Item(clock, "WarrantyExpire || '|' || UDDate1"),
              wxString::Format("%g|%g", OleDay(2026, 2, 1), OleDay(2023, 12, 24)).ToStdString());
}

TEST_F(SelectedItemsDialogsTest, CancelOrATickUndoneWritesNothing) {
    SelectItems({clock, vase});
    // Status may be NULL, and joining a NULL would make the whole text NULL and hide a change in
    // the other columns. COALESCE turns it into an empty text.
    const std::string before = Item(clock, "DescriptiveName || '|' || COALESCE(Status, '') || '|' || Want");
    WhenDialogShows([&](wxDialog& dialog) {
        Type(dialog, CPropertiesDlg::IDC_DESCRIPTION, "Never");
        Press(dialog, wxID_CANCEL);
    });
    list->RunMenuCommand(kProperties);
    Pump();
    EXPECT_EQ(Item(clock, "DescriptiveName || '|' || COALESCE(Status, '') || '|' || Want"), before);

    WhenDialogShows([&](wxDialog& dialog) {
        Tick(dialog, CPropertiesDlg::IDC_TAXABLE);
        Tick(dialog, CPropertiesDlg::IDC_TAXABLE, false);
        // Once a box has been touched, OK stays enabled even though the tick was taken back. An
        // enabled OK therefore does not mean there is something to write.
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        Press(dialog, wxID_OK);
    });
    list->RunMenuCommand(kProperties);
    Pump();
    EXPECT_EQ(Item(clock, "DescriptiveName || '|' || COALESCE(Status, '') || '|' || Want"), before);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// Splits ten chairs: three go to the garage as a new row and seven stay where they were. On the
// way it tries the limits of the quantity field.
TEST_F(SelectedItemsDialogsTest, PartOfAQuantityMovesAsACopy) {
    SelectItems({chairs});
    WhenDialogShows([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Move or Copy Items");
        auto& move = static_cast<CMoveCoinsDlg&>(dialog);
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "no place chosen yet";
        EXPECT_EQ(ControlText(dialog, CMoveCoinsDlg::IDC_QUANTITY), "10");
        EXPECT_TRUE(IsEnabled(dialog, CMoveCoinsDlg::IDC_QUANTITY));
        // The spin stays within 1 .. the quantity.
        move.OnQuantitySpin(true);
        // The field starts at its maximum, so a step up leaves it at 10.
        EXPECT_EQ(ControlText(dialog, CMoveCoinsDlg::IDC_QUANTITY), "10");
        // Nine steps lead from 10 down to 1. The other three must have no effect.
        for (int i = 0; i < 12; ++i)
            move.OnQuantitySpin(false);
        EXPECT_EQ(ControlText(dialog, CMoveCoinsDlg::IDC_QUANTITY), "1");
        wxTreeCtrl* tree = move.GetTree();
        wxTreeItemIdValue cookie;
        // Locations are the direct children of the tree's root, so one level is searched.
        // Selecting the item raises the tree's event, and OK becomes available.
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie))
            if (tree->GetItemText(item) == "Garage")
                tree->SelectItem(item);
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        // Out of range: told, and the dialog stays.
        Type(dialog, CMoveCoinsDlg::IDC_QUANTITY, "11");
        Press(dialog, wxID_OK);
        // The message is recorded in prompts rather than shown, so the test goes on at once and
        // can correct the quantity in the same dialog.
        EXPECT_TRUE(dialog.IsModal());
        Type(dialog, CMoveCoinsDlg::IDC_QUANTITY, "3");
        SaveScreenshot(dialog, "move-items.png");
        Press(dialog, wxID_OK);
    });
    list->RunMenuCommand(kMoveCopy);
    Pump();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter a quantity from 1 to 10.");
    // The original row keeps 10 - 3 = 7 and its location. The copy below has the other 3 and has
    // taken over the status.
    EXPECT_EQ(Item(chairs, "Quantity || '|' || LocationID"), "7|" + std::to_string(ordinaryLocation));
    EXPECT_EQ(Text("SELECT Quantity || '|' || Status FROM Assets WHERE DescriptiveName = 'Chairs' AND "
                   "LocationID = " +
                   std::to_string(garage)),
              "3|Stored");
}

TEST_F(SelectedItemsDialogsTest, SeveralItemsMoveWholeIntoARoom) {
    SelectItems({clock, chairs});
    WhenDialogShows([&](wxDialog& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, CMoveCoinsDlg::IDC_QUANTITY)) << "several items move whole";
        wxTreeCtrl* tree = static_cast<CMoveCoinsDlg&>(dialog).GetTree();
        // Each level needs its own cookie: asking for the room with the outer one would overwrite
        // the position of the loop over locations.
        wxTreeItemIdValue cookie, roomCookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie))
            if (tree->GetItemText(item) == "Garage")
                tree->SelectItem(tree->GetFirstChild(item, roomCookie));
        Press(dialog, wxID_OK);
    });
    list->RunMenuCommand(kMoveCopy);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    // Choosing a room sets both columns, the room and the location it belongs to.
    for (long id : {clock, chairs})
        EXPECT_EQ(Item(id, "LocationID || '|' || RoomID"),
                  std::to_string(garage) + "|" + std::to_string(shelf))
            << id;
    EXPECT_EQ(Item(chairs, "Quantity"), "10");
    EXPECT_EQ(Item(vase, "LocationID"), std::to_string(ordinaryLocation));
    // The list still shows the ordinary location, where the vase is the one item left of three.
    EXPECT_EQ(list->GetItemCount(), 1) << "the moved items left the list";
}

} // namespace
