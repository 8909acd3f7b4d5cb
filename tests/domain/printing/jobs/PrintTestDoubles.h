#pragma once
// What the print tests share: a list of numbered cells, print services whose printer dialog says
// OK (counting the status windows asked for), and the count of a text over recorded pages.
#include "platform/pagedevice/RecordingPageDevice.h"
#include "domain/printing/jobs/ListCtrlPrint.h"

#include <vector>

namespace print_test {

// Cells "r<row>c<column>", headings "<prefix><column>", the second column right-aligned.
class NumberedRows : public printing::IPrintedList {
public:
    NumberedRows(int rows, std::vector<int> widths, const wxString& headingPrefix = "Heading ")
        : m_rows(rows), m_widths(std::move(widths)), m_prefix(headingPrefix) {}
    int GetRowCount() const override { return m_rows; }
    int GetColumnCount() const override { return int(m_widths.size()); }
    bool GetColumn(int column, int& width, Alignment& alignment, wxString& heading) const override {
        width = m_widths[size_t(column)];
        alignment = column == 1 ? Alignment::Right : Alignment::Left;
        heading = wxString::Format("%s%d", m_prefix, column);
        return true;
    }
    wxString GetCellText(int row, int column) const override {
        return wxString::Format("r%dc%d", row, column);
    }

private:
    int m_rows;
    std::vector<int> m_widths;
    wxString m_prefix;
};

class AcceptingServices : public printing::IPrintServices {
public:
    bool ChoosePrinter(printing::CPrintInfo&, wxWindow*) override { return true; }
    std::unique_ptr<printing::IPrintOutput> OpenPrinterOutput(const printing::CPrintInfo&,
                                                              wxWindow*) override {
        return nullptr;
    }
    std::unique_ptr<printing::IPrintStatus> CreateStatus(wxWindow*) override {
        ++statuses;
        return nullptr;
    }
    int statuses = 0;
};

inline long CountText(const pagedevice::RecordingPageDevice& device, const wxString& text) {
    long n = 0;
    for (const auto& page : device.Pages())
        for (const wxString& t : page.Texts())
            n += t == text;
    return n;
}

} // namespace print_test
