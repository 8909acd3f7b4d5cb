#include "platform/dao/DaoReadTransaction.h"

#include "platform/dao/DaoDatabase.h"

#include <map>
#include <mutex>
#include <sqlite3.h>

namespace {

// The held read of a database: how many scopes want it, and whether its BEGIN is open.
struct HeldRead {
    int scopes = 0;
    bool open = false;
};

std::mutex& HeldReadsLock() {
    static std::mutex lock;
    return lock;
}

// By database; a database is in it only while a scope holds its read.
std::map<const CDaoDatabase*, HeldRead>& HeldReads() {
    static std::map<const CDaoDatabase*, HeldRead> reads;
    return reads;
}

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
    const std::lock_guard<std::mutex> guard(HeldReadsLock());
    HeldRead& read = HeldReads()[database_];
    if (++read.scopes == 1)
        Begin(*database_, read);
}

CDaoReadTransaction::~CDaoReadTransaction() {
    if (!database_)
        return;
    const std::lock_guard<std::mutex> guard(HeldReadsLock());
    const auto found = HeldReads().find(database_);
    if (found == HeldReads().end() || --found->second.scopes > 0)
        return;
    End(*database_, found->second);
    HeldReads().erase(found);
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
    const std::lock_guard<std::mutex> guard(HeldReadsLock());
    if (const auto found = HeldReads().find(&database); found != HeldReads().end())
        End(database, found->second);
}

void ResumeHeldRead(CDaoDatabase& database) {
    const std::lock_guard<std::mutex> guard(HeldReadsLock());
    if (const auto found = HeldReads().find(&database); found != HeldReads().end())
        Begin(database, found->second);
}

bool ForgetHeldRead(CDaoDatabase& database) {
    const std::lock_guard<std::mutex> guard(HeldReadsLock());
    const auto found = HeldReads().find(&database);
    if (found == HeldReads().end())
        return false;
    const bool open = found->second.open;
    found->second.open = false;
    return open;
}

} // namespace dao
