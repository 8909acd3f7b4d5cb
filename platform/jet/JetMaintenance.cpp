#include "platform/jet/JetMaintenance.h"

#include "platform/jet/CipherVfs.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/PageCipher.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

// How long the compaction waits for a source that somebody holds locked.
constexpr int kSourceBusyTimeoutMs = 500;

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void RemoveWithCompanions(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        ::unlink((path + suffix).c_str());
}

// A name beside `path` that no file has: "<path><tag>XXXXXX".
std::string UnusedNameBeside(const std::string& path, const char* tag) {
    std::string pattern = path + tag + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return std::string();
    ::close(fd);
    ::unlink(pattern.c_str());
    return pattern;
}

void SyncFile(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives `from` the name `to` unless a file has that name already; false then (errno EEXIST).
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // File systems without hard links: check, then rename (the folder is the user's own).
    if (FileExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

Error FileExistsError() {
    return Error(kErrDatabaseExists, "Database already exists.");
}

Error DiskError(int sqliteCode, sqlite3* db) {
    if ((sqliteCode & 0xff) == SQLITE_FULL || (sqliteCode & 0xff) == SQLITE_IOERR)
        return Error(kErrDiskFull, "Disk or network error.");
    return ErrorFromSqlite(db, sqliteCode);
}

std::unique_ptr<Connection> OpenSource(const wxString& path, const wxString& password) {
    OpenOptions options;
    options.password = password;
    options.busyTimeoutMs = kSourceBusyTimeoutMs;
    return Connection::Open(path, options);
}

// ---------------------------------------------------------------------------------------------
// The copy of readable rows into a new file.

struct SchemaEntry {
    std::string type, name, sql;
};

std::string QuoteName(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

bool ReadSchema(sqlite3* db, std::vector<SchemaEntry>& entries) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* v = sqlite3_column_text(stmt, i);
            return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
        };
        entries.push_back(SchemaEntry{text(0), text(1), text(2)});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool IsSqliteInternal(const std::string& name) {
    return name.rfind("sqlite_", 0) == 0;
}

// Copies the rows of one table that can be read; answers the ranges of row keys it had to skip.
class TableCopier {
public:
    TableCopier(sqlite3* source, sqlite3* target, const std::string& table)
        : source_(source), target_(target) {
        const std::string quoted = QuoteName(table);
        scanSql_ = "SELECT rowid, * FROM " + quoted + " WHERE rowid >= ?1 ORDER BY rowid";
        probeSql_ = scanSql_ + " LIMIT 1";
        table_ = quoted;
    }
    ~TableCopier() { sqlite3_finalize(insert_); }

    // False when the table cannot be read by row key at all (the caller reports it).
    bool Run(RepairReport& report, const wxString& tableName) {
        long long start = LLONG_MIN;
        while (true) {
            sqlite3_stmt* scan = nullptr;
            if (sqlite3_prepare_v2(source_, scanSql_.c_str(), -1, &scan, nullptr) != SQLITE_OK)
                return false;
            sqlite3_bind_int64(scan, 1, start);
            bool copiedAny = false;
            long long last = start;
            int rc;
            while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
                last = sqlite3_column_int64(scan, 0);
                copiedAny = true;
                if (!CopyRow(scan)) {
                    report.losses.push_back(
                        "Table '" + tableName + "': the row with key " + wxString::Format("%lld", last) +
                        " could not be written: " + wxString::FromUTF8(sqlite3_errmsg(target_)));
                } else {
                    ++report.rowsCopied;
                }
            }
            sqlite3_finalize(scan);
            if (rc == SQLITE_DONE)
                return true;
            // Damage: skip to the next row that can be read. When nothing could be read after
            // a restart, the row the restart found is the one that fails: leave it out.
            const long long lostFrom = copiedAny ? last + 1 : start;
            const long long searchFrom = copiedAny || start == LLONG_MIN ? lostFrom : start + 1;
            if (searchFrom == LLONG_MAX)
                return true;
            const std::optional<long long> next = NextReadable(searchFrom);
            report.losses.push_back(LossText(tableName, lostFrom, next));
            if (!next)
                return true;
            start = *next;
        }
    }

private:
    bool CopyRow(sqlite3_stmt* row) {
        const int columns = sqlite3_column_count(row) - 1;
        if (!insert_) {
            std::string sql = "INSERT INTO " + table_ + " VALUES (";
            for (int i = 0; i < columns; ++i)
                sql += i ? ", ?" : "?";
            sql += ")";
            if (sqlite3_prepare_v2(target_, sql.c_str(), -1, &insert_, nullptr) != SQLITE_OK)
                return false;
        }
        sqlite3_reset(insert_);
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(insert_, i + 1, sqlite3_column_value(row, i + 1));
        return sqlite3_step(insert_) == SQLITE_DONE;
    }

    // Reads the first row from key `from` on, completely: a row (its key), the end of the table,
    // or an error (damage on the way).
    enum class ProbeResult { Row, End, Error };
    ProbeResult ProbeAt(long long from, long long& key) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(source_, probeSql_.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return ProbeResult::Error;
        sqlite3_bind_int64(stmt, 1, from);
        const int rc = sqlite3_step(stmt);
        ProbeResult result = ProbeResult::Error;
        if (rc == SQLITE_ROW) {
            key = sqlite3_column_int64(stmt, 0);
            result = ProbeResult::Row;
        } else if (rc == SQLITE_DONE) {
            result = ProbeResult::End;
        }
        sqlite3_finalize(stmt);
        return result;
    }

    // The first readable row from key `from` on, after damage: steps forward in growing strides
    // until a seek succeeds, then narrows down to the first key where seeks succeed.
    std::optional<long long> NextReadable(long long from) {
        long long failing = from == LLONG_MIN ? from : from - 1;
        long long stride = 1;
        long long key = 0;
        while (true) {
            if (failing > LLONG_MAX - stride)
                return std::nullopt;
            const long long at = failing + stride;
            const ProbeResult result = ProbeAt(at, key);
            if (result != ProbeResult::Error) {
                // Seeks fail in (.., failing] and succeed at `at`: find the first success.
                long long good = at;
                while (good - failing > 1) {
                    const long long middle = failing + (good - failing) / 2;
                    long long middleKey = 0;
                    if (ProbeAt(middle, middleKey) == ProbeResult::Error) {
                        failing = middle;
                    } else {
                        good = middle;
                    }
                }
                if (ProbeAt(good, key) == ProbeResult::Row)
                    return key;
                return std::nullopt;
            }
            failing = at;
            stride = stride > LLONG_MAX / 2 ? LLONG_MAX : stride * 2;
        }
    }

    static wxString LossText(const wxString& table, long long from, const std::optional<long long>& next) {
        if (!next)
            return "Table '" + table + "': the rows from key " + wxString::Format("%lld", from) +
                   " on could not be read.";
        if (*next - 1 == from)
            return "Table '" + table + "': the row with key " + wxString::Format("%lld", from) +
                   " could not be read.";
        return "Table '" + table + "': the rows with keys " + wxString::Format("%lld", from) + " to " +
               wxString::Format("%lld", *next - 1) + " could not be read.";
    }

    sqlite3* source_;
    sqlite3* target_;
    std::string table_;
    std::string scanSql_, probeSql_;
    sqlite3_stmt* insert_ = nullptr;
};

// Copies the tables without row keys as far as a plain scan gets.
void CopyWithoutRowKeys(sqlite3* source, sqlite3* target, const std::string& table, RepairReport& report) {
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* insert = nullptr;
    const wxString name = wxString::FromUTF8(table);
    if (sqlite3_prepare_v2(source, ("SELECT * FROM " + QuoteName(table)).c_str(), -1, &scan, nullptr) !=
        SQLITE_OK) {
        report.losses.push_back("Table '" + name + "' could not be read.");
        return;
    }
    int rc;
    while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(scan);
        if (!insert) {
            std::string sql = "INSERT INTO " + QuoteName(table) + " VALUES (";
            for (int i = 0; i < columns; ++i)
                sql += i ? ", ?" : "?";
            if (sqlite3_prepare_v2(target, (sql + ")").c_str(), -1, &insert, nullptr) != SQLITE_OK)
                break;
        }
        sqlite3_reset(insert);
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(insert, i + 1, sqlite3_column_value(scan, i));
        if (sqlite3_step(insert) == SQLITE_DONE)
            ++report.rowsCopied;
    }
    if (rc != SQLITE_DONE)
        report.losses.push_back("Table '" + name +
                                "': the rows after the first damaged one could not be read.");
    sqlite3_finalize(scan);
    sqlite3_finalize(insert);
}

bool IsSound(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    if (ok)
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

// Puts the sequence counters of AUTOINCREMENT tables at least where the damaged file had them,
// so that no key is handed out twice.
void CarryOverSequences(sqlite3* source, sqlite3* target) {
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT name, seq FROM sqlite_sequence", -1, &read, nullptr) != SQLITE_OK)
        return;
    if (sqlite3_prepare_v2(target, "UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1", -1,
                           &write, nullptr) == SQLITE_OK) {
        while (sqlite3_step(read) == SQLITE_ROW) {
            sqlite3_reset(write);
            sqlite3_bind_value(write, 1, sqlite3_column_value(read, 0));
            sqlite3_bind_value(write, 2, sqlite3_column_value(read, 1));
            sqlite3_step(write);
        }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
}

std::string DamagedName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".damaged-" + stamp;
    for (int n = 2; FileExists(name); ++n)
        name = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return name;
}

// Builds the new file from what `source` still gives. Throws Error.
void RebuildInto(Connection& source, const std::string& targetPath, const wxString& password,
                 RepairReport& report) {
    std::vector<SchemaEntry> schema;
    if (!ReadSchema(source.Handle(), schema))
        throw DamagedFileError(source.Path());

    OpenOptions create;
    create.create = true;
    create.password = source.IsProtected() ? password : wxString();
    std::unique_ptr<Connection> target = Connection::Open(wxString::FromUTF8(targetPath), create);
    sqlite3* out = target->Handle();
    auto run = [&](const std::string& sql) {
        const int rc = sqlite3_exec(out, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DiskError(sqlite3_extended_errcode(out), out);
    };

    run("BEGIN");
    for (const SchemaEntry& entry : schema)
        if (entry.type == "table" && !IsSqliteInternal(entry.name))
            run(entry.sql);
    for (const SchemaEntry& entry : schema) {
        if (entry.type != "table" || IsSqliteInternal(entry.name))
            continue;
        const wxString name = wxString::FromUTF8(entry.name);
        TableCopier copier(source.Handle(), out, entry.name);
        if (!copier.Run(report, name))
            CopyWithoutRowKeys(source.Handle(), out, entry.name, report);
    }
    CarryOverSequences(source.Handle(), out);
    // Indexes are built from the copied rows; views and triggers come last so that none fires
    // during the copy.
    for (const char* type : {"index", "view", "trigger"})
        for (const SchemaEntry& entry : schema)
            if (entry.type == type &&
                sqlite3_exec(out, entry.sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                report.losses.push_back(wxString(type) + " '" + wxString::FromUTF8(entry.name) +
                                        "' could not be rebuilt: " + wxString::FromUTF8(sqlite3_errmsg(out)));
    sqlite3_stmt* version = nullptr;
    if (sqlite3_prepare_v2(source.Handle(), "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW)
        run("PRAGMA user_version = " + std::to_string(sqlite3_column_int64(version, 0)));
    sqlite3_finalize(version);
    run("COMMIT");
    if (!IsSound(out))
        throw DamagedFileError(wxString::FromUTF8(targetPath));
    target->Close();
}

} // namespace

void CompactFile(const wxString& source, const wxString& target, const wxString& sourcePassword,
                 const wxString& targetPassword) {
    const std::string targetPath = target.utf8_string();
    if (FileExists(targetPath))
        throw FileExistsError();
    std::unique_ptr<Connection> in = OpenSource(source, sourcePassword);

    const std::string temporary = UnusedNameBeside(targetPath, ".compacting-");
    if (temporary.empty())
        throw Error(kErrCannotOpen,
                    "Cannot create a file in the folder '" + wxString::FromUTF8(FolderOf(targetPath)) + "'.");
    std::unique_ptr<cipher::CipherVfs> vfs;
    if (!targetPassword.empty()) {
        cipher::ProtectedHeader header;
        if (!cipher::ProtectedHeader::NewRandom(header))
            throw Error(kErrGeneric, "No random numbers are available to protect the file.");
        const cipher::KeyMaterial key = cipher::KeyMaterial::Derive(targetPassword.utf8_string(), header);
        vfs = cipher::CipherVfs::Register(key, header);
        if (!vfs)
            throw Error(kErrGeneric, "The file protection could not be set up.");
    }
    const std::string uri =
        FileUri(wxString::FromUTF8(temporary), vfs ? vfs->Name() : cipher::CipherVfs::DefaultName());

    sqlite3* db = in->Handle();
    if (vfs)
        sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr,
                     nullptr); // nothing of it in plain files
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_OK) {
        const Error error = DiskError(sqlite3_extended_errcode(db), db);
        in->Close();
        RemoveWithCompanions(temporary);
        throw error;
    }
    in->Close();
    vfs.reset();

    try {
        // Open the copy once: it takes the journal mode of data files, and a copy that does not
        // open never takes the target's name.
        OpenOptions check;
        check.password = targetPassword;
        Connection::Open(wxString::FromUTF8(temporary), check)->Close();
    } catch (...) {
        RemoveWithCompanions(temporary);
        throw;
    }
    SyncFile(temporary, false);
    if (!RenameWithoutReplacing(temporary, targetPath)) {
        const int error = errno;
        RemoveWithCompanions(temporary);
        if (error == EEXIST)
            throw FileExistsError();
        throw Error(kErrCannotOpen, "Cannot write the file '" + target + "'.");
    }
    SyncFile(FolderOf(targetPath), true);
}

RepairReport RepairFile(const wxString& path, const wxString& password) {
    RepairReport report;
    const std::string native = path.utf8_string();
    std::unique_ptr<Connection> source;
    try {
        source = OpenSource(path, password);
    } catch (const Error& e) {
        if (e.Number() != kErrDamaged)
            throw;
        throw Error(kErrDamaged,
                    "The database '" + path + "' cannot be repaired: its list of tables cannot be read.");
    }
    if (IsSound(source->Handle()))
        return report;
    report.damaged = true;

    const std::string rebuilt = UnusedNameBeside(native, ".repairing-");
    if (rebuilt.empty())
        throw Error(kErrCannotOpen,
                    "Cannot create a file in the folder '" + wxString::FromUTF8(FolderOf(native)) + "'.");
    try {
        RebuildInto(*source, rebuilt, password, report);
    } catch (...) {
        source->Close();
        RemoveWithCompanions(rebuilt);
        throw;
    }
    source->Close();
    SyncFile(rebuilt, false);

    // Keep the damaged file (and a log it may still have) aside, then put the new one in place.
    const std::string aside = DamagedName(native);
    if (::rename(native.c_str(), aside.c_str()) != 0) {
        RemoveWithCompanions(rebuilt);
        throw Error(kErrCannotOpen, "Cannot rename the file '" + path + "'.");
    }
    if (FileExists(native + "-wal"))
        ::rename((native + "-wal").c_str(), (aside + "-wal").c_str());
    ::unlink((native + "-shm").c_str());
    if (::rename(rebuilt.c_str(), native.c_str()) != 0) {
        ::rename(aside.c_str(), native.c_str());
        RemoveWithCompanions(rebuilt);
        throw Error(kErrCannotOpen, "Cannot write the file '" + path + "'.");
    }
    SyncFile(FolderOf(native), true);
    report.damagedCopy = wxString::FromUTF8(aside);
    return report;
}

} // namespace jet
