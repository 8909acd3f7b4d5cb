#pragma once
// SANE's own "test" scanners for one test: a configuration folder whose dll.conf loads that
// backend only (so no network or USB scanner is searched) and whose test.conf gives the
// number of devices and the options they start with. SANE reads it when a session starts.
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <map>
#include <string>

namespace testing_support {

class SaneTestScanners {
public:
    // `options`: lines of test.conf such as {"mode", "Color"}; they replace the defaults below.
    // The backend's options can also be set on the open device ("read-return-value" to
    // "SANE_STATUS_JAMMED", "source" to "Automatic Document Feeder").
    explicit SaneTestScanners(int devices = 2, const std::map<std::string, std::string>& options = {}) {
        std::map<std::string, std::string> conf = {
            {"mode", "Gray"},        {"depth", "8"},
            {"resolution", "50"},    {"test-picture", "\"Solid black\""},
            {"three-pass", "false"}, {"hand-scanner", "false"},
            {"tl_x", "0.0"},         {"tl_y", "0.0"},
            {"br_x", "40.0"},        {"br_y", "30.0"},
        };
        for (const auto& [name, value] : options)
            conf[name] = value;
        // No devices: no backend at all (the test backend itself needs at least one).
        std::ofstream(folder_.File("dll.conf").utf8_string()) << (devices > 0 ? "test\n" : "");
        std::ofstream out(folder_.File("test.conf").utf8_string());
        out << "number_of_devices " << devices << "\n";
        for (const auto& [name, value] : conf)
            out << name << " " << value << "\n";
        out.close();
        env_.Set("SANE_CONFIG_DIR", folder_.Path());
    }

    const wxString& Folder() const { return folder_.Path(); }

private:
    TempDir folder_;
    EnvScope env_;
};

} // namespace testing_support
