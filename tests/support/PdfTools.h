#pragma once
// Reads PDF files back through poppler's command-line tools (pdftotext, pdfinfo), so that tests
// check what a reader of the file sees.
#include <string>
#include <wx/string.h>

namespace testing_support {

// The text of the PDF (all pages, or pages first..last), layout kept; empty when it cannot be read.
std::string PdfText(const wxString& path, int firstPage = 0, int lastPage = 0);
// The number of pages, -1 when the file is no readable PDF.
int PdfPageCount(const wxString& path);
// The "Page size:" line of pdfinfo, e.g. "595.276 x 841.89 pts (A4)".
std::string PdfPageSize(const wxString& path, int page = 1);

} // namespace testing_support
