// The picture pane on the display, over a real picture folder: what it paints for no record, a
// record without pictures and records with one to sixteen (pixel probes of an offscreen
// render), how it follows the view broadcast, the hover frame and its notification, the left
// click, the enable states of its menu and each of its commands, and dropped files.
#include "widgets/controls/GlyphMenu.h"
#include "data/datafile/views/ViewHint.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "records/pictures/Thumbnails.h"
#include "windows/pictures/DibView.h"
#include "windows/pictures/WxPictureInputs.h"
#include "platform/ui/wx/CommandIds.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "tests/windows/pictures/PaneFixtures.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <map>
#include <wx/clipbrd.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

using namespace testing_support;

// A distinct colour per picture number.
wxColour ColourOf(int n) {
    static const wxColour colours[] = {{220, 30, 30},  {30, 160, 30},  {30, 30, 220},   {230, 200, 20},
                                       {200, 30, 200}, {20, 200, 200}, {120, 60, 20},   {250, 140, 0},
                                       {90, 90, 90},   {0, 100, 60},   {160, 0, 80},    {80, 0, 160},
                                       {0, 60, 120},   {140, 140, 0},  {255, 120, 160}, {40, 40, 40}};
    return colours[(n - 1) % 16];
}

class RecordingPrinter : public IPicturePanePrinter {
public:
    void PrintPictures(wxWindow&, CDisplayRecord& record, bool preview) override {
        printed.push_back({&record, preview});
    }
    std::vector<std::pair<CDisplayRecord*, bool>> printed;
};

class DibViewTest : public ProgramDataFileTest {
protected:
    DibViewTest() : document(program), item(app.GetDatabase()) { services.Service().SetInputs(&inputs); }

    void SetUp() override {
        ProgramDataFileTest::SetUp();
        Run("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('Camera', " +
            std::to_string(ordinaryLocation) + ")");
        itemId = Scalar("SELECT MAX(ID) FROM Assets");
        // The pane needs of the record its key (the picture names) and its captions.
        item.m_ID = itemId;
        frame = new wxFrame(nullptr, wxID_ANY, "Pictures");
        view = new CDibView(frame, document);
        frame->SetClientSize(404, 304);
        frame->Show();
        Pump();
        document.AddView(view);
        size = view->GetClientSize();
    }

    void TearDown() override {
        GlyphMenu::SetTracker({});
        CDibView::SetPrinter(nullptr);
        if (!frame)
            return;
        document.RemoveView(view);
        frame->Destroy();
        Pump();
    }

    void WritePicture(int n, int width = 80, int height = 60, bool thumbnail = true) {
        ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(width, height, ColourOf(n)), item.GetImagePath(n)))
            << n;
        if (thumbnail) {
            ASSERT_TRUE(imaging::CreateThumbnail(item.GetImagePath(n))) << n;
        }
    }
    void RemovePictureFiles() {
        for (int n = 1; n <= 16; ++n)
            for (const wxString& path : {item.GetImagePath(n), item.GetThumbnailPath(n)})
                if (wxFileExists(path))
                    wxRemoveFile(path);
    }
    void Show(CDisplayRecord* record) {
        document.UpdateAllViews(view_hint::kShowRecord, record);
        Pump(2);
    }
    wxImage Render() {
        return RenderOffscreen(size, [this](wxDC& dc) { view->OnDraw(dc); });
    }
    wxPoint CentreOf(int cell) const {
        const CRect& r = view->GetCell(cell);
        return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The commands of the picture menu as the user would see them, and the one chosen.
    std::map<int, bool> MenuStates(int choose = 0) {
        std::map<int, bool> states;
        GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
            for (wxMenuItem* entry : menu.GetMenuItems())
                if (!entry->IsSeparator())
                    states[command_ids::FromToolkit(entry->GetId())] = entry->IsEnabled();
            return choose;
        });
        view->OnRButtonDownAt(CentreOf(0));
        return states;
    }
    std::vector<int> PictureFiles() {
        std::vector<int> numbers;
        for (int n = 1; n <= 16; ++n)
            if (wxFileExists(item.GetImagePath(n)))
                numbers.push_back(n);
        return numbers;
    }

    imaging::PictureServices services{RecordKinds()};
    FakePictureInputs inputs;
    CCollectDoc document;
    CItemsSet item;
    long itemId = 0;
    wxFrame* frame = nullptr;
    CDibView* view = nullptr;
    wxSize size;
};

TEST_F(DibViewTest, NoRecordIsBlankARecordWithoutPicturesShowsTheFramedMessage) {
    wxImage image = Render();
    EXPECT_EQ(InkPixels(image, wxRect(0, 0, size.x, size.y)), 0);

    Show(&item);
    EXPECT_EQ(view->GetShownRecord(), &item);
    EXPECT_EQ(view->GetCellCount(), 0);
    image = Render();
    // The bump edge 20 pixels in, the grey message in the middle, white elsewhere.
    EXPECT_GT(InkPixels(image, wxRect(20, size.y / 2 - 40, 2, 80)) +
                  InkPixels(image, wxRect(size.x - 22, 40, 2, 80)),
              0);
    EXPECT_EQ(InkPixels(image, wxRect(0, 0, 19, size.y)), 0);
    const int text = InkPixels(image, wxRect(30, size.y / 2 - 10, size.x - 60, 20));
    EXPECT_GT(text, 40);
    EXPECT_EQ(InkPixels(image, wxRect(30, 30, size.x - 60, 30)), 0);
    SaveClientAreaPng(*view, "imaging-picture-pane-empty.png");

    // The clear hint forgets the record: blank again, no message.
    document.UpdateAllViews(view_hint::kClearDetails);
    EXPECT_EQ(view->GetShownRecord(), nullptr);
    EXPECT_EQ(InkPixels(Render(), wxRect(0, 0, size.x, size.y)), 0);
}

TEST_F(DibViewTest, PicturesFillTheirCellsInNumberOrderWithCaptions) {
    for (int n : {1, 2, 3, 5, 6})
        WritePicture(n);
    item.SetImageCaption(2, "Serial plate on the back");
    Show(&item);
    EXPECT_EQ(view->GetCellCount(), 5);
    const wxImage image = Render();
    const int numbers[] = {1, 2, 3, 5, 6};
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(view->GetCellPicture(cell), numbers[cell]) << cell;
        // Grids draw the thumbnails.
        EXPECT_EQ(view->GetCellImage(cell), item.GetCachedThumbnail(numbers[cell])) << cell;
        const wxPoint centre = CentreOf(cell);
        const wxColour seen = Pixel(image, centre.x, centre.y);
        EXPECT_TRUE(Near(seen, ColourOf(numbers[cell]))) << "cell " << cell + 1 << " " << Describe(seen);
    }
    // The one-pixel line between cells 1 and 2 stays white.
    const CRect& first = view->GetCell(0);
    EXPECT_TRUE(Near(Pixel(image, first.right, CentreOf(0).y), *wxWHITE, 10));
    // The caption of picture 2 is written over its cell's top left corner, not over cell 3.
    const CRect& second = view->GetCell(1);
    const wxRect captionArea(second.left + 4, second.top + 4, second.Width() - 8, 12);
    const wxColour picture2 = ColourOf(2);
    int captionInk = 0;
    for (int x = captionArea.GetLeft(); x < captionArea.GetRight(); ++x)
        for (int y = captionArea.GetTop(); y < captionArea.GetBottom(); ++y)
            if (!Near(Pixel(image, x, y), picture2, 60) && !Near(Pixel(image, x, y), *wxWHITE, 30))
                ++captionInk;
    EXPECT_GT(captionInk, 20);
    SaveClientAreaPng(*view, "imaging-picture-pane-five.png");
}

TEST_F(DibViewTest, ALonePictureFillsThePane) {
    struct LoneCase {
        int number;
        bool thumbnail;
    };
    for (const LoneCase& c : {LoneCase{1, false}, LoneCase{5, true}}) {
        RemovePictureFiles();
        WritePicture(c.number, 200, 100);
        Show(&item);
        ASSERT_EQ(view->GetCellCount(), 1) << c.number;
        EXPECT_EQ(view->GetCellImage(0),
                  c.thumbnail ? item.GetCachedThumbnail(c.number) : item.GetCachedImage(c.number))
            << c.number;
        // 2:1 letterboxed into the whole pane: coloured across the width, white above and below.
        const wxImage image = Render();
        const int y = size.y / 2;
        EXPECT_TRUE(Near(Pixel(image, 2, y), ColourOf(c.number))) << c.number;
        EXPECT_TRUE(Near(Pixel(image, size.x - 3, y), ColourOf(c.number))) << c.number;
        EXPECT_TRUE(Near(Pixel(image, size.x / 2, 5), *wxWHITE, 10)) << c.number;
    }
}

TEST_F(DibViewTest, SixteenPicturesAndAnUndecodableOne) {
    for (int n = 1; n <= 16; ++n)
        WritePicture(n, 40, 30, n % 2 == 0);
    Show(&item);
    ASSERT_EQ(view->GetCellCount(), 16);
    const wxImage image = Render();
    for (int cell = 0; cell < 16; ++cell) {
        const wxPoint centre = CentreOf(cell);
        EXPECT_TRUE(Near(Pixel(image, centre.x, centre.y), ColourOf(cell + 1))) << cell + 1;
        // Odd pictures have no thumbnail: the full-size picture is drawn.
        EXPECT_EQ(view->GetCellImage(cell),
                  cell % 2 == 1 ? item.GetCachedThumbnail(cell + 1) : item.GetCachedImage(cell + 1));
    }
    SaveClientAreaPng(*view, "imaging-picture-pane-sixteen.png");

    // A file that is no picture still takes its cell, which stays blank.
    RemovePictureFiles();
    WritePicture(1);
    wxFile(item.GetImagePath(2), wxFile::write).Write("not a picture");
    Show(&item);
    ASSERT_EQ(view->GetCellCount(), 2);
    const wxImage two = Render();
    EXPECT_TRUE(Near(Pixel(two, CentreOf(0).x, CentreOf(0).y), ColourOf(1)));
    EXPECT_EQ(InkPixels(two, wxRect(view->GetCell(1).left, 0, view->GetCell(1).Width(), size.y)), 0);
}

TEST_F(DibViewTest, BroadcastHintsShowReloadAndClear) {
    WritePicture(1);
    WritePicture(2);
    Show(&item);
    EXPECT_EQ(view->GetCellCount(), 2);

    // Hint 8 reads the files again: a picture deleted outside the program goes.
    ASSERT_TRUE(wxRemoveFile(item.GetImagePath(2)));
    document.UpdateAllViews(view_hint::kShowCurrentAgain);
    EXPECT_EQ(view->GetCellCount(), 1);
    EXPECT_EQ(view->GetShownRecord(), &item);

    // Hint 1 without a record changes nothing; other hints are ignored.
    document.UpdateAllViews(view_hint::kShowRecord, nullptr);
    document.UpdateAllViews(CCollectDoc::ID_ADD_IMAGE);
    EXPECT_EQ(view->GetShownRecord(), &item);

    // Redrawing stops and resumes.
    document.UpdateAllViews(CDibView::kHintStopRedraw);
    EXPECT_TRUE(view->IsFrozen());
    document.UpdateAllViews(CDibView::kHintResumeRedraw);
    EXPECT_FALSE(view->IsFrozen());

    document.UpdateAllViews(view_hint::kClearDetails);
    EXPECT_EQ(view->GetShownRecord(), nullptr);
    EXPECT_EQ(view->GetCellCount(), 0);
    EXPECT_EQ(view->GetCellImage(0), nullptr);
}

TEST_F(DibViewTest, ANotebookEntryShowsThePicturesOfItsItem) {
    WritePicture(3);
    Run(wxString::Format(
        "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (%ld, 0, "
        "'Cleaned')",
        itemId));
    CNotebookItemSet entry(app.GetDatabase());
    entry.m_ParentItemID = itemId;
    entry.m_ParentItemType = kRecordKindItem;
    // Before the detail page opened the item, the entry stands for no record.
    Show(&entry);
    EXPECT_EQ(view->GetShownRecord(), nullptr);
    entry.BuildDetailPage(nullptr);
    ASSERT_NE(entry.GetParentItemRecord(), nullptr);
    Show(&entry);
    EXPECT_EQ(view->GetShownRecord(), entry.GetParentItemRecord());
    EXPECT_EQ(view->GetCellCount(), 1);
    document.UpdateAllViews(view_hint::kClearDetails);
}

TEST_F(DibViewTest, HoverFrameFollowsTheMouseAndTheMainWindowHearsThePicture) {
    for (int n : {1, 2, 3})
        WritePicture(n);
    item.SetImageCaption(2, "Lens");
    Show(&item);
    std::vector<std::pair<CRecordPicture*, wxString>> heard;
    int leaves = 0;
    view->SetHoverListener([&](CRecordPicture* picture, const wxString* caption) {
        if (picture)
            heard.push_back({picture, caption ? *caption : wxString("<null>")});
        else if (!caption)
            ++leaves;
    });
    Render();
    view->OnMouseMoveTo(CentreOf(1));
    EXPECT_TRUE(view->IsTracking());
    EXPECT_EQ(view->GetHoverRect(), view->GetCell(1));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, item.GetCachedThumbnail(2));
    EXPECT_EQ(heard[0].second, "Lens");
    // The frame is drawn along the inside of the cell.
    const wxImage framed = Render();
    const CRect& cell = view->GetCell(1);
    EXPECT_FALSE(Near(Pixel(framed, cell.left + 1, CentreOf(1).y), ColourOf(2), 30));
    EXPECT_TRUE(Near(Pixel(framed, CentreOf(1).x, CentreOf(1).y), ColourOf(2)));

    // Within the cell nothing new; into the next cell the frame moves; on the line between
    // cells no cell is framed.
    view->OnMouseMoveTo(wxPoint(CentreOf(1).x + 3, CentreOf(1).y + 3));
    EXPECT_EQ(heard.size(), 1u);
    view->OnMouseMoveTo(CentreOf(2));
    EXPECT_EQ(view->GetHoverRect(), view->GetCell(2));
    EXPECT_EQ(heard.size(), 2u);
    view->OnMouseMoveTo(wxPoint(view->GetCell(0).right, CentreOf(0).y));
    EXPECT_EQ(view->GetHoverRect(), CRect());

    view->OnMouseLeavePane();
    EXPECT_FALSE(view->IsTracking());
    EXPECT_EQ(view->GetHoverRect(), CRect());
    EXPECT_EQ(leaves, 1);
}

TEST_F(DibViewTest, LeftClickOpensThePictureFileWithTheDesktop) {
    view->OnLButtonDownAt(wxPoint(10, 10));
    EXPECT_TRUE(prompts.launched.empty());
    WritePicture(1);
    WritePicture(2);
    Show(&item);
    Render();
    view->OnLButtonDownAt(CentreOf(1));
    // The line between the cells counts for the last cell.
    view->OnLButtonDownAt(wxPoint(view->GetCell(0).right, CentreOf(0).y));
    EXPECT_EQ(prompts.launched, (std::vector<wxString>{item.GetImagePath(2), item.GetImagePath(2)}));
}

TEST_F(DibViewTest, MenuEntriesFollowThePaneTheClipboardAndThePrinter) {
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    using S = std::map<int, bool>;
    const S none = {{408, false}, {407, false},   {421, false},   {414, false},  {57637, false},
                    {413, false}, {57634, false}, {57607, false}, {57609, false}};
    EXPECT_EQ(MenuStates(), none);
    Show(&item);
    S noPictures = none;
    noPictures[414] = true;
    EXPECT_EQ(MenuStates(), noPictures);

    WritePicture(1);
    document.UpdateAllViews(view_hint::kShowCurrentAgain);
    S pictures = {{408, true}, {407, true},   {421, true},    {414, true},   {57637, false},
                  {413, true}, {57634, true}, {57607, false}, {57609, false}};
    EXPECT_EQ(MenuStates(), pictures);

    // A bitmap on the clipboard and a printer of the printing subsystem.
    Render();
    view->CopyPictureAt(CentreOf(0));
    RecordingPrinter printer;
    CDibView::SetPrinter(&printer);
    pictures[57637] = pictures[57607] = pictures[57609] = true;
    EXPECT_EQ(MenuStates(), pictures);

    MenuStates(CDibView::ID_FILE_PRINT_PREVIEW);
    MenuStates(CDibView::ID_FILE_PRINT);
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[0], std::make_pair(static_cast<CDisplayRecord*>(&item), true));
    EXPECT_EQ(printer.printed[1], std::make_pair(static_cast<CDisplayRecord*>(&item), false));

    // After the clear hint only Paste stays, which then does nothing.
    document.UpdateAllViews(view_hint::kClearDetails);
    S cleared = none;
    cleared[57637] = true;
    EXPECT_EQ(MenuStates(), cleared);
    MenuStates(CDibView::ID_EDIT_PASTE);
    EXPECT_EQ(view->GetCellCount(), 0);
}

TEST_F(DibViewTest, AddPasteAndDeleteChangeThePictureFiles) {
    WritePicture(1);
    Show(&item);
    Render();

    inputs.picked = SolidPicture(120, 90, ColourOf(4));
    view->RunCommand(CDibView::ID_ADD_IMAGE, CentreOf(0));
    EXPECT_EQ(PictureFiles(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(wxFileExists(item.GetThumbnailPath(2)));
    EXPECT_EQ(view->GetCellCount(), 2);
    wxImage image = Render();
    EXPECT_TRUE(Near(Pixel(image, CentreOf(1).x, CentreOf(1).y), ColourOf(4)));

    // A cancelled dialog adds nothing.
    inputs.picked = wxImage();
    view->RunCommand(CDibView::ID_ADD_IMAGE, CentreOf(0));
    EXPECT_EQ(PictureFiles(), (std::vector<int>{1, 2}));

    inputs.clipboard = SolidPicture(50, 50, ColourOf(7));
    Render();
    view->RunCommand(CDibView::ID_EDIT_PASTE, CentreOf(0));
    EXPECT_EQ(PictureFiles(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(view->GetCellCount(), 3);

    // Delete on the line between two cells deletes nothing; on a cell its picture and files.
    Render();
    view->RunCommand(CDibView::ID_DELETE_IMAGE, wxPoint(view->GetCell(0).right, CentreOf(0).y));
    EXPECT_EQ(PictureFiles(), (std::vector<int>{1, 2, 3}));
    view->RunCommand(CDibView::ID_DELETE_IMAGE, CentreOf(1));
    EXPECT_EQ(PictureFiles(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(wxFileExists(item.GetThumbnailPath(2)));
    EXPECT_EQ(view->GetCellCount(), 2);
    image = Render();
    EXPECT_EQ(view->GetCellPicture(1), 3);
    EXPECT_TRUE(Near(Pixel(image, CentreOf(1).x, CentreOf(1).y), ColourOf(7)));

    // Deleting the last pictures leaves the framed message.
    view->RunCommand(CDibView::ID_DELETE_IMAGE, CentreOf(1));
    view->RunCommand(CDibView::ID_DELETE_IMAGE, CentreOf(0));
    EXPECT_TRUE(PictureFiles().empty());
    EXPECT_EQ(view->GetCellCount(), 0);
    EXPECT_GT(InkPixels(Render(), wxRect(30, size.y / 2 - 10, size.x - 60, 20)), 40);
}

TEST_F(DibViewTest, SaveCopyAndEditTakeTheFullSizePicture) {
    WritePicture(1, 400, 200);
    WritePicture(2, 300, 300);
    Show(&item);
    Render();

    // Save a copy of cell 2 (drawn from its thumbnail) as PNG: the picture at its own size.
    const wxString copy = dir.File("copy.png");
    prompts.QueuePath(copy);
    view->RunCommand(CDibView::ID_SAVE_IMAGE_AS, CentreOf(1));
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    EXPECT_FALSE(prompts.fileChoices[0].open);
    EXPECT_EQ(prompts.fileChoices[0].filter.Find("*.ico"), wxNOT_FOUND);
    wxImage saved(copy);
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.GetSize(), wxSize(300, 300));
    // An extension no encoder knows writes nothing, silently.
    prompts.QueuePath(dir.File("copy.xyz"));
    view->RunCommand(CDibView::ID_SAVE_IMAGE_AS, CentreOf(1));
    EXPECT_FALSE(wxFileExists(dir.File("copy.xyz")));
    EXPECT_TRUE(prompts.messages.empty());

    // Copy puts the full-size picture on the clipboard; the real clipboard input pastes it back.
    view->RunCommand(CDibView::ID_EDIT_COPY, CentreOf(0));
    imaging::CWxPictureInputs clipboard;
    std::unique_ptr<imaging::RecordImage> pasted = clipboard.TakeClipboardPicture();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetImage().GetSize(), wxSize(400, 200));

    view->RunCommand(CDibView::ID_EDIT_IMAGE, CentreOf(0));
    view->RunCommand(CDibView::ID_OPEN_IMAGE, CentreOf(1));
    EXPECT_EQ(prompts.launched, (std::vector<wxString>{item.GetImagePath(1), item.GetImagePath(2)}));
}

TEST_F(DibViewTest, DroppedFilesFillTheFreeSlotsOfAnyRecord) {
    for (int n = 1; n <= 10; ++n)
        WritePicture(n, 20, 20);
    Show(&item);
    wxArrayString dropped;
    for (int i = 0; i < 20; ++i) {
        const wxString path = dir.File(wxString::Format("drop%d.jpg", i));
        ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(30, 20, ColourOf(i % 16 + 1)), path));
        dropped.Add(path);
    }
    view->AddDroppedFiles(dropped);
    EXPECT_EQ(PictureFiles().size(), 16u);
    EXPECT_TRUE(wxFileExists(item.GetThumbnailPath(16)));
    Render();
    EXPECT_EQ(view->GetCellCount(), 16);

    // A category takes dropped files the same way, without thumbnails.
    CCategoriesSet category(app.GetDatabase());
    category.m_CategoryID = 4;
    Show(&category);
    view->AddDroppedFiles(wxArrayString(1, &dropped[0]));
    EXPECT_TRUE(wxFileExists(category.GetImagePath(1)));
    EXPECT_EQ(category.CountLoadedImages(), 1);

    // Without a record nothing is stored.
    document.UpdateAllViews(view_hint::kClearDetails);
    view->AddDroppedFiles(wxArrayString(1, &dropped[1]));
    EXPECT_FALSE(wxFileExists(category.GetImagePath(2)));
}

} // namespace
