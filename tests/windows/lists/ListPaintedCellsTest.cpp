// What the item list's cells show while it paints: a text too wide for its column cut to fit
// before its ellipsis, and under real input (a click on a row, clicks on the scroll bar that
// bring the list's other columns into sight) every cell in sight showing its text, while the
// cells keep their whole texts for readers and copies.
#include "windows/lists/ListPaintedCells.h"
#include "tests/support/gui/UiInput.h"
#include "tests/windows/lists/ListTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <wx/image.h>

using namespace testing_support;

namespace lists_test {
namespace {

TEST(ListPaintedCellsFit, ATextTooWideForItsColumnIsCutBeforeItsEllipsis) {
    // Every character 6 pixels wide but W (10), the dot (2) and the space (4): "..." is 6.
    auto widthOf = [](wxUniChar c) {
        return c == 'W' ? 10 : c == '.' ? 2 : c == ' ' ? 4 : c == '\n' ? 50 : 6;
    };
    struct Case {
        const char* text;
        int room;
        const char* shown;
    } const cases[] = {
        {"", 50, ""},
        {"abc", 18, "abc"},        // fits to the pixel
        {"abcdef", 30, "abcd..."}, // 24 + 6 fill the room
        {"abcdef", 35, "abcd..."}, // a fifth letter would leave no room for the ellipsis
        {"WWWW", 25, "W..."},      // wide letters
        {"abcdef", 3, "a..."},     // no room at all: one letter stays, as the control keeps one
        {"ab\ncd", 28, "ab\ncd"},  // a line break is shown as a space
        {"ab\ncd", 20, "ab..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CListPaintedCells::FitText(wxString::FromUTF8(c.text), c.room, "...", widthOf),
                  wxString::FromUTF8(c.shown))
            << c.text << " in " << c.room;
}

class ListPaintedCellsTest : public ListDataFileTest {
protected:
    // How many pixels of a cell on the screen stand out from its background, its commonest colour
    // (the text's ink).
    static int InkIn(const wxImage& screen, const wxRect& cell) {
        const wxRect inside = cell.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
        if (inside.IsEmpty())
            return 0;
        std::map<unsigned long, int> colours;
        for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
            for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
                ++colours[(screen.GetRed(x, y) << 16) | (screen.GetGreen(x, y) << 8) | screen.GetBlue(x, y)];
        const unsigned long background =
            std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                return a.second < b.second;
            })->first;
        const int br = (background >> 16) & 0xFF, bg = (background >> 8) & 0xFF, bb = background & 0xFF;
        int ink = 0;
        for (int y = inside.GetTop() + 2; y < inside.GetBottom() - 1; ++y)
            for (int x = inside.GetLeft() + 2; x < inside.GetRight() - 2; ++x)
                if (std::abs(screen.GetRed(x, y) - br) + std::abs(screen.GetGreen(x, y) - bg) +
                        std::abs(screen.GetBlue(x, y) - bb) >
                    200)
                    ++ink;
        return ink;
    }
    // The screen rectangle of a cell.
    wxRect CellOnScreen(long row, int column) {
        wxRect rect;
        if (!list->GetSubItemRect(row, column, rect))
            return wxRect();
        rect.SetPosition(list->ClientToScreen(rect.GetPosition()));
        return rect;
    }
    // Every cell in sight that has a text shows ink; answers how many did.
    int ExpectEveryCellInSightShowsInk(const wxString& shot) {
        WaitForIdle();
        const wxRect shown(list->ClientToScreen(wxPoint(0, 0)), list->GetClientSize());
        const wxImage screen = ScreenImage();
        SavePng(screen.GetSubImage(shown.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()))),
                shot);
        int inSight = 0;
        for (long row = 0; row < list->GetItemCount(); ++row)
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                wxRect cell = CellOnScreen(row, column);
                // Only cells wholly in sight, with some room for their text.
                if (cell.IsEmpty() || cell.width < 30 || !shown.Contains(cell) ||
                    list->GetItemText(row, column).empty())
                    continue;
                ++inSight;
                EXPECT_GT(InkIn(screen, cell), 5) << "row " << row << ", column " << column
                                                  << " shows no text: " << list->GetItemText(row, column);
            }
        return inSight;
    }
};

TEST_F(ListPaintedCellsTest, EveryCellInSightShowsItsTextWhereverTheListIsScrolled) {
    wxString comment = "A long comment:";
    while (comment.length() < 400)
        comment += " the lamp was bought at the fair and repaired twice";
    const long lamp = AddItem("lamp", ordinaryLocation, "Comments, Color", "'" + comment + "', 'brass'");
    ShowListFrame(wxSize(640, 300));
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    ASSERT_TRUE(ShowAndActivate(*frame));
    const long row = list->FindRowOfId(lamp);
    ASSERT_GE(row, 0);
    int commentColumn = -1, lastColumn = list->GetColumnCount() - 1;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        if (list->GetItemText(row, column) == comment)
            commentColumn = column;
    ASSERT_GE(commentColumn, 0) << "the item list shows the comments";
    ASSERT_GT(lastColumn, commentColumn);

    // A click on another row: the lamp's row keeps the list's own colours.
    const long other = row == 0 ? 1 : 0;
    const wxRect otherRow = ScreenRectOfListRow(*list, other);
    ClickAt(*list, list->ScreenToClient(otherRow.GetPosition() + wxSize(20, otherRow.height / 2)));
    ASSERT_TRUE(WaitUntil([&] { return list->IsSelected(other); }));
    EXPECT_GT(ExpectEveryCellInSightShowsInk("lists_cells_in_sight_left.png"), 2);

    // Clicks along the horizontal scroll bar scroll the list sideways until the comment, then
    // the last column, is in sight.
    ASSERT_TRUE(ScrollSidewaysToSee(*list, row, commentColumn)) << "the list did not scroll sideways";
    EXPECT_GT(ExpectEveryCellInSightShowsInk("lists_cells_in_sight_comment.png"), 1);
    // The comment fills its cell up to its ellipsis.
    {
        const wxRect cell = CellOnScreen(row, commentColumn);
        const wxImage screen = ScreenImage();
        EXPECT_GT(InkIn(screen, wxRect(cell.GetLeft() + cell.width * 2 / 3, cell.GetTop(), cell.width / 3,
                                       cell.height)),
                  5)
            << "the long comment does not reach the end of its cell";
    }
    // The bar's right end, clicked until the list goes no further (a click may page rather than
    // jump there): the list scrolled as far as it goes, its last column in sight.
    for (int click = 0; click < 10; ++click) {
        const int before = list->GetScrollPos(wxHORIZONTAL);
        ClickAt(*list, wxPoint(list->GetClientSize().x - 2, list->GetClientSize().y - 3));
        WaitForIdle();
        if (list->GetScrollPos(wxHORIZONTAL) == before)
            break;
    }
    {
        wxRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, lastColumn, cell));
        EXPECT_GE(cell.GetLeft(), 0);
        EXPECT_LT(cell.GetLeft(), list->GetClientSize().x - 30);
    }
    ExpectEveryCellInSightShowsInk("lists_cells_in_sight_right.png");

    // Whatever was painted, the cells give readers and copies their whole texts.
    EXPECT_EQ(list->GetItemText(row, commentColumn), comment);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
} // namespace lists_test
