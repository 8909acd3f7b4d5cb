#include "platform/jet/JetError.h"

#include <sqlite3.h>

namespace jet {

Error ErrorFromSqlite(sqlite3* db, int rc, const std::string& sql) {
    const wxString message = wxString::FromUTF8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return Error(kErrDuplicateKey,
                         "The changes you requested to the table were not successful because they would create "
                         "duplicate values in the index, primary key, or relationship.");
        return Error(kErrGeneric, message);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error(kErrDamaged, "The database has been placed in a state that prevents it from being opened or "
                                  "locked, or it is damaged.");
    case SQLITE_FULL:
        return Error(kErrDiskFull, "Disk or network error.");
    case SQLITE_READONLY:
        return Error(kErrReadOnly, "Cannot update. Database or object is read-only.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(kErrLocked, "Could not update; currently locked.");
    case SQLITE_CANTOPEN:
        return Error(kErrCannotOpen, "The Microsoft Jet database engine cannot open the file.");
    default:
        return Error(kErrGeneric, message);
    }
}

} // namespace jet
