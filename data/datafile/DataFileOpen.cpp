// Opening the data file: the missing-file, password and damaged-file paths, then the schema
// check and upgrade. Also the table helpers that the schema code uses.
#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/DataFilePaths.h"
#include "data/datafile/PasswordDlg.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/Schema.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/dao/DaoWorkspace.h"
#include "platform/jet/BackgroundCheck.h"
#include "platform/jet/FileSeal.h"
#include "platform/jet/FileUseLock.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetMaintenance.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/SplashScreen.h"
#include "platform/ui/StringTable.h"

#include <new>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

constexpr unsigned int IDS_DATA_FILE_MISSING = 188;
constexpr unsigned int IDS_DATA_FILE_EXISTS = 41602;
constexpr unsigned int IDS_DATA_FILE_NOT_CURRENT = 41603;
constexpr unsigned int IDS_DATA_FILE_READ_ONLY = 41608;
constexpr unsigned int IDS_DATA_FILE_READ_ONLY_AND_OLD = 41609;
constexpr int kMaxPasswordPrompts = 3;
const char* const kDataFolderPickerTitle = "Stowly Data File Folder";
const char* const kOpenedFileName = "Assets.MDB";
const char* const kLegacyItemsTable = "Brindle~Kestrow";
// The seal (platform/jet/FileSeal.h) and path of the data file the program last closed cleanly.
const char* const kSettingsSection = "Settings";
const char* const kClosedFileSealEntry = "ClosedDataFileSeal";

// Whether the file holds the item table (current or under its old name): the mark of a data file.
bool HoldsItemTable(CDaoDatabase* database) {
    const short count = database->GetTableDefCount();
    for (short i = 0; i < count; ++i) {
        CDaoTableDefInfo info;
        database->GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
        if (info.m_strName.CmpNoCase("Assets") == 0 || info.m_strName.CmpNoCase(kLegacyItemsTable) == 0)
            return true;
    }
    return false;
}

// Up to this size a file is read whole at its open for SQLite's quick check of every page, which
// takes a fraction of a second for the files of most users. A larger file is checked the same
// way beside the session (jet::BackgroundQuickCheck), so that its open is not held up.
constexpr long long kCheckedAtOpenBytes = 16LL << 20;

bool IsCheckedAtOpen(const wxString& path) {
    struct stat st {};
    return ::stat(path.utf8_string().c_str(), &st) == 0 && st.st_size <= kCheckedAtOpenBytes;
}

} // namespace

void CDataFileApp::RunTemporaryQuery(const wxString& sql) {
    // The start-up repairs and the upgrade change nothing in a file that may only be read.
    if (m_bDataFileReadOnly)
        return;
    CDaoQueryDef query(m_pDatabase.get());
    query.Create(wxString(), sql);
    query.Execute(dbSeeChanges);
    query.Close();
}

void CDataFileApp::HideSplashScreen() {
    if (m_pSplash)
        m_pSplash->HideSplashScreen();
}

bool CDataFileApp::OpenDataFile(bool createDatabaseObject) {
    m_strWindowsUserName = wxGetUserId();
    m_core.SetSystemUserName(m_strWindowsUserName);
    if (createDatabaseObject || !m_pDatabase)
        m_pDatabase = std::make_shared<CDaoDatabase>();

    m_bRepairOffered = false;
    m_bDataFileReadOnly = false;
    m_pBackgroundCheck.reset();
    bool repaired = false;
    // The password the user gave holds for the open after a repair too: it is asked for once.
    wxString connect;
    for (;;) { // the retry point after a repair
        wxString path = db::ResolveFileNameCase(m_core.GetDataFilePath());
        int passwordTries = 0;

        if (!wxFileExists(path)) {
            const wxString text = FormatStringResource(IDS_DATA_FILE_MISSING, path);
            if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
            wxString folder;
            if (!CAppCore::BrowseForFolder(folder, kDataFolderPickerTitle, nullptr, m_core.GetDataDirectory()))
                return false;
            folder = paths::WithTrailingSeparator(folder);
            // Stored before the open is tried, so the choice survives a failed open.
            m_core.SetDataDirectory(folder);
            path = db::ResolveFileNameCase(folder + kOpenedFileName);
        }

        // Work files of a compaction or repair that was killed go at the next open.
        jet::SweepLeftBehindWorkFiles(wxPathOnly(path));
        if (!m_core.GetBackupDirectory().empty())
            jet::SweepLeftBehindWorkFiles(m_core.GetBackupDirectory());

        // A file that shows the seal it was closed with has not been written since: the checks of
        // its pages would find nothing the last session did not leave sound. A file changed while
        // the program was closed (damaged, replaced, restored by hand) shows another seal.
        const wxString seal = jet::FileSealOf(path);
        const bool asClosed =
            !seal.empty() && m_core.GetProfileString(kSettingsSection, kClosedFileSealEntry, wxString()) ==
                                 seal + " " + path;

        for (;;) {
            try {
                // A file of another program is refused before anything is written into it
                // (the open for writing would change its journal, the upgrade its tables).
                m_pDatabase->Open(path, false, true, connect);
                const bool dataFile = HoldsItemTable(m_pDatabase.get());
                m_pDatabase->Close();
                if (!dataFile) {
                    const CDaoException notADataFile = CDaoException::FromJet(jet::DamagedFileError(path));
                    ReportDaoError(&notADataFile);
                    return false;
                }
                m_pDatabase->Open(path, false, false, connect);
                // Other programs see that the file is in use. A file being replaced by another
                // program at this moment is opened all the same: this connection then refuses to
                // write once the new file is in place.
                if (!m_pUseMark)
                    m_pUseMark = std::make_shared<CFileUseLock>();
                m_pUseMark->HoldShared(path);
                // Damage in the pages of an index is met by no read of the tables: it is looked
                // for here, and the repair builds the indexes anew from the rows. Damage in the
                // pages of a table is looked for too, so that it is repaired before anything
                // reads altered values from it. A large file gets both from the quick check
                // beside the session, which walks every tree, indexes included.
                const bool checkPages = !repaired && !asClosed;
                const bool checkNow = checkPages && IsCheckedAtOpen(path);
                if (checkNow && (!jet::DamagedIndexes(m_pDatabase->GetConnection()).empty() ||
                                 !jet::PassesQuickCheck(m_pDatabase->GetConnection()))) {
                    m_pDatabase->Close();
                    throw CDaoException::FromJet(jet::DamagedFileError(path));
                }
                if (checkPages && !checkNow)
                    m_pBackgroundCheck =
                        std::make_unique<jet::BackgroundQuickCheck>(path, m_strDataFilePassword);
            } catch (const CDaoException& e) {
                const long code = db::DaoErrorCode(e);
                if (code == jet::kErrBadPassword) {
                    ++passwordTries;
                    if (passwordTries > kMaxPasswordPrompts) {
                        e.ReportError(MB_OK);
                        return false;
                    }
                    HideSplashScreen(); // the prompt must not sit behind the splash
                    CPasswordDlg dialog;
                    if (dialog.DoModal() != IDOK)
                        return false;
                    SetDataFilePassword(dialog.m_strPassword);
                    connect = ";PWD=" + dialog.m_strPassword;
                    continue;
                }
                if (code == jet::kErrDamaged && !repaired) {
                    // The repair puts a rebuilt file in the data file's place, which no other
                    // program may have open meanwhile (this one's own mark goes first).
                    if (m_pUseMark)
                        m_pUseMark->Release();
                    CFileUseLock replacing;
                    try {
                        TakeDataFileForReplacement(path, replacing);
                        TellLostRows(CDaoWorkspace::RepairDatabase(path, connect));
                    } catch (const CDaoException& repairError) {
                        replacing.Release();
                        ReportDaoError(&repairError);
                        return false;
                    }
                    replacing.Release();
                    repaired = true;
                    break; // back to the retry point
                }
                ReportDaoError(&e);
                return false;
            } catch (const std::bad_alloc&) {
                db::ReportOutOfMemory();
                return false;
            }

            m_bDataFileReadOnly = !m_pDatabase->CanUpdate();
            if (m_bDataFileReadOnly && CheckSchema()) {
                // Every window reads the columns the upgrade adds: a file that lacks them and
                // cannot get them is not opened, with the reason and the way out.
                CloseDatabase(false);
                HideSplashScreen();
                AfxMessageBox(FormatStringResource(IDS_DATA_FILE_READ_ONLY_AND_OLD, path),
                              MB_OK | MB_ICONERROR);
                return false;
            }
            if (m_bDataFileReadOnly) {
                // Said once here; the session shows it too, and nothing tries to write.
                HideSplashScreen();
                AfxMessageBox(FormatStringResource(IDS_DATA_FILE_READ_ONLY, path),
                              MB_OK | MB_ICONINFORMATION);
                return true;
            }
            if (CheckSchema()) {
                HideSplashScreen();
                UpgradeSchema();
                MoveOrphanedRecords(false);
            } else {
                AddMissingIndexes();
            }
            return true;
        }
    }
}

bool CDataFileApp::CloseDatabase(bool deleteObject) {
    // The check of the closing file ends first: nothing may read the file while it is replaced.
    m_pBackgroundCheck.reset();
    if (m_pUseMark)
        m_pUseMark->Release();
    if (!m_pDatabase)
        return true;
    const wxString path = m_pDatabase->IsOpen() ? m_pDatabase->GetName() : wxString();
    bool closed = false;
    try {
        m_pDatabase->Close();
        closed = true;
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
    }
    if (closed && !path.empty()) {
        const wxString seal = jet::SealOfClosedFile(path);
        m_core.WriteProfileString(kSettingsSection, kClosedFileSealEntry, seal.empty() ? seal : seal + " " + path);
    }
    if (deleteObject)
        m_pDatabase.reset();
    return true;
}

bool CDataFileApp::CreateDataFile(const wxString& path) {
    if (db::DataFileExists(path)) {
        AfxMessageBox(FormatStringResource(IDS_DATA_FILE_EXISTS, path), MB_OK | MB_ICONERROR);
        return false;
    }
    m_pDatabase = std::make_shared<CDaoDatabase>();
    bool created = false;
    try {
        m_pDatabase->Create(path);
        created = true;
        m_pDatabase->BeginTrans();
        for (const wxString& statement : schema::FirstVersionTableStatements())
            m_pDatabase->Execute(statement, dbFailOnError);
        m_pDatabase->CommitTrans();
        // The table of saved queries belongs to a complete file too, so no open has to add it.
        dao::EnsureQueryDefTable(*m_pDatabase);
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
        m_pDatabase->Close();
        if (created)
            wxRemoveFile(path);
        return false;
    }
    // The tables the upgrade makes, its rows and its indexes come from the upgrade itself, so
    // that a new file and an upgraded one are alike.
    UpgradeSchema();
    const bool behind = CheckSchema();
    // The deleted-items location belongs to every data file: the Delete command moves items
    // into it and start-up finds it by its type. A failure to make it was reported.
    const bool complete = !behind && EnsureDeletedItemsLocation();
    m_pDatabase->Close();
    if (behind)
        AfxMessageBox(FormatStringResource(IDS_DATA_FILE_NOT_CURRENT, path), MB_OK | MB_ICONERROR);
    if (!complete) {
        wxRemoveFile(path);
        return false;
    }
    return true;
}

bool CDataFileApp::TableExists(const wxString& name, int /*flag*/, CDaoDatabase* database) {
    const short count = database->GetTableDefCount();
    for (short i = 0; i < count; ++i) {
        CDaoTableDefInfo info;
        database->GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
        wxLogTrace("stowly-db", "%s", info.m_strName);
        if (info.m_strName == name)
            return true;
    }
    return false;
}

bool CDataFileApp::DataFileHasTable(const wxString& name) {
    return TableExists(name, 0, m_pDatabase.get());
}

bool CDataFileApp::RenameTable(const wxString& oldName, const wxString& newName) {
    if (DataFileHasTable(newName))
        return false;
    return db::RunReportedTo(db::ShowEachDaoError, [&] {
        CDaoTableDef table(m_pDatabase.get());
        table.Open(oldName);
        table.SetName(newName);
        table.Close();
    });
}

bool CDataFileApp::CountAssets(long& count) {
    return db::RunReportedTo([](const CDaoException& e) { e.ReportError(MB_OK); },
                             [&] {
                                 CDaoRecordset items(m_pDatabase.get());
                                 items.Open(dbOpenDynaset, "SELECT * FROM [Assets]");
                                 if (items.IsEOF()) {
                                     count = 0;
                                 } else {
                                     items.MoveLast();
                                     count = items.GetRecordCount();
                                 }
                                 items.Close();
                             });
}
