#pragma once
// CStreamDib: the picture of an OLE Object column. The .bmp file in an embedded object's native
// data (1, 4 or 8 bits per pixel) becomes an 8-bit DIB whose 256-colour table holds the
// picture's own colours, completed from a default table of colours and greys; column bytes
// without the OLE object header are taken as a packed DIB of any depth. Every length the
// bytes state is checked against the bytes that are there before anything is read.
#include "records/pictures/OleObjectStorage.h"
#include "records/pictures/PackedDib.h"

#include <array>
#include <cstdint>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace imaging {

// A colour of a DIB colour table as red, green and blue.
struct DibRgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const DibRgb&) const = default;
};

// The default colours that complete a stream DIB's table: ten static system colours, fourteen
// greys, 181 colours of the 6 x 6 x 6 cube, fourteen reds, greens and thirteen blues, then the
// other ten static system colours.
const std::array<DibRgb, 256>& StreamDibDefaultColours();

// The largest header and colour table of a stream DIB's .bmp file.
inline constexpr std::size_t kStreamDibInfoBytes = 1064;

class CStreamDib {
public:
    // Reads a .bmp file from the stream's position; false, holding nothing, when it is not one
    // of 1, 4 or 8 bits with an information header, or when its header, colour table or rows
    // are not all there.
    bool LoadFromStream(CStorageStream& stream);
    // The picture of an OLE Object column's bytes that begin with the object header: the .bmp
    // file of the embedded object's native data. False, holding nothing, when the bytes do not
    // convert, hold no native data, or their .bmp file does not read.
    bool LoadFromOleObject(const std::vector<std::uint8_t>& columnBytes);
    // Column bytes without the object header, taken as a packed DIB; false, holding nothing,
    // when no palette can be made of them (they are no packed DIB this code reads).
    bool LoadFromPackedDib(const std::vector<std::uint8_t>& dib);
    void Free();

    // The picture; an empty image while none is held.
    const wxImage& GetBitmap() const { return m_bitmap; }
    wxSize GetSize() const { return m_size; }
    // The 256 colours of the 8-bit DIB a .bmp file was read into; empty otherwise.
    const std::vector<DibRgb>& GetColourTable() const { return m_colours; }

private:
    wxImage m_bitmap;
    std::vector<DibRgb> m_colours;
    wxSize m_size;
};

} // namespace imaging
