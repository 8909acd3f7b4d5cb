// main() of the non-GUI test programs: wxBase initialised (standard paths, conversions), C locale,
// and the settings hives and documents folder pointed into a temporary folder, so that no test
// ever reads or writes the real user's settings or documents.
#include "tests/support/TempDir.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv) {
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    std::setlocale(LC_ALL, "C");
    testing_support::TempDir sandbox;
    setenv("STOWLY_USER_HIVE", sandbox.File("registry.user").utf8_str(), 0);
    setenv("STOWLY_MACHINE_HIVE", sandbox.File("registry.machine").utf8_str(), 0);
    setenv("XDG_CONFIG_HOME", sandbox.File("config").utf8_str(), 0);
    setenv("XDG_DOCUMENTS_DIR", sandbox.File("Documents").utf8_str(), 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
