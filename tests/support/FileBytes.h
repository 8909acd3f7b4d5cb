#pragma once
// The bytes of a file (empty when it cannot be read).
#include <string>
#include <wx/string.h>

namespace testing_support {

std::string ReadFileBytes(const wxString& path);

} // namespace testing_support
