/*
 * Both functions open the file in binary mode, so line ends and zero bytes pass through unchanged.
 */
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

void WriteFileBytes(const wxString& path, const std::string& bytes) {
    std::ofstream out(path.utf8_string(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testing_support
