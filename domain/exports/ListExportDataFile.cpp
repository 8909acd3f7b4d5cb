// The data file writer: each table becomes a table of a file in the program's data file format
// (SQLite, the column types declared as the data layer reads them). The file may already hold
// tables of an earlier export; a table name already there is refused before anything changes.
#include "platform/dao/DaoRecordset.h"
#include "domain/exports/ListExportWriters.h"

#include <memory>
#include <set>
#include <sqlite3.h>

namespace listexport::detail {

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An identifier in SQL: in double quotes, its own quotes doubled.
std::string Quoted(const wxString& name) {
    // The loop works on UTF-8 bytes; the quote byte is never part of a longer character, so
    // nothing else is doubled. The name 5" pipe becomes "5"" pipe".
    std::string quoted = "\"";
    for (char c : name.utf8_string()) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Unknown types fall to the text declaration. NOCASE makes comparisons and sorting on the column
// ignore the case of ASCII letters.
const char* DeclaredType(short daoType) {
    switch (daoType) {
    case dbBoolean:
        return "YESNO";
    case dbByte:
    case dbInteger:
    case dbLong:
        return "INTEGER";
    case dbCurrency:
        return "CURRENCY";
    case dbSingle:
    case dbDouble:
        return "DOUBLE";
    case dbDate:
        return "DATETIME";
    case dbMemo:
        return "MEMO COLLATE NOCASE";
    default:
        return "TEXT COLLATE NOCASE";
    }
}

bool BindValue(sqlite3_stmt* statement, int index, const COleVariant& value) {
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    case VT_CY:
        // The raw amount is in ten-thousandths: 123400 is stored as 12.34.
        return sqlite3_bind_double(statement, index, double(value.cyVal) / 10000.0) == SQLITE_OK;
    case VT_DATE:
        return sqlite3_bind_double(statement, index, value.date) == SQLITE_OK;
    case VT_R4:
        return sqlite3_bind_double(statement, index, value.fltVal) == SQLITE_OK;
    case VT_R8:
        return sqlite3_bind_double(statement, index, value.dblVal) == SQLITE_OK;
    case VT_BOOL:
        // Yes/No columns hold -1 for true, as the data layer writes them.
        return sqlite3_bind_int(statement, index, value.boolVal ? -1 : 0) == SQLITE_OK;
    case VT_BSTR: {
        const std::string text = value.bstrVal.utf8_string();
        // SQLITE_TRANSIENT makes SQLite copy the bytes now; the local string is gone before the
        // row is stepped.
        return sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    default: {
        // The integer kinds come here and pass through their text: 42 becomes "42" and is bound as
        // a 64-bit integer. Kinds for which DelimitedText gives no text, such as an error value,
        // are stored as null.
        const wxString text = DelimitedText(value);
        if (text.empty())
            return sqlite3_bind_null(statement, index) == SQLITE_OK;
        long long number = 0;
        if (text.ToLongLong(&number))
            return sqlite3_bind_int64(statement, index, number) == SQLITE_OK;
        const std::string utf8 = text.utf8_string();
        return sqlite3_bind_text(statement, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    }
}

// The column names of a table: the captions, made unique without case.
std::vector<wxString> ColumnNames(const std::vector<wxString>& captions) {
    std::vector<wxString> names;
    std::set<wxString> used;
    for (const wxString& caption : captions) {
        wxString name = caption.empty() ? wxString("Column") : caption;
        const wxString base = name;
        // Numbering builds on the base, so three captions Name give Name, Name 2 and Name 3, not
        // Name 2 3. SQLite compares column names without case, so "name" after "Name" must become
        // "name 2" or CREATE TABLE would fail.
        for (int n = 2; used.count(name.Lower()); ++n)
            name = wxString::Format("%s %d", base, n);
        used.insert(name.Lower());
        names.push_back(name);
    }
    return names;
}

} // namespace

// Works in one transaction: all names are checked, then each table is created and filled row by
// row, and one COMMIT ends it. A return between BEGIN and COMMIT relies on the handles to clean
// up: db is declared before the statements, so a statement is finalized before the connection
// closes, and closing rolls the pending changes back.
ExportOutcome WriteDataFileTables(const wxString& path, const std::vector<ExportTable>& tables,
                                  RowCounter& counter) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.utf8_string().c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the result
    // is tested.
    DatabasePtr db(raw);
    if (opened != SQLITE_OK)
        return Failure(wxString::Format("%s cannot be opened as a data file.", path));
    const auto fail = [&](const wxString& what) {
        return Failure(
            wxString::Format("%s: %s (%s)", path, what, wxString::FromUTF8(sqlite3_errmsg(db.get()))));
    };
    // IMMEDIATE takes the write lock at once, so no other connection can add a table between the
    // name check and CREATE TABLE. It also reads the file, so one that is not an SQLite database
    // fails here.
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("this file is not a Stowly data file");

    // Every name is checked before the first table is made.
    for (const ExportTable& table : tables) {
        sqlite3_stmt* rawStatement = nullptr;
        // sqlite_master lists indexes and views too, so their names clash as well.
        if (sqlite3_prepare_v2(db.get(), "SELECT 1 FROM sqlite_master WHERE lower(name) = lower(?1)", -1,
                               &rawStatement, nullptr) != SQLITE_OK)
            return fail("this file is not a Stowly data file");
        StatementPtr statement(rawStatement);
        const std::string name = table.name.utf8_string();
        sqlite3_bind_text(statement.get(), 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement.get()) == SQLITE_ROW) {
            ExportOutcome clash;
            clash.result = ExportResult::TableExists;
            clash.clashingTable = table.name;
            return clash;
        }
    }

    std::vector<COleVariant> values;
    for (const ExportTable& table : tables) {
        const std::vector<wxString> names = ColumnNames(table.rows->Captions());
        const std::vector<short> types = table.rows->ColumnTypes();
        std::string create = "CREATE TABLE " + Quoted(table.name) + " (";
        std::string insert = "INSERT INTO " + Quoted(table.name) + " VALUES (";
        // For the captions Name and Qty, of types dbText and dbLong, the column list becomes
        // "Name" TEXT COLLATE NOCASE, "Qty" INTEGER and the insert ends in VALUES (?, ?).
        for (size_t c = 0; c < names.size(); ++c) {
            create += (c ? ", " : "") + Quoted(names[c]) + " " +
                      DeclaredType(c < types.size() ? types[c] : short(dbText));
            insert += c ? ", ?" : "?";
        }
        create += ")";
        insert += ")";
        if (sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(wxString::Format("the table %s cannot be made", table.name));
        sqlite3_stmt* rawStatement = nullptr;
        if (sqlite3_prepare_v2(db.get(), insert.c_str(), -1, &rawStatement, nullptr) != SQLITE_OK)
            return fail(wxString::Format("the table %s cannot be filled", table.name));
        StatementPtr statement(rawStatement);
        while (table.rows->NextRow(values)) {
            // Each column is bound for each row, because a reset keeps the old bindings: a short
            // row gets nulls, not values of the row before it. Surplus values are ignored.
            for (size_t c = 0; c < names.size(); ++c)
                if (!BindValue(statement.get(), int(c) + 1,
                               c < values.size() ? values[c] : COleVariant::MakeNull()))
                    return fail("a value cannot be written");
            if (sqlite3_step(statement.get()) != SQLITE_DONE)
                return fail("a row cannot be written");
            sqlite3_reset(statement.get());
            // The row is counted after it was inserted; cancelling drops it with all the others,
            // since nothing is committed.
            if (!counter.Count()) {
                ExportOutcome cancelled;
                cancelled.result = ExportResult::Cancelled;
                return cancelled;
            }
        }
    }
    if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("the tables cannot be written");
    ExportOutcome outcome;
    outcome.result = ExportResult::Written;
    return outcome;
}

} // namespace listexport::detail
