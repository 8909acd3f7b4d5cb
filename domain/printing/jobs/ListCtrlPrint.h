#pragma once
// CListCtrlPrint: a report-style list printed as a ruled table on as many pages as it takes: a
// page header with a free text and the page number, the column headings, the rows in a grid and
// a footer text. The columns keep the proportions of their widths on screen and fill the width
// between the margins. Before the printer dialog the user edits the texts, the three fonts and
// the margins in the setup sheet ("List print"), which the window layer registers.
#include "domain/printing/jobs/PrinterJob.h"

#include <functional>
#include <vector>

namespace printing {

// The list as the print reads it: its columns (screen width, alignment, heading), the text of
// each cell (a row's record's field text where the row carries a record) and the icons of its
// headings and rows.
class IPrintedList {
public:
    virtual ~IPrintedList() = default;
    enum class Alignment { Left, Center, Right };
    // A small picture: rows of RGB bytes, the top row first.
    struct Icon {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;
        bool IsEmpty() const { return width <= 0 || height <= 0 || rgb.size() < size_t(width) * height * 3; }
    };
    virtual int GetRowCount() const = 0;
    virtual int GetColumnCount() const = 0;
    // False when the heading cannot be read: the column then keeps width 0, left alignment and
    // an empty heading.
    virtual bool GetColumn(int column, int& width, Alignment& alignment, wxString& heading) const = 0;
    virtual wxString GetCellText(int row, int column) const = 0;
    // The icon a heading or a row shows; empty for none (the default).
    virtual Icon GetHeadingIcon(int column) const { return {}; }
    virtual Icon GetRowIcon(int row) const { return {}; }
};

class CListCtrlPrint : public CPrinterJob {
public:
    CListCtrlPrint();

    // The setup sheet; false when the user cancelled it. None registered: no sheet is shown.
    using SetupSheet = std::function<bool(CListCtrlPrint& print)>;
    // Installs a sheet (none: no sheet) and answers the one it replaces.
    static SetupSheet SetSetupSheet(SetupSheet sheet);

    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(pagedevice::PageDevice& device, CPrintInfo& info) override;
    void OnPrint(pagedevice::PageDevice& device, CPrintInfo& info) override;

    // The page number text: the page format with its first two "%d" filled with the page and
    // the page count ("%%" is a percent sign; any other placeholder prints as it stands).
    static wxString FormatPageNumber(const wxString& format, int page, int pageCount);

    const IPrintedList* m_pList = nullptr;
    // Millimetres, each 10 after construction.
    int m_nMarginLeft = 10, m_nMarginTop = 10, m_nMarginRight = 10, m_nMarginBottom = 10;
    wxString m_strHeader, m_strFooter, m_strPageFormat;
    wxString m_strHeaderFont = "Arial", m_strFooterFont = "Times New Roman", m_strContentFont = "Arial";
    int m_nHeaderSize = 12, m_nFooterSize = 6, m_nContentSize = 8;

    // The layout, once printing began.
    int GetLinesPerPage() const { return m_nLinesPerPage; }
    const std::vector<double>& GetColumnEdges() const { return m_edges; }

private:
    pagedevice::Rect Inside(const pagedevice::Rect& area) const;
    double PrintHeader(pagedevice::PageDevice& device, const pagedevice::Rect& band, int page, int pageCount,
                       bool measureOnly);
    double PrintFooter(pagedevice::PageDevice& device, const pagedevice::Rect& band, bool measureOnly);
    pagedevice::TextStyle Style(const wxString& face, int points, pagedevice::Align align, bool wrap) const;
    pagedevice::Align AlignOf(int column) const;

    int m_nRowCount = 0, m_nColumnCount = 0;
    std::vector<double> m_edges; // column count + 1 edges, in millimetres from the left margin
    std::vector<IPrintedList::Alignment> m_alignments;
    std::vector<wxString> m_headings;
    double m_rowHeight = 5;
    double m_footerReserve = 0;
    int m_nLinesPerPage = 1;
};

} // namespace printing
