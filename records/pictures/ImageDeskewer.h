#pragma once
// The image analysis module: straightens and crops scanned pictures. It binarises the picture,
// walks straight trial lines through it at many angles, scores each angle by the bright runs
// the lines cross, and takes the skew angle and centre from the segments found. Nothing of the
// program calls its two entry points yet. Pictures are wxImages; the buffer keeps their pixels
// as 32-bit values 0x00RRGGBB with row 0 at the bottom, as a bottom-up DIB has them.
#include <cstdint>
#include <vector>
#include <wx/image.h>

namespace imaging {

struct LineSegment {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the point with the smaller x first
    double Length() const;
    double MiddleX() const { return (x0 + x1) / 2.0; }
};

class PixelBuffer {
public:
    static constexpr int kLineSpacing = 6;
    static constexpr int kMinimumRun = 6;
    static constexpr int kMinimumExtent = 12;
    static constexpr double kLengthTolerance = 1.2;
    static constexpr std::uint32_t kWhite = 0x00FFFFFF;
    static constexpr std::uint32_t kBlack = 0;
    static constexpr double kNoScore = -1e16;
    // The buffer refuses this many pixels or more.
    static constexpr std::uint64_t kMaxPixels = 0x40000000;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BytesPerRow() const { return m_width * 4; }
    std::size_t ByteSize() const { return m_pixels.size() * 4; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0 || m_pixels.empty(); }

    // A buffer of w x h black pixels; w or h at or below 0 gives an empty one, as does a size
    // the buffer refuses (then false).
    bool Create(int width, int height);
    void Clear() { Create(0, 0); }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, std::uint32_t value) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = value; }

    bool LoadFromBitmap(const wxImage& image);
    // Writes the pixels into a picture of exactly the buffer's size; false for any other size.
    bool WriteToBitmap(wxImage& image) const;

    // Each of these makes this buffer the result of an operation on `source`; an empty source,
    // or arguments the operation does not take, make it empty.
    void Crop(const PixelBuffer& source, int x0, int y0, int x1, int y1);
    void Copy(const PixelBuffer& source);
    void Enlarge(const PixelBuffer& source, int factor);
    void HalveSize(const PixelBuffer& source, int factor);
    void Binarize(const PixelBuffer& source);
    void Rotate(const PixelBuffer& source, double cx, double cy, double degrees);
    void RotateSmooth(const PixelBuffer& source, double cx, double cy, double degrees);

    // On a binarised buffer: the centre and the angle that straighten it.
    void FindSkew(double& cx, double& cy, double& degrees) const;
    // The score of an angle, handing back the segments it keeps; kNoScore when too few fit.
    double ScoreAngle(double degrees, std::vector<LineSegment>& segments) const;
    // The score of the angle alone, handing back the segments of the angle and of its
    // perpendicular that cross more than two others.
    double ScoreAnglePair(double degrees, std::vector<LineSegment>& segments) const;

private:
    void WalkLine(int x0, int y0, int x1, int y1, std::vector<LineSegment>& segments) const;
    bool IsLit(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// The straightened picture, of the same size; empty for an empty picture.
wxImage DeskewBitmap(const wxImage& image);
// The part of the picture that holds its content, with 3 pixels around it; empty when the
// picture has no content the analysis finds.
wxImage CropBitmapToContent(const wxImage& image);
// A new picture of the size of the rectangle (all -1: the picture's own size); empty when
// x0 >= x1 or y0 >= y1.
wxImage CreateBitmapLike(const wxImage& image, int x0 = -1, int y0 = -1, int x1 = -1, int y1 = -1);
// A new picture with the same pixels, through a pixel buffer.
wxImage CopyBitmap(const wxImage& image);

} // namespace imaging
