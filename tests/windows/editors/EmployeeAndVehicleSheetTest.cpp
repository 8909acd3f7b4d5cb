// The employee and vehicle sheets and their "Assets assigned to" page on a real data file,
// driven through the handlers the user's typing and clicks reach: required fields, the hidden
// fields kept across a save, dates, numbers and money, typed dealers and insurers made, the
// rows made on a new record's sheet moved to its key, and a failed insert that keeps the sheet
// open.
#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "data/datafile/views/AppDocument.h"
#include "windows/editors/EmployeeSheet.h"
#include "windows/editors/NotebookItemPropsDlg.h"
#include "windows/editors/VehicleSheet.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "domain/navigation/LookupNodes.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/NotebookItemSet.h"
#include "tests/windows/editors/EditorTestSupport.h"
#include "tests/support/LocaleScope.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/stattext.h>

using namespace editors_test;

namespace {

// The main window's side of "Go to record": which node and row were asked for.
class RecordingNavigation : public IAppDocument {
public:
    // Notes the three ids in the order location, room, category. The answer is `found`, so a test
    // can play a main window that has no node for the item.
    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override {
        node = {locationId, roomId, categoryId};
        return found;
    }
    void SelectRecordInActiveList(long recordId) override { selectedRow = recordId; }

    // Set to false by a test to make the node search fail. selectedRow then stays 0, which shows
    // that no row was asked for.
    bool found = true;
    std::vector<long> node;
    long selectedRow = 0;
};

class EntityEditorsTest : public EditorDataFileTest {
protected:
    void SetUp() override {
        // An assertion that fails inside the called method returns from that method alone, so the
        // failure is tested before the steps that need an open data file.
        SetUpForNotebooks();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(lookups.LoadVehicleNotebookTypes());
        ASSERT_TRUE(navigation.CreateLocationMgr());
    }
    // Some tests give the program the address of a RecordingNavigation of their own. Clearing it
    // here keeps that pointer from reaching the next test.
    void TearDown() override { program.SetDocument(nullptr, nullptr); }

    // `extra` and `values` are pasted into the statement as they are. Each must begin with a
    // comma, they must match in number and order, and texts need their own quotes: ", TitleOf"
    // goes with ", 'Dr'".
    long AddEmployee(const wxString& last, const wxString& first, const wxString& extra = wxString(),
                     const wxString& values = wxString()) {
        return Insert("INSERT INTO Employees (LastName, FirstName" + extra + ") VALUES ('" + last + "', '" +
                          first + "'" + values + ")",
                      "Employees", "EmployeeID");
    }
    // `column` names the owner's column, AssignedToEmployee or AssignedToVehicle, so one helper
    // serves both sheets. Room and category are 0, which the navigation test later expects to get
    // back.
    long AddItem(const wxString& name, long locationId, const wxString& column, long ownerId) {
        return Insert(
            wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, RoomID, CategoryID, %s) "
                             "VALUES ('%s', %ld, 0, 0, %ld)",
                             column, name, locationId, ownerId),
            "Assets", "ID");
    }
    // The column that says what kind of record the parent is has another name in Attachments than
    // in the other tables, hence the choice here.
    long AddRowUnder(const wxString& table, long parentId, long kind) {
        const wxString column = table == "Attachments" ? "AttachmentType" : "ParentItemType";
        return Insert(wxString::Format("INSERT INTO %s (ParentItemID, %s) VALUES (%ld, %ld)", table, column,
                                       parentId, kind),
                      table, "ItemID");
    }
    long ParentOf(const wxString& table, long id) {
        return Scalar(wxString::Format("SELECT ParentItemID FROM %s WHERE ItemID = %ld", table, id));
    }
    // `column` may be any SQL expression, and the tests join several columns with ||. In SQLite
    // one Null makes the whole joined text Null, so columns expected to be Null are read on their
    // own.
    std::string Column(const char* table, const char* key, long id, const char* column) {
        return Text(
            wxString::Format("SELECT %s FROM %s WHERE %s = %ld", column, table, key, id).ToStdString());
    }
};

// ---- The employee sheet ----

TEST_F(EntityEditorsTest, NewEmployeeNeedsBothNamesAndTakesTheAttachmentsMadeMeanwhile) {
    // The attachment exists before its employee does, so it hangs under the parent number 9999999
    // until the sheet moves it to the new key.
    const long attachment = AddRowUnder("Attachments", 9999999, CEmployeesSet::kListKind);
    // The cast picks the constructor that takes a record set, since the sheet can also be built
    // from a CEmployee node.
    CEmployeeSheet sheet("New Beneficiary Record", static_cast<CEmployeesSet*>(nullptr));
    // Tells the sheet which row was made for the unsaved person. On OK it must give that row the
    // new key, and on Cancel delete it.
    sheet.AddNewAttachmentId(attachment);
    // Four samples of the OK button: nothing typed, first name only, both names, first name
    // emptied again. Only the third may be enabled, which gives false, false, true, false.
    std::vector<bool> okStates;
    int pages = 0;
    sheet.CallAfter([&] {
        okStates.push_back(IsEnabled(sheet, wxID_OK));
        Type(sheet, CEmployeeInfoPage::IDC_FIRST, "Ada");
        okStates.push_back(IsEnabled(sheet, wxID_OK));
        Type(sheet, CEmployeeInfoPage::IDC_LAST, "Lovelace");
        okStates.push_back(IsEnabled(sheet, wxID_OK));
        Type(sheet, CEmployeeInfoPage::IDC_FIRST, "");
        okStates.push_back(IsEnabled(sheet, wxID_OK));
        // The first name is typed again because the last sample left it empty, and OK would be
        // disabled for the press below.
        Type(sheet, CEmployeeInfoPage::IDC_FIRST, "Ada");
        TypeInCombo(sheet, CEmployeeInfoPage::IDC_TITLE, "Countess of Lovelace");
        Type(sheet, CEmployeeInfoPage::IDC_CITY, "London");
        Type(sheet, CEmployeeInfoPage::IDC_EMAIL, "ada@example.org");
        pages = sheet.GetPageCount();
        SaveScreenshot(sheet, "employee-sheet-new.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    EXPECT_EQ(okStates, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(pages, 3); // General, Attachments and Item Picture(s): no items can be assigned to a person not yet stored
    const long id = sheet.GetEmployeeSet()->m_EmployeeID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column("Employees", "EmployeeID", id,
                     "LastName || ', ' || FirstName || '|' || TitleOf || '|' || City || '|' || Email"),
              "Lovelace, Ada|Countess of Lovelace|London|ada@example.org");
    // The birth date was not touched and is stored as Null, while the missing manager and
    // department are stored as 0.
    EXPECT_EQ(Column("Employees", "EmployeeID", id, "BirthDate"), "<null>");
    EXPECT_EQ(Column("Employees", "EmployeeID", id, "ReportsTo || '|' || DeptID"), "0|0");
    // The attachment now hangs under the new employee, and the sheet's list of waiting ids is
    // empty, so nothing is moved or deleted a second time.
    EXPECT_EQ(ParentOf("Attachments", attachment), id);
    EXPECT_TRUE(sheet.GetNewAttachmentIds().empty());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// The row is filled with values the sheet must bring through a save unharmed. City is the only
// field edited, so any other difference afterwards was caused by the sheet.
TEST_F(EntityEditorsTest, ExistingEmployeeKeepsItsHiddenFieldsAndItsOwnTitle) {
    Run("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Accounts', 0)");
    const long room = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Accounts'");
    const long manager = AddEmployee("Babbage", "Charles");
    // 300 characters are more than the 50 that a short column such as City takes, so the notes
    // would show any cut made on loading or saving.
    const wxString longNotes(wxString('n', 300)); // a memo
    // Dates are plain day numbers in the file, so 45000 and 46000 can be compared as they are. The
    // birth date is 0, to see how the sheet treats it.
    const long id = AddEmployee(
        "Hopper", "Grace", ", TitleOf, ReportsTo, DeptID, HireDate, ReleaseDate, BirthDate, Notes",
        wxString::Format(", 'Dr', %ld, %ld, 45000, 46000, 0, '%s'", manager, room, longNotes));
    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    CEmployeeSheet sheet(LoadStringResource(CEmployeeSheet::IDS_EDITOR_CAPTION), &set);
    wxString shownTitle, shownNotes;
    bool birthDateShown = true;
    int pages = 0;
    sheet.CallAfter([&] {
        // The controls are read before the first edit, so these are the values the sheet loaded
        // from the row.
        shownTitle = dynamic_cast<wxComboBox*>(sheet.FindWindow(CEmployeeInfoPage::IDC_TITLE))->GetValue();
        shownNotes = EditText(sheet, CEmployeeInfoPage::IDC_COMMENTS);
        birthDateShown =
            dynamic_cast<CDateTimeCtrlEx*>(sheet.FindWindow(CEmployeeInfoPage::IDC_BIRTH_DATE))->HasDate();
        pages = sheet.GetPageCount();
        Type(sheet, CEmployeeInfoPage::IDC_CITY, "Arlington");
        SaveScreenshot(sheet, "employee-sheet-existing.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    EXPECT_EQ(shownTitle, "Dr"); // not the listed "Dr."
    EXPECT_EQ(shownNotes, longNotes);
    EXPECT_FALSE(birthDateShown); // a stored 0.0 is no date
    EXPECT_EQ(pages, 4); // General, Assets assigned to, Attachments, Item Picture(s)
    EXPECT_EQ(Column("Employees", "EmployeeID", id, "City || '|' || TitleOf || '|' || Notes"),
              "Arlington|Dr|" + longNotes.ToStdString());
    // None of these four fields was edited. They must be written back unchanged, not reset to 0 or
    // Null.
    EXPECT_EQ(Column("Employees", "EmployeeID", id,
                     "ReportsTo || '|' || DeptID || '|' || HireDate || '|' || ReleaseDate"),
              wxString::Format("%ld|%ld|45000|46000", manager, room).ToStdString());
    EXPECT_EQ(Column("Employees", "EmployeeID", id, "BirthDate"), "<null>");
    EXPECT_EQ(Column("Rooms", "RoomID", room, "DeptName"), "Accounts"); // the join's table is left alone
    // The set used to open the sheet still has the department name after the save.
    EXPECT_EQ(set.m_DeptName, "Accounts");
}

// Both references lead nowhere when the sheet opens: the manager is deleted after the employee was
// given its key, and 777 is a room number the test did not create. OK without any typing must
// still replace the two with 0.
TEST_F(EntityEditorsTest, ManagerAndDepartmentThatNoLongerExistAreStoredAsNone) {
    const long manager = AddEmployee("Gone", "Manager");
    const long id =
        AddEmployee("Staff", "Member", ", ReportsTo, DeptID", wxString::Format(", %ld, 777", manager));
    // Deleted only now, since the employee had to be inserted with the manager's real key.
    Run(wxString::Format("DELETE FROM Employees WHERE EmployeeID = %ld", manager));
    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    CEmployeeSheet sheet("Beneficiary Properties: ", &set);
    sheet.CallAfter([&] { Press(sheet, wxID_OK); });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(Column("Employees", "EmployeeID", id, "ReportsTo || '|' || DeptID"), "0|0");
}

// Builds the sheet from a node that knows just the key, so the sheet has to fetch the row itself.
// The same key is then used once more after the row was deleted.
TEST_F(EntityEditorsTest, EmployeeFromItsNodeOpensWithOkDisabledWithoutAFirstNameAndNotAtAllWhenGone) {
    // The row has a last name but an empty first name. The rule that both are needed must hold for
    // stored people too, not just for new ones.
    const long id = AddEmployee("Solo", "");
    CEmployee node(id);
    CEmployeeSheet sheet(LoadStringResource(CEmployeeSheet::IDS_EDITOR_CAPTION), &node);
    bool okEnabled = true;
    wxString caption;
    sheet.CallAfter([&] {
        okEnabled = IsEnabled(sheet, wxID_OK);
        caption = sheet.GetTitle();
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_FALSE(okEnabled);
    // The caption comes from the string table and ends with a blank, which is why the literal
    // captions in the other tests have one as well.
    EXPECT_EQ(caption, "Beneficiary Properties: ");

    Run(wxString::Format("DELETE FROM Employees WHERE EmployeeID = %ld", id));
    CEmployee goneNode(id);
    CEmployeeSheet gone("Beneficiary Properties: ", &goneNode);
    // No steps are queued here, so DoModal must come back by itself with wxID_CANCEL; the single
    // message below tells the user why.
    EXPECT_EQ(gone.DoModal(), wxID_CANCEL); // never the first employee in its place
    ASSERT_EQ(prompts.messages.size(), 1u);
}

TEST_F(EntityEditorsTest, TextLongerThanItsColumnIsRefusedBeforeAnythingIsWritten) {
    const long id = AddEmployee("Long", "Text");
    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    CEmployeeSheet sheet("Beneficiary Properties: ", &set);
    bool stayedOpen = false;
    sheet.CallAfter([&] {
        // Pasted: typing would stop at the column's 50 characters.
        Type(sheet, CEmployeeInfoPage::IDC_CITY, wxString('c', 60));
        Press(sheet, wxID_OK);
        // Sampled between OK and Cancel, since the sheet is closed by the time DoModal returns.
        stayedOpen = sheet.IsShown();
        // The refused OK leaves the modal loop running, so the steps have to end it themselves.
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter no more than 50 characters.");
    // The employee was added without a city, so Null shows that no part of the 60 characters was
    // stored.
    EXPECT_EQ(Column("Employees", "EmployeeID", id, "City"), "<null>");
}

// A valid person is typed and the database itself refuses the insert. The state is sampled between
// the failed OK and Cancel, because Cancel deletes the attachment that the samples are about.
TEST_F(EntityEditorsTest, FailedInsertKeepsTheSheetOpenWithItsRowsWaitingUntilCancel) {
    const long attachment = AddRowUnder("Attachments", 9999999, CEmployeesSet::kListKind);
    // The trigger aborts each insert into Employees. It is created after the attachment row and
    // touches no other table, so just the person fails to be stored.
    testing_support::RawFile(DataFile())
        .Exec("CREATE TRIGGER refuse_employees BEFORE INSERT ON Employees BEGIN SELECT RAISE(ABORT, "
              "'refused'); END");
    CEmployeeSheet sheet("New Beneficiary Record", static_cast<CEmployeesSet*>(nullptr));
    sheet.AddNewAttachmentId(attachment);
    bool stayedOpen = false;
    size_t reported = 0, waiting = 0;
    // Starts at -1, which is neither the waiting parent nor the wrong key 0, so it cannot be taken
    // for a result.
    long parentAfterFailure = -1;
    sheet.CallAfter([&] {
        Type(sheet, CEmployeeInfoPage::IDC_FIRST, "Never");
        Type(sheet, CEmployeeInfoPage::IDC_LAST, "Stored");
        Press(sheet, wxID_OK);
        stayedOpen = sheet.IsShown();
        reported = prompts.messages.size();
        parentAfterFailure = ParentOf("Attachments", attachment);
        waiting = sheet.GetNewAttachmentIds().size();
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_GE(reported, 1u);
    EXPECT_EQ(parentAfterFailure, 9999999); // not moved to a key of 0
    // The id must still be on the sheet's list after the failure; without it, neither a second OK
    // nor Cancel could deal with the attachment.
    EXPECT_EQ(waiting, 1u);
    // Cancel then gives up the person, and the attachment made for them.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ItemID = %ld", attachment)), 0);
}

// ---- The assigned assets page ----

TEST_F(EntityEditorsTest, AssetsPageListsTheAssignedItemsButDeletedAndDisposedOnesAndGoesToOne) {
    // Without a first name, so that the title of the page can be checked in that case too.
    const long id = AddEmployee("Turing", "");
    const long other = AddEmployee("Other", "Person");
    // Five items are stored and two may be listed. The lamp and the car drop out by their
    // locations, and the last item belongs to someone else, so Desk and Chair remain.
    const long desk = AddItem("Desk", ordinaryLocation, "AssignedToEmployee", id);
    AddItem("Chair", ordinaryLocation, "AssignedToEmployee", id);
    AddItem("Binned lamp", deletedLocation, "AssignedToEmployee", id);
    AddItem("Sold car", disposedLocation, "AssignedToEmployee", id);
    AddItem("Not theirs", ordinaryLocation, "AssignedToEmployee", other);
    RecordingNavigation navigation;
    program.SetDocument(nullptr, &navigation);

    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    CEmployeeSheet sheet("Beneficiary Properties: ", &set);
    std::vector<wxString> rows;
    wxString title;
    bool progress = true;
    sheet.CallAfter([&] {
        CEmployeeAssetsPage& page = sheet.GetAssetsPage();
        // The page is shown before its list is read, because the list is filled at that moment.
        sheet.SetActivePage(&page);
        CItemLst* list = page.GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetRecord(row)->GetDisplayTitle());
        title = dynamic_cast<wxStaticText*>(page.FindWindow(CAssignedAssetsPage::IDC_TITLE))->GetLabel();
        progress = page.WasProgressShown();
        SaveScreenshot(sheet, "employee-sheet-assets.png");
        // A state of 0 under the selected mask takes the selection off the first row. Desk is then
        // selected wherever the sort order put it, so the button has a single row to go to.
        list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetRecord(row)->GetID() == desk)
                list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // No Cancel follows: going to the record must close the sheet itself, and the wxID_CANCEL
        // checked below comes from this press.
        Press(page, CAssignedAssetsPage::IDC_GO_TO_RECORD);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL) << Messages(); // the General page stored nothing
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(title, "Turing, "); // the title keeps its comma without a first name
    EXPECT_FALSE(progress);
    // The desk was stored with room 0 and category 0, so the node asked for is its location alone.
    EXPECT_EQ(navigation.node, (std::vector<long>{ordinaryLocation, 0, 0}));
    EXPECT_EQ(navigation.selectedRow, desk);
}

// The counterpart of a successful jump: the main window reports no node, so the sheet must stay
// open and no row may be selected. The steps then have to press Cancel themselves.
TEST_F(EntityEditorsTest, GoToRecordWithoutANodeForTheItemLeavesTheSheetOpen) {
    const long id = AddEmployee("Nowhere", "Node");
    AddItem("Lost", ordinaryLocation, "AssignedToEmployee", id);
    RecordingNavigation navigation;
    navigation.found = false;
    program.SetDocument(nullptr, &navigation);
    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    CEmployeeSheet sheet("Beneficiary Properties: ", &set);
    bool stayedOpen = false;
    sheet.CallAfter([&] {
        sheet.SetActivePage(&sheet.GetAssetsPage());
        Press(sheet.GetAssetsPage(), CAssignedAssetsPage::IDC_GO_TO_RECORD);
        stayedOpen = sheet.IsShown();
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    // 0 is the starting value of the recorder, so SelectRecordInActiveList was not called with a
    // real row.
    EXPECT_EQ(navigation.selectedRow, 0);
}

TEST_F(EntityEditorsTest, MoreThanTwentyAssignedItemsFillUnderAProgressWindow) {
    struct Case {
        int items;
        bool progress;
    };
    // 20 and 21 lie on the two sides of the limit: 20 items fill without a progress window and 21
    // with one. The case of 0 covers an empty list.
    for (const Case c : {Case{20, false}, Case{21, true}, Case{0, false}}) {
        // Each case gets a vehicle of its own, so items assigned in an earlier case are not
        // counted. The number in the make also tells the titles apart.
        const long vehicle =
            Insert(wxString::Format("INSERT INTO Vehicles (VehicleMake, VehicleYear) VALUES ('Van%d', 2001)",
                                    c.items),
                   "Vehicles", "VehicleID");
        for (int n = 0; n < c.items; ++n)
            AddItem(wxString::Format("Tool %d", n), ordinaryLocation, "AssignedToVehicle", vehicle);
        CVehicleSet set(Db());
        ASSERT_TRUE(set.OpenByID(vehicle));
        CVehicleSheet sheet("Vehicle Properties", &set);
        // Starts at -1 because 0 is an expected result here. The progress flag below likewise
        // starts as the opposite of what its case expects.
        int rows = -1;
        bool progress = !c.progress;
        wxString title;
        sheet.CallAfter([&] {
            // The page fills when first shown (its progress window lets pending work run).
            sheet.SetActivePage(&sheet.GetAssetsPage());
            rows = sheet.GetAssetsPage().GetList()->GetItemCount();
            progress = sheet.GetAssetsPage().WasProgressShown();
            title =
                dynamic_cast<wxStaticText*>(sheet.GetAssetsPage().FindWindow(CAssignedAssetsPage::IDC_TITLE))
                    ->GetLabel();
            Press(sheet, wxID_CANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
        EXPECT_EQ(rows, c.items) << c.items;
        EXPECT_EQ(progress, c.progress) << c.items;
        // The title is year, make and model. These vehicles have no model, so the blank before it
        // is left at the end, as in "2001 Van20 ".
        EXPECT_EQ(title, wxString::Format("2001 Van%d ", c.items)) << c.items;
    }
}

// ---- The vehicle sheet ----

TEST_F(EntityEditorsTest, NewVehicleNeedsAMakeCreatesTypedDealerAndInsurerAndTakesItsNotebookEntry) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8"); // the amount is typed as the user's locale writes it
    // Counted beforehand, so the later check can ask for exactly one more dealer whatever the new
    // data file already holds.
    const long dealersBefore = Scalar("SELECT COUNT(*) FROM Dealers");
    CVehicleSheet sheet("New Vehicle", static_cast<CVehicleSet*>(nullptr));
    bool okAtStart = true, okWithMake = false;
    std::vector<wxString> pages;
    bool locationListed = false, deletedListed = true, entryRefused = false;
    sheet.CallAfter([&] {
        okAtStart = IsEnabled(sheet, wxID_OK);
        Type(sheet, CVehicleInfoPage::IDC_MAKE, "Volvo");
        okWithMake = IsEnabled(sheet, wxID_OK);
        Type(sheet, CVehicleInfoPage::IDC_MODEL, "240");
        // Neither name is chosen from a list. On OK the sheet must add a dealer and an insurer of
        // these names and store their keys with the vehicle.
        TypeInCombo(sheet, CVehicleInfoPage::IDC_VENDOR, "Svensson Cars");
        TypeInCombo(sheet, CVehicleInfoPage::IDC_INSURER, "Folksam");
        TypeInCombo(sheet, CVehicleInfoPage::IDC_TYPE, "Estate");
        locationListed = ChooseEntry(sheet, CVehicleInfoPage::IDC_LOCATION, "Home");
        deletedListed = ChooseEntry(sheet, CVehicleInfoPage::IDC_LOCATION, "Deleted Items");
        // Chooses Home again, in case the line above did find and select the other location; the
        // LocationID checked below then still fits.
        ChooseEntry(sheet, CVehicleInfoPage::IDC_LOCATION, "Home");
        SaveScreenshot(sheet, "vehicle-sheet-new.png");
        for (int index = 0; index < sheet.GetPageCount(); ++index)
            pages.push_back(sheet.GetPage(index)->GetCaption());
        // A notebook entry made while the vehicle has no key yet.
        sheet.SetActivePage(&sheet.GetNotebookPage());
        // Set up before the add button is pressed, because that press runs the entry's dialog and
        // does not return until it is closed.
        WhenDialogOpens<CNotebookItemPropsDlg>([&](CNotebookItemPropsDlg& dialog) {
            TypeInCombo(dialog, CNotebookItemPropsDlg::IDC_TYPE, "Fuel / Gas");
            Type(dialog, CNotebookItemPropsDlg::IDC_DESCRIPTION, "First tank");
            Type(dialog, CNotebookItemPropsDlg::IDC_COST, "40.00");
            Press(dialog, wxID_OK);
            // A dialog that is still modal after OK has refused its input. It is then cancelled,
            // as the press on the add button could not return otherwise.
            entryRefused = dialog.IsModal();
            if (entryRefused)
                Press(dialog, wxID_CANCEL);
        });
        Press(sheet.GetNotebookPage(), CItemNotebookPage::IDC_ADD);
        sheet.SetActivePage(0);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(okWithMake);
    EXPECT_EQ(pages, (std::vector<wxString>{"General", "Attachments", "Item Picture(s)", "Notebook"}));
    EXPECT_FALSE(entryRefused) << Messages();
    EXPECT_TRUE(locationListed);
    EXPECT_FALSE(deletedListed); // the deleted-items location is never offered
    const long id = sheet.m_newVehicleID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(sheet.GetVehicleSet()->m_VehicleID, id);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), dealersBefore + 1);
    // Numbers left empty on a new vehicle, here the year and the odometer, are stored as 0. The
    // cost and the purchase date, read further down, are stored as Null.
    EXPECT_EQ(Column("Vehicles", "VehicleID", id,
                     "VehicleMake || '|' || VehicleModel || '|' || TypeStyle || '|' || VehicleYear || '|' || "
                     "PurchaseOdometer || '|' || LocationID"),
              wxString::Format("Volvo|240|Estate|0|0|%ld", ordinaryLocation).ToStdString());
    EXPECT_EQ(
        Column("Vehicles", "VehicleID", id, "(SELECT DealerName FROM Dealers WHERE DealerId = VendorID)"),
        "Svensson Cars");
    // Both tables have a column InsurerID, so the outer one is named with its table. Without that,
    // SQLite would compare the insurer's column with itself and return the first insurer.
    EXPECT_EQ(Column("Vehicles", "VehicleID", id,
                     "(SELECT InsurerName FROM Insurers WHERE InsurerID = Vehicles.InsurerID)"),
              "Folksam");
    EXPECT_EQ(Column("Vehicles", "VehicleID", id, "PurchaseCost"), "<null>");
    EXPECT_EQ(Column("Vehicles", "VehicleID", id, "PurchaseDate"), "<null>");
    // Looking the entry up by the vehicle's key proves that it was moved there when the vehicle
    // was stored. The typed "40.00" comes back as the number 40.
    EXPECT_EQ(
        Text(wxString::Format("SELECT Description || '|' || ParentItemType || '|' || Cost FROM NotebookItems "
                              "WHERE ParentItemID = %ld",
                              id)
                 .ToStdString()),
        "First tank|49|40");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// Two presses of OK are refused, for the empty year and then for the long model, and the third one
// stores. Each fault is corrected before the next is made, so every refusal has one cause.
TEST_F(EntityEditorsTest, VehicleYearOdometerAndCostFollowTheirRules) {
    const long id =
        Insert("INSERT INTO Vehicles (VehicleMake, VehicleYear, PurchaseOdometer, CurrentOdometer, "
               "PurchaseCost) VALUES ('Ford', 1999, 1200, 5000, 1500)",
               "Vehicles", "VehicleID");
    CVehicleSet set(Db());
    ASSERT_TRUE(set.OpenByID(id));
    CVehicleSheet sheet("Vehicle Properties", &set);
    wxString refusal, tooLong;
    bool stayedOpen = false;
    std::vector<wxString> pages;
    sheet.CallAfter([&] {
        for (int index = 0; index < sheet.GetPageCount(); ++index)
            pages.push_back(sheet.GetPage(index)->GetCaption());
        Type(sheet, CVehicleInfoPage::IDC_YEAR, "");
        Press(sheet, wxID_OK);
        stayedOpen = sheet.IsShown();
        // The last message is copied right after the press that caused it, before another is
        // added. The test for an empty list is needed because back() on an empty vector is
        // undefined.
        refusal = prompts.messages.empty() ? wxString() : prompts.messages.back().text;
        Type(sheet, CVehicleInfoPage::IDC_YEAR, "2003");
        // A pasted model longer than its column is refused, not handed to the data file.
        Type(sheet, CVehicleInfoPage::IDC_MODEL, wxString('m', 60));
        Press(sheet, wxID_OK);
        tooLong = prompts.messages.empty() ? wxString() : prompts.messages.back().text;
        Type(sheet, CVehicleInfoPage::IDC_MODEL, "Focus");
        // Three emptied or zeroed numbers with three results: the empty purchase odometer leaves
        // 1200 in place, the typed 0 replaces 5000, and the empty cost becomes Null.
        Type(sheet, CVehicleInfoPage::IDC_PURCHASE_ODOMETER, ""); // keeps its value
        Type(sheet, CVehicleInfoPage::IDC_CURRENT_ODOMETER, "0");
        Type(sheet, CVehicleInfoPage::IDC_COST, "");
        SaveScreenshot(sheet, "vehicle-sheet-existing.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusal, "Enter an integer.");
    EXPECT_EQ(tooLong, "Enter no more than 50 characters.");
    EXPECT_EQ(pages, (std::vector<wxString>{"General", "Assets assigned to", "Attachments", "Item Picture(s)", "Notebook"}));
    EXPECT_EQ(Column("Vehicles", "VehicleID", id,
                     "VehicleYear || '|' || PurchaseOdometer || '|' || CurrentOdometer"),
              "2003|1200|0");
    EXPECT_EQ(Column("Vehicles", "VehicleID", id, "VehicleModel"), "Focus");
    EXPECT_EQ(Column("Vehicles", "VehicleID", id, "PurchaseCost"), "<null>");
    // For an existing vehicle the member holds the key it already had, so callers can read it
    // after OK in both cases.
    EXPECT_EQ(sheet.m_newVehicleID, id);

    // The stored 0 shows as an empty edit next time.
    CVehicleSet again(Db());
    ASSERT_TRUE(again.OpenByID(id));
    CVehicleSheet next("Vehicle Properties", &again);
    // A start value the edit cannot show, since an empty text is the expected result and would
    // otherwise pass even if the steps never ran.
    wxString shownOdometer = "<unread>";
    next.CallAfter([&] {
        shownOdometer = EditText(next, CVehicleInfoPage::IDC_CURRENT_ODOMETER);
        Press(next, wxID_CANCEL);
    });
    EXPECT_EQ(next.DoModal(), wxID_CANCEL);
    EXPECT_EQ(shownOdometer, "");
}

} // namespace
