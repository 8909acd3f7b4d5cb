/*
 * Runs a query to its end at the open and then serves its rows from memory, by field position or
 * through bound buffers. Open translates and steps the statement under the connection's lock and
 * replaces the state only after the last row has arrived. The readers share CurrentField, which
 * checks the position before handing out a value with its kind. A move changes the position and
 * then calls FillBinding, so bound buffers follow the current row. BindRecord has to come after
 * Open, because Open begins with Close, which drops the binding along with the rows.
 */
#include "platform/ado/AdoRecordset.h"

#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoValue.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetStatement.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"

#include <sqlite3.h>
#include <vector>

// Each row holds one value per column, in column order. boundEntries and boundColumns run in
// parallel: entry i takes its value from column boundColumns[i].
struct CADORecordset::State {
    bool open = false;
    std::vector<ado::Column> columns;
    std::vector<ado::Row> rows;
    long position = 0; // the current row; rows.size() at the end
    // Not owned. The bound record and its entry table must stay alive until the set is closed,
    // reopened or bound anew, since the moves write through them.
    CADORecordBinding* binding = nullptr;
    std::vector<const ADO_BINDING_ENTRY*> boundEntries;
    std::vector<int> boundColumns; // the column of each bound entry
};

namespace {

// Builds the exception and leaves the throw to the caller. Both callers still hold the
// connection's lock at that point.
CADOException EngineError(sqlite3* db, int rc, const std::string& sql) {
    const jet::Error e = jet::ErrorFromSqlite(db, rc, sql);
    return CADOException(e.Number(), e.Description());
}

// Column names compare without case and without the brackets a binding may write.
wxString NameKey(const wxString& name) {
    // "[Order No]" becomes "order no". The length test keeps a lone "[" from counting as a
    // bracketed name.
    wxString key = name;
    if (key.length() >= 2 && key[0] == '[' && key.Last() == ']')
        key = key.Mid(1, key.length() - 2);
    return key.Lower();
}

} // namespace

// The state exists from here on; Close swaps its contents and keeps the pointer, so the other
// methods use m_state without a null check.
CADORecordset::CADORecordset() : m_state(std::make_unique<State>()) {}

CADORecordset::CADORecordset(CADODatabase*) : CADORecordset() {}

CADORecordset::~CADORecordset() {
    Close();
}

bool CADORecordset::Open(const CADOConnectionPtr& connection, const wxString& sql, int option) {
    // Closing first means that any failure below leaves a closed set, not the rows of the previous
    // query.
    Close();
    if (!connection)
        throw CADOException(kAdoErrConnectionClosed, "Operation is not allowed when the object is closed.");
    if (option != openQuery)
        throw CADOException(kAdoErrNotAllowed, "Operation is not allowed in this context.");

    // Collected in locals, so an error in the middle of the rows never shows as a partly filled
    // set.
    std::vector<ado::Column> columns;
    std::vector<ado::Row> rows;
    {
        // Declared before the statement, so the lock is released only after the statement has been
        // destroyed.
        auto lock = connection->Lock();
        jet::Connection& engine = connection->Engine();
        std::string translated;
        try {
            translated = engine.Translate(sql);
        } catch (const jet::Error& e) {
            throw CADOException(e.Number(), e.Description());
        }
        sqlite3* db = engine.Handle();
        jet::Statement statement;
        // A text of only blanks prepares to no statement at all, which is no query either.
        if (!statement.TryPrepare(db, translated) && sqlite3_errcode(db) != SQLITE_OK)
            throw EngineError(db, sqlite3_errcode(db), translated);
        sqlite3_stmt* stmt = statement.Handle();
        // The read-only test refuses a writing statement before its first step, so nothing has
        // been changed yet. The column count refuses statements such as BEGIN, which SQLite counts
        // as read-only but which yield no rows.
        if (!stmt || !sqlite3_stmt_readonly(stmt) || sqlite3_column_count(stmt) == 0)
            throw CADOException(kAdoErrNotAllowed, "Operation is not allowed in this context.");
        const int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) {
            ado::Column column;
            const char* name = sqlite3_column_name(stmt, i);
            column.name = wxString::FromUTF8(name ? name : "");
            bool known = false;
            // SQLite gives no declared type for an expression such as Count(*). `known` then stays
            // false and each value decides its own kind.
            column.kind = ado::KindOfDeclaredType(sqlite3_column_decltype(stmt, i), known);
            column.fromValue = !known;
            columns.push_back(column);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ado::Row row;
            row.reserve(static_cast<size_t>(count));
            // The values are copied now because SQLite's text and blob pointers end with the next
            // step.
            for (int i = 0; i < count; ++i)
                row.push_back(ado::FieldValue::FromColumn(stmt, i));
            rows.push_back(std::move(row));
        }
        // The loop also ends on an error, such as a locked file, so only SQLITE_DONE proves that
        // the rows are complete.
        if (rc != SQLITE_DONE)
            throw EngineError(db, rc, translated);
    }
    m_state->columns = std::move(columns);
    m_state->rows = std::move(rows);
    // With no rows, position 0 is already the end and IsEOF is true at once.
    m_state->position = 0;
    m_state->open = true;
    return true;
}

void CADORecordset::Close() {
    // The old rows and binding are destroyed with `fresh`. The bound buffers themselves are not
    // cleared.
    State fresh;
    std::swap(*m_state, fresh);
}

bool CADORecordset::IsOpen() const {
    return m_state->open;
}

bool CADORecordset::IsEOF() const {
    return !m_state->open || m_state->position >= static_cast<long>(m_state->rows.size());
}

bool CADORecordset::IsBOF() const {
    // No move takes the position below 0, so on an open set this is true just when there are no
    // rows.
    return !m_state->open || m_state->position < 0 || m_state->rows.empty();
}

void CADORecordset::MoveFirst() {
    // Unlike MoveNext, this accepts an open set without rows, which then stays at its end.
    if (!m_state->open)
        throw CADOException(kAdoErrNotAllowed, "Operation is not allowed when the object is closed.");
    m_state->position = 0;
    FillBinding();
}

void CADORecordset::MoveNext() {
    // A closed set counts as EOF and fails here too. With two rows, two calls succeed, the second
    // reaching the end, and the third throws.
    if (IsEOF())
        throw CADOException(kAdoErrNoCurrentRecord,
                            "Either BOF or EOF is True, or the current record has been deleted. Requested "
                            "operation requires a current record.");
    ++m_state->position;
    FillBinding();
}

long CADORecordset::GetRecordCount() const {
    return m_state->open ? static_cast<long>(m_state->rows.size()) : -1;
}

int CADORecordset::GetFieldCount() const {
    return static_cast<int>(m_state->columns.size());
}

wxString CADORecordset::GetFieldName(int index) const {
    if (index < 0 || index >= GetFieldCount())
        throw CADOException(
            kAdoErrItemNotFound,
            "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    return m_state->columns[static_cast<size_t>(index)].name;
}

namespace {

// Refers into the set's rows, so it must not outlive a Close or a new Open.
struct FieldRef {
    const ado::FieldValue& value;
    ado::ColumnKind kind;
};

FieldRef CurrentField(const CADORecordset& set, const CADORecordset::State& state, int index) {
    if (!state.open || set.IsEOF())
        throw CADOException(kAdoErrNoCurrentRecord,
                            "Either BOF or EOF is True, or the current record has been deleted. Requested "
                            "operation requires a current record.");
    if (index < 0 || index >= static_cast<int>(state.columns.size()))
        throw CADOException(
            kAdoErrItemNotFound,
            "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    const ado::Column& column = state.columns[static_cast<size_t>(index)];
    const ado::FieldValue& value =
        state.rows[static_cast<size_t>(state.position)][static_cast<size_t>(index)];
    // For an expression the kind can change from row to row: Long for an integer, Double for a
    // real.
    return FieldRef{value, column.fromValue ? ado::KindOfValue(value) : column.kind};
}

} // namespace

bool CADORecordset::GetTextByIndex(int index, wxString& value, const wxString& dateFormat) {
    const FieldRef field = CurrentField(*this, *m_state, index);
    value = ado::ValueToFieldText(field.value, field.kind, dateFormat);
    return true;
}

bool CADORecordset::GetLongByIndex(int index, long& value) {
    const FieldRef field = CurrentField(*this, *m_state, index);
    value = ado::ValueToLong(field.value);
    return true;
}

bool CADORecordset::GetDateByIndex(int index, COleDateTime& value) {
    const FieldRef field = CurrentField(*this, *m_state, index);
    value = ado::ValueToDate(field.value);
    return true;
}

bool CADORecordset::GetVariantByIndex(int index, COleVariant& value) {
    const FieldRef field = CurrentField(*this, *m_state, index);
    value = ado::ValueToVariant(field.value, field.kind);
    return true;
}

void CADORecordset::BindRecord(CADORecordBinding& binding) {
    if (!m_state->open)
        throw CADOException(kAdoErrNotAllowed, "Operation is not allowed when the object is closed.");
    // Gathered in locals, so a missing column leaves an earlier binding in force.
    std::vector<const ADO_BINDING_ENTRY*> entries;
    std::vector<int> columns;
    // The table ends at the entry without a column name. A null table binds nothing.
    for (const ADO_BINDING_ENTRY* entry = binding.GetADOBindingEntries(); entry && entry->columnName;
         ++entry) {
        const wxString key = NameKey(wxString::FromUTF8(entry->columnName));
        int found = -1;
        // When two result columns have the same name, the first one is bound.
        for (size_t i = 0; i < m_state->columns.size() && found < 0; ++i)
            if (m_state->columns[i].name.Lower() == key)
                found = static_cast<int>(i);
        if (found < 0)
            throw CADOException(
                kAdoErrItemNotFound,
                "Item cannot be found in the collection corresponding to the requested name or "
                "ordinal: " +
                    wxString::FromUTF8(entry->columnName) + ".");
        entries.push_back(entry);
        columns.push_back(found);
    }
    m_state->binding = &binding;
    m_state->boundEntries = std::move(entries);
    m_state->boundColumns = std::move(columns);
    FillBinding();
}

void CADORecordset::FillBinding() {
    State& st = *m_state;
    if (!st.binding || IsEOF())
        return; // at the end the buffers keep the last row, as a move past it leaves them
    const ado::Row& row = st.rows[static_cast<size_t>(st.position)];
    for (size_t i = 0; i < st.boundEntries.size(); ++i) {
        const ado::Column& column = st.columns[static_cast<size_t>(st.boundColumns[i])];
        const ado::FieldValue& value = row[static_cast<size_t>(st.boundColumns[i])];
        ado::FillEntry(*st.boundEntries[i], value, column.fromValue ? ado::KindOfValue(value) : column.kind);
    }
}
