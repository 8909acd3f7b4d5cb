// The scanner's windows over SANE's test scanners: the settings dialog writes its choices to
// the device, and "Scan..." runs the whole way into a record's picture slots with the asking
// window disabled.
#include "windows/pictures/capture/ScannerDialogs.h"
#include "records/items/ItemsSet.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/SaneTestScanners.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace {

using capture::CScanSettingsDlg;

TEST(ScannerDialogsTest, OfferedResolutionsComeFromTheListOrTheRange) {
    scan::ScanOptionChoices list;
    list.numbers = {150, 300};
    // The current value 75 is missing from the list, so it is merged in at its sorted place and
    // the dialog can still show what the device is set to.
    EXPECT_EQ(capture::OfferedResolutions(list, 75), (std::vector<double>{75, 150, 300}));
    scan::ScanOptionChoices range;
    range.isRange = true;
    range.min = 100;
    range.max = 600;
    // A range has no entries of its own: the expected list takes both ends, 100 and 600, the
    // current 123, and the steps 150, 200 and 300 that fall between them, in ascending order.
    EXPECT_EQ(capture::OfferedResolutions(range, 123), (std::vector<double>{100, 123, 150, 200, 300, 600}));
}

class ScannerWindowsTest : public testing_support::ProgramDataFileTest {
protected:
    // Built after the base fixture and before each test body, so the test scanners are in place
    // before a test opens or scans from one.
    testing_support::SaneTestScanners scanners{1};
};

TEST_F(ScannerWindowsTest, TheSettingsDialogWritesItsChoicesToTheScanner) {
    // Declared before the device and the dialog, so it is destroyed after both.
    scan::ScanSession session;
    scan::ScanStatus status;
    wxString error;
    auto device = scan::ScanDevice::Open(session, "test:0", status, error);
    ASSERT_TRUE(device) << error;
    CScanSettingsDlg dialog(nullptr, *device);
    dialog.Show();
    // It opens within a screen of 1280 x 800.
    EXPECT_LE(dialog.GetSize().x, 1280);
    EXPECT_LE(dialog.GetSize().y, 800);
    // These three selections are the device's values before any change; each differs from the one
    // picked below, so the read-back at the end can't pass by accident.
    EXPECT_EQ(dialog.ModeChoice().GetStringSelection(), "Gray");
    EXPECT_EQ(dialog.ResolutionChoice().GetStringSelection(), "50 dpi");
    EXPECT_EQ(dialog.SourceChoice().GetStringSelection(), "Flatbed");
    testing_support::SaveClientAreaPng(dialog, "scanner-settings.png");
    // Setting a selection from code sends no choice event, so the new values reach the device only
    // through ApplySettings.
    dialog.ModeChoice().SetStringSelection("Color");
    dialog.ResolutionChoice().SetStringSelection("100 dpi");
    dialog.SourceChoice().SetStringSelection("Automatic Document Feeder");
    ASSERT_TRUE(dialog.ApplySettings());
    wxString mode, source;
    double dpi = 0;
    // Read back from the device rather than from the dialog's controls, which would show the picks
    // even if nothing had been written.
    device->GetStringOption("mode", mode);
    device->GetStringOption("source", source);
    device->GetNumberOption("resolution", dpi);
    EXPECT_EQ(mode, "Color");
    EXPECT_EQ(source, "Automatic Document Feeder");
    EXPECT_DOUBLE_EQ(dpi, 100);
}

TEST_F(ScannerWindowsTest, ScanRunsThroughTheDialogIntoThePictureSlots) {
    wxFrame sheet(nullptr, wxID_ANY, "Item");
    sheet.Show();
    CItemsSet item(app.GetDatabase());
    imaging::ScannedPictureSlots slots(item, 2);
    // The scanner is given the address of a local object, so the receiver is set back to null
    // before the test ends.
    imaging::GetProgramScanner().SetReceiver(&slots);
    // The user picks the feeder and scans, then closes the dialog when it comes back.
    int shown = 0;
    bool sheetDisabled = false;
    wxTimer user;
    // AcquireImage blocks while its dialog is modal; the timer still fires in the dialog's own
    // event loop and plays the user from there.
    user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CScanSettingsDlg*>(window);
            // Before ShowModal and after EndModal the dialog can still be among the top-level
            // windows, and EndModal is valid only while it is modal.
            if (!dialog || !dialog->IsModal())
                continue;
            sheetDisabled = !sheet.IsEnabled();
            // The first sighting picks the feeder and scans, and any later one cancels. If
            // ApplySettings fails, the dialog stays open and the next tick closes it, so the test
            // can't hang there.
            if (++shown == 1) {
                dialog->SourceChoice().SetStringSelection("Automatic Document Feeder");
                if (dialog->ApplySettings())
                    dialog->EndModal(wxID_OK);
            } else {
                dialog->EndModal(wxID_CANCEL);
            }
        }
    });
    user.Start(50);
    EXPECT_TRUE(capture::AcquireImage(&sheet));
    user.Stop();
    imaging::GetProgramScanner().SetReceiver(nullptr);
    EXPECT_GE(shown, 2);
    EXPECT_TRUE(sheetDisabled);
    EXPECT_TRUE(sheet.IsEnabled());
    EXPECT_EQ(capture::IsTwainReady(), 1);
    // Ten feeder pages: the current slot first, then the free ones.
    EXPECT_EQ(slots.GetFilledSlots(), (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The empty feeder at the second Scan is no failure: the dialog was closed instead.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ScannerWindowsTest, TheSourceSelectionListsTheScannersWithTheCurrentOneChosen) {
    const std::vector<scan::ScanDeviceInfo> devices = {
        {"test:0", "Noname", "frontend-tester", "virtual device"},
        {"test:1", "Noname", "frontend-tester", "virtual device"}};
    wxString shownFirst;
    // No row has index -1, so the check below fails if the timer never met the dialog.
    int shownSelection = -1;
    wxTimer user;
    user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxSingleChoiceDialog*>(window);
            if (!dialog || !dialog->IsModal())
                continue;
            // Stopped before anything else, so that no further tick answers the same dialog twice.
            user.Stop();
            // Read before SetSelection(0) below overwrites the preselected row.
            shownSelection = dialog->GetSelection();
            shownFirst = dialog->GetTitle();
            testing_support::SaveClientAreaPng(*dialog, "scanner-select-source.png");
            dialog->SetSelection(0);
            dialog->EndModal(wxID_OK);
        }
    });
    user.Start(50);
    capture::CScanSourceDialogs dialogs;
    // Row 1 is preselected and the timer picks row 0, so a result of 0 shows that the user's pick
    // is returned and not the preselection.
    EXPECT_EQ(dialogs.ChooseSource(devices, 1), 0);
    EXPECT_EQ(shownSelection, 1);
    EXPECT_EQ(shownFirst, "Select Source");
}

} // namespace
