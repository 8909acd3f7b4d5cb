/*
 * Finds the tilt of a scanned picture from its long bright runs, then either turns the picture
 * straight or cuts it down to the area those runs span. Both paths load the wxImage into one
 * PixelBuffer, binarise it into a second and run FindSkew there, but apply the turn or cut to the
 * loaded colours. FindSkew tries angles through ScoreAnglePair and ScoreAngle, whose segments come
 * from WalkLine. Binarising must come first, because the walk counts only pixels equal to kWhite.
 * A buffer operation that fails leaves an empty buffer, which WriteToBitmap refuses, so the caller
 * gets an empty picture.
 */
#include "records/pictures/ImageDeskewer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace imaging {

namespace {

constexpr double kPi = 3.141592653589793;

// The mean of all four bytes. The top byte of a loaded pixel is 0, so white gives 765 >> 2 = 191,
// not 255; Binarize takes its threshold on the same scale, so the comparison holds.
std::uint32_t Brightness(std::uint32_t pixel) {
    return ((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) + ((pixel >> 24) & 0xFF)) >> 2;
}

// The value of the line through a segment at a point: its sign tells the side.
double SideOf(const LineSegment& line, double x, double y) {
    return (line.y1 - line.y0) * x + (line.x0 - line.x1) * y + (double(line.x1) * line.y0 - double(line.x0) * line.y1);
}

// The ends of each segment must lie on opposite sides of the other's line. An end that touches the
// line makes a product 0 and does not count.
bool CrossStrictly(const LineSegment& a, const LineSegment& b) {
    return SideOf(a, b.x0, b.y0) * SideOf(a, b.x1, b.y1) < 0 && SideOf(b, a.x0, a.y0) * SideOf(b, a.x1, a.y1) < 0;
}

// ScoreAngle relies on this order when it takes x0 as the left end of a segment. Equal x values
// keep the order given.
LineSegment Ordered(int x0, int y0, int x1, int y1) {
    return x0 <= x1 ? LineSegment{x0, y0, x1, y1} : LineSegment{x1, y1, x0, y0};
}

} // namespace

double LineSegment::Length() const {
    return std::hypot(double(x1 - x0), double(y1 - y0));
}

bool PixelBuffer::Create(int width, int height) {
    // The old content goes first, so a refused size leaves the buffer empty.
    m_width = m_height = 0;
    m_pixels.clear();
    if (width <= 0 || height <= 0)
        return true;
    // The product is taken in 64 bits, since two int sizes can overflow 32. A picture of 32768 x
    // 32768 is exactly kMaxPixels and is refused.
    if (std::uint64_t(width) * std::uint64_t(height) >= kMaxPixels)
        return false;
    m_pixels.assign(std::size_t(width) * height, kBlack);
    m_width = width;
    m_height = height;
    return true;
}

bool PixelBuffer::LoadFromBitmap(const wxImage& image) {
    // IsEmpty is asked too because Create answers true for a zero size. A picture that is not OK
    // is turned away before Create, so the buffer then keeps what it held.
    if (!image.IsOk() || !Create(image.GetWidth(), image.GetHeight()) || IsEmpty())
        return false;
    const unsigned char* rgb = image.GetData();
    for (int row = 0; row < m_height; ++row) {
        // Row 0 of the buffer is the picture's bottom row.
        const unsigned char* in = rgb + std::size_t(m_height - 1 - row) * m_width * 3;
        for (int x = 0; x < m_width; ++x, in += 3)
            Set(x, row, std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2]);
    }
    return true;
}

// Flips the rows back as LoadFromBitmap flipped them and drops the top byte. When it answers false
// the picture is untouched.
bool PixelBuffer::WriteToBitmap(wxImage& image) const {
    if (!image.IsOk() || IsEmpty() || image.GetWidth() != m_width || image.GetHeight() != m_height)
        return false;
    unsigned char* rgb = image.GetData();
    for (int row = 0; row < m_height; ++row) {
        unsigned char* out = rgb + std::size_t(m_height - 1 - row) * m_width * 3;
        for (int x = 0; x < m_width; ++x, out += 3) {
            const std::uint32_t pixel = At(x, row);
            out[0] = (pixel >> 16) & 0xFF;
            out[1] = (pixel >> 8) & 0xFF;
            out[2] = pixel & 0xFF;
        }
    }
    return true;
}

// The right and top bounds are exclusive: x0 = 2 and x1 = 5 keep columns 2, 3 and 4.
void PixelBuffer::Crop(const PixelBuffer& source, int x0, int y0, int x1, int y1) {
    if (source.IsEmpty() || x0 < 0 || y0 < 0 || x1 > source.m_width || y1 > source.m_height || x0 >= x1 ||
        y0 >= y1) {
        Clear();
        return;
    }
    // The result is built apart and moved in at the end, so `source` may be this very buffer; the
    // operations below do the same.
    PixelBuffer result;
    result.Create(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            result.Set(x - x0, y - y0, source.At(x, y));
    *this = std::move(result);
}

void PixelBuffer::Copy(const PixelBuffer& source) {
    if (this != &source)
        *this = source;
}

// Repeats each source pixel in a block of factor x factor: with factor 4, columns 0 to 3 all show
// source column 0.
void PixelBuffer::Enlarge(const PixelBuffer& source, int factor) {
    PixelBuffer result;
    if (source.IsEmpty() || factor < 1 || !result.Create(source.m_width * factor, source.m_height * factor) ||
        result.IsEmpty()) {
        Clear();
        return;
    }
    for (int y = 0; y < result.m_height; ++y)
        for (int x = 0; x < result.m_width; ++x)
            result.Set(x, y, source.At(x / factor, y / factor));
    *this = std::move(result);
}

// Takes only factor 2 and even sizes, so that each result pixel has a full 2 x 2 block behind it.
void PixelBuffer::HalveSize(const PixelBuffer& source, int factor) {
    if (source.IsEmpty() || factor != 2 || source.m_width % 2 != 0 || source.m_height % 2 != 0) {
        Clear();
        return;
    }
    PixelBuffer result;
    result.Create(source.m_width / 2, source.m_height / 2);
    for (int y = 0; y < result.m_height; ++y)
        for (int x = 0; x < result.m_width; ++x) {
            const std::uint32_t block[4] = {source.At(2 * x, 2 * y), source.At(2 * x + 1, 2 * y),
                                            source.At(2 * x, 2 * y + 1), source.At(2 * x + 1, 2 * y + 1)};
            std::uint32_t value = 0;
            // Each byte is averaged on its own, so no colour carries into the next. The fraction
            // is dropped: 255, 255, 255 and 0 give 765 >> 2 = 191.
            for (int shift = 0; shift < 32; shift += 8) {
                std::uint32_t sum = 0;
                for (std::uint32_t pixel : block)
                    sum += (pixel >> shift) & 0xFF;
                value |= (sum >> 2) << shift;
            }
            result.Set(x, y, value);
        }
    *this = std::move(result);
}

void PixelBuffer::Binarize(const PixelBuffer& source) {
    if (source.IsEmpty()) {
        Clear();
        return;
    }
    std::uint64_t histogram[256] = {};
    for (std::uint32_t pixel : source.m_pixels)
        ++histogram[Brightness(pixel)];
    std::uint64_t weighted = 0, count = 0;
    for (int b = 0; b < 256; ++b) {
        weighted += histogram[b] * b;
        count += histogram[b];
    }
    // The threshold is the picture's mean brightness, and a pixel equal to it becomes white. Half
    // black and half white gives 191 / 2 = 95, which parts the two; a picture of one even colour
    // turns wholly white.
    const std::uint64_t threshold = count ? weighted / count : 128;
    PixelBuffer result;
    result.Create(source.m_width, source.m_height);
    for (std::size_t i = 0; i < source.m_pixels.size(); ++i)
        result.m_pixels[i] = Brightness(source.m_pixels[i]) < threshold ? kBlack : kWhite;
    *this = std::move(result);
}

// A positive angle turns the content clockwise as the picture is seen, since row 0 is at the
// bottom and the formula maps result positions back to source positions.
void PixelBuffer::Rotate(const PixelBuffer& source, double cx, double cy, double degrees) {
    if (source.IsEmpty()) {
        Clear();
        return;
    }
    const double radians = degrees * kPi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    PixelBuffer result;
    result.Create(source.m_width, source.m_height);
    for (int y = 0; y < result.m_height; ++y)
        for (int x = 0; x < result.m_width; ++x) {
            // Going from result to source gives every result pixel one lookup, so the turn leaves
            // no holes. The added 0.5 makes the later truncation round: 7.6 becomes 8.1 and then
            // 8.
            const double fx = c * (x - cx) + cx - s * (y - cy) + 0.5;
            const double fy = c * (y - cy) + cy + s * (x - cx) + 0.5;
            // Truncated toward zero; positions outside the picture stay black.
            if (!(fx > -1 && fx < source.m_width && fy > -1 && fy < source.m_height))
                continue;
            // The range test has to precede these casts, because converting a double that an int
            // cannot hold is undefined.
            const int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
            if (sx >= 0 && sy >= 0 && sx < source.m_width && sy < source.m_height)
                result.Set(x, y, source.At(sx, sy));
        }
    *this = std::move(result);
}

// Turns a fourfold enlargement and halves it twice, so each final pixel averages 16 samples and
// edges come out soft. The enlarged sides are multiples of 4, which both halvings need. A source
// of 67108864 pixels or more is refused by Enlarge, and the result is then empty.
void PixelBuffer::RotateSmooth(const PixelBuffer& source, double cx, double cy, double degrees) {
    PixelBuffer large, turned, half;
    large.Enlarge(source, 4);
    // The centre is scaled with the picture; otherwise the turn would also shift the content.
    turned.Rotate(large, 4 * cx, 4 * cy, degrees);
    half.HalveSize(turned, 2);
    HalveSize(half, 2);
}

// Points outside count as dark, since ScoreAngle lets its lines start and end beyond the picture.
bool PixelBuffer::IsLit(int x, int y) const {
    return x >= 0 && y >= 0 && x < m_width && y < m_height && At(x, y) == kWhite;
}

// Follows one trial line pixel by pixel and adds at most one segment, from the start of the first
// long bright run to the end of the last. Dark gaps between are bridged: runs at 10 to 15 and 40
// to 50 give 10 to 50.
void PixelBuffer::WalkLine(int x0, int y0, int x1, int y1, std::vector<LineSegment>& segments) const {
    if (x0 == x1 && y0 == y1)
        return;
    // A steep line has its axes swapped so that the loop can step along the longer one without
    // skipping pixels; px and py swap them back.
    const bool steep = std::abs(y1 - y0) >= std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // The ends differ and x is the longer axis, so the divisor is at least 1 and the slope at most
    // 1.
    const double slope = double(std::abs(y1 - y0)) / (x1 - x0);
    const int yStep = y1 > y0 ? 1 : -1;
    double error = 0;
    int y = y0, run = 0;
    int runX = 0, runY = 0;
    bool haveStart = false, haveEnd = false;
    int startX = 0, startY = 0, endX = 0, endY = 0;
    for (int x = x0; x <= x1; ++x) {
        const int px = steep ? y : x, py = steep ? x : y;
        if (IsLit(px, py)) {
            if (++run == 1) {
                runX = px;
                runY = py;
            }
            // A run counts from its sixth pixel on, but the start recorded is its first pixel. A
            // run of 5 changes nothing.
            if (run >= kMinimumRun) {
                if (!haveStart) {
                    haveStart = true;
                    startX = runX;
                    startY = runY;
                }
                haveEnd = true;
                endX = px;
                endY = py;
            }
        } else {
            run = 0;
        }
        // The error gathers the fraction of a row still owed. With slope 0.4 it goes 0.4, then
        // 0.8, which steps y and leaves -0.2.
        error += slope;
        if (error >= 0.5) {
            y += yStep;
            error -= 1;
        }
    }
    if (haveStart && haveEnd && (std::abs(endX - startX) >= kMinimumExtent || std::abs(endY - startY) >= kMinimumExtent))
        segments.push_back(Ordered(startX, startY, endX, endY));
}

// Lays parallel lines over the picture at this angle and rates how alike their segments are. When
// three or fewer are kept it answers kNoScore, yet `segments` still holds them.
double PixelBuffer::ScoreAngle(double degrees, std::vector<LineSegment>& segments) const {
    segments.clear();
    std::vector<LineSegment> found;
    const double a = degrees * kPi / 180;
    const int W = m_width, H = m_height;
    // Above 45 degrees the lines run from bottom to top, otherwise from left to right; d is the
    // sideways shift from one end to the other.
    if (std::sin(a) > std::sqrt(2.0) * 0.5) {
        const int d = static_cast<int>(H * std::sin(kPi / 2 - a));
        // The starts reach past the edge by the shift, so that slanted lines also cover the
        // corners.
        for (int x = d >= 0 ? -d : 0; x < (d >= 0 ? W : W - d); x += kLineSpacing)
            WalkLine(x, 0, x + d, H, found);
    } else {
        const int d = static_cast<int>(W * std::sin(a));
        for (int y = d >= 0 ? -d : 0; y < (d >= 0 ? H : H - d); y += kLineSpacing)
            WalkLine(0, y, W, y + d, found);
    }
    const std::size_t n = found.size();
    if (n == 0)
        return kNoScore;
    double mean = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mean += found[i].Length();
        if (found[i].Length() > found[longest].Length())
            longest = i;
    }
    mean /= n;
    for (std::size_t i = 0; i < n; ++i) {
        const double length = found[i].Length();
        // The longest segment is always left out, which also keeps n - m at 1 or more for the
        // division below. The others must lie within a factor 1.2 of the mean: for a mean of 120,
        // from 100 to 144.
        if (i != longest && length >= mean / kLengthTolerance && length <= mean * kLengthTolerance)
            segments.push_back(found[i]);
    }
    const std::size_t m = segments.size();
    if (m <= 3)
        return kNoScore;
    double middle = 0, length = 0;
    for (const LineSegment& s : segments) {
        middle += s.MiddleX();
        length += s.Length();
    }
    middle /= m;
    length /= m;
    double deviation = 0;
    for (const LineSegment& s : segments)
        deviation += std::abs(s.x0 - middle);
    deviation /= m;
    // Rises with the share of segments kept and falls as they start further from the mean middle
    // or grow longer. With n = 10, m = 8, deviation 100 and length 500 it is 0.4 * 0.368 * 0.607,
    // about 0.089.
    return (m * 0.1 / double(n - m)) * std::exp(-0.01 * deviation) * std::exp(-0.001 * length);
}

double PixelBuffer::ScoreAnglePair(double degrees, std::vector<LineSegment>& segments) const {
    std::vector<LineSegment> joined, across;
    const double score = ScoreAngle(degrees, joined);
    // The perpendicular's score is dropped; only its segments are wanted, for the crossing test.
    ScoreAngle(degrees + 90, across);
    joined.insert(joined.end(), across.begin(), across.end());
    segments.clear();
    for (const LineSegment& s : joined) {
        int crossings = 0;
        for (const LineSegment& other : joined)
            crossings += &other != &s && CrossStrictly(s, other) ? 1 : 0;
        if (crossings > 2)
            segments.push_back(s);
    }
    return score;
}

// Works in three passes: steps of 4 degrees, steps of 0.3 around the best of them, then the turn
// that gives the segment ends the smallest upright box.
void PixelBuffer::FindSkew(double& cx, double& cy, double& degrees) const {
    std::vector<LineSegment> segments;
    // Angle 0 sets the mark, and a later angle must beat it strictly, so a picture that scores
    // nowhere stays at 0.
    double best = ScoreAnglePair(0, segments), angle = 0;
    for (double t = -45; t < 45; t += 4) {
        const double score = ScoreAnglePair(t, segments);
        if (score > best) {
            best = score;
            angle = t;
        }
    }
    const double coarse = angle;
    for (double t = coarse - 2; t < coarse + 2; t += 0.3) {
        const double score = ScoreAnglePair(t, segments);
        if (score > best) {
            best = score;
            angle = t;
        }
    }
    // `segments` holds those of the last angle tried, so the winner's are gathered again.
    ScoreAnglePair(angle, segments);
    std::vector<std::pair<double, double>> points;
    for (const LineSegment& s : segments) {
        points.emplace_back(s.x0, s.y0);
        points.emplace_back(s.x1, s.y1);
    }
    cx = cy = 0;
    for (const auto& [x, y] : points) {
        cx += x;
        cy += y;
    }
    if (!points.empty()) {
        cx /= points.size();
        cy /= points.size();
    }
    // Without points this pass is left at once, and the centre and the angle all stay 0.
    double smallest = 1e16, straight = 0;
    for (double t = -45; t < 45; t += 0.1) {
        if (points.empty())
            break;
        const double c = std::cos(t * kPi / 180), s = std::sin(t * kPi / 180);
        int left = 0, right = 0, bottom = 0, top = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = points[i];
            const int px = static_cast<int>(c * (x - cx) + cx - s * (y - cy));
            const int py = static_cast<int>(s * (x - cx) + cy + c * (y - cy));
            if (i == 0) {
                left = right = px;
                bottom = top = py;
            }
            left = std::min(left, px);
            right = std::max(right, px);
            bottom = std::min(bottom, py);
            top = std::max(top, py);
        }
        const double area = double(right - left) * double(top - bottom);
        // Box sides are whole pixels, so neighbouring angles can tie; the lowest of them wins.
        if (area < smallest) {
            smallest = area;
            straight = t;
        }
    }
    // The sign flips because the loop turns points forward by t, while Rotate maps result
    // positions back to the source.
    degrees = -straight;
}

wxImage CreateBitmapLike(const wxImage& image, int x0, int y0, int x1, int y1) {
    if (!image.IsOk())
        return wxImage();
    // This test must come first, as four equal values would fail the next one. Only the size is
    // taken from the picture, never its pixels.
    if (x0 == -1 && y0 == -1 && x1 == -1 && y1 == -1)
        return wxImage(image.GetWidth(), image.GetHeight());
    if (x0 >= x1 || y0 >= y1)
        return wxImage();
    return wxImage(x1 - x0, y1 - y0);
}

// Only the colours pass through the buffer, so an alpha channel or mask is not carried over.
wxImage CopyBitmap(const wxImage& image) {
    PixelBuffer buffer;
    if (!buffer.LoadFromBitmap(image))
        return wxImage();
    wxImage copy = CreateBitmapLike(image);
    return buffer.WriteToBitmap(copy) ? copy : wxImage();
}

wxImage DeskewBitmap(const wxImage& image) {
    PixelBuffer loaded, work;
    if (!loaded.LoadFromBitmap(image))
        return wxImage();
    work.Binarize(loaded);
    double cx = 0, cy = 0, degrees = 0;
    work.FindSkew(cx, cy, degrees);
    // `work` is reused here, so the binarised pixels are gone afterwards. When no segments were
    // found the angle is 0 and the colours come back unchanged.
    work.RotateSmooth(loaded, cx, cy, degrees);
    // Writing into a copy leaves the caller's picture as it was; corners uncovered by the turn are
    // black.
    wxImage result = CopyBitmap(image);
    return result.IsOk() && work.WriteToBitmap(result) ? result : wxImage();
}

// Cuts an upright rectangle out of the picture as loaded; the skew only steers the search for
// segments and nothing is turned.
wxImage CropBitmapToContent(const wxImage& image) {
    PixelBuffer loaded, work;
    if (!loaded.LoadFromBitmap(image))
        return wxImage();
    work.Binarize(loaded);
    double cx = 0, cy = 0, degrees = 0;
    work.FindSkew(cx, cy, degrees);
    std::vector<LineSegment> segments;
    work.ScoreAnglePair(degrees, segments);
    if (segments.empty())
        return wxImage();
    const int W = loaded.Width(), H = loaded.Height();
    auto clampX = [W](int x) { return std::clamp(x, 0, W); };
    auto clampY = [H](int y) { return std::clamp(y, 0, H); };
    // The box starts inside out, so the first segment sets all four sides.
    int x0 = W, y0 = H, x1 = 0, y1 = 0;
    for (const LineSegment& s : segments) {
        x0 = std::min({x0, clampX(s.x0), clampX(s.x1)});
        x1 = std::max({x1, clampX(s.x0), clampX(s.x1)});
        y0 = std::min({y0, clampY(s.y0), clampY(s.y1)});
        y1 = std::max({y1, clampY(s.y0), clampY(s.y1)});
    }
    // Widening happens after the loop and is clamped again at the picture's edges. Ends at x = 10
    // and x = 100 give the bounds 7 and 103, the latter exclusive.
    x0 = clampX(x0 - 3);
    y0 = clampY(y0 - 3);
    x1 = clampX(x1 + 3);
    y1 = clampY(y1 + 3);
    work.Crop(loaded, x0, y0, x1, y1);
    wxImage result = CreateBitmapLike(image, x0, y0, x1, y1);
    return result.IsOk() && work.WriteToBitmap(result) ? result : wxImage();
}

} // namespace imaging
