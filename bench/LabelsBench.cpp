// Labels of 100,000 items printed to PDF through the program's own label run (the job, the label
// fields each item defines, the layout of the sheets and the PDF pages), beside a floor that
// makes the same page-device calls without the engine: the calls the same run drew (taken from
// the same labels sent to the preview) drawn again on a new PDF file.
// Targets: within 3 times the floor, and under 200 MB peak memory.
//   bench_labels [item count]
#include "BenchSupport.h"
#include "ReportBenchSupport.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "document/reports/runs/FeedLabelFields.h"
#include "document/reports/runs/LabelRuns.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/reportlib/ProjectModel.h"

#include <wx/filename.h>
#include <wx/init.h>

namespace {

using bench::Clock;
using bench::Seconds;
using namespace reportlib;

// An address label of three across and ten down: the description as its heading, the asset
// number and the location under it.
bool WriteProject(const wxString& path) {
    Project project = NewProject(ProjectType::Label);
    const struct {
        const char* name;
        long value;
    } sheet[] = {{"Label.Columns", 3},           {"Label.Rows", 10},          {"Label.Width", 66700},
                 {"Label.Height", 25400},        {"Label.Margin.Left", 4800}, {"Label.Margin.Top", 12700},
                 {"Label.Gap.Horizontal", 3100}, {"Label.Gap.Vertical", 0}};
    for (const auto& property : sheet)
        project.root->SetProperty(property.name, wxString::Format("%ld", property.value));
    long top = 2000;
    for (const char* name : {"Asset.Description", "Asset.AssetNum", "Asset.Location"}) {
        auto text = MakeObject("Text");
        text->SetProperty("Position.Left", "2000");
        text->SetProperty("Position.Top", wxString::Format("%ld", top));
        text->SetProperty("Position.Width", "62000");
        text->SetProperty("Position.Height", "6000");
        auto paragraph = MakeObject("Paragraph");
        paragraph->SetProperty("Contents", name);
        text->Member("Paragraphs")->items.push_back(std::move(paragraph));
        project.root->Member("Objects")->items.push_back(std::move(text));
        top += 6500;
    }
    return bench::WriteBenchProject(path, project);
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    bench::PdfReportBench bench(items, "Address.lbl", WriteProject, "labels.pdf");
    if (!bench.ok)
        return 1;
    const wxString& folder = bench.file.folder;
    const wxString& pdf = bench.pdf;
    bench::PdfOrPreviewUi& ui = bench.ui;
    bench::WindowlessRunHost& host = bench.host;
    CFeedLabelFieldDefiner fields;
    SetLabelFieldDefiner(&fields);
    CLabelCardRuns runs(bench.file.app, host);

    const auto print = [&] {
        const auto start = Clock::now();
        runs.PrintNodeItemLabels("Address.lbl", nullptr);
        return Seconds(start);
    };
    const bench::FirstPrint firstPrint = bench::PrintFirstThenToPreview(ui, print);
    const double first = firstPrint.seconds;
    const double peak = firstPrint.peakMb;
    const PreviewPages& pages = firstPrint.pages;

    const wxString floorPdf = folder + "floor.pdf";
    const auto floor = [&] {
        const auto start = Clock::now();
        auto device = pagedevice::PdfPageDevice::Create(floorPdf);
        if (!device || !ReplayPages(pages, *device) || !device->Finish())
            return -1.0;
        return Seconds(start);
    };
    const bench::Best best = bench::BestOfRounds(print, floor);
    const double program = std::min(first, best.program);
    bench::PrintRow(wxString::Format("labels of %ld items to PDF", items).utf8_string().c_str(), program,
                    best.floor);
    std::printf("  floor: %zu pages, %zu drawing calls drawn again on the PDF device\n", pages.size(),
                bench::DrawingCalls(pages));
    bench::PrintPeakAndFiles(peak, pdf, floorPdf, 3);
    const bool ok = wxFileName::FileExists(pdf) && best.floor > 0 && program <= 3 * best.floor && peak < 200;
    SetLabelFieldDefiner(nullptr);
    return ok ? 0 : 1;
}
