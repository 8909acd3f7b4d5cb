// The settings text of the toolbar's buttons read back: what a hand-edited or outdated text
// gives.
#include "windows/mainframe/ToolbarLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolbarLayout, TheSettingsTextKeepsTheKnownButtonsInOrder) {
    const auto known = [](int id) { return id == 10 || id == 20 || id == 30; };
    struct Case {
        const char* text;
        std::vector<int> layout;
    } const cases[] = {
        {"10,0,20,30", {10, 0, 20, 30}},
        {"", {}},
        {"30,20,10", {30, 20, 10}},
        {"10,99,20", {10, 20}},          // a command this program no longer has
        {"10, x,-5,20 ", {10, 20}},      // pieces that are no command
        {"0,10,0,0,20,0", {10, 0, 20}},  // separators at the ends or side by side
        {"99,0,10", {10}},               // a separator left at the front once its neighbour went
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolbar_layout::Parse(c.text, known), c.layout) << c.text;
        EXPECT_EQ(toolbar_layout::Parse(toolbar_layout::Format(c.layout), known), c.layout) << c.text;
    }
}

} // namespace
