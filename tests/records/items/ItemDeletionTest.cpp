// Emptying the deleted-items location with the rows and files that belong to its items, the
// delete confirmation and the report of a failed file operation.
#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/ui/Prompt.h"
#include "records/items/ItemPictureFiles.h"

#include <cerrno>
#include <cstring>
#include <wx/ffile.h>
#include <wx/filefn.h>

namespace item_ops_testing {
namespace {

class ItemDeletionTest : public ItemOperationsTest {
protected:
    // Makes a small file and hands its path back, so a call can stand inside push_back. The file
    // is closed when the function returns, so nothing holds it open when the deletion comes.
    wxString Touch(const wxString& path) {
        wxFFile file(path, "w");
        file.Write("jpg");
        return path;
    }
};

// One item is kept and one is deleted, so each table and the picture folder can show both that the
// deleted item's data goes and that the other's stays.
TEST_F(ItemDeletionTest, EmptyingRemovesTheItemsWithTheirRowsAndFiles) {
    const long kept = AddItemIn(ordinaryLocation, "kept");
    const long gone = AddItemIn(deletedLocation, "gone");
    std::vector<wxString> files;
    // The numbers have a gap from 3 to 8, so the deletion must not stop at the first picture it
    // does not find.
    for (int n : {1, 2, 9}) {
        files.push_back(Touch(items::ItemPicturePath(pictures, gone, n)));
        files.push_back(Touch(items::ItemThumbnailPath(pictures, gone, n)));
    }
    const wxString keptPicture = Touch(items::ItemPicturePath(pictures, kept, 1));
    // An entry without a parent type counts as the item's, just like the one with type 0 after it.
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, Description) VALUES (%ld, 'item entry')",
                         gone));
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) "
                         "VALUES (%ld, 0, 'item entry')",
                         gone));
    // A location that shares the item's ID keeps its own entries.
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) "
                         "VALUES (%ld, 3, 'location entry')",
                         gone));
    // Types 0 and 22 go with the item, while type 5 belongs to something else with the same number
    // and must be the only attachment left.
    for (int type : {0, 22, 5})
        Run(wxString::Format(
            "INSERT INTO Attachments (ParentItemID, AttachmentType, Description) VALUES (%ld, %d, 'a')", gone,
            type));
    Run(wxString::Format("INSERT INTO DepreciationInfo (AssetID) VALUES (%ld)", gone));
    Run(wxString::Format("INSERT INTO DepreciationInfo (AssetID) VALUES (%ld)", kept));

    items.EmptyDeletedItemsLocation();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(CountRows("Assets"), 1);
    EXPECT_EQ(ItemText(kept, "DescriptiveName"), "kept");
    EXPECT_EQ(CountRows("NotebookItems"), 1);
    EXPECT_EQ(Text("SELECT Description FROM NotebookItems"), "location entry");
    EXPECT_EQ(Scalar("SELECT AttachmentType FROM Attachments"), 5);
    EXPECT_EQ(CountRows("Attachments"), 1);
    EXPECT_EQ(Scalar("SELECT AssetID FROM DepreciationInfo"), kept);
    for (const wxString& file : files)
        EXPECT_FALSE(wxFileExists(file)) << file;
    EXPECT_TRUE(wxFileExists(keptPicture));
    // The views are told once, while the emptying flag is still up, so they can see what is going
    // on when the hint arrives. The flag must be down again when the call returns.
    EXPECT_EQ(services.hints, (std::vector<int>{7}));
    EXPECT_EQ(services.emptyingAtHint, (std::vector<bool>{true}));
    EXPECT_FALSE(items.IsEmptyingDeletedItems());
    EXPECT_TRUE(prompts.progress.empty());
}

// The hint is sent even when there was nothing to delete, and an empty list of IDs makes the
// notebook deletion return false.
TEST_F(ItemDeletionTest, EmptyLocationStillTellsTheViews) {
    const long kept = AddItemIn(ordinaryLocation);
    items.EmptyDeletedItemsLocation();
    EXPECT_EQ(CountRows("Assets"), 1);
    EXPECT_EQ(services.hints, (std::vector<int>{7}));
    EXPECT_FALSE(items.DeleteItemNotebookEntries({}));

    // Before the deleted-items location is known nothing is taken for it, not the items
    // without a location.
    Run(wxString::Format("UPDATE Assets SET LocationID = 0 WHERE ID = %ld", kept));
    app.SetDeletedItemsLocationID(0);
    items.EmptyDeletedItemsLocation();
    EXPECT_EQ(CountRows("Assets"), 1);
}

// Exactly 40 items show no progress and 41 do, so both sides of the limit are tried. The IDs 1001
// to 1041 have no pictures, and the call still returns true: a missing file is not an error.
TEST_F(ItemDeletionTest, ProgressIsShownAboveFortyItems) {
    for (size_t count : {40u, 41u}) {
        // The records are cleared so that the second round sees only its own progress box.
        prompts.progress.clear();
        ItemIdList ids;
        for (size_t i = 1; i <= count; ++i)
            ids.push_back(static_cast<std::uint32_t>(1000 + i));
        EXPECT_TRUE(items.DeleteItemPictureFiles(ids));
        if (count == 40) {
            EXPECT_TRUE(prompts.progress.empty());
        } else {
            ASSERT_EQ(prompts.progress.size(), 1u);
            const testing_support::ProgressRecord& progress = prompts.progress[0];
            EXPECT_EQ(progress.upper, 41);
            EXPECT_EQ(progress.caption, "Deleting Images...");
            ASSERT_EQ(progress.statuses.size(), 41u);
            EXPECT_EQ(progress.statuses.front(), "Record 1 of 41");
            // There is one step for each item, so the bar ends at its upper limit, 41 of 41.
            EXPECT_EQ(progress.steps, 41);
            EXPECT_EQ(progress.position, 41);
        }
    }
}

// The path serves as the caption, and without a path the caption falls back to "ERROR". The text
// is the system's own for the error number.
TEST_F(ItemDeletionTest, LastErrorShowsTheSystemTextWithThePathAsCaption) {
    items.ShowLastError(ENOENT, "/some/path.jpg");
    items.ShowLastError(EACCES, "");
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].caption, "/some/path.jpg");
    EXPECT_EQ(prompts.messages[0].text, wxString::FromUTF8(strerror(ENOENT)));
    EXPECT_EQ(prompts.messages[1].caption, "ERROR");
}

// Each call asks once and takes the next queued answer, and the name is put between quotes in the
// question as it was given.
TEST_F(ItemDeletionTest, ConfirmDeleteAsksWithTheNameAndOnlyYesDeletes) {
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(items.ConfirmDelete("3 Items"));
    // A box closed by Escape or its title bar answers neither Yes nor No.
    prompts.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(items.ConfirmDelete("3 Items"));
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(items.ConfirmDelete("Desk"));
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[0].text, "Are you sure you want to delete '3 Items'?");
    EXPECT_TRUE(prompts.messages[0].style & MB_YESNO);
}

} // namespace
} // namespace item_ops_testing
