#pragma once
// The external picture tools the tests take as oracles (exiftool and ImageMagick's convert,
// installed by scripts/deps.sh), run without a shell.
#include <string>
#include <vector>
#include <wx/string.h>

namespace testing_support {

// True when the program is found on the PATH.
bool HasTool(const std::string& program);
// Runs a program with its arguments and waits for it; true when it exited with 0.
bool RunTool(const std::vector<std::string>& argv);

// Writes the EXIF orientation tag into a JPEG file (exiftool).
bool SetExifOrientation(const wxString& jpeg, int orientation);
// Writes ImageMagick's upright form of a picture (convert -auto-orient) as a PNG.
bool AutoOrient(const wxString& picture, const wxString& png);

// The message with which a test skips when a tool is missing.
std::string MissingToolMessage(const std::string& program);

} // namespace testing_support
