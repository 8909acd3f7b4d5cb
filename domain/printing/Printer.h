#pragma once
// The drawing state of a printed page and the five drawing primitives that every page, region
// and table operation draws through: draw and measure text, draw a line, draw a framed and
// filled box, fill a box. Coordinates are page units (the context's logical units).
#include "domain/printing/PrintDC.h"

#include <wx/string.h>

// Text flags.
constexpr int TEXT_BOLD = 0x1;
constexpr int TEXT_ITALIC = 0x2;
constexpr int TEXT_UNDERLINE = 0x4;
constexpr int TEXT_STRIKEOUT = 0x8;
constexpr int TEXT_SHADED = 0x10;
constexpr int TEXT_LEFT = 0x20;
constexpr int TEXT_RIGHT = 0x40;
constexpr int TEXT_CENTER = 0x80;
constexpr int TEXT_EXPANDTABS = 0x100;
constexpr int TEXT_SINGLELINE = 0x200;
constexpr int TEXT_NOCLIP = 0x400;
constexpr int TEXT_VCENTER = 0x800;

// Fill bits, tested in this order; none is a hollow brush.
constexpr int FILL_GRAY = 1;
constexpr int FILL_LTGRAY = 2;
constexpr int FILL_DKGRAY = 4;
constexpr int FILL_BLACK = 8;

// Line style bits.
constexpr int LINE_DOT = 1;
constexpr int LINE_DASH = 2;
constexpr int LINE_DASHDOT = 0x10;
constexpr int LINE_DASHDOTDOT = 0x20;

// Text flags, fill or line style given as this value keep the current one.
constexpr int UNCHANGED = 0xffff;

// What a drawn text leaves of its font, in page units.
struct PrintTextMetrics {
    int tmHeight = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

struct PrintBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct PrintState {
    CPrintDC* DC = nullptr;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int PointSize = 10;
    wxString Text;
    int Flags = 0;
    int Fill = 0;
    int LineStyle = 0;
    wxString FaceName;
    int PageWidth = 0, PageHeight = 0;
    int LastRight = 0;
    int LastHeight = 0;
    PrintBox LastBox;
    int OffsetX = 0;
    PrintTextMetrics* Metrics = nullptr;
};

class CPrinter {
public:
    virtual ~CPrinter() = default;
    // Lays the text out as DrawText would, without drawing; fills LastRight, LastHeight, LastBox.
    virtual int MeasureText(PrintState& state, double spacing);
    // Draws the state's text in its box; fills LastRight, LastHeight, LastBox and Metrics.
    // Returns the point size times the spacing, or twice the point size for an empty text.
    virtual int DrawText(PrintState& state, double spacing);
    virtual void DrawLine(PrintState& state, int width);
    virtual void DrawBox(PrintState& state, int width);
    virtual void FillBox(PrintState& state);

    // The angle of the next drawn text, in tenths of a degree.
    int Escapement = 0;

    // The colour of a fill's stock brush; false for no fill bit (a hollow brush).
    static bool FillColour(int fill, pagedevice::Color& colour);

private:
    // The text's box in device pixels and what it measures there.
    struct TextLayout {
        double left = 0, top = 0, right = 0, bottom = 0; // the layout box
        double textWidth = 0, textHeight = 0;            // the laid-out text
        pagedevice::TextStyle style;
    };
    TextLayout LayOut(const PrintState& state, bool clampToPage, int escapement) const;
    void StoreMeasured(PrintState& state, const TextLayout& layout) const;
    double PenWidthMm(const PrintState& state, int width) const;
};
