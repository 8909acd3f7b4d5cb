#include "platform/pagedevice/PdfPictureTexts.h"

#include "platform/pagedevice/PdfFile.h"
#include "platform/pagedevice/PdfFonts.h"

#include <cstdio>

namespace pagedevice {

namespace {

// Codes to a font: one byte each.
constexpr size_t kCodesPerFont = 256;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

std::pair<std::string, unsigned> PdfPictureTexts::CodeOf(const std::string& utf8) {
    auto known = codes_.find(utf8);
    if (known == codes_.end()) {
        if (fonts_.empty() || fonts_.back().size() == kCodesPerFont)
            fonts_.emplace_back();
        fonts_.back().push_back(utf8);
        known =
            codes_.emplace(utf8, std::make_pair(fonts_.size() - 1, unsigned(fonts_.back().size() - 1))).first;
    }
    return {ResourceName(known->second.first), known->second.second};
}

std::string PdfPictureTexts::Show(const std::pair<std::string, unsigned>& code, double x, double y,
                                  double sizeMm, double widthMm) {
    if (sizeMm <= 0)
        sizeMm = widthMm;
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", code.second & 0xFF);
    // Each code's glyph is one unit of the font size wide: scaled across to the picture's width,
    // at the size of the text around it, which a reader takes it to be a word of.
    return "BT 3 Tr /" + code.first + " " + Number(sizeMm) + " Tf " + Number(100 * widthMm / sizeMm) +
           " Tz 1 0 0 -1 " + Number(x) + " " + Number(y) + " Tm <" + hex + "> Tj 100 Tz 0 Tr ET\n";
}

std::string PdfPictureTexts::Write(PdfFile& file) const {
    std::string entries;
    for (size_t font = 0; font < fonts_.size(); ++font) {
        const std::vector<std::string>& texts = fonts_[font];
        const int id = file.Reserve(), glyph = file.Reserve(), toUnicode = file.Reserve();
        // The one glyph every code shows: a full unit wide, drawing nothing.
        file.WriteStream(glyph, "", "1000 0 0 0 0 0 d1\n");
        std::vector<std::pair<unsigned, std::string>> mapped;
        std::string names, widths;
        for (size_t code = 0; code < texts.size(); ++code) {
            mapped.emplace_back(unsigned(code), texts[code]);
            names += " /g";
            widths += " 1000";
        }
        file.WriteStream(toUnicode, "", ToUnicodeMap(mapped, 1));
        // The box a reader gives each glyph: a line of text's height about its baseline.
        file.WriteObject(
            id, "<< /Type /Font /Subtype /Type3 /FontBBox [0 -250 1000 800]"
                " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /g " +
                    std::to_string(glyph) + " 0 R >> /Encoding << /Type /Encoding /Differences [0" + names +
                    "] >> /FirstChar 0 /LastChar " + std::to_string(texts.size() - 1) + " /Widths [" +
                    widths + " ] /Resources << >> /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
        entries += "/" + ResourceName(font) + " " + std::to_string(id) + " 0 R ";
    }
    return entries;
}

} // namespace pagedevice
