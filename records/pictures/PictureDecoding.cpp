/*
 * Decides whether picture bytes may be decoded and by which decoder, and yields a wxImage or a
 * reason for the refusal. DecodePictureFile loads the bytes for DecodePicture, which compares the
 * kind they show with the kind the name claims, has ReadPictureHeader check the stated size, and
 * only then branches: GIF to DecodeGif, BMP to the packed DIB code, JPEG and PNG to wxImage. That
 * order keeps an image from being allocated for a header that states too many pixels. Reasons are
 * sentence fragments, because DecodePicture sets them after the name and adds the full stop.
 */
#include "records/pictures/PictureDecoding.h"

#include "records/pictures/PackedDib.h"
#include "records/pictures/RecordImage.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace imaging {

namespace {

std::uint32_t Big16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 8 | p[1];
}
// Each byte is widened to unsigned first; as an int, a byte of 0x80 or more shifted by 24 would
// reach the sign bit.
std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The size test comes first, so data shorter than the magic is not compared.
bool StartsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

const char* KindName(PictureKind kind) {
    switch (kind) {
    case PictureKind::Jpeg:
        return "a JPEG picture";
    case PictureKind::Png:
        return "a PNG picture";
    case PictureKind::Bmp:
        return "a BMP picture";
    case PictureKind::Gif:
        return "a GIF picture";
    default:
        return "no JPEG, PNG or BMP picture";
    }
}

// The frame header of a JPEG: the markers are walked by their lengths up to the first SOFn.
bool ReadJpegSize(const std::uint8_t* data, std::size_t size, PictureHeader& header) {
    // The caller has matched FF D8 FF, so the walk starts behind the two-byte start marker.
    std::size_t at = 2;
    while (at + 2 <= size) {
        if (data[at] != 0xFF)
            return false;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a length
        if (marker == 0xD9 || marker == 0xDA)
            return false; // the end or a scan before any frame header
        if (at + 2 > size)
            return false;
        // The length counts its own two bytes but not the marker, so a value under 2 is impossible
        // and adding it to `at` lands on the next marker. Holding it to the bytes left keeps `at`
        // from passing `size`.
        const std::size_t length = Big16(data + at);
        if (length < 2 || length > size - at)
            return false;
        // C4, C8 and CC lie among the frame markers but start no frame; reading their contents as
        // one would give a false size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length, one precision byte, height and width make 7 bytes. In 00 11 08 01 E0 02 80
            // the height is 0x01E0 = 480 and the width 0x0280 = 640.
            if (length < 7)
                return false;
            header.height = Big16(data + at + 3);
            header.width = Big16(data + at + 5);
            return true;
        }
        at += length;
    }
    return false;
}

// ---- GIF through giflib: the first picture of the file, its transparent colour made
// transparent ----

struct GifSource {
    const std::uint8_t* data;
    std::size_t size;
    // The bytes handed out so far; it stays at or below `size`, so the subtraction in ReadGifBytes
    // cannot wrap.
    std::size_t at;
};

// giflib calls this for its input. Near the end it hands over fewer bytes than asked for, which
// giflib turns into an error of the call that needed them.
int ReadGifBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(std::max(length, 0)), source->size - source->at);
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
    return int(n);
}

// Lets the unique_ptr in DecodeGif close the giflib handle on every return; the error code of
// closing is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int code = 0;
        DGifCloseFile(gif, &code);
    }
};

wxImage DecodeGif(const std::vector<std::uint8_t>& bytes, wxString& reason) {
    // Set up front for all the failures below except the size limit, which replaces it. After a
    // success the text is still there and means nothing.
    reason = "its GIF data is damaged";
    // Declared before the handle so that it outlives it: giflib keeps this address as UserData.
    GifSource source{bytes.data(), bytes.size(), 0};
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadGifBytes, &code));
    if (!gif)
        return wxImage();
    // No colour index equals -1, so the picture stays opaque unless a control block names one.
    int transparent = -1;
    // Stops at the first image descriptor, so later frames are not read. An extension has to be
    // read to its last block, or the next record type would be taken from its middle.
    for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != IMAGE_DESC_RECORD_TYPE;) {
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE)
            return wxImage();
        if (type != EXTENSION_RECORD_TYPE)
            continue;
        int function = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &function, &block) == GIF_ERROR)
            return wxImage();
        // giflib sets `block` to null after the last block. Its first byte is the length, which is
        // tested before block[4] is read.
        while (block) {
            // A graphic control block: flags, delay, transparent colour index.
            if (function == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4 && (block[1] & 1))
                transparent = block[4];
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                return wxImage();
        }
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return wxImage();
    const GifImageDesc& frame = gif->Image;
    // A frame's own colour table goes before the one of the whole file.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (frame.Width <= 0 || frame.Height <= 0 || !colours || !colours->Colors)
        return wxImage();
    // A frame states its own size, which may differ from the logical screen that ReadPictureHeader
    // looked at.
    if (std::uint64_t(frame.Width) * std::uint64_t(frame.Height) > kMaxPicturePixels) {
        reason = "its picture is larger than the 100 megapixels Stowly reads";
        return wxImage();
    }
    const int width = frame.Width, height = frame.Height;
    wxImage image(width, height, false);
    if (!image.IsOk())
        return wxImage();
    if (transparent >= 0)
        image.InitAlpha();
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    // Interlaced rows come in four passes.
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    // `rows` lists the target rows in the order the file delivers them: for 5 interlaced rows that
    // is 0, 4, 2, 1, 3.
    if (frame.Interlace) {
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = starts[pass]; y < height; y += steps[pass])
                rows.push_back(y);
    } else {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
    }
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (const int y : rows) {
        if (DGifGetLine(gif.get(), line.data(), width) == GIF_ERROR)
            return wxImage();
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const int index = line[std::size_t(x)];
            // The table may have fewer entries than a pixel can address; an index past it becomes
            // black instead of reading beyond the table.
            if (index < colours->ColorCount) {
                rgb[at * 3] = colours->Colors[index].Red;
                rgb[at * 3 + 1] = colours->Colors[index].Green;
                rgb[at * 3 + 2] = colours->Colors[index].Blue;
            } else {
                rgb[at * 3] = rgb[at * 3 + 1] = rgb[at * 3 + 2] = 0;
            }
            if (alpha)
                alpha[at] = index == transparent ? 0 : 255;
        }
    }
    return image;
}

} // namespace

PictureKind PictureKindOfBytes(const std::uint8_t* data, std::size_t size) {
    if (!data)
        return PictureKind::Other;
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3))
        return PictureKind::Jpeg;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8))
        return PictureKind::Png;
    if (StartsWith(data, size, "BM", 2))
        return PictureKind::Bmp;
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
        return PictureKind::Gif;
    return PictureKind::Other;
}

PictureKind PictureKindOfName(const wxString& name) {
    // The case is folded, so "Photo.JPG" claims JPEG.
    const wxString extension = wxFileName(name).GetExt().Lower();
    if (extension == "jpg" || extension == "jpeg" || extension == "jpe" || extension == "jfif")
        return PictureKind::Jpeg;
    if (extension == "png")
        return PictureKind::Png;
    if (extension == "bmp" || extension == "dib")
        return PictureKind::Bmp;
    if (extension == "gif")
        return PictureKind::Gif;
    for (const char* other :
         {"tif", "tiff", "pnm", "pbm", "pgm",  "ppm",  "iff",  "ilbm", "lbm", "pcx", "tga",
          "ico", "cur",  "ani", "xpm", "webp", "heic", "heif", "svg",  "wmf", "emf"})
        if (extension == other)
            return PictureKind::Other;
    // Unknown leaves the decision to the bytes, while Other contradicts every kind that can be
    // decoded: a JPEG named scan.tif is refused, the same bytes named scan.tmp are not.
    return PictureKind::Unknown;
}

bool ReadPictureHeader(const std::uint8_t* data, std::size_t size, PictureHeader& header, wxString& reason) {
    header = PictureHeader();
    header.kind = PictureKindOfBytes(data, size);
    switch (header.kind) {
    case PictureKind::Jpeg:
        if (!ReadJpegSize(data, size, header)) {
            reason = "its JPEG header is damaged";
            return false;
        }
        break;
    case PictureKind::Png:
        // The first chunk is the 13-byte image header.
        if (size < 24 || Big32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
            reason = "its PNG header is damaged";
            return false;
        }
        // Signature, chunk length and chunk type take 8 + 4 + 4 bytes, which puts the width at 16
        // and the height at 20 and makes 24 bytes the minimum.
        header.width = Big32(data + 16);
        header.height = Big32(data + 20);
        break;
    case PictureKind::Bmp: {
        // ReadDibLayout applies its own lower limit, so a BMP above kMaxDibPixels (67,108,864) is
        // refused here already.
        DibLayout layout;
        wxString why;
        if (size < kFileHeaderSize ||
            !ReadDibLayout(data + kFileHeaderSize, size - kFileHeaderSize, layout, &why)) {
            // Makes a fragment of a full sentence: "The picture has no pixels." becomes "the
            // picture has no pixels".
            reason = why.empty() ? wxString("its BMP header is damaged") : why.Lower().BeforeLast('.');
            return false;
        }
        header.width = std::uint32_t(layout.width);
        header.height = std::uint32_t(layout.height);
        break;
    }
    case PictureKind::Gif:
        // The logical screen; every frame is checked again before it is decoded.
        if (size < 10) {
            reason = "its GIF header is damaged";
            return false;
        }
        header.width = std::uint32_t(data[6]) | std::uint32_t(data[7]) << 8;
        header.height = std::uint32_t(data[8]) | std::uint32_t(data[9]) << 8;
        break;
    default:
        reason = "it is no JPEG, PNG or BMP picture";
        return false;
    }
    if (header.width == 0 || header.height == 0) {
        reason = "its header gives it no pixels";
        return false;
    }
    // Exactly 100,000,000 pixels, such as 20000 x 5000, still pass. Widening first keeps the
    // product of two 32-bit sizes from wrapping.
    if (std::uint64_t(header.width) * header.height > kMaxPicturePixels) {
        reason = wxString::Format("it is %u x %u pixels, more than the 100 megapixels Stowly reads",
                                  header.width, header.height);
        return false;
    }
    return true;
}

wxImage DecodePicture(const std::vector<std::uint8_t>& bytes, const wxString& name, wxString* error) {
    const auto refuse = [&](const wxString& reason) {
        if (error)
            *error = wxString::Format("%s cannot be shown: %s.", name, reason);
        return wxImage();
    };
    const PictureKind kind = PictureKindOfBytes(bytes.data(), bytes.size());
    const PictureKind claimed = PictureKindOfName(name);
    // When both are Other they agree and pass this test; ReadPictureHeader then refuses the bytes.
    if (claimed != PictureKind::Unknown && claimed != kind)
        return refuse(
            wxString::Format("its name says %s, but it holds %s", KindName(claimed), KindName(kind)));
    PictureHeader header;
    wxString reason;
    if (!ReadPictureHeader(bytes.data(), bytes.size(), header, reason))
        return refuse(reason);
    if (header.kind == PictureKind::Gif) {
        const wxImage image = DecodeGif(bytes, reason);
        return image.IsOk() ? image : refuse(reason);
    }
    if (header.kind == PictureKind::Bmp) {
        // An empty DIB from the inner call decodes to an empty image, so one test covers both
        // steps.
        const wxImage image = CreateBitmapFromDib(DibFromBmpBytes(bytes));
        return image.IsOk() ? image : refuse("its BMP data is damaged");
    }
    // wxImage can load a format only through a registered handler, so this has to come before
    // LoadFile.
    EnsureImageHandlers();
    wxLogNull quiet; // the decoders' own messages: the reason given here says it
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    // Naming the type keeps wxImage from trying its other handlers on the bytes.
    if (!image.LoadFile(stream, header.kind == PictureKind::Jpeg ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG) ||
        !image.IsOk())
        return refuse("its picture data is damaged");
    return image;
}

wxImage DecodePictureFile(const wxString& path, wxString* error) {
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !wxFileName::FileExists(path)) {
        if (error)
            *error = wxString::Format("%s cannot be found.", path);
        return wxImage();
    }
    if (!ReadFileBytes(path, bytes, kMaxPictureFileBytes)) {
        if (error)
            *error = wxString::Format("%s cannot be read, or is larger than 256 MB.", path);
        return wxImage();
    }
    // The path serves as the name, so its extension makes the claim and the message shows it in
    // full.
    return DecodePicture(bytes, path, error);
}

} // namespace imaging
