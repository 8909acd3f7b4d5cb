#pragma once
// The fonts of a PDF written by the program: each face that a page shows glyphs of becomes one
// embedded font of the document (a composite font addressed by glyph number or CID), cut down to the
// glyphs shown, with the widths the pages are positioned by and the text each glyph stands for,
// so that a reader of the file can copy and search its text.
#include "platform/pagedevice/TrueTypeFont.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _PangoFont PangoFont;

namespace pagedevice {

class PdfFile;

// A text-mapping (ToUnicode) stream: each code, of `codeBytes` bytes, with the UTF-8 text it
// stands for.
std::string ToUnicodeMap(const std::vector<std::pair<unsigned, std::string>>& texts, int codeBytes);

class PdfFont {
public:
    PdfFont(std::string resourceName, TrueTypeFont face, std::string postScriptName, bool embolden);

    const std::string& ResourceName() const { return resourceName_; }
    // The face is drawn thicker than its outlines (a bold style the family has no face for).
    bool Embolden() const { return embolden_; }
    // The glyph's advance in thousandths of the font size, as the document's width table gives it.
    int Width(unsigned glyph) const {
        return glyph < widths_.size() && widths_[glyph] >= 0 ? widths_[glyph] : LearnWidth(glyph);
    }
    // The code a page shows the glyph by: the number the embedded face knows it by (its CID in a
    // face keyed by CID).
    unsigned Code(unsigned glyph) const { return face_.Cid(glyph); }
    // Notes that a page shows the glyph for the text (the first text noted for a glyph stays).
    void Show(unsigned glyph, std::string_view utf8) {
        if (glyph < noted_.size() && noted_[glyph])
            return;
        Note(glyph, utf8);
    }

    // Whether a page shows a glyph of it; a face whose glyphs all went in as pictures is not written.
    bool IsShown() const { return !shown_.empty(); }
    // The face draws its glyphs in colour: the pages show them as pictures.
    bool HasColourGlyphs() const { return face_.HasColourGlyphs(); }

    // Writes the font's objects; `id` is the number the pages' resources name it by.
    void Write(PdfFile& file, int id) const;

private:
    void Note(unsigned glyph, std::string_view utf8);
    int LearnWidth(unsigned glyph) const;

    std::string resourceName_;
    TrueTypeFont face_;
    std::string postScriptName_;
    bool embolden_;
    mutable std::vector<int> widths_;           // by glyph; -1 until asked
    std::map<unsigned, std::string> shown_;     // glyph -> its text
    std::vector<bool> noted_;                   // by glyph: shown with a text
};

class PdfFontSet {
public:
    PdfFontSet();
    ~PdfFontSet();
    PdfFontSet(const PdfFontSet&) = delete;
    PdfFontSet& operator=(const PdfFontSet&) = delete;

    struct Use {
        PdfFont* font = nullptr; // null when the face's file cannot be read
        double size = 0;         // in the units of the context the font was made for
        PangoFont* pango = nullptr;
        bool colour = false;     // its glyphs go in as pictures
    };
    // The document's font of the Pango font's face, and the size the font shows its glyphs at.
    const Use& Find(PangoFont* font);
    // Writes every font used; answers the resource entries ("/F1 5 0 R ...").
    std::string Write(PdfFile& file);

private:
    PdfFont* FaceOf(PangoFont* font);

    std::unordered_map<PangoFont*, Use> byPangoFont_; // each holds a reference on its key
    PangoFont* lastFont_ = nullptr;
    const Use* lastUse_ = nullptr;
    std::map<std::string, std::unique_ptr<PdfFont>> byFace_; // by file, face index and emboldening
    std::vector<PdfFont*> order_;
};

} // namespace pagedevice
