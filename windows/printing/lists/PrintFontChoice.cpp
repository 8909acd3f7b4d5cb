/*
 * Converts a wxFont to the description kept for list printing and back. Describe turns the point
 * size into printer dots, packs pitch and family into one byte and copies the style flags and the
 * face name; MakeFont undoes these steps. PitchAndFamily and FamilyOf are the matching pair for
 * the packed byte, so a family added to one needs its case in the other.
 */
#include "windows/printing/lists/PrintFontChoice.h"

#include <cmath>
#include <cstdlib>

namespace printfont {

namespace {

// The pitch (low bits) and family (high bits) byte of a font description.
constexpr std::uint8_t kFixedPitch = 1, kVariablePitch = 2;
constexpr std::uint8_t kRoman = 0x10, kSwiss = 0x20, kModern = 0x30, kScript = 0x40, kDecorative = 0x50;

// The family takes the high four bits and the pitch the low ones, so an OR joins them: a
// fixed-width modern font gives 0x30 | 1 = 0x31. Teletype shares the value of modern and comes
// back from FamilyOf as modern.
std::uint8_t PitchAndFamily(const wxFont& font) {
    std::uint8_t family = 0;
    switch (font.GetFamily()) {
    case wxFONTFAMILY_ROMAN:
        family = kRoman;
        break;
    case wxFONTFAMILY_SWISS:
        family = kSwiss;
        break;
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE:
        family = kModern;
        break;
    case wxFONTFAMILY_SCRIPT:
        family = kScript;
        break;
    case wxFONTFAMILY_DECORATIVE:
        family = kDecorative;
        break;
    default:
        break;
    }
    return std::uint8_t(family | (font.IsFixedWidth() ? kFixedPitch : kVariablePitch));
}

wxFontFamily FamilyOf(std::uint8_t pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case kRoman:
        return wxFONTFAMILY_ROMAN;
    case kSwiss:
        return wxFONTFAMILY_SWISS;
    case kModern:
        return wxFONTFAMILY_MODERN;
    case kScript:
        return wxFONTFAMILY_SCRIPT;
    case kDecorative:
        return wxFONTFAMILY_DECORATIVE;
    default:
        return wxFONTFAMILY_DEFAULT;
    }
}

} // namespace

PrintFontDescription Describe(const wxFont& font) {
    PrintFontDescription description;
    if (!font.IsOk())
        return description;
    // 10 points give 10 * 600 / 72 = 83.3, stored as -83; MakeFont reads that back as 83 * 72 /
    // 600 = 9.96 points, because the dots are whole numbers.
    description.height =
        -std::int32_t(std::lround(font.GetFractionalPointSize() * kPrinterDotsPerInch / 72.0));
    description.weight = font.GetNumericWeight();
    // A slanted font counts as italic too, and MakeFont brings it back as italic.
    description.italic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
    description.underline = font.GetUnderlined() ? 1 : 0;
    description.strikeOut = font.GetStrikethrough() ? 1 : 0;
    description.pitchAndFamily = PitchAndFamily(font);
    description.faceName = font.GetFaceName();
    return description;
}

wxFont MakeFont(const PrintFontDescription& description) {
    if (description.faceName.empty())
        return wxFont();
    // A height of 0 asks for the default size; the list prints at 10 points.
    const double points =
        description.height == 0 ? 10.0 : std::abs(description.height) * 72.0 / kPrinterDotsPerInch;
    wxFontInfo info(points);
    info.Family(FamilyOf(description.pitchAndFamily)).FaceName(description.faceName);
    info.Italic(description.italic != 0).Underlined(description.underline != 0);
    info.Strikethrough(description.strikeOut != 0);
    wxFont font(info);
    // A weight of 0 or less leaves the new font at its default weight.
    if (description.weight > 0)
        font.SetNumericWeight(std::clamp(int(description.weight), 1, 1000));
    return font;
}

} // namespace printfont
