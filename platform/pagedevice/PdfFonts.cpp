/*
 * Embeds the fonts of laid-out Pango text in a PDF file, cut down to the glyphs that were shown.
 * PdfFontSet maps each Pango font to a PdfFont, one for each face of a font file, and the PdfFont
 * collects its glyphs and their text through Note. PdfFontSet::Write then turns every font that
 * was shown into PDF objects and returns the entries naming them. It has to run after the last
 * glyph is noted, as the cut, the widths and the text map all come from the collected glyphs, and
 * before the PdfFile is closed.
 */
#include "platform/pagedevice/PdfFonts.h"

#include "platform/pagedevice/PdfFile.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <wx/strconv.h>
#include <wx/string.h>

namespace pagedevice {

namespace {

// The UTF-16 (big-endian hex) of UTF-8 text, as a text-mapping entry names it.
std::string Utf16Hex(std::string_view utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
    size_t length = 0;
    // The converter reports the length in bytes, and characters beyond the basic plane come out as
    // surrogate pairs: A gives 0041, U+1F600 gives D83DDE00.
    const wxCharBuffer units = wxMBConvUTF16BE().cWC2MB(text.wc_str(), text.length(), &length);
    std::string hex;
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(units.data()[i]);
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

std::string CodeHex(unsigned code, int bytes) {
    char text[8];
    // The mask keeps the code to the two or four digits that its byte count allows, which also
    // keeps the text inside the buffer.
    std::snprintf(text, sizeof text, bytes == 1 ? "%02X" : "%04X", code & (bytes == 1 ? 0xFF : 0xFFFF));
    return text;
}

// Six capital letters that tell this cut of a face from other cuts of it in other documents.
std::string SubsetTag(const std::map<unsigned, std::string>& shown) {
    // The hash runs over the glyph numbers in the map's sorted order, so the same set of glyphs
    // gives the same tag whatever order they were shown in.
    uint32_t hash = 2166136261u;
    for (const auto& entry : shown)
        hash = (hash ^ entry.first) * 16777619u;
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

std::string Scaled(int units, int unitsPerEm) {
    // PDF font measures are in thousandths of the font size: 1024 units of a 2048-unit em become
    // 500.
    return std::to_string(static_cast<long>(std::lround(units * 1000.0 / unitsPerEm)));
}

} // namespace

std::string ToUnicodeMap(const std::vector<std::pair<unsigned, std::string>>& texts, int codeBytes) {
    // Two hex digits for each byte of a code, so two-byte codes span 0000 to FFFF.
    const std::string lowest(size_t(codeBytes) * 2, '0'), highest(size_t(codeBytes) * 2, 'F');
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<" +
                       lowest + "> <" + highest + ">\nendcodespacerange\n";
    // At most a hundred entries to a block.
    for (size_t start = 0; start < texts.size(); start += 100) {
        // 250 texts make blocks of 100, 100 and 50, each announcing its own count.
        const size_t end = std::min(texts.size(), start + 100);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (size_t i = start; i < end; ++i)
            cmap += "<" + CodeHex(texts[i].first, codeBytes) + "> <" + Utf16Hex(texts[i].second) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// The width and note tables are sized from the member face_, the parameter having been moved away,
// so face_ has to be initialised before them. A width of -1 means not yet looked up.
PdfFont::PdfFont(std::string resourceName, TrueTypeFont face, std::string postScriptName, bool embolden)
    : resourceName_(std::move(resourceName)), face_(std::move(face)), postScriptName_(std::move(postScriptName)),
      embolden_(embolden), widths_(size_t(face_.GlyphCount()), -1), noted_(size_t(face_.GlyphCount()), false) {}

int PdfFont::LearnWidth(unsigned glyph) const {
    // A glyph number outside the face has no slot in the table and counts as having no width.
    if (glyph >= widths_.size())
        return 0;
    int& width = widths_[glyph];
    if (width < 0)
        width = static_cast<int>(std::lround(face_.Advance(glyph) * 1000.0 / face_.UnitsPerEm()));
    return width;
}

void PdfFont::Note(unsigned glyph, std::string_view utf8) {
    // The first text that is not empty stays with the glyph; a different text noted for it later
    // is ignored.
    auto [entry, added] = shown_.try_emplace(glyph);
    if (added || entry->second.empty())
        entry->second.assign(utf8);
    // A glyph shown without text (one of several glyphs of a character) may get its text later.
    if (!utf8.empty() && glyph < noted_.size())
        noted_[glyph] = true;
}

void PdfFont::Write(PdfFile& file, int id) const {
    // The numbers are reserved up front so that the objects can refer to each other whatever order
    // they are written in.
    const int descendant = file.Reserve(), descriptor = file.Reserve(), fontFile = file.Reserve(),
              toUnicode = file.Reserve();
    const std::string name = SubsetTag(shown_) + "+" + postScriptName_;
    const bool trueType = face_.HasTrueTypeOutlines();

    std::set<unsigned> glyphs;
    for (const auto& entry : shown_)
        glyphs.insert(entry.first);
    std::string cut = face_.CutDown(glyphs);
    if (cut.empty())
        cut = face_.WholeFace(); // a face HarfBuzz cannot cut still shows
    const char* subtype = trueType ? "" : " /Subtype /OpenType";
    if (face_.IsCidKeyed()) {
        // A face keyed by CID goes in as its bare CFF font: readers look a CID up in the charset
        // of a CFF font, but take the codes shown in one wrapped as OpenType for glyph numbers.
        TrueTypeFont cutFace;
        std::string cff = cutFace.Read(std::move(cut), 0) ? cutFace.TableData("CFF ") : std::string();
        // If the CFF table cannot be taken from the cut face, the one of the whole face goes in,
        // which is larger but holds the same glyphs.
        cut = cff.empty() ? face_.TableData("CFF ") : std::move(cff);
        subtype = " /Subtype /CIDFontType0C";
    }
    file.WriteStream(fontFile, subtype, cut);

    const int upem = face_.UnitsPerEm();
    const int* box = face_.BoundingBox();
    std::string flags = face_.ItalicAngle() != 0 ? "68" : "4"; // symbolic, and italic when slanted
    std::string text = "<< /Type /FontDescriptor /FontName " + PdfName(name) + " /Flags " + flags + " /FontBBox [" +
                       Scaled(box[0], upem) + " " + Scaled(box[1], upem) + " " + Scaled(box[2], upem) + " " +
                       Scaled(box[3], upem) + "] /ItalicAngle ";
    AppendPdfNumber(text, face_.ItalicAngle(), 2);
    text += " /Ascent " + Scaled(face_.Ascent(), upem) + " /Descent " + Scaled(face_.Descent(), upem) +
            " /CapHeight " + Scaled(face_.CapHeight(), upem) + " /StemV 80 " +
            (trueType ? "/FontFile2 " : "/FontFile3 ") + std::to_string(fontFile) + " 0 R >>";
    file.WriteObject(descriptor, text);

    // The widths of the glyphs shown by their codes, consecutive codes in one list.
    std::map<unsigned, unsigned> byCode; // code -> glyph
    // Sorted by code, because the width list below joins neighbouring codes. Should two glyphs
    // share a code, the first one keeps it.
    for (const auto& entry : shown_)
        byCode.emplace(Code(entry.first), entry.first);
    std::string widths = "[";
    // All bits set means that no list is open yet. Codes 3, 4 and 7 with widths 500, 600 and 250
    // give [ 3 [500 600] 7 [250] ].
    unsigned next = ~0u;
    for (const auto& [code, glyph] : byCode) {
        if (code != next) {
            if (next != ~0u)
                widths += "]";
            widths += " " + std::to_string(code) + " [";
        } else {
            widths += " ";
        }
        widths += std::to_string(Width(glyph));
        next = code + 1;
    }
    if (next != ~0u)
        widths += "]";
    widths += " ]";
    file.WriteObject(descendant, std::string("<< /Type /Font /Subtype ") +
                                     (trueType ? "/CIDFontType2" : "/CIDFontType0") + " /BaseFont " +
                                     PdfName(name) +
                                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                     " /FontDescriptor " +
                                     std::to_string(descriptor) + " 0 R /W " + widths +
                                     (trueType ? " /CIDToGIDMap /Identity" : "") + " >>");

    std::vector<std::pair<unsigned, std::string>> mapped;
    // Glyphs noted without text are left out of the map, though they keep their outline and width.
    for (const auto& [code, glyph] : byCode)
        if (const std::string& text = shown_.at(glyph); !text.empty())
            mapped.emplace_back(code, text);
    const std::string cmap = ToUnicodeMap(mapped, 2);
    file.WriteStream(toUnicode, "", cmap);

    // The composite font takes the number the caller reserved, as that is the one page resources
    // refer to.
    file.WriteObject(id, "<< /Type /Font /Subtype /Type0 /BaseFont " + PdfName(name) +
                             " /Encoding /Identity-H /DescendantFonts [" + std::to_string(descendant) +
                             " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
}

PdfFontSet::PdfFontSet() = default;

PdfFontSet::~PdfFontSet() {
    // Gives back the references taken in Find; the entry for a null font never had one.
    for (auto& entry : byPangoFont_)
        if (entry.first)
            g_object_unref(entry.first);
}

const PdfFontSet::Use& PdfFontSet::Find(PangoFont* font) {
    // Runs of one text and cells of one column come in the same font, one after the other.
    if (font == lastFont_ && lastUse_)
        return *lastUse_;
    auto known = byPangoFont_.find(font);
    if (known == byPangoFont_.end()) {
        Use use;
        if (font) {
            use.font = FaceOf(font);
            use.pango = font;
            use.colour = use.font && use.font->HasColourGlyphs();
            if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font))) {
                cairo_matrix_t matrix;
                cairo_scaled_font_get_font_matrix(scaled, &matrix);
                // The vertical scale of Cairo's font matrix is the size the glyphs are drawn at.
                use.size = matrix.yy;
            }
            // The reference keeps the font alive while its address is a key; otherwise a new font
            // at the same address would be taken for the old one.
            g_object_ref(font);
        }
        known = byPangoFont_.emplace(font, use).first;
    }
    lastFont_ = font;
    // Points into the map, so entries must stay where they are when others are added.
    lastUse_ = &known->second;
    return known->second;
}

PdfFont* PdfFontSet::FaceOf(PangoFont* font) {
    if (!PANGO_IS_FC_FONT(font))
        return nullptr;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    FcChar8* path = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    // The path belongs to the pattern and is not freed here. A font without a file cannot be
    // embedded and gets no face.
    if (FcPatternGetString(pattern, FC_FILE, 0, &path) != FcResultMatch || !path)
        return nullptr;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &embolden);
    // The low bits of the index pick the face of a collection; the high ones a named instance.
    const std::string file = reinterpret_cast<const char*>(path);
    // Sizes of one face share an entry, while a face that fontconfig wants emboldened gets its
    // own. An index of 65538 is 0x10002, so face 2 is loaded.
    const std::string key = file + "\n" + std::to_string(index & 0xFFFF) + (embolden ? "\nbold" : "");
    // The lookup creates an empty entry, which stays null when loading fails; the next Pango font
    // of that face then tries again.
    auto& entry = byFace_[key];
    if (entry)
        return entry.get();
    TrueTypeFont face;
    if (!face.Load(file, index & 0xFFFF))
        return nullptr;
    FcChar8* name = nullptr;
    std::string postScriptName;
    // The PostScript name is preferred, then the family name, and a fixed word when the pattern
    // has neither.
    if (FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch ||
        FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch)
        postScriptName = reinterpret_cast<const char*>(name);
    if (postScriptName.empty())
        postScriptName = "Font";
    // Resource names follow the order of first use: F1, F2 and so on. byFace_ owns the fonts, and
    // order_ only points to them.
    entry = std::make_unique<PdfFont>("F" + std::to_string(order_.size() + 1), std::move(face), postScriptName,
                                      embolden == FcTrue);
    order_.push_back(entry.get());
    return entry.get();
}

std::string PdfFontSet::Write(PdfFile& file) {
    std::string entries;
    for (const PdfFont* font : order_) {
        // A font that was looked up but never shown is left out without renumbering the others, so
        // F1 and F3 may stand alone.
        if (!font->IsShown())
            continue;
        // Each font takes five numbers: if this one is 12, its parts are 13 to 16 and the next
        // font gets 17.
        const int id = file.Reserve();
        font->Write(file, id);
        entries += "/" + font->ResourceName() + " " + std::to_string(id) + " 0 R ";
    }
    return entries;
}

} // namespace pagedevice
