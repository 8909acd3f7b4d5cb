/*
 * Finds the validator's executable, runs it on one file and waits for it to end, then turns its
 * exit status and printed JSON into three outcomes: no value, an empty text or the complaints.
 */
#include "tests/support/OoxmlValidator.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace testing_support {

wxString OoxmlValidatorPath() {
    wxString home;
    wxGetEnv("HOME", &home);
    wxString folder;
    // STOWLY_TOOLS_DIR, when set, replaces the folder under HOME.
    if (!wxGetEnv("STOWLY_TOOLS_DIR", &folder))
        folder = home + "/.cache/stowly-tools";
    const wxString tool = folder + "/node_modules/.bin/ooxml-validate";
    return wxFileName::IsFileExecutable(tool) ? tool : wxString();
}

std::optional<wxString> OoxmlValidation(const wxString& path) {
    const wxString tool = OoxmlValidatorPath();
    if (tool.empty())
        return std::nullopt;
    wxArrayString output, errors;
    const long status = wxExecute("\"" + tool + "\" --output-format json \"" + path + "\"", output, errors,
                                  wxEXEC_SYNC | wxEXEC_NODISABLE);
    wxString text;
    for (const wxString& line : output)
        text += line + "\n";
    // The validator prints a JSON list of its complaints: "[]" for a valid file.
    wxString compact = text;
    compact.Replace(" ", "");
    compact.Replace("\n", "");
    // Spaces and line breaks are gone by now, so a list printed as "[ ]" counts as empty too.
    if (status == 0 && compact == "[]")
        return wxString();
    if (text.empty() && status != 0) {
        for (const wxString& line : errors)
            text += line + "\n";
        // A failed run that printed nothing at all gives no value, not the empty text that means
        // valid.
        return text.empty() ? std::optional<wxString>() : std::optional<wxString>(text);
    }
    return text;
}

} // namespace testing_support
