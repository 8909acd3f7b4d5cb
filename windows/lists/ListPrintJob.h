#pragma once
// CListViewPrintJob: a list view's print and print preview: the print choices (COrvanePrintDlg), then the
// pages in one of three formats: a table of the chosen columns, a catalogue of 4 records a page
// with their pictures, or a detailed form of 4 records a page, each laid out by the record's own
// detail printout; each of all rows or of the selected ones, ending with a totals table when
// asked for. The rows are read from the list's record set when printing begins (the detail
// printouts are drawn then and kept), so the pages do not depend on the list afterwards (a
// preview may stay open while the list changes). The pages take their face from the list print
// font of the application when one is chosen.
#include "platform/ole/OleCurrency.h"
#include "platform/pagedevice/RecordingPageDevice.h"
#include "domain/printing/jobs/PrinterJob.h"

#include <functional>
#include <vector>

class CPage;
class CDisplayRecord;
class CTesselListView;

class CListViewPrintJob : public printing::CPrinterJob {
public:
    enum class Format { Table, Catalogue, Detailed };
    struct Choices {
        wxString title;
        bool showTotals = true;
        bool selectedOnly = false;
        Format format = Format::Table;
    };

    // `availableListType`: the fields the print dialog offers; `printListType`: the column set
    // that prints (replaced by the dialog).
    CListViewPrintJob(CTesselListView& list, int availableListType, int printListType);

    // Whether the print choices dialog is shown first (the tests give the choices instead).
    bool m_bAskChoices = true;
    Choices m_choices;

    bool OnPreparePrinting(printing::CPrintInfo& info) override;
    void OnBeginPrinting(pagedevice::PageDevice& device, printing::CPrintInfo& info) override;
    void OnPrint(pagedevice::PageDevice& device, printing::CPrintInfo& info) override;
    void OnEndPrinting(printing::CPrintInfo& info) override;

    // The layout, once printing began.
    int GetPageCount() const { return m_nPageCount; }
    int GetRowsOnFirstPage() const { return m_nFirstPageRows; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    // The totals table's rows: caption and value.
    std::vector<std::pair<wxString, wxString>> TotalsRows() const;

private:
    struct Column {
        wxString caption;
        double widthInches = 1;
    };
    struct Row {
        std::vector<wxString> cells;
        wxString title, description;
        std::vector<wxString> pictures;
        // Detailed format: what the record's detail printout drew in its band; empty for a kind
        // of record that prints no details.
        std::vector<pagedevice::RecordedOp> details;
        // Catalogue format: what the record's own description printout drew beside its pictures;
        // empty for a kind of record that prints none.
        std::vector<pagedevice::RecordedOp> descriptionOps;
    };
    void ReadRows(pagedevice::PageDevice& device);
    // The detail printout of the record for the band of the index-th printed record, measured
    // on the device the job prints on.
    void CaptureDetails(pagedevice::PageDevice& device, CDisplayRecord& record, size_t index, Row& row);
    // The record's description printout in the text part of the index-th record's band.
    void CaptureDescription(pagedevice::PageDevice& device, CDisplayRecord& record, size_t index, Row& row);
    // What draw puts on a page of the job's printable area, measured on the given device.
    std::vector<pagedevice::RecordedOp> Capture(pagedevice::PageDevice& device,
                                                const std::function<void(CPage&)>& draw);
    // Catalogue and detailed formats: the band's height on a page and the top of the index-th
    // record's band, in inches.
    double BandHeight(int page) const;
    double BandTop(size_t index) const;
    void LayOut();
    // The page's parts, in inches from the printable area's top left corner.
    void PrintTitleBlock(pagedevice::PageDevice& device);
    double PrintTable(pagedevice::PageDevice& device, double top, int firstRow, int lastRow);
    double PrintBands(pagedevice::PageDevice& device, int page);
    void PrintCatalogueRecord(pagedevice::PageDevice& device, double top, double band, const Row& row);
    void PrintDetailedRecord(pagedevice::PageDevice& device, double top, double band, const Row& row);
    void PrintTotals(pagedevice::PageDevice& device, double top);
    void PrintFooter(pagedevice::PageDevice& device, int page);
    // Text and lines in inches.
    void Text(pagedevice::PageDevice& device, const wxString& text, double top, double left, double bottom,
              double right, double points, bool bold, pagedevice::Align align, bool wrap = false);
    void Line(pagedevice::PageDevice& device, double top, double left, double bottom, double right,
              double points);
    double LineHeight(double points) const;
    // The size up to `points` at which the bold heading fits its width (the smallest size still
    // read when none does).
    double FittingPoints(pagedevice::PageDevice& device, const wxString& text, double points,
                         double widthInches) const;
    // Catalogue format: where the description starts below the band's top, in inches (under the
    // title and the "Description" heading).
    double DescriptionOffset() const { return 0.1 + 2 * LineHeight(12); }
    wxString FaceName() const;

    CTesselListView& m_list;
    int m_nAvailableListType;
    int m_nPrintListType;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    long m_nItemCount = 0;
    COleCurrency m_cost, m_value, m_replacement;
    pagedevice::Rect m_area;
    double m_pageHeight = 11, m_pageWidth = 8.5;
    bool m_bLandscape = false;
    wxString m_faceName; // the list print font's face; empty: the page's default
    int m_nFirstPageRows = 1, m_nRowsPerPage = 1, m_nPageCount = 1;
    wxString m_printDate;
};
