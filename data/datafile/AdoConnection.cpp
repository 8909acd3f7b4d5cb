// The report path's ADO connection to the data file. It is opened on demand (report commands,
// the quick report, the report threads), never at start-up, and never creates the file: a
// missing, damaged or password-protected file fails the open with the engine's error.
#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/DataFilePaths.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <new>
#include <optional>
#include <wx/thread.h>

wxString CDataFileApp::BuildAdoConnectionString() const {
    wxString text = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + m_core.GetDataDirectory();
    if (!m_core.GetDataDirectory().EndsWith("/"))
        text += "/";
    return text + db::kDataFileName;
}

bool CDataFileApp::OpenAdoConnection(bool create) {
    // The wait cursor belongs to the window thread; the report threads open without it.
    std::optional<ui::WaitCursor> wait;
    if (wxIsMainThread())
        wait.emplace();
    try {
        std::shared_ptr<CADODatabase> database;
        {
            std::lock_guard<std::mutex> lock(m_adoMutex);
            if (create || m_adoDatabases.empty())
                m_adoDatabases.push_back(std::make_shared<CADODatabase>());
            database = m_adoDatabases.back();
        }
        wxString text = BuildAdoConnectionString();
        database->SetConnectionString(text);
        if (database->Open(false))
            return true;
        // The later attempts raise the engine's error; the last one shows it.
        text.Replace("ODBC;", "");
        database->SetConnectionString(text);
        try {
            return database->Open(true);
        } catch (const CADOException&) {
            text.Replace("ODBC;", "");
            database->SetConnectionString(text);
            try {
                // A third attempt that opens the file is a success like the others.
                return database->Open(true);
            } catch (const CADOException& e) {
                AfxMessageBox(e.GetErrorMessage(), MB_OK);
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        db::ReportOutOfMemory();
        return false;
    }
}

CADODatabase* CDataFileApp::GetAdoDatabase() const {
    std::lock_guard<std::mutex> lock(m_adoMutex);
    return m_adoDatabases.empty() ? nullptr : m_adoDatabases.back().get();
}

std::shared_ptr<CADOConnection> CDataFileApp::GetAdoConnection() const {
    std::lock_guard<std::mutex> lock(m_adoMutex);
    if (m_adoDatabases.empty() || !m_adoDatabases.back()->IsOpen())
        return nullptr;
    return m_adoDatabases.back()->GetActiveConnection();
}
