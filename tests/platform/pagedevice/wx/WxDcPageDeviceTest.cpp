// The page device over a drawing context and the printout that plays a paged job: pages drawn
// on a memory bitmap land where their millimetres say, and the printout places the printable
// area of the paper at the printer's page corner.
#include "platform/pagedevice/wx/WxDcPageDevice.h"
#include "platform/pagedevice/wx/PagedPrintout.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace {

using namespace pagedevice;

const Color kBlack{};

struct Canvas {
    explicit Canvas(int w, int h) : bitmap(w, h, 24), dc(bitmap) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxImage Image() {
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

bool IsDark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

bool IsWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 240 && image.GetGreen(x, y) > 240 && image.GetBlue(x, y) > 240;
}

int DarkPixelsIn(const wxImage& image, const wxRect& box) {
    int count = 0;
    for (int y = box.y; y < box.GetBottom(); ++y)
        for (int x = box.x; x < box.GetRight(); ++x)
            count += IsDark(image, x, y);
    return count;
}

void SaveScreenshot(const wxImage& image, const wxString& name) {
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(image.SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + name, wxBITMAP_TYPE_PNG));
}

TEST(WxDcPageDevice, PlacesMillimetresByTheMappingAndClips) {
    Canvas canvas(300, 300);
    DcMapping mapping; // 2 pixels per millimetre, page corner at (20, 10)
    mapping.originX = 20;
    mapping.originY = 10;
    mapping.unitsPerMmX = mapping.unitsPerMmY = 2;
    WxDcPageDevice device(canvas.dc, mapping);
    ASSERT_TRUE(device.BeginPage(140, 140));
    device.DrawRect({10, 10, 20, 20}, &kBlack, nullptr, 0);
    device.PushClip({50, 0, 10, 100}); // only 50..60 mm of the next box shows
    device.DrawRect({40, 10, 40, 20}, &kBlack, nullptr, 0);
    device.PopClip();
    device.DrawLine(0, 80, 100, 80, kBlack, 1.0);
    TextStyle style;
    style.font.sizePt = 24;
    device.DrawText("Printed", style, {0, 90, 100, 20});
    ASSERT_TRUE(device.EndPage());
    EXPECT_TRUE(device.Finish());
    EXPECT_EQ(device.PagesDrawn(), 1);

    const wxImage image = canvas.Image();
    SaveScreenshot(image, "pagedevice-wx-memorydc.png");
    EXPECT_TRUE(IsDark(image, 20 + 2 * 20, 10 + 2 * 20)) << "inside the first box";
    EXPECT_TRUE(IsWhite(image, 20 + 2 * 5, 10 + 2 * 5)) << "above left of it";
    EXPECT_TRUE(IsDark(image, 20 + 2 * 55, 10 + 2 * 20)) << "inside the clip";
    EXPECT_TRUE(IsWhite(image, 20 + 2 * 45, 10 + 2 * 20)) << "left of the clip";
    EXPECT_TRUE(IsWhite(image, 20 + 2 * 70, 10 + 2 * 20)) << "right of the clip";
    EXPECT_TRUE(IsDark(image, 20 + 2 * 50, 10 + 2 * 80)) << "on the line";
    EXPECT_GT(DarkPixelsIn(image, {20, 10 + 2 * 90, 200, 40}), 100) << "the text";
}

TEST(WxDcPageDevice, DrawsRichTextWithItsSpansSizesAsTheSavedPageDoes) {
    Canvas canvas(200, 100);
    DcMapping mapping; // 2 pixels per millimetre
    mapping.unitsPerMmX = mapping.unitsPerMmY = 2;
    WxDcPageDevice device(canvas.dc, mapping);
    ASSERT_TRUE(device.BeginPage(100, 50));
    TextSpan big{"Big"};
    big.scale = 4.0;
    device.DrawRichText({{{big}, Align::Left}}, TextStyle{}, {0, 0, 100, 40});
    ASSERT_TRUE(device.EndPage());
    const wxImage image = canvas.Image();
    // Ten-point text is over within 5 mm; at four times the size its letters reach below 8 mm.
    EXPECT_GT(DarkPixelsIn(image, {0, 2 * 8, 200, 2 * 12}), 20);
}

TEST(WxDcPageDevice, HonoursTheContextsOwnScaleAndDrawsPictures) {
    testing_support::TempDir dir;
    wxImage red(8, 8);
    red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString picture = dir.File("red.png");
    ASSERT_TRUE(red.SaveFile(picture, wxBITMAP_TYPE_PNG));

    Canvas canvas(200, 200);
    canvas.dc.SetUserScale(0.5, 0.5); // as a preview shrinks the printer's pixels
    WxDcPageDevice device(canvas.dc, DcMapping::ForResolution(254, 254)); // 10 units per mm
    ASSERT_TRUE(device.BeginPage(40, 40));
    EXPECT_TRUE(device.DrawImage(picture, {10, 10, 10, 10}));
    EXPECT_FALSE(device.DrawImage(dir.File("missing.png"), {0, 0, 10, 10}));
    device.EndPage();
    const wxImage image = canvas.Image();
    // 15 mm = 150 units = 75 pixels at half scale.
    EXPECT_EQ(image.GetRed(75, 75), 255);
    EXPECT_LT(image.GetGreen(75, 75), 20);
    EXPECT_TRUE(IsWhite(image, 40, 40));
}

TEST(WxDcPageDevice, RefusesPagesAfterFinishAndMeasuresLikeTheOtherDevices) {
    Canvas canvas(50, 50);
    WxDcPageDevice device(canvas.dc, DcMapping{});
    const Size size = device.MeasureText("Width", TextStyle{}, 0);
    EXPECT_GT(size.width, 5.0);
    EXPECT_LT(size.height, 6.0);
    ASSERT_TRUE(device.BeginPage(10, 10));
    EXPECT_FALSE(device.BeginPage(10, 10)) << "a page is open";
    EXPECT_TRUE(device.Finish());
    EXPECT_FALSE(device.BeginPage(10, 10));
}

// A job of two pages that fills the printable area with a black box and remembers what the
// printout told it.
class BoxJob : public PagedJob {
public:
    int PreparePages(const PageGeometry& geometry) override {
        prepared = geometry;
        return 2;
    }
    bool DrawPage(int page, PageDevice& device, const PageGeometry& geometry) override {
        pagesDrawn.push_back(page);
        const Rect& p = geometry.printable;
        device.DrawRect({p.left, p.top, 10, 10}, &kBlack, nullptr, 0);
        return true;
    }
    PageGeometry prepared;
    std::vector<int> pagesDrawn;
};

TEST(PagedPrintout, PlaysPagesWithThePrintableAreaAtThePrintersCorner) {
    // A printer of 100 dots per inch whose printable page starts 20 dots inside the paper.
    BoxJob job;
    PageMarginsMm margins{25.4, 0, 0, 0}; // one inch on the left, none elsewhere
    PagedPrintout printout(job, "Job", margins);
    Canvas canvas(800, 1100);
    printout.SetPPIPrinter(100, 100);
    printout.SetPPIScreen(100, 100);
    printout.SetPageSizePixels(800, 1100);
    printout.SetPaperRectPixels(wxRect(-20, -20, 840, 1140));
    printout.SetPageSizeMM(203, 279);
    printout.SetDC(&canvas.dc);

    printout.OnPreparePrinting();
    EXPECT_EQ(printout.PageCount(), 2);
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(3));
    int minPage, maxPage, from, to;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 2);

    const PageGeometry& g = job.prepared;
    EXPECT_NEAR(g.paperWidthMm, 840 * 0.254, 1e-6);
    EXPECT_NEAR(g.printable.left, 25.4, 1e-6) << "the page margin is wider than the hardware's";
    EXPECT_NEAR(g.printable.top, 20 * 0.254, 1e-6) << "no margin: the printer's own edge";
    EXPECT_NEAR(g.printable.Right(), 820 * 0.254, 1e-6);
    EXPECT_FALSE(g.landscape);

    ASSERT_TRUE(printout.OnPrintPage(1));
    EXPECT_FALSE(printout.OnPrintPage(3)) << "no such page";
    EXPECT_EQ(job.pagesDrawn, std::vector<int>{1});
    const wxImage image = canvas.Image();
    SaveScreenshot(image, "pagedevice-wx-printout.png");
    // One inch from the paper's edge is 100 - 20 dots from the printable page's corner.
    EXPECT_TRUE(IsDark(image, 80 + 5, 5));
    EXPECT_TRUE(IsWhite(image, 75, 5));
    EXPECT_TRUE(IsWhite(image, 80 + 5, 45)) << "the box is 10 mm (39 dots) high";
}

} // namespace
