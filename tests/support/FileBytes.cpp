#include "tests/support/FileBytes.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ReadFileBytes(const wxString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace testing_support
