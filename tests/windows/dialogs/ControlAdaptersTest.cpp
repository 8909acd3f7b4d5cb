// The order of the sorted lists of the dialogs: entries without regard to case, numbers within
// them by their value.
#include "widgets/adapters/ControlAdapters.h"

#include <gtest/gtest.h>

namespace {

TEST(CompareNaturalTest, NumbersInEntriesSortByTheirValue) {
    struct Case {
        const char *a, *b;
        int order; // the sign of CompareNatural(a, b)
    } cases[] = {
        {"User Field 2", "User Field 10", -1},
        {"User Field 10", "User Field 9", 1},
        {"User Field 10", "User Field 10", 0},
        {"user field 3", "User Field 3", 0}, // without regard to case
        {"Field 007", "Field 7", 1},         // equal values: the longer run after
        {"Field 7a", "Field 7b", -1},
        {"Field", "Field 1", -1},
        {"Amount", "Brand", -1},
        {"UD100", "UD12", 1},
    };
    for (const Case& c : cases) {
        const int order = CompareNatural(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " | " << c.b;
    }
}

} // namespace
