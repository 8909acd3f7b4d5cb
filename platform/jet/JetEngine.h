#pragma once
// The data engine under the DAO and ADO layers: one SQLite connection to a data file that speaks
// the Jet dialect. It opens plain and password-protected files, registers the Jet functions and
// the Unicode case-insensitive collation, translates Jet SQL into SQLite's, runs Jet DDL, and
// maps SQLite's failures to Jet's error numbers (jet::Error).
#include "platform/jet/JetError.h"

#include <memory>
#include <string>
#include <wx/string.h>

struct sqlite3;

namespace jet {

struct OpenOptions {
    bool readOnly = false;
    bool exclusive = false;
    bool create = false;   // create a new empty data file; fails when the file exists
    wxString password;     // empty: none
};

class Connection {
public:
    // Opens a data file. Throws Error: 3024 missing file, 3031 wrong or missing password,
    // 3049 not a data file or damaged, 3051 cannot open.
    static std::unique_ptr<Connection> Open(const wxString& path, const OpenOptions& options = OpenOptions());
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return db_; }
    const wxString& Path() const { return path_; }
    bool IsReadOnly() const { return readOnly_; }

    // Turns one statement of the Jet dialect (SELECT, INSERT, UPDATE, DELETE) into SQLite's.
    // SQLite's own SQL passes through unchanged. Throws Error on text it cannot read.
    std::string Translate(const wxString& jetSql);
    // Runs one statement of the Jet dialect, DDL included; answers the rows it changed.
    long Execute(const wxString& jetSql);

    // Checkpoints and closes; no -wal or -shm file stays behind.
    void Close();

private:
    Connection() = default;
    sqlite3* db_ = nullptr;
    wxString path_;
    bool readOnly_ = false;
};

} // namespace jet
