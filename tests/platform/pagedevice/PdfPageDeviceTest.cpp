// The program's own PDF files: a page written to PDF looks, when a reader renders it, as the same
// page drawn into a picture; its fonts are embedded cut down to the glyphs shown, and a reader
// gets back the text of every glyph, ligatures and accented letters included.
#include "platform/pagedevice/CairoPageDevice.h"
#include "platform/pagedevice/PdfFile.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/pagedevice/TrueTypeFont.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <set>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

using namespace pagedevice;
using testing_support::PdfFonts;
using testing_support::PdfText;
using testing_support::PdfWord;
using testing_support::PdfWords;
using testing_support::RenderPdfPage;
using testing_support::TempDir;

constexpr int kDotsPerInch = 100;

// One page with each kind of drawing the devices have.
void DrawSamplePage(PageDevice& device, const wxString& picture) {
    ASSERT_TRUE(device.BeginPage(120, 90));
    TextStyle big;
    big.font.sizePt = 36;
    device.DrawText(wxString::FromUTF8("Éé Å"), big, {5, 3, 80, 16});
    TextStyle plain;
    device.DrawText("A short cell", plain, {5, 22, 50, 5});
    TextStyle right = plain;
    right.wrap = false;
    right.align = Align::Right;
    device.DrawText("1,234.56", right, {60, 22, 50, 5});
    TextStyle wrapped;
    wrapped.font.family = "Serif";
    device.DrawText("A longer text that wraps over a few lines of its narrow box, office work included", wrapped,
                    {5, 30, 45, 20});
    TextStyle underlined = plain;
    underlined.underline = true;
    underlined.font.bold = true;
    underlined.color = Color::FromRgb(200, 0, 0);
    device.DrawText("Underlined", underlined, {60, 30, 50, 6});
    TextStyle turned = plain;
    turned.angleDegrees = 90;
    device.DrawText("Turned", turned, {112, 60, 25, 6});
    device.DrawRichText({{{{"Bold ", true}, {"and italic", false, true}, {" rule", false, false, true}}, Align::Left}},
                        plain, {60, 40, 50, 6});
    const Color black, grey = Color::FromRgb(180, 180, 220);
    device.DrawRect({5, 55, 40, 10}, &grey, &black, 0.4);
    device.DrawLine(5, 70, 60, 70, black, 0.5);
    device.DrawDashedLine(5, 74, 60, 74, black, 0.5, LineDash::Dash);
    EXPECT_TRUE(device.DrawImage(picture, {65, 52, 30, 30}));
    // Left half green, right half blue, in rows of RGB bytes.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.insert(pixels.end(), {0, static_cast<unsigned char>(x < 8 ? 200 : 0),
                                         static_cast<unsigned char>(x < 8 ? 0 : 200)});
    EXPECT_TRUE(device.DrawPixels(pixels.data(), 16, 16, {100, 80, 8, 8}));
    device.PushClip({5, 80, 20, 4});
    device.DrawRect({0, 0, 120, 90}, &black, nullptr, 0);
    device.PopClip();
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.Finish());
}

// The mean brightness of each block of the picture, so that two renderers' smoothing of edges
// does not count while a shape out of place, mirrored or missing does.
std::vector<double> Blocks(const wxImage& image, int block) {
    std::vector<double> means;
    for (int top = 0; top + block <= image.GetHeight(); top += block)
        for (int left = 0; left + block <= image.GetWidth(); left += block) {
            double sum = 0;
            for (int y = top; y < top + block; ++y)
                for (int x = left; x < left + block; ++x)
                    sum += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
            means.push_back(sum / (3.0 * block * block));
        }
    return means;
}

// The mean difference of the two pictures' blocks of about 1.5 mm.
double MeanBlockDifference(const wxImage& a, const wxImage& b) {
    const std::vector<double> blocksOfA = Blocks(a, 6), blocksOfB = Blocks(b, 6);
    EXPECT_EQ(blocksOfA.size(), blocksOfB.size());
    double total = 0;
    for (size_t i = 0; i < blocksOfA.size() && i < blocksOfB.size(); ++i)
        total += std::abs(blocksOfA[i] - blocksOfB[i]);
    return blocksOfA.empty() ? 0 : total / blocksOfA.size();
}

class PdfPageDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxInitAllImageHandlers();
        picture_ = dir_.File("picture.png");
        wxImage image(40, 20);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 20; ++y)
                image.SetRGB(x, y, x < 20 ? 0 : 255, 0, x < 20 ? 255 : 0);
        ASSERT_TRUE(image.SaveFile(picture_, wxBITMAP_TYPE_PNG));
    }
    // The PDF's first page as a reader renders it and the picture device's page, each written
    // into the screenshots (`name`-as-read.png and `name`-as-picture.png); they are of one size.
    void ReadBoth(const wxString& pdf, const wxString& png, const wxString& name, wxImage& read,
                  wxImage& drawn) {
        const wxString rendered = dir_.File(name + "-read.png");
        ASSERT_TRUE(RenderPdfPage(pdf, 1, kDotsPerInch, rendered));
        read.LoadFile(rendered);
        drawn.LoadFile(png);
        ASSERT_TRUE(read.IsOk() && drawn.IsOk());
        wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        read.SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + name + "-as-read.png", wxBITMAP_TYPE_PNG);
        drawn.SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + name + "-as-picture.png", wxBITMAP_TYPE_PNG);
        ASSERT_NEAR(read.GetWidth(), drawn.GetWidth(), 1);
        ASSERT_NEAR(read.GetHeight(), drawn.GetHeight(), 1);
    }
    TempDir dir_;
    wxString picture_;
};

TEST_F(PdfPageDeviceTest, APageLooksAsTheSamePageDrawnIntoAPicture) {
    const wxString pdf = dir_.File("sample.pdf"), png = dir_.File("sample.png");
    DrawSamplePage(*PdfPageDevice::Create(pdf), picture_);
    DrawSamplePage(*CairoPageDevice::CreatePng(png, kDotsPerInch), picture_);
    wxImage fromPdf, fromCairo;
    ASSERT_NO_FATAL_FAILURE(ReadBoth(pdf, png, "pdf-page", fromPdf, fromCairo));
    // Blocks of about 1.5 mm: a glyph, a line or a picture one block away shows.
    const std::vector<double> a = Blocks(fromPdf, 6), b = Blocks(fromCairo, 6);
    ASSERT_EQ(a.size(), b.size());
    double worst = 0, total = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        total += std::abs(a[i] - b[i]);
        if (std::abs(a[i] - b[i]) > worst) {
            worst = std::abs(a[i] - b[i]);
            worstAt = i;
        }
    }
    const int perRow = fromCairo.GetWidth() / 6;
    // Edges of pictures are smoothed by one and not by the other: no block differs by more than
    // that, and the page as a whole hardly at all.
    EXPECT_LT(total / a.size(), 2.0);
    EXPECT_LT(worst, 64) << "block " << worstAt % perRow << "," << worstAt / perRow << " differs by " << worst;
}

TEST_F(PdfPageDeviceTest, EmbedsEachFaceCutDownToItsGlyphsWithTheirTexts) {
    const wxString pdf = dir_.File("fonts.pdf");
    DrawSamplePage(*PdfPageDevice::Create(pdf), picture_);

    // Four faces: the sans (regular, bold, oblique) and the serif; each embedded, cut down, with the
    // text of its glyphs.
    const std::string fonts = PdfFonts(pdf);
    int faces = 0;
    for (size_t at = fonts.find("CID TrueType"); at != std::string::npos; at = fonts.find("CID TrueType", at + 1)) {
        ++faces;
        const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
        EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
    }
    EXPECT_EQ(faces, 4) << fonts;
    // A few kilobytes of each face, where the whole files are hundreds.
    EXPECT_LT(wxFileName::GetSize(pdf).ToULong(), 120000u);

    const std::string text = PdfText(pdf);
    for (const char* shown : {"Éé Å", "A short cell", "1,234.56", "office work", "Underlined", "Bold and italic rule"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;

    // The underline: a row of red under the red text, as long as the word.
    const wxString rendered = dir_.File("underlined.png");
    ASSERT_TRUE(RenderPdfPage(pdf, 1, kDotsPerInch, rendered));
    const wxImage page(rendered);
    ASSERT_TRUE(page.IsOk());
    const auto px = [](double mm) { return static_cast<int>(mm * kDotsPerInch / 25.4); };
    int longestRedRow = 0;
    for (int y = px(30); y < px(36); ++y) {
        int red = 0;
        for (int x = px(61); x < px(80); ++x)
            red += page.GetRed(x, y) > 120 && page.GetGreen(x, y) < 100 && page.GetBlue(x, y) < 100;
        longestRedRow = std::max(longestRedRow, red);
    }
    EXPECT_GE(longestRedRow, px(80) - px(61) - 1);
}

TEST_F(PdfPageDeviceTest, ACharacterNoFaceHasShowsAsTheMissingGlyphBox) {
    const wxString pdf = dir_.File("missing.pdf");
    {
        auto device = PdfPageDevice::Create(pdf);
        ASSERT_TRUE(device->BeginPage(60, 20));
        TextStyle big;
        big.font.sizePt = 40;
        big.wrap = false;
        // A musical symbol beyond the faces installed here.
        device->DrawText(wxString::FromUTF8("i\xF0\x9D\x84\x9Ei"), big, {2, 2, 56, 18});
        ASSERT_TRUE(device->Finish());
    }
    const wxString rendered = dir_.File("missing.png");
    ASSERT_TRUE(RenderPdfPage(pdf, 1, kDotsPerInch, rendered));
    const wxImage page(rendered);
    ASSERT_TRUE(page.IsOk());
    // The columns with ink from left to right: the first i, the box, the second i, with white
    // between them.
    std::vector<bool> inked(size_t(page.GetWidth()), false);
    for (int x = 0; x < page.GetWidth(); ++x)
        for (int y = 0; y < page.GetHeight(); ++y)
            if (page.GetRed(x, y) < 128)
                inked[size_t(x)] = true;
    int shapes = 0;
    for (size_t x = 0; x < inked.size(); ++x)
        shapes += inked[x] && (x == 0 || !inked[x - 1]);
    EXPECT_GE(shapes, 3) << "the box shows between the two letters";
    EXPECT_NE(PdfText(pdf).find("i"), std::string::npos);
}

TEST(PdfFile, WritesNumbersShortAndExact) {
    const struct {
        double value;
        int decimals;
        const char* written;
    } cases[] = {
        {0, 3, "0"},          {12.5, 3, "12.5"},       {12.5004, 3, "12.5"}, {-3, 3, "-3"},
        {-0.0004, 3, "0"},    {1000, 4, "1000"},       {0.05, 1, "0.1"},     {595.27559, 4, "595.2756"},
        {-0.25, 2, "-0.25"},  {2.834645669, 6, "2.834646"}, {7.0999999, 3, "7.1"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendPdfNumber(out, c.value, c.decimals);
        EXPECT_EQ(out, c.written) << c.value << " with " << c.decimals;
    }
    std::string text;
    AppendPdfStringBytes(text, "a(b)\\c\n");
    EXPECT_EQ(text, "a\\(b\\)\\\\c\\n");
}

// The file of the face the fonts of the system give for the family.
std::string FontFileOf(const char* family) {
    std::string path;
    std::string command = "fc-match -f '%{file}' '";
    command.append(family).append("'");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return path;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        path.append(buffer, n);
    pclose(pipe);
    return path;
}

TEST(TrueTypeFont, ACutDownFaceKeepsEveryGlyphNumberAndAdvance) {
    TrueTypeFont face;
    const std::string path = FontFileOf("Sans");
    ASSERT_TRUE(face.Load(path, 0)) << path;
    ASSERT_TRUE(face.HasTrueTypeOutlines());
    TempDir dir;
    const std::string cut = face.Subset({36, 37, 38});
    const wxString file = dir.File("cut.ttf");
    {
        FILE* out = fopen(file.utf8_str(), "wb");
        ASSERT_NE(out, nullptr);
        fwrite(cut.data(), 1, cut.size(), out);
        fclose(out);
    }
    TrueTypeFont reread;
    ASSERT_TRUE(reread.Load(file.utf8_string(), 0));
    EXPECT_EQ(reread.GlyphCount(), face.GlyphCount());
    EXPECT_EQ(reread.UnitsPerEm(), face.UnitsPerEm());
    for (unsigned glyph : {0u, 36u, 100u, 1000u})
        EXPECT_EQ(reread.Advance(glyph), face.Advance(glyph)) << glyph;
    EXPECT_LT(cut.size(), 80000u);
    EXPECT_FALSE(face.Load(dir.File("none.ttf").utf8_string(), 0));
}

} // namespace

// Lines of every script the lists and labels meet, an emoji line (a face of colour bitmaps and no
// outlines) and a face of PostScript outlines: the PDF as a reader renders it shows each of them
// where the picture device draws it, the emoji in their colours, and no face goes in whole.
TEST_F(PdfPageDeviceTest, EveryScriptAndColourGlyphShowsAsOnThePictureFromSmallFaces) {
    const auto draw = [](PageDevice& device) {
        ASSERT_TRUE(device.BeginPage(150, 84));
        TextStyle style;
        style.font.sizePt = 14;
        style.wrap = false;
        const char* lines[] = {"Latin: The quick brown fox", "Кириллица: съешь же ещё",
                               "Ελληνικά: γράμματα και λέξεις", "中文：你好，世界",
                               "العربية: مرحبا بالعالم", "Emoji: 😀 🎉 📦 🏠"};
        double top = 4;
        for (const char* line : lines) {
            device.DrawText(wxString::FromUTF8(line), style, {5, top, 140, 10});
            top += 11;
        }
        TextStyle postScript = style;
        postScript.font.family = "Nimbus Sans";
        device.DrawText("PostScript outlines: Nimbus Sans", postScript, {5, top, 140, 10});
        ASSERT_TRUE(device.EndPage());
        ASSERT_TRUE(device.Finish());
    };
    const wxString pdf = dir_.File("scripts.pdf"), png = dir_.File("scripts.png");
    draw(*PdfPageDevice::Create(pdf));
    draw(*CairoPageDevice::CreatePng(png, kDotsPerInch));
    wxImage fromPdf, fromCairo;
    ASSERT_NO_FATAL_FAILURE(ReadBoth(pdf, png, "pdf-scripts", fromPdf, fromCairo));

    // Line by line: the ink of each line (its dark and its coloured pixels) as the picture has it.
    const auto px = [](double mm) { return static_cast<int>(mm * kDotsPerInch / 25.4); };
    const auto inkOf = [&](const wxImage& image, int line, bool coloured) {
        int ink = 0;
        for (int y = px(4 + 11 * line); y < px(4 + 11 * line + 10) && y < image.GetHeight(); ++y)
            for (int x = px(5); x < px(145) && x < image.GetWidth(); ++x) {
                const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
                const bool colour = std::max({r, g, b}) - std::min({r, g, b}) > 60;
                ink += coloured ? colour : (r + g + b < 384);
            }
        return ink;
    };
    for (int line = 0; line < 7; ++line) {
        const int picture = inkOf(fromCairo, line, false), read = inkOf(fromPdf, line, false);
        EXPECT_GT(picture, 50) << "line " << line;
        EXPECT_NEAR(read, picture, picture * 0.25 + 20) << "line " << line;
    }
    const int colourInPicture = inkOf(fromCairo, 5, true), colourRead = inkOf(fromPdf, 5, true);
    EXPECT_GT(colourInPicture, 200);
    EXPECT_NEAR(colourRead, colourInPicture, colourInPicture * 0.3) << "the emoji in colour";
    // The blocks of the whole page, as for the sample page.
    EXPECT_LT(MeanBlockDifference(fromPdf, fromCairo), 3.0);

    // The emoji face (ten megabytes), the CJK one (five) and the others cut down to what shows.
    EXPECT_LT(wxFileName::GetSize(pdf).ToULong(), 400000u) << PdfFonts(pdf);
    const std::string text = PdfText(pdf);
    for (const char* shown : {"quick brown", "Кириллица", "Ελληνικά", "你好", "PostScript outlines"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
}

// Emoji drawn as pictures come back when the text is copied out of the file, in their places
// among the words around them, from a line and from a wrapped text.
TEST_F(PdfPageDeviceTest, EmojiDrawnAsPicturesAreCopiedOutOfTheFileWithTheirText) {
    const wxString pdf = dir_.File("emoji.pdf");
    {
        auto device = PdfPageDevice::Create(pdf);
        ASSERT_TRUE(device->BeginPage(150, 60));
        TextStyle style;
        style.font.sizePt = 14;
        style.wrap = false;
        device->DrawText(wxString::FromUTF8("Moving 📦 to the 🏠 today"), style, {5, 5, 140, 10});
        TextStyle wrapped = style;
        wrapped.wrap = true;
        device->DrawText(wxString::FromUTF8("Party 😀 and 🎉 and once more 📦 on the second line"), wrapped,
                         {5, 20, 70, 30});
        ASSERT_TRUE(device->EndPage());
        ASSERT_TRUE(device->Finish());
    }
    const std::string text = PdfText(pdf);
    size_t at = 0;
    for (const char* shown : {"Moving", "📦", "to the", "🏠", "today", "Party", "😀", "and", "🎉", "once", "more",
                              "📦", "second line"}) {
        const size_t found = text.find(shown, at);
        ASSERT_NE(found, std::string::npos) << shown << " after " << at << " in:\n" << text;
        at = found + std::strlen(shown);
    }
    // Each where it is drawn: between the words before and after it, on their line.
    const std::vector<PdfWord> words = PdfWords(pdf);
    const auto word = [&](const std::string& wanted) {
        auto found =
            std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == wanted; });
        return found != words.end() ? *found : PdfWord{};
    };
    const PdfWord box = word("📦"), moving = word("Moving"), to = word("to");
    ASSERT_FALSE(box.text.empty()) << text;
    EXPECT_GT(box.left, moving.right);
    EXPECT_LT(box.right, to.left);
    EXPECT_LT(box.top, moving.bottom);
    EXPECT_GT(box.bottom, moving.top);
}

namespace {

std::string FixtureFace() {
    return std::string(STOWLY_FONT_FIXTURES) + "/cid-keyed-cjk.otf";
}

// Makes the fixture face one of the faces the layouts may pick, by its family name.
void OfferFixtureFace() {
    static const bool offered = [] {
        const bool added =
            FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(FixtureFace().c_str()));
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
        return added;
    }();
    ASSERT_TRUE(offered) << FixtureFace();
}

} // namespace

// A face keyed by CID names its glyphs by the CIDs of its charset, also once cut down; any other
// face names them by their glyph numbers.
TEST(TrueTypeFont, AFaceKeyedByCidNamesEachGlyphByItsCidAlsoCutDown) {
    struct Case {
        std::string path;
        bool keyedByCid;
        std::vector<std::pair<unsigned, unsigned>> cids; // glyph -> CID
    };
    const Case cases[] = {
        {FixtureFace(), true, {{0, 0}, {1, 1007}, {2, 1014}, {5, 1035}}},
        {FontFileOf("Nimbus Sans"), false, {{0, 0}, {1, 1}, {36, 36}}},
        {FontFileOf("Sans"), false, {{0, 0}, {36, 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TrueTypeFont face;
        ASSERT_TRUE(face.Load(c.path, 0));
        EXPECT_EQ(face.IsCidKeyed(), c.keyedByCid);
        std::set<unsigned> shown;
        for (const auto& [glyph, cid] : c.cids) {
            EXPECT_EQ(face.Cid(glyph), cid) << glyph;
            shown.insert(glyph);
        }
        const std::string cut = face.CutDown(shown);
        ASSERT_FALSE(cut.empty());
        TrueTypeFont reread;
        ASSERT_TRUE(reread.Read(cut, 0));
        EXPECT_EQ(reread.IsCidKeyed(), c.keyedByCid);
        for (const auto& [glyph, cid] : c.cids)
            EXPECT_EQ(reread.Cid(glyph), cid) << "cut, glyph " << glyph;
    }
}

// A CJK line in a face keyed by CID whose CIDs are not its glyph numbers: the PDF as a reader
// renders it shows the line as the picture device draws it, its text copies out, and the face
// goes in cut down.
TEST_F(PdfPageDeviceTest, ACjkLineInAFaceKeyedByCidShowsAsOnThePicture) {
    OfferFixtureFace();
    const auto draw = [](PageDevice& device) {
        ASSERT_TRUE(device.BeginPage(120, 30));
        TextStyle style;
        style.font.family = "Stowly CID Keyed";
        style.font.sizePt = 20;
        style.wrap = false;
        device.DrawText(wxString::FromUTF8("中文：你好，世界 Stowly"), style, {5, 5, 110, 14});
        ASSERT_TRUE(device.EndPage());
        ASSERT_TRUE(device.Finish());
    };
    const wxString pdf = dir_.File("cid.pdf"), png = dir_.File("cid.png");
    draw(*PdfPageDevice::Create(pdf));
    draw(*CairoPageDevice::CreatePng(png, kDotsPerInch));
    // The face goes in as a bare CFF font, in which every reader takes the codes for CIDs.
    const std::string fonts = PdfFonts(pdf);
    const size_t face = fonts.find("StowlyCIDKeyed");
    ASSERT_NE(face, std::string::npos) << fonts;
    const std::string faceLine = fonts.substr(face, fonts.find('\n', face) - face);
    EXPECT_NE(faceLine.find("CID Type 0C"), std::string::npos) << faceLine;
    EXPECT_EQ(faceLine.find("(OT)"), std::string::npos) << faceLine;
    wxImage fromPdf, fromCairo;
    ASSERT_NO_FATAL_FAILURE(ReadBoth(pdf, png, "pdf-cid-keyed", fromPdf, fromCairo));

    // The ink of the line in each eighth of its width: each glyph where the picture has it.
    const auto inkOf = [](const wxImage& image, int part) {
        int ink = 0;
        const int left = image.GetWidth() * part / 8, right = image.GetWidth() * (part + 1) / 8;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = left; x < right; ++x)
                ink += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 384;
        return ink;
    };
    int total = 0;
    for (int part = 0; part < 8; ++part) {
        const int picture = inkOf(fromCairo, part), read = inkOf(fromPdf, part);
        total += picture;
        EXPECT_NEAR(read, picture, picture * 0.2 + 20) << "eighth " << part;
    }
    EXPECT_GT(total, 1000);
    EXPECT_LT(MeanBlockDifference(fromPdf, fromCairo), 3.0);

    const std::string text = PdfText(pdf);
    for (const char* shown : {"中文", "你好", "世界", "Stowly"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
    EXPECT_LT(wxFileName::GetSize(pdf).ToULong(), 30000u) << PdfFonts(pdf);
}
