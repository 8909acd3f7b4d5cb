// The webcam layer over the user-space fake camera: the same ioctl sequence a real camera gets.
#include "platform/webcam/VideoCapture.h"
#include "platform/webcam/FakeVideoDevices.h"
#include "platform/webcam/PixelFormats.h"
#include "tests/support/webcam/VideoDevicesScope.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <linux/videodev2.h>

using namespace webcam;

namespace {

// The colour at a pixel of a top-down RGB24 frame.
std::array<int, 3> At(const std::vector<std::uint8_t>& rgb, unsigned width, unsigned x, unsigned y) {
    // Rows are packed with no padding, three bytes a pixel: in a frame 2 pixels wide, x 1 of row 0
    // starts at byte 3. Nothing is range-checked, so callers make sure of the buffer's size first.
    const std::size_t i = (std::size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Allows 3 steps a channel, since colours that went through 8-bit YUV come back rounded.
bool Near(const std::array<int, 3>& colour, int r, int g, int b) {
    return std::abs(colour[0] - r) <= 3 && std::abs(colour[1] - g) <= 3 && std::abs(colour[2] - b) <= 3;
}

} // namespace

TEST(PixelFormatsTest, YuyvFramesBecomeRgb) {
    struct Colour {
        const char* name;
        std::uint8_t r, g, b;
    };
    const std::vector<Colour> colours = {
        {"black", 0, 0, 0},   {"white", 255, 255, 255}, {"red", 255, 0, 0},
        {"green", 0, 255, 0}, {"blue", 0, 0, 255},      {"grey", 128, 128, 128},
    };
    for (const Colour& c : colours) {
        std::uint8_t y, u, v;
        RgbToYuv(c.r, c.g, c.b, y, u, v);
        // Two pixels of one line plus two bytes of padding.
        const std::vector<std::uint8_t> yuyv = {y, u, y, v, 0xEE, 0xEE};
        std::vector<std::uint8_t> rgb(6);
        // The second argument counts the padding too: 6 bytes, though the two pixels take only 4.
        // An 0xEE taken for picture data would throw the colours off.
        YuyvToRgb24(yuyv.data(), yuyv.size(), 2, 1, rgb.data());
        EXPECT_TRUE(Near(At(rgb, 2, 0, 0), c.r, c.g, c.b)) << c.name;
        EXPECT_TRUE(Near(At(rgb, 2, 1, 0), c.r, c.g, c.b)) << c.name;
    }
    // Two pixels and one byte of padding. Reordering channels loses nothing, so this result is
    // compared exactly: 3, 2, 1 becomes 1, 2, 3.
    const std::vector<std::uint8_t> bgr = {3, 2, 1, 6, 5, 4, 0};
    std::vector<std::uint8_t> rgb(6);
    Bgr24ToRgb24(bgr.data(), bgr.size(), 2, 1, rgb.data());
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(VideoCaptureTest, ListsTheNodesThatCaptureVideo) {
    FakeVideoDevices devices;
    devices.AddCamera({"/dev/video0", "Front Camera"});
    FakeCamera metadata{"/dev/video1", "Front Camera (metadata)"};
    metadata.captures = false;
    devices.AddCamera(metadata);
    FakeCamera busy{"/dev/video2", "Busy Camera"};
    busy.busy = true;
    devices.AddCamera(busy);
    // ListCaptureDevices takes no device argument and reaches the fake through this scope.
    // Declared after the devices, the scope ends before they are destroyed.
    testing_support::ScopedVideoDeviceSystem installed(devices);
    const std::vector<VideoDeviceEntry> entries = ListCaptureDevices();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/dev/video0");
    EXPECT_EQ(entries[0].friendlyName, "Front Camera");
    EXPECT_EQ(entries[1].path, "/dev/video2"); // a busy camera is still listed
    // Listing must give back every node it opened to query.
    EXPECT_EQ(devices.OpenCount(), 0);
}

TEST(VideoCaptureTest, FramesOfEachFormatArriveUprightAsRgb) {
    struct FormatCase {
        const char* name;
        std::uint32_t format;
        unsigned width, height;
    };
    const std::vector<FormatCase> cases = {
        {"YUYV", V4L2_PIX_FMT_YUYV, 640, 480},
        {"RGB24", V4L2_PIX_FMT_RGB24, 320, 240},
        {"BGR24 with an odd width", V4L2_PIX_FMT_BGR24, 175, 100},
    };
    for (const FormatCase& c : cases) {
        // Each format gets its own devices. The stream, declared last, is destroyed first, while
        // its devices still exist.
        FakeVideoDevices devices;
        devices.AddCamera({"/dev/video0", "Camera", c.format, c.width, c.height});
        testing_support::ScopedVideoDeviceSystem installed(devices);
        VideoStream stream;
        // Starts as a failure so that the check for None below proves a successful Open writes it.
        StartFailure failure = StartFailure::Stream;
        int error = -1;
        ASSERT_TRUE(stream.Open("/dev/video0", failure, error)) << c.name << ": " << error;
        EXPECT_EQ(failure, StartFailure::None) << c.name;
        EXPECT_EQ(stream.GetWidth(), c.width) << c.name;
        EXPECT_EQ(stream.GetHeight(), c.height) << c.name;
        EXPECT_EQ(stream.GetPixelFormat(), c.format) << c.name;
        std::vector<std::uint8_t> rgb;
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_TRUE(stream.TakeLatestFrame(rgb, 100)) << c.name << " frame " << frame;
        // Stops here on a wrong size, because At would read past the end of a short frame. The
        // odd-width case expects 175 * 100 * 3 = 52500 bytes.
        ASSERT_EQ(rgb.size(), std::size_t(c.width) * c.height * 3) << c.name;
        // The camera's top half is red, its bottom half blue.
        EXPECT_TRUE(Near(At(rgb, c.width, 0, 0), 255, 0, 0)) << c.name;
        // The right end of the last red row, 239 of 480. Together with the top left pixel and the
        // blue bottom row it catches a flipped picture, swapped red and blue, and lines that drift
        // sideways.
        EXPECT_TRUE(Near(At(rgb, c.width, c.width - 1, c.height / 2 - 1), 255, 0, 0)) << c.name;
        EXPECT_TRUE(Near(At(rgb, c.width, 1, c.height - 1), 0, 0, 255)) << c.name;
        // Closed by hand so that open nodes and mapped buffers can be counted before the
        // destructor could tidy up.
        stream.Close();
        EXPECT_EQ(devices.OpenCount(), 0) << c.name;
        EXPECT_EQ(devices.MappedCount(), 0) << c.name;
    }
}

TEST(VideoCaptureTest, AFailedStartNamesItsStepAndLeavesNothingOpen) {
    struct FailureCase {
        const char* name;
        FakeCamera camera;
        const char* path;
        StartFailure failure;
        int error;
    };
    // Each camera fails in one way only and otherwise keeps its defaults, among them the path
    // /dev/video0 that the cases open.
    FakeCamera busy, refusing, stalling;
    busy.busy = true;
    refusing.refuseFormat = true;
    stalling.failStreamOn = true;
    // A busy camera can still be opened, so its EBUSY is expected from the format step, not from
    // Open. Only the first case fails at opening, as its path has no camera.
    const std::vector<FailureCase> cases = {
        {"no such node", FakeCamera{}, "/dev/video9", StartFailure::Open, ENOENT},
        {"busy camera", busy, "/dev/video0", StartFailure::Format, EBUSY},
        {"format refused", refusing, "/dev/video0", StartFailure::Format, EINVAL},
        {"streaming fails", stalling, "/dev/video0", StartFailure::Stream, EIO},
    };
    for (const FailureCase& c : cases) {
        FakeVideoDevices devices;
        devices.AddCamera(c.camera);
        testing_support::ScopedVideoDeviceSystem installed(devices);
        VideoStream stream;
        // Both results start as success, the opposite of what is expected, so an Open that failed
        // without filling them in would be noticed.
        StartFailure failure = StartFailure::None;
        int error = 0;
        EXPECT_FALSE(stream.Open(c.path, failure, error)) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(stream.IsOpen()) << c.name;
        EXPECT_EQ(devices.OpenCount(), 0) << c.name;
        EXPECT_EQ(devices.MappedCount(), 0) << c.name;
        std::vector<std::uint8_t> rgb;
        // A stream that never started has to refuse a frame rather than touch buffers it doesn't
        // have.
        EXPECT_FALSE(stream.TakeLatestFrame(rgb, 0)) << c.name;
    }
}
