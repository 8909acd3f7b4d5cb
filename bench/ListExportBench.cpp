// The export of an item list of 100,000 items to an Excel workbook (.xlsx) and to CSV, through the
// program's own path (a forward-only record set on the list's item statement with its lookup
// joins, the values of ten list columns, the writer and the temporary file that is renamed), beside
// the sqlite3 shell writing the same rows of the same statement as CSV into a file. Target: each
// export within 3 times the shell's time.
//   bench_list_export [item count]
#include "BenchSupport.h"

#include "document/app/CollectApp.h"
#include "platform/dao/DaoDatabase.h"
#include "domain/exports/ListExport.h"
#include "domain/exports/ListExportRows.h"
#include "records/items/ItemsSet.h"

#include <wx/filename.h>
#include <wx/init.h>

namespace {

using bench::Clock;
using bench::Seconds;

// The columns of a typical item list: caption and the set's column.
const std::pair<const char*, const char*> kColumns[] = {
    {"Description", "[Assets].[DescriptiveName]"},
    {"Asset Number", "[Assets].[AssetNum]"},
    {"Serial Number", "[Assets].[Serial Number]"},
    {"Date Purchased", "[Assets].[Date Purchased]"},
    {"Amount Paid", "[Assets].[Amount Paid]"},
    {"Current Value", "[Assets].[Current Value]"},
    {"Quantity", "[Assets].[Quantity]"},
    {"Location", "LocationName"},
    {"Category", "CategoryName"},
    {"Comments", "[Assets].[Comments]"},
};

double ShellCsvSeconds(const wxString& dataFile, const std::string& sql, const wxString& out) {
    return bench::CommandSeconds("sqlite3 -csv -header '" + dataFile.utf8_string() + "' \"" + sql + "\" > '" +
                          out.utf8_string() + "'");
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
        !app.EnsureDisposedLocation())
        return 1;
    const bench::Raw raw(app.GetDatabase()->GetHandle());
    const long home = bench::NewLocation(raw, "Home");
    bench::FillQuick(raw, items, home);

    CItemsSet prototype(app.GetDatabase());
    const wxString sql =
        prototype.GetSelectSQL() +
        wxString::Format(" WHERE [Assets].[LocationID] = %ld ORDER BY [Assets].[AssetNum]", home);
    std::vector<wxString> captions, names;
    std::string shellColumns;
    for (const auto& [caption, name] : kColumns) {
        captions.push_back(caption);
        names.push_back(name);
        shellColumns += (shellColumns.empty() ? "" : ", ") + std::string(name);
    }
    // The shell runs the same joins; its FROM is the program's own statement's.
    std::string from = sql.utf8_string().substr(sql.utf8_string().find(" FROM "));
    for (auto& c : from)
        if (c == '"')
            c = '\'';
    const std::string shellSql = "SELECT " + shellColumns + from;

    int failures = 0;
    for (const char* name : {"items.xlsx", "items.csv"}) {
        const wxString path = folder + name;
        const listexport::ExportFormat format = listexport::FormatForPath(path);
        long written = 0;
        const bench::Best best = bench::BestOfRounds(
            [&] {
                const auto start = Clock::now();
                listexport::CStatementRows rows(app.GetDatabase(), sql, captions, names);
                const listexport::ExportOutcome outcome =
                    listexport::WriteExport(path, format, {{"Home", &rows}});
                written = outcome.rowsWritten;
                if (outcome.result != listexport::ExportResult::Written) {
                    std::printf("export failed: %s\n", outcome.message.utf8_string().c_str());
                    ++failures;
                }
                return Seconds(start);
            },
            [&] { return ShellCsvSeconds(app.GetDataFilePath(), shellSql, folder + "shell.csv"); });
        bench::PrintRow(wxString::Format("export of %ld items to %s", written, name).utf8_string().c_str(),
                        best.program, best.floor);
        std::printf("  (target: ratio at most 3; %.1f MB written)\n",
                    wxFileName::GetSize(path).ToDouble() / 1048576.0);
        if (best.floor > 0 && best.program > 3 * best.floor)
            ++failures;
    }
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return failures == 0 ? 0 : 1;
}
