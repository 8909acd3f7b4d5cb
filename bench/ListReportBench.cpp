// A list report of 100,000 items printed to PDF through the program's own run (the job, the data
// model, the item table's record set with its lookup joins, each row's variables, the layout and
// the PDF pages), beside a floor that draws the same pages straight on the PDF device: the rows
// of the same statement read raw, and the very texts, lines and places the run drew (taken from
// the same report sent to the preview) drawn again on a new PDF file. The sqlite3 shell writing
// those rows as CSV is printed for reference.
// Targets: within 1.5 times the floor, and under 200 MB peak memory.
//   bench_list_report [item count]
#include "BenchSupport.h"
#include "ReportBenchSupport.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "document/reports/runs/ListReportRuns.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/ReportLib.h"
#include "records/items/ItemsSet.h"

#include <sqlite3.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

using bench::Clock;
using bench::Seconds;
using namespace reportlib;

// The columns of a typical list report.
const char* const kCells[] = {"Asset.Description", "Asset.AssetNum", "Asset.Location", "Asset.DatePurchased",
                              "Asset.TotalCost"};
const char* const kShellColumns = "[Assets].[DescriptiveName], [Assets].[AssetNum], LocationName, "
                                  "[Assets].[Date Purchased], [Assets].[Amount Paid]";

bool WriteProject(const wxString& path) {
    Project project = NewProject(ProjectType::List);
    auto container = MakeObject("ReportContainer");
    container->SetProperty("Position.Left", "10000");
    container->SetProperty("Position.Top", "15000");
    container->SetProperty("Position.Width", "190000");
    container->SetProperty("Position.Height", "270000");
    auto table = MakeObject("Table");
    table->SetProperty("SourceTablePath", "Asset");
    table->SetProperty("TableID", "Asset");
    auto line = MakeObject("Line");
    for (const char* name : kCells) {
        auto cell = MakeObject("Text");
        cell->SetProperty("Contents", name);
        cell->SetProperty("Width", "38000");
        line->Member("Fields")->items.push_back(std::move(cell));
    }
    table->Member("Lines")->Member("Data")->items.push_back(std::move(line));
    container->Member("SubItems")->items.push_back(std::move(table));
    project.root->Member("Objects")->items.push_back(std::move(container));
    return bench::WriteBenchProject(path, project);
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    bench::PdfReportBench bench(items, "Items.lst", WriteProject, "items.pdf");
    if (!bench.ok)
        return 1;
    CCollectApp& app = bench.file.app;
    const wxString& folder = bench.file.folder;
    const wxString& pdf = bench.pdf;
    bench::PdfOrPreviewUi& ui = bench.ui;
    const bench::Raw raw(app.GetDatabase()->GetHandle());
    CReportState state;
    CListReportRuns runs(app, bench.host, state);

    // The shell reads the same rows through the same joins as the item table's statement.
    CItemsSet prototype(app.GetDatabase());
    std::string from = prototype.GetSelectSQL(false).utf8_string();
    from = from.substr(from.find(" FROM "));
    for (auto& c : from)
        if (c == '"')
            c = '\'';
    const std::string shellSql = std::string("SELECT ") + kShellColumns + from;
    const auto shell = [&] {
        const std::string command = "sqlite3 -csv '" + app.GetDataFilePath().utf8_string() + "' \"" +
                                    shellSql + "\" > '" + (folder + "shell.csv").utf8_string() + "'";
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0)
            return -1.0;
        return Seconds(start);
    };

    const auto print = [&] {
        const auto start = Clock::now();
        runs.RunListReport("Items.lst", nullptr);
        return Seconds(start);
    };
    const bench::FirstPrint firstPrint = bench::PrintFirstThenToPreview(ui, print);
    const double first = firstPrint.seconds;
    const double peak = firstPrint.peakMb;
    const PreviewPages& pages = firstPrint.pages;
    const size_t calls = bench::DrawingCalls(pages);

    // The floor: the rows of the statement read raw on the program's own connection, then the
    // pages drawn again on a PDF file of their own.
    const wxString floorPdf = folder + "floor.pdf";
    const auto deviceFloor = [&] {
        const auto start = Clock::now();
        sqlite3_stmt* stmt = raw.Prepare(shellSql);
        size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(stmt); ++column)
                if (const unsigned char* text = sqlite3_column_text(stmt, column))
                    bytes += size_t(sqlite3_column_bytes(stmt, column)) + (text[0] ? 1 : 0);
        sqlite3_finalize(stmt);
        auto device = pagedevice::PdfPageDevice::Create(floorPdf);
        if (!device || !ReplayPages(pages, *device) || !device->Finish() || bytes == 0)
            return -1.0;
        return Seconds(start);
    };
    // Three rounds, as the other benches take: a print now takes a few seconds, and a machine
    // shared with other work moves a single one by half of that.
    const bench::Best best = bench::BestOfRounds(print, deviceFloor, shell);
    bench::PrintRow(wxString::Format("list report of %ld items to PDF", items).utf8_string().c_str(),
                    std::min(first, best.program), best.floor);
    std::printf("  floor: %zu pages, %zu drawing calls drawn again on the PDF device after the raw read\n",
                pages.size(), calls);
    bench::PrintPeakAndFiles(peak, pdf, floorPdf, 1.5);
    std::printf("  for reference, the sqlite3 shell's CSV of the rows: %.4f s (ratio %.2f)\n", best.second,
                best.second > 0 ? std::min(first, best.program) / best.second : 0.0);
    const bool ok = wxFileName::FileExists(pdf) && best.floor > 0 &&
                    std::min(first, best.program) <= 1.5 * best.floor && peak < 200;
    return ok ? 0 : 1;
}
