#pragma once
// The bytes of an OLE Object column that holds a picture, made from a .bmp file's bytes: the
// OLE object header (the signature 0x1C15, the header size, then the object's name), then an
// OLE 1.0 object stream of an embedded "PBrush" object whose native data are the .bmp file.
// The offsets let tests break one field at a time.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace testing_support {

struct OleObjectColumnLayout {
    static constexpr std::size_t headerSize = 4 + 14;        // signature, size, "Bitmap Image\0" + 1
    static constexpr std::size_t version = headerSize;       // OLE 1.0 stream: version
    static constexpr std::size_t formatId = version + 4;     // 2: embedded
    static constexpr std::size_t classLength = formatId + 4; // 7: "PBrush\0"
    static constexpr std::size_t topicLength = classLength + 4 + 7;
    static constexpr std::size_t itemLength = topicLength + 4;
    static constexpr std::size_t nativeSize = itemLength + 4;
    static constexpr std::size_t native = nativeSize + 4; // the .bmp file
};

inline void PutColumnDWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::vector<std::uint8_t> OleObjectColumn(const std::vector<std::uint8_t>& bmpFile) {
    using L = OleObjectColumnLayout;
    std::vector<std::uint8_t> bytes(L::native + bmpFile.size() + 4, 0);
    bytes[0] = 0x15;
    bytes[1] = 0x1C;
    bytes[2] = static_cast<std::uint8_t>(L::headerSize);
    std::memcpy(&bytes[4], "Bitmap Image", 12);
    PutColumnDWord(bytes, L::version, 0x00000501);
    PutColumnDWord(bytes, L::formatId, 2);
    PutColumnDWord(bytes, L::classLength, 7);
    std::memcpy(&bytes[L::classLength + 4], "PBrush", 7);
    PutColumnDWord(bytes, L::topicLength, 0); // no topic or item names
    PutColumnDWord(bytes, L::itemLength, 0);
    PutColumnDWord(bytes, L::nativeSize, static_cast<std::uint32_t>(bmpFile.size()));
    std::memcpy(&bytes[L::native], bmpFile.data(), bmpFile.size());
    // The last four bytes: no presentation object follows.
    return bytes;
}

// A .bmp file of width x height pixels of 1, 4 or 8 bits with the colours (0xRRGGBB) in its
// table; `index` gives the colour index of each pixel, y counted from the top.
inline std::vector<std::uint8_t> PaletteBmpFile(int width, int height, unsigned bits,
                                                const std::vector<std::uint32_t>& colours,
                                                const std::function<unsigned(int x, int y)>& index) {
    const std::size_t rowBytes = (std::size_t(bits) * width + 31) / 32 * 4;
    const std::size_t offset = 14 + 40 + 4 * colours.size();
    std::vector<std::uint8_t> file(offset + rowBytes * height, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutColumnDWord(file, 2, static_cast<std::uint32_t>(file.size()));
    PutColumnDWord(file, 10, static_cast<std::uint32_t>(offset));
    PutColumnDWord(file, 14, 40);
    PutColumnDWord(file, 18, static_cast<std::uint32_t>(width));
    PutColumnDWord(file, 22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    PutColumnDWord(file, 46, static_cast<std::uint32_t>(colours.size()));
    for (std::size_t i = 0; i < colours.size(); ++i)
        PutColumnDWord(file, 54 + 4 * i, colours[i]); // blue, green, red, 0 in the file
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &file[offset + rowBytes * (height - 1 - y)]; // bottom-up
        for (int x = 0; x < width; ++x) {
            const unsigned value = index(x, y);
            if (bits == 8)
                row[x] = static_cast<std::uint8_t>(value);
            else if (bits == 4)
                row[x / 2] |= static_cast<std::uint8_t>(value << (x % 2 ? 0 : 4));
            else
                row[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8));
        }
    }
    return file;
}

} // namespace testing_support
