/*
 * Turns camera frames in YUYV, RGB24 or BGR24 into tightly packed RGB24, and single RGB colours
 * into YUV. Source rows are found by their stride, which may include padding, while target rows
 * follow each other at width * 3 bytes, so the caller provides width * height * 3 bytes.
 */
#include "platform/webcam/PixelFormats.h"

#include <algorithm>
#include <cstring>

namespace webcam {

namespace {

std::uint8_t Clip(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void YuvToRgb(int y, int u, int v, std::uint8_t* rgb) {
    // Integer arithmetic scaled by 256, with 128 added to round. Y 82, U 90, V 240 gives c = 66, d
    // = -38, e = 112; red comes to 65604 >> 8 = 256 and is clipped to 255, green is 1 and blue 0.
    const int c = y - 16, d = u - 128, e = v - 128;
    rgb[0] = Clip((298 * c + 409 * e + 128) >> 8);
    rgb[1] = Clip((298 * c - 100 * d - 208 * e + 128) >> 8);
    rgb[2] = Clip((298 * c + 516 * d + 128) >> 8);
}

} // namespace

void YuyvToRgb24(const std::uint8_t* source, std::size_t sourceStride, unsigned width, unsigned height,
                 std::uint8_t* target) {
    for (unsigned row = 0; row < height; ++row) {
        const std::uint8_t* in = source + row * sourceStride;
        std::uint8_t* out = target + std::size_t(row) * width * 3;
        // Writing x + 1 < width, not x < width - 1, keeps a width of 0 from wrapping round.
        for (unsigned x = 0; x + 1 < width; x += 2, in += 4, out += 6) {
            YuvToRgb(in[0], in[1], in[3], out);
            YuvToRgb(in[2], in[1], in[3], out + 3);
        }
        if (width % 2 != 0) // an odd last pixel has its pair's colour
            YuvToRgb(in[0], in[1], in[3], out);
    }
}

void CopyRgb24(const std::uint8_t* source, std::size_t sourceStride, unsigned width, unsigned height,
               std::uint8_t* target) {
    for (unsigned row = 0; row < height; ++row)
        std::memcpy(target + std::size_t(row) * width * 3, source + row * sourceStride,
                    std::size_t(width) * 3);
}

void Bgr24ToRgb24(const std::uint8_t* source, std::size_t sourceStride, unsigned width, unsigned height,
                  std::uint8_t* target) {
    for (unsigned row = 0; row < height; ++row) {
        const std::uint8_t* in = source + row * sourceStride;
        std::uint8_t* out = target + std::size_t(row) * width * 3;
        for (unsigned x = 0; x < width; ++x, in += 3, out += 3) {
            // Source and target must not overlap: in place, this write would destroy the blue byte
            // before it is read.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
}

void RgbToYuv(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t& y, std::uint8_t& u,
              std::uint8_t& v) {
    y = Clip(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
    u = Clip(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
    v = Clip(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
}

} // namespace webcam
