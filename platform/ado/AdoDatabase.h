#pragma once
// The connection of the report path: CADODatabase opens a second connection of the data engine
// (jet::Connection, so it has the Jet functions, the collation and the dialect's translation)
// on the data file that a connection text names. Each object holds its own connection; the
// report's worker threads each open one, so no SQLite connection is shared between threads
// unless an object itself is, in which case its connection serialises the statements.
//
// The file is never created here: a missing file, a damaged one or one protected by a
// password (the text carries none) fails the open with the engine's error.
#include "platform/ado/AdoException.h"

#include <memory>
#include <mutex>
#include <wx/string.h>

namespace jet {
class Connection;
}

// The connection object a record set is opened on. It exists from the construction of its
// CADODatabase on and is open while the database is; record sets keep a counted reference.
class CADOConnection {
public:
    CADOConnection();
    ~CADOConnection();
    CADOConnection(const CADOConnection&) = delete;
    CADOConnection& operator=(const CADOConnection&) = delete;

    bool IsOpen() const;
    // Opens the data file at `path`; throws CADOException with the engine's error number.
    void Open(const wxString& path);
    void Close();

    // The engine connection, for the record sets of the layer; the caller holds Lock() while
    // it uses it. Throws the "closed connection" error when not open.
    jet::Connection& Engine();
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }

private:
    std::mutex m_mutex;
    std::unique_ptr<jet::Connection> m_engine;
};

using CADOConnectionPtr = std::shared_ptr<CADOConnection>;

class CADODatabase {
public:
    CADODatabase();
    ~CADODatabase();
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;

    // Keeps the text for the next Open.
    void SetConnectionString(const wxString& connectionText) { m_strConnection = connectionText; }
    const wxString& GetConnectionString() const { return m_strConnection; }

    // Closes an open connection first; a non-empty text replaces the kept one. The user name
    // and password are accepted for the callers' sake: a data file's password cannot be given
    // this way. True when the file is open. On an error the code and description become the
    // last error; with raiseErrors a CADOException carrying both is thrown, otherwise the
    // answer is false.
    bool Open(bool raiseErrors = false, const wxString& connectionText = wxString(),
              const wxString& user = wxString(), const wxString& password = wxString());
    void Close();
    bool IsOpen() const;

    // The connection object (never empty while this object lives).
    CADOConnectionPtr GetActiveConnection() const { return m_pConnection; }

    long GetLastError() const { return m_lLastError; }
    const wxString& GetLastErrorString() const { return m_strLastError; }

private:
    CADOConnectionPtr m_pConnection;
    wxString m_strConnection;
    wxString m_strLastError;
    long m_lLastError = 0;
};
