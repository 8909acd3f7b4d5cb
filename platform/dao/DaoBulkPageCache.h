#pragma once
// A larger page cache on the data file's connection for the length of a scope that adds many
// rows in one transaction (an import, a merge): the index pages the new rows go into stay in
// memory instead of being written out to the log and read back before the commit. The
// connection's own size comes back at the end of the scope.
class CDaoDatabase;

class CDaoBulkPageCache {
public:
    explicit CDaoBulkPageCache(CDaoDatabase* database);
    ~CDaoBulkPageCache();
    CDaoBulkPageCache(const CDaoBulkPageCache&) = delete;
    CDaoBulkPageCache& operator=(const CDaoBulkPageCache&) = delete;

    // The size of the cache while a scope holds it, in KiB.
    static constexpr long long kKiB = 64 * 1024;

private:
    CDaoDatabase* database_;
    long long before_ = 0; // the connection's cache_size setting, as SQLite gives it
    bool raised_ = false;
};
