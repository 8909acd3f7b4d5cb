// The scanner layer over SANE's own test backend: real frames through the real library.
#include "platform/scan/SaneScanner.h"
#include "tests/support/SaneTestScanners.h"

#include <gtest/gtest.h>

using namespace scan;
using testing_support::SaneTestScanners;

namespace {

// A failed open is only recorded by the EXPECT, so the null pointer still reaches the caller,
// which has to ASSERT on it before using the device. The status starts as Failed so that an Open
// that never wrote it could not pass for Good.
std::unique_ptr<ScanDevice> OpenFirst(const ScanSession& session) {
    ScanStatus status = ScanStatus::Failed;
    wxString error;
    auto device = ScanDevice::Open(session, "test:0", status, error);
    EXPECT_EQ(status, ScanStatus::Good) << error;
    return device;
}

// wxImage keeps three bytes a pixel, row after row without padding, so pixel i starts at byte 3 *
// i: in a picture 79 wide, pixel (2, 1) is i = 81 and starts at byte 243. A picture without pixels
// would give true, so callers check IsOk() first.
bool AllPixels(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char* data = image.GetData();
    for (long i = 0; i < long(image.GetWidth()) * image.GetHeight(); ++i)
        if (data[3 * i] != r || data[3 * i + 1] != g || data[3 * i + 2] != b)
            return false;
    return true;
}

} // namespace

// Each test starts SANE once: the backends keep what they read of their configuration for the
// rest of the process.
TEST(SaneScannerTest, ListsTheConfiguredDevices) {
    // Declared before the session so that it is destroyed after it; the other tests keep the same
    // order, with the device last and so released first.
    SaneTestScanners scanners(2);
    ScanSession session;
    ASSERT_TRUE(session.IsOk());
    const std::vector<ScanDeviceInfo> devices = session.ListDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "test:0");
    EXPECT_EQ(devices[1].name, "test:1");
    EXPECT_TRUE(devices[0].DisplayName().Contains("(test:0)")) << devices[0].DisplayName();
    // Starts as Good, the opposite of OpenFirst, so that the check below passes only if the
    // refused Open wrote a status of its own.
    ScanStatus status = ScanStatus::Good;
    wxString error;
    EXPECT_EQ(ScanDevice::Open(session, "test:7", status, error), nullptr);
    EXPECT_NE(status, ScanStatus::Good);
    EXPECT_FALSE(error.empty());
}

TEST(SaneScannerTest, NoDevicesGiveAnEmptyList) {
    SaneTestScanners none(0);
    ScanSession session;
    EXPECT_TRUE(session.ListDevices().empty());
}

TEST(SaneScannerTest, ReadsPagesOfEachModeIntoPictures) {
    struct ModeCase {
        const char* name;
        std::vector<std::pair<std::string, std::string>> options;
        // Solid pictures are checked pixel by pixel; patterns by having more than one colour.
        bool solidBlack, solidWhite;
    };
    // The test backend's own options, set on the open device.
    const std::vector<ModeCase> cases = {
        {"grey, black", {{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Solid black"}}, true, false},
        {"grey 16 bits, white",
         {{"mode", "Gray"}, {"depth", "16"}, {"test-picture", "Solid white"}},
         false,
         true},
        {"line art, black", {{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "Solid black"}}, true, false},
        {"colour pattern",
         {{"mode", "Color"}, {"depth", "8"}, {"test-picture", "Color pattern"}},
         false,
         false},
        {"colour in three passes",
         {{"mode", "Color"}, {"depth", "8"}, {"three-pass", "true"}, {"test-picture", "Color pattern"}},
         false,
         false},
        {"hand scanner of unknown length",
         {{"mode", "Gray"}, {"depth", "8"}, {"hand-scanner", "true"}, {"test-picture", "Solid black"}},
         true,
         false},
    };
    SaneTestScanners scanners(1);
    ScanSession session;
    for (const ModeCase& c : cases) {
        // Each case opens its own device, released at the end of the iteration before the next one
        // opens.
        auto device = OpenFirst(session);
        ASSERT_TRUE(device) << c.name;
        // Options are set in the order the case lists them, mode first: in SANE, setting one
        // option can change which others are active or what they accept.
        for (const auto& [name, value] : c.options) {
            // The value is looked at before the name: "true" goes to the bool setter, "depth" is
            // parsed to a number ("16" becomes 16.0), and the rest is set as text. A new numeric
            // option, or a "false", would be sent as text unless this choice is extended.
            const bool set = value == "true"   ? device->SetBoolOption(name, true)
                             : name == "depth" ? device->SetNumberOption(name, std::stod(value))
                                               : device->SetStringOption(name, value);
            ASSERT_TRUE(set) << c.name << ": " << name;
        }
        wxString error;
        ASSERT_EQ(device->Start(error), ScanStatus::Good) << c.name << ": " << error;
        wxImage page;
        int calls = 0;
        // The callback returns true each time, which lets the read go on, and its count shows that
        // progress was reported at least once.
        ASSERT_EQ(device->ReadPage(
                      page, [&calls](int) { return ++calls > 0; }, error),
                  ScanStatus::Good)
            << c.name << ": " << error;
        EXPECT_GT(calls, 0) << c.name;
        ASSERT_TRUE(page.IsOk()) << c.name;
        const bool handScanner = std::any_of(c.options.begin(), c.options.end(), [](const auto& option) {
            return option.first == "hand-scanner";
        });
        // 40 mm / 25.4 * 50 is about 78.7 pixels and 30 mm about 59.1; the tolerance of 2 leaves
        // room for rounding to whole pixels and lines.
        if (!handScanner) { // 40 x 30 mm at 50 dpi; a hand scanner has its own width
            EXPECT_NEAR(page.GetWidth(), 79, 2) << c.name;
            EXPECT_NEAR(page.GetHeight(), 59, 2) << c.name;
        }
        // A pattern is compared with its own first pixel, so one pixel of another colour is enough
        // to pass.
        if (c.solidBlack)
            EXPECT_TRUE(AllPixels(page, 0, 0, 0)) << c.name;
        else if (c.solidWhite)
            EXPECT_TRUE(AllPixels(page, 255, 255, 255)) << c.name;
        else
            EXPECT_FALSE(AllPixels(page, page.GetRed(0, 0), page.GetGreen(0, 0), page.GetBlue(0, 0)))
                << c.name;
    }
}

TEST(SaneScannerTest, TheFeederGivesItsPagesThenRunsEmpty) {
    SaneTestScanners scanners(1);
    ScanSession session;
    auto device = OpenFirst(session);
    ASSERT_TRUE(device);
    const ScanOptionChoices sources = device->GetChoices("source");
    ASSERT_NE(std::find(sources.texts.begin(), sources.texts.end(), "Automatic Document Feeder"),
              sources.texts.end());
    ASSERT_TRUE(device->SetStringOption("source", "Automatic Document Feeder"));
    wxString source;
    ASSERT_TRUE(device->GetStringOption("source", source));
    EXPECT_EQ(source, "Automatic Document Feeder");
    int pages = 0;
    wxString error;
    ScanStatus started;
    // Start runs before the page count is tested, so `started` holds the result that ended the
    // loop. With ten sheets the eleventh Start reports NoDocuments; a feeder that never ran empty
    // would stop at 50 with `started` still Good and fail the check below.
    while ((started = device->Start(error)) == ScanStatus::Good && pages < 50) {
        wxImage page;
        ASSERT_EQ(device->ReadPage(page, {}, error), ScanStatus::Good) << error;
        ++pages;
    }
    EXPECT_EQ(started, ScanStatus::NoDocuments);
    EXPECT_EQ(pages, 10); // the test feeder holds ten sheets
}

TEST(SaneScannerTest, AJamEndsThePageWithItsStatus) {
    {
        SaneTestScanners scanners(1);
        ScanSession session;
        auto device = OpenFirst(session);
        ASSERT_TRUE(device);
        ASSERT_TRUE(device->SetStringOption("read-return-value", "SANE_STATUS_JAMMED"));
        wxString error;
        // The jam may show at Start or only while reading, so both results go through one variable
        // and either place passes.
        ScanStatus status = device->Start(error);
        wxImage page;
        if (status == ScanStatus::Good)
            status = device->ReadPage(page, {}, error);
        EXPECT_EQ(status, ScanStatus::Jammed);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(page.IsOk());
    }
}

TEST(SaneScannerTest, ACancelledPageGivesNoPictureAndTheNextPageComes) {
    {
        SaneTestScanners scanners(1);
        ScanSession session;
        auto device = OpenFirst(session);
        ASSERT_TRUE(device);
        wxString error;
        ASSERT_EQ(device->Start(error), ScanStatus::Good);
        wxImage page;
        // Returning false from the first progress call is what cancels the page; the same device
        // and the same wxImage are then used again.
        EXPECT_EQ(device->ReadPage(
                      page, [](int) { return false; }, error),
                  ScanStatus::Cancelled);
        EXPECT_FALSE(page.IsOk());
        // The device takes a new page after the cancelled one.
        ASSERT_EQ(device->Start(error), ScanStatus::Good) << error;
        EXPECT_EQ(device->ReadPage(page, {}, error), ScanStatus::Good) << error;
    }
}

TEST(SaneScannerTest, OptionsAreReadAndSetByName) {
    SaneTestScanners scanners(1);
    ScanSession session;
    auto device = OpenFirst(session);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->HasOption("mode"));
    EXPECT_FALSE(device->HasOption("no-such-option"));
    ASSERT_TRUE(device->SetStringOption("mode", "Color"));
    wxString mode;
    ASSERT_TRUE(device->GetStringOption("mode", mode));
    EXPECT_EQ(mode, "Color");
    // A value outside the option's list has to be refused, not replaced by a near one.
    EXPECT_FALSE(device->SetStringOption("mode", "No such mode"));
    ASSERT_TRUE(device->SetNumberOption("resolution", 100));
    double resolution = 0;
    ASSERT_TRUE(device->GetNumberOption("resolution", resolution));
    EXPECT_DOUBLE_EQ(resolution, 100);
    // The same type carries both kinds of choices: the feeder test reads `texts` for a list, while
    // a numeric range sets isRange and fills min and max.
    const ScanOptionChoices range = device->GetChoices("resolution");
    EXPECT_TRUE(range.isRange);
    EXPECT_LT(range.min, range.max);
}
