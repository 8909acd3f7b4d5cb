#include "platform/dao/DaoSelectionTable.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoStatement.h"

#include <wx/log.h>

namespace {

// Selections live in scopes, so the tables alive at once on a thread are the innermost ones:
// a table's number is how many were alive when it was made, and the next one takes it again.
thread_local int t_liveSelections = 0;

std::string QuotedName(const wxString& name) {
    return "temp.\"" + name.utf8_string() + "\"";
}

} // namespace

CDaoSelectionTable::CDaoSelectionTable(CDaoDatabase* database, KeyKind kind)
    : database_(database), name_(wxString::Format("_stowly_selection_%d", t_liveSelections)) {
    ++t_liveSelections;
    try {
        Create(kind);
    } catch (...) {
        --t_liveSelections;
        throw;
    }
}

CDaoSelectionTable::CDaoSelectionTable(CDaoDatabase* database, const std::vector<long>& keys)
    : CDaoSelectionTable(database, KeyKind::Number) {
    FillNumbers(keys);
}

CDaoSelectionTable::CDaoSelectionTable(CDaoDatabase* database, const std::vector<std::uint32_t>& keys)
    : CDaoSelectionTable(database, KeyKind::Number) {
    FillNumbers(keys);
}

CDaoSelectionTable::CDaoSelectionTable(CDaoDatabase* database, const wxArrayString& keys)
    : CDaoSelectionTable(database, KeyKind::Text) {
    dao::Statement insert(database_->GetHandle(), "INSERT INTO " + QuotedName(name_) + " (Key) VALUES (?1)");
    for (const wxString& key : keys) {
        insert.BindText(1, key);
        insert.Run();
    }
}

CDaoSelectionTable::~CDaoSelectionTable() {
    --t_liveSelections;
    if (!database_->IsOpen())
        return;
    try {
        dao::ExecRaw(database_->GetHandle(), "DROP TABLE IF EXISTS " + QuotedName(name_));
    } catch (const CDaoException& e) {
        // A table left behind holds nothing of the data file, and the next selection of its
        // number makes it anew.
        wxLogDebug("selection table not dropped: %s", e.GetErrorMessage());
    }
}

void CDaoSelectionTable::Create(KeyKind kind) {
    // A table of this number that a rolled-back drop brought back goes first.
    sqlite3* db = database_->GetHandle();
    dao::ExecRaw(db, "DROP TABLE IF EXISTS " + QuotedName(name_));
    dao::ExecRaw(db, "CREATE TEMP TABLE \"" + name_.utf8_string() + "\" (Key " +
                         (kind == KeyKind::Number ? "INTEGER PRIMARY KEY" : "TEXT COLLATE NOCASE") + ")");
}

template <typename Keys> void CDaoSelectionTable::FillNumbers(const Keys& keys) {
    dao::Statement insert(database_->GetHandle(),
                          "INSERT OR IGNORE INTO " + QuotedName(name_) + " (Key) VALUES (?1)");
    for (const auto key : keys) {
        insert.BindInt64(1, static_cast<std::int64_t>(key));
        insert.Run();
    }
}

wxString CDaoSelectionTable::Subquery() const {
    return "(SELECT [Key] FROM temp.[" + name_ + "])";
}
