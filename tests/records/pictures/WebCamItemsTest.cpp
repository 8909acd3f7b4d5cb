// Items made from webcam snapshots on a real data file and picture folder: the row with its
// pictures, and a picture that cannot be stored undoing the whole item.
#include "records/pictures/RecordImage.h"
#include "records/pictures/RecordPictures.h"
#include "records/items/ItemApp.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/datafile/RecordingNewItemEditor.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

class WebCamItemsTest : public testing_support::ProgramDataFileTest {
protected:
    // Writes a real picture file in one colour and returns its path. The width serves as a mark:
    // it survives copying, so a stored picture can be traced back to its snapshot.
    wxString Snapshot(const wxString& name, int width) {
        const wxString path = snapshots.File(name);
        wxImage picture(width, 20);
        picture.SetRGB(wxRect(0, 0, width, 20), 200, 30, 30);
        EXPECT_TRUE(imaging::SaveImageFile(picture, path));
        return path;
    }

    // A text of the first row, read back with SQLite itself; empty without a row.
    std::string Text(const std::string& sql) { return testing_support::RawFile(DataFile()).Text(sql); }

    // The path of a stored picture, such as Asset7(2).jpg for item 7 and number 2. The name is
    // joined straight to the folder, which must therefore end in a separator.
    wxString Picture(const std::string& id, int n) {
        return items.GetImagesFolder() + "Asset" + wxString::FromUTF8(id) + wxString::Format("(%d).jpg", n);
    }

    imaging::PictureServices pictures{RecordKinds()};
    // The snapshots lie apart from the picture folder, so the tests can check the user's files and
    // the stored copies separately.
    testing_support::TempDir snapshots;
};

} // namespace

TEST_F(WebCamItemsTest, TheItemGetsItsValuesAndACopyOfEverySnapshot) {
    // Widths 30 and 50 tell the two snapshots apart after they are stored.
    const wxString first = Snapshot("a.jpg", 30), third = Snapshot("c.jpg", 50);
    ASSERT_TRUE(
        items.AddItemFromWebCam("Camera bag", {first, "", third}, -1, -1, -1, "In use", "Good", "", "SN-1"));
    // The ID is pasted into the queries that follow, so the test stops here if there is no row; an
    // empty ID would leave broken SQL.
    const std::string id = Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Camera bag'");
    ASSERT_NE(id, "");
    EXPECT_EQ(Text("SELECT [Serial Number] FROM Assets WHERE ID = " + id), "SN-1");
    EXPECT_EQ(Text("SELECT Status FROM Assets WHERE ID = " + id), "In use");
    EXPECT_EQ(Text("SELECT Condition FROM Assets WHERE ID = " + id), "Good");
    EXPECT_EQ(Text("SELECT Quantity FROM Assets WHERE ID = " + id), "1"); // a new item's defaults
    // The asset number was passed as an empty text, yet the row has one, so adding the item fills
    // it in.
    EXPECT_NE(Text("SELECT AssetNum FROM Assets WHERE ID = " + id), "");
    // The snapshots in list order, the empty entry skipped; the snapshot files stay.
    EXPECT_EQ(imaging::LoadImageFile(Picture(id, 1)).GetWidth(), 30);
    // The third entry becomes picture 2: the numbers close up over the empty entry, and no picture
    // 3 exists.
    EXPECT_EQ(imaging::LoadImageFile(Picture(id, 2)).GetWidth(), 50);
    EXPECT_FALSE(wxFileExists(Picture(id, 3)));
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_TRUE(wxFileExists(third));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WebCamItemsTest, APictureThatCannotBeStoredLeavesNoItemAndNoPictureFiles) {
    // The good picture comes first in the list, so the failure of the second must also take back
    // whatever was stored for the first.
    const wxString good = Snapshot("good.jpg", 30);
    const wxString broken = snapshots.File("broken.jpg");
    // The temporary file object closes at the end of this statement, so the text is on disk before
    // the item is added.
    wxFFile(broken, "w").Write("not a picture");
    // The count is compared with itself, so the test does not depend on how many items the data
    // file starts with.
    const std::string before = Text("SELECT COUNT(*) FROM Assets");
    EXPECT_FALSE(items.AddItemFromWebCam("Half made", {good, broken}, -1, -1, -1, "", "", "X-1", ""));
    EXPECT_EQ(Text("SELECT COUNT(*) FROM Assets"), before);
    EXPECT_EQ(Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Half made'"), "");
    wxArrayString left;
    wxDir::GetAllFiles(items.GetImagesFolder(), &left);
    // The first name is read only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(left.IsEmpty()) << left[0];
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("The item was not added")) << prompts.messages[0].text;
    EXPECT_TRUE(wxFileExists(good)); // the snapshot can be added again
}

TEST_F(WebCamItemsTest, AddingWithDetailsHandsTheItemToTheEditor) {
    // No editor exists yet, so the call fails with a message instead of quietly adding the item.
    EXPECT_FALSE(items.AddItemFromWebCamAndEdit("Lens", {}, -1, -1, -1, "", "", "", ""));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "The item editor is not available.");
    // Once this object exists the same call succeeds, so it must be created after the first
    // attempt.
    testing_support::RecordingNewItemEditor editor;
    // A reference and not a copy, so it shows the presets recorded by the call below.
    const std::vector<NewItemPreset>& opened = editor.opened;
    EXPECT_TRUE(
        items.AddItemFromWebCamAndEdit("Lens", {"", "/tmp/b.jpg"}, 4, 5, 6, "Spare", "New", "A-2", "S-3"));
    for (unsigned int caption : editor.captions)
        EXPECT_EQ(caption, 122u); // "Add Item(s)"
    ASSERT_EQ(opened.size(), 1u);
    const NewItemPreset& preset = opened[0];
    EXPECT_EQ(preset.description, "Lens");
    EXPECT_EQ(preset.status, "Spare");
    EXPECT_EQ(preset.condition, "New");
    EXPECT_EQ(preset.assetNumber, "A-2");
    EXPECT_EQ(preset.serialNumber, "S-3");
    // The three numbers passed are all different, so a category, location or room put in the wrong
    // place would show.
    EXPECT_EQ(preset.categoryId, 4);
    EXPECT_EQ(preset.locationId, 5);
    EXPECT_EQ(preset.roomId, 6);
    // The empty entry is dropped before the editor sees the list. The test does not create the
    // named file; its path is simply passed on.
    EXPECT_EQ(preset.pictureFiles, (std::vector<wxString>{"/tmp/b.jpg"}));
    // No row exists yet: the item is only a preset in the editor's hands.
    EXPECT_EQ(Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Lens'"), "");
}
