#pragma once
// CDib3: a device-independent bitmap read from and written to .bmp files, with the palette of
// its colour table. It holds one packed DIB with an information header; a file with a core
// header is widened to one when read. Every read checks the file's header against its length.
#include "records/pictures/PackedDib.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;

// Where a DIB paints: the window layer draws the picture it is given at a position of its
// device.
class IDibPaintTarget {
public:
    virtual ~IDibPaintTarget() = default;
    virtual void DrawImage(const wxImage& image, int x, int y) = 0;
};

class CDib3 {
public:
    bool IsValid() const { return !m_dib.empty(); }
    // 0 without a DIB.
    std::uint32_t Width() const;
    std::uint32_t Height() const;
    // The used colours when not 0, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
    std::uint16_t NumColors() const;
    std::uint16_t PaletteSize() const { return static_cast<std::uint16_t>(4 * NumColors()); }

    // Loads a .bmp file's bytes; the number of bytes read, 0 (and nothing held) when they are
    // no .bmp file this code reads.
    std::uint32_t Read(const std::vector<std::uint8_t>& file);
    std::uint32_t ReadFile(const wxString& path);
    // The .bmp file's bytes; the number written, 0 without a DIB.
    std::uint32_t Write(std::vector<std::uint8_t>& file) const;
    bool WriteFile(const wxString& path) const;
    // The .bmp file through a stream in place of an archive: written at the stream's position
    // (false without a DIB or when the stream fails), or read from it: the file header, then
    // the rest of the file as long as that header says, so what follows stays in the stream.
    // A read that fails holds nothing.
    bool Serialize(wxOutputStream& out) const;
    bool Serialize(wxInputStream& in);
    // The whole .bmp image in a new block, and a read from such a block.
    std::vector<std::uint8_t> CopyToHandle() const;
    std::uint32_t ReadFromHandle(const std::vector<std::uint8_t>& block) { return Read(block); }

    // Makes the palette from the colour table: false without a DIB; true with no palette when
    // the DIB has no colour table.
    bool CreatePalette();
    const std::vector<wxColour>& GetPalette() const { return m_palette; }
    void Free();

    // Draws the part `source` of the DIB (rows counted from the top) into `destination`: at
    // its own size when both have the same size, else stretched by whole pixels (the colour-
    // on-colour mode). The palette plays no part on a true-colour display. Answers the number
    // of rows drawn; 0 without a DIB or when the source lies outside the picture.
    int Paint(IDibPaintTarget& target, const CRect& destination, const CRect& source) const;

    // The picture the DIB paints; empty without a DIB.
    wxImage ToImage() const;
    const imaging::PackedDib& GetDib() const { return m_dib; }

private:
    imaging::PackedDib m_dib;
    std::vector<wxColour> m_palette;
};
