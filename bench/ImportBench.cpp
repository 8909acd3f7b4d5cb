// The import of a CSV file of 100,000 item rows (asset number, description, category, dealer,
// cost, quantity, serial number, comments) into a current data file through the item import
// loop, beside the sqlite3 shell's .import of the same file into a table of the same columns.
// Prints both times, their ratio and the peak memory; the target is within 5x of the shell and
// under 200 MB.
//   bench_import [row count]
#include "bench/BenchSupport.h"

#include "app/CollectApp.h"
#include "import/ImportFields.h"
#include "import/ImportRun.h"
#include "import/worksheet/WorksheetFile.h"
#include "platform/dao/DaoDatabase.h"

#include <wx/filename.h>
#include <wx/init.h>

namespace {

void WriteCsv(const std::string& path, long rows) {
    std::ofstream out(path);
    out << "Asset #,Description,Category,Dealer,Base Cost,Quantity,Serial Number,Comments\n";
    for (long i = 1; i <= rows; ++i)
        out << "IM-" << i << ",\"Item " << i % 1000 << ", boxed\",Category " << i % 50 << ",Dealer "
            << i % 200 << "," << (i % 900) + 0.25 << "," << 1 + i % 3 << ",SN" << i << ",\"Note \"\"" << i % 7
            << "\"\"\"\n";
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString folder = bench::MakeBenchFolder();
    const std::string csv = (folder + "items.csv").utf8_string();
    WriteCsv(csv, rows);

    CCollectApp app;
    app.SetDataDirectory(folder);
    if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
        !app.EnsureDisposedLocation())
        return 1;
    app.GetDatabase()->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");

    auto start = bench::Clock::now();
    CWorksheetFile file(wxString::FromUTF8(csv), "", false);
    if (!file.OpenSource(true))
        return 1;
    wxArrayString names;
    file.CopyFieldNames(names);
    const import_fields::FieldTable table = import_fields::ItemImportFields([&app](long id, bool only) {
        wxString caption;
        return app.GetFieldCaption(caption, id, only);
    });
    import_run::ImportMapping mapping;
    for (const wxString& name : names) {
        const int row = import_fields::AutoMatch(table, name);
        mapping.push_back(row < 0 ? 0 : table[size_t(row)].code);
    }
    const import_run::ImportOutcome outcome = import_run::ImportItems(app, {file, true}, mapping, {});
    const double program = bench::Seconds(start);

    const std::string floorDb = (folder + "floor.db").utf8_string();
    const std::string command =
        "sqlite3 '" + floorDb +
        "' 'CREATE TABLE t(AssetNum TEXT, Description TEXT, Category TEXT, Dealer TEXT, "
        "BaseCost REAL, Quantity INTEGER, Serial TEXT, Comments TEXT)' '.import --csv "
        "--skip 1 " +
        csv + " t'";
    start = bench::Clock::now();
    const int shell = std::system(command.c_str());
    const double floor = bench::Seconds(start);
    std::printf("import of %ld CSV rows: %ld stored in %.2f s (%.0f rows/s)\n", rows, outcome.rowsStored,
                program, rows / program);
    std::printf("sqlite3 .import of the same file: %.2f s%s\n", floor,
                shell == 0 ? "" : " (the shell failed)");
    std::printf("ratio %.1fx (target within 5x); peak memory %.0f MB (target under 200 MB)\n",
                program / floor, bench::PeakRssMb());
    return 0;
}
