/*
 * Keeps the user accounts in one table of a SQLite database, opened through the encrypting VFS,
 * and holds the store that the program shares. Ids double as list positions: InsertUser gives a
 * new row the count as its id and DeleteUser closes the gap, both inside a transaction. Statement
 * and Exec treat a missing database as a failure, so a store that could not be opened answers
 * false or a count of 0. The functions at the end create the shared store on first use, from the
 * name set before, and guard it with one mutex.
 */
#include "data/users/UserStore.h"

#include "platform/registry/Registry.h"
#include "data/users/SectorCipher.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace {

const char kCreateTable[] =
    "CREATE TABLE login ( id INTEGER, name TEXT, hash BLOB, data TEXT, root INTEGER );";

// A compiled statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        // A null database and SQL that does not compile both end as a null statement, which the
        // bool test reports; the destructor may pass it on, as sqlite3_finalize ignores null.
        if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

    bool BindText(int index, const wxString& text) {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        return sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.length()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool BindText(int index, const std::string& text) {
        return sqlite3_bind_text(m_stmt, index, text.c_str(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // The data() of an empty vector may be null, and a null pointer would be bound as NULL
    // whatever the length.
    bool BindBlob(int index, const PasswordHashBytes& bytes) {
        // An empty blob, not NULL, for a user without a password yet.
        return sqlite3_bind_blob(m_stmt, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                 static_cast<int>(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool BindInt64(int index, std::int64_t value) {
        return sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Columns of `SELECT *` from `login`, by position.
enum Column { kId = 0, kName = 1, kHash = 2, kData = 3, kRoot = 4 };

// SQLite gives a null pointer for an empty blob as it does for NULL; both leave the hash empty, so
// that VerifyPassword refuses every password.
void ReadHash(sqlite3_stmt* stmt, PasswordHashBytes& hash) {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, kHash));
    const int size = sqlite3_column_bytes(stmt, kHash);
    hash.assign(bytes, bytes + (bytes ? size : 0));
}

void ReadRightsText(sqlite3_stmt* stmt, std::string& text) {
    const auto* letters = reinterpret_cast<const char*>(sqlite3_column_text(stmt, kData));
    text = letters ? std::string(letters) : std::string();
    if (text.size() > kMaxRightsTextLength)
        text.resize(kMaxRightsTextLength);
}

wxString& StoreFileName() {
    static wxString name;
    return name;
}

std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<CUserStore>& TheStore() {
    static std::unique_ptr<CUserStore> store;
    return store;
}

} // namespace

CUserStore::CUserStore(const wxString& fileName) {
    if (Open(fileName))
        CreateTable();
}

CUserStore::~CUserStore() {
    if (m_db)
        sqlite3_close(m_db);
}

bool CUserStore::Open(const wxString& fileName) {
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_count = 0;
    // The store's files never go through the plain file layer.
    InstallSectorEncryption();
    const char* vfs = SectorVfsName();
    if (!vfs)
        return false;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileName.utf8_str().data(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    if (rc != SQLITE_OK) {
        // A failed sqlite3_open_v2 usually hands out a handle too, and that one has to be closed
        // as well.
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, 2000);
    // A rollback journal beside the file (the layer offers no shared memory for a log), and
    // temporary tables in memory, so that they never reach the disk at all.
    Exec("PRAGMA journal_mode=DELETE;");
    Exec("PRAGMA temp_store=MEMORY;");
    // In a new file the table is not there yet: the query does not compile and the count stays 0.
    CountUsers();
    return true;
}

// A successful sqlite3_open_v2 does not prove the file readable; a wrong key first shows when a
// query needs the schema. An empty schema still yields a row, holding 0, and counts as readable.
bool CUserStore::IsReadable() {
    Statement schema(m_db, "SELECT COUNT(*) FROM sqlite_master;");
    return schema && sqlite3_step(schema.get()) == SQLITE_ROW;
}

bool CUserStore::Exec(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool CUserStore::CreateTable() {
    Statement exists(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'login';");
    if (exists && sqlite3_step(exists.get()) == SQLITE_ROW)
        return true;
    return Exec(kCreateTable);
}

// On failure the last known count is returned, not an error.
std::int64_t CUserStore::CountUsers() {
    Statement count(m_db, "SELECT COUNT( * ) FROM login;");
    if (count && sqlite3_step(count.get()) == SQLITE_ROW)
        m_count = sqlite3_column_int64(count.get(), 0);
    return m_count;
}

std::int64_t CUserStore::GetCount() {
    return CountUsers();
}

bool CUserStore::GetUserByIndex(std::int64_t id, CUserRecord& record) {
    return ReadUser(id, record);
}

bool CUserStore::ReadUser(std::int64_t id, CUserRecord& record) {
    Statement read(m_db, "SELECT * FROM login WHERE id = " + std::to_string(id) + ";");
    if (!read || sqlite3_step(read.get()) != SQLITE_ROW)
        return false;
    sqlite3_stmt* stmt = read.get();
    // A table with fewer columns leaves the matching fields of the record as the caller passed
    // them.
    const int columns = sqlite3_column_count(stmt);
    if (columns > kName) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, kName));
        record.name = name ? wxString::FromUTF8(name) : wxString();
    }
    if (columns > kHash)
        ReadHash(stmt, record.hash);
    if (columns > kData)
        ReadRightsText(stmt, record.rightsText);
    if (columns > kRoot)
        record.root = sqlite3_column_int(stmt, kRoot) != 0;
    return true;
}

bool CUserStore::FindUserByName(const wxString& name, PasswordHashBytes* hash, bool* root) {
    return FindUserByNameWithRights(name, hash, nullptr, root);
}

bool CUserStore::FindUserByNameWithRights(const wxString& name, PasswordHashBytes* hash,
                                          std::string* rightsText, bool* root, std::int64_t* id) {
    // The name is bound, not pasted into the SQL, so quotes in it are plain characters. The
    // comparison is exact, case included. Without a match the outputs keep their values.
    Statement find(m_db, "SELECT * FROM login WHERE name = ?;");
    if (!find || !find.BindText(1, name) || sqlite3_step(find.get()) != SQLITE_ROW)
        return false;
    sqlite3_stmt* stmt = find.get();
    if (id)
        *id = sqlite3_column_int64(stmt, kId);
    if (hash)
        ReadHash(stmt, *hash);
    if (rightsText)
        ReadRightsText(stmt, *rightsText);
    if (root)
        *root = sqlite3_column_int(stmt, kRoot) != 0;
    return true;
}

bool CUserStore::UpdateUser(std::int64_t id, const CUserRecord& record) {
    return WriteUser(id, record);
}

bool CUserStore::WriteUser(std::int64_t id, const CUserRecord& record) {
    Statement write(m_db, "UPDATE login SET name = ?, hash = ?, data = ?, root = ? WHERE id = " +
                              std::to_string(id) + ";");
    return write && write.BindText(1, record.name) && write.BindBlob(2, record.hash) &&
           write.BindText(3, record.rightsText) && write.BindInt64(4, record.root ? 1 : 0) &&
           sqlite3_step(write.get()) == SQLITE_DONE;
}

bool CUserStore::AddUser(const CUserRecord& record) {
    return InsertUser(record);
}

bool CUserStore::InsertUser(const CUserRecord& record) {
    // The name test, the count and the insert see one state of the file, also when a second
    // program works on the same store.
    if (!Exec("BEGIN IMMEDIATE;"))
        return false;
    bool ok = false;
    if (!FindUserByName(record.name, nullptr, nullptr)) {
        // With ids 0 to 2 the count is 3, which is the next free id as long as the ids have no
        // gaps.
        const std::int64_t id = CountUsers();
        Statement insert(m_db, "INSERT INTO login VALUES ( ?, ?, ?, ?, ? );");
        ok = insert && insert.BindInt64(1, id) && insert.BindText(2, record.name) &&
             insert.BindBlob(3, record.hash) && insert.BindText(4, record.rightsText) &&
             insert.BindInt64(5, record.root ? 1 : 0) && sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    if (ok && Exec("COMMIT;")) {
        ++m_count;
        return true;
    }
    // Needed after a failed COMMIT too, which can leave the transaction open.
    Exec("ROLLBACK;");
    return false;
}

bool CUserStore::DeleteUserByIndex(std::int64_t id) {
    return DeleteUser(id);
}

bool CUserStore::DeleteUser(std::int64_t id) {
    // Both statements or neither: the ids keep matching the list positions.
    if (!Exec("BEGIN IMMEDIATE;"))
        return false;
    // With ids 0 to 3, deleting 1 turns 2 into 1 and 3 into 2. Shifting first would give two rows
    // the id 1 and delete both. The change count is read before the shift, which sets it anew, and
    // turns an unknown id into a failure.
    const std::string n = std::to_string(id);
    const bool ok = Exec(("DELETE FROM login WHERE id = " + n + ";").c_str()) && sqlite3_changes(m_db) > 0 &&
                    Exec(("UPDATE login SET id = id - 1 WHERE id > " + n + ";").c_str()) && Exec("COMMIT;");
    if (!ok) {
        Exec("ROLLBACK;");
        return false;
    }
    --m_count;
    return true;
}

void SetStoreFileName(const wxString& fileName) {
    // A store that is already open keeps its file; the new name counts from the next GetUserStore
    // after CloseUserStore.
    std::lock_guard<std::mutex> guard(StoreMutex());
    StoreFileName() = fileName;
}

const wxString& GetStoreFileName() {
    return StoreFileName();
}

wxString DefaultStoreFileName() {
    const wxString hive = registry::HiveFilePath(registry::HKEY_CURRENT_USER);
    // The search runs from the end: "/a/b/hive" gives "/a/b/users.store", and a path without a
    // slash gives "./users.store".
    const int slash = hive.Find('/', true);
    return (slash == wxNOT_FOUND ? wxString(".") : hive.Left(slash)) + "/users.store";
}

CUserStore& GetUserStore() {
    std::lock_guard<std::mutex> guard(StoreMutex());
    std::unique_ptr<CUserStore>& store = TheStore();
    // A store whose file failed to open is kept too, so the open is not tried again until after
    // CloseUserStore.
    if (!store)
        store = std::make_unique<CUserStore>(StoreFileName());
    return *store;
}

bool IsUserStoreOpen() {
    std::lock_guard<std::mutex> guard(StoreMutex());
    return TheStore() != nullptr;
}

void CloseUserStore() {
    // This destroys the store, so references obtained from GetUserStore must not be used
    // afterwards.
    std::lock_guard<std::mutex> guard(StoreMutex());
    TheStore().reset();
}
