#include "platform/dao/DaoDatabase.h"

#include "platform/dao/DaoReadTransaction.h"

#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoReadConnectionKeeper.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoStatement.h"
#include "platform/dao/DaoWorkspace.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetError.h"

#include <sqlite3.h>
#include <utility>
#include <vector>
#include <wx/filefn.h>

namespace {

CDaoException FileNotFound(const wxString& path) {
    return CDaoException(jet::kErrFileNotFound, "Could not find file '" + path + "'.");
}

} // namespace

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase() {
    try {
        Close();
    } catch (...) {
        // Closing in a destructor must not throw; the file is closed by the connection anyway.
    }
}

void CDaoDatabase::Open(const wxString& name, bool exclusive, bool readOnly, const wxString& connect) {
    Close();
    if (!wxFileExists(name))
        throw FileNotFound(name);
    jet::OpenOptions options;
    options.exclusive = exclusive;
    options.readOnly = readOnly;
    options.password = CDaoWorkspace::PasswordOfConnect(connect);
    // A file that a crash left behind gets the quick check, which finds damage the first read
    // does not touch (3049, so the open's repair can mend it).
    options.checkAfterUncleanClose = !readOnly;
    // A database and its record sets belong to the thread that uses them; other threads (the
    // background key reads and checks, the report threads) open connections of their own.
    options.oneThreadAtATime = true;
    std::unique_ptr<jet::Connection> connection;
    dao::WithDaoErrors([&] {
        connection = jet::Connection::Open(name, options);
        // SQLite reads the file lazily: read its schema now, so that a file that is not a data
        // file fails here (3049) and not at the first query.
        // (The engine opens a local file in WAL mode and one in a network folder with the
        // rollback journal, both with a busy timeout, so the report path's connections read
        // while this one writes.)
        dao::ExecRaw(connection->Handle(), "SELECT count(*) FROM sqlite_master");
    });
    m_connection = std::move(connection);
    m_strConnect = connect;
    m_nTransactionDepth = 0;
}

void CDaoDatabase::Create(const wxString& name, const wxString& locale, int options) {
    Close();
    if (wxFileExists(name))
        ThrowDaoError(jet::kErrDatabaseExists);
    jet::OpenOptions openOptions;
    openOptions.create = true;
    // The locale text may carry the new file's password (";PWD=...").
    openOptions.password = CDaoWorkspace::PasswordOfConnect(locale);
    openOptions.oneThreadAtATime = true; // as Open: the new database belongs to this thread
    m_connection = dao::WithDaoErrors([&] { return jet::Connection::Open(name, openOptions); });
    m_strConnect.clear();
    m_nTransactionDepth = 0;
}

void CDaoDatabase::Close() {
    if (!m_connection)
        return;
    // The record sets still open go first, so none reads a closed file afterwards.
    const std::vector<CDaoRecordset*> open(m_openRecordsets.begin(), m_openRecordsets.end());
    for (CDaoRecordset* recordset : open)
        recordset->OnDatabaseClosing();
    m_openRecordsets.clear();
    // Their reads beside this connection are stopped now: the kept reader closes with the file.
    if (m_readConnections)
        std::exchange(m_readConnections, nullptr)->Close();
    const bool readHeld = dao::ForgetHeldRead(*this);
    if (m_nTransactionDepth > 0 || readHeld)
        sqlite3_exec(m_connection->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_nTransactionDepth = 0;
    m_connection->Close();
    m_connection.reset();
}

std::shared_ptr<dao::ReadConnectionKeeper> CDaoDatabase::ReadConnections() {
    AssertOpen();
    if (!m_readConnections)
        m_readConnections = std::make_shared<dao::ReadConnectionKeeper>(
            m_connection->Path(), CDaoWorkspace::PasswordOfConnect(m_strConnect));
    return m_readConnections;
}

bool CDaoDatabase::IsOpen() const {
    return m_connection != nullptr;
}

wxString CDaoDatabase::GetName() const {
    return m_connection ? m_connection->Path() : wxString();
}

wxString CDaoDatabase::GetConnect() const {
    return m_strConnect;
}

bool CDaoDatabase::CanUpdate() const {
    return m_connection && !m_connection->IsReadOnly();
}

bool CDaoDatabase::CanTransact() const {
    return m_connection != nullptr;
}

void CDaoDatabase::AssertOpen() const {
    if (!m_connection)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
}

jet::Connection& CDaoDatabase::GetConnection() const {
    AssertOpen();
    return *m_connection;
}

sqlite3* CDaoDatabase::GetHandle() const {
    return GetConnection().Handle();
}

void CDaoDatabase::Execute(const wxString& sql, int options) {
    AssertOpen();
    // dbFailOnError and dbSeeChanges need nothing more here: a statement is all or nothing,
    // and its failure always reaches the caller.
    const CDaoHeldReadPause pause(this);
    m_nRecordsAffected = 0;
    m_nRecordsAffected = dao::WithDaoErrors([&] { return m_connection->Execute(sql); });
}

void CDaoDatabase::BeginTrans() {
    AssertOpen();
    if (m_nTransactionDepth == 0) {
        dao::PauseHeldRead(*this);
        try {
            dao::ExecRaw(m_connection->Handle(), "BEGIN IMMEDIATE");
        } catch (...) {
            // No transaction began: the read held before it goes on.
            dao::ResumeHeldRead(*this);
            throw;
        }
    } else
        dao::ExecRaw(m_connection->Handle(), "SAVEPOINT dao_level_" + std::to_string(m_nTransactionDepth));
    ++m_nTransactionDepth;
}

void CDaoDatabase::CommitTrans() {
    AssertOpen();
    if (m_nTransactionDepth == 0)
        ThrowDaoError(jet::kErrNoTransaction);
    if (m_nTransactionDepth == 1)
        dao::ExecRaw(m_connection->Handle(), "COMMIT");
    else
        dao::ExecRaw(m_connection->Handle(), "RELEASE dao_level_" + std::to_string(m_nTransactionDepth - 1));
    --m_nTransactionDepth;
    dao::ResumeHeldRead(*this);
}

void CDaoDatabase::Rollback() {
    AssertOpen();
    if (m_nTransactionDepth == 0)
        ThrowDaoError(jet::kErrNoTransaction);
    ++m_nRollbacks;
    if (m_nTransactionDepth == 1) {
        // A failed write (a full disk, say) may have made SQLite undo the transaction itself:
        // then there is nothing left to roll back, and the next BeginTrans must begin anew.
        if (!sqlite3_get_autocommit(m_connection->Handle()))
            dao::ExecRaw(m_connection->Handle(), "ROLLBACK");
    } else {
        const std::string level = "dao_level_" + std::to_string(m_nTransactionDepth - 1);
        dao::ExecRaw(m_connection->Handle(), "ROLLBACK TO " + level + "; RELEASE " + level);
    }
    --m_nTransactionDepth;
    dao::ResumeHeldRead(*this);
}

void CDaoDatabase::RegisterRecordset(CDaoRecordset* recordset) {
    m_openRecordsets.insert(recordset);
}

void CDaoDatabase::UnregisterRecordset(CDaoRecordset* recordset) {
    m_openRecordsets.erase(recordset);
}

void CDaoDatabase::EndRecordsetReads() {
    for (CDaoRecordset* recordset : m_openRecordsets)
        recordset->OnDatabaseChanging();
}

namespace {

bool QueryDefTableExists(sqlite3* db) {
    dao::Statement s(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    s.BindText(1, std::string(kQueryDefTable));
    return s.Step();
}

void FillQueryDefInfo(dao::Statement& row, CDaoQueryDefInfo& info) {
    info.m_strName = row.ColumnText(0);
    info.m_strSQL = row.ColumnText(1);
    const wxString head = info.m_strSQL.Strip(wxString::both).Upper();
    const bool select = head.StartsWith("SELECT") && head.Find(" INTO ") == wxNOT_FOUND;
    info.m_nType = select ? dbQSelect : dbQAction;
    info.m_bReturnsRecords = select;
    info.m_bUpdatable = true;
}

} // namespace

short CDaoDatabase::GetQueryDefCount() {
    sqlite3* db = GetHandle();
    if (!QueryDefTableExists(db))
        return 0;
    dao::Statement s(db, std::string("SELECT count(*) FROM ") + kQueryDefTable);
    s.Step();
    return static_cast<short>(s.ColumnInt64(0));
}

void CDaoDatabase::GetQueryDefInfo(int index, CDaoQueryDefInfo& info, unsigned long options) {
    sqlite3* db = GetHandle();
    if (index < 0 || !QueryDefTableExists(db))
        ThrowDaoError(jet::kErrItemNotFound);
    dao::Statement s(db, std::string("SELECT Name, SQL FROM ") + kQueryDefTable +
                             " ORDER BY Name COLLATE NOCASE LIMIT 1 OFFSET ?");
    s.BindInt64(1, index);
    if (!s.Step())
        ThrowDaoError(jet::kErrItemNotFound);
    FillQueryDefInfo(s, info);
}

void CDaoDatabase::GetQueryDefInfo(const wxString& name, CDaoQueryDefInfo& info, unsigned long options) {
    sqlite3* db = GetHandle();
    if (!QueryDefTableExists(db))
        ThrowDaoError(jet::kErrItemNotFound);
    dao::Statement s(db, std::string("SELECT Name, SQL FROM ") + kQueryDefTable +
                             " WHERE Name = ? COLLATE NOCASE");
    s.BindText(1, name);
    if (!s.Step())
        ThrowDaoError(jet::kErrItemNotFound);
    FillQueryDefInfo(s, info);
}

void CDaoDatabase::DeleteQueryDef(const wxString& name) {
    sqlite3* db = GetHandle();
    if (!QueryDefTableExists(db))
        ThrowDaoError(jet::kErrItemNotFound);
    dao::Statement s(db, std::string("DELETE FROM ") + kQueryDefTable + " WHERE Name = ? COLLATE NOCASE");
    s.BindText(1, name);
    s.Run();
    if (sqlite3_changes(db) == 0)
        ThrowDaoError(jet::kErrItemNotFound);
}
