#pragma once
// What the report benches share: a data file of items with its report folder, the report
// engine's windows answered as a user who prints to a PDF file answers them (or to the preview,
// whose pages are kept for a floor to draw again), and a windowless host of the label runs.
#include "BenchSupport.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "document/reports/runs/LabelRunHost.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/ReportLib.h"

#include <cstdio>
#include <functional>
#include <wx/filename.h>

namespace bench {

// A new data file in `folder` with `items` items in the location "Home", and the report folder
// "Reports" beside it; answers that folder, empty when the file could not be made.
inline wxString MakeReportBenchFile(CCollectApp& app, const wxString& folder, long items) {
    app.SetDataDirectory(folder);
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation() || !app.LoadFieldCaptions())
        return {};
    const Raw raw(app.GetDatabase()->GetHandle());
    FillQuick(raw, items, NewLocation(raw, "Home"));
    const wxString reports = folder + "Reports";
    wxMkdir(reports);
    app.SaveReportsDirectory(reports);
    return reports;
}

// Writes the project; false, and says why, when it cannot.
inline bool WriteBenchProject(const wxString& path, const reportlib::Project& project) {
    wxString error;
    if (reportlib::WriteProjectFile(path, project, error))
        return true;
    std::printf("project not written: %s\n", error.utf8_string().c_str());
    return false;
}

// What a report bench prints from: the answers to the program's questions, a new bench folder
// with the data file of `items` items (MakeReportBenchFile) and the document on it, removed at
// the end. `reports` is empty when the file could not be made.
struct ReportBenchFile {
    explicit ReportBenchFile(long items) {
        ui::SetUserInterface(&prompts);
        reports = MakeReportBenchFile(app, folder, items);
        document.OnNewDocument();
    }
    ~ReportBenchFile() {
        app.CloseDatabase(true);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    YesPrompts prompts;
    const wxString folder = MakeBenchFolder();
    CCollectApp app;
    CCollectDoc document{app};
    wxString reports;
};

// The line under a report bench's figures: the peak memory of the first print, the sizes of the
// program's and the floor's PDF files and the target.
inline void PrintPeakAndFiles(double peakMb, const wxString& pdf, const wxString& floorPdf,
                              double targetRatio) {
    std::printf(
        "  peak memory %.1f MB at the first print (target: under 200 MB); PDF %.1f MB, floor's %.1f MB; "
        "target ratio at most %g\n",
        peakMb, wxFileName::GetSize(pdf).ToDouble() / 1048576.0,
        wxFileName::GetSize(floorPdf).ToDouble() / 1048576.0, targetRatio);
}

class PdfOrPreviewUi : public reportlib::IReportUi {
public:
    explicit PdfOrPreviewUi(const wxString& file, const wxString& project = {})
        : file_(file), project_(project) {
        reportlib::SetReportUi(this);
    }
    ~PdfOrPreviewUi() override { reportlib::SetReportUi(nullptr); }
    int PrintOptionsDialog(int, void*, const wxString&, reportlib::PrintChoices& choices) override {
        choices.target = toPreview ? "PRV" : "PDF";
        choices.file = file_;
        return reportlib::kOk;
    }
    int ShowPreview(int, const wxString&, const reportlib::PreviewPages& pages, void*) override {
        previewed = pages;
        return reportlib::kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return reportlib::kOk; }
    int SelectProjectFile(int, void*, const wxString&, int, wxString& path) override {
        if (project_.empty())
            return reportlib::kErrUserAbort;
        path = project_;
        return reportlib::kOk;
    }

    // The next print goes to the preview, whose pages are kept in `previewed`.
    bool toPreview = false;
    reportlib::PreviewPages previewed;

private:
    wxString file_;
    wxString project_;
};

// The first print of a bench alone, timed, with the peak memory it reached (the run's own, before
// any floor's pages are kept), then the same print once more to the preview, whose pages hold
// every call the run made for a floor to draw again.
struct FirstPrint {
    double seconds = 0;
    double peakMb = 0;
    reportlib::PreviewPages pages;
};
inline FirstPrint PrintFirstThenToPreview(PdfOrPreviewUi& ui, const std::function<double()>& timedPrint) {
    FirstPrint first;
    first.seconds = timedPrint();
    first.peakMb = PeakRssMb();
    ui.toPreview = true;
    timedPrint();
    ui.toPreview = false;
    first.pages = std::move(ui.previewed);
    return first;
}

class WindowlessRunHost : public ILabelRunHost {
public:
    void* ParentWindow() override { return nullptr; }
    wxString CaptionText() override { return {}; }
    int CurrentListType() override { return 0; }
};

// A report bench's print to a PDF file: the bench file of `items` items (ReportBenchFile) with the
// project `writeProject` writes into its report folder as `projectName`, the PDF file `pdfName`
// in the bench folder, the answers to the engine's windows and the windowless host of the runs.
// `ok` is false when the file or the project could not be made.
struct PdfReportBench {
    PdfReportBench(long items, const wxString& projectName,
                   const std::function<bool(const wxString&)>& writeProject, const wxString& pdfName)
        : file(items), ok(!file.reports.empty() && writeProject(file.reports + "/" + projectName)),
          pdf(file.folder + pdfName), ui(pdf) {}
    ReportBenchFile file;
    const bool ok;
    const wxString pdf;
    PdfOrPreviewUi ui;
    WindowlessRunHost host;
};

// The drawing calls of recorded pages.
inline size_t DrawingCalls(const reportlib::PreviewPages& pages) {
    size_t calls = 0;
    for (const auto& page : pages)
        calls += page.ops.size();
    return calls;
}

} // namespace bench
