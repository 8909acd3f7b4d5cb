#pragma once
// The exports of printed pages that keep text as text: an HTML document (every page a block of
// placed texts, each table line an HTML table row, pictures copied into a folder beside it) and
// an Excel workbook (.xlsx) of the table lines, one worksheet row per line.
#include "platform/pagedevice/RecordingPageDevice.h"

#include <memory>

namespace reportlib {

// Collects the pages as they are drawn and writes the document when finished.
class HtmlExportDevice : public pagedevice::RecordingPageDevice {
public:
    // The pictures of the pages go into "<name>_files" beside the file.
    HtmlExportDevice(const wxString& path, const wxString& title);
    bool Finish() override;
    wxString LastError() const override { return error_; }

private:
    wxString path_, title_, error_;
    bool written_ = false;
};

// Collects the table lines as they are drawn and writes the workbook when finished. A header
// line is written again only when it differs from the last header written, so a header repeated
// on every page gives one row; page objects (titles, page numbers) are not part of it.
class XlsxExportDevice : public pagedevice::RecordingPageDevice {
public:
    explicit XlsxExportDevice(const wxString& path);
    bool Finish() override;
    wxString LastError() const override { return error_; }

private:
    wxString path_, error_;
    bool written_ = false;
};

// The file an Excel export writes: a ".xls" name becomes ".xlsx", since the workbook is in that
// format; any other name is kept.
wxString WorkbookFileName(const wxString& requested);

} // namespace reportlib
