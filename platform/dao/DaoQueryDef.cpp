/*
 * Keeps named SQL statements in a table of the data file and runs them through the database
 * object. Create only fills the members; Append writes them as a row, and Open fills them from a
 * saved query. From then on m_bStored decides whether SetSQL, and SetName for a different name,
 * also write to the file. Append, Execute and both setters throw unless Create or Open came first.
 */
#include "platform/dao/DaoQueryDef.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoReadTransaction.h"
#include "platform/dao/DaoStatement.h"
#include "platform/jet/JetError.h"

#include <sqlite3.h>

const char* const kQueryDefTable = "_stowly_querydefs";

namespace {

// A statement on the query table: `before` + the table's name + `after`.
std::string OnQueryTable(const char* before, const char* after) {
    // SQLite cannot bind a table name as a parameter, so it is joined into the text; query names
    // and their SQL are bound as values.
    std::string sql(before);
    sql.append(kQueryDefTable);
    sql.append(after);
    return sql;
}

CDaoException NameTaken(const wxString& name) {
    return CDaoException(jet::kErrObjectExists, "Object '" + name + "' already exists.");
}

bool StoredQueryExists(sqlite3* db, const wxString& name) {
    // NOCASE folds ASCII letters only: "Orders" finds "ORDERS", but "É" does not find "é".
    dao::Statement s(db, OnQueryTable("SELECT 1 FROM ", " WHERE Name = ? COLLATE NOCASE"));
    s.BindText(1, name);
    return s.Step();
}

} // namespace

namespace dao {

void EnsureQueryDefTable(CDaoDatabase& database) {
    ExecRaw(database.GetHandle(),
            OnQueryTable("CREATE TABLE IF NOT EXISTS ",
                         " (Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL)"));
}

} // namespace dao

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoQueryDef::~CDaoQueryDef() = default;

void CDaoQueryDef::Create(const wxString& name, const wxString& sql) {
    if (!m_pDatabase)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    m_pDatabase->AssertOpen();
    m_strName = name;
    m_strSQL = sql;
    m_bStored = false;
    m_bOpen = true;
}

void CDaoQueryDef::Append() {
    AssertOpenDef();
    if (m_bStored)
        return;
    if (IsTemporary())
        ThrowDaoError(jet::kErrInvalidOperation);
    // A write like any other: a held read and the record sets' walks in order end first.
    const CDaoHeldReadPause pause(m_pDatabase);
    // Must come before the lookup: a SELECT on a table that does not exist cannot be prepared.
    dao::EnsureQueryDefTable(*m_pDatabase);
    sqlite3* db = m_pDatabase->GetHandle();
    if (StoredQueryExists(db, m_strName))
        throw NameTaken(m_strName);
    dao::Statement s(db, OnQueryTable("INSERT INTO ", " (Name, SQL) VALUES (?, ?)"));
    s.BindText(1, m_strName);
    s.BindText(2, m_strSQL);
    s.Run();
    // Set only after the insert, so that an Append that threw can be tried again.
    m_bStored = true;
}

void CDaoQueryDef::Open(const wxString& name) {
    if (!m_pDatabase)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    CDaoQueryDefInfo info;
    m_pDatabase->GetQueryDefInfo(name, info, AFX_DAO_SECONDARY_INFO);
    m_strName = info.m_strName;
    m_strSQL = info.m_strSQL;
    m_bStored = true;
    m_bOpen = true;
}

void CDaoQueryDef::Close() {
    m_bOpen = false;
    m_bStored = false;
    m_nRecordsAffected = 0;
}

void CDaoQueryDef::AssertOpenDef() const {
    if (!m_bOpen || !m_pDatabase)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
}

void CDaoQueryDef::Execute(int options) {
    AssertOpenDef();
    // Cleared first, so that a statement that throws leaves 0 and not the count of the run before.
    m_nRecordsAffected = 0;
    m_pDatabase->Execute(m_strSQL, options);
    m_nRecordsAffected = m_pDatabase->GetRecordsAffected();
}

void CDaoQueryDef::SetName(const wxString& name) {
    AssertOpenDef();
    if (m_bStored && name.CmpNoCase(m_strName) != 0) {
        sqlite3* db = m_pDatabase->GetHandle();
        if (StoredQueryExists(db, name))
            throw NameTaken(name);
        dao::Statement s(db, OnQueryTable("UPDATE ", " SET Name = ? WHERE Name = ? COLLATE NOCASE"));
        s.BindText(1, name);
        s.BindText(2, m_strName);
        s.Run();
    }
    // Changed last, because the UPDATE above finds the row by the old name.
    m_strName = name;
}

void CDaoQueryDef::SetSQL(const wxString& sql) {
    AssertOpenDef();
    if (m_bStored) {
        dao::Statement s(m_pDatabase->GetHandle(),
                         OnQueryTable("UPDATE ", " SET SQL = ? WHERE Name = ? COLLATE NOCASE"));
        s.BindText(1, sql);
        s.BindText(2, m_strName);
        s.Run();
    }
    m_strSQL = sql;
}

short CDaoQueryDef::GetType() const {
    const wxString head = m_strSQL.Strip(wxString::both).Upper();
    // "select * into T from S" is upper-cased and contains " INTO ", so it counts as an action; so
    // does empty text.
    return head.StartsWith("SELECT") && head.Find(" INTO ") == wxNOT_FOUND ? dbQSelect : dbQAction;
}
