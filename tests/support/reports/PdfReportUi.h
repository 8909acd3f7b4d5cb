#pragma once
// The report engine's windows for tests that print: the print options answer with a PDF file
// (`file`), previews and the designer are answered OK at once, and the project prompt is
// cancelled. It stands in for the real windows while it lives.
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/ReportLib.h"

#include <wx/string.h>

namespace testing_support {

class PdfReportUi : public reportlib::IReportUi {
public:
    PdfReportUi() { reportlib::SetReportUi(this); }
    ~PdfReportUi() override { reportlib::SetReportUi(nullptr); }
    PdfReportUi(const PdfReportUi&) = delete;
    PdfReportUi& operator=(const PdfReportUi&) = delete;

    int PrintOptionsDialog(int, void*, const wxString&, reportlib::PrintChoices& choices) override {
        choices.target = "PDF";
        choices.file = file;
        return reportlib::kOk;
    }
    int ShowPreview(int, const wxString&, const reportlib::PreviewPages&, void*) override { return reportlib::kOk; }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return reportlib::kOk; }
    int SelectProjectFile(int, void*, const wxString&, int, wxString&) override { return reportlib::kErrUserAbort; }

    wxString file;
};

} // namespace testing_support
