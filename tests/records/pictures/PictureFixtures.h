#pragma once
// Pictures made by the tests: four coloured quarters, so that every turn and mirror shows in
// which colour ends up in which corner, with a tolerance for JPEG.
#include <string>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

namespace testing_support {

// Red top left, green top right, blue bottom left, yellow bottom right.
wxImage QuarterPicture(int width, int height);
// Writes it as a JPEG (or in the format of the extension).
bool WriteQuarterPicture(const wxString& path, int width, int height);

// The colour at the middle of the corner quarter (0 top left, 1 top right, 2 bottom left,
// 3 bottom right).
wxColour QuarterColour(const wxImage& image, int quarter);
// True when two colours differ by at most `tolerance` in each channel.
bool Near(const wxColour& a, const wxColour& b, int tolerance = 40);
std::string Describe(const wxColour& colour);

} // namespace testing_support
