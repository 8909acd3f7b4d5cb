// The picture pane's geometry without a display: the cells of every count as tables of
// rectangles, the two hit tests, which picture each cell shows, the preview's fitted rectangle
// and the file-type filters of the picture dialogs.
#include "records/pictures/PictureLayout.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include <wx/arrstr.h>

namespace {

using imaging::CellPicture;
using imaging::LayoutPictureCells;
using imaging::PaneCells;
using imaging::PictureSlotState;

std::string Describe(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

std::vector<std::string> Cells(int count, int width, int height) {
    const PaneCells cells = LayoutPictureCells(count, width, height);
    std::vector<std::string> out;
    for (const CRect& cell : cells)
        out.push_back(Describe(cell));
    // The unused cells are empty: drop them from the comparison but check them here.
    for (int i = std::max(count, 0); i < imaging::kPaneCells; ++i)
        EXPECT_EQ(cells[i], CRect()) << "count " << count << " cell " << i + 1;
    out.resize(count >= 1 && count <= 16 ? count : 0);
    return out;
}

struct LayoutCase {
    int count, width, height;
    std::vector<std::string> cells;
};

TEST(PictureLayoutTest, CellsOfEveryShapeInAClientArea) {
    const LayoutCase cases[] = {
        // One cell covers the whole area, whatever its aspect.
        {1, 400, 300, {"(0,0,400,300)"}},
        {1, 37, 900, {"(0,0,37,900)"}},
        {2, 400, 300, {"(0,0,200,300)", "(201,0,400,300)"}},
        // The odd pixel of a width of 401 goes to the last cell.
        {2, 401, 300, {"(0,0,200,300)", "(201,0,401,300)"}},
        {3, 400, 300, {"(0,0,200,150)", "(201,0,400,150)", "(0,151,400,300)"}},
        {4, 400, 300, {"(0,0,200,150)", "(201,0,400,150)", "(0,151,200,300)", "(201,151,400,300)"}},
        {5,
         400,
         300,
         {"(0,0,133,150)", "(134,0,267,150)", "(268,0,400,150)", "(0,151,200,300)", "(201,151,400,300)"}},
        {7,
         400,
         300,
         {"(0,0,133,100)", "(134,0,267,100)", "(268,0,400,100)", "(0,101,133,201)", "(134,101,267,201)",
          "(268,101,400,201)", "(0,202,400,300)"}},
        {9,
         300,
         300,
         {"(0,0,100,100)", "(101,0,201,100)", "(202,0,300,100)", "(0,101,100,201)", "(101,101,201,201)",
          "(202,101,300,201)", "(0,202,100,300)", "(101,202,201,300)", "(202,202,300,300)"}},
        // Rows of four: cell 8 keeps the width of the cells above it, 3 pixels past the area.
        {10,
         400,
         300,
         {"(0,0,100,100)", "(101,0,201,100)", "(202,0,302,100)", "(303,0,400,100)", "(0,101,100,201)",
          "(101,101,201,201)", "(202,101,302,201)", "(303,101,403,201)", "(0,202,200,300)",
          "(201,202,400,300)"}},
        {12,
         400,
         300,
         {"(0,0,100,100)", "(101,0,201,100)", "(202,0,302,100)", "(303,0,400,100)", "(0,101,100,201)",
          "(101,101,201,201)", "(202,101,302,201)", "(303,101,403,201)", "(0,202,100,300)",
          "(101,202,201,300)", "(202,202,302,300)", "(303,202,400,300)"}},
        {13,
         400,
         300,
         {"(0,0,100,75)", "(101,0,201,75)", "(202,0,302,75)", "(303,0,400,75)", "(0,76,100,151)",
          "(101,76,201,151)", "(202,76,302,151)", "(303,76,403,151)", "(0,152,100,227)", "(101,152,201,227)",
          "(202,152,302,227)", "(303,152,400,227)", "(0,228,400,300)"}},
        {16,
         400,
         300,
         {"(0,0,100,75)", "(101,0,201,75)", "(202,0,302,75)", "(303,0,400,75)", "(0,76,100,151)",
          "(101,76,201,151)", "(202,76,302,151)", "(303,76,403,151)", "(0,152,100,227)", "(101,152,201,227)",
          "(202,152,302,227)", "(303,152,400,227)", "(0,228,100,300)", "(101,228,201,300)",
          "(202,228,302,300)", "(303,228,403,300)"}},
        // An area narrower than the columns: zero-width cells, one pixel apart; nothing fails.
        {4, 1, 2, {"(0,0,0,1)", "(1,0,1,1)", "(0,2,0,2)", "(1,2,1,2)"}},
        // Counts outside 1 to 16 lay out nothing.
        {0, 400, 300, {}},
        {-3, 400, 300, {}},
        {17, 400, 300, {}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(Cells(c.count, c.width, c.height), c.cells)
            << c.count << " cells in " << c.width << "x" << c.height;
}

TEST(PictureLayoutTest, RowShapesAndEdgesOfEveryCount) {
    // Cells per row, top to bottom, read back from the tops of the cells.
    const std::vector<int> shapes[] = {
        {1},       {2},       {2, 1},    {2, 2},    {3, 2},       {3, 3},       {3, 3, 1},    {3, 3, 2},
        {3, 3, 3}, {4, 4, 2}, {4, 4, 3}, {4, 4, 4}, {4, 4, 4, 1}, {4, 4, 4, 2}, {4, 4, 4, 3}, {4, 4, 4, 4}};
    for (int count = 1; count <= 16; ++count) {
        const PaneCells cells = LayoutPictureCells(count, 400, 300);
        std::vector<int> rows;
        for (int i = 0; i < count; ++i) {
            if (i == 0 || cells[i].top != cells[i - 1].top)
                rows.push_back(0);
            ++rows.back();
        }
        EXPECT_EQ(rows, shapes[count - 1]) << count;
        EXPECT_EQ(cells[count - 1].bottom, 300) << count;
        // Cells 4 and 12 end exactly at the width wherever they close a row of four.
        for (int i : {3, 11}) {
            if (count > i && rows[i / 4] == 4) {
                EXPECT_EQ(cells[i].right, 400) << count << " cell " << i + 1;
            }
        }
    }
}

TEST(PictureLayoutTest, HitTestsCountTheGapForTheLastCellOnlyWhenAskedForAPicture) {
    const PaneCells cells = LayoutPictureCells(5, 400, 300);
    struct HitCase {
        int count, x, y, picture, under;
    };
    const HitCase cases[] = {
        {5, 10, 10, 0, 0},
        {5, 140, 10, 1, 1},
        {5, 300, 149, 2, 2},
        {5, 10, 200, 3, 3},
        {5, 399, 299, 4, 4},
        // The line between cells 1 and 2, and the line between the rows.
        {5, 133, 10, 4, -1},
        {5, 50, 150, 4, -1},
        // Outside every cell.
        {5, 500, 500, 4, -1},
        {5, -1, 0, 4, -1},
        // One cell answers whatever the point; no cells answer none.
        {1, 900, 900, 0, 0},
        {0, 10, 10, -1, -1},
        {17, 10, 10, -1, -1},
    };
    for (const HitCase& c : cases) {
        const PaneCells& laid = c.count == 1 ? LayoutPictureCells(1, 400, 300) : cells;
        EXPECT_EQ(imaging::PictureCellAt(laid, c.count, c.x, c.y), c.picture)
            << c.count << " at " << c.x << "," << c.y;
        EXPECT_EQ(imaging::CellUnder(laid, c.count, c.x, c.y), c.under)
            << c.count << " at " << c.x << "," << c.y;
    }
}

// A record's slots: the listed numbers present and decoded, `thumbs` with thumbnails.
std::array<PictureSlotState, 16> Slots(std::initializer_list<int> present,
                                       std::initializer_list<int> thumbs = {},
                                       std::initializer_list<int> undecoded = {}) {
    std::array<PictureSlotState, 16> slots{};
    for (int n : present)
        slots[n - 1] = PictureSlotState{true, true, false};
    for (int n : thumbs)
        slots[n - 1].hasThumbnail = true;
    for (int n : undecoded)
        slots[n - 1] = PictureSlotState{true, false, false};
    return slots;
}

std::string Describe(const imaging::CellPictures& cells) {
    std::string out;
    for (const CellPicture& cell : cells) {
        if (cell.number == 0)
            continue;
        out += std::to_string(cell.number) + (cell.thumbnail ? "t " : " ");
    }
    return out;
}

TEST(PictureLayoutTest, CellsShowTheRecordsPicturesInNumberOrder) {
    struct PlaceCase {
        const char* what;
        std::array<PictureSlotState, 16> slots;
        int count;
        const char* cells; // picture numbers in cell order, "t" where the thumbnail is drawn
    };
    const PlaceCase cases[] = {
        {"none", Slots({}), 0, ""},
        {"picture 1 alone at full size", Slots({1}, {1}), 1, "1 "},
        {"picture 5 alone as its thumbnail", Slots({5}, {5}), 1, "5t "},
        {"picture 5 alone without thumbnail", Slots({5}), 1, "5 "},
        {"a lone picture that did not decode shows nothing", Slots({}, {}, {3}), 1, ""},
        {"two pictures 3 and 7", Slots({3, 7}, {3, 7}), 2, "3t 7t "},
        {"two pictures 5 and 6", Slots({5, 6}, {5, 6}), 2, "5t 6t "},
        {"1 and 3, picture 3 without thumbnail", Slots({1, 3}, {1}), 2, "1t 3 "},
        {"three pictures 3, 4 and 9", Slots({3, 4, 9}, {3, 4, 9}), 3, "3t 4t 9t "},
        {"five pictures with a gap", Slots({1, 2, 3, 5, 6}, {1, 2, 3, 5, 6}), 5, "1t 2t 3t 5t 6t "},
        {"an undecoded picture keeps its cell", Slots({1, 4}, {1}, {2}), 3, "1t 2 4 "},
        {"all sixteen", Slots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {16}), 16,
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16t "},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(imaging::CountPresentPictures(c.slots), c.count) << c.what;
        EXPECT_EQ(Describe(imaging::PlaceCellPictures(c.slots)), c.cells) << c.what;
    }
}

TEST(PictureLayoutTest, PreviewFitNeverEnlargesAndCentres) {
    struct FitCase {
        int a, b, c, d;
        const char* rect;
    };
    const FitCase cases[] = {
        {50, 20, 100, 100, "(25,40,75,60)"},   // smaller than the area: its own size, centred
        {400, 800, 100, 100, "(25,0,75,100)"}, // portrait: the height decides
        {800, 400, 100, 100, "(0,25,100,75)"}, // landscape: the width decides
        {100, 100, 100, 100, "(0,0,100,100)"},
        {300, 301, 100, 100, "(0,0,99,100)"}, // 300 x 100 / 301 truncates to 99
        {0, 0, 100, 100, "(50,50,50,50)"},    // nothing to draw
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(Describe(imaging::CalcFitRect(c.a, c.b, c.c, c.d)), c.rect) << c.a << "x" << c.b;
}

TEST(PictureLayoutTest, DibStaticScalesUnlessBothSidesAreSmaller) {
    struct PlaceCase {
        int width, height;
        const char* rect;
    };
    // The drawing area of a 102 x 82 box: (1,1)-(101,81), 100 x 80.
    const CRect area(1, 1, 101, 81);
    const PlaceCase cases[] = {
        {40, 20, "(31,31,71,51)"},   // both smaller: own size, centred
        {100, 20, "(1,31,101,51)"},  // exactly as wide: scaled (to the same width), centred
        {99, 79, "(1,1,100,80)"},    // one pixel smaller each way: own size
        {200, 100, "(1,16,101,66)"}, // wider in proportion: the width decides
        {100, 200, "(31,1,71,81)"},  // taller: the height decides
        {300, 240, "(1,1,101,81)"},  // the area's own proportion
        {0, 10, "(1,1,1,1)"},        // nothing to draw
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(Describe(imaging::PlaceDibInArea(area, c.width, c.height)), c.rect) << c.width << "x" << c.height;
}

TEST(PictureLayoutTest, FiltersListEveryDecoderAfterAllImageFiles) {
    const wxString open = imaging::BuildPictureFilter(false);
    const wxString save = imaging::BuildPictureFilter(true);
    EXPECT_TRUE(open.StartsWith("All Image Files|")) << open;
    const wxString all = open.AfterFirst('|').BeforeFirst('|');
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.bmp"})
        EXPECT_NE(all.Find(pattern), wxNOT_FOUND) << pattern;
    // The kinds the program does not read are not offered.
    for (const char* pattern : {"*.gif", "*.tif", "*.ico", "*.pnm", "*.iff"})
        EXPECT_EQ(open.Find(pattern), wxNOT_FOUND) << pattern;
    EXPECT_NE(open.Find("|JPEG file (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe"), wxNOT_FOUND) << open;
    // Saving leaves out icons and cursors.
    EXPECT_EQ(save.Find("*.ico"), wxNOT_FOUND) << save;
    EXPECT_EQ(save.Find("*.cur"), wxNOT_FOUND) << save;
    EXPECT_NE(save.Find("*.png"), wxNOT_FOUND) << save;
    // Description and pattern alternate: an odd number of parts after the first pair.
    EXPECT_EQ(wxSplit(open, '|').size() % 2, 0u) << open;
}

} // namespace
