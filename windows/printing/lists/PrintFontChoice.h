#pragma once
// The list print font between the font dialog's wxFont and the description that the print font
// file keeps: the description is that of the font on a printer of kPrinterDotsPerInch, so its
// height is the negative character height in printer dots.
#include "domain/printing/PrintFontFile.h"

#include <wx/font.h>

namespace printfont {

constexpr int kPrinterDotsPerInch = 600;

PrintFontDescription Describe(const wxFont& font);
// The font of a description; invalid when the description names no face.
wxFont MakeFont(const PrintFontDescription& description);

} // namespace printfont
