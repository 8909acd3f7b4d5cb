/*
 * Turns a record's slot states and a pane size into two arrays that share one cell index:
 * rectangles from LayoutPictureCells and picture numbers from PlaceCellPictures. Both follow the
 * count of occupied slots, and the hit tests need that same count to map a point back to a cell
 * index, which is not a picture number. The fitting functions work on integer sizes alone. Only
 * the filter builder reads outside state, the list of handlers registered with wxImage.
 */
#include "records/pictures/PictureLayout.h"

#include "records/pictures/RecordImage.h"

#include <algorithm>
#include <wx/arrstr.h>
#include <wx/image.h>

namespace imaging {

namespace {

// Cells to a full row for a count of 1 to 16.
int ColumnsFor(int count) {
    if (count == 1)
        return 1;
    if (count <= 4)
        return 2;
    if (count <= 9)
        return 3;
    return 4;
}

} // namespace

PaneCells LayoutPictureCells(int count, int width, int height) {
    PaneCells cells{};
    if (count < 1 || count > kPaneCells)
        return cells;
    const int columns = ColumnsFor(count);
    // Rounds up so that a partly filled row still counts: 5 pictures give 3 columns and (5 + 2) /
    // 3 = 2 rows, the last holding 5 - 3 = 2.
    const int rows = (count + columns - 1) / columns;
    const int rowHeight = height / rows;
    int cell = 0;
    for (int r = 0; r < rows; ++r) {
        const bool lastRow = r == rows - 1;
        const int inRow = lastRow ? count - (rows - 1) * columns : columns;
        // Each row starts one more pixel down for every gap above it. The last row ends at the
        // height, which absorbs the gaps and the division's remainder: 5 pictures in 300 x 200
        // give rows 0 to 100 and 101 to 200.
        const int top = r * rowHeight + r;
        const int bottom = lastRow ? height : top + rowHeight;
        // Divided anew for each row, so a short last row gets wider cells: in that example 300 / 2
        // = 150 instead of 100.
        const int cellWidth = width / inRow;
        // The second and fourth rows of four keep their last cell as wide as the others.
        const bool fullLastCell = inRow == 4 && (r == 1 || r == 3);
        for (int c = 0; c < inRow; ++c, ++cell) {
            const int left = c * cellWidth + c;
            const bool lastCell = c == inRow - 1;
            const int right = lastCell && !fullLastCell ? width : left + cellWidth;
            cells[cell] = CRect(left, top, right, bottom);
        }
    }
    return cells;
}

bool CellContains(const CRect& cell, int x, int y) {
    return cell.left <= x && x < cell.right && cell.top <= y && y < cell.bottom;
}

int PictureCellAt(const PaneCells& cells, int count, int x, int y) {
    if (count < 1 || count > kPaneCells)
        return -1;
    for (int i = 0; i < count - 1; ++i)
        if (CellContains(cells[i], x, y))
            return i;
    return count - 1;
}

int CellUnder(const PaneCells& cells, int count, int x, int y) {
    if (count < 1 || count > kPaneCells)
        return -1;
    if (count == 1)
        return 0;
    for (int i = 0; i < count; ++i)
        if (CellContains(cells[i], x, y))
            return i;
    return -1;
}

int CountPresentPictures(const std::array<PictureSlotState, kPaneCells>& slots) {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.present; }));
}

CellPictures PlaceCellPictures(const std::array<PictureSlotState, kPaneCells>& slots) {
    CellPictures cells{};
    const int count = CountPresentPictures(slots);
    if (count == 1) {
        for (int n = 1; n <= kPaneCells; ++n) {
            const PictureSlotState& slot = slots[n - 1];
            if (!slot.present)
                continue;
            // A lone picture fills the pane: picture 1 at full size, another one as it is
            // shown in the grids; a slot whose file did not decode shows nothing.
            if (slot.hasBitmap)
                cells[0] = CellPicture{n, n != 1 && slot.hasThumbnail};
            break;
        }
        return cells;
    }
    // Gaps in the numbering close up: with slots 1 and 4 occupied, cells 0 and 1 show pictures 1
    // and 4, and the remaining cells keep number 0.
    int cell = 0;
    for (int n = 1; n <= kPaneCells; ++n)
        if (slots[n - 1].present)
            cells[cell++] = CellPicture{n, slots[n - 1].hasThumbnail};
    return cells;
}

CRect CalcFitRect(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    int width = 0;
    int height = 0;
    // A square picture takes the second branch. For 400 x 300 in 200 x 200 the width becomes 200,
    // the height 300 * 200 / 400 = 150, and the result is centred at top 25.
    if (pictureWidth < pictureHeight) {
        height = std::min(pictureHeight, areaHeight);
        width = pictureHeight > 0 ? pictureWidth * height / pictureHeight : 0;
    } else {
        width = std::min(pictureWidth, areaWidth);
        height = pictureWidth > 0 ? pictureHeight * width / pictureWidth : 0;
    }
    const int left = (areaWidth - width) / 2;
    const int top = (areaHeight - height) / 2;
    return CRect(left, top, left + width, top + height);
}

wxString BuildPictureFilter(bool forSaving) {
    // Must come before the loop, which sees only the handlers registered by then.
    EnsureImageHandlers();
    wxArrayString entries;
    wxString all;
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node;
         node = node->GetNext()) {
        const auto* handler = static_cast<const wxImageHandler*>(node->GetData());
        const wxBitmapType type = handler->GetType();
        if (forSaving &&
            (type == wxBITMAP_TYPE_ICO || type == wxBITMAP_TYPE_CUR || type == wxBITMAP_TYPE_ANI))
            continue;
        wxArrayString extensions;
        // The main extension comes first, and an alternative that repeats one already listed is
        // skipped.
        extensions.Add(handler->GetExtension());
        for (const wxString& alt : handler->GetAltExtensions())
            if (extensions.Index(alt) == wxNOT_FOUND)
                extensions.Add(alt);
        wxString patterns;
        for (const wxString& extension : extensions) {
            if (extension.empty())
                continue;
            if (!patterns.empty())
                patterns += ";";
            patterns += "*." + extension;
        }
        // A decoder without a usable extension gets no entry of its own and adds nothing to the
        // combined pattern.
        if (patterns.empty())
            continue;
        if (!all.empty())
            all += ";";
        all += patterns;
        entries.Add(handler->GetName() + " (" + patterns + ")|" + patterns);
    }
    // The parts alternate between a description and its patterns, as wxWidgets file dialogs
    // expect, so each entry carries its own "|" inside.
    wxString filter = "All Image Files|" + all;
    for (const wxString& entry : entries)
        filter += "|" + entry;
    return filter;
}

CRect PlaceDibInArea(const CRect& area, int dibWidth, int dibHeight) {
    const int width = area.Width(), height = area.Height();
    // Also keeps the divisions below from dividing by zero.
    if (dibWidth <= 0 || dibHeight <= 0)
        return CRect(area.left, area.top, area.left, area.top);
    if (dibWidth < width && dibHeight < height) {
        const int x = area.left + (width - dibWidth) / 2;
        const int y = area.top + (height - dibHeight) / 2;
        return CRect(x, y, x + dibWidth, y + dibHeight);
    }
    // The smaller ratio decides, so the other side stays inside the area. For 800 x 600 in 400 x
    // 400 the ratios are 0.5 and 0.67: the width is filled and the height becomes 600 * 400 / 800
    // = 300.
    if (static_cast<float>(width) / dibWidth <= static_cast<float>(height) / dibHeight) {
        // The product is formed in long long because two large sides could overflow an int.
        const int scaled = static_cast<int>(static_cast<long long>(dibHeight) * width / dibWidth);
        const int y = area.top + (height - scaled) / 2;
        return CRect(area.left, y, area.right, y + scaled);
    }
    const int scaled = static_cast<int>(static_cast<long long>(dibWidth) * height / dibHeight);
    const int x = area.left + (width - scaled) / 2;
    return CRect(x, area.top, x + scaled, area.bottom);
}

} // namespace imaging
