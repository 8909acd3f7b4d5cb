// The pictures page on the location, beneficiary and vehicle sheets over a real data file and
// picture folder, driven through the handlers the user's clicks reach: what a slot offers,
// load, paste, drop, clear, edit and shrink changing only the cache until OK, Cancel leaving
// the files as they were, a scan landing in the sheet that asked, and the webcam on fake
// cameras.
#include "core/app/AppCore.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/webcam/FakeVideoDevices.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/RecordPictures.h"
#include "tests/support/SaneTestScanners.h"
#include "tests/support/webcam/VideoDevicesScope.h"
#include "tests/windows/editors/EditorTestSupport.h"
#include "widgets/pictures/PreviewFileDialog.h"
#include "windows/editors/EmployeeSheet.h"
#include "windows/editors/LocationSheet.h"
#include "windows/editors/VehicleSheet.h"
#include "windows/pictures/capture/ScannerDialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

using namespace editors_test;

namespace {

// Any two of these differ by at least 130 in two channels, far beyond the tolerance of 40 in Near,
// so a check cannot mistake one for another.
const wxColour kRed(220, 30, 30), kBlue(30, 30, 220), kGreen(30, 160, 30);

wxImage Solid(int width, int height, const wxColour& colour) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// The colour in the middle of a picture file, or of a picture.
wxColour MiddleColour(const wxImage& image) {
    // An unreadable picture gives an invalid colour, which Near rejects, so a missing file fails
    // the colour check instead of reading pixels that do not exist.
    if (!image.IsOk())
        return wxColour();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxArrayString Files(const wxString& path) {
    return wxArrayString(1, &path);
}

// The tolerance leaves room for lossy formats such as green.jpg, where a stored colour comes back
// slightly changed. An invalid colour is near nothing, not even another invalid one.
bool Near(const wxColour& a, const wxColour& b) {
    return a.IsOk() && b.IsOk() && std::abs(a.Red() - b.Red()) < 40 && std::abs(a.Green() - b.Green()) < 40 &&
           std::abs(a.Blue() - b.Blue()) < 40;
}

// Slots count from 1 here, while tabs and m_bImageChanged count from 0: slot 3 is tab 2 and flag
// 2.
imaging::RecordImage* Slot(CDisplayRecord& record, int n) {
    return imaging::AsRecordImage(record.GetCachedImage(n));
}

// A missing or null picture gives the default size of 0 by 0, so callers can compare sizes without
// testing the slot first.
wxSize SlotSize(CDisplayRecord& record, int n) {
    imaging::RecordImage* picture = Slot(record, n);
    return picture && !picture->IsNull() ? picture->GetImage().GetSize() : wxSize();
}

// Answers the next picture file dialog with a file, as the user's choice does.
void ChoosePictureFile(const wxString& path) {
    // Call this before pressing the button: the press stays inside the modal dialog until
    // something closes it. The path is captured by value because this function has returned by the
    // time the dialog opens.
    WhenDialogOpens<CPreviewFileDialog>([path](CPreviewFileDialog& dialog) {
        dialog.SetPath(path);
        dialog.EndModal(wxID_OK);
    });
}

// Gives each test picture files of the location record, a way to the pictures page, and the change
// flags in a form that can be compared and printed.
class PicturesPageTest : public EditorDataFileTest {
protected:
    // The file of picture n of a location.
    wxString LocationPicture(long locationId, int n) {
        // The set is never opened: the path is asked for with nothing but the ID filled in, so it
        // can be had whether or not the picture file exists.
        CLocationTableSet set(app.GetDatabase());
        set.m_LocationID = locationId;
        return set.GetImagePath(n);
    }
    // A failed save is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the test goes on. The path is returned so that a call can be passed
    // straight to Files or kept.
    wxString WritePicture(const wxString& path, int width, int height, const wxColour& colour) {
        EXPECT_TRUE(imaging::SaveImageFile(Solid(width, height, colour), path)) << path;
        return path;
    }
    wxImage FilePicture(const wxString& path) { return imaging::LoadImageFile(path); }
    // Brings the pictures page of a sheet on top.
    template <class Sheet> CMyPicturePage& ShowPictures(Sheet& sheet) {
        // The page has to be on top before its controls are used, and the pump lets the events of
        // the page change run before the caller presses anything.
        sheet.SetActivePage(&sheet.GetPicturesPage());
        Pump();
        return sheet.GetPicturesPage();
    }
    // Copies the flags, so a result taken inside the lambda keeps its state when OK or Cancel
    // changes the record later.
    std::vector<bool> Changed(CDisplayRecord& record) {
        return std::vector<bool>(record.m_bImageChanged.begin(), record.m_bImageChanged.end());
    }
    // Takes slot numbers from 1 to 16 and sets the flag one below each: Marked({2, 4, 5}) sets
    // flags 1, 3 and 4. An empty list means that no slot is waiting to be written.
    static std::vector<bool> Marked(std::initializer_list<int> slots) {
        std::vector<bool> changed(16, false);
        for (int n : slots)
            changed[static_cast<std::size_t>(n - 1)] = true;
        return changed;
    }

    // As a member of the fixture it is built after the data file of the base class and destroyed
    // before it, and it lasts through the whole test body.
    imaging::PictureServices pictureServices{RecordKinds()};
};

} // namespace

TEST_F(PicturesPageTest, ASlotOffersWhatItsPictureAllowsAndALocationHasNoCaptions) {
    // Written before the sheet is built, so that slot 2 is full and slot 1 empty when the page
    // appears.
    WritePicture(LocationPicture(ordinaryLocation, 2), 60, 40, kRed);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    std::vector<bool> emptySlot, fullSlot;
    // Each flag starts at the opposite of what is expected, so the test fails if the lambda does
    // not run.
    bool captionEnabled = true, scannerShown = false;
    int tabs = 0;
    wxString firstTab;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        tabs = static_cast<int>(page.Tabs().GetPageCount());
        firstTab = page.Tabs().GetPageText(0);
        // The order of these IDs is the order of the expected vectors: copy, save, clear, edit,
        // load. On the empty first slot just load is offered.
        for (int id : {CMyPicturePage::IDC_COPY, CMyPicturePage::IDC_SAVE, CMyPicturePage::IDC_CLEAR,
                       CMyPicturePage::IDC_EDIT, CMyPicturePage::IDC_LOAD})
            emptySlot.push_back(IsEnabled(page, id));
        captionEnabled = IsEnabled(page, CMyPicturePage::IDC_CAPTION);
        scannerShown = page.FindWindow(CMyPicturePage::IDC_SCAN)->IsShown();
        // Tab 1 is slot 2, the one with the red picture.
        page.SelectTab(1);
        for (int id : {CMyPicturePage::IDC_COPY, CMyPicturePage::IDC_SAVE, CMyPicturePage::IDC_CLEAR,
                       CMyPicturePage::IDC_EDIT, CMyPicturePage::IDC_LOAD})
            fullSlot.push_back(IsEnabled(page, id));
        SaveScreenshot(sheet, "pictures-page-location.png");
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_EQ(tabs, 16);
    EXPECT_EQ(firstTab, "Image 1");
    EXPECT_EQ(emptySlot, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(fullSlot, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_FALSE(captionEnabled);
    EXPECT_TRUE(scannerShown);
    EXPECT_TRUE(wxFileExists(LocationPicture(ordinaryLocation, 2)));
}

TEST_F(PicturesPageTest, LoadDropAndClearChangeOnlyTheCacheUntilOk) {
    const wxString picture2 = WritePicture(LocationPicture(ordinaryLocation, 2), 60, 40, kRed);
    const wxString blue = WritePicture(dir.File("blue.png"), 80, 50, kBlue);
    const wxString green = WritePicture(dir.File("green.jpg"), 30, 70, kGreen);
    const wxString notAPicture = dir.File("notes.jpg");
    // The temporary file object closes at the end of the statement, so the text is on disk before
    // the page tries to load it. The .jpg name gets it past any choice made by extension; the
    // content is what fails.
    wxFFile(notAPicture, "w").Write(wxString("not a picture"));
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    CDisplayRecord* record = nullptr;
    bool fileWrittenBeforeOk = true, fileRemovedBeforeOk = true;
    std::vector<bool> changedBeforeOk;
    wxSize slot2AfterFailedLoad, slot3AfterDrop;
    std::size_t messagesAfterFailedLoad = 0;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        record = page.GetRecord();
        // The first tab is on top, so the blue picture goes into slot 1, which has no file yet.
        ChoosePictureFile(blue);
        Press(page, CMyPicturePage::IDC_LOAD);
        // A file that holds no picture leaves the slot's picture alone.
        page.SelectTab(1);
        ChoosePictureFile(notAPicture);
        Press(page, CMyPicturePage::IDC_LOAD);
        // Counted here, before the drops, so the one message can be put down to the failed load.
        messagesAfterFailedLoad = prompts.messages.size();
        slot2AfterFailedLoad = SlotSize(*record, 2);
        // Of three dropped files the first counts; a dropped file that is no picture changes nothing.
        page.SelectTab(2);
        // Green comes first and has a size of its own, 30 by 70, so the size of slot 3 tells which
        // of the three files was taken.
        wxArrayString dropped;
        dropped.Add(green);
        dropped.Add(blue);
        dropped.Add(blue);
        page.PictureControl().AddDroppedFiles(dropped);
        slot3AfterDrop = SlotSize(*record, 3);
        page.SelectTab(3);
        page.PictureControl().AddDroppedFiles(Files(notAPicture));
        // Clear empties slot 2; Clear on the empty slot 6 still marks it.
        page.SelectTab(1);
        Press(page, CMyPicturePage::IDC_CLEAR);
        page.SelectTab(5);
        // The handler is called directly because the Clear button is disabled on an empty slot and
        // a press could not reach it.
        page.OnClear();
        // The flags and the files are looked at before OK, while the changes should still be in
        // the cache alone.
        changedBeforeOk = Changed(*record);
        fileWrittenBeforeOk = wxFileExists(LocationPicture(ordinaryLocation, 1));
        fileRemovedBeforeOk = !wxFileExists(picture2);
        Press(sheet, wxID_OK);
    });
    // If the sheet did not close with OK, the file checks below would say nothing, so the test
    // stops here.
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(messagesAfterFailedLoad, 1u);
    EXPECT_EQ(slot2AfterFailedLoad, wxSize(60, 40));
    EXPECT_EQ(slot3AfterDrop, wxSize(30, 70));
    // Slot 4 is absent because the dropped file held no picture. Slot 2 is marked by Clear, not by
    // the failed load, and slot 6 by Clear on an empty slot.
    EXPECT_EQ(changedBeforeOk, Marked({1, 2, 3, 6}));
    EXPECT_FALSE(fileWrittenBeforeOk);
    EXPECT_FALSE(fileRemovedBeforeOk);
    EXPECT_EQ(FilePicture(LocationPicture(ordinaryLocation, 1)).GetSize(), wxSize(80, 50));
    // OK on a cleared slot deletes its file, while slot 3 is written from the dropped green
    // picture.
    EXPECT_FALSE(wxFileExists(picture2));
    EXPECT_TRUE(Near(MiddleColour(FilePicture(LocationPicture(ordinaryLocation, 3))), kGreen));
    EXPECT_FALSE(wxFileExists(LocationPicture(ordinaryLocation, 4)));
}

TEST_F(PicturesPageTest, CancelLeavesTheFilesAndTheListsRecordAsTheyWere) {
    const wxString picture2 = WritePicture(LocationPicture(ordinaryLocation, 2), 60, 40, kRed);
    CLocationTableSet set(app.GetDatabase());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    // This sheet works from the list's own record set, not from a node, so the set can be examined
    // after Cancel for leftovers of the edit.
    CLocationSheet sheet("Edit Location", &set);
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        // Lands in slot 1, which had neither file nor cached picture. Together with the clearing
        // of slot 2 this gives Cancel one addition and one removal to undo.
        page.PictureControl().AddDroppedFiles(Files(WritePicture(dir.File("green.png"), 20, 20, kGreen)));
        page.SelectTab(1);
        Press(page, CMyPicturePage::IDC_CLEAR);
        Press(sheet, wxID_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), wxID_CANCEL);
    EXPECT_FALSE(wxFileExists(LocationPicture(ordinaryLocation, 1)));
    EXPECT_TRUE(wxFileExists(picture2));
    // The list's record shows what the files hold, and nothing is left to be written.
    EXPECT_EQ(set.GetCachedImage(1), nullptr);
    EXPECT_EQ(SlotSize(set, 2), wxSize(60, 40));
    // A flag left set here could make a later save of the same record write or delete a picture
    // that the user had cancelled.
    EXPECT_EQ(Changed(set), Marked({}));
}

TEST_F(PicturesPageTest, ANewLocationThatFindsAnExistingOneDoesNotReplaceItsPictures) {
    WritePicture(LocationPicture(ordinaryLocation, 1), 60, 40, kRed);
    // The cast picks the record set constructor; a bare nullptr would fit the node constructor as
    // well. A null set means a new record.
    CLocationSheet sheet("New Location", static_cast<CLocationTableSet*>(nullptr));
    bool editEnabled = true;
    sheet.CallAfter([&] {
        // The name is that of the existing location, so OK finds that record instead of adding
        // another.
        Type(sheet, CLocationInfoPage::IDC_NAME, "Home");
        CMyPicturePage& page = ShowPictures(sheet);
        // The picture goes into slot 1 of the new record, the slot whose file the existing
        // location already uses.
        page.PictureControl().AddDroppedFiles(Files(WritePicture(dir.File("g.png"), 20, 30, kGreen)));
        // A new record has no picture file names yet.
        editEnabled = IsEnabled(page, CMyPicturePage::IDC_EDIT);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_FALSE(editEnabled);
    // The red file in place 1 is untouched, and the 20 by 30 green picture has gone to place 2,
    // the first free one.
    EXPECT_TRUE(Near(MiddleColour(FilePicture(LocationPicture(ordinaryLocation, 1))), kRed));
    EXPECT_EQ(FilePicture(LocationPicture(ordinaryLocation, 2)).GetSize(), wxSize(20, 30));
}

TEST_F(PicturesPageTest, MovePicturesToFreeSlotsKeepsTheFilesThatAreThere) {
    CLocationTableSet record(app.GetDatabase());
    record.m_LocationID = ordinaryLocation;
    WritePicture(LocationPicture(ordinaryLocation, 1), 10, 10, kRed);
    WritePicture(LocationPicture(ordinaryLocation, 3), 10, 10, kRed);
    for (int n : {1, 2, 3}) {
        // Each picture is as wide and high as its slot number, so its size still tells where it
        // came from after a move.
        record.SetCachedImage(n, std::make_unique<imaging::RecordImage>(Solid(n, n, kBlue)));
        record.m_bImageChanged[static_cast<std::size_t>(n - 1)] = true;
    }
    record.m_bImageChanged[4] = true; // emptied on the sheet: nothing of the existing record goes
    // The result is the number of pictures that found no place. Places 1 and 3 have files, so
    // pictures 1 and 3 must move; place 2 has none, so picture 2 stays.
    EXPECT_EQ(editors::MovePicturesToFreeSlots(record), 0);
    // Picture 1 moved to the first free place (4), picture 3 to the next (5); 2 had a free file.
    EXPECT_EQ(Changed(record), Marked({2, 4, 5}));
    // Place 5 was marked as emptied and is now used by picture 3, whose size is 3 by 3. The old
    // mark does not keep the place from being taken.
    EXPECT_EQ(SlotSize(record, 2), wxSize(2, 2));
    EXPECT_EQ(SlotSize(record, 4), wxSize(1, 1));
    EXPECT_EQ(SlotSize(record, 5), wxSize(3, 3));
    EXPECT_EQ(record.GetCachedImage(1), nullptr);

    // With every place's file taken, the sheet's picture finds none.
    for (int n = 1; n <= 16; ++n)
        WritePicture(LocationPicture(ordinaryLocation, n), 4, 4, kRed);
    // Pictures and flags are reset separately, so the second part starts with nothing of the
    // first.
    record.ReleaseImages();
    record.m_bImageChanged.fill(false);
    record.SetCachedImage(7, std::make_unique<imaging::RecordImage>(Solid(9, 9, kBlue)));
    record.m_bImageChanged[6] = true;
    EXPECT_EQ(editors::MovePicturesToFreeSlots(record), 1);
    // The picture without a place also loses its mark, so a save would not write it over the file
    // in place 7.
    EXPECT_EQ(Changed(record), Marked({}));
}

TEST_F(PicturesPageTest, EditOpensTheFileAndOkKeepsWhatTheOtherProgramMadeOfIt) {
    const wxString picture1 = WritePicture(LocationPicture(ordinaryLocation, 1), 60, 40, kRed);
    // The recording prompts note each launch and answer it with true, so Edit goes on as if the
    // other program had started.
    prompts.launchAnswer = true;
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    std::vector<bool> changedAfterEdit;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        Press(page, CMyPicturePage::IDC_EDIT);
        // A picture not yet in its file is written for the other program.
        page.SelectTab(1);
        page.PictureControl().AddDroppedFiles(Files(WritePicture(dir.File("g.png"), 20, 30, kGreen)));
        Press(page, CMyPicturePage::IDC_EDIT);
        // Taken after both edits. Slot 2 was marked by the drop, and writing its file for the
        // other program has cleared that mark.
        changedAfterEdit = Changed(*page.GetRecord());
        // The other program saves its work.
        WritePicture(picture1, 90, 45, kBlue);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    // Both launches name the record's own picture files and not copies, so what the other program
    // saves is already in place.
    EXPECT_EQ(prompts.launched, (std::vector<wxString>{picture1, LocationPicture(ordinaryLocation, 2)}));
    EXPECT_EQ(changedAfterEdit, Marked({}));
    // With a flag still set for slot 1, OK would have written the cached 60 by 40 picture over the
    // new one. The size of 90 by 45 shows that it did not.
    EXPECT_EQ(FilePicture(picture1).GetSize(), wxSize(90, 45));
    EXPECT_EQ(FilePicture(LocationPicture(ordinaryLocation, 2)).GetSize(), wxSize(20, 30));
}

TEST_F(PicturesPageTest, ShrinkStartsOffAndStoresTheShrunkPicture) {
    // The stored setting is on, yet the box is expected to start unticked: the page does not take
    // its first state from the setting.
    core.SetAutoShrinkImages(1);
    WritePicture(LocationPicture(ordinaryLocation, 1), 2000, 1500, kRed);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    bool tickedAtStart = true;
    wxSize shrunk;
    std::vector<bool> changedOn, changedOff;
    int settingOn = -1, settingOff = -1;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        auto* shrink = dynamic_cast<wxCheckBox*>(page.FindWindow(CMyPicturePage::IDC_SHRINK));
        tickedAtStart = shrink->GetValue();
        // SetValue sends no event in wxWidgets, so the handler has to be called by hand after it.
        shrink->SetValue(true);
        page.OnShrinkToFit();
        shrunk = SlotSize(*page.GetRecord(), 1);
        changedOn = Changed(*page.GetRecord());
        settingOn = core.GetAutoShrinkImages();
        // The flags are emptied between the two halves, so a mark seen afterwards could come from
        // nothing but switching off.
        page.GetRecord()->m_bImageChanged.fill(false);
        shrink->SetValue(false);
        page.OnShrinkToFit();
        changedOff = Changed(*page.GetRecord());
        settingOff = core.GetAutoShrinkImages();
        Press(sheet, wxID_CANCEL);
    });
    sheet.DoModal();
    EXPECT_FALSE(tickedAtStart);
    EXPECT_LT(shrunk.GetWidth(), 2000);
    // 2000 by 1500 is 4 to 3, so the height should be three quarters of the width: a width of 800
    // would need 600. Two pixels are allowed for rounding.
    EXPECT_NEAR(shrunk.GetWidth() * 3.0 / 4.0, shrunk.GetHeight(), 2);
    EXPECT_EQ(changedOn, Marked({1}));
    EXPECT_EQ(settingOn, 1);
    // Switching off changes the setting but marks no picture, so nothing would be written because
    // of it.
    EXPECT_EQ(changedOff, Marked({}));
    EXPECT_EQ(settingOff, 0);
}

TEST_F(PicturesPageTest, PasteFollowsTheClipboardAndCopyFillsIt) {
    WritePicture(LocationPicture(ordinaryLocation, 1), 50, 30, kBlue);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    bool pasteWhenEmpty = true, pasteAfterCopy = false;
    wxSize pasted;
    sheet.CallAfter([&] {
        {
            // The locker holds the clipboard open until the end of this block. It has to be
            // released before the page looks at the clipboard or copies to it.
            wxClipboardLocker lock;
            wxTheClipboard->Clear();
        }
        CMyPicturePage& page = ShowPictures(sheet);
        // Asks for the button state at once, so the check on the empty clipboard does not depend
        // on when the timer fires.
        page.UpdatePasteButton();
        pasteWhenEmpty = IsEnabled(page, CMyPicturePage::IDC_PASTE);
        Press(page, CMyPicturePage::IDC_COPY);
        // The timer sees the picture within half a second.
        for (int i = 0; i < 40 && !IsEnabled(page, CMyPicturePage::IDC_PASTE); ++i) {
            // Up to 40 rounds with a sleep of 25 ms wait about a second, twice the timer's half
            // second. The pump is needed because timer events arrive through the event loop.
            Pump(2);
            wxMilliSleep(25);
        }
        pasteAfterCopy = IsEnabled(page, CMyPicturePage::IDC_PASTE);
        page.SelectTab(4);
        // If the button never came on, the press is left out and the expectation on pasteAfterCopy
        // reports the failure.
        if (pasteAfterCopy)
            Press(page, CMyPicturePage::IDC_PASTE);
        pasted = SlotSize(*page.GetRecord(), 5);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_FALSE(pasteWhenEmpty);
    EXPECT_TRUE(pasteAfterCopy);
    EXPECT_EQ(pasted, wxSize(50, 30));
    // Slot 5 is tab 4 and had no file before, so this file can come from nowhere but the pasted
    // copy of slot 1.
    EXPECT_EQ(FilePicture(LocationPicture(ordinaryLocation, 5)).GetSize(), wxSize(50, 30));
}

TEST_F(PicturesPageTest, TheBeneficiarySheetHasNoScannerAndTheVehicleSheetHasOne) {
    // The cast to the set type settles which constructor is meant, and the null set opens the
    // sheet for a new record.
    CEmployeeSheet employee("Add Beneficiary", static_cast<CEmployeesSet*>(nullptr));
    bool employeeScanner = true;
    employee.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(employee);
        // Joined with "or", so a single one of the three scanner controls left visible fails the
        // test.
        employeeScanner = page.FindWindow(CMyPicturePage::IDC_SCAN)->IsShown() ||
                          page.FindWindow(CMyPicturePage::IDC_SELECT_SOURCE)->IsShown() ||
                          page.FindWindow(CMyPicturePage::IDC_SCANNER_GROUP)->IsShown();
        SaveScreenshot(employee, "pictures-page-beneficiary.png");
        Press(employee, wxID_CANCEL);
    });
    employee.DoModal();
    EXPECT_FALSE(employeeScanner);

    CVehicleSheet vehicle("Add Vehicle", static_cast<CVehicleSet*>(nullptr));
    bool vehicleScanner = false;
    vehicle.CallAfter([&] {
        vehicleScanner = ShowPictures(vehicle).FindWindow(CMyPicturePage::IDC_SCAN)->IsShown();
        Press(vehicle, wxID_CANCEL);
    });
    vehicle.DoModal();
    EXPECT_TRUE(vehicleScanner);
}

TEST_F(PicturesPageTest, AScanFromALocationSheetLandsInItsSelectedSlot) {
    // Must be in place before the Scan button is pressed, and stays until the test ends.
    testing_support::SaneTestScanners scanners{1};
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    wxSize scanned;
    int shown = 0;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        page.SelectTab(2);
        // The user scans once from the flatbed, then closes the scanner's dialog.
        WhenOpen([&] {
            auto* dialog = FindOpenDialog<capture::CScanSettingsDlg>();
            if (!dialog)
                return false;
            // The first dialog is accepted and leads to a scan; the one that follows is cancelled,
            // which ends the scanning.
            dialog->EndModal(++shown == 1 ? wxID_OK : wxID_CANCEL);
            return shown >= 2;
        });
        Press(page, CMyPicturePage::IDC_SCAN);
        // The press returns once the scanner's dialogs are closed, so the picture is already in
        // slot 3, the selected tab 2.
        scanned = SlotSize(*page.GetRecord(), 3);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_GE(shown, 2);
    EXPECT_GT(scanned.GetWidth(), 0);
    EXPECT_TRUE(wxFileExists(LocationPicture(ordinaryLocation, 3)));
    // The sheet is closed but the object still exists: the scanner must have let go of its page by
    // now, or a later scan would go to a sheet that is no longer shown.
    EXPECT_EQ(imaging::GetProgramScanner().GetReceiver(), nullptr);
}

TEST_F(PicturesPageTest, WithoutTheWebcamSettingTheWebcamControlsAreOff) {
    // Set before the sheet is built, as the page is expected to show its webcam controls disabled
    // from the start.
    core.SetUseWebcam(0);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    bool devices = true, start = true;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        devices = IsEnabled(page, CMyPicturePage::IDC_DEVICES);
        start = IsEnabled(page, CMyPicturePage::IDC_START_STOP);
        Press(sheet, wxID_CANCEL);
    });
    sheet.DoModal();
    // The sheet object outlives DoModal, so its page can still be asked. No capture was made at
    // all, rather than one made and stopped.
    EXPECT_EQ(sheet.GetPicturesPage().GetCapture(), nullptr);
    EXPECT_FALSE(devices);
    EXPECT_FALSE(start);
}

TEST_F(PicturesPageTest, TheWebcamPreviewsSwitchesDevicesAndTakesASnapshotIntoTheSlot) {
    webcam::FakeVideoDevices cameras;
    cameras.AddCamera({"/dev/video0", "Desk Camera"});
    // This camera has a frame size of its own, so the size of the snapshot tells which camera it
    // came from.
    cameras.AddCamera({"/dev/video1", "Document Camera", 0, 320, 240});
    // Declared after the cameras and so destroyed before them: the fake system is no longer
    // installed when they go.
    testing_support::ScopedVideoDeviceSystem installed{cameras};
    core.SetUseWebcam(1);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    unsigned listed = 0;
    bool capturing = false, snapshotEnabled = false, pictureEnabled = true, stillCapturing = false;
    bool stoppedChangeStarts = true;
    wxString label;
    int openAfterSwitch = 0;
    wxSize snapshot;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        listed = page.DeviceList().GetCount();
        // A device chosen while stopped starts nothing.
        page.DeviceList().SetSelection(1);
        // Setting the selection from code sends no event, so the handler is called as the user's
        // choice would call it.
        page.OnDeviceChange();
        stoppedChangeStarts = page.IsCapturing();
        page.DeviceList().SetSelection(0);
        Press(page, CMyPicturePage::IDC_START_STOP);
        capturing = page.IsCapturing();
        // The same button starts and stops the capture, so its label is checked while the preview
        // runs.
        label = page.FindWindow(CMyPicturePage::IDC_START_STOP)->GetLabel();
        snapshotEnabled = IsEnabled(page, CMyPicturePage::IDC_SNAPSHOT);
        // The picture control is expected to be disabled during the preview.
        pictureEnabled = page.PictureControl().IsEnabled();
        // Ten rounds of 20 ms give the camera time to deliver frames, and the pump lets the page
        // handle them.
        for (int i = 0; i < 10; ++i) {
            Pump(2);
            wxMilliSleep(20);
        }
        page.ShowNewestFrame();
        SaveScreenshot(sheet, "pictures-page-webcam.png");
        page.DeviceList().SetSelection(1);
        page.OnDeviceChange();
        stillCapturing = page.IsCapturing();
        // One open camera after the switch means that the first was closed when the second was
        // opened; two would mean it was left running.
        openAfterSwitch = cameras.OpenCount();
        Press(page, CMyPicturePage::IDC_SNAPSHOT);
        snapshot = SlotSize(*page.GetRecord(), 1);
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(listed, 2u);
    EXPECT_FALSE(stoppedChangeStarts);
    EXPECT_TRUE(capturing);
    EXPECT_EQ(label, "Stop Capture");
    EXPECT_TRUE(snapshotEnabled);
    EXPECT_FALSE(pictureEnabled);
    EXPECT_TRUE(stillCapturing);
    EXPECT_EQ(openAfterSwitch, 1);
    // The snapshot came from the second camera and ended the preview.
    EXPECT_EQ(snapshot, wxSize(320, 240));
    // No one pressed Stop, so the snapshot or the closing of the sheet has released the second
    // camera.
    EXPECT_EQ(cameras.OpenCount(), 0);
    EXPECT_EQ(FilePicture(LocationPicture(ordinaryLocation, 1)).GetSize(), wxSize(320, 240));
}

TEST_F(PicturesPageTest, AWebcamThatWillNotStartIsToldAndTheCaptureStaysStopped) {
    webcam::FakeVideoDevices cameras;
    webcam::FakeCamera busy;
    // The camera is listed like any other but cannot be started, so the failure comes at Start and
    // not when the devices are listed.
    busy.busy = true;
    cameras.AddCamera(busy);
    testing_support::ScopedVideoDeviceSystem installed{cameras};
    core.SetUseWebcam(1);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    bool capturing = true;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        // With an empty list the press is left out; the missing message then fails the test below.
        if (page.DeviceList().GetCount() > 0)
            Press(page, CMyPicturePage::IDC_START_STOP);
        capturing = page.IsCapturing();
        Press(sheet, wxID_CANCEL);
    });
    sheet.DoModal();
    EXPECT_FALSE(capturing);
    // The test must stop here if there are none, since back() on an empty vector is undefined.
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().caption, "Error!");
    EXPECT_NE(prompts.messages.back().style & MB_ICONERROR, 0);
}

TEST_F(PicturesPageTest, AScannedDibGoesIntoTheSelectedSlot) {
    // The slot already has a picture, so this covers replacing one and not just filling an empty
    // slot.
    WritePicture(LocationPicture(ordinaryLocation, 4), 10, 10, kRed);
    CLocation node("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    CLocationSheet sheet("Home Properties", &node);
    wxSize shown, stored;
    std::vector<bool> changed;
    sheet.CallAfter([&] {
        CMyPicturePage& page = ShowPictures(sheet);
        page.SelectTab(3);
        // Hands the page a bitmap directly, without a scanner or its dialogs, so a failure here
        // lies in the page's own handling.
        page.SetImageFromDib(imaging::DibFromImage(Solid(24, 16, kBlue)));
        stored = SlotSize(*page.GetRecord(), 4);
        // The cached picture and the one on display are checked separately, since the record could
        // be updated while the control still showed the old one. Without a picture in the control
        // the size is 0 by 0.
        shown = page.PictureControl().GetImage() ? page.PictureControl().GetImage()->GetImage().GetSize()
                                                 : wxSize();
        changed = Changed(*page.GetRecord());
        Press(sheet, wxID_OK);
    });
    ASSERT_EQ(sheet.DoModal(), wxID_OK) << Messages();
    EXPECT_EQ(stored, wxSize(24, 16));
    EXPECT_EQ(shown, wxSize(24, 16));
    EXPECT_EQ(changed, Marked({4}));
    // The colour shows that OK replaced the red file with the blue bitmap.
    EXPECT_TRUE(Near(MiddleColour(FilePicture(LocationPicture(ordinaryLocation, 4))), kBlue));
}
