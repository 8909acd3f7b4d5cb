// The webcam capture over the user-space fake cameras: the device list, starts that fail at
// each step with their texts, and snapshots written upright as JPEG files.
#include "records/pictures/WebCamCapture.h"
#include "platform/webcam/FakeVideoDevices.h"
#include "records/pictures/RecordImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/webcam/VideoDevicesScope.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>
#include <wx/filefn.h>

namespace {

using imaging::CWebCamCapture;
using imaging::WebCamDeviceEntry;
using webcam::FakeCamera;

class WebCamCaptureTest : public ::testing::Test {
protected:
    // The camera is added in the constructor's body, when the machine is already installed. That
    // works because devices are looked up on request and not when the capture object is built.
    WebCamCaptureTest() { devices.AddCamera({"/dev/video0", "Desk Camera"}); }
    webcam::FakeVideoDevices devices;
    // Declared after the machine it installs and before the capture, so the capture is destroyed
    // first, while its devices are still in place.
    testing_support::ScopedVideoDeviceSystem installed{devices};
    testing_support::TempDir folder;
    CWebCamCapture capture;
};

// Joins path and name into one text per device, which makes lists easy to compare. It reads the
// list the capture already holds and does not look at the machine again.
std::vector<wxString> Names(const CWebCamCapture& capture) {
    std::vector<WebCamDeviceEntry> entries;
    capture.GetDeviceList(entries);
    std::vector<wxString> names;
    for (const auto& entry : entries)
        names.push_back(entry.devicePath + " " + entry.friendlyName);
    return names;
}

} // namespace

TEST_F(WebCamCaptureTest, AMachineWithoutCamerasSaysSo) {
    webcam::FakeVideoDevices none;
    // Replaces the fixture's machine, which has a camera, for the length of this test.
    testing_support::ScopedVideoDeviceSystem empty(none);
    CWebCamCapture lonely;
    EXPECT_EQ(lonely.EnumerateDevices(), imaging::kCaptureFail);
    EXPECT_EQ(lonely.GetLastErrorText(), "No video capture device was detected!");
    // A made-up entry is put in first, so a call that emptied the list would show.
    std::vector<WebCamDeviceEntry> entries = {{"kept", "kept"}};
    lonely.GetDeviceList(entries);
    EXPECT_EQ(entries.size(), 1u); // not listed: the caller's list stays
}

TEST_F(WebCamCaptureTest, TheListIsTakenOnceAndAgainOnEveryStart) {
    ASSERT_EQ(capture.EnumerateDevices(), imaging::kCaptureOk);
    // Plugged in after the first listing. The second EnumerateDevices succeeds but keeps the old
    // list of one camera.
    devices.AddCamera({"/dev/video1", "Plugged In Later"});
    EXPECT_EQ(capture.EnumerateDevices(), imaging::kCaptureOk);
    EXPECT_EQ(Names(capture), (std::vector<wxString>{"/dev/video0 Desk Camera"}));
    // The capture has not listed this path yet, so the start can succeed only by listing the
    // devices again before it looks the path up.
    ASSERT_EQ(capture.StartCapture("/dev/video1"), imaging::kCaptureOk) << capture.GetLastErrorText();
    EXPECT_EQ(Names(capture),
              (std::vector<wxString>{"/dev/video0 Desk Camera", "/dev/video1 Plugged In Later"}));
    // Started while video1 is still running, without a StopCapture in between.
    ASSERT_EQ(capture.StartCapture("/dev/video0"), imaging::kCaptureOk);
    EXPECT_EQ(Names(capture).size(), 2u);
    EXPECT_EQ(devices.OpenCount(), 1); // the earlier capture was stopped first
}

TEST_F(WebCamCaptureTest, AFailedStartKeepsItsTextAndLeavesNothingOpen) {
    // One failing start: the camera put on the machine and the path asked for. The two differ only
    // in the unplugged case, where nothing is found at /dev/video7.
    struct StartCase {
        const char* name;
        FakeCamera camera;
        const char* path;
        const char* text;
    };
    // The three cameras can share one path because each case gets a machine of its own.
    FakeCamera busy{"/dev/video5", "Busy"}, refusing{"/dev/video5", "Refusing"},
        stalling{"/dev/video5", "Stalling"};
    busy.busy = true;
    refusing.refuseFormat = true;
    stalling.failStreamOn = true;
    const std::vector<StartCase> cases = {
        {"used by another program", busy, "/dev/video5",
         "Couldn't add the capture filter to the graph! If you have a working video capture device, please "
         "make "
         "sure that it is connected and is not being used by another application."},
        {"no format it can send", refusing, "/dev/video5", "Couldn't set the SampleGrabber media type!"},
        {"streaming fails", stalling, "/dev/video5",
         "Couldn't run the graph! The capture device may already be in use by another application."},
        {"device unplugged", FakeCamera{}, "/dev/video7",
         "The chosen video capture device is no longer connected!"},
    };
    for (const StartCase& c : cases) {
        webcam::FakeVideoDevices machine;
        machine.AddCamera(c.camera);
        testing_support::ScopedVideoDeviceSystem scope(machine);
        CWebCamCapture camera;
        // A failed start returns a negative code, so the sign is tested and not one particular
        // value.
        EXPECT_LT(camera.StartCapture(c.path), 0) << c.name;
        EXPECT_EQ(camera.GetLastErrorText(), c.text) << c.name;
        EXPECT_FALSE(camera.IsRunning()) << c.name;
        // A start can fail after the device has been opened, as when streaming is refused, so it
        // must undo its earlier steps. A device left open or a buffer left mapped would show in
        // these two counts.
        EXPECT_EQ(machine.OpenCount(), 0) << c.name;
        EXPECT_EQ(machine.MappedCount(), 0) << c.name;
        // No snapshot and no new error while stopped.
        EXPECT_FALSE(camera.SaveFrameAsJpeg(folder.File("never.jpg"))) << c.name;
        EXPECT_EQ(camera.GetLastErrorText(), c.text) << c.name;
        EXPECT_FALSE(wxFileExists(folder.File("never.jpg"))) << c.name;
    }
}

TEST_F(WebCamCaptureTest, SnapshotsAreUprightJpegFilesOfTheFrameSize) {
    // The same checks run for a packed YUV and a plain RGB camera, so both ways to a finished
    // picture are covered.
    for (std::uint32_t format : {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_RGB24}) {
        webcam::FakeVideoDevices machine;
        machine.AddCamera({"/dev/video0", "Camera", format, 640, 480});
        testing_support::ScopedVideoDeviceSystem scope(machine);
        CWebCamCapture camera;
        ASSERT_EQ(camera.EnumerateDevices(), imaging::kCaptureOk);
        ASSERT_EQ(camera.StartCapture("/dev/video0"), imaging::kCaptureOk) << camera.GetLastErrorText();
        unsigned width = 0, height = 0;
        unsigned short bytes = 0;
        EXPECT_TRUE(camera.GetFrameSize(width, height, bytes));
        EXPECT_EQ(width, 640u);
        EXPECT_EQ(height, 480u);
        // Three bytes per pixel for both formats: YUYV itself uses two, so the size describes the
        // converted frame and not what the camera sends.
        EXPECT_EQ(bytes, 3u);
        // The format is part of the name, so the second round cannot pass by reading the first
        // round's file.
        const wxString path = folder.File(wxString::Format("snap%u.jpg", format));
        ASSERT_TRUE(camera.SaveFrameAsJpeg(path)) << camera.GetLastErrorText();
        const wxImage snapshot = imaging::LoadImageFile(path);
        ASSERT_TRUE(snapshot.IsOk());
        EXPECT_EQ(snapshot.GetWidth(), 640);
        EXPECT_EQ(snapshot.GetHeight(), 480);
        // The camera's top half is red.
        EXPECT_GT(snapshot.GetRed(320, 10), 200);
        EXPECT_LT(snapshot.GetBlue(320, 10), 60);
        EXPECT_GT(snapshot.GetBlue(320, 470), 200);
        EXPECT_LT(snapshot.GetRed(320, 470), 60);
        wxImage preview;
        EXPECT_TRUE(camera.TakePreviewFrame(preview));
        EXPECT_EQ(preview.GetSize(), wxSize(640, 480));
        camera.StopCapture();
        // The width still holds 640 from the running capture, so the zero below shows that the
        // failing call clears it.
        EXPECT_FALSE(camera.GetFrameSize(width, height, bytes));
        EXPECT_EQ(width, 0u);
        EXPECT_EQ(machine.OpenCount(), 0);
        EXPECT_EQ(machine.MappedCount(), 0);
    }
}

TEST_F(WebCamCaptureTest, ASnapshotThatCannotBeWrittenLeavesNoFile) {
    // The capture is running, so the failure below comes from writing into a folder that does not
    // exist and not from a missing frame.
    ASSERT_EQ(capture.StartCapture("/dev/video0"), imaging::kCaptureOk);
    const wxString path = folder.File("missing-folder/snap.jpg");
    EXPECT_FALSE(capture.SaveFrameAsJpeg(path));
    EXPECT_EQ(capture.GetLastErrorText(), "GdiPlus error: unable to save bitmap!");
    EXPECT_FALSE(wxFileExists(path));
}
