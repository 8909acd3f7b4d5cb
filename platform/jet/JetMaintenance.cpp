#include "platform/jet/JetMaintenance.h"

#include "platform/files/WorkFiles.h"
#include "platform/jet/CipherVfs.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/jet/PageCipher.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <set>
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
// A name beside `path` that no file has: "<path><tag><pid>@<host>-XXXXXX". The process and
// machine in the name tell a later sweep whether the writer still runs.
std::string UnusedNameBeside(const std::string& path, const char* tag) {
    return files::UnusedWorkFileName(wxString::FromUTF8(path), tag).utf8_string();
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

std::unique_ptr<Connection> OpenSource(const wxString& path, const wxString& password,
                                       const NetworkFolderQuestion& inNetworkFolder) {
    OpenOptions options;
    options.password = password;
    options.inNetworkFolder = inNetworkFolder;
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

// ---------------------------------------------------------------------------------------------
// The row keys of a table, read from its pages: a walk down the table's tree that reads each page
// through the connection's own file (so a protected file's pages come decrypted) and skips every
// page that does not hold a sound tree page, with all pages below it.

// What the walk found in the table's leaves.
struct WalkedKeys {
    bool rootRead = false;        // the root page held a tree page at all
    std::vector<long long> keys;  // the keys of the rows the leaves hold, in order
    std::set<long long> empty;    // keys whose cells hold no columns (zero-filled bytes)
    long long unreadEstimate = 0; // how many keys the skipped pages spanned, at most
};

class PageWalker {
public:
    // `highestKey` is the highest key the table handed out, 0 when it is not known.
    PageWalker(sqlite3* db, long long highestKey) : highestKey_(highestKey) {
        sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file_);
        Statement size;
        if (size.TryPrepare(db, "PRAGMA page_size") && sqlite3_step(size.Handle()) == SQLITE_ROW)
            pageSize_ = sqlite3_column_int(size.Handle(), 0);
        Statement count;
        if (count.TryPrepare(db, "PRAGMA page_count") && sqlite3_step(count.Handle()) == SQLITE_ROW)
            pageCount_ = sqlite3_column_int64(count.Handle(), 0);
        std::vector<unsigned char> first;
        if (ReadPage(1, first))
            usable_ = pageSize_ - first[20];
    }

    bool Usable() const { return file_ && file_->pMethods && pageSize_ >= 512 && usable_ >= 480; }

    WalkedKeys Walk(long long root) {
        WalkedKeys found;
        if (!Usable())
            return found;
        std::set<long long> visited;
        found.rootRead = Descend(root, 0, LLONG_MIN, LLONG_MAX, visited, found);
        std::sort(found.keys.begin(), found.keys.end());
        found.keys.erase(std::unique(found.keys.begin(), found.keys.end()), found.keys.end());
        return found;
    }

private:
    static constexpr int kMaxDepth = 24;

    bool ReadPage(long long number, std::vector<unsigned char>& bytes) const {
        if (!file_ || !file_->pMethods || pageSize_ <= 0 || number < 1)
            return false;
        bytes.assign(static_cast<std::size_t>(pageSize_), 0);
        const int rc = file_->pMethods->xRead(file_, bytes.data(), pageSize_,
                                              (number - 1) * static_cast<long long>(pageSize_));
        // A short read (a cut file) comes zero-filled; the page's own checks tell what is left.
        return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ;
    }

    // A varint of the file format at `at`, within `end`; false when it runs past the end.
    static bool Varint(const std::vector<unsigned char>& p, std::size_t& at, std::size_t end,
                       long long& value) {
        unsigned long long v = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= end)
                return false;
            const unsigned char b = p[at++];
            if (i == 8) {
                v = (v << 8) | b;
                value = static_cast<long long>(v);
                return true;
            }
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) {
                value = static_cast<long long>(v);
                return true;
            }
        }
        return false;
    }

    static unsigned Be16(const std::vector<unsigned char>& p, std::size_t at) {
        return (p[at] << 8) | p[at + 1];
    }
    static unsigned long Be32(const std::vector<unsigned char>& p, std::size_t at) {
        return (static_cast<unsigned long>(p[at]) << 24) | (p[at + 1] << 16) | (p[at + 2] << 8) | p[at + 3];
    }

    // Adds what the page `number` and the pages below it hold, for keys in (low, high]; answers
    // false when the page is not a sound page of a table tree (its key range then counts as not
    // read).
    bool Descend(long long number, int depth, long long low, long long high, std::set<long long>& visited,
                 WalkedKeys& found) {
        auto skipped = [&] {
            // The keys the page spanned: keys start at 1, and the last page ends at the highest
            // key the table handed out (when it counts them).
            const long long from = low == LLONG_MIN ? 0 : low;
            const long long to = high == LLONG_MAX ? highestKey_ : high;
            if (to > from)
                found.unreadEstimate += to - from;
            return false;
        };
        if (depth > kMaxDepth || number < 1 || (pageCount_ > 0 && number > pageCount_) ||
            !visited.insert(number).second)
            return skipped();
        std::vector<unsigned char> p;
        if (!ReadPage(number, p))
            return skipped();
        const std::size_t header = number == 1 ? 100 : 0;
        const std::size_t end = static_cast<std::size_t>(usable_);
        const unsigned char type = p[header];
        if (type != 0x0d && type != 0x05)
            return skipped();
        const bool leaf = type == 0x0d;
        const std::size_t cells = Be16(p, header + 3);
        const std::size_t pointers = header + (leaf ? 8 : 12);
        if (pointers + 2 * cells > end)
            return skipped();
        if (leaf) {
            for (std::size_t i = 0; i < cells; ++i) {
                std::size_t at = Be16(p, pointers + 2 * i);
                long long payload = 0, key = 0;
                if (at < pointers + 2 * cells || at >= end || !Varint(p, at, end, payload) ||
                    !Varint(p, at, end, key) || payload < 0 || key <= low || key > high) {
                    ++found.unreadEstimate; // a cell that is not sound: its row is not walked
                    continue;
                }
                found.keys.push_back(key);
                long long headerSize = 0;
                std::size_t record = at;
                if (payload == 0 || !Varint(p, record, end, headerSize) || headerSize <= 1)
                    found.empty.insert(key);
            }
            return true;
        }
        long long previous = low;
        for (std::size_t i = 0; i < cells; ++i) {
            std::size_t at = Be16(p, pointers + 2 * i);
            long long key = 0;
            if (at < pointers + 2 * cells || at + 4 > end)
                continue;
            const long long child = static_cast<long long>(Be32(p, at));
            at += 4;
            if (!Varint(p, at, end, key))
                continue;
            const long long upper = std::min(std::max(key, previous), high);
            Descend(child, depth + 1, previous, upper, visited, found);
            previous = upper;
        }
        Descend(static_cast<long long>(Be32(p, header + 8)), depth + 1, previous, high, visited, found);
        return true;
    }

    long long highestKey_ = 0;
    sqlite3_file* file_ = nullptr;
    int pageSize_ = 0;
    int usable_ = 0;
    long long pageCount_ = 0;
};

// The root page of a table, 0 when the schema does not give one.
long long RootPageOf(sqlite3* db, const std::string& table) {
    Statement stmt;
    if (!stmt.TryPrepare(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ?1"))
        return 0;
    sqlite3_bind_text(stmt.Handle(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(stmt.Handle()) == SQLITE_ROW ? sqlite3_column_int64(stmt.Handle(), 0) : 0;
}

// The highest key an AUTOINCREMENT table handed out, 0 when the file does not tell.
long long HighestKeyOf(sqlite3* db, const std::string& table) {
    Statement stmt;
    if (!stmt.TryPrepare(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1"))
        return 0;
    sqlite3_bind_text(stmt.Handle(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(stmt.Handle()) == SQLITE_ROW ? sqlite3_column_int64(stmt.Handle(), 0) : 0;
}

// Copies the rows of one table that can be read; answers the ranges of row keys it had to skip.
// The rows are read in key order; where damage stops the read, it goes on at the next key the
// walk of the table's pages found that can be read. A row made of zero-filled bytes (key 0, or a
// cell without columns) is no row of the user's: it is left out and listed as a loss.
class TableCopier {
public:
    TableCopier(sqlite3* source, sqlite3* target, const std::string& table)
        : source_(source), target_(target) {
        const std::string quoted = QuoteName(table);
        scanSql_ = "SELECT rowid, * FROM " + quoted + " WHERE rowid >= ?1 ORDER BY rowid";
        probeSql_ = scanSql_ + " LIMIT 1";
        table_ = quoted;
        PageWalker walker(source, HighestKeyOf(source, table));
        walked_ = walker.Walk(RootPageOf(source, table));
    }

    // False when the table cannot be read by row key at all (the caller reports it).
    bool Run(RepairReport& report, const wxString& tableName) {
        long long start = LLONG_MIN;
        long long copied = 0, empty = 0;
        bool damaged = false;
        auto finish = [&] {
            if (damaged || empty > 0) {
                // What the walk saw of the table, less what was kept: the rows that were lost
                // (as an estimate where whole pages could not be read).
                long long lost =
                    static_cast<long long>(walked_.keys.size()) + walked_.unreadEstimate - copied;
                if (!walked_.rootRead)
                    lost = -1;
                else if (lost < empty)
                    lost = empty;
                report.lostRows.emplace_back(tableName, lost);
            }
            return true;
        };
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
                if (HoldsNoData(scan.Handle(), last)) {
                    ++empty;
                    report.losses.push_back("Table '" + tableName + "': the row with key " +
                                            wxString::Format("%lld", last) +
                                            " holds no readable data (zero-filled bytes) and was left out.");
                } else if (!CopyRow(scan.Handle())) {
                    report.losses.push_back(
                        "Table '" + tableName + "': the row with key " + wxString::Format("%lld", last) +
                        " could not be written: " + wxString::FromUTF8(sqlite3_errmsg(target_)));
                } else {
                    ++report.rowsCopied;
                    ++copied;
                }
            }
            scan.Finalize();
            if (rc == SQLITE_DONE)
                return finish();
            damaged = true;
            // Damage: go on at the next row that can be read. When nothing could be read after
            // a restart, the row the restart found is the one that fails: leave it out.
            const long long lostFrom = copiedAny ? last + 1 : start;
            const long long searchFrom = copiedAny || start == LLONG_MIN ? lostFrom : start + 1;
            const std::optional<long long> next =
                searchFrom == LLONG_MAX ? std::nullopt : NextReadable(searchFrom);
            report.losses.push_back(LossText(tableName, lostFrom, next));
            if (!next)
                return finish();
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

    // A row read from zero-filled bytes: key 0 (no key the program hands out), a cell the walk
    // found without columns, or (a row the walk did not see) nothing but Nulls beside its key.
    bool HoldsNoData(sqlite3_stmt* row, long long key) const {
        if (key == 0 || walked_.empty.count(key))
            return true;
        if (std::binary_search(walked_.keys.begin(), walked_.keys.end(), key))
            return false;
        const int columns = sqlite3_column_count(row);
        for (int i = 1; i < columns; ++i) {
            const int type = sqlite3_column_type(row, i);
            if (type == SQLITE_NULL)
                continue;
            if (type == SQLITE_INTEGER && sqlite3_column_int64(row, i) == key)
                continue; // the key's own column
            return false;
        }
        return true;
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

    // The first row from key `from` on that can be read, after damage: each key the walk found
    // from there on is tried in turn until one reads whole.
    std::optional<long long> NextReadable(long long from) {
        auto candidate = std::lower_bound(walked_.keys.begin(), walked_.keys.end(), from);
        for (; candidate != walked_.keys.end(); ++candidate) {
            long long key = 0;
            switch (ProbeAt(*candidate, key)) {
            case ProbeResult::Row:
                return key;
            case ProbeResult::End:
                return std::nullopt;
            case ProbeResult::Error:
                break;
            }
        }
        return std::nullopt;
    }

    static wxString LossText(const wxString& table, long long from, const std::optional<long long>& next) {
        const wxString head = "Table '" + table + "': ";
        if (from == LLONG_MIN)
            return next ? head + "the rows with keys up to " + wxString::Format("%lld", *next - 1) +
                              " could not be read."
                        : head + "no row could be read.";
        if (!next)
            return head + "the rows from key " + wxString::Format("%lld", from) + " on could not be read.";
        if (*next - 1 == from)
            return head + "the row with key " + wxString::Format("%lld", from) + " could not be read.";
        return head + "the rows with keys " + wxString::Format("%lld", from) + " to " +
               wxString::Format("%lld", *next - 1) + " could not be read.";
    }

    sqlite3* source_;
    sqlite3* target_;
    std::string table_;
    std::string scanSql_, probeSql_;
    Statement insert_;
    WalkedKeys walked_;
};

// Copies the tables without row keys as far as a plain scan gets.
void CopyWithoutRowKeys(sqlite3* source, sqlite3* target, const std::string& table, RepairReport& report) {
    Statement scan;
    Statement insert;
    const wxString name = wxString::FromUTF8(table);
    if (!scan.TryPrepare(source, "SELECT * FROM " + QuoteName(table))) {
        report.losses.push_back("Table '" + name + "' could not be read.");
        report.lostRows.emplace_back(name, -1);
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
    if (rc != SQLITE_DONE) {
        report.losses.push_back("Table '" + name +
                                "': the rows after the first damaged one could not be read.");
        report.lostRows.emplace_back(name, -1);
    }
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
                 const NetworkFolderQuestion& inNetworkFolder, RepairReport& report) {
    std::vector<SchemaEntry> schema;
    if (!ReadSchema(source.Handle(), schema))
        throw DamagedFileError(source.Path());

    OpenOptions create;
    create.create = true;
    create.password = source.IsProtected() ? password : wxString();
    create.inNetworkFolder = inNetworkFolder;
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
                 const wxString& targetPassword, const NetworkFolderQuestion& inNetworkFolder) {
    const std::string targetPath = target.utf8_string();
    SweepLeftBehindWorkFiles(wxString::FromUTF8(FolderOf(targetPath)));
    if (FileExists(targetPath))
        throw FileExistsError();
    std::unique_ptr<Connection> in = OpenSource(source, sourcePassword, inNetworkFolder);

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
        check.inNetworkFolder = inNetworkFolder;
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

RepairReport RepairFile(const wxString& path, const wxString& password, ReplacementSteps& steps,
                        const NetworkFolderQuestion& inNetworkFolder) {
    RepairReport report;
    const std::string native = path.utf8_string();
    SweepLeftBehindWorkFiles(wxString::FromUTF8(FolderOf(native)));
    std::unique_ptr<Connection> source;
    try {
        source = OpenSource(path, password, inNetworkFolder);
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
            recovery.inNetworkFolder = inNetworkFolder;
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
        RebuildInto(*source, rebuilt, password, inNetworkFolder, report);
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
        ReplaceKeepingCopy(path, wxString::FromUTF8(rebuilt), wxString::FromUTF8(aside), steps);
    } catch (...) {
        RemoveWithCompanions(rebuilt);
        throw;
    }
    report.damagedCopy = wxString::FromUTF8(aside);
    return report;
}

bool ReplacementSteps::KeepCopy(const std::string& from, const std::string& to) {
    return LinkOrCopy(from, to);
}

bool ReplacementSteps::PutInPlace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

ReplacementSteps& FileSystemSteps() {
    static ReplacementSteps steps;
    return steps;
}

void ReplaceKeepingCopy(const wxString& path, const wxString& replacement, const wxString& copyName,
                        ReplacementSteps& steps) {
    const std::string native = path.utf8_string();
    const std::string from = replacement.utf8_string();
    const std::string aside = copyName.utf8_string();
    if (FileExists(aside))
        throw FileExistsError();
    if (!steps.KeepCopy(native, aside))
        throw Error(kErrCannotOpen, "Cannot keep a copy of the file '" + path + "' as '" + copyName + "'.");
    // A log left beside the old file goes with its copy: replayed into the new file it would
    // damage it.
    const std::string wal = native + "-wal";
    if (FileExists(wal)) {
        if (!steps.KeepCopy(wal, aside + "-wal")) {
            ::unlink(aside.c_str());
            throw Error(kErrCannotOpen, "Cannot keep a copy of the file '" + path + "-wal'.");
        }
        ::unlink(wal.c_str());
    }
    ::unlink((native + "-shm").c_str());
    SyncFile(FolderOf(native), true);
    if (!steps.PutInPlace(from, native))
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

std::vector<wxString> DamagedIndexes(Connection& connection) {
    std::vector<wxString> damaged;
    std::vector<std::string> indexes;
    Statement list;
    if (!list.TryPrepare(connection.Handle(),
                         "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY rowid"))
        return damaged;
    while (sqlite3_step(list.Handle()) == SQLITE_ROW)
        if (const unsigned char* name = sqlite3_column_text(list.Handle(), 0))
            indexes.emplace_back(reinterpret_cast<const char*>(name));
    list.Finalize();
    // SQLite's page statistics walk one tree at a time and name each page they cannot read.
    Statement pages;
    if (!pages.TryPrepare(connection.Handle(),
                          "SELECT count(*) FROM dbstat WHERE name = ?1 AND pagetype = 'corrupted'"))
        return damaged;
    for (const std::string& index : indexes) {
        sqlite3_reset(pages.Handle());
        sqlite3_bind_text(pages.Handle(), 1, index.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(pages.Handle());
        if ((rc == SQLITE_ROW && sqlite3_column_int64(pages.Handle(), 0) > 0) ||
            (rc & 0xff) == SQLITE_CORRUPT)
            damaged.push_back(wxString::FromUTF8(index));
    }
    return damaged;
}

void SweepLeftBehindWorkFiles(const wxString& folder) {
    for (const char* tag : {kCompactingTag, kRepairingTag})
        files::SweepLeftBehindWorkFiles(folder, tag);
}

} // namespace jet
