#pragma once
// CPrintListCtrl: every row of a report-style list straight to the printer, after the printer
// dialog and without a status window or setup sheet: each page has a framed title band with the
// document name, the column headings (with their icons), the rows (with theirs), and a framed
// footer band with the page number and the date and time of printing in universal time. Column
// widths follow the widths on screen; columns that do not fit across the page are left off.
#include "domain/printing/jobs/ListCtrlPrint.h"

#include <optional>
#include <wx/datetime.h>

namespace printing {

class CPrintListCtrl : public CPrinterJob {
public:
    CPrintListCtrl();

    void SetListCtrl(const IPrintedList* list) { m_pList = list; }
    // Prints every row; false when nothing could be started (no list, no columns, the printer
    // dialog cancelled, no default printer, the printer refusing the document). The printer chosen for the
    // first print, in the dialog or as the default one, serves every later print of this object without a
    // dialog.
    bool PrintList(wxWindow* owner, const wxString& documentName, bool useDefaultPrinter = false);
    // Forgets the printer held and holds the default one; false when there is none.
    bool SelectDefaultPrinter(wxWindow* owner);
    // The same on a device (the tests, a PDF file).
    bool PrintListTo(pagedevice::PageDevice& device, const wxString& documentName);

    // The time stamp as the bands show it, in universal time: day first, two blanks before the
    // time.
    static wxString FormatTimeStamp(const wxDateTime& when);

    bool ShowsStatus() const override { return false; }
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(pagedevice::PageDevice& device, CPrintInfo& info) override;
    void OnPrint(pagedevice::PageDevice& device, CPrintInfo& info) override;

    // Texts in the title band's first and last lines, in place of the page number and time
    // stamp that the footer band then shows; null removes the text.
    void SetHeaderText(const wxString* text,
                       IPrintedList::Alignment alignment = IPrintedList::Alignment::Right);
    void SetFooterText(const wxString* text,
                       IPrintedList::Alignment alignment = IPrintedList::Alignment::Right);
    // What the printer is asked for (landscape or portrait; a paper code as PrinterSettings has
    // them) before it is chosen.
    bool SetOrientation(bool landscape);
    bool SetPaperSize(int paperSize);
    const PrinterSettings& GetPrinterSettings() const { return m_printerSettings; }

    // The length in characters of the longest of a column's heading and cells; -1 for a column
    // the list does not have.
    int GetMaxTextLength(int column) const;

    // The layout, once printing began.
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetPrintedColumnCount() const { return int(m_columns.size()); }

    // The options of the print (their values after construction).
    bool m_bPrintTitle = true;
    bool m_bPrintFooter = true;
    bool m_bLeaveOffColumns = true;
    bool m_bSeparators = true;
    bool m_bHorizontalRules = false;
    bool m_bFillTitle = false;
    bool m_bFillFooter = false;
    pagedevice::Color m_titleFill = pagedevice::Color::FromRgb(255, 255, 255);
    pagedevice::Color m_footerFill = pagedevice::Color::FromRgb(255, 255, 255);
    // The fonts of the title band, the footer band and the headings and rows: face names, and
    // heights in screen pixels, scaled to the printer.
    wxString m_strTitleFont = "Arial", m_strFooterFont = "Arial", m_strBodyFont = "Arial";
    int m_nTitleHeight = 10, m_nFooterHeight = 10, m_nBodyHeight = 10;

private:
    struct Column {
        double width = 0; // millimetres
        IPrintedList::Alignment alignment = IPrintedList::Alignment::Left;
        wxString heading;
        IPrintedList::Icon icon;
    };
    struct BandText {
        std::optional<wxString> text;
        IPrintedList::Alignment alignment = IPrintedList::Alignment::Right;
    };
    bool ChoosePrinter(CPrintInfo& info);
    double PrintTitle(pagedevice::PageDevice& device, double y, int page);
    double PrintColumnHeadings(pagedevice::PageDevice& device, double y);
    void PrintFooter(pagedevice::PageDevice& device, double y, int page);
    // The text style of one of the three fonts, `scale` times its height.
    enum class Font { Title, Footer, Body };
    pagedevice::TextStyle Style(Font font, pagedevice::Align align, double scale = 1) const;
    // Draws an icon h x h at the box's top left; the width it takes (0 without an icon).
    double DrawIcon(pagedevice::PageDevice& device, const IPrintedList::Icon& icon, double x, double y,
                    double h);
    pagedevice::Rect Box(double left, double top, double width, double height) const;

    const IPrintedList* m_pList = nullptr;
    wxString m_strDocumentName;
    BandText m_header, m_footer;
    PrinterSettings m_printerSettings;
    bool m_bUseDefaultPrinter = false;
    // The printer of the first print, kept for the later ones.
    std::optional<CPrintInfo> m_heldPrinter;
    std::vector<Column> m_columns;
    wxString m_strTimeStamp;
    pagedevice::Rect m_area;
    // The height of a line of each font, in millimetres.
    double m_titleLine = 2.6, m_footerLine = 2.6, m_bodyLine = 2.6;
    int m_nRowsPerPage = 1;
};

} // namespace printing
