/*
 * Draws the shared blocks of a printed record onto a page, measured in inches. The title and the
 * field table return a row to continue from, so a caller can stack blocks by passing one result on
 * as the next top. The two picture functions choose the area and its split, then share one layout
 * that goes by the number of loaded pictures. No state is kept between calls.
 */
#include "domain/printing/records/PrintoutBlocks.h"

#include "core/Formatters.h"
#include "data/datafile/DisplayRecord.h"
#include "platform/ui/StringTable.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrintInfo.h"
#include "domain/printing/PrintTable.h"

#include <cmath>
#include <wx/datetime.h>

namespace printouts {

namespace {
constexpr unsigned int IDS_PAGE_OF_PAGES = 133;
constexpr int kCellPointSize = 12;

// The four picture boxes of a layout: the first row of pictures from `row` to `split`, the
// second from `split` to `bottom`.
void PrintPictureLayout(CDisplayRecord& record, CPage& page, double row, double split, double bottom) {
    // Gaps come from the 0.1 offsets: with W 8 and split 2.75, the left box spans 0 to 4 and the
    // right one 4.1 to 8, while the first row ends at 2.65 and the second starts at 2.85. One or
    // two pictures ignore `split` and take the full height.
    const double W = page.GetWidthInches();
    const int count = record.CountLoadedImages();
    switch (count) {
    case 1:
        record.PrintImage(1, &page, row, 0, bottom, W);
        break;
    case 2:
        record.PrintImage(1, &page, row, 0, bottom, W / 2);
        record.PrintImage(2, &page, row, W / 2 + 0.1, bottom, W);
        break;
    case 3:
        record.PrintImage(1, &page, row, 0, split - 0.1, W / 2);
        record.PrintImage(2, &page, row, W / 2 + 0.1, split - 0.1, W);
        record.PrintImage(3, &page, split + 0.1, 0, bottom, W);
        break;
    case 4:
        record.PrintImage(1, &page, row, 0, split - 0.1, W / 2);
        record.PrintImage(2, &page, row, W / 2 + 0.1, split - 0.1, W);
        record.PrintImage(3, &page, split + 0.1, 0, bottom, W / 2);
        record.PrintImage(4, &page, split + 0.1, W / 2 + 0.1, bottom, W);
        break;
    default:
        break;
    }
}
} // namespace

double PrintFieldTable(CPage& page, double top, double right, const std::vector<FieldColumn>& columns,
                       int rows) {
    PrintTableDesc desc;
    desc.InInches = 1;
    desc.EqualWidths = 0;
    desc.HeaderFill = 2;
    desc.LineWidth = 1;
    desc.PointSize = 10;
    // Columns past kMaxColumns are dropped. The loops below run to this count, not to the vector's
    // size, so they stay inside desc.Column.
    desc.Columns = int(std::min<size_t>(columns.size(), PrintTableDesc::kMaxColumns));
    desc.Rows = rows;
    desc.Top = top;
    desc.Left = 0;
    desc.Right = right;
    for (int c = 0; c < desc.Columns; ++c)
        desc.Column[c].SetText(columns[c].width, columns[c].caption, 0);
    page.PrintTable(&desc);
    // Table and Bottom are not set above; both are read back from the descriptor after PrintTable.
    if (!desc.Table)
        return top;
    // With no data rows the table is only a header, and there is no row 0 to take the values.
    if (rows > 0)
        for (int c = 0; c < desc.Columns; ++c)
            page.PrintTableCell(&desc, 0, c, kCellPointSize, TEXT_CENTER, columns[c].value);
    return desc.Bottom;
}

double PrintRuledTitle(CPage& page, const wxString& title, double titleRow, int pointSize) {
    const double W = page.GetWidthInches();
    page.LineInches(0, 0, 0, W, 3, 0);
    const double below = page.PrintFormattedInches(titleRow, 0.2, TEXT_CENTER, pointSize, title);
    // An empty title prints nothing and leaves the row where it was.
    const double row = title.empty() ? titleRow : below;
    page.LineInches(row, 0, row, W, 3, 0);
    return row + 0.1;
}

double FieldTableHeight(CPage& page, int rows) {
    // As the table measures its 10-point rows: one and a half lines, in whole device units.
    const CPrintDC* dc = page.GetDC();
    const double dpi = dc ? dc->GetLogPixelsY() : 600;
    // The truncation shows in the result: at 300 dpi a row is 62.5 units, cut to 62, so a header
    // and one data row come to about 0.413 inch.
    const double row = std::trunc(1.5 * 10 / 72.0 * dpi) / dpi;
    return row * (1 + rows);
}

void PrintCardPictures(CDisplayRecord& record, CPage& page, double row, double bottom) {
    const double W = page.GetWidthInches(), H = page.GetHeightInches();
    double split = H / 4;
    // A negative `bottom` means that none was given. An area that ends early is split at its
    // middle when that lies above H / 4: with H 11, row 1 and bottom 3, the split is 2, not 2.75.
    if (bottom < 0)
        bottom = H / 2 - 0.1;
    else if (bottom < H / 2 - 0.1)
        split = std::min(split, row + (bottom - row) / 2);
    if (record.CountLoadedImages() == 0)
        record.PrintDefaultImage(&page, row, 0, bottom, W);
    else
        PrintPictureLayout(record, page, row, split, bottom);
}

void PrintPagePictures(CDisplayRecord& record, CPage& page, double row) {
    const double H = page.GetHeightInches();
    PrintPictureLayout(record, page, row, H / 2, H - 1);
}

wxString PageNumberText(const CPrintInfo* info) {
    const wxString format = LoadStringResource(IDS_PAGE_OF_PAGES);
    if (format.empty())
        return wxString();
    // Without print info the text counts as page 1 of 1.
    const unsigned current = info ? info->m_nCurPage : 1, last = info ? info->GetMaxPage() : 1;
    return wxString::Format(format, current, last);
}

void PrintPageFooter(CPage& page, const CPrintInfo* info) {
    const wxString pageText = PageNumberText(info);
    // Tested before anything is drawn, so the rule and the date disappear together with the page
    // text.
    if (pageText.empty())
        return;
    const double W = page.GetWidthInches(), H = page.GetHeightInches();
    page.LineInches(H - 0.3, 0, H - 0.3, W, 2, 0);
    page.PrintFormattedInches(H - 0.25, 0, TEXT_LEFT, 14, wxDateTime::Now().Format("%A, %B %d, %Y"));
    page.PrintFormattedInches(H - 0.25, 0, TEXT_RIGHT, 14, pageText);
}

wxString DateText(const COleDateTime& date) {
    // Zero counts as no date here, although as an OLE date it stands for 30 December 1899.
    if (!date.IsValid() || double(date) == 0)
        return wxString();
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

wxString MoneyText(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 1);
    return text;
}

} // namespace printouts
