// The notebook entry list, its entry dialog and the report range dialog on a real data file:
// a new entry's dates, the assign-to modes with typed names, typed vendors made as dealers, the
// odometer per owner kind, the list's header sort, delete and total, and the report ranges.
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/editors/AttachmentPropertiesDlg.h"
#include "windows/editors/ItemNotebookPage.h"
#include "windows/editors/LocationSheet.h"
#include "windows/editors/NotebookItemList.h"
#include "windows/editors/NotebookItemPropsDlg.h"
#include "windows/editors/NotebookItemReportDlg.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/NotebookItemSet.h"
#include "tests/windows/editors/EditorTestSupport.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/gui/UiInput.h"

#include <functional>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

using namespace editors_test;

namespace {

// The tests share the lookup caches, the recorded prompts and an en_US locale. A dialog leaves its
// changes in a CNotebookItemSet and does not write them itself, so a test that ends with OK calls
// Store before it reads the row back with Entry.
class NotebookDialogsTest : public EditorDataFileTest {
protected:
    // The order matters. GTEST_SKIP returns at once and keeps the test body from running. A fatal
    // failure inside SetUpForNotebooks returns only from that function, so it is asked for here
    // before the assigned-to list is loaded.
    void SetUp() override {
        // Amounts show and read as the user's locale writes them.
        if (!locale.Available())
            GTEST_SKIP() << "en_US.UTF-8 is not installed";
        SetUpForNotebooks();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(lookups.LoadAssignedToList());
    }
    // Columns and values go into the SQL as they are given, so callers put the quotes around text
    // themselves. The entry's parent is 5, of kind 0.
    long AddEntry(const wxString& columns, const wxString& values) {
        return Insert("INSERT INTO NotebookItems (ParentItemID, ParentItemType, " + columns +
                          ") VALUES (5, 0, " + values + ")",
                      "NotebookItems", "ItemID");
    }
    // The column may be any SQL expression over the row, such as a comparison, a joined text or a
    // subselect. A NULL comes back as the text "<null>".
    std::string Entry(long id, const char* column) {
        return Text(
            wxString::Format("SELECT %s FROM NotebookItems WHERE ItemID = %ld", column, id).ToStdString());
    }
    // Stores the entry the dialog left in edit or add mode, as the notebook page does.
    long Store(CNotebookItemSet& entry) {
        // As in DAO, Update does not make an added row the current one. Moving to the last
        // modified bookmark does, so m_ItemID is then the stored row's key. It has to be read
        // before Close.
        entry.Update();
        entry.SetBookmark(entry.GetLastModifiedBookmark());
        const long id = entry.m_ItemID;
        entry.Close();
        return id;
    }
    // Being a member, it is set up before SetUp runs, which asks whether the locale is available.
    testing_support::LocaleScope locale{"en_US.UTF-8"};
    // Looks in the cache in memory that SetUp filled, not in the data file.
    bool AssignedToListHas(const wxString& name) {
        return lookups.GetLookupCaches().assignedTo.Index(name) != wxNOT_FOUND;
    }
};

// Checks the option button, as the user's click does.
void Click(wxWindow& window, int id) {
    auto* option = dynamic_cast<wxRadioButton*>(window.FindWindow(id));
    // A fatal assertion returns only from this helper, and needs it to return void. The calling
    // test goes on.
    ASSERT_NE(option, nullptr) << id;
    // SetValue changes the button but sends no event in wxWidgets, so the click is built and
    // processed by hand. The dialog's handler has run when Click returns.
    option->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, id);
    click.SetEventObject(option);
    option->GetEventHandler()->ProcessEvent(click);
}

// Midnight today as an OLE date, which counts days from 30 December 1899 and keeps the time of day
// in the fraction. Building it from year, month and day leaves a whole number; 45000, for example,
// is 15 March 2023.
double Today() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0).m_dt;
}

TEST_F(NotebookDialogsTest, NewEntryStoresTodayTheTypedNameAndAVendorMadeAsDealer) {
    const long dealers = Scalar("SELECT COUNT(*) FROM Dealers");
    CNotebookItemPropsDlg dialog(nullptr);
    dialog.SetCaptionId(CNotebookItemPropsDlg::IDS_ADD_ENTRY);
    dialog.SetParentID(77);
    wxString caption, user;
    // Each flag starts at the opposite of the expected value, so the checks notice if the queued
    // code does not run.
    bool otherChecked = false, dueDateShown = true, typesListed = false;
    dialog.CallAfter([&] {
        caption = dialog.GetTitle();
        user = EditText(dialog, CNotebookItemPropsDlg::IDC_USER);
        // Read before the click below, which moves the choice from Other to Employee.
        otherChecked =
            dynamic_cast<wxRadioButton*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_ASSIGN_OTHER))
                ->GetValue();
        Click(dialog, CNotebookItemPropsDlg::IDC_ASSIGN_EMPLOYEE);
        dueDateShown =
            dynamic_cast<CDateTimeCtrlEx*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_DUE_DATE))->HasDate();
        // Asks for a type that the list must already offer, before another one is typed into the
        // box.
        typesListed = dynamic_cast<wxComboBox*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_TYPE))
                          ->FindString("Renovation") != wxNOT_FOUND;
        TypeInCombo(dialog, CNotebookItemPropsDlg::IDC_TYPE, "Service");
        // The name is typed in Employee mode but belongs to no employee. It is stored as text with
        // AssignedToEmployee 0, and the mode still stays Employee.
        TypeInCombo(dialog, CNotebookItemPropsDlg::IDC_ASSIGNED_TO, "The neighbour");
        TypeInCombo(dialog, CNotebookItemPropsDlg::IDC_VENDOR, "Corner Garage");
        Type(dialog, CNotebookItemPropsDlg::IDC_DESCRIPTION, "Oil and filter");
        SaveScreenshot(dialog, "notebook-entry-dialog.png");
        PressOkOrCancel(dialog);
    });
    ASSERT_EQ(dialog.DoModal(), wxID_OK) << Messages();
    // The new record passes to the test, which owns it from here on. Store then writes it and
    // gives its key.
    std::unique_ptr<CNotebookItemSet> entry = dialog.TakeNewRecord();
    ASSERT_NE(entry, nullptr);
    const long id = Store(*entry);

    EXPECT_EQ(caption, "Add Item to Notebook");
    EXPECT_EQ(user, app.GetWindowsUserName());
    EXPECT_TRUE(otherChecked); // a new entry names no one
    EXPECT_EQ(dialog.GetAssignMode(), CNotebookItemPropsDlg::AssignMode::Employee);
    EXPECT_FALSE(dueDateShown);
    EXPECT_TRUE(typesListed);
    // Today, without the time of day.
    EXPECT_EQ(Entry(id, "ItemDate = CAST(ItemDate AS INTEGER)"), "1");
    // The line above compares the date with its own whole part and gives 1 only without a time of
    // day; 45000.5 would give 0. This one checks that the day is today.
    EXPECT_EQ(Entry(id, "CAST(ItemDate AS INTEGER)"), std::to_string(static_cast<long>(Today())));
    // Dates that were not entered are stored as NULL and not as 0, which would be a real date.
    for (const char* date : {"DueDate", "CompletionDate", "InvoiceDate"})
        EXPECT_EQ(Entry(id, date), "<null>") << date;
    EXPECT_EQ(Entry(id, "Type || '|' || AssignedTo || '|' || AssignedToEmployee || '|' || ParentItemID"),
              "Service|The neighbour|0|77");
    // The typed name has joined the assigned-to list, so it can be offered for later entries.
    EXPECT_TRUE(AssignedToListHas("The neighbour"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), dealers + 1);
    // Vendor holds a dealer's key, not the typed name. The subselect follows that key to the one
    // dealer that was added.
    EXPECT_EQ(Entry(id, "(SELECT DealerName FROM Dealers WHERE DealerId = Vendor)"), "Corner Garage");
    EXPECT_EQ(Entry(id, "Cost"), "<null>");
}

TEST_F(NotebookDialogsTest, ExistingEntryKeepsAnUnlistedNameAndClearsItsDueDate) {
    const long id = AddEntry("ItemDate, DueDate, AssignedTo, AssignedToEmployee, Cost",
                             "45000, 45100, 'Aunt Mabel', 0, 12.5");
    CNotebookItemSet entry(Db());
    // FindByItemID takes the key from m_ItemID, so the field is set before the call.
    entry.m_ItemID = id;
    ASSERT_TRUE(entry.FindByItemID());
    CNotebookItemPropsDlg dialog(nullptr);
    dialog.SetCaptionId(CNotebookItemPropsDlg::IDS_ENTRY_PROPERTIES);
    // The dialog works on the test's own set. After OK that set is still in edit mode, and Store
    // writes the changes.
    dialog.SetRecord(&entry);
    wxString shownName;
    bool otherChecked = false;
    dialog.CallAfter([&] {
        shownName =
            dynamic_cast<wxComboBox*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_ASSIGNED_TO))->GetValue();
        otherChecked =
            dynamic_cast<wxRadioButton*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_ASSIGN_OTHER))
                ->GetValue();
        // Removes the date from the control, which has to reach the row as NULL. The untouched
        // date 45000 and cost 12.5 must come through unchanged.
        dynamic_cast<CDateTimeCtrlEx*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_DUE_DATE))->SetNone();
        PressOkOrCancel(dialog);
    });
    ASSERT_EQ(dialog.DoModal(), wxID_OK) << Messages();
    Store(entry);
    EXPECT_EQ(shownName, "Aunt Mabel");
    EXPECT_TRUE(otherChecked);
    EXPECT_EQ(Entry(id, "AssignedTo || '|' || ItemDate || '|' || Cost"), "Aunt Mabel|45000|12.5");
    EXPECT_EQ(Entry(id, "DueDate"), "<null>");
}

TEST_F(NotebookDialogsTest, EntryAssignedToAnEmployeeOpensOnThemAndSwitchingToOtherDropsThem) {
    const long employee = Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('Curie', 'Marie')",
                                 "Employees", "EmployeeID");
    // The row holds both the employee's name as text and the employee's key. The dialog must open
    // with the name and, after the switch to Other, set the key to 0.
    const long id =
        AddEntry("AssignedTo, AssignedToEmployee", wxString::Format("'Curie, Marie', %ld", employee));
    CNotebookItemSet entry(Db());
    entry.m_ItemID = id;
    ASSERT_TRUE(entry.FindByItemID());
    CNotebookItemPropsDlg dialog(nullptr);
    dialog.SetRecord(&entry);
    wxString shownName;
    dialog.CallAfter([&] {
        shownName =
            dynamic_cast<wxComboBox*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_ASSIGNED_TO))->GetValue();
        auto* other =
            dynamic_cast<wxRadioButton*>(dialog.FindWindow(CNotebookItemPropsDlg::IDC_ASSIGN_OTHER));
        // The button is checked first and the event sent after it, as with a real click, so the
        // handler finds the new choice in place. The new name is typed after the switch.
        other->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, CNotebookItemPropsDlg::IDC_ASSIGN_OTHER);
        click.SetEventObject(other);
        other->GetEventHandler()->ProcessEvent(click);
        TypeInCombo(dialog, CNotebookItemPropsDlg::IDC_ASSIGNED_TO, "Pierre");
        PressOkOrCancel(dialog);
    });
    ASSERT_EQ(dialog.DoModal(), wxID_OK) << Messages();
    Store(entry);
    EXPECT_EQ(shownName, "Curie, Marie");
    EXPECT_EQ(dialog.GetAssignMode(), CNotebookItemPropsDlg::AssignMode::Other);
    // "Pierre" replaces the name, and no employee or customer key is left behind to contradict it.
    EXPECT_EQ(Entry(id, "AssignedTo || '|' || AssignedToEmployee || '|' || AssignedToCustomer"),
              "Pierre|0|0");
}

TEST_F(NotebookDialogsTest, CancelLeavesTheEntryAsItWas) {
    const long id = AddEntry("Description", "'Untouched'");
    CNotebookItemSet entry(Db());
    entry.m_ItemID = id;
    ASSERT_TRUE(entry.FindByItemID());
    CNotebookItemPropsDlg dialog(nullptr);
    dialog.SetRecord(&entry);
    dialog.CallAfter([&] {
        Type(dialog, CNotebookItemPropsDlg::IDC_DESCRIPTION, "Changed");
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
    // Cancel has ended the edit on the caller's set, which OK would have left open for Store. The
    // row is read without storing anything.
    EXPECT_EQ(entry.GetEditMode(), dbEditNone);
    EXPECT_EQ(Entry(id, "Description"), "Untouched");
}

TEST_F(NotebookDialogsTest, OdometerIsOfferedForEveryOwnerButLocationsAndRooms) {
    const struct {
        long kind;
        bool odometer;
    } cases[] = {{kRecordKindItem, true},  {kRecordKindLocation, false}, {kRecordKindCategory, true},
                 {kRecordKindRoom, false}, {kRecordKindEmployee, true},  {kRecordKindVehicle, true}};
    for (const auto& c : cases) {
        CNotebookItemPropsDlg dialog(nullptr);
        // The kind is given before the dialog opens, so each case needs a dialog of its own.
        dialog.SetOwnerKind(c.kind);
        // Starts at the wrong answer for the case, so a dialog that never showed cannot pass. The
        // field and its label must both be visible to count as shown.
        bool shown = !c.odometer;
        dialog.CallAfter([&] {
            shown = dialog.FindWindow(CNotebookItemPropsDlg::IDC_ODOMETER)->IsShown() &&
                    dialog.FindWindow(CNotebookItemPropsDlg::IDC_ODOMETER_LABEL)->IsShown();
            Press(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
        EXPECT_EQ(shown, c.odometer) << c.kind;
    }
}

TEST_F(NotebookDialogsTest, ListSortsByItsHeadingsDeletesTheSelectedRowsAndTotalsTheCosts) {
    // The location sheet's notebook page over five entries of one location.
    const wxString rows[][3] = {{"45010", "'Paint'", "30"},
                                {"NULL", "'Keys cut'", "NULL"},
                                {"45000", "'Roof'", "1200"},
                                {"45020", "'Gutters'", "80.5"},
                                {"45005", "'Lock'", "NULL"}};
    // The rows go in out of date order, one without a date and two without a cost, so the sort and
    // the total both have NULLs to deal with.
    for (const auto& row : rows)
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, ItemDate, Description, "
            "Cost) VALUES (%ld, 1, %s, %s, %s)",
            ordinaryLocation, row[0], row[1], row[2]));
    CLocationTableSet set(Db());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    CLocationSheet sheet("Edit Location", &set);
    CItemNotebookPage page;
    // The page gets the location's set as its owner before it joins the sheet, and the list is
    // then expected to hold that location's five entries.
    page.SetOwnerRecord(&set);
    sheet.AddPage(&page);
    std::vector<wxString> byDate, byDateDown, afterDelete;
    wxString total, totalAfter, selectedAfter;
    sheet.CallAfter([&] {
        sheet.SetActivePage(&page);
        CNotebookItemList* list = page.GetList();
        // Reads the entries in the list's present order, so one helper serves both the sort and
        // the delete checks.
        const auto descriptions = [list] {
            std::vector<wxString> texts;
            for (const CNotebookItemSet* entry : list->GetEntries())
                texts.push_back(entry->m_Description);
            return texts;
        };
        // The date column's position is not assumed. It is the column whose text in row 0 equals
        // that entry's date field; if several match, the last one counts.
        int dateColumn = -1;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            if (list->GetRecord(0) && list->GetRecord(0)->GetFieldText(CNotebookItemSet::kFieldItemDate) ==
                                          list->GetItemText(0, column))
                dateColumn = column;
        ASSERT_GE(dateColumn, 0);
        // A sort state left for this kind of list would change what the first sort does, so it is
        // cleared. If the order still comes out as 2, sorting again turns it round, so byDate is
        // taken ascending and the next sort gives descending.
        columns.GetHeaderMgr().ClearSortStates(CNotebookItemList::kListType);
        list->SortByColumn(dateColumn, true);
        if (columns.GetHeaderMgr().GetSortOrder(CNotebookItemList::kListType) == 2)
            list->SortByColumn(dateColumn, true);
        byDate = descriptions();
        list->SortByColumn(dateColumn, true);
        byDateDown = descriptions();
        total = page.GetTotalText();
        SaveScreenshot(sheet, "notebook-page-location.png");
        // The last two rows, both selected.
        list->SelectRow(3);
        // SelectRow picks row 3 and this adds row 4 to the selection. In descending order these
        // are "Roof" and "Keys cut", as the entry without a date comes last.
        list->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Press(page, CItemNotebookPage::IDC_DELETE);
        afterDelete = descriptions();
        // After the delete the selection must not be lost. It is expected on the last row left,
        // here "Lock".
        selectedAfter = list->GetEntry(list->GetFirstSelectedRow())->m_Description;
        totalAfter = page.GetTotalText();
        Press(sheet, wxID_CANCEL);
    });
    sheet.DoModal();
    // The entry without a date sorts before all dated ones; then come 45000, 45005, 45010 and
    // 45020.
    EXPECT_EQ(byDate, (std::vector<wxString>{"Keys cut", "Roof", "Lock", "Paint", "Gutters"}));
    EXPECT_EQ(byDateDown, (std::vector<wxString>{"Gutters", "Paint", "Lock", "Roof", "Keys cut"}));
    // 30 + 1200 + 80.5 = 1310.5, shown with two decimals. Entries without a cost add nothing.
    EXPECT_EQ(total, "1310.50");
    ASSERT_EQ(afterDelete.size(), 3u);
    EXPECT_EQ(selectedAfter, afterDelete.back());
    // The sheet was closed with Cancel, yet only three rows remain: a delete on this page takes
    // effect at once and Cancel does not bring the rows back.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld",
                                      ordinaryLocation)),
              3);
    EXPECT_EQ(totalAfter, "110.50"); // Roof and Keys cut went
}

TEST_F(NotebookDialogsTest, ReportDialogGivesTheRangeOfTheCheckedOption) {
    struct Case {
        int option;
        const char* start;
        const char* end;
    };
    // The month and the year are those of the end date entered, not of the current day: 15 March
    // 2024 gives 1 March or 1 January 2024 as the start. Show All ignores both dates and uses
    // fixed limits.
    const Case cases[] = {{CNotebookItemReportDlg::IDC_THIS_MONTH, "2024-03-01", "2024-03-15"},
                          {CNotebookItemReportDlg::IDC_SHOW_ALL, "1899-12-31", "2100-12-31"},
                          {CNotebookItemReportDlg::IDC_THIS_YEAR, "2024-01-01", "2024-03-15"},
                          {CNotebookItemReportDlg::IDC_BETWEEN_DATES, "2023-07-04", "2024-03-15"}};
    for (const Case& c : cases) {
        CNotebookItemReportDlg dialog(nullptr);
        dialog.SetTitle(LoadStringResource(CNotebookItemReportDlg::IDS_NOTEBOOK_REPORT));
        bool showAllFirst = false;
        dialog.CallAfter([&] {
            // Read before another option is checked, to see that Show All is the choice a new
            // dialog opens with.
            showAllFirst =
                dynamic_cast<wxRadioButton*>(dialog.FindWindow(CNotebookItemReportDlg::IDC_SHOW_ALL))
                    ->GetValue();
            dynamic_cast<CDateTimeCtrlEx*>(dialog.FindWindow(CNotebookItemReportDlg::IDC_START_DATE))
                ->SetDateTime(COleDateTime(2023, 7, 4, 0, 0, 0));
            dynamic_cast<CDateTimeCtrlEx*>(dialog.FindWindow(CNotebookItemReportDlg::IDC_END_DATE))
                ->SetDateTime(COleDateTime(2024, 3, 15, 0, 0, 0));
            // Unlike Click, this sends no event, so the range has to come from the button that is
            // checked when OK is pressed.
            dynamic_cast<wxRadioButton*>(dialog.FindWindow(c.option))->SetValue(true);
            if (c.option == CNotebookItemReportDlg::IDC_THIS_MONTH)
                SaveScreenshot(dialog, "notebook-report-dialog.png");
            PressOkOrCancel(dialog);
        });
        ASSERT_EQ(dialog.DoModal(), wxID_OK);
        EXPECT_TRUE(showAllFirst);
        EXPECT_EQ(dialog.GetTitle(), "Notebook Item Report Settings");
        EXPECT_EQ(dialog.m_nOption, c.option);
        EXPECT_EQ(dialog.m_startDate.Format("%Y-%m-%d"), c.start) << c.option;
        EXPECT_EQ(dialog.m_endDate.Format("%Y-%m-%d"), c.end) << c.option;
    }
}

// The dialogs that the item sheet's Notebook and Attachments pages open fit a screen of
// 1280 x 800 at the size they open with.
TEST_F(NotebookDialogsTest, TheEntryAndAttachmentDialogsFitA1280By800Screen) {
    // The dialogs have different types, so each case holds a function that builds its dialog,
    // opens it and returns when it is closed.
    const struct {
        const char* dialog;
        std::function<void()> run;
    } cases[] = {
        {"notebook entry",
         [] {
             CNotebookItemPropsDlg dialog(nullptr);
             dialog.SetCaptionId(CNotebookItemPropsDlg::IDS_ADD_ENTRY);
             dialog.SetParentID(77);
             dialog.ShowModal();
         }},
        {"attachment",
         [] {
             CAttachmentPropertiesDlg dialog(nullptr);
             dialog.SetParentID(12);
             dialog.SetTitleID(CAttachmentPropertiesDlg::IDS_ADD_ATTACHMENT);
             dialog.ShowModal();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        wxSize size;
        // Has to be set before run, because ShowModal blocks until the dialog ends. The callback
        // takes the size while the dialog is shown and then closes it.
        testing_support::WhenModalDialogShown([&](wxDialog& shown) {
            size = shown.GetSize();
            shown.EndModal(wxID_CANCEL);
        });
        c.run();
        // A default wxSize is 0 by 0, so a width above 0 proves that the callback ran; without
        // this check the two limits would pass for a dialog that never opened.
        EXPECT_GT(size.x, 0);
        EXPECT_LE(size.x, 1280);
        EXPECT_LE(size.y, 800) << size.x << "x" << size.y;
    }
}

} // namespace
