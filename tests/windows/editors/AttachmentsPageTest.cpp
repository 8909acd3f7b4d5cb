// The Attachments and Notebook pages of the entity sheets and the attachment dialog on a real
// data file, driven through the handlers the user's clicks and typing reach: what is made for a
// new record waits under its placeholder until OK gives it the record's key and goes when the
// sheet is cancelled; each owner files its attachments under its own type; a stored record's
// list is read from the data file, opened through the desktop, edited, sorted and deleted.
#include "domain/columns/HeaderMgr.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AttachmentOrigins.h"
#include "records/lookups/AttachmentsSet.h"
#include "tests/windows/editors/EditorTestSupport.h"
#include "windows/editors/AttachmentPropertiesDlg.h"
#include "windows/editors/AttachmentsList.h"
#include "windows/editors/CategorySheet.h"
#include "windows/editors/EmployeeSheet.h"
#include "windows/editors/LocationSheet.h"
#include "windows/editors/NotebookItemPropsDlg.h"
#include "windows/editors/RoomSheet.h"
#include "windows/editors/VehicleSheet.h"
#include "windows/printing/jobs/ListCtrlRows.h"

#include <algorithm>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>

using namespace editors_test;

namespace {

// These tests drive live property sheets and compare what they leave in the data file. The fixture
// writes and reads rows by plain SQL, so a result never rests on the code under test. A test
// queues its clicks with CallAfter before DoModal, because DoModal blocks and the queued steps run
// inside its event loop. The steps copy what they see into locals of the test, and the checks
// follow once DoModal has returned. Dialogs that a step opens are answered by handlers armed
// beforehand, and the prompts object records messages and launched paths.
class AttachmentsPageTest : public EditorDataFileTest {
protected:
    // A failed ASSERT inside SetUpForNotebooks leaves that function but not this one, so
    // HasFatalFailure has to be asked before the navigation object is used.
    void SetUp() override {
        SetUpForNotebooks();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(navigation.CreateLocationMgr());
    }

    // A file of the test's folder that exists.
    wxString MakeFile(const wxString& name) {
        const wxString path = dir.File(name);
        // The temporary wxFFile closes at the end of this statement, so the file is complete on
        // disk before its path is handed out.
        wxFFile(path, "w").Write("x");
        return path;
    }
    // The texts go between the SQL quotes as they are, so callers pass none with an apostrophe. A
    // missing note is stored as an empty string, not as NULL. The result is the new row's ItemID,
    // which the tests use to find the row again after it has been moved or edited.
    long AddAttachment(long parent, long type, const wxString& description, const wxString& path,
                       const wxString& notes = wxString()) {
        return Insert(
            wxString::Format("INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path, "
                             "Notes) VALUES (%ld, %ld, '%s', '%s', '%s')",
                             parent, type, description, path, notes),
            "Attachments", "ItemID");
    }
    // Joins the four columns into one text so that a single comparison covers owner, kind,
    // description and path, for example "9999999|19|Lease|" and then the path. In SQL a NULL in
    // one of the columns would make the whole text NULL.
    std::string Attachment(long id) {
        return Text(
            wxString::Format("SELECT ParentItemID || '|' || AttachmentType || '|' || Description || '|' || "
                             "Path FROM Attachments WHERE ItemID = %ld",
                             id)
                .ToStdString());
    }
    // The highest key stands for the newest row, so this has to be asked before anything else is
    // added. COALESCE turns the NULL that MAX gives for an empty table into 0.
    long LastAttachment() { return Scalar("SELECT COALESCE(MAX(ItemID), 0) FROM Attachments"); }
    long LastEntry() { return Scalar("SELECT COALESCE(MAX(ItemID), 0) FROM NotebookItems"); }

    // Adds an attachment through the page's Add button and the dialog.
    static void AddThroughDialog(CAttachmentsPage& page, const wxString& description, const wxString& path) {
        // The handler is set before the Add button is pressed, because the press is what opens the
        // dialog. It captures by value and so keeps its own copies of the two texts.
        WhenDialogOpens<CAttachmentPropertiesDlg>([=](CAttachmentPropertiesDlg& dialog) {
            Type(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION, description);
            Type(dialog, CAttachmentPropertiesDlg::IDC_PATH, path);
            PressOkOrCancel(dialog);
        });
        Press(page, CAttachmentsPage::IDC_ADD);
    }
    // Adds a notebook entry through the page's Add button and the entry dialog.
    static void AddEntryThroughDialog(CItemNotebookPage& page, const wxString& description) {
        // The same order as for attachments: first the handler, then the press. This dialog also
        // gets a type, which goes into a combo box and not into a plain edit field.
        WhenDialogOpens<CNotebookItemPropsDlg>([=](CNotebookItemPropsDlg& dialog) {
            TypeInCombo(dialog, CNotebookItemPropsDlg::IDC_TYPE, "Maintenance");
            Type(dialog, CNotebookItemPropsDlg::IDC_DESCRIPTION, description);
            PressOkOrCancel(dialog);
        });
        Press(page, CItemNotebookPage::IDC_ADD);
    }
};

} // namespace

// Follows one attachment and one notebook entry through both of their states. The attachment is
// read while the sheet is still open, under the placeholder 9999999, and again after OK, under the
// new location's key. The entry is read after OK alone.
TEST_F(AttachmentsPageTest, NewLocationsAttachmentAndEntryWaitUntilOkGivesThemItsKey) {
    const wxString lease = MakeFile("lease.pdf");
    // The null record set makes this a sheet for a new location. The cast gives the argument the
    // type of the record set pointer.
    CLocationSheet sheet(LoadStringResource(CLocationSheet::IDS_NEW_LOCATION),
                         static_cast<CLocationTableSet*>(nullptr));
    std::vector<wxString> pages;
    std::string waiting;
    // Both start at values the checks reject, -1 rows and disabled buttons, so steps that never
    // ran cannot look like a pass.
    int listed = -1;
    bool buttonsEnabled = false;
    sheet.CallAfter([&] {
        for (int index = 0; index < sheet.GetPageCount(); ++index)
            pages.push_back(sheet.GetPage(index)->GetCaption());
        Type(sheet, CLocationInfoPage::IDC_NAME, "Attic");
        CAttachmentsPage& page = sheet.GetAttachmentsPage();
        sheet.SetActivePage(&page);
        // A record being created loads nothing: its buttons stay as they are.
        buttonsEnabled = IsEnabled(page, CAttachmentsPage::IDC_OPEN);
        AddThroughDialog(page, "Lease", lease);
        // This must be read before OK, which replaces the placeholder with the real key.
        waiting = Attachment(LastAttachment());
        listed = page.GetList()->GetItemCount();
        page.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        SaveScreenshot(sheet, "location-sheet-attachments.png");
        sheet.SetActivePage(&sheet.GetNotebookPage());
        AddEntryThroughDialog(sheet.GetNotebookPage(), "Roof checked");
        SaveScreenshot(sheet, "location-sheet-notebook.png");
        sheet.SetActivePage(0);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    // The vector comparison fixes the order of the tabs as well as their captions.
    EXPECT_EQ(pages, (std::vector<wxString>{"General", "Attachments", "Item Picture(s)", "Notebook"}));
    EXPECT_TRUE(buttonsEnabled);
    // 9999999 is the placeholder owner and 19 the kind under which a location files its
    // attachments. The kind is right from the start; the owner is what OK still has to fill in.
    EXPECT_EQ(waiting, "9999999|19|Lease|" + lease.ToStdString());
    EXPECT_EQ(listed, 1);
    // The key is taken from the sheet's own record set after OK. The ASSERT stops the test if no
    // row was made, since the comparisons below are built from this number.
    const long id = sheet.GetLocationSet()->m_LocationID;
    ASSERT_GT(id, 0);
    // Nothing was attached after the first reading, so the newest row is the same attachment:
    // kind, description and path are unchanged and the placeholder has given way to the location's
    // key.
    EXPECT_EQ(Attachment(LastAttachment()),
              wxString::Format("%ld|19|Lease|", id).ToStdString() + lease.ToStdString());
    // A location's notebook entries carry kind 1, while its attachments carry 19. The two tables
    // number their owners' kinds differently.
    EXPECT_EQ(Text(wxString::Format("SELECT ParentItemID || '|' || ParentItemType || '|' || Description FROM "
                                    "NotebookItems WHERE ItemID = %ld",
                                    LastEntry())
                       .ToStdString()),
              wxString::Format("%ld|1|Roof checked", id).ToStdString());
    // After OK the sheet must not go on listing the attachment as waiting for a key.
    EXPECT_TRUE(sheet.GetNewAttachmentIds().empty());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AttachmentsPageTest, CancelledNewSheetLeavesNoRowsOfItsOwn) {
    // A row that another sheet left under the placeholder is not this sheet's to delete.
    const long foreign = AddAttachment(9999999, 20, "Left by another sheet", "/tmp/other.pdf");
    // The foreign row is already in this count. It has the placeholder and the kind 20 that this
    // category sheet uses as well, so a delete by those two columns would take it too and the
    // final count would come out one short.
    const long attachmentsBefore = Scalar("SELECT COUNT(*) FROM Attachments");
    const long entriesBefore = Scalar("SELECT COUNT(*) FROM NotebookItems");
    CCategorySheet sheet(LoadStringResource(CCategorySheet::IDS_ADD_CATEGORY),
                         static_cast<CCategoriesSet*>(nullptr));
    long madeAttachments = 0, madeEntries = 0;
    sheet.CallAfter([&] {
        Type(sheet, CCategoryInfoPage::IDC_NAME, "Never stored");
        CAttachmentsPage& page = sheet.GetAttachmentsPage();
        sheet.SetActivePage(&page);
        AddThroughDialog(page, "Receipt", MakeFile("receipt.pdf"));
        // Files dropped on the list are the sheet's rows too.
        page.GetList()->AddDroppedFiles(wxArrayString(1, MakeFile("photo.jpg")));
        sheet.SetActivePage(&sheet.GetNotebookPage());
        AddEntryThroughDialog(sheet.GetNotebookPage(), "Bought");
        // Counted as a difference while the sheet is still open. Without it, a sheet that had
        // added nothing at all would also end with unchanged counts.
        madeAttachments = Scalar("SELECT COUNT(*) FROM Attachments") - attachmentsBefore;
        madeEntries = Scalar("SELECT COUNT(*) FROM NotebookItems") - entriesBefore;
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);

    // One attachment came through the dialog and one was dropped as a file, so Cancel has rows
    // from both routes to remove.
    EXPECT_EQ(madeAttachments, 2);
    EXPECT_EQ(madeEntries, 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), attachmentsBefore);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), entriesBefore);
    // Equal counts alone could hide one row deleted and another left behind, so the foreign row is
    // also compared by its content.
    EXPECT_EQ(Attachment(foreign), "9999999|20|Left by another sheet|/tmp/other.pdf");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Never stored'"), 0);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// Opens a sheet for a stored record of five kinds and reads the owner and kind that its new rows
// receive. These records have their keys already, so the rows carry the real key at once and no
// placeholder is involved.
TEST_F(AttachmentsPageTest, EachOwnerFilesItsAttachmentsAndEntriesUnderItsOwnKind) {
    const long category =
        Insert("INSERT INTO Categories (CategoryName) VALUES ('Tools')", "Categories", "CategoryID");
    const long room =
        Insert(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Kitchen', %ld)",
                                ordinaryLocation),
               "Rooms", "RoomID");
    const long employee = Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('Hopper', 'Grace')",
                                 "Employees", "EmployeeID");
    const long vehicle =
        Insert("INSERT INTO Vehicles (VehicleMake) VALUES ('Volvo')", "Vehicles", "VehicleID");
    const wxString file = MakeFile("papers.pdf");

    // Drops a file on the sheet's attachments page and (where the sheet has one) adds a
    // notebook entry; answers the stored kinds as "attachment type|entry type", then cancels.
    const auto fileOnSheet = [&](auto& sheet, CItemNotebookPage* notebook) {
        std::string kinds;
        // The lambda takes the sheet as auto because the five sheet classes differ and it needs
        // just the calls they share. For a room with key 7 the result is "7|21|7|4": owner and
        // attachment kind, then owner and entry kind.
        sheet.CallAfter([&] {
            sheet.SetActivePage(&sheet.GetAttachmentsPage());
            sheet.GetAttachmentsPage().GetList()->AddDroppedFiles(wxArrayString(1, file));
            // Read straight after the drop, while the dropped file is still the newest attachment
            // in the table.
            kinds =
                Text(wxString::Format("SELECT ParentItemID || '|' || AttachmentType FROM Attachments WHERE "
                                      "ItemID = %ld",
                                      LastAttachment())
                         .ToStdString());
            if (notebook) {
                sheet.SetActivePage(notebook);
                AddEntryThroughDialog(*notebook, "Looked at");
                kinds += Text(wxString::Format("SELECT '|' || ParentItemID || '|' || ParentItemType FROM "
                                               "NotebookItems WHERE ItemID = %ld",
                                               LastEntry())
                                  .ToStdString());
            }
            Press(sheet, wxID_CANCEL);
        });
        sheet.DoModal();
        return kinds;
    };
    // Builds one owner and kind pair in the form the SQL above returns, so that two of them joined
    // by a bar match a sheet with a notebook page.
    const auto key = [](long id, long type) { return wxString::Format("%ld|%ld", id, type).ToStdString(); };

    // The sheet is given the address of this record set. Declaring the set first means it is
    // destroyed after the sheet, so the pointer stays valid for the sheet's whole life. The other
    // four owners follow the same order.
    CLocationTableSet locationSet(Db());
    ASSERT_TRUE(locationSet.OpenByID(ordinaryLocation));
    CLocationSheet locationSheet("Location", &locationSet);
    EXPECT_EQ(fileOnSheet(locationSheet, &locationSheet.GetNotebookPage()),
              key(ordinaryLocation, 19) + "|" + key(ordinaryLocation, 1));

    CCategoriesSet categorySet(Db());
    ASSERT_TRUE(categorySet.OpenByID(category));
    CCategorySheet categorySheet("Category", &categorySet);
    EXPECT_EQ(fileOnSheet(categorySheet, &categorySheet.GetNotebookPage()),
              key(category, 20) + "|" + key(category, 3));

    CRoomsSet roomSet(Db());
    ASSERT_TRUE(roomSet.OpenByID(room));
    CRoomSheet roomSheet("Room", &roomSet);
    EXPECT_EQ(fileOnSheet(roomSheet, &roomSheet.GetNotebookPage()), key(room, 21) + "|" + key(room, 4));

    CEmployeesSet employeeSet(Db());
    ASSERT_TRUE(employeeSet.OpenByID(employee));
    CEmployeeSheet employeeSheet("Beneficiary", &employeeSet);
    // The null notebook skips the entry step, so the expected text is a single pair.
    EXPECT_EQ(fileOnSheet(employeeSheet, nullptr), key(employee, 14));

    CVehicleSet vehicleSet(Db());
    ASSERT_TRUE(vehicleSet.OpenByID(vehicle));
    CVehicleSheet vehicleSheet("Vehicle", &vehicleSet);
    EXPECT_EQ(fileOnSheet(vehicleSheet, &vehicleSheet.GetNotebookPage()),
              key(vehicle, 18) + "|" + key(vehicle, 49));

    // A stored record's rows belong to it from the start: Cancel leaves them.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE Path = '%s'", file)), 5);
    // Five attachments but four entries, because the employee sheet was run without a notebook
    // page.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems WHERE Description = 'Looked at'"), 4);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// Takes one stored location through loading, opening, sorting, editing and deleting in a single
// run of the sheet. The rows are inserted in an order that is not alphabetical and mix upper and
// lower case, so that the order of the list can be told from the order of insertion.
TEST_F(AttachmentsPageTest, StoredRecordsListOpensEditsSortsAndDeletesItsOwnAttachments) {
    const wxString warrantyFile = MakeFile("warranty.pdf");
    const long manual = AddAttachment(ordinaryLocation, 19, "manual", MakeFile("manual.pdf"), "zebra");
    const long warranty = AddAttachment(ordinaryLocation, 19, "Warranty", warrantyFile, "apple");
    const long empty = AddAttachment(ordinaryLocation, 19, "Nothing yet", "");
    const long odd = AddAttachment(ordinaryLocation, 19, "Odd share", "smb://server/share/file");
    // An item and a link with the same number belong to the item, not to the location.
    AddAttachment(ordinaryLocation, 0, "Item file", "/tmp/item.pdf");
    // Kinds 0 and 22 share the owner number with the location's rows, since keys are unique within
    // one table alone. The list has to filter by kind as well as by owner.
    AddAttachment(ordinaryLocation, 22, "Item link", "https://example.com");
    prompts.launchAnswer = true;

    CLocationTableSet set(Db());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    CLocationSheet sheet("Location", &set);
    std::vector<wxString> shown, sortedOnce, sortedTwice, notesInOrder;
    // Each flag starts as the opposite of what is expected, so the checks fail if the steps did
    // not run.
    bool openAfterLoad = true, openWithSelection = false;
    std::vector<wxString> launchedEmpty, launchedOdd;
    const auto descriptions = [](CAttachmentsList& list) {
        std::vector<wxString> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, 0));
        return texts;
    };
    // Finds the row by ItemID because sorting moves rows about. It also clears the selection on
    // the rows that do not match, so exactly the wanted attachment is selected for the Open, Edit
    // or Delete that follows.
    const auto select = [](CAttachmentsList& list, long itemId) {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const bool match = list.GetAttachment(row)->m_ItemID == itemId;
            list.SetItemState(row, match ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
    };
    sheet.CallAfter([&] {
        CAttachmentsPage& page = sheet.GetAttachmentsPage();
        sheet.SetActivePage(&page);
        CAttachmentsList& list = *page.GetList();
        shown = descriptions(list);
        openAfterLoad = IsEnabled(page, CAttachmentsPage::IDC_OPEN);
        select(list, empty);
        openWithSelection = IsEnabled(page, CAttachmentsPage::IDC_OPEN);
        Press(page, CAttachmentsPage::IDC_OPEN); // an empty path opens nothing
        // The launched list grows through the test, so a copy is kept after each press to show
        // which press opened what.
        launchedEmpty = prompts.launched;
        select(list, odd);
        Press(page, CAttachmentsPage::IDC_OPEN); // nor does an address the desktop is not given
        launchedOdd = prompts.launched;
        select(list, warranty);
        Press(page, CAttachmentsPage::IDC_OPEN);

        list.SortByColumn(0);
        sortedOnce = descriptions(list);
        list.SortByColumn(0);
        sortedTwice = descriptions(list);
        // The notes are "zebra", "apple" and two empty ones, an order unlike that of the
        // descriptions, so a sort that still used the first column would show.
        list.SortByColumn(2); // Comments: the notes
        for (int row = 0; row < list.GetItemCount(); ++row)
            notesInOrder.push_back(list.GetAttachment(row)->m_Notes.Lower());
        SaveScreenshot(sheet, "location-sheet-attachments-stored.png");

        // The sort has moved the rows, so the manual is looked up again by its key.
        select(list, manual);
        WhenDialogOpens<CAttachmentPropertiesDlg>([](CAttachmentPropertiesDlg& dialog) {
            Type(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION, "Owner's manual");
            Type(dialog, CAttachmentPropertiesDlg::IDC_NOTES, "in the drawer");
            SaveScreenshot(dialog, "attachment-dialog-edit.png");
            PressOkOrCancel(dialog);
        });
        Press(page, CAttachmentsPage::IDC_EDIT);

        // Deleting after the edit shows that the list still links its rows to the right
        // attachments once one of them has changed.
        select(list, warranty);
        Press(page, CAttachmentsPage::IDC_DELETE);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();

    // The order ignores letter case: a plain comparison of character codes would put "manual"
    // last, after the capitalised descriptions. Leaving out "Item file" and "Item link" shows that
    // the filter by kind works.
    EXPECT_EQ(shown, (std::vector<wxString>{"manual", "Nothing yet", "Odd share", "Warranty"}));
    EXPECT_FALSE(openAfterLoad); // until a row is chosen
    EXPECT_TRUE(openWithSelection);
    EXPECT_TRUE(launchedEmpty.empty());
    EXPECT_TRUE(launchedOdd.empty());
    // One path after three presses of Open: the empty path and the smb address added nothing.
    EXPECT_EQ(prompts.launched, (std::vector<wxString>{warrantyFile}));
    // Letter case aside, and the same heading twice reverses the rows.
    const bool ascending = sortedOnce.front() == "manual";
    // Either direction is accepted for the first click. Its first row tells which it was, and the
    // complete order must then equal the loaded order or its exact reverse.
    EXPECT_EQ(sortedOnce, ascending ? shown : std::vector<wxString>(shown.rbegin(), shown.rend()));
    EXPECT_EQ(sortedTwice, std::vector<wxString>(sortedOnce.rbegin(), sortedOnce.rend()));
    // Sorted from the front means ascending, sorted from the back descending; again both are
    // accepted. The check after it rules out a list whose notes are all equal, which would count
    // as sorted in either direction.
    EXPECT_TRUE(std::is_sorted(notesInOrder.begin(), notesInOrder.end()) ||
                std::is_sorted(notesInOrder.rbegin(), notesInOrder.rend()));
    EXPECT_NE(notesInOrder.front(), notesInOrder.back());
    // The apostrophe in "Owner's manual" is there on purpose in the comparison: it has to survive
    // the save. The owner must stay the same through an edit.
    EXPECT_EQ(
        Text(wxString::Format("SELECT Description || '|' || Notes || '|' || ParentItemID FROM Attachments "
                              "WHERE ItemID = %ld",
                              manual)
                 .ToStdString()),
        wxString::Format("Owner's manual|in the drawer|%ld", ordinaryLocation).ToStdString());
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ItemID = %ld", warranty)), 0);
    // Four rows of kind 19 less the deleted one leaves 3. The rows of kinds 0 and 22 are outside
    // this count.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = %ld AND "
                                      "AttachmentType = 19",
                                      ordinaryLocation)),
              3); // the selected one alone
    EXPECT_TRUE(wxFileName::FileExists(warrantyFile)); // only the row goes, not the file
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// A print of the attachments list reads each cell as the list shows it: each attachment's
// description, file and notes (the rows hold no field texts of their own to read instead).
TEST_F(AttachmentsPageTest, APrintOfTheListReadsTheTextsTheListShows) {
    const wxString manualFile = MakeFile("manual.pdf");
    AddAttachment(ordinaryLocation, 19, "manual", manualFile, "zebra");
    AddAttachment(ordinaryLocation, 19, "Warranty", "https://example.com/warranty", "apple");
    CLocationTableSet set(Db());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    CLocationSheet sheet("Location", &set);
    std::vector<std::vector<wxString>> shown, printed;
    sheet.CallAfter([&] {
        CAttachmentsPage& page = sheet.GetAttachmentsPage();
        sheet.SetActivePage(&page);
        CAttachmentsList& list = *page.GetList();
        // The adapter is asked after the page has been made active, and both readings are taken in
        // the same pass, so the shown and the printed texts describe the same state of the list.
        const CListCtrlRows rows(list);
        for (int row = 0; row < rows.GetRowCount(); ++row) {
            shown.emplace_back();
            printed.emplace_back();
            for (int column = 0; column < rows.GetColumnCount(); ++column) {
                shown.back().push_back(list.GetItemText(row, column));
                printed.back().push_back(rows.GetCellText(row, column));
            }
        }
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    // Two empty tables would also be equal, so the number of rows is settled before the
    // comparison.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed, shown);
    // Looks a row up by its description so that the checks do not depend on the list's order. The
    // row is returned as a copy, and a missing description gives an empty vector, which fails the
    // comparison below without reading out of range.
    const auto rowOf = [&](const wxString& description) {
        for (const auto& row : printed)
            if (!row.empty() && row.front() == description)
                return row;
        return std::vector<wxString>();
    };
    EXPECT_EQ(rowOf("manual"), (std::vector<wxString>{"manual", manualFile, "zebra"}));
    EXPECT_EQ(rowOf("Warranty"),
              (std::vector<wxString>{"Warranty", "https://example.com/warranty", "apple"}));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// An attachment that a merge marked as coming from another file opens only after a Yes to the
// question that names the file; No opens nothing.
TEST_F(AttachmentsPageTest, AnAttachmentOfAnotherFileOpensOnlyAfterAYes) {
    const wxString path = MakeFile("elsewhere.pdf");
    const long marked = AddAttachment(ordinaryLocation, 19, "From the other file", path);
    {
        // The inner block ends the life of this separate access to the data file before the sheet
        // reads the marks. The table links an attachment's key to the name of the file it came
        // from.
        testing_support::RawFile raw(DataFile());
        raw.Exec(std::string("CREATE TABLE ") + attachments::kFromOtherFilesTable +
                 " (AttachmentID INTEGER PRIMARY KEY, FileName TEXT)");
        raw.Exec(std::string("INSERT INTO ") + attachments::kFromOtherFilesTable + " VALUES (" +
                 std::to_string(marked) + ", 'Branch.MDB')");
    }
    prompts.launchAnswer = true;

    CLocationTableSet set(Db());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    CLocationSheet sheet("Location", &set);
    std::vector<wxString> launchedAfterNo;
    sheet.CallAfter([&] {
        CAttachmentsPage& page = sheet.GetAttachmentsPage();
        sheet.SetActivePage(&page);
        CAttachmentsList& list = *page.GetList();
        ASSERT_EQ(list.GetItemCount(), 1);
        list.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // The question comes up during the press, so its answer has to be queued first.
        prompts.QueueAnswer(IDNO);
        Press(page, CAttachmentsPage::IDC_OPEN);
        // A copy taken between the two presses, because the Yes that follows adds to the same
        // list.
        launchedAfterNo = prompts.launched;
        prompts.QueueAnswer(IDYES);
        Press(page, CAttachmentsPage::IDC_OPEN);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_TRUE(launchedAfterNo.empty());
    EXPECT_EQ(prompts.launched, std::vector<wxString>{path});
    // Two presses gave two questions, so an earlier answer does not settle the next press.
    ASSERT_EQ(prompts.messages.size(), 2u) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.Contains("Branch.MDB")) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.Contains(path)) << Messages();
}

// Runs the dialog on its own, without a sheet or list around it. The state of OK is noted after
// each change to the fields, and the table's count is compared at the end.
TEST_F(AttachmentsPageTest, DialogNeedsBothTextsBrowsesForAFileAndCancelStoresNothing) {
    const long before = Scalar("SELECT COUNT(*) FROM Attachments");
    const wxString lease = MakeFile("lease.pdf");
    CAttachmentPropertiesDlg dialog(nullptr);
    dialog.SetParentID(12);
    dialog.SetTitleID(CAttachmentPropertiesDlg::IDS_ADD_ATTACHMENT);
    std::vector<bool> okStates;
    wxString caption, browsedDescription, keptDescription, browsedPath;
    const auto ok = [&] { okStates.push_back(IsEnabled(dialog, wxID_OK)); };
    const int answer = RunModalSteps(dialog, [&] {
        caption = dialog.GetTitle();
        ok();
        Type(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION, "Lease");
        ok();
        Type(dialog, CAttachmentPropertiesDlg::IDC_PATH, "https://example.com/lease");
        ok();
        Type(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION, "");
        ok();
        // Browsing with an empty description names the attachment after the file...
        prompts.QueuePath(lease);
        // The chosen path is queued before the press because Browse asks for it at once. The full
        // path goes into the path field, and its last part, "lease.pdf", becomes the description.
        Press(dialog, CAttachmentPropertiesDlg::IDC_BROWSE);
        browsedDescription = EditText(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION);
        browsedPath = EditText(dialog, CAttachmentPropertiesDlg::IDC_PATH);
        ok();
        // ...and with one typed changes only the file name.
        Type(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION, "My lease");
        prompts.QueuePath(MakeFile("other.pdf"));
        Press(dialog, CAttachmentPropertiesDlg::IDC_BROWSE);
        keptDescription = EditText(dialog, CAttachmentPropertiesDlg::IDC_DESCRIPTION);
        SaveScreenshot(dialog, "attachment-dialog-add.png");
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(caption, "Add an Attachment");
    // In order: both fields empty, a description alone, both filled, the description cleared
    // again, and both filled by Browse. OK is enabled in the third and fifth states, where neither
    // text is missing.
    EXPECT_EQ(okStates, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(browsedDescription, "lease.pdf");
    EXPECT_EQ(browsedPath, lease);
    EXPECT_EQ(keptDescription, "My lease");
    // The ASSERT guards the index on the next line.
    ASSERT_FALSE(prompts.fileChoices.empty());
    EXPECT_TRUE(prompts.fileChoices[0].open);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), before);
    EXPECT_TRUE(dialog.TakeNewRecord() != nullptr); // the caller deletes the cancelled record
}
