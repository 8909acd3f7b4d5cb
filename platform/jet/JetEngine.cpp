#include "platform/jet/JetEngine.h"

#include "platform/jet/CipherVfs.h"
#include "platform/jet/HeldFiles.h"
#include "platform/jet/JetDdl.h"
#include "platform/jet/JetDialect.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/NetworkFolders.h"
#include "platform/jet/PageCipher.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace jet {

namespace {

Error FileNotFoundError(const wxString& path) {
    return Error(kErrFileNotFound, "Could not find file '" + path + "'.");
}

Error FileExistsError() {
    return Error(kErrDatabaseExists, "Database already exists.");
}

Error BadPasswordError() {
    return Error(kErrBadPassword, "Not a valid password.");
}

Error CannotOpenError(const wxString& path) {
    return Error(kErrCannotOpen,
                 "Cannot open the file '" + path + "'. You may need permission to view its data.");
}

Error FileInUseError(const wxString& path) {
    return Error(kErrFileInUse, "Could not use '" + path + "'; file already in use.");
}

// A file-system failure while creating a file: a full disk keeps its own number.
Error CreateFailedError(const wxString& path, int error) {
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return Error(kErrDiskFull, "Disk or network error.");
    return CannotOpenError(path);
}

// What SQLite's answer means while the file is being opened.
Error OpenError(sqlite3* db, int rc, const wxString& path) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DamagedFileError(path);
    case SQLITE_AUTH:
        return BadPasswordError();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileInUseError(path);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return CannotOpenError(path);
    default:
        return ErrorFromSqlite(db, rc);
    }
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A log or journal with content beside the file: a session ended without closing it (or
// another connection is writing right now).
bool HasContent(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

long long FileSizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Creates the file and nothing else; fails when it exists (O_EXCL), so no file is overwritten.
int CreateEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

std::string QueryText(sqlite3* db, const char* sql, int& rc) {
    Statement stmt;
    std::string text;
    rc = stmt.TryPrepare(db, sql) ? SQLITE_OK : sqlite3_errcode(db);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt.Handle());
        if (rc == SQLITE_ROW) {
            if (const unsigned char* value = sqlite3_column_text(stmt.Handle(), 0))
                text = reinterpret_cast<const char*>(value);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    return text;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace

Error DamagedFileError(const wxString& path) {
    return Error(kErrDamaged,
                 "Cannot open database '" + path +
                     "'. It may not be a database that your application recognizes, or the file may "
                     "be corrupt.");
}

std::string FileUri(const wxString& path, const char* vfsName) {
    std::string absolute = path.utf8_string();
    if (absolute.empty() || absolute[0] != '/') {
        char* cwd = ::getcwd(nullptr, 0);
        absolute = std::string(cwd ? cwd : ".") + "/" + absolute;
        std::free(cwd);
    }
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : absolute) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    if (vfsName) {
        uri += "?vfs=";
        uri += vfsName;
    }
    return uri;
}

Connection::Connection() = default;

std::unique_ptr<Connection> Connection::Open(const wxString& path, const OpenOptions& options) {
    const std::string native = path.utf8_string();
    if (native.empty())
        throw FileNotFoundError(path);
    const bool wantProtected = options.create && !options.password.empty();
    std::unique_ptr<Connection> c(new Connection);
    c->path_ = path;
    c->readOnly_ = (options.readOnly || options.forRecovery) && !options.create;

    if (options.create) {
        if (FileExists(native))
            throw FileExistsError();
        cipher::ProtectedHeader header;
        if (wantProtected) {
            if (!cipher::ProtectedHeader::NewRandom(header))
                throw Error(kErrGeneric, "No random numbers are available to protect the file.");
            cipher::KeyMaterial key;
            if (!cipher::KeyMaterial::Derive(options.password.utf8_string(), header, key))
                throw Error(kErrGeneric, "The file protection could not be set up.");
            header.keyCheck = key.keyCheck;
            c->vfs_ = cipher::CipherVfs::Register(key, header);
            if (!c->vfs_)
                throw Error(kErrGeneric, "The file protection could not be set up.");
        }
        if (const int error = CreateEmptyFile(native))
            throw error == EEXIST ? FileExistsError() : CreateFailedError(path, error);
        c->heldFile_ = HoldFile(native);
        try {
            c->OpenHandle(path, options, wantProtected);
            c->Configure(options, false);
            // Write the first page now, so that the new file is a data file from the start.
            if (Exec(c->db_, "PRAGMA user_version = 0") != SQLITE_OK)
                throw ErrorFromSqlite(c->db_, sqlite3_extended_errcode(c->db_));
        } catch (...) {
            c->Close();
            ::unlink(native.c_str());
            ::unlink((native + "-wal").c_str());
            ::unlink((native + "-shm").c_str());
            throw;
        }
        return c;
    }

    if (!FileExists(native))
        throw FileNotFoundError(path);
    // The header is read through the process's held descriptor of the file, never through one
    // of its own that would close (and drop the locks of the file's other connections).
    c->heldFile_ = HoldFile(native);
    std::string start;
    if (!c->heldFile_ || !c->heldFile_->ReadStart(start, cipher::kHeaderSize))
        throw CannotOpenError(path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(start.data());
    bool isProtected = false;
    switch (cipher::ClassifyFileStart(bytes, start.size())) {
    case cipher::FileKind::PlainSqlite:
        break;
    case cipher::FileKind::Protected: {
        cipher::ProtectedHeader header;
        if (!cipher::ProtectedHeader::Parse(bytes, start.size(), header))
            throw DamagedFileError(path);
        if (options.password.empty())
            throw BadPasswordError();
        // A header with no whole page behind it is what is left of a cut file.
        if (header.pageSize == 0 ||
            FileSizeOf(native) < static_cast<long long>(cipher::kHeaderSize + header.pageSize))
            throw DamagedFileError(path);
        cipher::KeyMaterial key;
        if (!cipher::KeyMaterial::Derive(options.password.utf8_string(), header, key))
            throw DamagedFileError(path);
        if (!key.Matches(header))
            throw BadPasswordError();
        c->vfs_ = cipher::CipherVfs::Register(key, header);
        if (!c->vfs_)
            throw Error(kErrGeneric, "The file protection could not be set up.");
        isProtected = true;
        break;
    }
    case cipher::FileKind::Empty:
    case cipher::FileKind::Unknown:
        throw DamagedFileError(path);
    }
    if (c->readOnly_ && HasContent(native + "-journal"))
        c->RollBackHotJournal(options, !options.forRecovery);
    const bool leftUnclean = HasContent(native + "-wal") || HasContent(native + "-journal");
    c->OpenHandle(path, options, isProtected);
    c->Configure(options, leftUnclean);
    return c;
}

void Connection::OpenHandle(const wxString& path, const OpenOptions& options, bool protectedFile) {
    int flags =
        (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
    if (options.oneThreadAtATime)
        flags |= SQLITE_OPEN_NOMUTEX;
    const std::string uri = FileUri(path);
    const int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, protectedFile ? vfs_->Name() : nullptr);
    if (rc != SQLITE_OK) {
        Error e = OpenError(db_, rc, path);
        sqlite3_close(db_);
        db_ = nullptr;
        vfs_.reset();
        throw e;
    }
    // A file that may not be written opens for reading only: the connection says so, and every
    // record set on it is read-only, instead of each write failing on its own.
    if (sqlite3_db_readonly(db_, "main") == 1)
        readOnly_ = true;
}

void Connection::RollBackHotJournal(const OpenOptions& options, bool checkAfterwards) {
    // A read-only connection cannot undo what a crashed writer left half done (SQLite refuses it
    // the file instead): a writing connection of its own reads the file once, which rolls the
    // journal back, and then checks it, since the crash may have left more than the journal.
    // Where the file cannot be written, the read-only open below reports what it meets.
    const std::string native = path_.utf8_string();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(FileUri(path_).c_str(), &db, flags, vfs_ ? vfs_->Name() : nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    InstallDialect(db);
    int rc = SQLITE_OK;
    QueryText(db, "SELECT count(*) FROM sqlite_schema", rc);
    std::string verdict = "ok";
    // Checked only when the journal was rolled back here (a journal another program is still
    // writing stays, and is not this open's to judge).
    if (rc == SQLITE_OK && checkAfterwards && !HasContent(native + "-journal"))
        verdict = QueryText(db, "PRAGMA quick_check(1)", rc);
    sqlite3_close(db);
    if (!checkAfterwards)
        return;
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB ||
        (rc == SQLITE_OK && verdict != "ok")) {
        vfs_.reset();
        throw DamagedFileError(path_);
    }
}

void Connection::Abandon() {
    // A refused file is left as it is: no checkpoint writes a log into it.
    if (db_)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    readOnly_ = true;
    Close();
}

void Connection::WatchFileIdentity() {
    // Absolute, so that a later change of the working folder does not change what is looked at.
    wxFileName absolute(path_);
    absolute.MakeAbsolute();
    watchedPath_ = absolute.GetFullPath().utf8_string();
    struct stat st {};
    if (::stat(watchedPath_.c_str(), &st) != 0)
        return;
    fileDevice_ = static_cast<unsigned long long>(st.st_dev);
    fileInode_ = static_cast<unsigned long long>(st.st_ino);
    sqlite3_commit_hook(db_, &Connection::RefuseCommitToReplacedFile, this);
}

int Connection::RefuseCommitToReplacedFile(void* connection) {
    const auto* self = static_cast<const Connection*>(connection);
    struct stat st {};
    const bool same = ::stat(self->watchedPath_.c_str(), &st) == 0 &&
                      static_cast<unsigned long long>(st.st_dev) == self->fileDevice_ &&
                      static_cast<unsigned long long>(st.st_ino) == self->fileInode_;
    // Non-zero turns the commit into a rollback, which fails the statement.
    return same ? 0 : 1;
}

void Connection::Configure(const OpenOptions& options, bool leftUnclean) {
    auto fail = [this](int rc) {
        Error e = OpenError(db_, rc, path_);
        Abandon();
        throw e;
    };
    if (!readOnly_)
        WatchFileIdentity();
    networkFolder_ = options.inNetworkFolder ? options.inNetworkFolder(path_) : IsInNetworkFolder(path_);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    InstallDialect(db_);
    if (options.exclusive && Exec(db_, "PRAGMA locking_mode = EXCLUSIVE") != SQLITE_OK)
        fail(sqlite3_extended_errcode(db_));
    exclusive_ = options.exclusive;

    // A cut file names more pages than it has; SQLite refuses it unless the schema may be
    // written, which a read-only connection never does.
    if (options.forRecovery && Exec(db_, "PRAGMA writable_schema = ON") != SQLITE_OK)
        fail(sqlite3_extended_errcode(db_));

    // The first read: SQLite recovers a log or journal left by a crash before anything else
    // reads the file, and a file that is not a data file or is damaged fails here and not later.
    int rc = SQLITE_OK;
    QueryText(db_, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK)
        fail(rc);
    if (leftUnclean && options.checkAfterUncleanClose) {
        // Damage from the crash may sit in pages the first read does not touch.
        const std::string verdict = QueryText(db_, "PRAGMA quick_check(1)", rc);
        if (rc != SQLITE_OK)
            fail(rc);
        if (verdict != "ok")
            fail(SQLITE_CORRUPT);
    }
    if (readOnly_)
        return;

    ChooseJournalMode(options.busyTimeoutMs);
    if (options.exclusive) {
        // Take the lock now, so that nobody else opens the file while this connection has it.
        if (Exec(db_, "BEGIN EXCLUSIVE") != SQLITE_OK)
            fail(sqlite3_extended_errcode(db_));
        Exec(db_, "COMMIT");
    }
    if (leftUnclean && !networkFolder_) {
        // Fold what the crashed session left in the log into the file; other connections may
        // still read it, then this only does what it can.
        sqlite3_busy_timeout(db_, 0);
        Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    }
}

void Connection::ChooseJournalMode(int busyTimeoutMs) {
    auto fail = [this](const Error& e) {
        Abandon();
        throw e;
    };
    int rc = SQLITE_OK;
    const std::string mode = QueryText(db_, "PRAGMA journal_mode", rc);
    if (rc != SQLITE_OK)
        fail(OpenError(db_, rc, path_));
    if (networkFolder_) {
        // The rollback journal works through the network file system's locks, and the busy
        // timeout lets a second program wait for them. A file that an earlier open on a local
        // disk left in WAL mode goes back to the journal, which needs it to be the only
        // connection: a program that holds it open in WAL mode keeps this one out.
        if (mode == "wal") {
            const std::string now = QueryText(db_, "PRAGMA journal_mode = DELETE", rc);
            if (rc != SQLITE_OK || now == "wal")
                fail(Error(kErrFileInUse, "Could not use '" + path_ +
                                              "'; file already in use by a program that opened it in another "
                                              "way. Close the other programs that use it and try again."));
        }
        return;
    }
    if (mode == "wal")
        return;
    // A local file goes to WAL mode. That needs the file to itself: while others (programs in a
    // network folder that reach this disk through a share) hold it open, it keeps its journal.
    sqlite3_busy_timeout(db_, 0);
    QueryText(db_, "PRAGMA journal_mode = WAL", rc);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    if ((rc & 0xff) != SQLITE_BUSY && rc != SQLITE_OK)
        fail(OpenError(db_, rc, path_));
}

Connection::~Connection() {
    Close();
}

const char* Connection::VfsName() const {
    return vfs_ ? vfs_->Name() : cipher::CipherVfs::DefaultName();
}

void Connection::Close() {
    if (!db_) {
        vfs_.reset();
        heldFile_.reset();
        return;
    }
    // Kept statements would keep the connection from closing.
    idle_.clear();
    idleCount_ = 0;
    translations_.clear();
    tableKeys_.clear();
    if (!readOnly_) {
        // Never wait for other connections here: the last one to close removes the log.
        sqlite3_busy_timeout(db_, 0);
        Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    if (sqlite3_close(db_) != SQLITE_OK) {
        // Statements are still open: SQLite closes the connection when the last one ends, and
        // until then its files use the VFS, which must therefore stay registered.
        sqlite3_close_v2(db_);
        (void)vfs_.release();
        // The file's locks stay with those statements, so its descriptor stays open as well.
        (void)new std::shared_ptr<HeldFile>(std::move(heldFile_));
    }
    db_ = nullptr;
    vfs_.reset();
    heldFile_.reset();
}

namespace {

// Kept statements and translations above these counts are let go all at once: statements whose
// texts carry their values would otherwise pile up.
constexpr size_t kIdleStatementLimit = 64;
constexpr size_t kTranslationLimit = 512;

std::string LowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void Connection::CheckSchemaDependentCaches() {
    const char* locale = std::setlocale(LC_ALL, nullptr);
    Statement version = TakeStatement("PRAGMA schema_version");
    const int schemaVersion = version.Step() ? static_cast<int>(version.ColumnInt64(0)) : -1;
    ReturnStatement(std::move(version));
    if (schemaVersion != cachedSchemaVersion_ || cachedLocale_ != (locale ? locale : "")) {
        translations_.clear();
        tableKeys_.clear();
        // A kept statement describes its columns as they were when it was prepared until it is
        // next stepped: one prepared anew describes them as the schema has them now.
        idle_.clear();
        idleCount_ = 0;
        cachedSchemaVersion_ = schemaVersion;
        cachedLocale_ = locale ? locale : "";
        ++schemaGeneration_;
    }
}

unsigned Connection::SchemaGeneration() {
    CheckSchemaDependentCaches();
    return schemaGeneration_;
}

std::string Connection::Translate(const wxString& jetSql) {
    CheckSchemaDependentCaches();
    const std::string jet = jetSql.utf8_string();
    const auto found = translations_.find(jet);
    if (found != translations_.end())
        return found->second;
    std::string sql = TranslateStatement(db_, jetSql);
    if (translations_.size() >= kTranslationLimit)
        translations_.clear();
    translations_.emplace(jet, sql);
    return sql;
}

long Connection::Execute(const wxString& jetSql) {
    if (IsJetDdl(jetSql.utf8_string()))
        return ExecuteStatement(db_, jetSql);
    return ExecuteTranslated(db_, Translate(jetSql));
}

Statement Connection::TakeStatement(const std::string& sql) {
    const auto found = idle_.find(sql);
    if (found != idle_.end() && !found->second.empty()) {
        Statement statement = std::move(found->second.back());
        found->second.pop_back();
        --idleCount_;
        return statement;
    }
    return Statement(db_, sql);
}

void Connection::ReturnStatement(Statement&& statement) noexcept {
    if (!statement.IsPrepared() || statement.Database() != db_)
        return;
    try {
        statement.Reset();
        if (idleCount_ >= kIdleStatementLimit) {
            idle_.clear();
            idleCount_ = 0;
        }
        idle_[statement.Sql()].push_back(std::move(statement));
        ++idleCount_;
    } catch (...) {
        // Without room to keep it the statement is simply finalised.
    }
}

const TableKey& Connection::KeyOfTable(const std::string& name) {
    CheckSchemaDependentCaches();
    const std::string lookup = LowerAscii(name);
    const auto found = tableKeys_.find(lookup);
    if (found != tableKeys_.end())
        return found->second;
    TableKey key;
    Statement master(db_,
                     "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    master.BindText(1, name);
    if (master.Step()) {
        key.exists = true;
        key.table = master.ColumnUtf8(0);
        std::string sql = master.ColumnUtf8(1);
        for (char& c : sql)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        key.withoutRowid = sql.find("WITHOUT ROWID") != std::string::npos;
        key.autoIncrement = sql.find("AUTOINCREMENT") != std::string::npos;
        std::string quoted = "\"";
        for (char c : key.table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        Statement info(db_, "PRAGMA table_info(" + quoted + "\")");
        int keys = 0;
        std::string keyName, keyType;
        while (info.Step()) {
            if (info.ColumnInt64(5) > 0) {
                ++keys;
                keyName = info.ColumnUtf8(1);
                keyType = LowerAscii(info.ColumnUtf8(2));
            }
        }
        key.keyColumn = keys == 1 && keyType == "integer" ? keyName : std::string();
        if (key.keyColumn.empty())
            key.autoIncrement = false;
    }
    return tableKeys_.emplace(lookup, std::move(key)).first->second;
}

} // namespace jet
