// The import of a CSV file of 100,000 item rows (asset number, description, category, dealer,
// cost, quantity, serial number, comments) into a current data file through the item import
// loop, beside the sqlite3 shell's .import of the same file into a table of the same columns.
// Prints both times, their ratio and the peak memory of the import (target under 200 MB). The
// shell's table has eight columns and no index, while an item row has every column of Assets and
// its indexes, so the floor the import is held to (within 1.3x) stores the rows the import stored
// again, raw, into a table made like Assets, with its indexes; the same without the indexes and
// the shell's figure are printed for reference.
//   bench_import [row count] [rounds, 3 up to 100,000 rows and 1 above]
#include "bench/BenchSupport.h"

#include "data/worksheet/WorksheetFile.h"
#include "document/app/CollectApp.h"
#include "document/import/ImportFields.h"
#include "document/import/ImportRun.h"
#include "platform/dao/DaoBulkPageCache.h"
#include "platform/dao/DaoDatabase.h"

#include <map>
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

// One stored value of a row, as the file holds it.
struct StoredValue {
    int column = 0;
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};

// Every row of Assets as the import stored it (its non-null values), for the second floor, and
// the names of the columns.
std::vector<std::vector<StoredValue>> ReadStoredItems(const bench::Raw& raw, std::vector<std::string>& names) {
    std::vector<std::vector<StoredValue>> rows;
    sqlite3_stmt* select = raw.Prepare("SELECT * FROM Assets");
    const int columns = sqlite3_column_count(select);
    for (int c = 0; c < columns; ++c)
        names.emplace_back(sqlite3_column_name(select, c));
    while (sqlite3_step(select) == SQLITE_ROW) {
        std::vector<StoredValue>& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(select, c);
            if (type == SQLITE_NULL)
                continue;
            StoredValue& v = row.emplace_back();
            v.column = c;
            v.type = type;
            if (type == SQLITE_INTEGER)
                v.integer = sqlite3_column_int64(select, c);
            else if (type == SQLITE_FLOAT)
                v.real = sqlite3_column_double(select, c);
            else
                v.bytes.assign(static_cast<const char*>(sqlite3_column_blob(select, c)),
                               size_t(sqlite3_column_bytes(select, c)));
        }
    }
    sqlite3_finalize(select);
    return rows;
}

// The second floor: the rows the import stored, inserted again raw into table `table` made like
// Assets (its columns and its CHECKs, and its indexes when `withIndexes`), each row by a prepared
// INSERT of the columns it has values in (the columns the import wrote), in one transaction: the
// storing the import cannot do without. Answers the seconds.
double StoreRowsRaw(const bench::Raw& raw, const std::vector<std::vector<StoredValue>>& rows,
                    const std::vector<std::string>& names, const std::string& table, bool withIndexes) {
    sqlite3_stmt* schema = raw.Prepare("SELECT sql, type FROM sqlite_master WHERE tbl_name = 'Assets' AND "
                                       "sql IS NOT NULL ORDER BY type = 'index'");
    std::vector<std::string> shape;
    while (sqlite3_step(schema) == SQLITE_ROW)
        if (withIndexes || std::string(reinterpret_cast<const char*>(sqlite3_column_text(schema, 1))) != "index")
            shape.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0)));
    sqlite3_finalize(schema);
    for (std::string sql : shape) {
        for (size_t at = 0; (at = sql.find("\"Assets", at)) != std::string::npos; at += table.size() + 1)
            sql.replace(at, 7, "\"" + table);
        raw.Exec(sql);
    }
    std::map<std::vector<int>, sqlite3_stmt*> inserts;
    auto insertOf = [&](const std::vector<StoredValue>& row) {
        std::vector<int> columns;
        for (const StoredValue& v : row)
            columns.push_back(v.column);
        sqlite3_stmt*& insert = inserts[columns];
        if (!insert) {
            std::string list, marks;
            for (int c : columns) {
                list += (list.empty() ? "\"" : ", \"") + names[size_t(c)] + "\"";
                marks += marks.empty() ? "?" : ", ?";
            }
            insert = raw.Prepare("INSERT INTO \"" + table + "\" (" + list + ") VALUES (" + marks + ")");
        }
        return insert;
    };
    const auto start = bench::Clock::now();
    raw.Exec("BEGIN IMMEDIATE");
    for (const std::vector<StoredValue>& row : rows) {
        sqlite3_stmt* insert = insertOf(row);
        int n = 1;
        for (const StoredValue& v : row) {
            if (v.type == SQLITE_INTEGER)
                sqlite3_bind_int64(insert, n++, v.integer);
            else if (v.type == SQLITE_FLOAT)
                sqlite3_bind_double(insert, n++, v.real);
            else if (v.type == SQLITE_TEXT)
                sqlite3_bind_text(insert, n++, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
            else
                sqlite3_bind_blob(insert, n++, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
        }
        bench::Run(insert);
    }
    raw.Exec("COMMIT");
    const double seconds = bench::Seconds(start);
    for (auto& [columns, insert] : inserts)
        sqlite3_finalize(insert);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : rows > 100000 ? 1 : 3;
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString folder = bench::MakeBenchFolder();
    const std::string csv = (folder + "items.csv").utf8_string();
    WriteCsv(csv, rows);

    // Each round imports into a new data file and runs the raw floors in it after the import;
    // the best of each side is kept, so that a pause the shared machine imposes on one run does
    // not decide a figure. The floor with the import's page cache and the one without take turns
    // at going first, since the second of them finds the file larger and the disk still writing.
    double program = 1e300, rawFloor = 1e300, rawBare = 1e300, rawCached = 1e300, programMb = 0;
    import_run::ImportOutcome outcome;
    for (int round = 0; round < rounds; ++round) {
        const wxString roundFolder = folder + wxString::Format("round%d/", round);
        wxFileName::Mkdir(roundFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        CCollectApp app;
        app.SetDataDirectory(roundFolder);
        if (!app.CreateDataFile(app.GetDataFilePath()) || !app.OpenDataFile(true) ||
            !app.EnsureDisposedLocation())
            return 1;
        app.GetDatabase()->Execute("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");

        bench::ResetPeakMemory();
        const auto start = bench::Clock::now();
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
        outcome = import_run::ImportItems(app, {file, true}, mapping, {});
        program = std::min(program, bench::Seconds(start));
        // Later rounds start with what the earlier rounds' floors left in the heap.
        if (round == 0)
            programMb = bench::MemoryMb("VmHWM:");

        const bench::Raw raw(app.GetDatabase()->GetHandle());
        std::vector<std::string> columnNames;
        const std::vector<std::vector<StoredValue>> stored = ReadStoredItems(raw, columnNames);
        auto cached = [&] {
            const CDaoBulkPageCache pageCache(app.GetDatabase());
            rawCached =
                std::min(rawCached, StoreRowsRaw(raw, stored, columnNames, "FloorAssetsCached", true));
        };
        if (round % 2 == 1)
            cached();
        rawFloor = std::min(rawFloor, StoreRowsRaw(raw, stored, columnNames, "FloorAssets", true));
        if (round % 2 == 0)
            cached();
        rawBare = std::min(rawBare, StoreRowsRaw(raw, stored, columnNames, "FloorAssetsBare", false));
        app.CloseDatabase(true);
    }

    const std::string floorDb = (folder + "floor.db").utf8_string();
    const std::string command =
        "sqlite3 '" + floorDb +
        "' 'CREATE TABLE t(AssetNum TEXT, Description TEXT, Category TEXT, Dealer TEXT, "
        "BaseCost REAL, Quantity INTEGER, Serial TEXT, Comments TEXT)' '.import --csv "
        "--skip 1 " +
        csv + " t'";
    const auto shellStart = bench::Clock::now();
    const int shell = std::system(command.c_str());
    const double floor = bench::Seconds(shellStart);
    std::printf("best of %d rounds\n", rounds);
    std::printf("import of %ld CSV rows: %ld stored in %.2f s (%.0f rows/s)\n", rows, outcome.rowsStored,
                program, rows / program);
    std::printf("sqlite3 .import of the same file: %.2f s%s\n", floor,
                shell == 0 ? "" : " (the shell failed)");
    std::printf("ratio %.1fx (for reference); peak memory of the first round's import %.0f MB (target under "
                "200 MB)\n",
                program / floor, programMb);
    std::printf("the stored rows inserted raw into a table made like Assets (its columns, checks and indexes), "
                "a prepared INSERT of the columns the import wrote, one transaction: %.2f s (%.1fx the shell); "
                "ratio to it %.2fx (target within 1.3x)\n",
                rawFloor, rawFloor / floor, program / rawFloor);
    std::printf("the same without the indexes: %.2f s (%.1fx the shell)\n", rawBare, rawBare / floor);
    std::printf("the same with the page cache the import holds (%lld MB): %.2f s; ratio to it %.2fx\n",
                CDaoBulkPageCache::kKiB / 1024, rawCached, program / rawCached);
    return 0;
}
