#pragma once
// CDib3: a device-independent bitmap read from and written to .bmp files, with the palette of
// its colour table. It holds one packed DIB with an information header; a file with a core
// header is widened to one when read. Every read checks the file's header against its length.
#include "imaging/PackedDib.h"

#include <cstdint>
#include <vector>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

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
    // The whole .bmp image in a new block, and a read from such a block.
    std::vector<std::uint8_t> CopyToHandle() const;
    std::uint32_t ReadFromHandle(const std::vector<std::uint8_t>& block) { return Read(block); }

    // Makes the palette from the colour table: false without a DIB; true with no palette when
    // the DIB has no colour table.
    bool CreatePalette();
    const std::vector<wxColour>& GetPalette() const { return m_palette; }
    void Free();

    // The picture the DIB paints; empty without a DIB.
    wxImage ToImage() const;
    const imaging::PackedDib& GetDib() const { return m_dib; }

private:
    imaging::PackedDib m_dib;
    std::vector<wxColour> m_palette;
};
