// A list report of 100,000 items printed to PDF through the program's own run (the job, the data
// model, the item table's record set with its lookup joins, each row's variables, the layout and
// the PDF pages), beside the sqlite3 shell writing the same rows of the same statement as CSV.
// Targets: within 10 times the shell's time and under 200 MB peak memory.
//   bench_list_report [item count]
#include "BenchSupport.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "records/items/ItemsSet.h"
#include "document/reports/runs/ListReportRuns.h"

#include <wx/filename.h>
#include <wx/init.h>

namespace {

using bench::Clock;
using bench::Seconds;
using namespace reportlib;

// The print options as a user who prints to a PDF file sets them.
class PdfUi : public IReportUi {
public:
    explicit PdfUi(const wxString& file) : file_(file) { SetReportUi(this); }
    ~PdfUi() override { SetReportUi(nullptr); }
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices& choices) override {
        choices.target = "PDF";
        choices.file = file_;
        return kOk;
    }
    int ShowPreview(int, const wxString&, const PreviewPages&, void*) override { return kOk; }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    int SelectProjectFile(int, void*, const wxString&, int, wxString&) override { return kErrUserAbort; }

private:
    wxString file_;
};

class Host : public ILabelRunHost {
public:
    void* ParentWindow() override { return nullptr; }
    wxString CaptionText() override { return {}; }
    int CurrentListType() override { return 0; }
};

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
    wxString error;
    if (!WriteProjectFile(path, project, error)) {
        std::printf("project not written: %s\n", error.utf8_string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString folder = bench::MakeBenchFolder();

    CCollectApp app;
    app.SetDataDirectory(folder);
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation() || !app.LoadFieldCaptions())
        return 1;
    CCollectDoc document(app);
    document.OnNewDocument();
    const bench::Raw raw(app.GetDatabase()->GetHandle());
    const long home = bench::NewLocation(raw, "Home");
    bench::FillQuick(raw, items, home);
    const wxString reports = folder + "Reports";
    wxMkdir(reports);
    app.SaveReportsDirectory(reports);
    if (!WriteProject(reports + "/Items.lst"))
        return 1;

    const wxString pdf = folder + "items.pdf";
    PdfUi ui(pdf);
    Host host;
    CReportState state;
    CListReportRuns runs(host, state);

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

    // The shell takes a fraction of a second, so that a busy machine moves its figure most: the
    // best of a few of its runs is the floor.
    const auto floor = [&] {
        double fastest = -1;
        for (int run = 0; run < 5; ++run) {
            const double seconds = shell();
            if (seconds < 0)
                return -1.0;
            fastest = fastest < 0 ? seconds : std::min(fastest, seconds);
        }
        return fastest;
    };
    // Three rounds, as the other benches take: a print now takes a few seconds, and a machine
    // shared with other work moves a single one by half of that.
    const bench::Best best = bench::BestOfRounds(
        [&] {
            const auto start = Clock::now();
            runs.RunListReport("Items.lst", nullptr);
            return Seconds(start);
        },
        floor);
    const double peak = bench::PeakRssMb();
    bench::PrintRow(wxString::Format("list report of %ld items to PDF", items).utf8_string().c_str(),
                    best.program, best.floor);
    std::printf("  peak memory %.1f MB (target: under 200 MB); PDF %.1f MB; target ratio at most 10\n", peak,
                wxFileName::GetSize(pdf).ToDouble() / 1048576.0);
    const bool ok =
        wxFileName::FileExists(pdf) && best.floor > 0 && best.program <= 10 * best.floor && peak < 200;
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
