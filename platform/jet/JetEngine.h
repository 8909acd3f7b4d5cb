#pragma once
// Connection: the data engine under the DAO and ADO layers, one SQLite connection to a data file that speaks
// the Jet dialect. It opens plain and password-protected files, registers the Jet functions and
// the Unicode case-insensitive collation, translates Jet SQL into SQLite's, runs Jet DDL, and
// maps SQLite's failures to Jet's error numbers (jet::Error).
#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/NetworkFolders.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include <wx/string.h>

struct sqlite3;

namespace jet {

class HeldFile;

namespace cipher {
class CipherVfs;
}

struct OpenOptions {
    bool readOnly = false;
    bool exclusive = false;   // no other connection may open the file while this one is open
    bool create = false;      // create a new empty data file (protected when a password is given);
                              // fails with 3204 when the file exists
    wxString password;        // empty: none; ignored for a file that has no password
    int busyTimeoutMs = 5000; // how long to wait for a lock another connection holds
    // Runs SQLite's quick check when the file was not closed cleanly (a log or a journal was
    // left behind), so that damage the first read does not touch is found at the open (3049).
    bool checkAfterUncleanClose = false;
    // Opens a damaged file read-only to copy out what can still be read: the page count of a
    // cut file is taken from its size instead of refusing the file.
    bool forRecovery = false;
    // Whether the file lies in a network folder, where it takes the rollback journal.
    NetworkFolderQuestion inNetworkFolder = IsInNetworkFolder;
    // The connection is used by one thread at a time: SQLite's own serialising of its calls is
    // left out (every call a walk makes would take and give back its mutex).
    bool oneThreadAtATime = false;
};

// How a table names its rows: its INTEGER PRIMARY KEY column (empty when rows have only the
// row id) and whether it counts with AUTOINCREMENT.
struct TableKey {
    bool exists = false;
    bool withoutRowid = false;
    std::string table; // as the schema spells it
    std::string keyColumn;
    bool autoIncrement = false;
};

class Connection {
public:
    // Opens a data file: in WAL mode on a local disk, with the rollback journal in a network
    // folder (the options' inNetworkFolder), where the log's shared memory does not work. Throws Error: 3024
    // missing file, 3031 wrong or missing password, 3049 not a data file or damaged, 3045 opened exclusively
    // elsewhere, 3051 cannot open, 3204 (create) the file exists. Each thread opens its own connection.
    static std::unique_ptr<Connection> Open(const wxString& path, const OpenOptions& options = OpenOptions());
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return db_; }
    const wxString& Path() const { return path_; }
    bool IsReadOnly() const { return readOnly_; }
    // Whether the connection keeps every other connection out of the file.
    bool IsExclusive() const { return exclusive_; }
    bool IsProtected() const { return vfs_ != nullptr; }
    // Whether the file lies in a network folder and therefore uses the rollback journal.
    bool InNetworkFolder() const { return networkFolder_; }
    // The name of the SQLite VFS the connection uses (a file URI names it for ATTACH).
    const char* VfsName() const;

    // Turns one statement of the Jet dialect (SELECT, INSERT, UPDATE, DELETE) into SQLite's.
    // SQLite's own SQL passes through unchanged. Throws Error on text it cannot read.
    std::string Translate(const wxString& jetSql);
    // Runs one statement of the Jet dialect, DDL included; answers the rows it changed.
    long Execute(const wxString& jetSql);

    // Statements the layers above run again and again stay prepared: TakeStatement answers one
    // prepared and reset (a kept one when there is one, else a new one; throws Error), and
    // ReturnStatement keeps it for the next TakeStatement of the same text. SQLite prepares a
    // kept statement anew by itself after a schema change.
    Statement TakeStatement(const std::string& sql);
    void ReturnStatement(Statement&& statement) noexcept;
    // The key of a table (found case-insensitively), kept until the schema changes.
    const TableKey& KeyOfTable(const std::string& table);
    // A number that changes whenever the schema (or the locale the translations read) changed
    // since it was last asked, so that the layers above can keep what they derive from the
    // schema as long as it stays the same.
    unsigned SchemaGeneration();
    // Where the layer above keeps what it derives from this connection's statements (the record
    // sets' column descriptions), so that it lives and dies with the connection; empty at first.
    std::shared_ptr<void>& LayerData() { return layerData_; }

    // Checkpoints and closes; no -wal or -shm file stays behind when it was the file's last
    // connection. Safe to call twice.
    void Close();

private:
    Connection();
    void OpenHandle(const wxString& path, const OpenOptions& options, bool protectedFile);
    void Configure(const OpenOptions& options, bool leftUnclean);
    void RollBackHotJournal(const OpenOptions& options, bool checkAfterwards);
    void ChooseJournalMode(int busyTimeoutMs);
    void Abandon();
    // Remembers which file the path names now, and refuses every later commit once the path
    // names another file (or none): a compaction or restore of another program put a new file
    // in its place, and what this connection would write would go into the old one, out of sight.
    void WatchFileIdentity();
    static int RefuseCommitToReplacedFile(void* connection);

    // Forgets the translations and table keys when the schema or the locale (whose date forms
    // the translation reads) changed since they were made.
    void CheckSchemaDependentCaches();

    sqlite3* db_ = nullptr;
    // Prepared statements kept for reuse, by SQL text, and how many there are.
    std::unordered_map<std::string, std::vector<Statement>> idle_;
    size_t idleCount_ = 0;
    // Translations of Jet text and table keys, valid for one schema version and locale.
    std::unordered_map<std::string, std::string> translations_;
    std::unordered_map<std::string, TableKey> tableKeys_;
    int cachedSchemaVersion_ = -1;
    unsigned schemaGeneration_ = 0;
    std::shared_ptr<void> layerData_;
    std::string cachedLocale_;
    std::unique_ptr<cipher::CipherVfs> vfs_;
    // The process's descriptor of the file, kept while this connection is open (HeldFiles.h).
    std::shared_ptr<HeldFile> heldFile_;
    wxString path_;
    bool readOnly_ = false;
    bool exclusive_ = false;
    bool networkFolder_ = false;
    std::string watchedPath_;
    unsigned long long fileDevice_ = 0;
    unsigned long long fileInode_ = 0;
};

// One of the connection's kept statements for the length of a scope: taken at construction and
// handed back when the scope ends, by an exception too, so that a statement run again and again
// is prepared once per connection.
class KeptStatement {
public:
    KeptStatement(Connection& connection, const std::string& sql)
        : connection_(connection), statement_(connection.TakeStatement(sql)) {}
    ~KeptStatement() { connection_.ReturnStatement(std::move(statement_)); }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    Statement& operator*() { return statement_; }
    Statement* operator->() { return &statement_; }

private:
    Connection& connection_;
    Statement statement_;
};

// Jet's 3049 error for a file that is not a data file or is damaged.
Error DamagedFileError(const wxString& path);

// The file URI SQLite opens for `path` (absolute, every special character escaped), naming the
// VFS when one is given.
std::string FileUri(const wxString& path, const char* vfsName = nullptr);

} // namespace jet
