#pragma once
// OoxmlValidation: a workbook checked against the Office Open XML schemas by a validator that
// shares nothing with the program's writer (the npm package @ooxml-tools/validate, which
// scripts/deps.sh --tests installs into ~/.cache/stowly-tools).
#include <optional>
#include <wx/string.h>

namespace testing_support {

// The validator's path; empty when it is not installed.
wxString OoxmlValidatorPath();

// The validator's complaints about the file, empty for a valid one; nothing when the validator
// is not installed or could not run.
std::optional<wxString> OoxmlValidation(const wxString& path);

} // namespace testing_support
