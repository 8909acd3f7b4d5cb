// The category and room sheets on a real data file: a new record's row is made when the sheet's
// OK runs, so that what was added on the sheet follows it; an existing one is updated; the
// hidden depreciation defaults pass through a save unchanged.
#include "windows/editors/CategorySheet.h"
#include "windows/editors/RoomSheet.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/TreeItemRef.h"
#include "platform/ui/StringTable.h"
#include "tests/windows/editors/EditorTestSupport.h"

using namespace editors_test;

namespace {

// These tests check what OK writes for categories and rooms, and what stays untouched when OK
// fails or the record is gone. Entries and attachments are inserted by SQL and then registered
// with a sheet by key, which takes the place of its notebook and attachment pages. ParentOf shows
// afterwards whether a row was moved to the new record. As the steps are queued with CallAfter,
// they run inside DoModal, and the database is compared after it returns.
class EntitySheetTest : public EditorDataFileTest {
protected:
    // The entry starts with owner 0, so a later owner other than 0 proves that a sheet took it
    // over. The kind has to be that of the sheet under test: 3 for categories, 4 for rooms.
    long AddNotebookEntry(int kind) {
        return Insert(
            wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, %d, "
                             "'Check')",
                             kind),
            "NotebookItems", "ItemID");
    }
    long AddAttachment(int type) {
        return Insert(
            wxString::Format("INSERT INTO Attachments (ParentItemID, AttachmentType, Path) VALUES (9999999, "
                             "%d, '/tmp/a.pdf')",
                             type),
            "Attachments", "ItemID");
    }
    // The table must have both ParentItemID and ItemID, as the two tables used here do.
    long ParentOf(const char* table, long id) {
        return Scalar(wxString::Format("SELECT ParentItemID FROM %s WHERE ItemID = %ld", table, id));
    }
};

} // namespace

TEST_F(EntitySheetTest, NewCategoryGetsItsRowAndItsEntriesOnOk) {
    const long entry = AddNotebookEntry(3);
    const long file = AddAttachment(20);
    const long abandoned = AddAttachment(20); // left by another sheet that was never saved
    // The cast is needed because the sheet can also be opened from a tree node, as a later test
    // does, and a bare null pointer would fit both constructors.
    CCategorySheet sheet(LoadStringResource(CCategorySheet::IDS_ADD_CATEGORY),
                         static_cast<CCategoriesSet*>(nullptr));
    // Two of the three rows are registered with the sheet. The third shares the kind and the
    // placeholder but is left out, so it shows that OK moves rows by their keys.
    sheet.AddNewNotebookItemId(entry);
    sheet.AddNewAttachmentId(file);
    sheet.CallAfter([&] {
        Type(sheet, CCategoryInfoPage::IDC_NAME, "Garden");
        Type(sheet, CCategoryInfoPage::IDC_NUMBER_OR_CODE, "GX");
        Type(sheet, CCategoryInfoPage::IDC_DESCRIPTION, "Tools and pots");
        SaveScreenshot(sheet, "category-sheet-new.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    const long id = sheet.GetCategorySet()->m_CategoryID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        Text(wxString::Format("SELECT CategoryName || '|' || NumberOrCode || '|' || Description || '|' || "
                              "CatLifeInYears || '|' || CatDepMethod FROM Categories WHERE CategoryID = %ld",
                              id)
                 .ToStdString()),
        "Garden|GX|Tools and pots|0|0");
    EXPECT_EQ(ParentOf("NotebookItems", entry), id);
    EXPECT_EQ(ParentOf("Attachments", file), id);
    EXPECT_EQ(ParentOf("Attachments", abandoned), 9999999);

    // The same name again adds no second category.
    CCategorySheet again("Add a Category", static_cast<CCategoriesSet*>(nullptr));
    // The name differs from the stored one in letter case alone. OK still succeeds, and the
    // sheet's record set ends up on the existing category.
    again.CallAfter([&] {
        Type(again, CCategoryInfoPage::IDC_NAME, "garden");
        Press(again, wxID_OK);
    });
    ASSERT_EQ(again.DoModal(), wxID_OK);
    EXPECT_EQ(again.GetCategorySet()->m_CategoryID, id);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Garden'"), 1);
}

TEST_F(EntitySheetTest, ExistingCategoryKeepsItsHiddenDepreciationDefaults) {
    const long id =
        Insert("INSERT INTO Categories (CategoryName, CatDepMethod, CatLifeInYears) VALUES ('Cars', 5, 7)",
               "Categories", "CategoryID");
    CCategoriesSet row(Db());
    ASSERT_TRUE(row.OpenByID(id));
    // The node is filled while the record set is open, and the set is closed before the sheet
    // starts, so the sheet works from the node.
    CCategory node(row);
    row.Close();
    CCategorySheet sheet(LoadStringResource(CCategoriesSet::IDS_EDITOR_CAPTION), &node);
    sheet.CallAfter([&] {
        Type(sheet, CCategoryInfoPage::IDC_DESCRIPTION, "Company cars");
        SaveScreenshot(sheet, "category-sheet-existing.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    // The steps typed a description alone. Method 5 and life 7 must come back as they were
    // inserted; a save that wrote defaults for the unseen fields would give 0 for both.
    EXPECT_EQ(Text(wxString::Format("SELECT Description || '|' || CatDepMethod || '|' || CatLifeInYears FROM "
                                    "Categories WHERE CategoryID = %ld",
                                    id)
                       .ToStdString()),
              "Company cars|5|7");
    EXPECT_EQ(sheet.m_nDepMethod, 5);
}

TEST_F(EntitySheetTest, CategoryDialogGivesTheTypedValuesAndWritesNothing) {
    const long before = Scalar("SELECT COUNT(*) FROM Categories");
    CCategoryPropsDlg dialog(CCategorySheet::IDS_ADD_CATEGORY, nullptr);
    // Starts as true, against the expected value, so the check fails if the steps never ran.
    bool okAtStart = true;
    dialog.CallAfter([&] {
        okAtStart = IsEnabled(dialog, wxID_OK);
        Type(dialog, CCategoryInfoPage::IDC_NAME, "Books");
        Type(dialog, CCategoryInfoPage::IDC_NUMBER_OR_CODE, "B");
        SaveScreenshot(dialog, "category-dialog.png");
        Press(dialog, wxID_OK);
    });
    ASSERT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_FALSE(okAtStart);
    // The typed texts are read from the dialog's members after it has closed. The life and method
    // were not typed and stay 0, and the unchanged count shows that storing is left to the caller.
    EXPECT_EQ(dialog.m_strName, "Books");
    EXPECT_EQ(dialog.m_strNumberOrCode, "B");
    EXPECT_EQ(dialog.m_nLifeInYears, 0);
    EXPECT_EQ(dialog.m_nDepMethod, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories"), before);
}

TEST_F(EntitySheetTest, NewRoomGoesIntoItsLocationWithItsDescriptionAndEntries) {
    const long entry = AddNotebookEntry(4);
    const wxString caption = FormatStringResource(CRoomSheet::IDS_ADD_ROOM, "Room");
    CRoomSheet sheet(caption, static_cast<CRoomsSet*>(nullptr));
    // A new room has no record to take its location from, so the sheet is told before it opens.
    // This number is what the row's LocationID is compared with below.
    sheet.SetTargetLocationID(ordinaryLocation);
    sheet.AddNewNotebookItemId(entry);
    sheet.CallAfter([&] {
        Type(sheet, CRoomInfoPage::IDC_NAME, "Cellar");
        Type(sheet, CRoomInfoPage::IDC_DESCRIPTION, "Damp");
        SaveScreenshot(sheet, "room-sheet-new.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    const long id = sheet.GetRoomSet()->m_RoomID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        Text(wxString::Format("SELECT DeptName || '|' || RoomNotes || '|' || LocationID FROM Rooms WHERE "
                              "RoomID = %ld",
                              id)
                 .ToStdString()),
        "Cellar|Damp|" + std::to_string(ordinaryLocation));
    EXPECT_EQ(ParentOf("NotebookItems", entry), id);

    // The same name in the same location is the same room; a room without a location is reused.
    const long loose =
        Insert("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Loft', 0)", "Rooms", "RoomID");
    // "cellar" must find the Cellar made above despite the letter case, and "Loft" must find the
    // room whose location is 0. The first element spells out the pair type so that the second can
    // be given in plain braces.
    for (const auto& [name, expected] : {std::pair<const char*, long>{"cellar", id}, {"Loft", loose}}) {
        CRoomSheet more(caption, static_cast<CRoomsSet*>(nullptr));
        more.SetTargetLocationID(ordinaryLocation);
        // The name is captured through an initialiser because C++17 does not let a lambda capture
        // a structured binding directly.
        more.CallAfter([&, name = name] {
            Type(more, CRoomInfoPage::IDC_NAME, name);
            Press(more, wxID_OK);
        });
        ASSERT_EQ(more.DoModal(), wxID_OK);
        EXPECT_EQ(more.GetRoomSet()->m_RoomID, expected) << name;
    }
    // Four uses of the two names leave two rows: Cellar and Loft. Reusing Loft does not move it
    // either, so its location is still 0.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), 2);
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Rooms WHERE RoomID = %ld", loose)), 0);
}

TEST_F(EntitySheetTest, ExistingRoomIsRenamedAndAGoneRoomDoesNotOpen) {
    const long id = Insert(
        wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Den', %ld)", ordinaryLocation),
        "Rooms", "RoomID");
    CRoom node("Den", id, CTreeItemRef(), ordinaryLocation, wxString(), wxString("Home"));
    CRoomSheet sheet("ignored", &node);
    wxString caption;
    sheet.CallAfter([&] {
        caption = sheet.GetTitle();
        Type(sheet, CRoomInfoPage::IDC_NAME, "Study");
        SaveScreenshot(sheet, "room-sheet-existing.png");
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    // The title is built from the node's name and location; the caption given to the constructor
    // does not appear.
    EXPECT_EQ(caption, "Den [Home] Properties");
    EXPECT_EQ(Text(wxString::Format("SELECT DeptName FROM Rooms WHERE RoomID = %ld", id).ToStdString()),
              "Study");
    // The sheet's name for display has the location added in brackets, while the table holds the
    // plain "Study".
    EXPECT_EQ(sheet.m_strName, "Study [Home]");

    Run(wxString::Format("DELETE FROM Rooms WHERE RoomID = %ld", id));
    // The node still carries the key of the deleted row. No steps are queued, so the sheet has to
    // give up by itself: DoModal returns Cancel after one message.
    CRoomSheet gone("ignored", &node);
    EXPECT_EQ(gone.DoModal(), wxID_CANCEL);
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(EntitySheetTest, FailedInsertKeepsTheSheetOpenAndMovesNothing) {
    const long entry = AddNotebookEntry(3);
    // The data file refuses the new row.
    testing_support::RawFile(DataFile())
        .Exec("CREATE TRIGGER refuse_categories BEFORE INSERT ON Categories BEGIN SELECT RAISE(ABORT, "
              "'refused'); END");
    CCategorySheet sheet("Add a Category", static_cast<CCategoriesSet*>(nullptr));
    sheet.AddNewNotebookItemId(entry);
    // These start at values that the checks below reject, so steps that did not run would be
    // noticed.
    bool stayedOpen = false;
    size_t reported = 0, waiting = 0;
    long parentAfterFailure = -1;
    sheet.CallAfter([&] {
        Type(sheet, CCategoryInfoPage::IDC_NAME, "Garden");
        Press(sheet, wxID_OK);
        // Taken right after the press, while the modal loop is still running. The refused insert
        // must leave the sheet on screen with the entry unmoved, so that the user can try again or
        // cancel.
        stayedOpen = sheet.IsShown();
        reported = prompts.messages.size();
        parentAfterFailure = ParentOf("NotebookItems", entry);
        waiting = sheet.GetNewNotebookItemIds().size();
        // OK did not close the sheet, so Cancel is what ends DoModal here.
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_GE(reported, 1u); // the database error was shown
    EXPECT_EQ(parentAfterFailure, 0);
    EXPECT_EQ(waiting, 1u); // still waiting for the category's key
    // Cancel then gives up the category, and the entry made for it.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ItemID = %ld", entry)), 0);
}
