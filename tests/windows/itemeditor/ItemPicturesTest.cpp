// The pictures page on the item sheet over a real data file and picture folder: captions kept
// per picture in the store the save writes from, a stored item's files rewritten after the page
// was shown without losing the pictures it never showed or what Edit's program made of one, a
// new item's pictures written under its new key (and none after Cancel), and the webcam's "Add
// with Details" opening the sheet with its snapshots.
#include "windows/editors/PicturesPage.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/RecordPictures.h"
#include "records/items/ItemPictureFiles.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

using namespace itemeditor_test;

namespace {

using Page = CCoin1Page;

// Gives tests a picture whose only telling feature is its size, which they read back from disk to
// see which source ended up in which place.
wxImage Solid(int width, int height, unsigned char red, unsigned char green, unsigned char blue) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    return image;
}

class ItemPicturesTest : public ItemEditorTest {
protected:
    // Picture numbers here count from 1, while the page's tabs count from 0: what is added on tab
    // 1 is looked for as ItemPicture(id, 2).
    wxString ItemPicture(long id, int n) { return items::ItemPicturePath(pictures, id, n); }
    // Uses EXPECT because a gtest ASSERT can't stand in a function that returns a value. A failed
    // write is therefore reported, but the path still comes back and the test runs on.
    wxString WritePicture(const wxString& path, int width, int height) {
        EXPECT_TRUE(imaging::SaveImageFile(Solid(width, height, 200, 40, 40), path)) << path;
        return path;
    }
    // Reads the file again from disk, so a test sees what was really written and not an image the
    // sheet still holds in memory.
    wxSize FileSize(const wxString& path) { return imaging::LoadImageFile(path).GetSize(); }
    // The column text goes into the SQL as it stands, so it may also be an expression. Callers
    // join several columns with '|' to check them in one comparison; a single Null among them
    // would make the whole result Null.
    std::string ItemText(long id, const std::string& column) {
        return Text("SELECT " + column + " FROM Assets WHERE ID = " + std::to_string(id));
    }
    // Answers the highest key, which is the new item's only if the save just before succeeded.
    // Callers first assert that no message came up, since otherwise this could name an older item.
    long LastItemId() { return Scalar("SELECT MAX(ID) FROM Assets"); }
    // Searches by type, so the tests don't depend on where the page stands among the tabs. Null
    // means the sheet has no such page.
    static CMyPicturePage* PicturesPage(CCoinFormSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CMyPicturePage*>(sheet.GetPage(i)))
                return page;
        return nullptr;
    }
    // Returns the page even when the sheet refuses to activate it, so a non-null answer proves
    // that the page exists, not that it is in front.
    CMyPicturePage* ShowPictures(CCoinFormSheet& sheet) {
        CMyPicturePage* page = PicturesPage(sheet);
        if (page && sheet.SetActivePage(page))
            Pump();
        return page;
    }
    // SetValue sends the text event that typing would (ChangeValue would not), so the page hears
    // of the change. The text belongs to the tab selected at that moment, so call SelectTab first.
    void TypeCaption(CMyPicturePage& page, const wxString& text) {
        dynamic_cast<wxTextCtrl*>(page.FindWindow(CMyPicturePage::IDC_CAPTION))->SetValue(text);
    }

    imaging::PictureServices pictureServices{RecordKinds()};
};

} // namespace

TEST_F(ItemPicturesTest, CaptionsOfSeveralTabsAreStoredWithTheItem) {
    const long id = AddItem("Camera", ordinaryLocation);
    // The caption is put into the table before the sheet opens, so finding "Front" in the box
    // proves that it was loaded from the store.
    Run(wxString::Format("UPDATE Assets SET Image1Caption = 'Front' WHERE ID = %ld", id));
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    CMyPicturePage* page = ShowPictures(*sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsEnabled(*page, CMyPicturePage::IDC_CAPTION));
    EXPECT_EQ(ControlText(*page, CMyPicturePage::IDC_CAPTION), "Front");
    // The box takes no more than the column holds.
    page->SelectTab(15);
    auto* caption = dynamic_cast<wxTextCtrl*>(page->FindWindow(CMyPicturePage::IDC_CAPTION));
    caption->SetValue(wxString('x', 300));
    EXPECT_LE(caption->GetValue().length(), 254u);
    page->SelectTab(2);
    TypeCaption(*page, "Lens cap");
    page->SelectTab(4);
    TypeCaption(*page, "Strap");
    EXPECT_EQ(ControlText(*page, CMyPicturePage::IDC_CAPTION), "Strap");
    // One caption box serves the tabs, so going back to tab 2 has to bring back "Lens cap" in
    // place of the "Strap" just typed on tab 4.
    page->SelectTab(2);
    EXPECT_EQ(ControlText(*page, CMyPicturePage::IDC_CAPTION), "Lens cap");
    page->SelectTab(4);
    SaveScreenshot(*sheet, "item-sheet-pictures.png");
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    // Tabs 0, 2 and 4 are the columns Image1Caption, Image3Caption and Image5Caption. Only tab 4
    // was in front at OK, so the other two captions must have been kept while their tabs were
    // hidden.
    EXPECT_EQ(ItemText(id, "Image1Caption || '|' || Image3Caption || '|' || Image5Caption"),
              "Front|Lens cap|Strap");
}

TEST_F(ItemPicturesTest, AStoredItemKeepsItsUnshownPicturesAndWhatEditsProgramMade) {
    const long id = AddItem("Boat", ordinaryLocation);
    WritePicture(ItemPicture(id, 1), 40, 30);
    // Picture 9 is on a tab this test never selects. Its size differs from picture 1's, so a save
    // that dropped it or mixed the two up would show.
    WritePicture(ItemPicture(id, 9), 50, 20);
    // The launch is answered by the test's prompts, which record the path in prompts.launched; the
    // test itself then plays the part of the other program.
    prompts.launchAnswer = true;
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    CMyPicturePage* page = ShowPictures(*sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(sheet->m_bPicturesPageVisited);
    ASSERT_TRUE(IsEnabled(*page, CMyPicturePage::IDC_EDIT));
    Press(*page, CMyPicturePage::IDC_EDIT);
    EXPECT_EQ(prompts.launched, std::vector<wxString>{ItemPicture(id, 1)});
    // The page was shown while the file was still 40x30. If the save wrote that older picture
    // back, the size check after OK would find 40x30 in place of 70x35.
    WritePicture(ItemPicture(id, 1), 70, 35); // the other program saves its work
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(FileSize(ItemPicture(id, 1)), wxSize(70, 35));
    EXPECT_EQ(FileSize(ItemPicture(id, 9)), wxSize(50, 20));
    // The test wrote only the full picture 9, so a thumbnail found here was made by the program.
    EXPECT_TRUE(wxFileExists(items::ItemThumbnailPath(pictures, id, 9)));
}

TEST_F(ItemPicturesTest, ANewItemsPicturesGoUnderItsKeyAndCancelWritesNone) {
    const wxString source = WritePicture(dir.File("lamp.png"), 64, 48);
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Lamp");
    CMyPicturePage* page = ShowPictures(*sheet);
    ASSERT_NE(page, nullptr);
    page->SelectTab(1);
    page->PictureControl().AddDroppedFiles(wxArrayString(1, &source));
    TypeCaption(*page, "Switched on");
    EXPECT_FALSE(IsEnabled(*page, CMyPicturePage::IDC_EDIT)); // no file name before the key
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const long id = LastItemId();
    EXPECT_EQ(ItemText(id, "DescriptiveName || '|' || Image2Caption"), "Lamp|Switched on");
    EXPECT_EQ(FileSize(ItemPicture(id, 2)), wxSize(64, 48));
    EXPECT_TRUE(wxFileExists(items::ItemThumbnailPath(pictures, id, 2)));
    // The picture was dropped on the second tab, so place 1 has to stay empty: pictures keep their
    // places and don't move up to the first free one.
    EXPECT_FALSE(wxFileExists(ItemPicture(id, 1)));

    // A cancelled item has no key to look under, so the test counts the files in the picture
    // folder, subfolders included, before and after.
    wxArrayString before;
    wxDir::GetAllFiles(pictures, &before);
    sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Shelf");
    page = ShowPictures(*sheet);
    page->PictureControl().AddDroppedFiles(wxArrayString(1, &source));
    Press(*sheet, wxID_CANCEL);
    Pump();
    wxArrayString after;
    wxDir::GetAllFiles(pictures, &after);
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(ItemPicturesTest, AddWithDetailsOpensTheSheetWithTheSnapshots) {
    const wxString first = WritePicture(dir.File("snap1.jpg"), 32, 24);
    const wxString second = WritePicture(dir.File("snap2.jpg"), 24, 32);
    ASSERT_TRUE(items.AddItemFromWebCamAndEdit("Kettle", {first, second}, -1, ordinaryLocation, -1,
                                               wxString(), wxString(), wxString(), wxString()))
        << Messages();
    Pump();
    CCoinFormSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(ControlText(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION), "Kettle");
    // Looks into the item before OK: the snapshots must already be in places 1 and 2, in the order
    // of the list, with place 3 empty.
    CItemsSet* item = sheet->GetItemSet();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCachedImage(1) != nullptr, true);
    EXPECT_EQ(item->GetCachedImage(2) != nullptr, true);
    EXPECT_EQ(item->GetCachedImage(3), nullptr);
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const long id = LastItemId();
    // The snapshots have width and height swapped, 32x24 and 24x32, so storing them in the wrong
    // order would fail here.
    EXPECT_EQ(FileSize(ItemPicture(id, 1)), wxSize(32, 24));
    EXPECT_EQ(FileSize(ItemPicture(id, 2)), wxSize(24, 32));
    // The snapshots stay the webcam dialog's.
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_TRUE(wxFileExists(second));
}

// Files dropped on a list start one new item: twenty pictures fill its sixteen places in order,
// a file that is no picture is skipped, and OK writes the sixteen files.
TEST_F(ItemPicturesTest, DroppedFilesStartOneNewItemWithSixteenPictures) {
    std::vector<wxString> files;
    files.push_back(dir.File("notes.txt"));
    // The temporary wxFile closes at the end of this statement, so the text is on disk before the
    // files are dropped. This file comes first in the list, so giving it a place would shift the
    // pictures after it.
    wxFile(files.back(), wxFile::write).Write("not a picture");
    for (int i = 0; i < 20; ++i)
        files.push_back(WritePicture(dir.File(wxString::Format("drop%02d.png", i)), 10 + i, 10));
    ASSERT_TRUE(itemeditor::OpenAddItemsSheetWithPictures(program, nullptr, files)) << Messages();
    Pump();
    CCoinFormSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    CItemsSet* item = sheet->GetItemSet();
    ASSERT_NE(item, nullptr);
    int changed = 0;
    // These flags are indexed from 0, unlike GetCachedImage and the picture files, which count
    // from 1.
    for (int slot = 0; slot < CDisplayRecord::kPictureSlots; ++slot)
        changed += item->m_bImageChanged[static_cast<std::size_t>(slot)] ? 1 : 0;
    EXPECT_EQ(changed, 16);
    ASSERT_NE(item->GetCachedImage(1), nullptr);
    const auto* first = dynamic_cast<const imaging::RecordImage*>(item->GetCachedImage(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetImage().GetWidth(), 10) << "the text file is skipped";
    dynamic_cast<wxTextCtrl*>(sheet->GetGeneralPage().FindWindow(Page::IDC_DESCRIPTION))->SetValue("Dropped");
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const long id = LastItemId();
    EXPECT_EQ(FileSize(ItemPicture(id, 1)), wxSize(10, 10));
    // Picture i is 10 + i wide, so place 16 holds drop15.png with a width of 25. Had the text file
    // taken a place, drop14.png with 24 would be here. The last four pictures, 26 to 29 wide, find
    // no place.
    EXPECT_EQ(FileSize(ItemPicture(id, 16)), wxSize(25, 10));
}
