/*
 * Prints a list's rows as a table, as a catalogue with pictures or as detailed records.
 * OnPreparePrinting takes the user's choices, OnBeginPrinting copies the rows out of the list and
 * counts the pages, and OnPrint draws each page from that copy alone, without moving the record
 * set. Positions are reckoned in inches from the corner of the printable area and become
 * millimetres when they reach the device. The page count and the drawing rely on the same heights
 * and row counts, so a change to one needs the matching change in the other.
 */
#include "windows/lists/ListPrintJob.h"

#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/ColumnInfo.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/lists/TesselListView.h"
#include "domain/exports/ListExport.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrintFontFile.h"
#include "windows/printing/lists/ListPrintDialog.h"

#include <cmath>
#include <wx/datetime.h>
#include <wx/filename.h>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kScreenPixelsPerInch = 96;
// Used as the grid that line heights are cut to and as the resolution of the captured drawings.
constexpr double kPrinterDotsPerInch = 600;
constexpr size_t kMaxPrintedColumns = 25;
constexpr int kRecordsPerPage = 4;
constexpr int kPicturesPerRecord = 4;
constexpr double kPictureAreaInches = 4;

const pagedevice::Color kBlack;
// The face of a page without a list print font.
const wxString kDefaultFace = "Times New Roman";

// Keeps what a record's detail printout draws, its texts measured on the device that the job
// prints on, so that the kept drawing is the one the printer would have made.
class DetailCapture : public pagedevice::RecordingPageDevice {
public:
    // Keeps only a reference, so the device has to outlive the capture.
    explicit DetailCapture(pagedevice::PageDevice& target) : m_target(target) {}
    pagedevice::Size MeasureText(const wxString& text, const pagedevice::TextStyle& style,
                                 double maxWidthMm) override {
        return m_target.MeasureText(text, style, maxWidthMm);
    }

private:
    pagedevice::PageDevice& m_target;
};

} // namespace

CListViewPrintJob::CListViewPrintJob(CTesselListView& list, int availableListType, int printListType)
    : m_list(list), m_nAvailableListType(availableListType), m_nPrintListType(printListType) {
    m_strTitle = "Stowly";
    // Three list types start without totals. This is just the dialog's starting value, which the
    // user's choice replaces.
    m_choices.showTotals = !(availableListType == 26 || availableListType == 45 || availableListType == 47);
}

// False calls the job off. When the dialog is not to be asked, the choices stand as they were set
// before.
bool CListViewPrintJob::OnPreparePrinting(printing::CPrintInfo& info) {
    if (m_bAskChoices) {
        CCollectApp& app = m_list.GetDocument().GetApp();
        COrvanePrintDlg dialog(app, app, IsPreview(), false, m_nAvailableListType, m_nPrintListType, 0,
                               &m_list);
        dialog.m_strTitle = m_list.GetDocument().GetTitle();
        dialog.m_bShowTotals = m_choices.showTotals ? 1 : 0;
        if (dialog.DoModal() != wxID_OK)
            return false;
        m_choices.title = dialog.m_strTitle;
        m_choices.showTotals = dialog.m_bShowTotals != 0;
        m_choices.selectedOnly = dialog.m_bPrintSelectedOnly != 0;
        // If both marks are set the catalogue wins; with neither the rows are printed as a table.
        m_choices.format = dialog.m_bCatalog    ? Format::Catalogue
                           : dialog.m_bDetailed ? Format::Detailed
                                                : Format::Table;
    }
    // An empty title leaves the one from the constructor in place.
    if (!m_choices.title.empty())
        m_strTitle = m_choices.title;
    m_pParent = &m_list;
    // A preview shows its pages before any printer is chosen.
    return IsPreview() || DoPreparePrinting(info);
}

// The order of steps matters. The area, the page size and the font face must be known before
// ReadRows, which already captures drawings at their final places, and LayOut can count pages only
// once the rows are read.
void CListViewPrintJob::OnBeginPrinting(pagedevice::PageDevice& device, printing::CPrintInfo& info) {
    m_area = info.rectDraw;
    // An area wider than it is high counts as landscape even when the print settings do not say
    // so.
    m_bLandscape = info.landscape || info.rectDraw.width > info.rectDraw.height;
    m_pageHeight = m_area.height / kMmPerInch;
    m_pageWidth = m_area.width / kMmPerInch;
    m_printDate = wxDateTime::Now().Format("%A, %B %d, %Y");
    const CPrintFontStore* fonts = CPrintFontStore::OfApp(&m_list.GetDocument().GetApp());
    m_faceName = fonts ? fonts->GetPrintFace() : wxString();
    ReadRows(device);
    LayOut();
    info.minPage = 1;
    info.maxPage = m_nPageCount;
}

void CListViewPrintJob::OnEndPrinting(printing::CPrintInfo&) {
    m_rows.clear();
}

// Fills m_columns and m_rows from the list, either from its saved-query definitions or from its
// record set, and then takes the totals. Everything the pages need must be copied here, because
// OnPrint does not go back to the list.
void CListViewPrintJob::ReadRows(pagedevice::PageDevice& device) {
    m_rows.clear();
    m_columns.clear();
    CCollectApp& app = m_list.GetDocument().GetApp();
    CHeaderMgr& headers = app.GetHeaderMgr();
    std::vector<wxString> names;
    std::vector<int> fieldCodes;
    if (ColumnArray* array = headers.GetColumnArray(m_nPrintListType)) {
        for (CColumnInfo* column : *array) {
            // Missing columns are skipped and those past the twenty-fifth dropped. m_columns,
            // `names` and `fieldCodes` grow together, so one index means the same column in all
            // three.
            if (!column || m_columns.size() >= kMaxPrintedColumns)
                continue;
            // Screen pixels become inches: a column 120 pixels wide prints 1.25 inches wide.
            m_columns.push_back({column->GetCaption(), column->GetWidth() / kScreenPixelsPerInch});
            wxString name;
            // The set's own name for the field comes first; the header manager's name is used when
            // the set gives none or there is no set.
            if (CDisplayRecord* set = m_list.GetRecordset())
                name = set->GetColumnName(FieldCode(column->GetColumnId()));
            if (name.empty())
                name = headers.GetFieldNameById(column->GetColumnId());
            names.push_back(name);
            fieldCodes.push_back(column->GetColumnId());
        }
    }
    CDisplayRecord* set = m_list.GetRecordset();
    if (IQueryDefRows* queries = m_list.GetQueryDefRows()) {
        // The saved-query rows are the query definitions by position, with no set to move.
        set = nullptr;
        db::RunReported(app, [&] {
            // Either the selected positions or, when everything is printed, all positions from 0
            // up to the item count.
            std::vector<long> positions = m_list.GetSelectedRows();
            if (!m_choices.selectedOnly) {
                positions.clear();
                for (long position = 0; position < m_list.GetItemCount(); ++position)
                    positions.push_back(position);
            }
            for (long position : positions) {
                Row row;
                for (int code : fieldCodes) {
                    wxString text;
                    queries->GetQueryDefColumnText(text, position, code);
                    row.cells.push_back(text);
                }
                queries->GetQueryDefColumnText(row.title, position, IQueryDefRows::kNameField);
                m_rows.push_back(std::move(row));
            }
        });
    }
    const bool items = CTesselListView::IsItemKind(m_list.GetListKind());
    if (set) {
        // The rows are read by moving the list's own record set, so the list's redraw is held off
        // for as long.
        ListRedrawOff redraw(&m_list);
        // Remembers which fields the set can give. The first failed read marks the column, so the
        // later rows leave it out instead of raising the same exception again.
        std::vector<bool> present(names.size(), true);
        bool hasComments = items;
        const auto readRow = [&] {
            Row row;
            for (size_t c = 0; c < names.size(); ++c) {
                // A field that cannot be read still gets a cell, made from a null value, so that
                // cells[c] always belongs to m_columns[c].
                COleVariant value = COleVariant::MakeNull();
                if (present[c] && !names[c].empty()) {
                    try {
                        value = set->GetFieldValue(names[c]);
                    } catch (const CDaoException&) {
                        present[c] = false; // a caption the statement does not give
                    }
                }
                row.cells.push_back(listexport::DisplayText(value));
            }
            row.title = set->GetDisplayTitle();
            // Comments are looked for in item lists only, and given up for the remaining rows
            // after the first failure.
            if (hasComments) {
                try {
                    row.description = listexport::DisplayText(set->GetFieldValue("Comments"));
                } catch (const CDaoException&) {
                    hasComments = false;
                }
            }
            // Slots are searched in order until four existing files are found. Empty slots and
            // missing files leave no gap: if slot 1 is empty, the picture of slot 2 becomes the
            // first.
            if (m_choices.format == Format::Catalogue) {
                for (int n = 1;
                     n <= CDisplayRecord::kPictureSlots && row.pictures.size() < kPicturesPerRecord; ++n) {
                    const wxString path = set->GetImagePath(n);
                    if (!path.empty() && wxFileName::FileExists(path))
                        row.pictures.push_back(path);
                }
            }
            // The drawings have to be captured now, while the set stands on this record.
            // m_rows.size() is the index the row is about to get, so the capture must come before
            // the push_back.
            if (m_choices.format == Format::Catalogue)
                CaptureDescription(device, *set, m_rows.size(), row);
            if (m_choices.format == Format::Detailed)
                CaptureDetails(device, *set, m_rows.size(), row);
            m_rows.push_back(std::move(row));
        };
        db::RunReported(app, [&] {
            // The set's position is noted and restored after the reading, since the list goes on
            // using the same set. A negative position is not restored.
            const long position = set->GetAbsolutePosition();
            if (m_choices.selectedOnly) {
                for (long row : m_list.GetSelectedRows()) {
                    set->SetAbsolutePosition(row);
                    readRow();
                }
            } else {
                for (set->MoveFirst(); !set->IsEOF(); set->MoveNext())
                    readRow();
            }
            if (position >= 0)
                set->SetAbsolutePosition(position);
        });
    }
    // The sums stay null when totals are off or the list holds no items. They are asked of the
    // list, for the same rows that were chosen for printing, and not added up from the cell texts.
    m_cost = m_value = m_replacement = COleCurrency::Null();
    m_nItemCount = long(m_rows.size());
    if (m_choices.showTotals && items) {
        // One value rule for every printed total: Current Value times Quantity.
        if (m_choices.selectedOnly) {
            m_cost = m_list.SumSelectedAmountPaid();
            m_value = m_list.SumSelectedValueTimesQuantity();
            m_replacement = m_list.SumSelectedReplacementCost();
        } else {
            m_cost = m_list.SumAmountPaid();
            m_value = m_list.SumValueTimesQuantity();
            m_replacement = m_list.SumReplacementCost();
        }
    }
}

// One and a half times the type size, in inches, cut down to whole six-hundredths: 12 points give
// 150/600, that is 0.25 inch.
double CListViewPrintJob::LineHeight(double points) const {
    return std::trunc(points / 72.0 * kPrinterDotsPerInch * 1.5) / kPrinterDotsPerInch;
}

// Works out the rows per page and the page count. The height of the totals is a gap of 0.2 inch
// and five lines, which has to match what OnPrint and PrintTotals draw.
void CListViewPrintJob::LayOut() {
    const int rows = int(m_rows.size());
    const double totalsHeight = 0.2 + 5 * LineHeight(10);
    if (m_choices.format == Format::Table) {
        // The 0.3 inch belongs to the footer and the line taken off to the table's heading. A
        // landscape page 8 inches high with lines of 0.25 gives 30 - 1 = 29 rows, and 25 on the
        // first page, where four lines make way for the title block. The lower limit of 1 keeps
        // the division below from dividing by zero.
        const double line = LineHeight(m_bLandscape ? 12 : 10);
        m_nRowsPerPage = std::max(1, int(std::trunc((m_pageHeight - 0.3) / line)) - 1);
        m_nFirstPageRows = std::max(1, m_nRowsPerPage - 4);
        // With 25 rows on the first page and 29 on the others, 60 rows need 1 + (35 + 28) / 29 = 3
        // pages.
        m_nPageCount = rows <= m_nFirstPageRows
                           ? 1
                           : 1 + (rows - m_nFirstPageRows + m_nRowsPerPage - 1) / m_nRowsPerPage;
        // In that same example the last page holds 60 - 25 - 29 = 6 rows.
        if (m_choices.showTotals) {
            // The totals follow the last rows; a last page without room for them gets one more.
            const int onLast =
                m_nPageCount == 1 ? rows : rows - m_nFirstPageRows - (m_nPageCount - 2) * m_nRowsPerPage;
            const double top = m_nPageCount == 1 ? 0.75 : 0;
            // One line is added for the table's heading. On a page added here OnPrint finds no
            // rows left and draws the totals alone.
            if (top + (onLast + 1) * line + totalsHeight > m_pageHeight - 0.3)
                ++m_nPageCount;
        }
    } else {
        m_nFirstPageRows = m_nRowsPerPage = kRecordsPerPage;
        m_nPageCount = std::max(1, (rows + kRecordsPerPage - 1) / kRecordsPerPage);
        // A full last page has no free band for the totals: 8 records take 2 pages and a third for
        // the totals, while 9 records take 3 pages anyway.
        if (m_choices.showTotals && rows > 0 && rows % kRecordsPerPage == 0)
            ++m_nPageCount;
    }
}

// Runs `draw` on a recording device and returns the operations it left, while texts are measured
// on the real device. One page is begun and ended here, so the first recorded page holds them all.
std::vector<pagedevice::RecordedOp> CListViewPrintJob::Capture(pagedevice::PageDevice& device,
                                                               const std::function<void(CPage&)>& draw) {
    DetailCapture capture(device);
    capture.BeginPage(m_area.Right(), m_area.Bottom()); // the size is not drawn on
    // The drawing starts at the corner of the print area, so the recorded operations carry final
    // positions and are replayed without being shifted.
    CPrintDC dc(capture, kPrinterDotsPerInch, kPrinterDotsPerInch, m_area.left, m_area.top, true);
    CPage page(0, 0, int(std::lround(dc.MmToPixelsX(m_area.width))),
               int(std::lround(dc.MmToPixelsY(m_area.height))), &dc, CPrintDC::MM_TEXT);
    page.SetFontFace(m_faceName);
    draw(page);
    capture.EndPage();
    return capture.Pages().front().ops;
}

void CListViewPrintJob::CaptureDetails(pagedevice::PageDevice& device, CDisplayRecord& record, size_t index,
                                       Row& row) {
    // The place comes from the row's index, so the drawing fits only the band of that index. Index
    // 5, for instance, is the second band of page 2.
    row.details = Capture(device, [&](CPage& page) { record.PrintDetails(&page, BandTop(index)); });
}

void CListViewPrintJob::CaptureDescription(pagedevice::PageDevice& device, CDisplayRecord& record,
                                           size_t index, Row& row) {
    // The region is the same box in which PrintCatalogueRecord puts the comments: right of the
    // pictures, below the heading lines and ending 0.05 inch above the band's lower edge. If the
    // page gives no region, nothing is drawn.
    const double top = BandTop(index) + DescriptionOffset();
    const double bottom = BandTop(index) + BandHeight(int(index / kRecordsPerPage) + 1) - 0.05;
    const double left = std::min(kPictureAreaInches, m_pageWidth / 2) + 0.1;
    row.descriptionOps = Capture(device, [&](CPage& page) {
        if (CPrintRegion* region = page.AddRegionInches(top, left, bottom, m_pageWidth, 0))
            record.PrintSummaryLine(&page, region);
    });
}

// The first page loses 0.75 inch to the title block and 0.3 to the footer, the others only the
// footer. A page 9.05 inches high has bands of 2 inches on page 1 and of 2.1875 on the rest.
double CListViewPrintJob::BandHeight(int page) const {
    return page == 1 ? (m_pageHeight - 1.05) / kRecordsPerPage : (m_pageHeight - 0.3) / kRecordsPerPage;
}

// Follows from BandHeight: on that same page height, index 5 falls on page 2, one band down, at
// 2.1875 inches. The captures and PrintBands both ask here, which keeps the recorded drawings in
// line with the rules between the bands.
double CListViewPrintJob::BandTop(size_t index) const {
    const int page = int(index / kRecordsPerPage) + 1;
    return (page == 1 ? 0.75 : 0) + int(index % kRecordsPerPage) * BandHeight(page);
}

wxString CListViewPrintJob::FaceName() const {
    return m_faceName.empty() ? kDefaultFace : m_faceName;
}

// The box is given in inches as top, left, bottom, right. Clipping to it keeps a long text out of
// the neighbouring cell, and each push of the clip needs its pop.
void CListViewPrintJob::Text(pagedevice::PageDevice& device, const wxString& text, double top, double left,
                             double bottom, double right, double points, bool bold, pagedevice::Align align,
                             bool wrap) {
    pagedevice::TextStyle style;
    style.font.family = FaceName();
    style.font.sizePt = points;
    style.font.bold = bold;
    style.align = align;
    style.wrap = wrap;
    const pagedevice::Rect box{m_area.left + left * kMmPerInch, m_area.top + top * kMmPerInch,
                               (right - left) * kMmPerInch, (bottom - top) * kMmPerInch};
    device.PushClip(box);
    device.DrawText(text, style, box);
    device.PopClip();
}

// The ends are given in inches but the thickness in points: 0.5 point is about 0.18 mm.
void CListViewPrintJob::Line(pagedevice::PageDevice& device, double top, double left, double bottom,
                             double right, double points) {
    device.DrawLine(m_area.left + left * kMmPerInch, m_area.top + top * kMmPerInch,
                    m_area.left + right * kMmPerInch, m_area.top + bottom * kMmPerInch, kBlack,
                    points * kMmPerInch / 72.0);
}

void CListViewPrintJob::PrintTitleBlock(pagedevice::PageDevice& device) {
    const double left = m_bLandscape ? 0.25 : 0;
    Line(device, 0.1, left, 0.1, m_pageWidth, 1.5);
    // At 24 points the line is 0.5 inch high, which puts the lower rule at 0.2 + 0.5 + 0.05 = 0.75
    // inch. That is where the first page's rows begin in LayOut, BandTop, PrintBands and OnPrint,
    // so another title size has to be carried into all of them.
    const double titleHeight = LineHeight(24);
    Text(device, m_strTitle, 0.2, left, 0.2 + titleHeight, m_pageWidth, 24, false, pagedevice::Align::Center);
    Line(device, 0.2 + titleHeight + 0.05, left, 0.2 + titleHeight + 0.05, m_pageWidth, 1.5);
}

// Draws the heading and the rows from `firstRow` to `lastRow`, both included, and returns the
// lower edge so that the totals can follow. A `lastRow` before `firstRow`, as for a list without
// rows, leaves just the heading.
double CListViewPrintJob::PrintTable(pagedevice::PageDevice& device, double top, int firstRow, int lastRow) {
    const double points = m_bLandscape ? 12 : 10;
    const double line = LineHeight(points);
    const double left = m_bLandscape ? 0.25 : 0;
    const double right = m_pageWidth;
    const int lines = std::max(0, lastRow - firstRow + 1) + 1;
    const double bottom = top + lines * line;
    // The grid: the frame, the heading's rule and a rule between columns.
    pagedevice::Rect frame{m_area.left + left * kMmPerInch, m_area.top + top * kMmPerInch,
                           (right - left) * kMmPerInch, (bottom - top) * kMmPerInch};
    device.DrawRect(frame, nullptr, &kBlack, 0.25);
    Line(device, top + line, left, top + line, right, 1);
    double x = left;
    // Columns that would start beyond the right edge are left out, and one that crosses it is cut
    // there: of three 3-inch columns on an 8-inch page, the third ends at 8 instead of 9.
    for (size_t c = 0; c < m_columns.size() && x < right; ++c) {
        const double end = std::min(right, x + m_columns[c].widthInches);
        // A caption too wide for its column is set in smaller type, while the cells below keep
        // their size and are clipped.
        Text(device, m_columns[c].caption, top + 0.02, x + 0.03, top + line, end - 0.03,
             FittingPoints(device, m_columns[c].caption, points, end - x - 0.06), true,
             pagedevice::Align::Left);
        for (int r = firstRow; r <= lastRow; ++r) {
            const double rowTop = top + (r - firstRow + 1) * line;
            if (c < m_rows[size_t(r)].cells.size())
                Text(device, m_rows[size_t(r)].cells[c], rowTop + 0.02, x + 0.03, rowTop + line, end - 0.03,
                     points, false, pagedevice::Align::Left);
        }
        if (c > 0)
            Line(device, top, x, bottom, x, 0.5);
        x = end;
    }
    return bottom;
}

// Shrinks a bold caption in proportion to its room, rounded down to half points: 10 points
// measuring 40 mm in a room of 31 mm give 7.75, so 7.5. Below 5 points it shrinks no further and
// the clip in Text cuts the rest. An empty text measures nothing and keeps its size, which also
// avoids a division by zero.
double CListViewPrintJob::FittingPoints(pagedevice::PageDevice& device, const wxString& text, double points,
                                        double widthInches) const {
    pagedevice::TextStyle style;
    style.font.family = FaceName();
    style.font.sizePt = points;
    style.font.bold = true;
    style.wrap = false;
    const double width = device.MeasureText(text, style, 0).width;
    const double room = widthInches * kMmPerInch;
    if (width <= room || width <= 0)
        return points;
    // Half points, down to the smallest size that is still read.
    constexpr double kSmallest = 5;
    return std::max(kSmallest, std::floor(points * room / width * 2) / 2);
}

// The height of five lines is the heading and the four entries of TotalsRows. Another entry there
// needs the number raised here and in LayOut.
void CListViewPrintJob::PrintTotals(pagedevice::PageDevice& device, double top) {
    const double line = LineHeight(10);
    const double left = m_bLandscape ? 0.25 : 0;
    // The captions get three quarters of the width but at most 6 inches, the values up to 2 more.
    // A portrait page 7 inches wide splits at 5.25 and ends at 7.
    const double split = left + std::min(6.0, (m_pageWidth - left) * 0.75);
    const double right = std::min(m_pageWidth, split + 2);
    const double bottom = top + 5 * line;
    device.DrawRect({m_area.left + left * kMmPerInch, m_area.top + top * kMmPerInch,
                     (right - left) * kMmPerInch, (bottom - top) * kMmPerInch},
                    nullptr, &kBlack, 0.25);
    Line(device, top + line, left, top + line, right, 1);
    Line(device, top, split, bottom, split, 0.5);
    Text(device, "Totals", top + 0.02, left + 0.03, top + line, split, 10, true, pagedevice::Align::Left);
    Text(device, "Value", top + 0.02, split + 0.03, top + line, right, 10, true, pagedevice::Align::Left);
    double y = top + line;
    for (const auto& [caption, value] : TotalsRows()) {
        Text(device, caption, y + 0.02, left + 0.03, y + line, split, 10, true, pagedevice::Align::Left);
        Text(device, value, y + 0.02, split + 0.03, y + line, right - 0.03, 10, true,
             pagedevice::Align::Right);
        y += line;
    }
}

std::vector<std::pair<wxString, wxString>> CListViewPrintJob::TotalsRows() const {
    const auto money = [](const COleCurrency& amount) {
        wxString text;
        CAppCore::FormatCurrency(amount, text, 2);
        return text;
    };
    return {{"Number of Items", wxString::Format("%ld", m_nItemCount)},
            {"Total Cost", money(m_cost)},
            {"Total Value", money(m_value)},
            {"Total Replacement Cost", money(m_replacement)}};
}

// Stays within the lowest 0.3 inch of the page, the strip that LayOut and BandHeight keep free.
// The total comes from LayOut, which has to be done before the first page is drawn.
void CListViewPrintJob::PrintFooter(pagedevice::PageDevice& device, int page) {
    const wxString pageText = wxString::Format("Page %u of %u", unsigned(page), unsigned(m_nPageCount));
    Line(device, m_pageHeight - 0.3, 0, m_pageHeight - 0.3, m_pageWidth, 1);
    Text(device, m_printDate, m_pageHeight - 0.25, 0, m_pageHeight, m_pageWidth / 2, 14, false,
         pagedevice::Align::Left);
    Text(device, pageText, m_pageHeight - 0.25, m_pageWidth / 2, m_pageHeight, m_pageWidth, 14, false,
         pagedevice::Align::Right);
}

void CListViewPrintJob::PrintCatalogueRecord(pagedevice::PageDevice& device, double top, double band,
                                             const Row& row) {
    const double mid = top + band / 2;
    const auto picture = [&](size_t n, double t, double l, double b, double r) {
        if (n < row.pictures.size())
            device.DrawImage(row.pictures[n], {m_area.left + l * kMmPerInch, m_area.top + t * kMmPerInch,
                                               (r - l) * kMmPerInch, (b - t) * kMmPerInch});
    };
    const double area = std::min(kPictureAreaInches, m_pageWidth / 2);
    // The pictures share a square at the left: one fills it, two stand side by side, three take
    // the two upper quarters and the lower half, four a quarter each. ReadRows keeps no more than
    // four, so the default is a record without pictures, whose text still starts right of the
    // empty area.
    switch (row.pictures.size()) {
    case 1:
        picture(0, top, 0, top + band, area);
        break;
    case 2:
        picture(0, top, 0, top + band, area / 2);
        picture(1, top, area / 2, top + band, area);
        break;
    case 3:
        picture(0, top, 0, mid, area / 2);
        picture(1, top, area / 2, mid, area);
        picture(2, mid + 0.01, 0, top + band, area);
        break;
    case 4:
        picture(0, top, 0, mid, area / 2);
        picture(1, top, area / 2, mid, area);
        picture(2, mid + 0.01, 0, top + band, area / 2);
        picture(3, mid + 0.01, area / 2, top + band, area);
        break;
    default:
        break;
    }
    const double line = LineHeight(12);
    Text(device, row.title, top + 0.05, area + 0.1, top + 0.05 + line, m_pageWidth, 12, true,
         pagedevice::Align::Left);
    Text(device, "Description", top + 0.1 + line, area + 0.1, top + 0.1 + 2 * line, m_pageWidth, 10, true,
         pagedevice::Align::Left);
    // The recorded drawing already has its place on the page, so `top` and `band` play no part in
    // the replay.
    if (!row.descriptionOps.empty()) {
        pagedevice::Replay(row.descriptionOps, device);
        return;
    }
    // A kind of record without a description printout shows its comments.
    Text(device, row.description, top + DescriptionOffset(), area + 0.1, top + band - 0.05, m_pageWidth, 10,
         false, pagedevice::Align::Left, true);
}

void CListViewPrintJob::PrintDetailedRecord(pagedevice::PageDevice& device, double top, double band,
                                            const Row& row) {
    if (!row.details.empty()) {
        pagedevice::Replay(row.details, device);
        return;
    }
    // A kind of record without a detail printout prints its fields as captions and values.
    const double line = LineHeight(10);
    Text(device, row.title, top + 0.05, 0, top + 0.05 + LineHeight(12), m_pageWidth, 12, true,
         pagedevice::Align::Left);
    // The fields in two columns of caption and value.
    const double half = m_pageWidth / 2;
    // How many fields go below each other after the title: a band of 2 inches leaves 1.6, enough
    // for 7 lines at 10 points. Two such columns show 14 fields, and the loop stops at the
    // fifteenth.
    const int perColumn = std::max(1, int((band - 0.15 - LineHeight(12)) / line));
    for (size_t c = 0; c < m_columns.size() && c < row.cells.size(); ++c) {
        const int column = int(c) / perColumn;
        if (column > 1)
            break;
        const double y = top + 0.1 + LineHeight(12) + (int(c) % perColumn) * line;
        const double x = column * half;
        Text(device, m_columns[c].caption + ":", y, x, y + line, x + half * 0.4, 10, true,
             pagedevice::Align::Left);
        Text(device, row.cells[c], y, x + half * 0.4, y + line, x + half - 0.05, 10, false,
             pagedevice::Align::Left);
    }
}

// Draws the records of one page and returns the lower edge of the last band used. On a page that
// holds only the totals no record is left, and the result is the top of the page.
double CListViewPrintJob::PrintBands(pagedevice::PageDevice& device, int page) {
    const double band = BandHeight(page);
    const int first = (page - 1) * kRecordsPerPage;
    double bottom = page == 1 ? 0.75 : 0;
    for (int k = 0; k < kRecordsPerPage && first + k < int(m_rows.size()); ++k) {
        const double top = BandTop(size_t(first + k));
        if (m_choices.format == Format::Catalogue)
            PrintCatalogueRecord(device, top, band, m_rows[size_t(first + k)]);
        else
            PrintDetailedRecord(device, top, band, m_rows[size_t(first + k)]);
        Line(device, top + band - 0.02, 0, top + band - 0.02, m_pageWidth, 0.5);
        bottom = top + band;
    }
    return bottom;
}

void CListViewPrintJob::OnPrint(pagedevice::PageDevice& device, printing::CPrintInfo& info) {
    const int page = info.curPage;
    if (page == 1)
        PrintTitleBlock(device);
    const bool lastPage = page == m_nPageCount;
    const int rows = int(m_rows.size());
    if (m_choices.format == Format::Table) {
        // With 25 rows on the first page and 29 on the others, page 3 starts at row 54 and, for 60
        // rows, ends at row 59.
        const int first = page == 1 ? 0 : m_nFirstPageRows + (page - 2) * m_nRowsPerPage;
        const int last = std::min(rows - 1, page == 1 ? m_nFirstPageRows - 1 : first + m_nRowsPerPage - 1);
        const double top = page == 1 ? 0.75 : 0;
        double bottom = top;
        // The first page shows the table's heading even when the list is empty; a later page
        // without rows is there for the totals only.
        if (first < rows || page == 1)
            bottom = PrintTable(device, top, first, last);
        if (lastPage && m_choices.showTotals)
            PrintTotals(device, bottom + 0.2);
    } else {
        // The totals go right below the last band used, which is why LayOut adds a page when all
        // four bands are taken.
        const double bottom = PrintBands(device, page);
        if (lastPage && m_choices.showTotals)
            PrintTotals(device, bottom + 0.1);
    }
    PrintFooter(device, page);
}
