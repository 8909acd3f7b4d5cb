#include "platform/jet/JetMaintenance.h"

#include "platform/jet/CipherVfs.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/jet/PageCipher.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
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

// The tags of the work files that a compaction and a repair write beside their targets.
const char* const kCompactingTag = ".compacting-";
const char* const kRepairingTag = ".repairing-";
// A work file of another machine (or of an unknown writer) counts as left behind after this long
// without a change.
constexpr std::time_t kForeignWorkFileAgeSeconds = 24 * 60 * 60;

std::string ThisHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    std::string host;
    for (const char* c = name; *c; ++c)
        host += (*c == '/' || *c == '@') ? '_' : *c;
    return host;
}

// A name beside `path` that no file has: "<path><tag><pid>@<host>-XXXXXX". The process and
// machine in the name tell a later sweep whether the writer still runs.
std::string UnusedNameBeside(const std::string& path, const char* tag) {
    std::string pattern = path + tag + std::to_string(::getpid()) + "@" + ThisHostName() + "-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return std::string();
    ::close(fd);
    ::unlink(pattern.c_str());
    return pattern;
}

// Whether the work file `name` (with `tag` at `at`) was left behind by a writer that has ended.
bool IsLeftBehind(const std::string& name, std::size_t at, const char* tag, const struct stat& st) {
    const std::string rest = name.substr(at + std::strlen(tag));
    const std::size_t sign = rest.find('@');
    const std::string host = ThisHostName() + "-";
    if (sign != std::string::npos && sign > 0 && rest.compare(sign + 1, host.size(), host) == 0) {
        const std::string digits = rest.substr(0, sign);
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 10) {
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
        }
    }
    return std::time(nullptr) - st.st_mtime > kForeignWorkFileAgeSeconds;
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

// Gives the file `from` the second name `to` (which must not exist): a hard link, or a copy
// of its bytes on file systems without links.
bool LinkOrCopy(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    struct stat st;
    if (ok && ::fstat(in, &st) == 0)
        ::fchmod(out, st.st_mode & 07777);
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok)
        ::unlink(to.c_str());
    return ok;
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

bool ReadSchema(sqlite3* db, std::vector<SchemaEntry>& entries) {
    Statement stmt;
    if (!stmt.TryPrepare(db,
                         "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid"))
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt.Handle())) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* v = sqlite3_column_text(stmt.Handle(), i);
            return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
        };
        entries.push_back(SchemaEntry{text(0), text(1), text(2)});
    }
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

    // False when the table cannot be read by row key at all (the caller reports it).
    bool Run(RepairReport& report, const wxString& tableName) {
        long long start = LLONG_MIN;
        while (true) {
            Statement scan;
            if (!scan.TryPrepare(source_, scanSql_))
                return false;
            sqlite3_bind_int64(scan.Handle(), 1, start);
            bool copiedAny = false;
            long long last = start;
            int rc;
            while ((rc = sqlite3_step(scan.Handle())) == SQLITE_ROW) {
                last = sqlite3_column_int64(scan.Handle(), 0);
                copiedAny = true;
                if (!CopyRow(scan.Handle())) {
                    report.losses.push_back(
                        "Table '" + tableName + "': the row with key " + wxString::Format("%lld", last) +
                        " could not be written: " + wxString::FromUTF8(sqlite3_errmsg(target_)));
                } else {
                    ++report.rowsCopied;
                }
            }
            scan.Finalize();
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
        if (!insert_.IsPrepared()) {
            std::string sql = "INSERT INTO " + table_ + " VALUES (";
            for (int i = 0; i < columns; ++i)
                sql += i ? ", ?" : "?";
            sql += ")";
            if (!insert_.TryPrepare(target_, sql))
                return false;
        }
        sqlite3_reset(insert_.Handle());
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(insert_.Handle(), i + 1, sqlite3_column_value(row, i + 1));
        return sqlite3_step(insert_.Handle()) == SQLITE_DONE;
    }

    // Reads the first row from key `from` on, completely: a row (its key), the end of the table,
    // or an error (damage on the way).
    enum class ProbeResult { Row, End, Error };
    ProbeResult ProbeAt(long long from, long long& key) {
        Statement stmt;
        if (!stmt.TryPrepare(source_, probeSql_))
            return ProbeResult::Error;
        sqlite3_bind_int64(stmt.Handle(), 1, from);
        const int rc = sqlite3_step(stmt.Handle());
        ProbeResult result = ProbeResult::Error;
        if (rc == SQLITE_ROW) {
            key = sqlite3_column_int64(stmt.Handle(), 0);
            result = ProbeResult::Row;
        } else if (rc == SQLITE_DONE) {
            result = ProbeResult::End;
        }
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
    Statement insert_;
};

// Copies the tables without row keys as far as a plain scan gets.
void CopyWithoutRowKeys(sqlite3* source, sqlite3* target, const std::string& table, RepairReport& report) {
    Statement scan;
    Statement insert;
    const wxString name = wxString::FromUTF8(table);
    if (!scan.TryPrepare(source, "SELECT * FROM " + QuoteName(table))) {
        report.losses.push_back("Table '" + name + "' could not be read.");
        return;
    }
    int rc;
    while ((rc = sqlite3_step(scan.Handle())) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(scan.Handle());
        if (!insert.IsPrepared()) {
            std::string sql = "INSERT INTO " + QuoteName(table) + " VALUES (";
            for (int i = 0; i < columns; ++i)
                sql += i ? ", ?" : "?";
            if (!insert.TryPrepare(target, sql + ")"))
                break;
        }
        sqlite3_reset(insert.Handle());
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(insert.Handle(), i + 1, sqlite3_column_value(scan.Handle(), i));
        if (sqlite3_step(insert.Handle()) == SQLITE_DONE)
            ++report.rowsCopied;
    }
    if (rc != SQLITE_DONE)
        report.losses.push_back("Table '" + name +
                                "': the rows after the first damaged one could not be read.");
}

bool IsSound(sqlite3* db) {
    Statement stmt;
    if (!stmt.TryPrepare(db, "PRAGMA integrity_check(1)"))
        return false;
    bool ok = sqlite3_step(stmt.Handle()) == SQLITE_ROW && sqlite3_column_text(stmt.Handle(), 0) &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt.Handle(), 0))) == "ok";
    if (ok)
        ok = sqlite3_step(stmt.Handle()) == SQLITE_DONE;
    return ok;
}

// Puts the sequence counters of AUTOINCREMENT tables at least where the damaged file had them,
// so that no key is handed out twice.
void CarryOverSequences(sqlite3* source, sqlite3* target) {
    Statement read;
    Statement write;
    if (!read.TryPrepare(source, "SELECT name, seq FROM sqlite_sequence"))
        return;
    if (write.TryPrepare(target, "UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1")) {
        while (sqlite3_step(read.Handle()) == SQLITE_ROW) {
            sqlite3_reset(write.Handle());
            sqlite3_bind_value(write.Handle(), 1, sqlite3_column_value(read.Handle(), 0));
            sqlite3_bind_value(write.Handle(), 2, sqlite3_column_value(read.Handle(), 1));
            sqlite3_step(write.Handle());
        }
    }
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
    Statement version;
    if (version.TryPrepare(source.Handle(), "PRAGMA user_version") &&
        sqlite3_step(version.Handle()) == SQLITE_ROW)
        run("PRAGMA user_version = " + std::to_string(sqlite3_column_int64(version.Handle(), 0)));
    version.Finalize();
    run("COMMIT");
    if (!IsSound(out))
        throw DamagedFileError(wxString::FromUTF8(targetPath));
    target->Close();
}

} // namespace

void CompactFile(const wxString& source, const wxString& target, const wxString& sourcePassword,
                 const wxString& targetPassword) {
    const std::string targetPath = target.utf8_string();
    SweepLeftBehindWorkFiles(wxString::FromUTF8(FolderOf(targetPath)));
    if (FileExists(targetPath))
        throw FileExistsError();
    std::unique_ptr<Connection> in = OpenSource(source, sourcePassword);

    const std::string temporary = UnusedNameBeside(targetPath, kCompactingTag);
    if (temporary.empty())
        throw Error(kErrCannotOpen,
                    "Cannot create a file in the folder '" + wxString::FromUTF8(FolderOf(targetPath)) + "'.");
    std::unique_ptr<cipher::CipherVfs> vfs;
    if (!targetPassword.empty()) {
        cipher::ProtectedHeader header;
        if (!cipher::ProtectedHeader::NewRandom(header))
            throw Error(kErrGeneric, "No random numbers are available to protect the file.");
        cipher::KeyMaterial key;
        if (!cipher::KeyMaterial::Derive(targetPassword.utf8_string(), header, key))
            throw Error(kErrGeneric, "The file protection could not be set up.");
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
    Statement vacuum;
    int rc = vacuum.TryPrepare(db, "VACUUM INTO ?1") ? SQLITE_OK : sqlite3_errcode(db);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum.Handle(), 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum.Handle());
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    vacuum.Finalize();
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
    SweepLeftBehindWorkFiles(wxString::FromUTF8(FolderOf(native)));
    std::unique_ptr<Connection> source;
    try {
        source = OpenSource(path, password);
        if (IsSound(source->Handle()))
            return report;
    } catch (const Error& e) {
        if (e.Number() != kErrDamaged)
            throw;
        source.reset();
    }
    report.damaged = true;
    if (!source) {
        // The file does not open as it is (cut short, say): read what it still holds.
        try {
            OpenOptions recovery;
            recovery.password = password;
            recovery.forRecovery = true;
            recovery.busyTimeoutMs = kSourceBusyTimeoutMs;
            source = Connection::Open(path, recovery);
        } catch (const Error& e) {
            if (e.Number() != kErrDamaged)
                throw;
            throw Error(kErrDamaged,
                        "The database '" + path + "' cannot be repaired: its list of tables cannot be read.");
        }
    }

    const std::string rebuilt = UnusedNameBeside(native, kRepairingTag);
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

    // The damaged file stays under its name until the rebuilt one replaces it in one step, so
    // that at every moment there is a data file; its copy aside is made first.
    const std::string aside = DamagedName(native);
    try {
        ReplaceKeepingCopy(path, wxString::FromUTF8(rebuilt), wxString::FromUTF8(aside));
    } catch (...) {
        RemoveWithCompanions(rebuilt);
        throw;
    }
    report.damagedCopy = wxString::FromUTF8(aside);
    return report;
}

void (*detail::g_replaceStepForTests)() = nullptr;

void ReplaceKeepingCopy(const wxString& path, const wxString& replacement, const wxString& copyName) {
    const std::string native = path.utf8_string();
    const std::string from = replacement.utf8_string();
    const std::string aside = copyName.utf8_string();
    if (FileExists(aside))
        throw FileExistsError();
    if (!LinkOrCopy(native, aside))
        throw Error(kErrCannotOpen, "Cannot keep a copy of the file '" + path + "' as '" + copyName + "'.");
    // A log left beside the old file goes with its copy: replayed into the new file it would
    // damage it.
    const std::string wal = native + "-wal";
    if (FileExists(wal)) {
        if (!LinkOrCopy(wal, aside + "-wal")) {
            ::unlink(aside.c_str());
            throw Error(kErrCannotOpen, "Cannot keep a copy of the file '" + path + "-wal'.");
        }
        ::unlink(wal.c_str());
    }
    ::unlink((native + "-shm").c_str());
    SyncFile(FolderOf(native), true);
    if (detail::g_replaceStepForTests)
        detail::g_replaceStepForTests();
    if (::rename(from.c_str(), native.c_str()) != 0)
        throw Error(kErrCannotOpen, "Cannot write the file '" + path + "'.");
    SyncFile(FolderOf(native), true);
}

wxString CompactionWorkName(const wxString& path) {
    return wxString::FromUTF8(UnusedNameBeside(path.utf8_string(), kCompactingTag));
}

bool PassesQuickCheck(Connection& connection) {
    Statement stmt;
    if (!stmt.TryPrepare(connection.Handle(), "PRAGMA quick_check(1)"))
        return false;
    const bool ok =
        sqlite3_step(stmt.Handle()) == SQLITE_ROW && sqlite3_column_text(stmt.Handle(), 0) &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt.Handle(), 0)), "ok") == 0;
    return ok;
}

void SweepLeftBehindWorkFiles(const wxString& folder) {
    const std::string native = folder.utf8_string();
    DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftBehind;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        for (const char* tag : {kCompactingTag, kRepairingTag}) {
            const std::size_t at = name.find(tag);
            if (at == std::string::npos || at == 0)
                continue;
            const std::string full = native + "/" + name;
            struct stat st;
            if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsLeftBehind(name, at, tag, st))
                leftBehind.push_back(full);
            break;
        }
    }
    ::closedir(dir);
    for (const std::string& path : leftBehind)
        ::unlink(path.c_str());
}

} // namespace jet
