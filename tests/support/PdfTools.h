#pragma once
// Reads PDF files back through poppler's command-line tools (pdftotext, pdfinfo, pdftoppm) and
// the barcodes on their pages through zbar's reader (zbarimg), so that tests check what a reader
// of the file sees.
#include <string>
#include <vector>
#include <wx/string.h>

namespace testing_support {

// The text of the PDF (all pages, or pages first..last), layout kept; empty when it cannot be read.
std::string PdfText(const wxString& path, int firstPage = 0, int lastPage = 0);
// The number of pages, -1 when the file is no readable PDF.
int PdfPageCount(const wxString& path);
// The "Page size:" line of pdfinfo, e.g. "595.276 x 841.89 pts (A4)".
std::string PdfPageSize(const wxString& path, int page = 1);

// A word of a page as the reader places it, in points from the page's top left corner.
struct PdfWord {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
// The words of one page in the file's order; empty when the file cannot be read.
std::vector<PdfWord> PdfWords(const wxString& path, int page = 1);

// What pdffonts says of the file's fonts: one line per font after its two heading lines.
std::string PdfFonts(const wxString& path);
// Renders one page as a PNG file at the resolution; false when the reader cannot.
bool RenderPdfPage(const wxString& path, int page, int dotsPerInch, const wxString& png);

// The barcodes a reader finds on one page rendered at the resolution, as "TYPE:code" in the
// reader's order (for example "EAN-13:4006381333931"); empty when none is found.
std::vector<std::string> PdfPageBarcodes(const wxString& path, int page = 1, int dotsPerInch = 300);

} // namespace testing_support
