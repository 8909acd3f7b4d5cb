// The copies of an item: which members each member copy carries, and the copies of picture
// files, notebook entries and attachments that go with a duplicate.
#include "core/app/AppCore.h"
#include "records/items/ItemsSet.h"
#include "tests/records/items/ItemRecordFixture.h"

#include <cstdlib>
#include <sqlite3.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

// The values differ from those of FillTarget, so a test can tell a copied member from one that was
// left alone. Members that only some of the copies carry, such as the tax section and the disposal
// method, are set on both sides.
void FillSource(CItemsSet& s) {
    s.m_ID = 41;
    s.m_AssetNum = "SRC-1";
    s.m_LocationName = "Attic";
    s.m_DealerName = "Dealer";
    s.m_CustomerName = "Customer";
    s.m_CategoryName = "Category";
    s.m_InsurerName = "Insurer";
    s.m_DeptName = "Room";
    s.m_CompanyName = "Maker";
    s.m_DisposalMethodName = "Sale";
    s.m_DescriptiveName = "Lamp";
    s.m_UD83 = "eighty-three";
    s.m_Image16Caption = "back";
    s.m_AmountPaid = COleCurrency::FromDouble(99.5);
    // A Null date is a status and not a value, so a copy has to carry the status too.
    s.m_DateSold = COleDateTime::Null();
    s.m_LastAuditedByEmployee = 5;
    s.m_DisposalMethod = 2;
    s.m_TaxSection = "179";
    s.m_DisposalBV = COleCurrency::FromDouble(3);
    s.m_Level3ID = 8;
}

// Members not set here, such as the descriptive name and the amount paid, can only get the
// source's values through a copy.
void FillTarget(CItemsSet& t) {
    t.m_ID = 77;
    t.m_AssetNum = "NEW-1";
    t.m_LocationName = "t-loc";
    t.m_DealerName = "t-dealer";
    t.m_CustomerName = "t-customer";
    t.m_CategoryName = "t-category";
    t.m_InsurerName = "t-insurer";
    t.m_DeptName = "t-room";
    t.m_CompanyName = "t-maker";
    t.m_LastAuditedByEmployee = 1;
    t.m_DisposalMethod = 0;
    t.m_TaxSection = "t-tax";
    t.m_DisposalBV = COleCurrency::FromDouble(1);
    t.m_Level3ID = 1;
}

// CopyFrom takes over the ID, the asset number and the looked-up names as well. The tax section,
// the disposal book value and the third level ID stay as the target had them.
TEST(ItemMemberCopyTest, CopyFromCarriesAllButTheRowsOwnValues) {
    // The sets have no database, so the copy can work on the members alone.
    CItemsSet source(nullptr), target(nullptr);
    FillSource(source);
    FillTarget(target);
    target.CopyFrom(source);
    EXPECT_EQ(target.m_ID, 41);
    EXPECT_EQ(target.m_AssetNum, "SRC-1");
    EXPECT_EQ(target.m_LocationName, "Attic");
    EXPECT_EQ(target.m_CompanyName, "Maker");
    EXPECT_EQ(target.m_UD83, "eighty-three");
    EXPECT_EQ(target.m_Image16Caption, "back");
    EXPECT_EQ(target.m_DateSold.GetStatus(), COleDateTime::null);
    EXPECT_EQ(target.m_LastAuditedByEmployee, 5);
    EXPECT_EQ(target.m_DisposalMethod, 2);
    EXPECT_EQ(target.m_TaxSection, "t-tax");
    EXPECT_EQ(target.m_DisposalBV, COleCurrency::FromDouble(1));
    EXPECT_EQ(target.m_Level3ID, 1);
}

// This copy leaves the target its asset number, its seven names from location to company, its last
// auditor and its disposal method. The ID is overwritten, 77 becoming 41, so a caller that needs
// its own must save it before the call and put it back.
TEST(ItemMemberCopyTest, CopyColumnValuesKeepsTheNewRowsNumberAndNames) {
    CItemsSet source(nullptr), target(nullptr);
    FillSource(source);
    FillTarget(target);
    target.CopyColumnValues(source);
    EXPECT_EQ(target.m_ID, 41); // the duplicate command keeps its own ID across the call
    EXPECT_EQ(target.m_AssetNum, "NEW-1");
    EXPECT_EQ(target.m_LocationName, "t-loc");
    EXPECT_EQ(target.m_DealerName, "t-dealer");
    EXPECT_EQ(target.m_CustomerName, "t-customer");
    EXPECT_EQ(target.m_CategoryName, "t-category");
    EXPECT_EQ(target.m_InsurerName, "t-insurer");
    EXPECT_EQ(target.m_DeptName, "t-room");
    EXPECT_EQ(target.m_CompanyName, "t-maker");
    // The name of the disposal method does come over, although the method's number stays 0 two
    // lines below.
    EXPECT_EQ(target.m_DisposalMethodName, "Sale");
    EXPECT_EQ(target.m_LastAuditedByEmployee, 1);
    EXPECT_EQ(target.m_DisposalMethod, 0);
    EXPECT_EQ(target.m_DescriptiveName, "Lamp");
    EXPECT_EQ(target.m_AmountPaid, COleCurrency::FromDouble(99.5));
    EXPECT_EQ(target.m_TaxSection, "t-tax");
}

class ItemCopiesFileTest : public ItemRecordFileTest {
protected:
    // Works on the same open database as the sets under test, so they see these rows at once.
    void Exec(const wxString& sql) { database.Execute(sql); }
};

// Room, dealer, category and company names are read from their tables by ID, and the texts held in
// the source are not used: "Room" and "Dealer" must give way to "Kitchen [K1]" and "Hardware". The
// location name and the asset number stay those of the target.
TEST_F(ItemCopiesFileTest, SheetDataLooksTheNamesUpAgain) {
    Exec("INSERT INTO Rooms (RoomID, DeptName, NumberOrCode) VALUES (4, 'Kitchen', 'K1')");
    Exec("INSERT INTO Dealers (DealerId, DealerName) VALUES (6, 'Hardware')");
    CItemsSet sheet(&database), list(&database);
    FillSource(sheet);
    sheet.m_RoomID = 4;
    sheet.m_DealerId = 6;
    sheet.m_CategoryID = 99; // no such row: no name
    // An ID of 0 means no company, and must clear the target's old "t-maker" just as the unknown
    // category clears "t-category".
    sheet.m_CompanyID = 0;
    FillTarget(list);
    list.CopyFromSheetData(sheet);
    EXPECT_EQ(list.m_DeptName, "Kitchen [K1]");
    EXPECT_EQ(list.m_DealerName, "Hardware");
    EXPECT_EQ(list.m_CategoryName, "");
    EXPECT_EQ(list.m_CompanyName, "");
    EXPECT_EQ(list.m_LocationName, "t-loc");
    EXPECT_EQ(list.m_AssetNum, "NEW-1");
    EXPECT_EQ(list.m_DisposalMethodName, "Sale");
    // Unlike CopyColumnValues, this copy does carry the last auditor.
    EXPECT_EQ(list.m_LastAuditedByEmployee, 5);
    EXPECT_EQ(list.m_ID, 41);
    EXPECT_TRUE(prompts.messages.empty());
}

// An entry belongs to the item if its parent type is 0 or Null. Three entries share the parent
// number here, and two of them are copied.
TEST_F(ItemCopiesFileTest, NotebookEntriesOfTheItemAreCopiedWithTheirTexts) {
    const long id = AddItem([](CItemsSet& s) { s.m_DescriptiveName = "Boat"; });
    // Quotes in several texts, a Null due date and an employee number are all things that a copy
    // could lose or garble on the way.
    Exec(wxString::Format(
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, ItemDate, DueDate, Description, "
        "Type, AssignedTo, AssignedToEmployee, Quantity) VALUES (%ld, 0, '2024-03-05', NULL, "
        "'Owner''s check', 'Service', 'Bob''s crew', 3, '5'' cable')",
        id));
    Exec(wxString::Format(
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (%ld, NULL, "
        "'untyped')",
        id));
    // A location's entry with the same number is not the item's.
    Exec(wxString::Format(
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (%ld, 1, "
        "'location entry')",
        id));
    CItemsSet source(&database);
    ASSERT_TRUE(source.OpenByID(id));
    // The target is just a number; the test adds no item 500, and the copy does not need one.
    EXPECT_TRUE(source.CopyNotebookItemsTo(500));
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = 500"), 2);
    EXPECT_EQ(
        ScalarText("SELECT Description FROM NotebookItems WHERE ParentItemID = 500 AND Type = 'Service'"),
        "Owner's check");
    EXPECT_EQ(
        ScalarText("SELECT AssignedTo FROM NotebookItems WHERE ParentItemID = 500 AND Type = 'Service'"),
        "Bob's crew");
    EXPECT_EQ(ScalarText("SELECT Quantity FROM NotebookItems WHERE ParentItemID = 500 AND Type = 'Service'"),
              "5' cable");
    EXPECT_EQ(
        ScalarLong(
            "SELECT AssignedToEmployee FROM NotebookItems WHERE ParentItemID = 500 AND Type = 'Service'"),
        3);
    // The date was written as year-month-day text and must be found again as a date, and the empty
    // due date must stay Null instead of becoming some day.
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = 500 AND "
                         "ItemDate = #3/5/2024# AND DueDate IS NULL"),
              1);
    EXPECT_TRUE(prompts.messages.empty());
}

// Attachments follow the same rule as notebook entries: type 0 or none belongs to the item, and
// other types belong to something else with the same number.
TEST_F(ItemCopiesFileTest, AttachmentsOfTheItemOnlyAndNothingToCopy) {
    const long id = AddItem([](CItemsSet&) {});
    Exec(wxString::Format(
        "INSERT INTO Attachments (ParentItemID, Path, Description, AttachmentType, Notes) VALUES "
        "(%ld, '/home/o''neil/manual.pdf', 'Manual', 0, 'It''s here')",
        id));
    Exec(wxString::Format(
        "INSERT INTO Attachments (ParentItemID, Path, Description) VALUES (%ld, '/x', 'untyped')", id));
    // A category's attachment with the same number stays behind.
    Exec(wxString::Format(
        "INSERT INTO Attachments (ParentItemID, Path, Description, AttachmentType) VALUES (%ld, '/c', "
        "'category', 3)",
        id));
    CItemsSet source(&database);
    ASSERT_TRUE(source.OpenByID(id));
    EXPECT_TRUE(source.CopyAttachmentsTo(600));
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = 600"), 2);
    EXPECT_EQ(ScalarText("SELECT Path FROM Attachments WHERE ParentItemID = 600 AND Description = 'Manual'"),
              "/home/o'neil/manual.pdf");
    EXPECT_EQ(ScalarText("SELECT Notes FROM Attachments WHERE ParentItemID = 600 AND Description = 'Manual'"),
              "It's here");
    // This one was added without a type, and its copy must read as type 0, an item's attachment.
    EXPECT_EQ(
        ScalarLong(
            "SELECT AttachmentType FROM Attachments WHERE ParentItemID = 600 AND Description = 'untyped'"),
        0);

    // An item with no entries and no attachments is not a failure: both copies return true and add
    // nothing.
    const long empty = AddItem([](CItemsSet&) {});
    CItemsSet bare(&database);
    ASSERT_TRUE(bare.OpenByID(empty));
    EXPECT_TRUE(bare.CopyNotebookItemsTo(700));
    EXPECT_TRUE(bare.CopyAttachmentsTo(700));
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = 700"), 0);
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = 700"), 0);
}

TEST_F(ItemCopiesFileTest, PictureFilesAreCopiedAcrossAGap) {
    // The settings of this test live in its own folder.
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Kept as a string of its own, because the pointer from getenv may no longer be valid once
    // setenv has changed the variable.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_CONFIG_HOME", dir.File("config").utf8_string().c_str(), 1);
    const wxString pictures = dir.File("pictures");
    ASSERT_TRUE(wxMkdir(pictures));
    core.SetImagesDirectory(pictures);

    // The file names are built from the folder, the ID and the picture number, so setting the IDs
    // is enough and neither set has to be opened.
    CItemsSet source(&database), copy(&database);
    source.m_ID = 3;
    copy.m_ID = 4;
    EXPECT_EQ(source.GetImagePath(2), pictures + "/Asset3(2).jpg");
    EXPECT_EQ(source.GetThumbnailPath(17), pictures + "/Asset3(17)THUMB.jpg");
    // Picture 3 is missing on purpose: a copy that stopped at the first missing file would never
    // reach picture 4.
    for (int n : {1, 2, 4}) {
        // The temporary file object closes at the end of the statement, so the text is on disk
        // before the copy starts.
        wxFFile(source.GetImagePath(n), "w").Write(wxString::Format("picture %d", n));
        wxFFile(source.GetThumbnailPath(n), "w").Write("thumb");
    }
    copy.CopyImagesFrom(source);
    copy.CopyThumbnailsFrom(source);
    // Also checks that no file appears under a number the source does not have.
    for (int n = 1; n <= 16; ++n) {
        const bool expected = n == 1 || n == 2 || n == 4;
        EXPECT_EQ(wxFileExists(copy.GetImagePath(n)), expected) << n;
        EXPECT_EQ(wxFileExists(copy.GetThumbnailPath(n)), expected) << n;
    }
    // Picture 4 must still be number 4 in the copy, not moved down to fill the gap.
    wxString text;
    wxFFile(copy.GetImagePath(4)).ReadAll(&text);
    EXPECT_EQ(text, "picture 4");

    // Here the old pointer only tells whether the variable was set; its text comes from the saved
    // string. A variable that was not set is removed again, since an empty one is not the same as
    // none.
    if (previous)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// The first entry can be copied and the second cannot. The copy must be undone as a whole, so that
// a duplicate never ends up with half of its entries.
TEST_F(ItemCopiesFileTest, AFailingEntryLeavesNoPartOfTheCopy) {
    const long id = AddItem([](CItemsSet&) {});
    Exec(wxString::Format(
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (%ld, 0, 'first')",
        id));
    // A second entry wider than its column, written past the program's checks by another
    // writer of the file: its copy fails.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("ASSETS.MDB").utf8_string().c_str(), &raw), SQLITE_OK);
    // The setting holds for this connection only, so the program's own connection still checks the
    // width and refuses the copy.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string insert =
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (" +
        std::to_string(id) + ", 0, '" + std::string(300, 'w') + "')";
    // Outside a transaction SQLite commits each statement by itself, so the row is in the file
    // when the set reads it below.
    ASSERT_EQ(sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    CItemsSet source(&database);
    ASSERT_TRUE(source.OpenByID(id));
    EXPECT_FALSE(source.CopyNotebookItemsTo(800));
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = 800"), 0);
    // One failure gives one message, and the transaction must be closed, or later writes would
    // become part of it.
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_FALSE(database.InTransaction());
}

} // namespace
