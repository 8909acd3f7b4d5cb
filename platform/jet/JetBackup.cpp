#include "platform/jet/JetBackup.h"

#include "platform/jet/CipherVfs.h"
#include "platform/jet/HeldFiles.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetMaintenance.h"
#include "platform/jet/PageCipher.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

void RemoveWithCompanions(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        ::unlink((path + suffix).c_str());
}

void SyncPath(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The plain header at the start of a protected file.
bool ReadProtectedHeader(const std::string& path, cipher::ProtectedHeader& header) {
    // Through the descriptor the open connection holds: closing one of its own would drop that
    // connection's locks on the file.
    const std::shared_ptr<HeldFile> file = HoldFile(path);
    std::string bytes;
    if (!file || !file->ReadStart(bytes, cipher::kHeaderSize))
        return false;
    return cipher::ProtectedHeader::Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                          header);
}

Error CopyError(sqlite3* db, int code) {
    if ((code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_IOERR)
        return Error(kErrDiskFull, "Disk or network error.");
    return ErrorFromSqlite(db, code);
}

// Closes the target connection however the copy ends.
struct TargetHandle {
    sqlite3* db = nullptr;
    ~TargetHandle() {
        if (db)
            sqlite3_close_v2(db);
    }
};

} // namespace

void BackupDataFile(const wxString& source, const wxString& target, const wxString& password) {
    const std::string targetPath = target.utf8_string();
    if (FileExists(targetPath))
        throw Error(kErrDatabaseExists, "Database already exists.");
    OpenOptions options;
    options.password = password;
    std::unique_ptr<Connection> in = Connection::Open(source, options);

    // The copy of a protected file is protected with the same key and header: the password that
    // opens the data file opens its copy.
    std::unique_ptr<cipher::CipherVfs> vfs;
    if (in->IsProtected()) {
        cipher::ProtectedHeader header;
        cipher::KeyMaterial key;
        if (!ReadProtectedHeader(in->Path().utf8_string(), header) ||
            !cipher::KeyMaterial::Derive(password.utf8_string(), header, key) || !key.Matches(header))
            throw Error(kErrGeneric, "The file protection could not be set up.");
        vfs = cipher::CipherVfs::Register(key, header);
        if (!vfs)
            throw Error(kErrGeneric, "The file protection could not be set up.");
    }

    const wxString work = CompactionWorkName(target);
    if (work.empty())
        throw Error(kErrCannotOpen,
                    "Cannot create a file in the folder '" + wxString::FromUTF8(FolderOf(targetPath)) + "'.");
    const std::string workPath = work.utf8_string();
    try {
        TargetHandle out;
        const std::string uri = FileUri(work, vfs ? vfs->Name() : cipher::CipherVfs::DefaultName());
        int rc = sqlite3_open_v2(uri.c_str(), &out.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK)
            throw Error(kErrCannotOpen, "Cannot write the file '" + target + "'.");
        // A new file that is thrown away when the copy fails needs no journal of its own.
        sqlite3_exec(out.db, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(out.db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(out.db, "main", in->Handle(), "main");
        if (!backup)
            throw CopyError(out.db, sqlite3_extended_errcode(out.db));
        // One step: the source stays read-locked for the whole copy, so the copy is one state of it.
        do {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            throw CopyError(out.db, sqlite3_extended_errcode(out.db));
        if (sqlite3_close(out.db) != SQLITE_OK)
            throw Error(kErrDiskFull, "Disk or network error.");
        out.db = nullptr;
        in->Close();
        vfs.reset();
        // The copy must open with the password before it takes its name.
        Connection::Open(work, options)->Close();
    } catch (...) {
        RemoveWithCompanions(workPath);
        throw;
    }
    SyncPath(workPath, false);
    // The name is given without replacing a file that took it meanwhile; file systems without
    // hard links get a check and a rename.
    bool named = ::link(workPath.c_str(), targetPath.c_str()) == 0;
    int error = named ? 0 : errno;
    if (!named && error != EEXIST && !FileExists(targetPath)) {
        named = ::rename(workPath.c_str(), targetPath.c_str()) == 0;
        error = named ? 0 : errno;
    }
    if (!named) {
        RemoveWithCompanions(workPath);
        if (error == EEXIST)
            throw Error(kErrDatabaseExists, "Database already exists.");
        throw Error(kErrCannotOpen, "Cannot write the file '" + target + "'.");
    }
    ::unlink(workPath.c_str());
    SyncPath(FolderOf(targetPath), true);
}

} // namespace jet
