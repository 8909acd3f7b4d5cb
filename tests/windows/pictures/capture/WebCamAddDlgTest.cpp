// The "Add Using WebCam" dialog on a real data file, with fake cameras served from user space:
// the device list, the live and stopped states, snapshots per tab, Quick Add and Add with
// Details, and the failures that keep the dialog as it was.
#include "windows/pictures/capture/WebCamAddDlg.h"
#include "core/app/AppCore.h"
#include "platform/registry/Registry.h"
#include "platform/webcam/FakeVideoDevices.h"
#include "records/pictures/RecordPictures.h"
#include "tests/support/EventPump.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/datafile/RecordingNewItemEditor.h"
#include "tests/support/webcam/VideoDevicesScope.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

using capture::CWebCamAddDlg;
using testing_support::RecordingPrompts;

using testing_support::Pump;

class WebCamAddDlgTest : public testing_support::ProgramDataFileTest {
protected:
    WebCamAddDlgTest() {
        devices.AddCamera({"/dev/video0", "Desk Camera"});
        devices.AddCamera({"/dev/video1", "Document Camera", 0, 320, 240});
    }

    void SetLastWebCamUsed(int index) {
        registry::Key key;
        ASSERT_EQ(key.Create(registry::HKEY_CURRENT_USER, CAppCore::GetRegistryKeyPath()),
                  registry::ERROR_SUCCESS);
        key.SetDWORDValue("LastWebCamUsed", static_cast<std::uint32_t>(index));
        core.LoadLastWebCamUsed();
    }

    capture::WebCamAddParts Parts() { return {core, lookups, items, navigation}; }

    std::unique_ptr<CWebCamAddDlg> OpenDialog() {
        auto dialog = std::make_unique<CWebCamAddDlg>(Parts(), nullptr);
        EXPECT_TRUE(dialog->OnInitDialog());
        dialog->Show();
        Pump();
        return dialog;
    }

    // A text of the first row, read back with SQLite itself; empty without a row.
    std::string Text(const std::string& sql) { return testing_support::RawFile(DataFile()).Text(sql); }

    webcam::FakeVideoDevices devices;
    testing_support::ScopedVideoDeviceSystem installed{devices};
    imaging::PictureServices pictures{RecordKinds()};
};

} // namespace

TEST_F(WebCamAddDlgTest, ListsTheDevicesAndStartsTheLastUsedOneOrTheFirst) {
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {7, 0}};
    for (const auto& [stored, selected] : cases) {
        SetLastWebCamUsed(stored);
        auto dialog = OpenDialog();
        EXPECT_EQ(dialog->DeviceCombo().GetCount(), 2u) << stored;
        EXPECT_EQ(dialog->DeviceCombo().GetString(1), "Document Camera") << stored;
        EXPECT_EQ(dialog->DeviceCombo().GetSelection(), selected) << stored;
        EXPECT_TRUE(dialog->IsCapturing()) << stored;
        EXPECT_EQ(dialog->StartStopButton().GetLabelText(), "Stop Capture") << stored;
        EXPECT_TRUE(dialog->SnapshotButton().IsEnabled()) << stored;
        EXPECT_TRUE(dialog->PreviewWindow().IsShown()) << stored;
        EXPECT_FALSE(dialog->PictureControl().IsShown()) << stored;
        EXPECT_EQ(devices.OpenCount(), 1) << stored;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WebCamAddDlgTest, TheLivePictureShowsTheCameraAndAChoiceOfDeviceRestartsIt) {
    auto dialog = OpenDialog();
    // With the live picture of 640 x 480 it opens within a screen of 1280 x 800.
    EXPECT_LE(dialog->GetSize().x, 1280);
    EXPECT_LE(dialog->GetSize().y, 800);
    dialog->ShowNewestFrame();
    ASSERT_TRUE(dialog->PreviewWindow().GetFrame().IsOk());
    EXPECT_EQ(dialog->PreviewWindow().GetFrame().GetSize(), wxSize(640, 480));
    // As wide as the window with the frame's aspect; fitted by the height when that is too tall.
    EXPECT_EQ(capture::CWebCamWnd::PreviewRect(wxSize(800, 700), wxSize(640, 480)), wxRect(0, 0, 800, 600));
    EXPECT_EQ(capture::CWebCamWnd::PreviewRect(wxSize(842, 600), wxSize(640, 480)), wxRect(21, 0, 800, 600));
    EXPECT_EQ(capture::CWebCamWnd::PreviewRect(wxSize(300, 200), wxSize(0, 0)), wxRect(0, 0, 300, 200));
    testing_support::SaveClientAreaPng(*dialog, "webcam-add-live.png");

    dialog->DeviceCombo().SetSelection(1);
    dialog->OnSelChangeDevice();
    dialog->ShowNewestFrame();
    EXPECT_EQ(dialog->PreviewWindow().GetFrame().GetSize(), wxSize(320, 240));
    EXPECT_EQ(devices.OpenCount(), 1);
    // Stopped, a device choice waits for the next start.
    dialog->OnStartStopCapture();
    EXPECT_FALSE(dialog->IsCapturing());
    EXPECT_EQ(dialog->StartStopButton().GetLabelText(), "Start Capture");
    EXPECT_FALSE(dialog->SnapshotButton().IsEnabled());
    dialog->DeviceCombo().SetSelection(0);
    dialog->OnSelChangeDevice();
    EXPECT_FALSE(dialog->IsCapturing());
    EXPECT_EQ(devices.OpenCount(), 0);
    dialog->OnStartStopCapture();
    dialog->ShowNewestFrame();
    EXPECT_EQ(dialog->PreviewWindow().GetFrame().GetSize(), wxSize(640, 480));
}

TEST_F(WebCamAddDlgTest, SnapshotsFillTheirTabsAndReplaceTheirOwnFilesOnly) {
    auto dialog = OpenDialog();
    dialog->OnTakeSnapshot();
    ASSERT_EQ(dialog->GetSnapshots().size(), 1u);
    const wxString first = dialog->GetSnapshots()[0];
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_TRUE(first.EndsWith(".jpg"));
    // Made in a folder only the user can enter.
    struct stat folder {};
    ASSERT_EQ(stat(wxFileName(first).GetPath().utf8_string().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_FALSE(dialog->IsCapturing());
    EXPECT_TRUE(dialog->PictureControl().IsShown());
    EXPECT_EQ(dialog->PictureControl().GetFile(), first);
    testing_support::SaveClientAreaPng(*dialog, "webcam-add-snapshot.png");

    // A second snapshot on the same tab replaces the first and its file.
    dialog->OnStartStopCapture();
    dialog->OnTakeSnapshot();
    const wxString second = dialog->GetSnapshots()[0];
    EXPECT_NE(second, first);
    EXPECT_FALSE(wxFileExists(first));
    EXPECT_TRUE(wxFileExists(second));

    // The third tab: live again, then its own snapshot; the second tab's entry stays empty.
    dialog->PictureTabs().ClickTab(2);
    EXPECT_TRUE(dialog->IsCapturing());
    dialog->OnTakeSnapshot();
    ASSERT_EQ(dialog->GetSnapshots().size(), 3u);
    EXPECT_TRUE(dialog->GetSnapshots()[1].empty());
    const wxString third = dialog->GetSnapshots()[2];

    // The first tab shows its snapshot, stopped.
    dialog->PictureTabs().ClickTab(0);
    EXPECT_FALSE(dialog->IsCapturing());
    EXPECT_EQ(dialog->PictureControl().GetFile(), second);

    // Delete Image on a tab without a snapshot deletes nothing, not even the picture shown.
    dialog->PictureTabs().SetCurSel(1);
    dialog->OnDeleteImage();
    EXPECT_TRUE(wxFileExists(second));
    EXPECT_TRUE(wxFileExists(third));
    EXPECT_EQ(dialog->PictureControl().GetFile(), second);

    // On its own tab it deletes that snapshot only.
    dialog->PictureTabs().SetCurSel(0);
    dialog->OnDeleteImage();
    EXPECT_FALSE(wxFileExists(second));
    EXPECT_TRUE(dialog->GetSnapshots()[0].empty());
    EXPECT_TRUE(wxFileExists(third));

    // Closing the dialog deletes what is left.
    dialog->OnCloseButton();
    EXPECT_FALSE(wxFileExists(third));
    EXPECT_EQ(devices.OpenCount(), 0);
}

TEST_F(WebCamAddDlgTest, ADescriptionEnablesTheAddButtons) {
    auto dialog = OpenDialog();
    EXPECT_FALSE(dialog->QuickAddButton().IsEnabled());
    EXPECT_FALSE(dialog->AddWithDetailsButton().IsEnabled());
    dialog->DescriptionEdit().SetValue("Camera bag");
    EXPECT_TRUE(dialog->QuickAddButton().IsEnabled());
    EXPECT_TRUE(dialog->AddWithDetailsButton().IsEnabled());
    dialog->DescriptionEdit().SetValue("");
    EXPECT_FALSE(dialog->QuickAddButton().IsEnabled());
    EXPECT_FALSE(dialog->AddWithDetailsButton().IsEnabled());
}

TEST_F(WebCamAddDlgTest, QuickAddStoresTheItemWithItsPicturesAndReadiesTheNext) {
    auto dialog = OpenDialog();
    dialog->OnTakeSnapshot();
    dialog->PictureTabs().ClickTab(2);
    dialog->OnTakeSnapshot();
    const std::vector<wxString> snapshots = dialog->GetSnapshots();
    dialog->DescriptionEdit().SetValue("Camera bag");
    dialog->SerialNumberEdit().SetValue("SN-42");
    dialog->CategoryCombo().SetValue("Photo Gear");
    dialog->StatusCombo().SetValue("In use");
    dialog->ConditionCombo().SetValue("Good");
    dialog->OnQuickAdd();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;

    const std::string id = Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Camera bag'");
    ASSERT_NE(id, "");
    EXPECT_EQ(Text("SELECT [Serial Number] FROM Assets WHERE ID = " + id), "SN-42");
    EXPECT_EQ(Text("SELECT Status FROM Assets WHERE ID = " + id), "In use");
    EXPECT_EQ(Text("SELECT Condition FROM Assets WHERE ID = " + id), "Good");
    EXPECT_EQ(
        Text("SELECT CategoryName FROM Categories WHERE CategoryID = (SELECT CategoryID FROM Assets WHERE "
             "ID = " +
             id + ")"),
        "Photo Gear");
    EXPECT_NE(Text("SELECT AssetNum FROM Assets WHERE ID = " + id), ""); // a free number was given
    // Both snapshots became the item's pictures 1 and 2; the snapshot files are gone.
    const wxString folder = items.GetImagesFolder();
    EXPECT_TRUE(wxFileExists(folder + "Asset" + id + "(1).jpg"));
    EXPECT_TRUE(wxFileExists(folder + "Asset" + id + "(2).jpg"));
    EXPECT_FALSE(wxFileExists(folder + "Asset" + id + "(3).jpg"));
    for (const wxString& snapshot : snapshots) {
        if (!snapshot.empty()) {
            EXPECT_FALSE(wxFileExists(snapshot)) << snapshot;
        }
    }

    // Ready for the next item: texts empty, choices kept, first tab, live picture.
    EXPECT_TRUE(dialog->DescriptionEdit().GetValue().empty());
    EXPECT_TRUE(dialog->SerialNumberEdit().GetValue().empty());
    EXPECT_TRUE(dialog->AssetNumberEdit().GetValue().empty());
    EXPECT_EQ(dialog->CategoryCombo().GetValue(), "Photo Gear");
    EXPECT_EQ(dialog->PictureTabs().GetCurSel(), 0);
    EXPECT_TRUE(dialog->IsCapturing());

    // Without snapshots the item has no pictures.
    dialog->DescriptionEdit().SetValue("Tripod");
    dialog->OnQuickAdd();
    const std::string tripod = Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Tripod'");
    ASSERT_NE(tripod, "");
    EXPECT_FALSE(wxFileExists(folder + "Asset" + tripod + "(1).jpg"));
}

TEST_F(WebCamAddDlgTest, AddWithDetailsHandsThePresetToTheEditorAndKeepsTheSnapshots) {
    testing_support::RecordingNewItemEditor editor;
    const std::vector<NewItemPreset>& opened = editor.opened;
    auto dialog = OpenDialog();
    dialog->OnTakeSnapshot();
    dialog->DescriptionEdit().SetValue("Lens");
    dialog->AssetNumberEdit().SetValue("A-7");
    dialog->StatusCombo().SetValue("Spare");
    dialog->OnAddWithDetails();
    for (unsigned int caption : editor.captions)
        EXPECT_EQ(caption, 122u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].description, "Lens");
    EXPECT_EQ(opened[0].assetNumber, "A-7");
    EXPECT_EQ(opened[0].status, "Spare");
    EXPECT_EQ(opened[0].categoryId, -1);
    ASSERT_EQ(opened[0].pictureFiles.size(), 1u);
    EXPECT_EQ(opened[0].pictureFiles[0], dialog->GetSnapshots()[0]);
    // Nothing was written, and the dialog keeps its values and snapshots.
    EXPECT_EQ(Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Lens'"), "");
    EXPECT_TRUE(wxFileExists(dialog->GetSnapshots()[0]));
    EXPECT_EQ(dialog->DescriptionEdit().GetValue(), "Lens");
    // A following Quick Add gives the same pictures to another item.
    dialog->OnQuickAdd();
    const std::string id = Text("SELECT ID FROM Assets WHERE DescriptiveName = 'Lens'");
    ASSERT_NE(id, "");
    EXPECT_TRUE(wxFileExists(items.GetImagesFolder() + "Asset" + id + "(1).jpg"));
}

TEST_F(WebCamAddDlgTest, FailuresShowTheCaptureTextAndKeepTheDialogAsItWas) {
    {
        webcam::FakeVideoDevices none;
        testing_support::ScopedVideoDeviceSystem empty(none);
        CWebCamAddDlg dialog(Parts(), nullptr);
        EXPECT_EQ(dialog.DoModal(), static_cast<int>(imaging::kCaptureFail));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "No video capture device was detected!");
        EXPECT_EQ(prompts.messages[0].caption, "Error!");
        EXPECT_EQ(prompts.messages[0].style & MB_ICONMASK, long(MB_ICONERROR));
    }
    prompts.messages.clear();
    devices.FindCamera("/dev/video0")->busy = true;
    auto dialog = OpenDialog();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("Couldn't add the capture filter"))
        << prompts.messages[0].text;
    EXPECT_FALSE(dialog->IsCapturing());
    EXPECT_EQ(dialog->StartStopButton().GetLabelText(), "Start Capture");
    EXPECT_FALSE(dialog->SnapshotButton().IsEnabled());
    EXPECT_EQ(devices.OpenCount(), 0);
    // The other camera still works.
    dialog->DeviceCombo().SetSelection(1);
    dialog->OnStartStopCapture();
    EXPECT_TRUE(dialog->IsCapturing());
}
