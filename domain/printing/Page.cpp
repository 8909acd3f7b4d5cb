/*
 * Turns print requests given in inches or page units into drawing calls on a print context. An
 * inches operation converts its measures and hands over to code working in units, which fills
 * m_state and passes it to the CPrinter, the table or the picture code. Region operations first
 * shift coordinates from the region's inner corner to the page. Boxes, lines and region texts put
 * the state back afterwards, while plain text leaves its position, size and flags for the next
 * text. Text colour, background mode and m_nextColumn live outside the state, so RestoreState does
 * not touch them.
 */
#include "domain/printing/Page.h"

#include "records/pictures/DibPrinting.h"
#include "domain/printing/PagePictures.h"
#include "domain/printing/PrintRegion.h"
#include "domain/printing/PrintTable.h"
#include "domain/printing/PrinterDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

// The text colour that ApplyRegionInk sets for regions with a fill above 2.
constexpr PrintColour kWhite = MakePrintColour(255, 255, 255);

// What the picture code needs of a page: its device and resolution.
class DibPage : public imaging::IDibPrintPage {
public:
    // Keeps a reference, so the context must outlive this object; PrintDib and PrintBmpFile create
    // it on the stack for a single call.
    explicit DibPage(CPrintDC& dc) : m_dc(dc) {}
    int GetLogPixelsY() const override { return m_dc.GetLogPixelsY(); }
    void DrawPageImage(const wxImage& image, const CRect& target) override {
        DrawImageOnPage(m_dc, image, target);
    }

private:
    CPrintDC& m_dc;
};

} // namespace

// The device draws in millimetres, so each edge goes from logical units to device units and then
// to millimetres. Going through the context's own mapping makes the same code serve both map
// modes.
void DrawImageOnPage(CPrintDC& dc, const wxImage& image, const CRect& target) {
    // An image that failed to load has no pixels to hand over, so nothing is drawn.
    if (!image.IsOk())
        return;
    const double left = dc.DeviceToMmX(dc.LogicalToDeviceX(target.left));
    const double top = dc.DeviceToMmY(dc.LogicalToDeviceY(target.top));
    const double right = dc.DeviceToMmX(dc.LogicalToDeviceX(target.right));
    const double bottom = dc.DeviceToMmY(dc.LogicalToDeviceY(target.bottom));
    // The width and height come from the converted edges, not from converting the logical sizes,
    // because a position also carries the origin of the mapping and a difference cancels it.
    dc.GetDevice().DrawPixels(image.GetData(), image.GetWidth(), image.GetHeight(),
                              {left, top, right - left, bottom - top});
}

// The order matters here: InchesToUnits reads the context, the page size, the resolution and the
// size in inches, so these must be set before the centring offset is computed at the end.
CPage::CPage(int x, int y, int w, int h, CPrintDC* dc, int mode) : m_printer(std::make_unique<CPrinter>()) {
    // Any mode other than anisotropic falls back to text mode, where one unit is one device pixel.
    if (mode != CPrintDC::MM_ANISOTROPIC)
        mode = CPrintDC::MM_TEXT;
    if (dc)
        dc->SetMapMode(mode);
    // The state holds a pointer to the page's own metrics, so copies of the state on the stack
    // share the same metrics, and RestoreState does not bring back older values.
    m_state.Metrics = &m_metrics;
    m_orientation = GetPrinterOrientation(dc);
    if (mode == CPrintDC::MM_ANISOTROPIC) {
        if (dc) {
            // Maps 1000 by 1000 logical units onto the rectangle x, y, w, h. With w = 4800 pixels,
            // one horizontal unit covers 4.8 pixels.
            dc->SetWindowOrg(0, 0);
            dc->SetWindowExt(1000, 1000);
            dc->SetViewportOrg(x, y);
            dc->SetViewportExt(w, h);
        }
        // The position x, y is already in the viewport origin, so the logical page starts at 0, 0.
        m_state.PageWidth = m_state.PageHeight = 1000;
        m_state.Left = m_state.Top = 0;
        m_state.Right = m_state.Bottom = 1000;
    } else {
        m_state.PageWidth = w;
        m_state.PageHeight = h;
        m_state.Left = x;
        m_state.Top = y;
        m_state.Right = w;
        m_state.Bottom = h;
    }
    // Without a context 600 pixels per inch are assumed, which also keeps the divisions below from
    // dividing by zero.
    m_pixelsPerInchX = dc ? dc->GetLogPixelsX() : 600;
    m_pixelsPerInchY = dc ? dc->GetLogPixelsY() : 600;
    // The size in inches comes from the pixel size w and h in both modes, not from the 1000
    // logical units.
    m_widthInches = double(w) / m_pixelsPerInchX;
    m_heightInches = double(h) / m_pixelsPerInchY;
    m_state.DC = dc;
    m_state.FaceName = "Times New Roman";
    m_state.PointSize = 10;
    m_state.Flags = TEXT_LEFT | TEXT_NOCLIP;
    m_state.Fill = 0;
    m_state.LineStyle = 0;
    // The next text may ask to follow the previous one before anything was printed; it then starts
    // at 0.
    m_state.LastRight = 0;
    m_state.LastHeight = 10;
    m_state.OffsetX = 0;
    // Wide paper: the printout is centred on a 10.5-inch (landscape) or 8-inch (portrait) page.
    if (m_orientation == 2) {
        // Landscape paper between 10.5 and 10.9 inches wide gets no offset. At 11 inches the spare
        // 0.5 inch is halved, so at 600 pixels per inch in text mode the offset is 300 / 2 = 150
        // units.
        if (m_widthInches > 10.9)
            m_state.OffsetX = InchesToUnits(m_widthInches - 10.5, AXIS_HORZ) / 2;
    } else if (m_widthInches > 8.0) {
        // This branch also serves orientation 0, so a context that is not printing is treated like
        // portrait. Paper of 8.5 inches at 600 pixels per inch in text mode gives 300 / 2 = 150
        // units.
        m_state.OffsetX = InchesToUnits(m_widthInches - 8.0, AXIS_HORZ) / 2;
    }
}

// Defined here rather than in the header because destroying the owned regions needs the full type
// of CPrintRegion, which the header only declares.
CPage::~CPage() = default;

int CPage::GetPrinterOrientation(const CPrintDC* dc) {
    // The orientation comes from the printer defaults and not from the context, so it is only
    // looked up when the context is really printing.
    if (!dc || !dc->IsPrinting())
        return 0;
    const PrinterDefaults* defaults = PrinterDefaults::Get();
    return defaults ? defaults->orientation : 0;
}

// ---- Conversions ----

int CPage::InchesToUnits(double inches, int axis) const {
    // Zero and negative measures become 0. A marker such as -1 therefore does not survive the
    // conversion and has to be tested before it, as the margin setters do.
    if (inches <= 0)
        return 0;
    // In text mode a unit is a pixel, so 1.5 inches at 600 pixels per inch give 900. The cast cuts
    // off fractions instead of rounding.
    if (m_state.DC && m_state.DC->GetMapMode() == CPrintDC::MM_TEXT)
        return int((axis == AXIS_HORZ ? m_pixelsPerInchX : m_pixelsPerInchY) * inches);
    // In the 1000-unit mode the inches are divided by the inches per unit. A page 8 inches wide
    // has 0.008 inch per unit, so 1 inch gives 125 units. A page without a context also takes this
    // path, with its pixel width as page width.
    if (axis == AXIS_HORZ)
        return int(inches / (m_widthInches / m_state.PageWidth));
    return int(inches / (m_heightInches / m_state.PageHeight));
}

// The inverse of InchesToUnits, with the same split by map mode. Since that conversion cuts off
// fractions, a round trip can come back slightly smaller.
double CPage::UnitsToInches(int units, int axis) const {
    if (units <= 0)
        return 0.0;
    if (m_state.DC && m_state.DC->GetMapMode() == CPrintDC::MM_TEXT)
        return double(units) / (axis == AXIS_HORZ ? m_pixelsPerInchX : m_pixelsPerInchY);
    if (axis == AXIS_HORZ)
        return units * (m_widthInches / m_state.PageWidth);
    return units * (m_heightInches / m_state.PageHeight);
}

// Converts in place: the parameters stay doubles but hold whole page units afterwards, so a second
// call would scale them again. Note the order top, left, bottom, right.
void CPage::ConvertRectToUnits(double& top, double& left, double& bottom, double& right) const {
    top = InchesToUnits(top, AXIS_VERT);
    bottom = InchesToUnits(bottom, AXIS_VERT);
    left = InchesToUnits(left, AXIS_HORZ);
    right = InchesToUnits(right, AXIS_HORZ);
}

void CPage::ConvertPointToUnits(double& top, double& left) const {
    top = InchesToUnits(top, AXIS_VERT);
    left = InchesToUnits(left, AXIS_HORZ);
}

// ---- State ----

void CPage::SaveState() {
    // Saves beyond the last slot keep the newest state in the last one.
    if (m_lastSaved + 1 < kSavedStates)
        ++m_lastSaved;
    if (m_lastSaved >= 0)
        m_saved[m_lastSaved] = m_state;
}

// Takes the newest saved state off the stack. With nothing saved, m_lastSaved is -1 and the
// current state stays as it is.
void CPage::RestoreState() {
    if (m_lastSaved < 0)
        return;
    m_state = m_saved[m_lastSaved--];
}

int CPage::ExtraLineSpacing() const {
    // A factor of 1.0 or less adds nothing, so the result is never negative.
    if (m_lineSpacing <= 1.0)
        return 0;
    // Converts the point size to inches at 72 points per inch and takes the part of the factor
    // above 1. For 18 points, factor 1.5 and 600 pixels per inch in text mode: 150 units times 0.5
    // gives 75.
    return int(InchesToUnits(m_state.PointSize / 72.0, AXIS_VERT) * (m_lineSpacing - 1.0));
}

// ---- Text ----

void CPage::SetTextCallback(TextCallback callback) {
    m_callback = callback;
}

// Does not save the state: the left position, size and flags set here stay in force for later
// texts. The operations on the current settings rely on this by passing UNCHANGED and size 0.
int CPage::PrintText(const wxString& text, int left, int flags, int pointSize) {
    // A text starting beyond the right or bottom margin is skipped, and the unchanged top is
    // returned as if it had no height. m_nextColumn then keeps the value of the previous text.
    if (left > m_state.Right || m_state.Top > m_state.Bottom)
        return m_state.Top;
    m_state.Text = text;
    if (pointSize > 0)
        m_state.PointSize = pointSize;
    if (flags != UNCHANGED)
        m_state.Flags = flags;
    // LastRight must be read before DrawText, because the drawing replaces it with the right edge
    // of the new text.
    m_state.Left = left == -1 ? m_state.LastRight : left;
    m_printer->DrawText(m_state, m_lineSpacing);
    m_nextColumn = m_state.LastRight;
    return m_state.LastBox.bottom;
}

// The new top stays in the state after the call. The returned bottom includes the extra line
// spacing, so a caller can use it as the top of the next line.
int CPage::PrintAt(int top, int left, int flags, int pointSize, const wxString& text) {
    m_state.Top = top;
    const int bottom = PrintText(text, left, flags, pointSize);
    return bottom + ExtraLineSpacing();
}

double CPage::PrintAtInches(double top, double left, int flags, int pointSize, const wxString& text) {
    // A left position of -1 becomes 0 in the conversion, so following the previous text works only
    // in page units. In inches, GetNextColumn supplies the column instead.
    const int bottom =
        PrintAt(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ), flags, pointSize, text);
    return UnitsToInches(bottom, AXIS_VERT);
}

// The callback builds the text from the caller's data; without a callback nothing is printed and
// the result is 0, as in the other callback operations that return a position.
double CPage::PrintCallbackCurrentInches(double top, double left, void* data) {
    return m_callback ? PrintAtInches(top, left, UNCHANGED, 0, m_callback(data)) : 0;
}

int CPage::PrintCallbackCurrent(int top, int left, void* data) {
    return m_callback ? PrintAt(top, left, UNCHANGED, 0, m_callback(data)) : 0;
}

double CPage::PrintCallbackInches(double top, double left, int flags, int pointSize, void* data) {
    return m_callback ? PrintAtInches(top, left, flags, pointSize, m_callback(data)) : 0;
}

int CPage::PrintCallback(int top, int left, int flags, int pointSize, void* data) {
    return m_callback ? PrintAt(top, left, flags, pointSize, m_callback(data)) : 0;
}

// Returns the previous ink, which the caller must hand to RestoreInk after drawing, since these
// settings belong to the context and not to the saved state. Fills 1 and 2 change only the
// background mode; from 3 on the text turns white too.
CPage::RegionInk CPage::ApplyRegionInk(const CPrintRegion* region) {
    // The fallback values are placeholders for a page without a context; RestoreInk then returns
    // without using them.
    RegionInk ink{m_state.DC ? m_state.DC->GetBkMode() : CPrintDC::OPAQUE,
                  m_state.DC ? m_state.DC->GetTextColor() : 0};
    if (m_state.DC && region) {
        if (region->Fill > 0)
            m_state.DC->SetBkMode(CPrintDC::TRANSPARENT);
        if (region->Fill > 2)
            m_state.DC->SetTextColor(kWhite);
    }
    return ink;
}

void CPage::RestoreInk(const RegionInk& ink) {
    if (!m_state.DC)
        return;
    m_state.DC->SetBkMode(ink.bkMode);
    m_state.DC->SetTextColor(ink.colour);
}

// Row and column count from the region's inner corner, and so does the returned bottom. With
// InnerTop 500 and row 100 the text starts at 600; if it ends at 700, the result is 200 plus the
// extra line spacing.
int CPage::PrintInRegion(CPrintRegion* region, int row, int column, int flags, int pointSize,
                         const wxString& text) {
    if (!region)
        return 0;
    SaveState();
    m_state.Top = row + region->InnerTop;
    // The region's edges replace the page margins for this call, so PrintText skips a text that
    // starts outside the region.
    m_state.Bottom = region->Bottom;
    m_state.Right = region->Right;
    m_state.Left = region->InnerLeft;
    const RegionInk ink = ApplyRegionInk(region);
    const int bottom = PrintText(text, column + region->InnerLeft, flags, pointSize);
    RestoreInk(ink);
    // Must be computed before RestoreState, because the extra spacing depends on the point size
    // used for this text.
    const int result = bottom - region->InnerTop + ExtraLineSpacing();
    RestoreState();
    return result;
}

double CPage::PrintInRegionInches(CPrintRegion* region, double row, double column, int flags, int pointSize,
                                  const wxString& text) {
    const int bottom = PrintInRegion(region, InchesToUnits(row, AXIS_VERT), InchesToUnits(column, AXIS_HORZ),
                                     flags, pointSize, text);
    return UnitsToInches(bottom, AXIS_VERT);
}

double CPage::PrintCallbackInRegionInches(CPrintRegion* region, double row, double column, int flags,
                                          int pointSize, void* data) {
    return m_callback ? PrintInRegionInches(region, row, column, flags, pointSize, m_callback(data)) : 0;
}

int CPage::PrintCallbackInRegion(CPrintRegion* region, int row, int column, int flags, int pointSize,
                                 void* data) {
    return m_callback ? PrintInRegion(region, row, column, flags, pointSize, m_callback(data)) : 0;
}

// Draws in a box and leaves the state as it was, so size and flags given here do not carry over to
// later texts. Callers that pass testMargins as false have tested already or want no test.
void CPage::PrintBox(int top, int left, int bottom, int right, int flags, int pointSize, const wxString& text,
                     bool testMargins) {
    if (testMargins && (left > m_state.Right || top > m_state.Bottom))
        return;
    SaveState();
    m_state.Text = text;
    if (pointSize > 0)
        m_state.PointSize = pointSize;
    if (flags != UNCHANGED)
        m_state.Flags = flags;
    m_state.Top = top;
    m_state.Left = left;
    m_state.Bottom = bottom;
    m_state.Right = right;
    m_printer->DrawText(m_state, m_lineSpacing);
    // Copied out before RestoreState, which brings back the older LastRight.
    m_nextColumn = m_state.LastRight;
    RestoreState();
}

void CPage::PrintInBox(int top, int left, int bottom, int right, int flags, int pointSize,
                       const wxString& text) {
    PrintBox(top, left, bottom, right, flags, pointSize, text, true);
}

void CPage::PrintInBoxInches(double top, double left, double bottom, double right, int flags, int pointSize,
                             const wxString& text) {
    // The margin test compares in inches.
    if (left > UnitsToInches(m_state.Right, AXIS_HORZ) || top > UnitsToInches(m_state.Bottom, AXIS_VERT))
        return;
    PrintBox(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ), InchesToUnits(bottom, AXIS_VERT),
             InchesToUnits(right, AXIS_HORZ), flags, pointSize, text, false);
}

void CPage::PrintCallbackInBoxInches(double top, double left, double bottom, double right, int flags,
                                     int pointSize, void* data) {
    if (m_callback)
        PrintInBoxInches(top, left, bottom, right, flags, pointSize, m_callback(data));
}

void CPage::PrintCallbackInBox(int top, int left, int bottom, int right, int flags, int pointSize,
                               void* data) {
    if (m_callback)
        PrintInBox(top, left, bottom, right, flags, pointSize, m_callback(data));
}

// The angle is a setting of the shared CPrinter, not of the state, so it is put back to 0 after
// the call; otherwise later texts would be rotated too. No margin test is made.
void CPage::PrintRotated(int top, int left, int bottom, int right, int flags, int pointSize,
                         const wxString& text, int escapement) {
    m_printer->Escapement = escapement;
    PrintBox(top, left, bottom, right, flags, pointSize, text, false);
    m_printer->Escapement = 0;
}

void CPage::PrintRotatedInches(double top, double left, double bottom, double right, int flags, int pointSize,
                               const wxString& text, int escapement) {
    PrintRotated(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                 InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ), flags, pointSize, text,
                 escapement);
}

// The region must not be null; callers test that. The limits are applied after the shift to page
// coordinates: with InnerTop 100 and Bottom 400, a box from 50 to 500 becomes 150 to 600 and is
// cut to 150 to 400. A box wholly below the region collapses onto its bottom edge.
void CPage::PlaceInRegion(const CPrintRegion* region, int& top, int& left, int& bottom, int& right) const {
    top += region->InnerTop;
    bottom += region->InnerTop;
    left += region->InnerLeft;
    right += region->InnerLeft;
    bottom = std::min(bottom, region->Bottom);
    top = std::min(top, region->Bottom);
    left = std::min(left, region->Right);
    right = std::min(right, region->Right);
}

// Returns the right edge instead of storing it, which leaves each caller to decide whether
// GetNextColumn should see it.
int CPage::DrawInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                           int pointSize, const wxString& text) {
    PlaceInRegion(region, top, left, bottom, right);
    SaveState();
    const RegionInk ink = ApplyRegionInk(region);
    m_state.Text = text;
    if (pointSize > 0)
        m_state.PointSize = pointSize;
    if (flags != UNCHANGED)
        m_state.Flags = flags;
    m_state.Top = top;
    m_state.Left = left;
    m_state.Bottom = bottom;
    m_state.Right = right;
    m_printer->DrawText(m_state, m_lineSpacing);
    // Read before the state is restored, or the edge of an earlier text would be returned.
    const int lastRight = m_state.LastRight;
    RestoreInk(ink);
    RestoreState();
    return lastRight;
}

void CPage::PrintInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right, int flags,
                             int pointSize, const wxString& text) {
    if (region)
        DrawInRegionBox(region, top, left, bottom, right, flags, pointSize, text);
}

// Also records the right edge of the text, so that GetNextColumn can continue behind it.
void CPage::PrintInRegionBoxInches(CPrintRegion* region, double top, double left, double bottom, double right,
                                   int flags, int pointSize, const wxString& text) {
    if (region)
        m_nextColumn = DrawInRegionBox(region, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                                       InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ),
                                       flags, pointSize, text);
}

void CPage::PrintCallbackInRegionBoxInches(CPrintRegion* region, double top, double left, double bottom,
                                           double right, int flags, int pointSize, void* data) {
    if (m_callback)
        PrintInRegionBoxInches(region, top, left, bottom, right, flags, pointSize, m_callback(data));
}

void CPage::PrintCallbackInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                                     int flags, int pointSize, void* data) {
    if (m_callback)
        PrintInRegionBox(region, top, left, bottom, right, flags, pointSize, m_callback(data));
}

// ---- Settings ----

double CPage::SetLineSpacing(double factor) {
    const double previous = m_lineSpacing;
    if (factor > 0)
        m_lineSpacing = factor;
    return previous;
}

wxString CPage::SetFontFace(const wxString& face) {
    const wxString previous = m_state.FaceName;
    if (!face.empty())
        m_state.FaceName = face;
    return previous;
}

// Gives the right edge of the last recorded text, optionally moved on by the width of the font's
// widest character as a gap.
double CPage::GetNextColumn(bool inInches, bool addWidestCharacter) {
    int column = m_nextColumn;
    if (addWidestCharacter)
        column += m_metrics.tmMaxCharWidth;
    return inInches ? UnitsToInches(column, AXIS_HORZ) : double(column);
}

// Sets the colour in the context, so it outlasts SaveState and RestoreState. Without a context
// nothing is set and the result is 0.
PrintColour CPage::SetTextColor(PrintColour colour) {
    return m_state.DC ? m_state.DC->SetTextColor(colour) : 0;
}

int CPage::SetFontSize(int pointSize) {
    const int previous = m_state.PointSize;
    m_state.PointSize = pointSize;
    return previous;
}

// Positive values set the margin and -1 moves it back to the page width. Other values, such as 0,
// only ask for the current margin. The margin is a position measured from the left, not a distance
// from the right edge.
int CPage::SetRightMargin(int right) {
    const int previous = m_state.Right;
    if (right > 0)
        m_state.Right = right;
    else if (right == -1)
        m_state.Right = m_state.PageWidth;
    return previous;
}

double CPage::SetRightMarginInches(double right) {
    // The -1 is passed on unconverted, since InchesToUnits would turn it into 0 and the margin
    // would not be reset.
    const int previous = SetRightMargin(right == -1 ? -1 : InchesToUnits(right, AXIS_HORZ));
    return UnitsToInches(previous, AXIS_HORZ);
}

// Follows the rules of SetRightMargin, with -1 standing for the page height.
int CPage::SetBottomMargin(int bottom) {
    const int previous = m_state.Bottom;
    if (bottom > 0)
        m_state.Bottom = bottom;
    else if (bottom == -1)
        m_state.Bottom = m_state.PageHeight;
    return previous;
}

double CPage::SetBottomMarginInches(double bottom) {
    const int previous = SetBottomMargin(bottom == -1 ? -1 : InchesToUnits(bottom, AXIS_VERT));
    return UnitsToInches(previous, AXIS_VERT);
}

// ---- Lines and boxes ----

void CPage::Line(int top, int left, int bottom, int right, int penWidth, int lineStyle) {
    SaveState();
    if (lineStyle != UNCHANGED)
        m_state.LineStyle = lineStyle;
    m_state.Top = top;
    m_state.Left = left;
    m_state.Bottom = bottom;
    m_state.Right = right;
    m_printer->DrawLine(m_state, penWidth);
    RestoreState();
}

void CPage::LineInches(double top, double left, double bottom, double right, int penWidth, int lineStyle) {
    Line(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ), InchesToUnits(bottom, AXIS_VERT),
         InchesToUnits(right, AXIS_HORZ), penWidth, lineStyle);
}

void CPage::LineInRegion(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                         int lineStyle) {
    if (!region)
        return;
    PlaceInRegion(region, top, left, bottom, right);
    const RegionInk ink = ApplyRegionInk(region);
    Line(top, left, bottom, right, penWidth, lineStyle);
    RestoreInk(ink);
}

void CPage::LineInRegionInches(CPrintRegion* region, double top, double left, double bottom, double right,
                               int penWidth, int lineStyle) {
    LineInRegion(region, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                 InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ), penWidth, lineStyle);
}

// Fill and line style apply to this box alone. A fill of 0 is a real value and replaces the
// state's fill; to keep that, pass UNCHANGED.
void CPage::Box(int top, int left, int bottom, int right, int penWidth, int fill, int lineStyle) {
    SaveState();
    if (lineStyle != UNCHANGED)
        m_state.LineStyle = lineStyle;
    if (fill != UNCHANGED)
        m_state.Fill = fill;
    m_state.Top = top;
    m_state.Left = left;
    m_state.Bottom = bottom;
    m_state.Right = right;
    m_printer->DrawBox(m_state, penWidth);
    RestoreState();
}

void CPage::BoxInches(double top, double left, double bottom, double right, int penWidth, int fill,
                      int lineStyle) {
    Box(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ), InchesToUnits(bottom, AXIS_VERT),
        InchesToUnits(right, AXIS_HORZ), penWidth, fill, lineStyle);
}

void CPage::BoxInRegion(CPrintRegion* region, int top, int left, int bottom, int right, int penWidth,
                        int fill, int lineStyle) {
    if (!region)
        return;
    PlaceInRegion(region, top, left, bottom, right);
    // The ink lives in the context, so the SaveState and RestoreState inside Box do not cover it
    // and it is restored separately.
    const RegionInk ink = ApplyRegionInk(region);
    Box(top, left, bottom, right, penWidth, fill, lineStyle);
    RestoreInk(ink);
}

void CPage::BoxInRegionInches(CPrintRegion* region, double top, double left, double bottom, double right,
                              int penWidth, int fill, int lineStyle) {
    BoxInRegion(region, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ), penWidth, fill, lineStyle);
}

// ---- Check boxes ----

void CPage::CheckBox(const wxString& label, bool marked, int top, int left, int pointSize, bool labelFirst,
                     int penWidth, int fill, int flags) {
    SaveState();
    // The sides are as long as the point size and converted per axis, since a unit can differ in
    // width and height in the 1000-unit mode. For 9 points at 600 pixels per inch in text mode
    // both are 75 units.
    const int sideH = InchesToUnits(pointSize / 72.0, AXIS_HORZ);
    const int sideV = InchesToUnits(pointSize / 72.0, AXIS_VERT);
    int squareLeft = left;
    if (labelFirst) {
        PrintAt(top, left, flags, pointSize, label);
        // The label must be printed first, because the square's position follows from where the
        // label ended, plus one widest character as a gap.
        squareLeft = int(GetNextColumn(false, true));
    } else {
        // Two sides from the left leave a gap of one side between square and label: with a side of
        // 75 the square covers 0 to 75 and the label starts at 150.
        PrintAt(top, left + 2 * sideH, flags, pointSize, label);
    }
    // The empty outline is drawn whether marked or not, with explicit zeros so that the state's
    // fill and line style have no influence.
    Box(top, squareLeft, top + sideV, squareLeft + sideH, penWidth, 0, 0);
    if (marked) {
        if (fill != 0) {
            Box(top, squareLeft, top + sideV, squareLeft + sideH, penWidth, fill, 0);
        } else {
            // With fill 0 the mark is a cross made of the two diagonals; any other fill marks the
            // square by filling it.
            Line(top, squareLeft, top + sideV, squareLeft + sideH, penWidth, 0);
            Line(top, squareLeft + sideH, top + sideV, squareLeft, penWidth, 0);
        }
    }
    RestoreState();
}

void CPage::CheckBoxInches(const wxString& label, bool marked, double top, double left, int pointSize,
                           bool labelFirst, int penWidth, int fill, int flags) {
    CheckBox(label, marked, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ), pointSize,
             labelFirst, penWidth, fill, flags);
}

// Shifts the position to the page and sets the region's edges as margins, which PrintText applies
// to the label. This saved state and the ones made inside CheckBox lie on top of each other on the
// same stack.
void CPage::CheckBoxInRegion(CPrintRegion* region, const wxString& label, bool marked, int top, int left,
                             int pointSize, bool labelFirst, int penWidth, int fill, int flags) {
    if (!region)
        return;
    SaveState();
    top += region->InnerTop;
    left += region->InnerLeft;
    m_state.Right = region->Right;
    m_state.Bottom = region->Bottom;
    m_state.Left = region->InnerLeft;
    const RegionInk ink = ApplyRegionInk(region);
    CheckBox(label, marked, top, left, pointSize, labelFirst, penWidth, fill, flags);
    RestoreInk(ink);
    RestoreState();
}

void CPage::CheckBoxInRegionInches(CPrintRegion* region, const wxString& label, bool marked, double top,
                                   double left, int pointSize, bool labelFirst, int penWidth, int fill,
                                   int flags) {
    CheckBoxInRegion(region, label, marked, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                     pointSize, labelFirst, penWidth, fill, flags);
}

// ---- Tables ----

void CPage::PrintTable(PrintTableDesc* desc) {
    if (!desc)
        return;
    // A local copy rather than SaveState, so the table does not take one of the limited stack
    // slots and the state is put back whatever the table does to it.
    const PrintState kept = m_state;
    // Set before the table is built, because the table reads its layout from the description.
    if (desc->NoHeader)
        desc->HeaderLines = 0;
    if (desc->InInches) {
        desc->Top = InchesToUnits(desc->Top, AXIS_VERT);
        desc->Bottom = InchesToUnits(desc->Bottom, AXIS_VERT);
        desc->Left = InchesToUnits(desc->Left, AXIS_HORZ);
        desc->Right = InchesToUnits(desc->Right, AXIS_HORZ);
        for (PrintColumnDesc& column : desc->Column)
            column.Width = InchesToUnits(column.Width, AXIS_HORZ);
    }
    // A table reaching beyond the right margin is not printed, and no new table is stored in the
    // description. The test comes after the conversion because the margin is in page units.
    if (desc->Right > m_state.Right) {
        m_state = kept;
        return;
    }
    desc->Table = std::make_unique<CPrintTable>(desc, this);
    desc->Table->Print();
    // Bottom goes back into the caller's measure so that printing can continue below the table;
    // the other converted fields stay in page units.
    if (desc->InInches)
        desc->Bottom = UnitsToInches(int(desc->Bottom), AXIS_VERT);
    m_state = kept;
}

// Needs a table made by PrintTable in the same description; without one the text is silently
// dropped.
void CPage::PrintTableCellText(PrintTableDesc* desc, int row, int column, int pointSize, int flags,
                               const wxString& text) {
    if (!desc || !desc->Table)
        return;
    SaveState();
    if (desc->NoGrid)
        desc->Table->PrintFreeCell(text, row, column, pointSize, flags);
    else
        desc->Table->PrintCell(text, row, column, pointSize, flags);
    m_nextColumn = m_state.LastRight;
    RestoreState();
}

// ---- Regions ----

CPrintRegion* CPage::KeepRegion(std::unique_ptr<CPrintRegion> region, int top, int left, int bottom,
                                int right) {
    // Create takes right before bottom, unlike the order top, left, bottom, right used by this
    // class.
    if (!region->Create(this, top, left, right, bottom))
        return nullptr;
    m_regions.push_back(std::move(region));
    return m_regions.back().get();
}

CPrintRegion* CPage::AddRegion(int top, int left, int bottom, int right, int fill) {
    auto region = std::make_unique<CPrintRegion>();
    region->Fill = fill;
    return KeepRegion(std::move(region), top, left, bottom, right);
}

CPrintRegion* CPage::AddRegionInches(double top, double left, double bottom, double right, int fill) {
    return AddRegion(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                     InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ), fill);
}

// Places a region relative to its parent's inner corner and cuts it at the parent's right and
// bottom edges. With InnerLeft 200 and Right 900, a region from 50 to 800 becomes 250 to 1000 and
// ends at 900.
CPrintRegion* CPage::AddRegion(CPrintRegion* parent, int top, int left, int bottom, int right, int fill) {
    if (!parent)
        return nullptr;
    top += parent->InnerTop;
    bottom += parent->InnerTop;
    left += parent->InnerLeft;
    right += parent->InnerLeft;
    right = std::min(right, parent->Right);
    bottom = std::min(bottom, parent->Bottom);
    // The coordinates are now relative to the page, so the plain AddRegion can take over. Fill 0
    // means taking the parent's fill, so a child of a filled region cannot ask for no fill here.
    return AddRegion(top, left, bottom, right, fill == 0 ? parent->Fill : fill);
}

CPrintRegion* CPage::AddRegionInches(CPrintRegion* parent, double top, double left, double bottom,
                                     double right, int fill) {
    return AddRegion(parent, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                     InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ), fill);
}

// ---- Pictures ----

double CPage::PrintDib(const std::vector<unsigned char>& packedDib, int top, int left, int bottom,
                       int right) {
    if (!m_state.DC)
        return 0;
    SaveState();
    m_state.Top = top;
    m_state.Left = left;
    m_state.Bottom = bottom;
    m_state.Right = right;
    DibPage page(*m_state.DC);
    imaging::DibPrintRecord record;
    record.page = &page;
    // The centring offset for wide paper is added here by hand, because the picture code receives
    // just this rectangle and not the state.
    record.rect = CRect(left + m_state.OffsetX, top, right + m_state.OffsetX, bottom);
    const double result = imaging::PrintDibFitted(record, packedDib);
    RestoreState();
    return result;
}

double CPage::PrintDibInches(const std::vector<unsigned char>& packedDib, double top, double left,
                             double bottom, double right) {
    return PrintDib(packedDib, InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                    InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ));
}

// Differs from PrintDib in that the record carries a path and the picture code loads the file
// itself; nothing is reported back to the caller.
void CPage::PrintBmpFile(int top, int left, int bottom, int right, const wxString& path) {
    if (!m_state.DC)
        return;
    SaveState();
    m_state.Top = top;
    m_state.Left = left;
    m_state.Bottom = bottom;
    m_state.Right = right;
    m_state.Text = path;
    DibPage page(*m_state.DC);
    imaging::DibPrintRecord record;
    record.page = &page;
    record.rect = CRect(left + m_state.OffsetX, top, right + m_state.OffsetX, bottom);
    record.path = path;
    imaging::PrintDibFile(record);
    RestoreState();
}

void CPage::PrintBmpFileInches(double top, double left, double bottom, double right, const wxString& path) {
    PrintBmpFile(InchesToUnits(top, AXIS_VERT), InchesToUnits(left, AXIS_HORZ),
                 InchesToUnits(bottom, AXIS_VERT), InchesToUnits(right, AXIS_HORZ), path);
}
