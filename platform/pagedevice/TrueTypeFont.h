#pragma once
// A TrueType or OpenType face read from its font file, as far as a PDF needs it: its metrics,
// the advance of each glyph, and a copy of the file that keeps only the outlines of the glyphs
// a document shows (glyph numbers unchanged), so that the document embeds a few kilobytes of a
// font instead of all of it, whatever kind of outlines the face has.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pagedevice {

class TrueTypeFont {
public:
    // Reads the face of the file (the index picks a face of a collection); false when the file
    // cannot be read or is no TrueType or OpenType font.
    bool Load(const std::string& path, int faceIndex);
    // The same from the bytes of a font file.
    bool Read(std::string file, int faceIndex);

    int UnitsPerEm() const { return unitsPerEm_; }
    int GlyphCount() const { return glyphCount_; }
    // The glyph's advance in font units (0 for a glyph the font does not have).
    int Advance(unsigned glyph) const;
    // Outlines as TrueType glyphs, or as PostScript ones (a CFF table).
    bool HasTrueTypeOutlines() const { return Find("glyf") && Find("loca"); }
    bool HasCffOutlines() const { return Find("CFF ") != nullptr; }
    // PostScript outlines keyed by CID (as CJK faces are): a document names each glyph by its
    // CID, which the face's charset gives and which need not be its glyph number.
    bool IsCidKeyed() const { return !cids_.empty(); }
    // The number a document names the glyph by: its CID in a face keyed by CID, else the glyph
    // number itself.
    unsigned Cid(unsigned glyph) const { return glyph < cids_.size() ? cids_[glyph] : glyph; }
    // Glyphs in colour (bitmaps, layers or pictures), which a PDF font cannot show.
    bool HasColourGlyphs() const { return Find("CBDT") || Find("sbix") || Find("COLR") || Find("SVG "); }

    // Metrics in font units.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int CapHeight() const { return capHeight_; }
    const int* BoundingBox() const { return bbox_; }
    double ItalicAngle() const { return italicAngle_; }

    // A font file with the outlines of these glyphs (and of the glyphs they are built from) and
    // no others; empty when the face's outlines cannot be read.
    std::string Subset(const std::set<unsigned>& glyphs) const;
    // The same for a face of any kind of outlines: TrueType glyphs cut as Subset does, any other
    // (CFF) by HarfBuzz's subsetter; empty when the face cannot be cut.
    std::string CutDown(const std::set<unsigned>& glyphs) const;
    // The face as a file of its own (a face of a collection taken out of it).
    std::string WholeFace() const;
    // The bytes of one of the face's tables ("CFF " for instance); empty when it has none.
    std::string TableData(const char* tag) const;

private:
    struct Table {
        uint32_t tag = 0;
        std::string_view data;
    };
    const Table* Find(const char* tag) const;
    // The bytes of a glyph's outline in the glyf table; empty for an empty glyph.
    std::string_view GlyphData(unsigned glyph) const;
    // The CID of each glyph when the CFF table is keyed by CID; empty otherwise.
    static std::vector<uint16_t> CidsOf(std::string_view cff, int glyphCount);
    static std::string WriteFontFile(std::vector<std::pair<uint32_t, std::string>> tables);

    std::string file_;
    std::vector<Table> tables_;
    std::vector<uint16_t> cids_; // by glyph, for a face keyed by CID
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int ascent_ = 0, descent_ = 0, capHeight_ = 0;
    int bbox_[4] = {0, 0, 0, 0};
    double italicAngle_ = 0;
    bool longOffsets_ = false;
    int horizontalMetrics_ = 0;
};

} // namespace pagedevice
