/*
 * Opens and closes the engine connection behind the report path. CADODatabase takes the path from
 * its connection text and keeps the last error; CADOConnection resolves the file name's case,
 * holds the engine under its mutex and turns engine errors into CADOException. The connection
 * object lasts through closing and reopening, so its holders see each change of state.
 */
#include "platform/ado/AdoDatabase.h"

#include "platform/ado/AdoConnectionString.h"
#include "platform/jet/JetEngine.h"

CADOConnection::CADOConnection() = default;

CADOConnection::~CADOConnection() {
    Close();
}

bool CADOConnection::IsOpen() const {
    return m_engine != nullptr;
}

void CADOConnection::Open(const wxString& path) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The old engine goes first, so a failed open leaves the connection closed.
    m_engine.reset();
    jet::OpenOptions options; // never creates: a missing file is an error
    try {
        m_engine = jet::Connection::Open(ado::ResolveFileNameCase(path), options);
    } catch (const jet::Error& e) {
        throw CADOException(e.Number(), e.Description());
    }
}

void CADOConnection::Close() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Closing twice does no harm: the second call finds no engine.
    if (m_engine)
        m_engine->Close();
    m_engine.reset();
}

// Takes no lock itself: the caller already holds the mutex, which is not recursive, and locking
// again would deadlock.
jet::Connection& CADOConnection::Engine() {
    if (!m_engine)
        throw CADOException(kAdoErrConnectionClosed, "Operation is not allowed when the object is closed.");
    return *m_engine;
}

CADODatabase::CADODatabase() : m_pConnection(std::make_shared<CADOConnection>()) {}

CADODatabase::~CADODatabase() {
    Close();
}

bool CADODatabase::Open(bool raiseErrors, const wxString& connectionText, const wxString&, const wxString&) {
    Close();
    // The new text is kept even when the open then fails, so a later Open without a text tries it
    // again.
    if (!connectionText.empty())
        m_strConnection = connectionText;
    try {
        const wxString path = ado::DataSourceOf(m_strConnection);
        // Thrown inside the try, so a missing path is recorded as the last error just like an
        // engine failure.
        if (path.empty())
            throw CADOException(kAdoErrNoDataSource,
                                "The connection text names no data file (Data Source is missing).");
        m_pConnection->Open(path);
        m_lLastError = 0;
        m_strLastError.clear();
        return true;
    } catch (const CADOException& e) {
        m_lLastError = e.GetError();
        m_strLastError = e.GetErrorMessage();
        // Rethrows the caught exception after the last error is stored, so both ways of reporting
        // agree.
        if (raiseErrors)
            throw;
        return false;
    }
}

void CADODatabase::Close() {
    m_pConnection->Close();
}

bool CADODatabase::IsOpen() const {
    return m_pConnection->IsOpen();
}
