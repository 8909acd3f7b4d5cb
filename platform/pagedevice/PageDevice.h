#pragma once
// An output device of printed pages: the report engine, the list printing and the preview draw
// through it, and each target (a PDF file, PNG pictures, a printer, a recording for tests) is one
// implementation. Coordinates and sizes are millimetres from the top left corner of the page;
// font sizes are points.
#include <vector>
#include <wx/string.h>

namespace pagedevice {

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

struct Size {
    double width = 0, height = 0;
};

struct Color {
    double red = 0, green = 0, blue = 0; // 0..1
    static Color FromRgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
    bool operator==(const Color&) const = default;
};

struct FontSpec {
    wxString family = wxS("Sans"); // a wide literal: no conversion for every style made
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    FontSpec font;
    Color color;
    Align align = Align::Left;
    // Wrapped at the box width when true; one line, cut at the box edge, when false.
    bool wrap = true;
    bool underline = false;
    bool strikeout = false;
    // Turned counter-clockwise about the box's top left corner, in degrees.
    double angleDegrees = 0;
};

enum class LineDash { Solid, Dash, Dot, DashDot, DashDotDot };

// The lengths of a dashed line's dashes and gaps in millimetres, dash first, as a printer draws
// its styled pens; empty for a solid line.
std::vector<double> DashLengths(LineDash dash);

// Text with emphasis inside a paragraph: each span keeps its own text, never markup, so that no
// text can change how the rest is laid out.
struct TextSpan {
    wxString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double scale = 1.0; // of the paragraph's font size
    bool operator==(const TextSpan&) const = default;
};

struct RichParagraph {
    std::vector<TextSpan> spans;
    Align align = Align::Left;
    bool operator==(const RichParagraph&) const = default;
};

using RichText = std::vector<RichParagraph>;

// The text of rich text without its emphasis, one line per paragraph.
wxString PlainText(const RichText& text);

// What a line of a report table is, for devices that keep tables as tables (HTML, workbooks).
enum class RowKind { Header, Data, GroupHeader, GroupFooter, Footer };

class PageDevice {
public:
    virtual ~PageDevice() = default;

    // Starts a page of the given size; false when the device cannot take one more.
    virtual bool BeginPage(double widthMm, double heightMm) = 0;
    virtual bool EndPage() = 0;

    // Text laid out in the box (top aligned), wrapped or cut as the style says.
    virtual void DrawText(const wxString& text, const TextStyle& style, const Rect& box) = 0;
    // Rich text laid out in the box (top aligned, wrapped, clipped to the box); the style gives the
    // font and colour the spans start from. A device without emphasis draws the plain text.
    virtual void DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) {
        DrawText(PlainText(text), style, box);
    }
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm) = 0;
    // A dashed or dotted line; a device without dashes draws it solid.
    virtual void DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color,
                                double widthMm, LineDash dash) {
        DrawLine(x1, y1, x2, y2, color, widthMm);
    }
    // A rectangle filled and/or outlined; a null colour leaves that part out.
    virtual void DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) = 0;
    // A picture file (PNG, JPEG, BMP) scaled into the box keeping its proportions; false (and
    // nothing drawn) when the file cannot be read.
    virtual bool DrawImage(const wxString& path, const Rect& box) = 0;
    // A picture in memory (rows of RGB bytes, top row first) stretched over the box; false when
    // the device draws no pictures from memory.
    virtual bool DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) {
        return false;
    }
    // What is drawn between these two calls is one line of a table, its cells from left to right;
    // devices that draw only pages ignore them.
    virtual void BeginTableRow(RowKind kind) {}
    virtual void EndTableRow() {}
    // A place of the page that leads to a further report when a preview is clicked there: the
    // project to print and the text of what was clicked. Devices that only draw ignore it.
    virtual void AddHotSpot(const Rect& box, const wxString& project, const wxString& text) {}
    // Clipping regions nest; everything drawn is limited to the innermost one.
    virtual void PushClip(const Rect& box) = 0;
    virtual void PopClip() = 0;

    // The size the text takes in a box of that width (wrapped when the style wraps).
    virtual Size MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) = 0;

    // Completes the document; false (with LastError) when it could not be written.
    virtual bool Finish() = 0;
    virtual wxString LastError() const { return {}; }
};

} // namespace pagedevice
