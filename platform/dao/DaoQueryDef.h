#pragma once
// A query definition: a temporary one (no name) that runs one statement, or a saved one kept in
// the data file's query table (kQueryDefTable) under its name.
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"

#include <wx/string.h>

class CDaoDatabase;

// The layer's own table of saved queries in the data file (Name, SQL); table listings skip it.
extern const char* const kQueryDefTable;

class CDaoQueryDef {
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    virtual ~CDaoQueryDef();
    CDaoQueryDef(const CDaoQueryDef&) = delete;
    CDaoQueryDef& operator=(const CDaoQueryDef&) = delete;

    // Starts a query definition. An empty name makes a temporary one, which is never stored;
    // a named one is stored by Append.
    virtual void Create(const wxString& name = wxString(), const wxString& sql = wxString());
    // Stores a named query definition. Throws 3012 when the name is taken.
    virtual void Append();
    // Opens a saved query definition. Throws 3265 when there is no such query.
    virtual void Open(const wxString& name);
    virtual void Close();
    bool IsOpen() const { return m_bOpen; }

    // Runs the statement (options as CDaoDatabase::Execute).
    virtual void Execute(int options = dbFailOnError);
    long GetRecordsAffected() const { return m_nRecordsAffected; }

    wxString GetName() const { return m_strName; }
    // Renames a stored query (3012 when the new name is taken).
    void SetName(const wxString& name);
    wxString GetSQL() const { return m_strSQL; }
    // Changes the statement, in the data file too when the query is stored.
    void SetSQL(const wxString& sql);
    bool IsTemporary() const { return m_strName.empty(); }
    bool IsStored() const { return m_bStored; }
    short GetType() const;
    bool CanUpdate() const { return true; }

    CDaoDatabase* m_pDatabase;

private:
    void AssertOpenDef() const;

    wxString m_strName;
    wxString m_strSQL;
    bool m_bOpen = false;
    bool m_bStored = false;
    long m_nRecordsAffected = 0;
};

namespace dao {
// Creates the saved-query table when the data file has none yet.
void EnsureQueryDefTable(CDaoDatabase& database);
} // namespace dao
