#include "platform/jet/JetEngine.h"

#include "platform/jet/JetDialect.h"

#include <sqlite3.h>

namespace jet {

// First form: a plain SQLite connection without translation. The dialect, the functions, the
// DDL and the password support replace it.
std::unique_ptr<Connection> Connection::Open(const wxString& path, const OpenOptions& options) {
    std::unique_ptr<Connection> c(new Connection);
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (options.create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.utf8_str(), &c->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        Error e = ErrorFromSqlite(c->db_, rc);
        sqlite3_close(c->db_);
        c->db_ = nullptr;
        throw e;
    }
    sqlite3_busy_timeout(c->db_, 5000);
    InstallDialect(c->db_);
    c->path_ = path;
    c->readOnly_ = options.readOnly;
    return c;
}

Connection::~Connection() { Close(); }

void Connection::Close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

std::string Connection::Translate(const wxString& jetSql) { return TranslateStatement(db_, jetSql); }

long Connection::Execute(const wxString& jetSql) { return ExecuteStatement(db_, jetSql); }

} // namespace jet
