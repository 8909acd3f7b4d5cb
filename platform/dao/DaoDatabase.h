#pragma once
// An open data file: one connection of the data engine (jet::Connection) with the calls the
// program makes of a DAO database: open and close, Execute of Jet SQL, transactions and the
// saved query definitions. Record sets and query definitions work on it.
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"

#include <memory>
#include <set>
#include <wx/string.h>

struct sqlite3;
namespace jet {
class Connection;
}
class CDaoRecordset;
struct CDaoTableDefInfo; // platform/dao/DaoTableDef.h

namespace dao {
// The held read of a database (platform/dao/DaoReadTransaction.h): how many scopes want it, and
// whether its BEGIN is open.
struct HeldRead {
    int scopes = 0;
    bool open = false;
};
struct HeldReadAccess; // the read transaction's way to the state, in DaoReadTransaction.cpp
class ReadConnectionKeeper;
} // namespace dao

// What GetQueryDefInfo answers about a saved query.
struct CDaoQueryDefInfo {
    wxString m_strName;
    short m_nType = dbQSelect; // dbQSelect or dbQAction
    bool m_bUpdatable = false;
    wxString m_strSQL; // secondary info
    wxString m_strConnect;
    bool m_bReturnsRecords = true;
    long m_nODBCTimeout = 0;
};

class CDaoDatabase {
public:
    CDaoDatabase();
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens a data file. `connect` is "" or ";PWD=<password>". Throws CDaoException: 3024 missing
    // file, 3031 wrong or missing password, 3049 not a data file or damaged, 3051 cannot open.
    // Opening an open database closes it first.
    virtual void Open(const wxString& name, bool exclusive = false, bool readOnly = false,
                      const wxString& connect = wxString());
    // Creates a new empty data file and opens it; a ";PWD=..." in the locale text protects it,
    // the rest of the locale and the options are accepted for the callers' sake. Throws
    // CDaoException (3204 when the file exists).
    virtual void Create(const wxString& name, const wxString& locale = ";LANGID=0x0409;CP=1252;COUNTRY=0",
                        int options = 0);
    // Closes the record sets still open on it, then the file. Safe to call when closed.
    virtual void Close();
    bool IsOpen() const;

    // The path of the open file and the connect text it was opened with.
    wxString GetName() const;
    wxString GetConnect() const;
    bool CanUpdate() const;
    bool CanTransact() const;

    // Runs one Jet statement (action query or DDL). dbFailOnError and dbSeeChanges are
    // accepted; a failing statement always throws and changes nothing.
    void Execute(const wxString& sql, int options = dbFailOnError);
    long GetRecordsAffected() const { return m_nRecordsAffected; }

    // Transactions; nested levels become save points. Rollback without a transaction throws 3034.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const { return m_nTransactionDepth > 0; }
    // Counts the rollbacks (of any level) on this connection: what was claimed before one may
    // have been undone.
    long GetRollbackCount() const { return m_nRollbacks; }

    // Saved query definitions, in the order of their names.
    short GetQueryDefCount();
    void GetQueryDefInfo(int index, CDaoQueryDefInfo& info, unsigned long options = AFX_DAO_PRIMARY_INFO);
    void GetQueryDefInfo(const wxString& name, CDaoQueryDefInfo& info,
                         unsigned long options = AFX_DAO_PRIMARY_INFO);
    // Throws 3265 when there is no such query.
    void DeleteQueryDef(const wxString& name);

    // --- table definitions (implemented in DaoTableDef.cpp) ---
    // The user tables, in the order of the schema; never SQLite's or the layer's own tables.
    short GetTableDefCount();
    // Throws 3265 when `index` is out of range or there is no such table.
    void GetTableDefInfo(int index, CDaoTableDefInfo& info, unsigned long options = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(const wxString& name, CDaoTableDefInfo& info,
                         unsigned long options = AFX_DAO_PRIMARY_INFO);
    // --- end of table definitions ---

    // The engine connection (throws when closed) and its SQLite handle, for the other parts of
    // the layer (table definitions, workspace).
    jet::Connection& GetConnection() const;
    sqlite3* GetHandle() const;

    // The read-only connection that the reads beside this one (a record set's key list read in
    // the background) take and give back; kept open until Close.
    std::shared_ptr<dao::ReadConnectionKeeper> ReadConnections();

    // Record sets register while open so that Close can close them first, and so that a change
    // on the connection can end the reads their walks hold first (EndRecordsetReads).
    void RegisterRecordset(CDaoRecordset* recordset);
    void UnregisterRecordset(CDaoRecordset* recordset);
    void EndRecordsetReads();

    // Throws the "object not open" exception when the database is closed.
    void AssertOpen() const;

protected:
    std::unique_ptr<jet::Connection> m_connection;
    wxString m_strConnect;
    long m_nRecordsAffected = 0;
    int m_nTransactionDepth = 0;
    long m_nRollbacks = 0;
    std::set<CDaoRecordset*> m_openRecordsets;

private:
    // The read that CDaoReadTransaction scopes hold on this connection; only they change it.
    friend struct dao::HeldReadAccess;
    dao::HeldRead m_heldRead;
    std::shared_ptr<dao::ReadConnectionKeeper> m_readConnections;
};
