/*
 * Turns recorded pages into an HTML document or an Excel workbook. Both devices let their base
 * class record the drawing and do the export in Finish. What was drawn between a RowBegin and a
 * RowEnd goes through CollectRow, which makes cells ordered from left to right, and these become
 * an HTML table row or a worksheet row. The HTML side also places what lies outside the rows,
 * which the workbook side passes over. Rows hold pointers into the recorded pages, so the pages
 * must not change while a row is in use. A second Finish writes nothing and repeats the first
 * result.
 */
#include "platform/reportlib/ReportExports.h"

#include "platform/markup/HtmlEscape.h"
#include "platform/reportlib/ReportValue.h"
#include "platform/xlsx/XlsxStreamWriter.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <wx/filename.h>

namespace reportlib {

using pagedevice::Color;
using pagedevice::RecordedOp;
using pagedevice::RecordedPage;
using pagedevice::Rect;
using pagedevice::RowKind;

namespace {

// Equals the 1mm side padding that the style sheet in HtmlExportDevice::Finish gives a row's
// cells: the box moves out by it and the padding moves the text back in. Change both together.
constexpr double kCellInset = 1.0; // mm between a table cell's edge and its text

// One table line as its cells from left to right.
struct RowCell {
    Rect box;
    // CollectRow sets this for each cell it makes, and both exports read it without a test, so any
    // new code that adds cells has to set it too.
    const RecordedOp* op = nullptr; // the text or the picture; null for an empty cell
    // Points into the recorded operation; null means that the cell has no background.
    const Color* fill = nullptr;
};

struct Row {
    RowKind kind = RowKind::Data;
    Rect box;
    std::vector<RowCell> cells;
};

// The cells of the ops drawn between a row's begin and end: every text and picture is a cell,
// with the filled rectangle under it as its background; barcode bars and frames are left out.
Row CollectRow(RowKind kind, const std::vector<const RecordedOp*>& ops) {
    Row row;
    row.kind = kind;
    std::vector<const RecordedOp*> fills;
    bool boxed = false;
    for (const RecordedOp* op : ops) {
        // Only the first clip of the row gives its box. Without one the box keeps its default,
        // which is why RowHtml tests the width before it uses the left edge.
        if (op->kind == RecordedOp::Clip && !boxed) {
            row.box = op->box;
            boxed = true;
        } else if (op->kind == RecordedOp::Rectangle && op->filled) {
            // Kept in drawing order, so that the last match in the loop below, the rectangle
            // painted on top, gives the background.
            fills.push_back(op);
        } else if (op->kind == RecordedOp::Text || op->kind == RecordedOp::Rich ||
                   (op->kind == RecordedOp::Image && op->drawn)) {
            RowCell cell;
            cell.op = op;
            cell.box = op->box;
            row.cells.push_back(cell);
        }
    }
    // RowHtml walks the cells from left to right and the workbook takes a cell's index as its
    // column, so both need this order. The stable sort leaves cells with the same left edge in
    // drawing order.
    std::stable_sort(row.cells.begin(), row.cells.end(),
                     [](const RowCell& a, const RowCell& b) { return a.box.left < b.box.left; });
    for (RowCell& cell : row.cells) {
        // A cell reaches past its text by the line's inset on either side.
        cell.box.left -= kCellInset;
        cell.box.width += 2 * kCellInset;
        // Taken once, before a background changes the box, so each fill is tested against the same
        // point. A text at 21 with width 28 becomes a box from 20 to 50 with its middle at 35; a
        // fill from 20 to 60 holds that point, and the cell ends up at 20 with width 40.
        const double middle = cell.box.left + cell.box.width / 2;
        for (const RecordedOp* fill : fills)
            if (fill->box.left <= middle && middle <= fill->box.Right()) {
                cell.fill = &fill->fill;
                // The cell takes the whole width of its background.
                cell.box.left = fill->box.left;
                cell.box.width = fill->box.width;
            }
    }
    return row;
}

// Calls onRow at each RowEnd, in drawing order. The caller owns inRow and must pass it as false
// for a new page, or operations ahead of the first RowBegin would be gathered too. A row without a
// RowEnd is not delivered, and a RowBegin drops what was gathered before it.
template <typename F> void ForEachRow(const RecordedPage& page, F&& onRow, bool& inRow) {
    std::vector<const RecordedOp*> ops;
    RowKind kind = RowKind::Data;
    for (const RecordedOp& op : page.ops) {
        if (op.kind == RecordedOp::RowBegin) {
            inRow = true;
            kind = op.row;
            ops.clear();
        } else if (op.kind == RecordedOp::RowEnd) {
            inRow = false;
            onRow(CollectRow(kind, ops));
        } else if (inRow) {
            ops.push_back(&op);
        }
    }
}

// --- HTML ---

wxString Mm(double value) {
    // FromCDouble writes a decimal point whatever the user's locale, as CSS needs; a decimal comma
    // would make the length invalid. 12.3456 gives "12.35mm".
    return wxString::FromCDouble(std::round(value * 100) / 100) + "mm";
}

wxString Css(const Color& color) {
    // Clamping first keeps each part within two hex digits. 0.5 gives 127.5 + 0.5 = 128, written
    // as 80.
    const auto part = [](double v) { return int(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    return wxString::Format("#%02x%02x%02x", part(color.red), part(color.green), part(color.blue));
}

// The offsets count from the page's corner only because the style sheet in Finish makes the page
// block relative and its children absolute.
wxString Placed(const Rect& box) {
    return "left:" + Mm(box.left) + ";top:" + Mm(box.top) + ";width:" + Mm(box.width) +
           ";height:" + Mm(box.height);
}

// Writes only what differs from plain left-aligned text in the default colour. No font family is
// written, so the sans-serif of the body applies.
wxString FontCss(const pagedevice::TextStyle& style) {
    wxString css = "font-size:" + wxString::FromCDouble(style.font.sizePt) + "pt";
    if (style.font.bold)
        css += ";font-weight:bold";
    if (style.font.italic)
        css += ";font-style:italic";
    if (style.underline)
        css += ";text-decoration:underline";
    if (style.align == pagedevice::Align::Right)
        css += ";text-align:right";
    else if (style.align == pagedevice::Align::Center)
        css += ";text-align:center";
    if (!(style.color == Color{}))
        css += ";color:" + Css(style.color);
    return css;
}

wxString RichHtml(const pagedevice::RichText& text) {
    wxString html;
    for (const pagedevice::RichParagraph& paragraph : text) {
        html += "<p>";
        for (const pagedevice::TextSpan& span : paragraph.spans) {
            // The text is escaped before the tags go round it; the other way round the tags
            // themselves would be escaped. A bold italic "x" gives <i><b>x</b></i>.
            wxString part = markup::HtmlEscapedWithBreaks(span.text);
            if (span.bold)
                part = "<b>" + part + "</b>";
            if (span.italic)
                part = "<i>" + part + "</i>";
            if (span.underline)
                part = "<u>" + part + "</u>";
            html += part;
        }
        html += "</p>";
    }
    return html;
}

// Copies the pictures of the pages into the document's folder, each once.
class PictureFolder {
public:
    explicit PictureFolder(const wxString& document) {
        const wxFileName name(document);
        // For "out/report.html" the pictures go to "out/report_files". The folder is made only
        // when the first existing picture is asked for.
        folderName_ = name.GetName() + "_files";
        folder_ = wxFileName(name.GetPath(), "").GetPathWithSep() + folderName_;
    }
    // The reference of the copy, or empty when the picture cannot be copied.
    wxString Reference(const wxString& picture) {
        // A failed copy is remembered as an empty reference, so it is not tried again for each
        // later use of the picture.
        if (auto it = copied_.find(picture); it != copied_.end())
            return it->second;
        wxString reference;
        if (wxFileName::FileExists(picture) &&
            (wxFileName::DirExists(folder_) || wxFileName::Mkdir(folder_))) {
            const wxFileName source(picture);
            // The number keeps pictures of the same name from different folders apart:
            // "a/logo.png" and then "b/logo.png" become "1-logo.png" and "2-logo.png". Failed
            // copies count too, so numbers can be skipped but do not repeat.
            const wxString file = wxString::Format("%zu-", copied_.size() + 1) + source.GetFullName();
            if (wxCopyFile(picture, wxFileName(folder_, file).GetFullPath()))
                reference = UrlPath(folderName_) + "/" + UrlPath(file);
        }
        copied_[picture] = reference;
        return reference;
    }

private:
    // A file name as a relative URL: everything but unreserved characters percent-encoded.
    static wxString UrlPath(const wxString& name) {
        wxString out;
        // Works on the UTF-8 bytes, so "my logo.png" gives "my%20logo.png" and a letter outside
        // ASCII gives several escapes. No quote or angle bracket is left, which lets the callers
        // put the result into an attribute as it is.
        for (const unsigned char c : std::string(name.utf8_str())) {
            if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
                out += wxUniChar(c);
            else
                out += wxString::Format("%%%02X", c);
        }
        return out;
    }
    wxString folder_, folderName_;
    std::map<wxString, wxString> copied_;
};

wxString RowHtml(const Row& row, PictureFolder& pictures) {
    if (row.cells.empty())
        return {};
    // The inset can put the first cell a little left of the row's box, so the smaller edge is the
    // start. Without a box the first cell alone decides.
    const double left =
        std::min(row.box.width > 0 ? row.box.left : row.cells.front().box.left, row.cells.front().box.left);
    wxString html = "<table class=\"row\" style=\"left:" + Mm(left) + ";top:" + Mm(row.box.top) + "\"><tr>";
    double x = left;
    for (const RowCell& cell : row.cells) {
        // A spacer cell fills a gap, since the cells of a table row otherwise close up. With x at
        // 60, a cell at 65 gets a 5mm spacer, while one at 60.3 counts as adjoining.
        if (cell.box.left > x + 0.5)
            html += "<td style=\"width:" + Mm(cell.box.left - x) + "\"></td>";
        wxString style = "width:" + Mm(cell.box.width);
        if (cell.fill)
            style += ";background:" + Css(*cell.fill);
        wxString content;
        if (cell.op->kind == RecordedOp::Image) {
            const wxString reference = pictures.Reference(cell.op->text);
            // A picture that could not be copied still leaves its cell with its width, so the
            // cells after it keep their places.
            if (!reference.empty())
                content = "<img src=\"" + reference +
                          "\" alt=\"\" style=\"max-width:" + Mm(cell.op->box.width) +
                          ";max-height:" + Mm(cell.op->box.height) + "\"/>";
        } else {
            style += ";" + FontCss(cell.op->style);
            content = cell.op->kind == RecordedOp::Rich ? RichHtml(cell.op->rich)
                                                        : markup::HtmlEscapedWithBreaks(cell.op->text);
        }
        html += "<td style=\"" + style + "\">" + content + "</td>";
        // The larger edge is kept, so a cell lying inside an earlier one does not move x back and
        // cause a false gap.
        x = std::max(x, cell.box.Right());
    }
    return html + "</tr></table>\n";
}

// Gathers the rows itself instead of through ForEachRow because the operations between them are
// needed as well, in drawing order: a later element of the page covers an earlier one.
wxString PageHtml(const RecordedPage& page, PictureFolder& pictures) {
    wxString html =
        "<div class=\"page\" style=\"width:" + Mm(page.widthMm) + ";height:" + Mm(page.heightMm) + "\">\n";
    bool inRow = false;
    std::vector<const RecordedOp*> rowOps;
    RowKind kind = RowKind::Data;
    for (const RecordedOp& op : page.ops) {
        if (op.kind == RecordedOp::RowBegin) {
            inRow = true;
            kind = op.row;
            rowOps.clear();
            continue;
        }
        if (op.kind == RecordedOp::RowEnd) {
            inRow = false;
            html += RowHtml(CollectRow(kind, rowOps), pictures);
            continue;
        }
        // Held back until RowEnd, so nothing of a row is also placed singly. Lines and unfilled
        // rectangles inside a row get no HTML, as CollectRow passes over them.
        if (inRow) {
            rowOps.push_back(&op);
            continue;
        }
        switch (op.kind) {
        case RecordedOp::Text:
            if (!op.text.empty())
                html += "<div style=\"" + Placed(op.box) + ";" + FontCss(op.style) + "\">" +
                        markup::HtmlEscapedWithBreaks(op.text) + "</div>\n";
            break;
        case RecordedOp::Rich:
            html += "<div style=\"" + Placed(op.box) + ";" + FontCss(op.style) + "\">" + RichHtml(op.rich) +
                    "</div>\n";
            break;
        case RecordedOp::Rectangle: {
            wxString style = Placed(op.box);
            if (op.filled)
                style += ";background:" + Css(op.fill);
            // border-box keeps the border inside the recorded size. The lower limit of 0.1 mm
            // gives a line of width 0 a border that can be seen.
            if (op.stroked)
                style += ";box-sizing:border-box;border:" + Mm(std::max(0.1, op.width)) + " solid " +
                         Css(op.style.color);
            html += "<div style=\"" + style + "\"></div>\n";
            break;
        }
        case RecordedOp::Line: {
            // Across or down the page; a slanting line has no form here.
            const bool across = std::abs(op.box.height) < 0.01, down = std::abs(op.box.width) < 0.01;
            if (!across && !down)
                break;
            // A line may be recorded backwards, while CSS takes no negative width: left 100 with
            // width -40, so a right edge of 60, becomes left 60 with width 40. The box has no
            // thickness; the border draws the line.
            const Rect box{std::min(op.box.left, op.box.Right()), std::min(op.box.top, op.box.Bottom()),
                           across ? std::abs(op.box.width) : 0, down ? std::abs(op.box.height) : 0};
            html += "<div style=\"" + Placed(box) + ";border-" + (across ? "top" : "left") + ":" +
                    Mm(std::max(0.1, op.width)) + " solid " + Css(op.style.color) + "\"></div>\n";
            break;
        }
        case RecordedOp::Image:
            if (op.drawn) {
                const wxString reference = pictures.Reference(op.text);
                if (!reference.empty())
                    html += "<img src=\"" + reference + "\" alt=\"\" style=\"" + Placed(op.box) +
                            ";object-fit:contain\"/>\n";
            }
            break;
        // Other kinds, such as a clip outside a row, produce no HTML.
        default:
            break;
        }
    }
    return html + "</div>\n";
}

// --- Workbook ---

// A cell's text as a number when it is one and nothing is lost by it (no leading zero of a code).
bool CellNumber(const wxString& text, double& value) {
    wxString t = text;
    t.Trim(true).Trim(false);
    if (t.empty() || t.length() > 18)
        return false;
    // The sign is taken off first, so that "-05" stays text just as "007" does, while "0.5" and
    // "0" go on to be parsed.
    const wxString digits = t.StartsWith("-") ? t.Mid(1) : t;
    if (digits.length() > 1 && digits[0] == '0' && wxIsdigit(digits[1]))
        return false;
    // Only a first sieve: "12 kg" and "1e5" stay text here, but "1-2" passes and is left to
    // ParseLocaleNumber to decide.
    for (const wxUniChar c : t)
        if (!(wxIsdigit(c) || c == '-' || c == '.' || c == ',' || c == ' ' || c == 0xA0 || c == '\''))
            return false;
    return ParseLocaleNumber(t, value);
}

wxString CellText(const RecordedOp& op) {
    return op.kind == RecordedOp::Rich ? pagedevice::PlainText(op.rich) : op.text;
}

} // namespace

HtmlExportDevice::HtmlExportDevice(const wxString& path, const wxString& title)
    : path_(path), title_(title) {}

bool HtmlExportDevice::Finish() {
    if (written_)
        return error_.empty();
    // Set before the work, so a failed export is not tried again; later calls answer false with
    // the same message.
    written_ = true;
    // The base class has to finish the recording before Pages() is read below.
    RecordingPageDevice::Finish();
    PictureFolder pictures(path_);
    wxString html =
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<title>" +
        markup::HtmlEscapedWithBreaks(title_) +
        "</title>\n<style>\n"
        "body { background: #e0e0e0; margin: 0; padding: 5mm; font-family: sans-serif; }\n"
        ".page { position: relative; background: #ffffff; margin: 0 auto 5mm auto; overflow: hidden; }\n"
        ".page > div, .page > img, .page > table { position: absolute; }\n"
        ".page p { margin: 0; }\n"
        "table.row { border-collapse: collapse; table-layout: fixed; }\n"
        "table.row td { box-sizing: border-box; padding: 0.6mm 1mm; vertical-align: top; overflow: hidden; "
        "}\n"
        "</style>\n</head>\n<body>\n";
    for (const RecordedPage& page : Pages())
        if (page.widthMm > 0)
            html += PageHtml(page, pictures);
    html += "</body>\n</html>\n";
    std::ofstream out(path_.fn_str(), std::ios::binary | std::ios::trunc);
    const std::string bytes = html.utf8_string();
    // The flush belongs to the test because a full disk may show only when the buffered bytes go
    // out.
    if (!out || !out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
        error_ = "The file " + path_ + " cannot be written";
        return false;
    }
    return true;
}

XlsxExportDevice::XlsxExportDevice(const wxString& path) : path_(path) {}

bool XlsxExportDevice::Finish() {
    if (written_)
        return error_.empty();
    written_ = true;
    RecordingPageDevice::Finish();
    const auto fail = [&] {
        error_ = "The file " + path_ + " cannot be written";
        return false;
    };
    // The rows go out twice: once to size the columns about as wide as on the page (a character
    // is about two millimetres), which the workbook states before its cells, then with the cells.
    constexpr std::uint32_t kMaxRows = 1048576;
    constexpr size_t kMaxColumns = 16384;
    xlsx::CXlsxStreamWriter workbook(path_.utf8_string());
    if (!workbook.AddSheet("Report"))
        return fail();
    // The widest cell of each column in millimetres, filled by the first pass and read at its end.
    std::map<std::uint16_t, double> widths;
    for (const bool writing : {false, true}) {
        // The row number and the last header start afresh in each pass, so both passes choose the
        // same rows.
        std::uint32_t rowNumber = 0;
        std::vector<wxString> lastHeader;
        for (const RecordedPage& page : Pages()) {
            bool inRow = false;
            ForEachRow(
                page,
                [&](const Row& row) {
                    std::vector<wxString> texts;
                    for (const RowCell& cell : row.cells)
                        texts.push_back(cell.op->kind == RecordedOp::Image ? wxString() : CellText(*cell.op));
                    if (row.kind == RowKind::Header) {
                        // Only the last header is remembered: A, A gives one row, but A, B, A
                        // gives three. Pictures count as empty text, so headers that differ only
                        // in a picture are taken as equal.
                        if (texts == lastHeader)
                            return;
                        lastHeader = texts;
                    }
                    if (rowNumber >= kMaxRows)
                        return;
                    for (size_t c = 0; c < row.cells.size() && c < kMaxColumns; ++c) {
                        const RecordedOp& op = *row.cells[c].op;
                        // The column is the cell's place in its line, not its position on the
                        // page. Pictures and empty texts are skipped when writing but still use up
                        // their column.
                        const auto column = std::uint16_t(c);
                        if (!writing) {
                            widths[column] = std::max(widths[column], row.cells[c].box.width);
                            continue;
                        }
                        if (op.kind == RecordedOp::Image || texts[c].empty())
                            continue;
                        const auto style = op.style.font.bold ? xlsx::CXlsxStreamWriter::Style::Bold
                                                              : xlsx::CXlsxStreamWriter::Style::None;
                        double number = 0;
                        // Headers stay text even when they look like numbers, such as a year over
                        // a column.
                        if (row.kind != RowKind::Header && CellNumber(texts[c], number))
                            workbook.Number(rowNumber, column, number, style);
                        else
                            workbook.Text(rowNumber, column, texts[c].utf8_string(), style);
                    }
                    // Also reached for a line without cells, which leaves a blank row in the
                    // sheet.
                    ++rowNumber;
                },
                inRow);
        }
        // Runs between the passes, as the widths must be stated before the first cell. A column of
        // 70 mm gets 35 characters; one of 5 mm is raised to 4 and one of 200 mm is cut to 80.
        if (!writing)
            for (const auto& [column, mm] : widths)
                workbook.ColumnWidth(column, std::clamp(mm / 2.0, 4.0, 80.0));
    }
    // fail() sets the message and answers false, so a workbook that cannot be closed is reported
    // like one that cannot be started.
    return workbook.Close() || fail();
}

// The extension is compared without regard to case: "Sales.XLS" gives "Sales.xlsx".
// XlsxExportDevice writes to the path it is given and does not call this, so apply it before
// creating the device.
wxString WorkbookFileName(const wxString& requested) {
    wxFileName name(requested);
    if (name.GetExt().CmpNoCase("xls") == 0)
        name.SetExt("xlsx");
    return name.GetFullPath();
}

} // namespace reportlib
