#pragma once
// Reading and writing the little-endian 16- and 32-bit fields of DIB and .bmp headers.
#include <cstdint>

namespace imaging {

inline std::uint32_t GetLittle16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}
inline std::uint32_t GetLittle32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
inline void PutLittle16(std::uint8_t* p, std::uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
inline void PutLittle32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = (v >> (8 * i)) & 0xFF;
}

} // namespace imaging
