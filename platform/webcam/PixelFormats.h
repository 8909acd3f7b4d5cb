#pragma once
// The pixel formats a camera sends, turned into top-down RGB24 rows of width x 3 bytes.
#include <cstddef>
#include <cstdint>

namespace webcam {

// Packed 4:2:2 (Y0 U Y1 V for each two pixels), BT.601 studio range.
void YuyvToRgb24(const std::uint8_t* source, std::size_t sourceStride, unsigned width, unsigned height,
                 std::uint8_t* target);
// RGB24 rows that may carry padding at their ends.
void CopyRgb24(const std::uint8_t* source, std::size_t sourceStride, unsigned width, unsigned height,
               std::uint8_t* target);
// BGR24 rows, with the red and blue bytes swapped.
void Bgr24ToRgb24(const std::uint8_t* source, std::size_t sourceStride, unsigned width, unsigned height,
                  std::uint8_t* target);

// One pixel of RGB in YUV, as a camera encodes it (what the fake camera sends).
void RgbToYuv(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t& y, std::uint8_t& u,
              std::uint8_t& v);

} // namespace webcam
