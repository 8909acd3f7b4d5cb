// main() of the non-GUI test programs: wxBase initialised (standard paths, conversions), C locale.
#include <clocale>
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
