// The record picture cache over a real picture folder: loading, counting, adding (upright by
// EXIF), pasting, writing back, deleting and printing the pictures of items and categories,
// and the item's own write-back of its picture files.
#include "records/pictures/RecordPictures.h"
#include "core/app/AppCore.h"
#include "records/pictures/ExifReader.h"
#include "records/pictures/PictureFolder.h"
#include "records/pictures/Thumbnails.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "tests/records/pictures/ExternalTools.h"
#include "tests/records/pictures/PictureFixtures.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>

namespace {

using namespace testing_support;
using imaging::RecordImage;

// Exercises the picture slots of items and categories against real files in the test's picture
// folder, checking both the objects in memory and what is on disk. The fixture registers two fakes
// with the picture service, one that records what is drawn on a page and one that supplies
// clipboard and dialog pictures, so no printer or window is needed. A test typically writes files,
// fills the slots with ReloadImages, changes a slot or calls an operation, and then decodes the
// files again. Pictures are numbered 1 to 16, but m_bImageChanged counts from 0, so picture n has
// flag n - 1.
class RecordingPage : public imaging::IPicturePage {
public:
    // The edges arrive as top, left, bottom, right, while CRect takes left, top, right, bottom.
    // Edges 1, 1, 3, 5 therefore become CRect(100, 100, 500, 300), a box 400 wide and 200 high.
    CRect ConvertRectToUnits(CPage*, double top, double left, double bottom, double right) override {
        // 100 device units per page unit.
        return CRect(static_cast<int>(left * 100), static_cast<int>(top * 100), static_cast<int>(right * 100),
                     static_cast<int>(bottom * 100));
    }
    // Image and target are kept by value, so a test can look at them after the printing call has
    // returned.
    void DrawPageImage(CPage*, const wxImage& image, const CRect& target) override {
        drawn.push_back({image, target});
    }
    struct Drawn {
        wxImage image;
        CRect target;
    };
    std::vector<Drawn> drawn;
};

class FakeInputs : public imaging::IPictureInputs {
public:
    // An image that is not Ok plays the empty clipboard and gives null. Otherwise each call builds
    // a new object and leaves the member set, so the same picture can be taken again.
    std::unique_ptr<RecordImage> TakeClipboardPicture() override {
        return clipboard.IsOk() ? std::make_unique<RecordImage>(clipboard) : nullptr;
    }
    std::unique_ptr<RecordImage> PickImageFile() override {
        return picked.IsOk() ? std::make_unique<RecordImage>(picked) : nullptr;
    }
    wxImage clipboard;
    wxImage picked;
};

class RecordPicturesTest : public ProgramDataFileTest {
protected:
    // The service gets plain pointers to members of this fixture. All members are already
    // constructed when the body runs, so registering them here is early enough for every test. ID
    // 57 is the number that appears in the expected file names.
    RecordPicturesTest() : item(app.GetDatabase()) {
        item.m_ID = 57;
        services.Service().SetPage(&page);
        services.Service().SetInputs(&inputs);
    }

    wxString Picture(int n) { return item.GetImagePath(n); }
    wxString Thumbnail(int n) { return item.GetThumbnailPath(n); }
    // Writes the files only. The item's slots don't know of them until ReloadImages runs. The
    // picture has to be written first because the thumbnail is made from that file.
    void WritePicture(int n, int w = 40, int h = 20) {
        ASSERT_TRUE(WriteQuarterPicture(Picture(n), w, h)) << n;
        ASSERT_TRUE(imaging::CreateThumbnail(Picture(n))) << n;
    }
    // Asks the cache and not the disk, so a slot counts as loaded while it holds an object, even
    // if its file has been deleted or did not decode.
    std::vector<int> LoadedSlots() const {
        std::vector<int> slots;
        for (int n = 1; n <= 16; ++n)
            if (item.GetCachedImage(n))
                slots.push_back(n);
        return slots;
    }
    // Uses EXPECT_TRUE because the ASSERT macros of GoogleTest return without a value and can't be
    // used in a function that returns the path.
    wxString SourceFile(const char* name, int w = 64, int h = 32) {
        const wxString path = dir.File(name);
        EXPECT_TRUE(WriteQuarterPicture(path, w, h));
        return path;
    }

    imaging::PictureServices services{RecordKinds()};
    RecordingPage page;
    FakeInputs inputs;
    CItemsSet item;
};

// The kind of record decides the prefix and the ID field: items use m_ID, categories m_CategoryID.
// A category answers an empty thumbnail path, which is how it says that it has no thumbnails.
TEST_F(RecordPicturesTest, FileNamesOfItemsAndCategories) {
    EXPECT_EQ(Picture(3), pictures + "/Asset57(3).jpg");
    EXPECT_EQ(Thumbnail(3), pictures + "/Asset57(3)THUMB.jpg");
    EXPECT_EQ(Picture(16), pictures + "/Asset57(16).jpg");
    CCategoriesSet category(app.GetDatabase());
    category.m_CategoryID = 2;
    EXPECT_EQ(category.GetImagePath(1), pictures + "/Category2(1).jpg");
    EXPECT_EQ(category.GetThumbnailPath(1), "");
}

// These functions form a name from the folder, an ID and a number without a record object. The
// backup variant takes its folder from the core, so that folder is set before the call.
TEST_F(RecordPicturesTest, NamesWithoutARecord) {
    EXPECT_EQ(imaging::GetAssetImagePath(core, 57, 3), pictures + "/Asset57(3).jpg");
    EXPECT_EQ(imaging::GetImageNotAvailablePath(core), pictures + "/ImageNotAvailable.jpg");
    core.SetBackupDirectory(dir.File("Backup"));
    EXPECT_EQ(imaging::GetAssetImagePathInBackupFolder(core, 9, 16), dir.File("Backup/Asset9(16).jpg"));
}

// Pictures keep their own numbers when loaded: files 1, 3 and 5 fill slots 1, 3 and 5 and the gaps
// stay empty. Counting and printing go by the loaded pictures, not by the slot numbers.
TEST_F(RecordPicturesTest, LoadsOnlyThePicturesWhoseFilesExist) {
    for (int n : {1, 3, 5})
        WritePicture(n);
    item.ReloadImages();
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(item.CountLoadedImages(), 3);
    EXPECT_EQ(item.GetLoadedImageCountText(), "3");
    ASSERT_NE(item.GetCachedThumbnail(3), nullptr);
    // The longer side of a thumbnail is 150, so the 40 x 20 picture is enlarged to 150 x 75.
    EXPECT_EQ(imaging::AsRecordImage(item.GetCachedThumbnail(3))->GetWidth(), 150);
    // An empty slot and the numbers just outside 1 to 16 all answer null, so a caller has to test
    // the result.
    EXPECT_EQ(item.GetImage(2), nullptr);
    EXPECT_EQ(item.GetImage(17), nullptr);
    EXPECT_EQ(item.GetImage(0), nullptr);
    EXPECT_EQ(item.GetImageFileCountText(), "2"); // pictures 1 to 4 only
    EXPECT_TRUE(item.HasImageFile());

    // A file deleted outside the program: the slot keeps its object until the next reload.
    ASSERT_TRUE(wxRemoveFile(Picture(3)));
    // GetImage also needs the file to exist, whereas GetCachedImage answers from the slot alone.
    // The two differ from the moment the file goes until the next reload.
    EXPECT_EQ(item.GetImage(3), nullptr);
    EXPECT_NE(item.GetCachedImage(3), nullptr);
    item.ReloadImages();
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{1, 5}));

    // The n-th loaded picture is printed: 2 is picture 5 now, 3 is none.
    item.PrintImage(2, nullptr, 1, 1, 3, 5);
    ASSERT_EQ(page.drawn.size(), 1u);
    // 40 x 20 into 400 x 200 device units at (100, 100).
    EXPECT_EQ(page.drawn[0].target, CRect(100, 100, 500, 300));
    // The image handed to the page is already scaled to the target's size, here from 40 to 400
    // pixels wide.
    EXPECT_EQ(page.drawn[0].image.GetWidth(), 400);
    // Only two pictures are loaded, so asking for the third adds no drawing and the count stays at
    // 1.
    item.PrintImage(3, nullptr, 1, 1, 3, 5);
    EXPECT_EQ(page.drawn.size(), 1u);

    item.ReleaseImages();
    EXPECT_EQ(item.CountLoadedImages(), 0);
}

// The report functions look at the files of pictures 1 to 4, while the cache loads all sixteen. A
// lone picture 5 is therefore loaded but not reported.
TEST_F(RecordPicturesTest, OnlyPictureFiveMeansNoImageFileForReports) {
    WritePicture(5);
    EXPECT_FALSE(item.HasImageFile());
    EXPECT_EQ(item.GetImageFileCountText(), "0");
    item.ReloadImages();
    EXPECT_EQ(item.CountLoadedImages(), 1);
}

TEST_F(RecordPicturesTest, AnUndecodablePictureOccupiesItsSlot) {
    // The temporary wxFile is closed at the end of this statement, so the bytes are on disk before
    // the reload reads them.
    wxFile(Picture(1), wxFile::write).Write("garbage");
    item.ReloadImages();
    ASSERT_NE(item.GetCachedImage(1), nullptr);
    EXPECT_TRUE(imaging::AsRecordImage(item.GetCachedImage(1))->IsNull());
    EXPECT_EQ(item.CountLoadedImages(), 1);
    // Slot 1 holds an object, although an empty one, so it isn't free and the new picture goes to
    // number 2. The undecodable file is not overwritten.
    ASSERT_TRUE(item.AddImageFile(SourceFile("new.png")));
    EXPECT_TRUE(wxFileExists(Picture(2)));
    EXPECT_TRUE(wxFileExists(Thumbnail(2)));
    // An empty picture prints nothing.
    item.PrintImage(1, nullptr, 0, 0, 1, 1);
    EXPECT_TRUE(page.drawn.empty());
}

TEST_F(RecordPicturesTest, AddingFillsTheFirstGapAndStopsAtSixteen) {
    for (int n : {1, 3})
        WritePicture(n);
    // The search for a free number goes by the slots, so they have to be filled from the files
    // first. With 1 and 3 taken, the first gap is 2.
    item.ReloadImages();
    const wxString source = SourceFile("source.bmp");
    ASSERT_TRUE(item.AddImageFile(source));
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{1, 2, 3}));
    // Stored as a JPEG whatever the source's format, with its thumbnail.
    EXPECT_EQ(imaging::LoadImageFile(Picture(2)).GetWidth(), 64);
    EXPECT_EQ(imaging::LoadImageFile(Thumbnail(2)).GetWidth(), 150);
    // Index 1 belongs to picture 2. Adding has already written the file, so the slot is not marked
    // as waiting for a write-back.
    EXPECT_FALSE(item.m_bImageChanged[1]);

    for (int n = 4; n <= 16; ++n)
        ASSERT_TRUE(item.AddImageFile(source)) << n;
    EXPECT_EQ(item.CountLoadedImages(), 16);
    CItemsSet other(app.GetDatabase());
    other.m_ID = 58;
    // Sixteen empty objects fill the cache without a single file. The refusal below thus comes
    // from occupied slots, not from files found on disk.
    for (int n = 1; n <= 16; ++n)
        other.SetCachedImage(n, std::make_unique<RecordImage>());
    EXPECT_FALSE(other.AddImageFile(source));
    EXPECT_FALSE(wxFileExists(other.GetImagePath(1)));
}

// The slot receives its object even though decoding fails, so a failed add can leave slot 1
// occupied while no file is written. Callers must go by the returned value and not by the slot.
TEST_F(RecordPicturesTest, AFileThatDoesNotDecodeIsNotStored) {
    wxFile(dir.File("bad.jpg"), wxFile::write).Write("garbage");
    EXPECT_FALSE(item.AddImageFile(dir.File("bad.jpg")));
    EXPECT_NE(item.GetCachedImage(1), nullptr); // its empty object stays until the next reload
    EXPECT_FALSE(wxFileExists(Picture(1)));
    EXPECT_FALSE(item.AddImageFile(dir.File("missing.jpg")));
}

TEST_F(RecordPicturesTest, AFailedSaveIsNotReportedAsSuccess) {
    // The sources themselves are good, so only the write into the missing folder can fail. Both
    // ways of adding have to pass that failure on to the caller.
    core.SetImagesDirectory(dir.File("no such folder"));
    EXPECT_FALSE(item.AddImageFile(SourceFile("x.png")));
    inputs.clipboard = QuarterPicture(10, 10);
    EXPECT_FALSE(item.PasteImage());
}

TEST_F(RecordPicturesTest, AddedPicturesAreUprightLikeImageMagicksAutoOrient) {
    for (const char* tool : {"exiftool", "convert"})
        if (!HasTool(tool))
            GTEST_SKIP() << MissingToolMessage(tool);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string what = "orientation " + std::to_string(orientation);
        const wxString source = dir.File(wxString::Format("camera%d.jpg", orientation));
        const wxString reference = dir.File(wxString::Format("camera%d.png", orientation));
        ASSERT_TRUE(WriteQuarterPicture(source, 64, 32)) << what;
        ASSERT_TRUE(SetExifOrientation(source, orientation)) << what;
        ASSERT_TRUE(AutoOrient(source, reference)) << what;

        CItemsSet record(app.GetDatabase());
        // A separate record for each orientation starts with empty slots, so the added picture is
        // number 1 every time.
        record.m_ID = 100 + orientation;
        ASSERT_TRUE(record.AddImageFile(source)) << what;
        const wxImage stored = imaging::LoadImageFile(record.GetImagePath(1));
        const wxImage expected = imaging::LoadImageFile(reference);
        ASSERT_TRUE(stored.IsOk() && expected.IsOk()) << what;
        // Orientations 5 to 8 swap the sides, so the 64 x 32 source is stored as 32 x 64. A missed
        // quarter turn shows up here before the corners are compared.
        ASSERT_EQ(stored.GetSize(), expected.GetSize()) << what;
        // JPEG is lossy and the stored picture has been encoded twice, so the corner colours are
        // compared with a tolerance.
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(Near(QuarterColour(stored, q), QuarterColour(expected, q)))
                << what << ", corner " << q << ": " << Describe(QuarterColour(stored, q)) << " expected "
                << Describe(QuarterColour(expected, q));
        // The thumbnail is made from the upright picture, and the stored file carries no EXIF.
        const wxImage thumbnail = imaging::LoadImageFile(record.GetThumbnailPath(1));
        EXPECT_EQ(thumbnail.GetWidth() > thumbnail.GetHeight(), stored.GetWidth() > stored.GetHeight()) << what;
        // An orientation tag left in the stored file would make a reader that obeys it turn the
        // upright picture a second time.
        EXPECT_EQ(imaging::ReadExifOrientation(record.GetImagePath(1)), 0) << what;
    }
}

TEST_F(RecordPicturesTest, PasteAndTheDialogAddPictures) {
    EXPECT_FALSE(item.PasteImage()); // an empty clipboard
    EXPECT_FALSE(item.AddImageFromDialog()); // a cancelled dialog
    inputs.clipboard = QuarterPicture(30, 60);
    ASSERT_TRUE(item.PasteImage());
    EXPECT_EQ(imaging::LoadImageFile(Picture(1)).GetHeight(), 60);
    // The 30 x 60 picture is taller than wide, so its height becomes 150 and its width 75.
    EXPECT_EQ(imaging::LoadImageFile(Thumbnail(1)).GetHeight(), 150);
    inputs.picked = QuarterPicture(20, 20);
    ASSERT_TRUE(item.AddImageFromDialog());
    EXPECT_EQ(imaging::LoadImageFile(Picture(2)).GetWidth(), 20);
    // The clipboard and the dialog still offer valid pictures, so the two refusals below can only
    // come from the full slots.
    for (int n = 3; n <= 16; ++n)
        item.SetCachedImage(n, std::make_unique<RecordImage>());
    EXPECT_FALSE(item.PasteImage());
    EXPECT_FALSE(item.AddImageFromDialog());
}

// The changed flag decides what happens to a slot. A marked slot with a picture is written, a
// marked empty slot has its file deleted, and an unmarked empty slot leaves its file alone.
// Without that last rule, saving a record whose pictures were never loaded would delete them.
TEST_F(RecordPicturesTest, WriteBackDeletesOnlyEmptiedSlots) {
    for (int n : {2, 4, 6})
        WritePicture(n);
    item.ReloadImages();
    // The editor changed picture 2, removed picture 4 and never touched 6; slot 6 was released
    // without being marked, as a record that never loaded its pictures would be.
    item.SetCachedImage(2, std::make_unique<RecordImage>(QuarterPicture(10, 30)));
    item.m_bImageChanged[1] = true;
    item.SetCachedImage(4, nullptr);
    item.m_bImageChanged[3] = true;
    item.SetCachedImage(6, nullptr);
    EXPECT_TRUE(item.WriteImageFiles());
    // The replacement is 10 x 30 and the old file was 40 x 20, so a height of 30 proves that the
    // file was rewritten.
    EXPECT_EQ(imaging::LoadImageFile(Picture(2)).GetHeight(), 30);
    EXPECT_FALSE(wxFileExists(Picture(4)));
    EXPECT_TRUE(wxFileExists(Thumbnail(4))); // thumbnails are not touched here
    EXPECT_TRUE(wxFileExists(Picture(6)));
}

TEST_F(RecordPicturesTest, WriteBackAnswersFalseWhenAPictureCannotBeWritten) {
    item.SetCachedImage(1, std::make_unique<RecordImage>(QuarterPicture(10, 10)));
    item.m_bImageChanged[0] = true;
    // The folder is changed only after the slot is marked, so the write-back has a picture to
    // store and nowhere to put it.
    core.SetImagesDirectory(dir.File("no such folder"));
    EXPECT_FALSE(item.WriteImageFiles());
}

// Numbers are part of the file names, and deleting doesn't close the gap: after 3 goes, picture 4
// is still number 4 in both cache and folder.
TEST_F(RecordPicturesTest, DeletingOnePictureLeavesTheOthersWhereTheyAre) {
    for (int n = 1; n <= 5; ++n)
        WritePicture(n);
    item.ReloadImages();
    item.DeleteImageNumber(3);
    EXPECT_FALSE(wxFileExists(Picture(3)));
    EXPECT_FALSE(wxFileExists(Thumbnail(3)));
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(wxFileExists(Picture(4)));

    // By object: the thumbnail object names its picture too; the thumbnail object stays.
    CRecordPicture* thumbnail = item.GetCachedThumbnail(2);
    item.DeleteImage(thumbnail);
    EXPECT_EQ(item.GetCachedImage(2), nullptr);
    EXPECT_EQ(item.GetCachedThumbnail(2), thumbnail);
    EXPECT_FALSE(wxFileExists(Picture(2)));
    EXPECT_FALSE(wxFileExists(Thumbnail(2)));
    // Null names no picture, so the call has to leave slots and files as they are.
    item.DeleteImage(nullptr);

    // Pictures 2 and 3 have no files by now, so this also covers files that are already gone. The
    // last check expects no message about them.
    item.DeleteImageFiles();
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(wxFileExists(Picture(n)) || wxFileExists(Thumbnail(n))) << n;
    EXPECT_EQ(LoadedSlots(), (std::vector<int>{1, 4, 5})); // the cache is left as it was
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(RecordPicturesTest, CategoriesHaveNoThumbnails) {
    CCategoriesSet category(app.GetDatabase());
    category.m_CategoryID = 2;
    ASSERT_TRUE(WriteQuarterPicture(category.GetImagePath(1), 20, 20));
    // This file has the name a thumbnail would get by the rule for items. It must survive the
    // delete and stay out of the cache, since categories take no part in thumbnails.
    const wxString look = pictures + "/Category2(1)THUMB.jpg";
    ASSERT_TRUE(WriteQuarterPicture(look, 5, 5));
    category.DeleteThumbnailFile(1);
    EXPECT_TRUE(wxFileExists(look));
    category.ReloadImages();
    EXPECT_EQ(category.CountLoadedImages(), 1);
    EXPECT_EQ(category.GetCachedThumbnail(1), nullptr);
}

TEST_F(RecordPicturesTest, TheDefaultPictureComesFromTheProgramFolder) {
    // The test program's folder has no Default.jpg: nothing is printed.
    item.PrintDefaultImage(nullptr, 0, 0, 1, 1);
    EXPECT_TRUE(page.drawn.empty());
}

TEST_F(RecordPicturesTest, PageImagesKeepTheAspectRatio) {
    CRect fitted;
    // The height limits the scale: 200 / 40 = 5, against 200 / 10 = 20 for the width. The picture
    // becomes 50 x 200 and is centred, with (200 - 50) / 2 = 75 units free on each side.
    const wxImage tall = imaging::MakePageImage(QuarterPicture(10, 40), CRect(0, 0, 200, 200), fitted);
    EXPECT_EQ(fitted, CRect(75, 0, 125, 200));
    EXPECT_EQ(tall.GetSize(), wxSize(50, 200));
    // An invalid image and a target without width both give an invalid image, so callers test IsOk
    // before drawing.
    EXPECT_FALSE(imaging::MakePageImage(wxImage(), CRect(0, 0, 10, 10), fitted).IsOk());
    EXPECT_FALSE(imaging::MakePageImage(QuarterPicture(4, 4), CRect(0, 0, 0, 10), fitted).IsOk());
}

// ---- The item's write-back of its picture files ----

TEST_F(RecordPicturesTest, ItemSavesChangedAndEmptiedSlots) {
    for (int n : {3, 5, 7})
        WritePicture(n);
    // Removed before the reload, so picture 7 is an unchanged picture without a thumbnail. Saving
    // must neither delete the picture nor make the thumbnail anew.
    ASSERT_TRUE(wxRemoveFile(Thumbnail(7)));
    item.ReloadImages();
    item.SetCachedImage(3, std::make_unique<RecordImage>(QuarterPicture(90, 30)));
    item.m_bImageChanged[2] = true;
    item.SetCachedImage(5, nullptr);
    item.m_bImageChanged[4] = true;
    // Unlike WriteImageFiles, this keeps the thumbnails in step: it writes one for the changed
    // picture and deletes the one of the emptied slot.
    ASSERT_TRUE(item.SaveImageFiles());
    EXPECT_EQ(imaging::LoadImageFile(Picture(3)).GetWidth(), 90);
    // The 90 x 30 picture is scaled by 150 / 90, which gives a thumbnail of 150 x 50.
    EXPECT_EQ(imaging::LoadImageFile(Thumbnail(3)).GetHeight(), 50);
    EXPECT_FALSE(wxFileExists(Picture(5)));
    EXPECT_FALSE(wxFileExists(Thumbnail(5)));
    // Unchanged: kept, even without its thumbnail.
    EXPECT_TRUE(wxFileExists(Picture(7)));
    EXPECT_FALSE(wxFileExists(Thumbnail(7)));
}

// The slots are not loaded from the files and no flag is set. RewriteAllImageFiles makes the
// folder match the slots regardless: 1 and 4 are written, and the files of 2 and 9 go because
// their slots are empty. Calling it on an item whose pictures were not loaded would therefore
// delete them.
TEST_F(RecordPicturesTest, ANewItemRewritesEverySlotUnderItsId) {
    for (int n : {1, 2, 9})
        WritePicture(n);
    item.SetCachedImage(1, std::make_unique<RecordImage>(QuarterPicture(16, 8)));
    item.SetCachedImage(4, std::make_unique<RecordImage>(QuarterPicture(8, 16)));
    ASSERT_TRUE(item.RewriteAllImageFiles());
    EXPECT_EQ(imaging::LoadImageFile(Picture(1)).GetWidth(), 16);
    EXPECT_EQ(imaging::LoadImageFile(Picture(4)).GetHeight(), 16);
    EXPECT_TRUE(wxFileExists(Thumbnail(4)));
    for (int n : {2, 9})
        EXPECT_FALSE(wxFileExists(Picture(n)) || wxFileExists(Thumbnail(n))) << n;
}

} // namespace
