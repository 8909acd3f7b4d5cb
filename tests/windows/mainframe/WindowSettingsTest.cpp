// The main window's layout rules without a window: the splitter rows from the stored values, the
// placement text and the toolbar's picture size by the screen.
#include "windows/mainframe/WindowSettings.h"

#include <gtest/gtest.h>

using namespace window_settings;

// Plain numbers and strings go into three separate rules and exact results are compared, so no
// test relies on another. Splitter rows come from a table of cases, a placement goes to text and
// back, and screen sizes are tried next to the limits where the answer changes.
TEST(WindowSettings, SplitterRowsFromTheStoredValues) {
    struct Case {
        const char* what;
        int height;
        // An empty optional means nothing was stored, which differs from a stored 0.
        std::optional<int> listRow, detailRow;
        int current;
        int expectedList, expectedDetail;
    };
    // With nothing stored, a height of 800 gives 800 / 3 = 266 for the list and 800 / 4 = 200 for
    // the detail row. A stored detail row counts from 1 up to the full height, so 800 stays and
    // 801 falls back to 200.
    const Case cases[] = {
        {"no values", 800, std::nullopt, std::nullopt, 50, 266, 200},
        {"stored values", 800, 300, 250, 50, 300, 250},
        {"list row 0 keeps the current height", 800, 0, 250, 123, 123, 250},
        {"detail row 0", 800, 300, 0, 50, 300, 200},
        {"detail row negative", 800, 300, -5, 50, 300, 200},
        {"detail row above the height", 800, 300, 801, 50, 300, 200},
        {"detail row the whole height", 800, 300, 800, 50, 300, 800},
    };
    for (const Case& c : cases) {
        const SplitterRows rows = ReloadSplitterRows(c.height, c.listRow, c.detailRow, c.current);
        EXPECT_EQ(rows.listRow, c.expectedList) << c.what;
        EXPECT_EQ(rows.detailRow, c.expectedDetail) << c.what;
    }
}

TEST(WindowSettings, PlacementTextRoundTripsAndRejectsOtherForms) {
    WindowPlacement placement;
    placement.showCommand = kShowMaximized;
    placement.left = 10;
    placement.top = 20;
    placement.right = 1010;
    placement.bottom = 720;
    const wxString text = FormatWindowPlacement(placement);
    // The separators are part of the format: commas up to the eighth number, then only spaces.
    EXPECT_EQ(text, "0, 3, -1, -1, -1, -1, 10, 20 1010 720");
    const auto read = ParseWindowPlacement(text);
    // Stops here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->showCommand, kShowMaximized);
    EXPECT_EQ(read->right, 1010);
    EXPECT_EQ(read->bottom, 720);
    // Commas between the last three numbers read fewer than ten numbers.
    EXPECT_FALSE(ParseWindowPlacement("0, 1, -1, -1, -1, -1, 10, 20, 1010, 720"));
    EXPECT_FALSE(ParseWindowPlacement(""));
    EXPECT_FALSE(ParseWindowPlacement("0, 1, 2"));
}

TEST(WindowSettings, ToolbarPicturesFollowTheScreenSize) {
    EXPECT_EQ(ToolbarResourceForScreen(3840, 2160, true), 591);
    // One pixel more each way than the case above moves from 591 to 602, so 3840 x 2160 still
    // belongs to the smaller set.
    EXPECT_EQ(ToolbarResourceForScreen(3841, 2161, true), 602);
    EXPECT_EQ(ToolbarResourceForScreen(2560, 1440, true), 591);
    EXPECT_EQ(ToolbarResourceForScreen(2560, 1439, true), 561);
    EXPECT_EQ(ToolbarResourceForScreen(1280, 1024, true), 561);
    // With the flag false the size no longer matters: the same screen gave 602 above.
    EXPECT_EQ(ToolbarResourceForScreen(3841, 2161, false), 1);
}
