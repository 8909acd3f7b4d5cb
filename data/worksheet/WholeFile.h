#pragma once
// The bytes of a whole file.
#include <string>
#include <wx/string.h>

namespace worksheet {

// False, without a message, when the file is not there or cannot be read.
bool ReadWholeFile(const wxString& path, std::string& bytes);

} // namespace worksheet
