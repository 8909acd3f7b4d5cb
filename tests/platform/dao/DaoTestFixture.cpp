/*
 * Builds the small SQLite file of the DAO tests and gives them a way to it that bypasses the layer
 * under test. The constructor writes the tables with raw SQL and then opens db on the same path.
 * Each raw helper opens a connection of its own and closes it before returning, so it sees only
 * what has been committed. Failures are reported to the running test without stopping it.
 */
#include "tests/platform/dao/DaoTestFixture.h"

#include <sqlite3.h>

namespace dao_test {

const char* const kItemSelect =
    "SELECT [Items].*, Rooms.RoomName FROM ([Items] LEFT JOIN Rooms ON [Items].RoomID = Rooms.RoomID)";

namespace {

struct RawDb {
    explicit RawDb(const wxString& path) {
        if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
        // Waits up to 5000 ms for a lock held by another connection, such as the fixture's db,
        // before giving up.
        sqlite3_busy_timeout(db, 5000);
    }
    ~RawDb() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

} // namespace

void RawExec(const wxString& path, const std::string& sql) {
    RawDb raw(path);
    char* message = nullptr;
    if (sqlite3_exec(raw.db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << (message ? message : "?") << " in " << sql;
    sqlite3_free(message);
}

long long RawScalar(const wxString& path, const std::string& sql) {
    RawDb raw(path);
    sqlite3_stmt* stmt = nullptr;
    // -999 remains when no row could be read, and a NULL comes back as -1.
    long long value = -999;
    if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_type(stmt, 0) == SQLITE_NULL ? -1 : sqlite3_column_int64(stmt, 0);
    else
        ADD_FAILURE() << sqlite3_errmsg(raw.db) << " in " << sql;
    // The statement must go before raw is destroyed, since sqlite3_close refuses while one is
    // open.
    sqlite3_finalize(stmt);
    return value;
}

std::string RawText(const wxString& path, const std::string& sql) {
    RawDb raw(path);
    sqlite3_stmt* stmt = nullptr;
    std::string value = "<none>";
    if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // The text belongs to the statement, so it is copied before the finalize.
        value = text ? reinterpret_cast<const char*>(text) : "<null>";
    } else {
        ADD_FAILURE() << sqlite3_errmsg(raw.db) << " in " << sql;
    }
    sqlite3_finalize(stmt);
    return value;
}

// The path is built from dir, which therefore has to be declared before it in the class.
DaoFileTest::DaoFileTest() : path(dir.File("ASSETS.MDB")) {
    RawExec(path,
            "CREATE TABLE Rooms (RoomID INTEGER PRIMARY KEY AUTOINCREMENT, RoomName TEXT(50) COLLATE NOCASE);"
            "CREATE TABLE Items (ID INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT(50) COLLATE NOCASE,"
            " RoomID INTEGER, Quantity INTEGER, Insured YESNO, [Date Purchased] DATETIME,"
            " [Amount Paid] CURRENCY, [Percent] DOUBLE, Picture LONGBINARY, Notes LONGTEXT COLLATE NOCASE);"
            "INSERT INTO Rooms (RoomName) VALUES ('Kitchen'), ('Garage');");
    db.Open(path);
}

void DaoFileTest::AddItems(int count) {
    std::string sql;
    for (int i = 1; i <= count; ++i) {
        char row[200];
        // Item 1, for example, gets room 2, quantity 1, insured -1, day 40001 and amount 1.25.
        std::snprintf(
            row, sizeof row,
            "INSERT INTO Items (Description, RoomID, Quantity, Insured, [Date Purchased], [Amount Paid])"
            " VALUES ('Item %02d', %d, %d, %d, %d, %d.25);",
            i, i % 2 + 1, i, i % 2 ? -1 : 0, 40000 + i, i);
        sql += row;
    }
    RawExec(path, sql);
}

} // namespace dao_test
