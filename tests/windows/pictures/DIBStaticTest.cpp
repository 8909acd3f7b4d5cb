// The DIB box on the display: the cross without a DIB, a small DIB at its own size in the
// middle, a larger one scaled to fit (pixel probes of an offscreen render), loading from files
// and streams, and screenshots.
#include "widgets/pictures/DIBStatic.h"
#include "records/pictures/PackedDib.h"
#include "tests/windows/pictures/PaneFixtures.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/wfstream.h>

namespace {

using namespace testing_support;

// The display box is checked by painting it into an image and reading single pixels at worked-out
// positions. The fixture hosts the box in a real frame at a fixed size, test pictures are written
// as bitmap files and loaded back, and the probes compare colours with a small tolerance. These
// four colours differ by far more than that tolerance, so a quarter drawn in the wrong place or
// mirrored fails its probe.
const wxColour kRed(220, 30, 30), kBlue(30, 30, 220), kGreen(30, 160, 30), kYellow(230, 200, 20);

// Four quarters: red, green over blue, yellow.
wxImage Quarters(int width, int height) {
    // Red fills everything first; the three calls below overwrite all but the top left quarter.
    wxImage image = SolidPicture(width, height, kRed);
    // Subtracting the half instead of reusing it covers odd sizes too: a width of 5 splits into 2
    // and 3, leaving no red column at the right.
    image.SetRGB(wxRect(width / 2, 0, width - width / 2, height / 2), kGreen.Red(), kGreen.Green(),
                 kGreen.Blue());
    image.SetRGB(wxRect(0, height / 2, width / 2, height - height / 2), kBlue.Red(), kBlue.Green(),
                 kBlue.Blue());
    image.SetRGB(wxRect(width / 2, height / 2, width - width / 2, height - height / 2), kYellow.Red(),
                 kYellow.Green(), kYellow.Blue());
    return image;
}

// Fixes the box at 102 x 82 for each test, because the probe coordinates are absolute. Inside a
// one-pixel margin that leaves a drawing area of 100 x 80.
class DIBStaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "DIB");
        auto* panel = new wxPanel(frame);
        box = new CDIBStatic(panel, wxID_ANY, wxDefaultPosition, wxSize(102, 82));
        // Keeps the sizer from giving the box another size than the probes expect.
        box->SetMinSize(wxSize(102, 82));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(box, 0, wxALL, 12);
        panel->SetSizer(sizer);
        // 102 + 2 * 12 = 126 and 82 + 2 * 12 = 106: the box plus its border fills the client area
        // exactly.
        frame->SetClientSize(126, 106);
        frame->Show();
        Pump();
        // A border around the box would shrink its client area and shift every probe, so the setup
        // fails here first.
        ASSERT_EQ(box->GetClientSize(), wxSize(102, 82));
    }
    void TearDown() override {
        // Destroying the frame also deletes the panel and the box, its children. The deletion of a
        // top-level window is deferred, hence the event pump afterwards.
        frame->Destroy();
        Pump();
    }
    wxImage Render() {
        // Paints through the box's own routine, passing the current validity, so the same helper
        // yields the cross or the picture.
        return RenderOffscreen(box->GetClientSize(),
                               [this](wxDC& dc) { box->PaintDib(dc, box->IsValidDib()); });
    }
    wxString WriteBmp(const wxString& name, const wxImage& picture) {
        const wxString path = dir.File(name);
        // EXPECT, not ASSERT: a fatal assertion can't be used in a function that returns a value.
        EXPECT_TRUE(imaging::WriteDibToFile(path, imaging::DibFromImage(picture)));
        return path;
    }
    void ExpectProbes(const wxImage& image, const char* what,
                      std::initializer_list<std::pair<wxPoint, wxColour>> probes) {
        // Failures don't stop the loop, so one run reports each wrong pixel with its position and
        // colour.
        for (const auto& [point, colour] : probes)
            EXPECT_TRUE(Near(Pixel(image, point.x, point.y), colour, 10))
                << what << " at " << point.x << "," << point.y << ": "
                << Describe(Pixel(image, point.x, point.y));
    }
    TempDir dir;
    wxFrame* frame = nullptr;
    CDIBStatic* box = nullptr;
};

TEST_F(DIBStaticTest, CrossWithoutADib) {
    EXPECT_FALSE(box->IsValidDib());
    EXPECT_TRUE(box->DoRealizePalette(false));
    // The drawing area is (1,1)-(101,81): both diagonals, white elsewhere.
    const wxImage image = Render();
    EXPECT_LT(Pixel(image, 51, 41).Red(), 100) << "the middle of the cross";
    // The diagonal drops 80 pixels over 100, so 10 pixels in from the left it is 8 down: (1 + 10,
    // 1 + 8). The next probe mirrors this on the right.
    EXPECT_LT(Pixel(image, 11, 9).Red(), 100) << "near the top left corner";
    EXPECT_LT(Pixel(image, 90, 9).Red(), 100) << "near the top right corner";
    ExpectProbes(image, "cross", {{{51, 10}, *wxWHITE}, {{10, 41}, *wxWHITE}, {{51, 75}, *wxWHITE}});
    EXPECT_FALSE(box->LoadDib(dir.File("missing.bmp")));
    EXPECT_FALSE(box->IsValidDib());
    SaveClientAreaPng(*frame, "imaging-dib-static-cross.png");
}

TEST_F(DIBStaticTest, SmallDibsAtTheirOwnSizeLargerOnesScaledToFit) {
    // 40 x 20 is smaller both ways: 1:1 at (31,31)-(71,51).
    ASSERT_TRUE(box->LoadDib(WriteBmp("small.bmp", Quarters(40, 20))));
    EXPECT_TRUE(box->IsValidDib());
    EXPECT_FALSE(box->DoRealizePalette(false)) << "24 bits: no palette to realise";
    // Probes come in pairs on both sides of an edge, such as x = 70 inside and 71 outside, so a
    // shift or a stretch by one pixel shows.
    ExpectProbes(Render(), "small",
                 {{{31, 31}, kRed},
                  {{70, 31}, kGreen},
                  {{31, 50}, kBlue},
                  {{70, 50}, kYellow},
                  {{30, 40}, *wxWHITE},
                  {{71, 40}, *wxWHITE},
                  {{50, 30}, *wxWHITE},
                  {{50, 51}, *wxWHITE}});

    // Exactly as wide as the area: scaled, though the size stays; 100 x 40 sits at (1,21).
    ASSERT_TRUE(box->LoadDib(WriteBmp("wide.bmp", Quarters(100, 40))));
    // Centred vertically, 1 + (80 - 40) / 2 = 21, so row 20 is still white and row 60 is the last
    // of the picture.
    ExpectProbes(Render(), "as wide", {{{1, 21}, kRed}, {{100, 60}, kYellow}, {{50, 20}, *wxWHITE}});

    // 200 x 100 in 100 x 80: the width decides, (1,16)-(101,66).
    wxFFileInputStream in(WriteBmp("large.bmp", Quarters(200, 100)));
    // Loads through the stream overload and replaces the DIB from the file before.
    ASSERT_TRUE(box->LoadDib(in));
    const wxImage image = Render();
    // Halved to 100 x 50, the top is 1 + (80 - 50) / 2 = 16. The probes stay a little off the
    // edges on both sides.
    ExpectProbes(image, "large",
                 {{{2, 17}, kRed},
                  {{99, 17}, kGreen},
                  {{2, 64}, kBlue},
                  {{99, 64}, kYellow},
                  {{50, 14}, *wxWHITE},
                  {{50, 67}, *wxWHITE}});
    SaveClientAreaPng(*frame, "imaging-dib-static.png");

    // What the window paints is what the render shows.
    Pump();
    wxBitmap shot(box->GetClientSize());
    {
        // The inner scope ends the memory DC, which releases the bitmap before it is converted to
        // an image below.
        wxMemoryDC memory(shot);
        wxClientDC client(box);
        memory.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &client, 0, 0);
    }
    ExpectProbes(shot.ConvertToImage(), "on the window",
                 {{{2, 17}, kRed}, {{99, 64}, kYellow}, {{50, 14}, *wxWHITE}});
}

} // namespace
