// The editors' picture control on the display: how it draws pictures (centred at their own
// size or fitted), shrinking, turning, mirroring and the EXIF turn of a file loaded through the
// picture file dialog, saving, the clipboard, dropped files, deleting the loaded file and the
// DIB form, and the pictures of OLE Object columns. Screenshots of the control.
#include "widgets/pictures/ScanStatic.h"
#include "core/app/AppCore.h"
#include "records/pictures/Thumbnails.h"
#include "widgets/pictures/PreviewFileDialog.h"
#include "windows/pictures/WxPictureInputs.h"
#include "platform/ole/OleException.h"
#include "tests/windows/pictures/PaneFixtures.h"
#include "tests/support/EnvScope.h"
#include "tests/support/OleObjectColumn.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

using namespace testing_support;

// Puts a 200 x 150 picture control into a host panel that counts its callbacks, calls the
// control's methods directly, and checks the result by pixel probes, picture sizes and files on
// disk. Drawing goes through DrawPicture into an offscreen white bitmap, so an untouched pixel
// reads as white. Pictures handed over with SetImage are borrowed: tests that lend a local one
// detach it before it goes out of scope. Answers to dialogs and path prompts are queued before the
// call that asks for them.
const wxColour kRed(220, 30, 30), kBlue(30, 30, 220), kGreen(30, 160, 30);

// Left half red, right half blue.
wxImage HalvesPicture(int width, int height) {
    wxImage image = SolidPicture(width, height, kRed);
    // The blue part takes the remainder of the width, so an odd width leaves no gap: 5 pixels give
    // 2 red and 3 blue.
    image.SetRGB(wxRect(width / 2, 0, width - width / 2, height), kBlue.Red(), kBlue.Green(), kBlue.Blue());
    return image;
}

// A JPEG whose EXIF orientation tag holds `orientation`.
bool WriteJpegWithOrientation(const wxString& path, const wxImage& image, int orientation) {
    // The picture is first encoded into a temporary file beside the target, so that the tag can be
    // spliced into finished JPEG bytes. The file is removed once it has been read.
    const wxString plain = path + ".plain.jpg";
    if (!imaging::SaveImageFile(image, plain))
        return false;
    wxFFile in(plain, "rb");
    std::string bytes(static_cast<std::size_t>(in.Length()), '\0');
    in.Read(bytes.data(), bytes.size());
    in.Close();
    wxRemoveFile(plain);
    // APP1 "Exif": a little-endian TIFF header and one directory holding the orientation.
    const unsigned char exif[] = {0xFF,
                                  0xE1,
                                  0x00,
                                  0x22,
                                  'E',
                                  'x',
                                  'i',
                                  'f',
                                  0,
                                  0,
                                  'I',
                                  'I',
                                  0x2A,
                                  0,
                                  8,
                                  0,
                                  0,
                                  0,
                                  1,
                                  0,
                                  0x12,
                                  0x01,
                                  3,
                                  0,
                                  1,
                                  0,
                                  0,
                                  0,
                                  static_cast<unsigned char>(orientation),
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0};
    // A JPEG opens with a two-byte start marker, and the Exif segment goes directly behind it,
    // ahead of everything else. The explicit sizeof is needed because the segment contains zero
    // bytes: building the string from the pointer alone would stop at the first of them, after two
    // bytes.
    const std::string out =
        bytes.substr(0, 2) + std::string(reinterpret_cast<const char*>(exif), sizeof exif) + bytes.substr(2);
    wxFFile file(path, "wb");
    // A short write makes the function return false. Leaving the function closes the file, so the
    // caller can read the complete picture at once.
    return file.Write(out.data(), out.size()) == out.size();
}

// Plays the owner of the control. GetCurrentImage hands nothing back here; the tests use its call
// count to see whether the control reported a changed picture, and the list of paths to see which
// dropped file was passed on.
class RecordingHost : public wxPanel, public IPictureControlHost {
public:
    explicit RecordingHost(wxWindow* parent) : wxPanel(parent) {}
    void GetCurrentImage() override { ++marked; }
    void OnPictureDropped(const wxString& path) override { dropped.push_back(path); }
    int marked = 0;
    std::vector<wxString> dropped;
};

// Builds a fresh frame, host and control for each test. The raw pointers need no delete, because
// wxWidgets destroys child windows together with their parent.
class ScanStaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        frame = new wxFrame(nullptr, wxID_ANY, "Picture");
        host = new RecordingHost(frame);
        control = new CScanStatic(host);
        control->SetClientSize(200, 150);
        // The sizer lays the control out by its minimum size, so the outer size belonging to a 200
        // x 150 client area is fixed here. Without it the layout could pick another size and the
        // coordinates in the tests would no longer fit.
        control->SetMinSize(control->GetSize());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(control, 0, wxALL, 10);
        host->SetSizer(sizer);
        // Leaves room for the control and its border of 10 on each side: 220 of 260 across and 170
        // of 200 down, plus the control's own frame.
        frame->SetClientSize(260, 200);
        frame->Show();
        wxTheApp->SetTopWindow(frame);
        Pump();
        // Read after the pending events have run, so it is the size the layout settled on. Render
        // uses it for its bitmap.
        size = control->GetClientSize();
    }
    void TearDown() override {
        // Destroy on a top-level window only schedules the deletion; pumping events lets it happen
        // before the fixture's members go away.
        frame->Destroy();
        Pump();
    }
    wxImage Render() {
        return RenderOffscreen(size, [this](wxDC& dc) { control->DrawPicture(dc); });
    }
    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    wxFrame* frame = nullptr;
    RecordingHost* host = nullptr;
    CScanStatic* control = nullptr;
    wxSize size;
};

TEST_F(ScanStaticTest, DrawsCentredAtItsOwnSizeOrFitted) {
    struct DrawCase {
        const char* what;
        wxSize picture;
        bool stretch;
        std::vector<std::pair<wxPoint, bool>> probes; // point, coloured (else white)
    };
    // The client area is 200 x 150.
    ASSERT_EQ(size, wxSize(200, 150));
    // In the 200 x 150 box the 10 x 10 picture starts at (95, 70), so x 94 and y 69 lie one pixel
    // outside. The 300 x 50 picture at 1:1 covers rows 50 to 99; fitted, it shrinks by 2/3 to
    // about 200 x 33, rows 58 to 91, which turns row 52 white. The 50 x 300 picture becomes 25 x
    // 150, columns 87 to 112, with or without stretching, so columns 80 and 120 stay white.
    const DrawCase cases[] = {
        {"small: centred 1:1", {10, 10}, false, {{{100, 75}, true}, {{94, 75}, false}, {{100, 69}, false}}},
        {"wider than the box, no stretch: its left part 1:1",
         {300, 50},
         false,
         {{{5, 52}, true}, {{195, 97}, true}, {{100, 48}, false}, {{100, 102}, false}}},
        {"wider than the box, stretched: fitted",
         {300, 50},
         true,
         {{{5, 75}, true}, {{5, 52}, false}, {{100, 97}, false}}},
        {"as tall as the box: fitted either way",
         {50, 300},
         false,
         {{{100, 5}, true}, {{100, 145}, true}, {{80, 75}, false}, {{120, 75}, false}}},
        {"as tall as the box, stretched", {50, 300}, true, {{{100, 75}, true}, {{80, 75}, false}}},
    };
    // The baseline: without a picture the control paints nothing that counts as ink, so colour
    // found later comes from the picture.
    EXPECT_EQ(InkPixels(Render(), wxRect(0, 0, size.x, size.y)), 0) << "empty control";
    for (const DrawCase& c : cases) {
        imaging::RecordImage picture(SolidPicture(c.picture.x, c.picture.y, kGreen));
        control->SetImage(&picture);
        control->SetStretch(c.stretch);
        const wxImage image = Render();
        for (const auto& [point, coloured] : c.probes)
            EXPECT_EQ(Near(Pixel(image, point.x, point.y), kGreen), coloured)
                << c.what << " at " << point.x << "," << point.y << " "
                << Describe(Pixel(image, point.x, point.y));
        // The picture lives for one pass of the loop, so the control must drop its pointer before
        // the pass ends.
        control->SetImage(nullptr);
    }
}

TEST_F(ScanStaticTest, ShrinkTurnAndMirror) {
    imaging::RecordImage picture(HalvesPicture(400, 300));
    control->SetImage(&picture);
    // Shrinking off: nothing to do, and nothing changed.
    EXPECT_TRUE(control->ShrinkToFit());
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(400, 300));
    // The option was off for the first call, which still returned true, so true does not mean that
    // the picture shrank. With it on, 400 x 300 is halved to exactly the box of 200 x 150.
    control->SetShrinkToFit(true);
    EXPECT_TRUE(control->ShrinkToFit());
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(200, 150));
    EXPECT_EQ(host->marked, 1);
    // A picture that fits is left alone and its slot is not marked.
    EXPECT_FALSE(control->ShrinkToFit());
    // A return of false here means there was nothing to shrink, and the host's count stays at 1.
    EXPECT_EQ(host->marked, 1);
    // With shrinking off, the upright sizes of 150 x 200 expected below hold, although they are
    // taller than the 150 pixel box.
    control->SetShrinkToFit(false);

    // A clockwise quarter turn brings the left edge to the top, so the red left half is looked for
    // at y 20 and the blue one at y 180.
    ASSERT_TRUE(control->RotateRight());
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(150, 200));
    EXPECT_TRUE(Near(Pixel(picture.GetImage(), 75, 20), kRed)) << "red half on top";
    EXPECT_TRUE(Near(Pixel(picture.GetImage(), 75, 180), kBlue));
    // In the upright picture the halves are stacked, so red stays on top through the mirroring.
    // The next right turn then carries the top to the right side.
    ASSERT_TRUE(control->MirrorLeftRight());
    ASSERT_TRUE(control->RotateRight());
    // Mirrored, then turned back to landscape: the red half now on the right.
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(200, 150));
    EXPECT_TRUE(Near(Pixel(picture.GetImage(), 20, 75), kBlue));
    EXPECT_TRUE(Near(Pixel(picture.GetImage(), 180, 75), kRed));

    // EXIF orientation: 6 turns, 1 and 9 change nothing.
    struct ExifCase {
        int orientation;
        wxSize size;
    };
    for (const ExifCase& c : {ExifCase{1, {200, 150}}, ExifCase{9, {200, 150}}, ExifCase{6, {150, 200}}}) {
        // Each case starts from a new landscape picture, because a turn changes the picture held
        // by the object. The call returns true for all three values, so the size is what tells a
        // turn from no change.
        picture.SetImage(HalvesPicture(200, 150));
        EXPECT_TRUE(control->ApplyExifOrientation(c.orientation));
        EXPECT_EQ(picture.GetImage().GetSize(), c.size) << c.orientation;
    }

    // Detaches the local picture and sets up the empty case, in which turning and mirroring return
    // false.
    control->SetImage(nullptr);
    EXPECT_FALSE(control->RotateRight());
    EXPECT_FALSE(control->MirrorLeftRight());
}

TEST_F(ScanStaticTest, LoadWithPreviewShrinksThenTurnsUpright) {
    const wxString portrait = dir.File("portrait.jpg");
    // The picture is tall as stored, and orientation 6 asks for a quarter turn, so the result
    // differs depending on whether shrinking or turning comes first.
    ASSERT_TRUE(WriteJpegWithOrientation(portrait, HalvesPicture(60, 300), 6));
    control->SetShrinkToFit(true);
    // Moves the working directory away from the program folder, so that the check after loading
    // shows the call has set it back.
    wxSetWorkingDirectory(dir.Path());

    // Must come before the load: the dialog blocks inside LoadImageWithPreview, and the queued
    // answer runs in the dialog's own event loop.
    AnswerPictureDialog(portrait);
    wxString chosen;
    ASSERT_TRUE(control->LoadImageWithPreview(chosen));
    EXPECT_EQ(chosen, portrait);
    EXPECT_TRUE(control->GetExifInfo().IsExif);
    EXPECT_EQ(control->GetExifInfo().Orientation, 6);
    // Shrunk to 30 x 150 first, then turned: wider than it is tall.
    ASSERT_NE(control->GetImage(), nullptr);
    // Halving gives 30 x 150 and the turn 150 x 30. In the other order, 300 x 60 would have been
    // fitted to 200 x 40, so this size proves the sequence.
    EXPECT_EQ(control->GetImage()->GetImage().GetSize(), wxSize(150, 30));
    EXPECT_EQ(wxGetCwd(), CAppCore::GetProgramFolder());
    // The control made the object; its owner takes it.
    std::unique_ptr<imaging::RecordImage> taken = control->TakeImage();
    // Taking the object moves ownership only: the control goes on showing the same picture. A
    // second take yields null because the control no longer owns anything.
    EXPECT_EQ(taken.get(), control->GetImage());
    EXPECT_EQ(control->TakeImage(), nullptr);

    AnswerPictureDialog(wxString());
    EXPECT_FALSE(control->LoadImageWithPreview(chosen));
    // The taken object is deleted at the end of the test while the control still points to it, so
    // it is detached first.
    control->SetImage(nullptr);
}

TEST_F(ScanStaticTest, LoadFileKeepsTheOldPictureWhenTheFileIsMissing) {
    const wxString file = dir.File("one.png");
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(40, 30, kRed), file));
    EXPECT_TRUE(control->LoadImageFile(file));
    ASSERT_NE(control->GetImage(), nullptr);
    // A missing file still returns true and its path becomes the current one, while the earlier 40
    // x 30 picture stays. Neither the result nor GetPath therefore tells whether the picture shown
    // came from that path.
    EXPECT_TRUE(control->LoadImageFile(dir.File("missing.png")));
    EXPECT_EQ(control->GetPath(), dir.File("missing.png"));
    EXPECT_EQ(control->GetImage()->GetImage().GetSize(), wxSize(40, 30));
}

TEST_F(ScanStaticTest, SavesCopiesAndJpegsWithThumbnails) {
    imaging::RecordImage picture(SolidPicture(300, 200, kBlue));
    control->SetImage(&picture);
    // The queued path stands for the user's choice in the next save prompt.
    prompts.QueuePath(dir.File("copy.bmp"));
    EXPECT_TRUE(control->SaveImageAs());
    EXPECT_EQ(wxImage(dir.File("copy.bmp")).GetSize(), wxSize(300, 200));
    prompts.QueuePath(dir.File("copy.unknown"));
    EXPECT_TRUE(control->SaveImageAs());
    // An extension without a known format writes no file, yet the call returned true, so the file
    // itself has to be checked.
    EXPECT_FALSE(wxFileExists(dir.File("copy.unknown")));

    // Save As: JPEG by default, with the thumbnail beside it.
    prompts.QueuePath(dir.File("photo"));
    // The chosen name has no extension, so "photo" becomes "photo.jpg". The thumbnail's name puts
    // THUMB before the extension.
    EXPECT_TRUE(control->SaveAsJpegWithThumbnail());
    EXPECT_EQ(prompts.fileChoices.back().defaultName, "*.jpg");
    EXPECT_TRUE(wxFileExists(dir.File("photo.jpg")));
    // The thumbnail keeps the proportions: 300 x 200 is halved to 150 x 100.
    EXPECT_EQ(wxImage(dir.File("photoTHUMB.jpg")).GetSize(), wxSize(150, 100));
    EXPECT_TRUE(prompts.messages.empty());
    control->SetImage(nullptr);
}

TEST_F(ScanStaticTest, ClipboardCopyAndPaste) {
    imaging::RecordImage picture(SolidPicture(120, 80, kRed));
    control->SetImage(&picture);
    ASSERT_TRUE(control->CopyToClipboard());
    // Paste into the same (borrowed) object replaces its picture.
    picture.SetImage(SolidPicture(10, 10, kBlue));
    // The object was overwritten with a small blue picture after the copy, so a red 120 x 80
    // result can come only from the clipboard.
    ASSERT_TRUE(control->PasteFromClipboard());
    EXPECT_EQ(picture.GetImage().GetSize(), wxSize(120, 80));
    EXPECT_TRUE(Near(Pixel(picture.GetImage(), 60, 40), kRed));
    control->SetImage(nullptr);
    // Copying without a picture fails and leaves the clipboard as it was, which is why the input
    // below still finds the 120 x 80 bitmap.
    EXPECT_FALSE(control->CopyToClipboard());

    // The record cache's clipboard input reads the same bitmap.
    imaging::CWxPictureInputs inputs;
    std::unique_ptr<imaging::RecordImage> taken = inputs.TakeClipboardPicture();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetImage().GetSize(), wxSize(120, 80));

    // wxWidgets requires the clipboard to be open while it is cleared. Emptied, it makes the paste
    // return false and the input answer null.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    EXPECT_FALSE(control->PasteFromClipboard());
    EXPECT_EQ(inputs.TakeClipboardPicture(), nullptr);
}

TEST_F(ScanStaticTest, DroppedFilesDeleteAndTheDibForm) {
    const wxString first = dir.File("first.jpg");
    ASSERT_TRUE(WriteJpegWithOrientation(first, HalvesPicture(80, 40), 6));
    const wxString second = dir.File("second.png");
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(20, 20, kGreen), second));
    wxArrayString dropped;
    dropped.Add(first);
    dropped.Add(second);
    control->AddDroppedFiles(dropped);
    // Of several dropped files, the first alone is passed to the host and loaded. Its stored 80 x
    // 40 turns into 40 x 80, so dropping applies the EXIF orientation just as the dialog does.
    EXPECT_EQ(host->dropped, std::vector<wxString>{first});
    ASSERT_NE(control->GetImage(), nullptr);
    EXPECT_EQ(control->GetImage()->GetImage().GetSize(), wxSize(40, 80)) << "turned upright";

    // Deleting the loaded file, but never the placeholder picture.
    const wxString placeholder = dir.File("ImageNotAvailable.jpg");
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(8, 8, kRed), placeholder));
    control->LoadImageFile(placeholder);
    // For the placeholder the file survives, but the control lets go of the picture all the same.
    control->DeleteImageFile();
    EXPECT_TRUE(wxFileExists(placeholder));
    EXPECT_EQ(control->GetImage(), nullptr);
    control->LoadImageFile(second);
    // An ordinary file is removed from disk, and the path is emptied with it so that it does not
    // name a file that is gone.
    control->DeleteImageFile();
    EXPECT_FALSE(wxFileExists(second));
    EXPECT_EQ(control->GetPath(), "");

    // A borrowed picture is let go of, never deleted.
    imaging::RecordImage borrowed(SolidPicture(8, 8, kBlue));
    control->SetImage(&borrowed);
    control->ErasePicture();
    EXPECT_EQ(control->GetImage(), nullptr);
    // Reading the width after the erase shows that the borrowed object is intact. ErasePicture
    // also serves as the detach before the local goes out of scope.
    EXPECT_EQ(borrowed.GetWidth(), 8);

    // A DIB is drawn at its own size in the middle.
    control->SetDib(imaging::DibFromImage(SolidPicture(20, 10, kGreen)));
    // The 20 x 10 DIB covers columns 90 to 109 and rows 70 to 79, so the centre is green and
    // column 85 is still background.
    wxImage image = Render();
    EXPECT_TRUE(Near(Pixel(image, 100, 75), kGreen));
    EXPECT_TRUE(Near(Pixel(image, 85, 75), *wxWHITE, 10));
    SaveClientAreaPng(*frame, "imaging-picture-control-dib.png");
    // Neither "scans" nor "scans/new" exists yet, so a successful save shows that missing folders
    // are created on the way.
    const wxString bmp = dir.File("scans/new/scan.bmp");
    EXPECT_TRUE(CScanStatic::SaveDibAsBmp(bmp, imaging::DibFromImage(SolidPicture(20, 10, kGreen))));
    EXPECT_EQ(wxImage(bmp).GetSize(), wxSize(20, 10));
    // An empty DIB has nothing to write and is answered with false.
    EXPECT_FALSE(CScanStatic::SaveDibAsBmp(dir.File("none.bmp"), imaging::PackedDib()));
    control->ClearPicture();
    EXPECT_FALSE(control->HasDib());
    EXPECT_EQ(InkPixels(Render(), wxRect(0, 0, size.x, size.y)), 0);
}

TEST_F(ScanStaticTest, PicturesOfOleObjectColumns) {
    // Returns true just when the load throws a COleException carrying E_INVALIDARG. A load that
    // succeeds, or one that fails with another code, gives false.
    auto raisesInvalidArgument = [this](const COleVariant& field) {
        try {
            control->LoadFromOleField(&field);
        } catch (const COleException& e) {
            return e.m_sc == E_INVALIDARG;
        }
        return false;
    };
    const wxRect all(0, 0, size.x, size.y);
    // A picture is put in first, so that the null field has something to clear. A null field
    // counts as success, whereas a text value raises the error.
    control->SetDib(imaging::DibFromImage(SolidPicture(20, 10, kGreen)));
    EXPECT_TRUE(control->LoadFromOleField(nullptr));
    EXPECT_FALSE(control->HasDib());
    EXPECT_EQ(InkPixels(Render(), all), 0) << "no field: cleared";
    EXPECT_TRUE(raisesInvalidArgument(COleVariant("picture")));

    // A 20 x 10 picture of 8 bits, red then blue: at its own size in the middle.
    const auto halves = [](int width) { return [width](int x, int) { return x < width / 2 ? 0u : 1u; }; };
    // The lambda answers a palette index for each column: 0 for x below 10 and 1 from there on.
    // The palette entries are the same colours as kRed and kBlue, since 0xDC is 220 and 0x1E is
    // 30.
    const COleVariant column(OleObjectColumn(PaletteBmpFile(20, 10, 8, {0xDC1E1E, 0x1E1EDC}, halves(20))));
    ASSERT_TRUE(control->LoadFromOleField(&column));
    EXPECT_TRUE(control->HasStreamDib());
    wxImage image = Render();
    // Placed at (90, 70), the picture changes colour at x 100. The probes lie just inside its left
    // and right ends, then just outside its left and top edges. The narrow tolerance of 5 works
    // because the colours pass through neither JPEG compression nor scaling.
    for (const auto& [point, colour] : std::initializer_list<std::pair<wxPoint, wxColour>>{
             {{91, 71}, kRed}, {{108, 78}, kBlue}, {{88, 75}, *wxWHITE}, {{100, 68}, *wxWHITE}})
        EXPECT_TRUE(Near(Pixel(image, point.x, point.y), colour, 5))
            << "centred at " << point.x << "," << point.y;
    SaveClientAreaPng(*frame, "imaging-picture-control-ole.png");
    // Stretching draws it from the top left corner.
    control->SetStretch(true);
    // Both coloured probes lie within the first 20 x 10 pixels, and the white centre shows that
    // stretching does not make this picture fill the control.
    image = Render();
    EXPECT_TRUE(Near(Pixel(image, 2, 2), kRed, 5));
    EXPECT_TRUE(Near(Pixel(image, 18, 8), kBlue, 5));
    EXPECT_TRUE(Near(Pixel(image, 100, 75), *wxWHITE, 5));
    // Switched off again because the pictures that follow are expected to be centred.
    control->SetStretch(false);

    // A picture larger than the control is centred and cut on every side.
    const COleVariant large(OleObjectColumn(PaletteBmpFile(400, 300, 4, {0xDC1E1E, 0x1E1EDC}, halves(400))));
    ASSERT_TRUE(control->LoadFromOleField(&large));
    // Centring 400 x 300 gives an origin of (-100, -75), so source columns 100 to 299 are visible.
    // The colour change at source column 200 lands on x 100, between the probes at 98 and 101.
    image = Render();
    EXPECT_TRUE(Near(Pixel(image, 2, 2), kRed, 5));
    EXPECT_TRUE(Near(Pixel(image, 98, 147), kRed, 5));
    EXPECT_TRUE(Near(Pixel(image, 101, 2), kBlue, 5));

    // Bytes without the object header are a packed DIB of any depth.
    const COleVariant packed(imaging::DibFromImage(SolidPicture(20, 10, kGreen)));
    ASSERT_TRUE(control->LoadFromOleField(&packed));
    EXPECT_TRUE(Near(Pixel(Render(), 100, 75), kGreen, 5));
    EXPECT_TRUE(prompts.messages.empty());

    // A broken column clears the control before the error reaches the caller.
    std::vector<std::uint8_t> broken = column.binary;
    // Changes a copy, leaving the good column intact. The size claimed is far more than the bytes
    // present, and so close to the 32-bit limit that adding 16 or more to it would wrap around.
    PutColumnDWord(broken, OleObjectColumnLayout::nativeSize, 0xFFFFFFF0u);
    EXPECT_TRUE(raisesInvalidArgument(COleVariant(broken)));
    // The control was showing the packed picture before this call, so an empty control means it
    // was cleared although the load threw.
    EXPECT_FALSE(control->HasStreamDib());
    EXPECT_EQ(InkPixels(Render(), all), 0);
    // This failure reaches the caller through the exception alone, without a message to the user.
    EXPECT_TRUE(prompts.messages.empty());
    // Headerless bytes that are no DIB say so first.
    EXPECT_TRUE(raisesInvalidArgument(COleVariant(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6})));
    // Six bytes are too few for a DIB header. Here the user gets one message in addition to the
    // exception, and the control ends up empty again.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "No Pal");
    EXPECT_EQ(InkPixels(Render(), all), 0);
}

TEST_F(ScanStaticTest, ShowsAPictureWithItsCaption) {
    imaging::RecordImage picture(HalvesPicture(300, 200));
    const wxString caption = "Front";
    control->SetStretch(true);
    // The caption is passed by address like the picture, and both locals outlive the drawing. The
    // 300 x 200 picture is limited by its width and fits as about 200 x 133.
    control->SetImage(&picture, &caption);
    SaveClientAreaPng(*frame, "imaging-picture-control.png");
    const wxImage image = Render();
    EXPECT_GT(InkPixels(image, wxRect(4, 4, 40, 12)), 10);
    control->SetImage(nullptr);
}

} // namespace
