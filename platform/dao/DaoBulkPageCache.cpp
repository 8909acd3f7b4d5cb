/*
 * Raises SQLite's cache_size on an open connection in the constructor and puts the earlier setting
 * back in the destructor. The database object must outlive the scope, though it may be closed
 * before the scope ends.
 */
#include "platform/dao/DaoBulkPageCache.h"

#include "platform/dao/DaoDatabase.h"

#include <sqlite3.h>
#include <string>

namespace {

long long PragmaValue(sqlite3* handle, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    long long value = 0;
    if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // Needed after a failed step too; finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    return value;
}

void SetCacheSize(sqlite3* handle, long long size) {
    sqlite3_exec(handle, ("PRAGMA cache_size = " + std::to_string(size)).c_str(), nullptr, nullptr, nullptr);
}

} // namespace

CDaoBulkPageCache::CDaoBulkPageCache(CDaoDatabase* database) : database_(database) {
    if (!database_ || !database_->IsOpen())
        return;
    sqlite3* handle = database_->GetHandle();
    before_ = PragmaValue(handle, "PRAGMA cache_size");
    // A positive size counts pages, a negative one KiB; a cache as large already stays.
    const long long kib = before_ < 0 ? -before_ : before_ * PragmaValue(handle, "PRAGMA page_size") / 1024;
    // For example, 2000 pages of 4096 bytes are 8000 KiB, below 65536, so the cache is raised.
    if (kib >= kKiB)
        return;
    SetCacheSize(handle, -kKiB);
    raised_ = true;
}

CDaoBulkPageCache::~CDaoBulkPageCache() {
    if (raised_ && database_->IsOpen())
        SetCacheSize(database_->GetHandle(), before_);
}
