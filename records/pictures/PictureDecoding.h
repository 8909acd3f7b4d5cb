#pragma once
// How a picture from outside (a file the user adds, a downloaded product picture, a file of the
// picture folder) becomes a wxImage: its kind is told by its first bytes and must agree with the
// kind its name claims, its size is read from its header and refused above kMaxPicturePixels
// before anything is decoded, and only the decoders the program needs run: JPEG and PNG through
// wxImage's handlers over the system's libjpeg and libpng, GIF through giflib, BMP through the
// program's own checked DIB reader. Every other kind (TIFF, PNM, IFF, PCX, icons and the rest) is
// refused with a message: their wx decoders are not trusted with outside files.
#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace imaging {

enum class PictureKind { Unknown, Jpeg, Png, Bmp, Gif, Other };

// The largest picture that is decoded, in pixels (a decoded pixel takes 3 bytes).
inline constexpr std::uint64_t kMaxPicturePixels = 100'000'000;
// The largest picture file that is read.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t(256) << 20;

// The kind the first bytes show: Other for bytes of another known picture format or none.
PictureKind PictureKindOfBytes(const std::uint8_t* data, std::size_t size);
// The kind a name claims by its extension; Unknown for a name that claims none (no extension,
// ".tmp", ...), Other for a picture extension of another format (".tif", ".pnm", ".iff", ...).
PictureKind PictureKindOfName(const wxString& name);

// The kind, width and height a picture's header gives; false with the reason when it has no
// header this code reads.
struct PictureHeader {
    PictureKind kind = PictureKind::Unknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
bool ReadPictureHeader(const std::uint8_t* data, std::size_t size, PictureHeader& header, wxString& reason);

// The picture of a file's bytes, `name` the name they came under (it gives the claimed kind and
// appears in the message). An empty image, and the message in `error` when asked for, when the
// picture is refused or does not decode.
wxImage DecodePicture(const std::vector<std::uint8_t>& bytes, const wxString& name,
                      wxString* error = nullptr);
// The same for a file.
wxImage DecodePictureFile(const wxString& path, wxString* error = nullptr);

} // namespace imaging
