#pragma once
// Jet's texts of numbers and dates: Str, CStr, Val and Format with the named and the custom
// formats.
#include <string>

namespace jet {

// The text Jet gives a number (up to 15 significant digits, "1E+20" beyond), with a point.
std::string NumberText(double value);
// Str(): NumberText with a leading blank for a number that is not negative and no zero before
// the point (" 5", "-3", " .5").
std::string StrText(double value);
// Val(): the number at the start of the text, blanks ignored, 0 when there is none. False when
// the number does not fit (Jet's overflow).
bool ValOfText(const std::string& text, double& value);

// Format() of a number or a date with a named or custom format. A date is an OLE date number.
bool IsDateFormat(const std::string& format);
std::string FormatDate(double oleDate, const std::string& format);
std::string FormatNumber(double value, const std::string& format);

} // namespace jet
