/*
 * Draws a rectangle of a page: its fill, a line of text at its top and its border. Create comes
 * first, since PrintLine and DrawBorder work on the page and bounds it stores and do nothing while
 * the page is null. Each drawing step puts the region's values into the page's shared state
 * between SaveState and RestoreState, so that they do not stay behind for later drawing.
 */
#include "domain/printing/PrintRegion.h"

#include "platform/ui/StringTable.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrinterDefaults.h"

#include <algorithm>

bool CPrintRegion::Create(CPage* page, int top, int left, int right, int bottom) {
    Page = page;
    Top = top;
    Left = left;
    Right = right;
    Bottom = bottom;
    if (!page)
        return false;
    PrintState& state = page->State();
    // A region that leaves the page is refused, but one that only passes the state's own Right or
    // Bottom is cut back to it below: Right 800 against 780 becomes 780.
    if (top < 0 || left < 0 || right > state.PageWidth || bottom > state.PageHeight)
        return false;
    Bottom = std::min(Bottom, state.Bottom);
    Right = std::min(Right, state.Right);
    InnerLeft = Left + 1;
    InnerTop = Top + 1;
    page->SaveState();
    state.Top = Top;
    state.Left = Left;
    state.Right = Right;
    state.Bottom = Bottom;
    state.Fill = Fill;
    page->Printer().FillBox(state);
    page->RestoreState();
    return true;
}

void CPrintRegion::PrintLine(const wxString& text, int pointSize, int flags, int fill) {
    if (!Page)
        return;
    Page->SaveState();
    PrintState& state = Page->State();
    state.Top = Top;
    state.Left = Left;
    state.Right = Right;
    state.Bottom = Bottom;
    state.Text = text;
    state.PointSize = pointSize;
    if (flags & TEXT_SHADED) {
        // The heading box fits the text, measured with the page's flags in the region's width.
        Page->Printer().MeasureText(state, 1.0);
        state.Bottom = state.LastBox.bottom + 10;
    } else {
        // The line is twice the point size high: 12 points give 24 / 72, a third of an inch.
        state.Bottom = Top + Page->InchesToUnits(2.0 * pointSize / 72.0, AXIS_VERT);
    }
    state.Flags = flags | TEXT_SINGLELINE | TEXT_VCENTER;
    state.Fill = fill;
    Page->Printer().DrawText(state, 1.0);
    // Taken before RestoreState, while the state still holds this line's bottom.
    InnerTop = state.Bottom + 1;
    Page->RestoreState();
}

void CPrintRegion::PrintResourceLine(unsigned int stringId, int pointSize, int flags, int fill) {
    PrintLine(LoadStringResource(stringId), pointSize, flags, fill);
}

void CPrintRegion::DrawBorder() {
    if (!Page)
        return;
    Page->SaveState();
    PrintState& state = Page->State();
    state.Top = Top;
    state.Left = Left;
    state.Right = Right;
    state.Bottom = Bottom;
    Page->Printer().DrawBox(state, 1);
    Page->RestoreState();
}

void SetPrinterOrientation(CPrintDC* dc, int orientation) {
    PrinterDefaults* defaults = PrinterDefaults::Get();
    // Values other than 1 and 2 leave the current orientation as it is.
    if ((orientation != 1 && orientation != 2) || !defaults)
        return;
    // The context takes the settings with its next page.
    defaults->orientation = orientation;
}

wxString GetDefaultPrinterName() {
    const PrinterDefaults* defaults = PrinterDefaults::Get();
    return defaults ? defaults->deviceName : wxString();
}
