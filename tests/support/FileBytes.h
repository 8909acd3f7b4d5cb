#pragma once
// Reading and writing a whole file in a test.
#include <string>
#include <wx/string.h>

namespace testing_support {

// The bytes of a file (empty when it cannot be read).
std::string ReadFileBytes(const wxString& path);
// Writes the bytes as the whole file, replacing what it held.
void WriteFileBytes(const wxString& path, const std::string& bytes);

} // namespace testing_support
