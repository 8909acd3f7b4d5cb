#pragma once
// The text of the glyphs a PDF shows as pictures (colour glyphs): a picture has no text of its
// own, so each is overlaid by an invisible glyph of a small font that draws nothing and whose
// text mapping gives the picture's text. A reader of the file then copies and finds it as it
// does the text around it.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pagedevice {

class PdfFile;

class PdfPictureTexts {
public:
    // The font's resource name and the one-byte code that stand for the text; the same text
    // gets the same code.
    std::pair<std::string, unsigned> CodeOf(const std::string& utf8);
    // Writes the fonts used; answers their resource entries ("/T1 5 0 R ...").
    std::string Write(PdfFile& file) const;

    // The content that shows the code invisibly at the point (millimetres, the page's y going
    // down) at the size of the text around it, spanning `widthMm`.
    static std::string Show(const std::pair<std::string, unsigned>& code, double x, double y, double sizeMm,
                            double widthMm);

private:
    static std::string ResourceName(size_t font) { return "T" + std::to_string(font + 1); }

    std::map<std::string, std::pair<size_t, unsigned>> codes_; // text -> font, code
    std::vector<std::vector<std::string>> fonts_;              // each font's texts by code
};

} // namespace pagedevice
