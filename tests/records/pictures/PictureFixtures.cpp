/*
 * Paints four solid colour quarters, saves them through the picture code, and samples and compares
 * colours with a tolerance, so lossy pictures can be checked too.
 */
#include "tests/records/pictures/PictureFixtures.h"

#include "records/pictures/RecordImage.h"

#include <cstdlib>

namespace testing_support {

wxImage QuarterPicture(int width, int height) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Odd sizes give the extra column or row to the right or bottom: width 5 splits into 2
            // and 3.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            const unsigned char r = (!bottom && !right) || (bottom && right) ? 255 : 0;
            const unsigned char g = (!bottom && right) || (bottom && right) ? 255 : 0;
            const unsigned char b = bottom && !right ? 255 : 0;
            image.SetRGB(x, y, r, g, b);
        }
    return image;
}

bool WriteQuarterPicture(const wxString& path, int width, int height) {
    return imaging::SaveImageFile(QuarterPicture(width, height), path);
}

wxColour QuarterColour(const wxImage& image, int quarter) {
    // Multiplying before dividing keeps precision: width 6 samples x 1 or 4, away from the borders
    // where JPEG blends colours.
    const int x = (quarter % 2 == 0 ? 1 : 3) * image.GetWidth() / 4;
    const int y = (quarter / 2 == 0 ? 1 : 3) * image.GetHeight() / 4;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Near(const wxColour& a, const wxColour& b, int tolerance) {
    // The channels promote to int before subtracting, so a negative difference does not wrap.
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

std::string Describe(const wxColour& colour) {
    return "(" + std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," +
           std::to_string(colour.Blue()) + ")";
}

} // namespace testing_support
