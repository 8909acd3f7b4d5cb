#pragma once
// What the benchmark programs share: the clock, a prompt handler that answers Yes, raw SQLite on
// the program's own connection (the floor of each figure), and a fill of items through raw
// prepared statements in which most columns hold a value, as real items do.
#include "data/datafile/AssetsColumns.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/string.h>

namespace bench {

using Clock = std::chrono::steady_clock;

// The time of one run of the sqlite3 shell on the file: a whole process, with its start and its
// reading of the schema. -1 when the shell failed.
// The time of one run of a shell command line; -1 when it failed.
inline double CommandSeconds(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double ShellSeconds(const wxString& path, const std::string& sql) {
    return CommandSeconds("sqlite3 '" + path.utf8_string() + "' \"" + sql + "\" > /dev/null");
}

// The best of `rounds` runs of a statement stepped to its end on a read-only connection of its
// own (SQLite's own NOCASE; the first run reads the schema); -1 when it cannot be prepared.
inline double RawBestSeconds(const wxString& path, const std::string& sql, int rounds = 3) {
    sqlite3* db = nullptr;
    if (sql.empty())
        return -1;
    if (sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    double best = -1;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK ||
            !stmt)
            break;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        const bool done = sqlite3_finalize(stmt) == SQLITE_OK;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!done)
            break;
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    sqlite3_close(db);
    return best;
}

// Starts the window toolkit for a bench that shows windows; false (with the reason printed)
// without a display.
inline bool StartWindows(char* program) {
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {program, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot open the display: run under xvfb-run\n");
        return false;
    }
    return true;
}

// A new temporary folder for a bench's data file, with the settings hives pointed into it.
inline wxString MakeBenchFolder() {
    const wxString folder = wxFileName::CreateTempFileName("stowly-bench") + ".d/";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ::setenv("STOWLY_USER_HIVE", (folder + "registry.user").utf8_string().c_str(), 1);
    ::setenv("STOWLY_MACHINE_HIVE", (folder + "registry.machine").utf8_string().c_str(), 1);
    return folder;
}

inline double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

class YesPrompts : public ui::IUserInterface {
public:
    int MessageBox(const wxString& text, const wxString&, long style) override {
        if ((style & 0xF) == MB_YESNO)
            return IDYES;
        std::printf("message: %s\n", text.utf8_string().c_str());
        return IDOK;
    }
    bool ChooseFile(const ui::FileChoice&, wxString&) override { return false; }
    bool ChooseFolder(const wxString&, const wxString&, wxString&) override { return false; }
    bool AskText(const wxString&, const wxString&, bool, wxString&) override { return false; }
};

// ---- Raw SQLite on the program's connection ----

class Raw {
public:
    explicit Raw(sqlite3* db) : db_(db) {}
    sqlite3_stmt* Prepare(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "raw prepare failed: %s\n%s\n", sqlite3_errmsg(db_), sql.c_str());
            std::exit(2);
        }
        return stmt;
    }
    void Exec(const std::string& sql) const {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "raw exec failed: %s\n%s\n", message ? message : "", sql.c_str());
            std::exit(2);
        }
    }
    long long One(const std::string& sql) const {
        sqlite3_stmt* stmt = Prepare(sql);
        const long long value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
        sqlite3_finalize(stmt);
        return value;
    }
    sqlite3* db_;
};

// Steps a statement to its end and resets it.
inline void Run(sqlite3_stmt* stmt) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
}

// The Assets columns the fill writes (every bound column but the key), quoted for SQL.
inline std::vector<const AssetsColumnInfo*> FillColumns() {
    std::vector<const AssetsColumnInfo*> columns;
    for (const AssetsColumnInfo* c : AssetsColumnsInFileOrder())
        if (std::string(c->name) != "ID")
            columns.push_back(c);
    return columns;
}

inline std::string InsertSql(const std::vector<const AssetsColumnInfo*>& columns) {
    std::string names, marks;
    for (const AssetsColumnInfo* c : columns) {
        names += (names.empty() ? "\"" : ", \"") + std::string(c->name) + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO Assets (" + names + ") VALUES (" + marks + ")";
}

// Binds the values of item `i` in location `location` with parent `parent`: most columns hold
// a value, as real items do; the columns the repairs and moves look at hold neutral values.
inline void BindItem(sqlite3_stmt* stmt, const std::vector<const AssetsColumnInfo*>& columns, long i,
                     long location, long parent) {
    char text[64];
    for (size_t k = 0; k < columns.size(); ++k) {
        const AssetsColumnInfo& c = *columns[k];
        const int n = static_cast<int>(k + 1);
        const std::string name = c.name;
        if (name == "LocationID")
            sqlite3_bind_int64(stmt, n, location);
        else if (name == "ParentItem")
            sqlite3_bind_int64(stmt, n, parent);
        else if (name == "AssetNum") {
            std::snprintf(text, sizeof text, "PC-%ld", 100000 + i);
            sqlite3_bind_text(stmt, n, text, -1, SQLITE_TRANSIENT);
        } else if (name == "DisposalMethod" || name == "PlacedOutService" || name == "AssignedToVehicle" ||
                   name == "AssignedToCustomer" || name == "Date Sold" || name == "InvoiceNum")
            sqlite3_bind_int64(stmt, n, 0);
        else if (name == "Quantity")
            sqlite3_bind_int64(stmt, n, 1);
        else if (name == "LifeInYears")
            sqlite3_bind_int64(stmt, n, 5);
        else {
            switch (c.kind) {
            case AssetsColumnKind::Text:
                std::snprintf(text, sizeof text, "%.3s %ld", c.name, i % 9973);
                sqlite3_bind_text(stmt, n, text, -1, SQLITE_TRANSIENT);
                break;
            case AssetsColumnKind::Long:
                sqlite3_bind_int64(stmt, n, i % 7);
                break;
            case AssetsColumnKind::Bool:
                sqlite3_bind_int64(stmt, n, i % 2 ? -1 : 0);
                break;
            case AssetsColumnKind::DateTime:
                sqlite3_bind_double(stmt, n, 40000.0 + i % 5000);
                break;
            case AssetsColumnKind::Currency:
            case AssetsColumnKind::Double:
                sqlite3_bind_double(stmt, n, (i % 100000) / 4.0);
                break;
            }
        }
    }
}

// Adds `count` items through raw SQLite in transactions of 10,000; answers the first ID.
inline long FillRaw(const Raw& raw, long count, long location, long parent = 0) {
    static const auto columns = FillColumns();
    sqlite3_stmt* insert = raw.Prepare(InsertSql(columns));
    const long first = static_cast<long>(raw.One("SELECT coalesce(max(ID), 0) + 1 FROM Assets"));
    raw.Exec("BEGIN");
    for (long i = 0; i < count; ++i) {
        BindItem(insert, columns, first + i, location, parent);
        Run(insert);
        if (i % 10000 == 9999) {
            raw.Exec("COMMIT");
            raw.Exec("BEGIN");
        }
    }
    raw.Exec("COMMIT");
    sqlite3_finalize(insert);
    return first;
}

// Adds `count` items quickly: a block through raw prepared statements, then copies of it made
// by INSERT ... SELECT; every item gets its own asset number "PC-" followed by 100,000 + ID.
inline void FillQuick(const Raw& raw, long count, long location) {
    const long block = count < 1000 ? count : 1000;
    const long first = FillRaw(raw, block, location);
    std::string names;
    for (const AssetsColumnInfo* c : FillColumns())
        names += (names.empty() ? "\"" : ", \"") + std::string(c->name) + "\"";
    for (long made = block; made < count;) {
        const long more = made < count - made ? made : count - made;
        raw.Exec("INSERT INTO Assets (" + names + ") SELECT " + names + " FROM Assets WHERE ID >= " +
                 std::to_string(first) + " AND ID < " + std::to_string(first + more));
        made += more;
    }
    raw.Exec("UPDATE Assets SET AssetNum = 'PC-' || (100000 + ID) WHERE ID >= " + std::to_string(first));
}

inline long NewLocation(const Raw& raw, const std::string& name, long type = 0) {
    raw.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('" + name + "', " +
             std::to_string(type) + ")");
    return static_cast<long>(sqlite3_last_insert_rowid(raw.db_));
}

// Puts a picture and its thumbnail in slot 1 for every tenth item of the range.
inline std::vector<std::string> MakePictures(const wxString& folder, long first, long count) {
    std::vector<std::string> made;
    for (long id = first; id < first + count; id += 10)
        for (const char* form : {"Asset%ld(1).jpg", "Asset%ld(1)THUMB.jpg"}) {
            char name[64];
            std::snprintf(name, sizeof name, form, id);
            const std::string path = folder.utf8_string() + name;
            std::ofstream(path) << "x";
            made.push_back(path);
        }
    return made;
}

inline void PrintRow(const char* name, double program, double floor, const char* unit = "s") {
    const bool ms = std::string(unit) == "ms";
    const double scale = ms ? 1000.0 : 1.0;
    std::printf("%-46s program %10.4f %s   floor %10.4f %s   ratio %5.2f\n", name, program * scale, unit,
                floor * scale, unit, floor > 0 ? program / floor : 0.0);
}

// The shortest time of each side over a few rounds taken in turn (program, floor, second floor),
// so that a pause the shared machine imposes on one run does not decide a figure.
struct Best {
    double program = 0;
    double floor = 0;
    double second = 0;
};
template <class Program, class Floor>
Best BestOfRounds(Program program, Floor floor, std::function<double()> second = nullptr, int rounds = 3) {
    Best best{1e300, 1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        best.program = std::min(best.program, program());
        best.floor = std::min(best.floor, floor());
        if (second)
            best.second = std::min(best.second, second());
    }
    return best;
}

// The resident memory now ("VmRSS:") or the peak since the last reset ("VmHWM:"), in MB
// (Linux).
inline double MemoryMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

// Starts the peak that "VmHWM:" reports again from the resident memory now.
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The process's peak resident memory in MB.
inline double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace bench
