#include "platform/dao/DaoReadTransaction.h"

#include "platform/dao/DaoDatabase.h"

#include <sqlite3.h>

namespace dao {

struct HeldReadAccess {
    static HeldRead& Of(CDaoDatabase& database) { return database.m_heldRead; }
};

} // namespace dao

namespace {

using dao::HeldRead;
using dao::HeldReadAccess;

sqlite3* HandleOf(const CDaoDatabase& database) {
    return database.IsOpen() ? database.GetHandle() : nullptr;
}

void End(const CDaoDatabase& database, HeldRead& read) {
    if (!read.open)
        return;
    read.open = false;
    // A read ends without a word: it changed nothing that could be lost.
    if (sqlite3* db = HandleOf(database); db && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void Begin(const CDaoDatabase& database, HeldRead& read) {
    sqlite3* db = HandleOf(database);
    if (read.scopes == 0 || read.open || !db || database.InTransaction() || !sqlite3_get_autocommit(db))
        return;
    read.open = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

CDaoReadTransaction::CDaoReadTransaction(CDaoDatabase* database) : database_(database) {
    if (!database_)
        return;
    HeldRead& read = HeldReadAccess::Of(*database_);
    if (++read.scopes == 1)
        Begin(*database_, read);
}

CDaoReadTransaction::~CDaoReadTransaction() {
    if (!database_)
        return;
    HeldRead& read = HeldReadAccess::Of(*database_);
    if (read.scopes == 0 || --read.scopes > 0)
        return;
    End(*database_, read);
}

CDaoHeldReadPause::CDaoHeldReadPause(CDaoDatabase* database) : database_(database) {
    if (database_)
        dao::PauseHeldRead(*database_);
}

CDaoHeldReadPause::~CDaoHeldReadPause() {
    if (database_)
        dao::ResumeHeldRead(*database_);
}

namespace dao {

void PauseHeldRead(CDaoDatabase& database) {
    // A record set's walk in order is a statement stopped between rows, which holds its own read
    // of the file past the end of the held one.
    database.EndRecordsetReads();
    End(database, HeldReadAccess::Of(database));
}

void ResumeHeldRead(CDaoDatabase& database) {
    Begin(database, HeldReadAccess::Of(database));
}

bool ForgetHeldRead(CDaoDatabase& database) {
    HeldRead& read = HeldReadAccess::Of(database);
    const bool open = read.open;
    read.open = false;
    return open;
}

} // namespace dao
