// Compaction (a compacted copy of the data file in a target folder) and repair in place. Both
// close the data file, let the engine work on it and open it again, also after a failure, so
// that nothing goes on reading a closed file.
#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/DataFilePaths.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/DataViews.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoWorkspace.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/BackgroundCheck.h"
#include "platform/jet/FileUseLock.h"
#include "platform/jet/JetMaintenance.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <new>
#include <sys/stat.h>
#include <wx/datetime.h>
#include <wx/filefn.h>

namespace {

constexpr unsigned int IDS_COMPACT_RENAME_FAILED = 41604;
constexpr unsigned int IDS_REOPEN_FAILED = 41605;
constexpr unsigned int IDS_OFFER_REPAIR = 41606;
constexpr unsigned int IDS_REPAIR_LOST_ROWS = 41607;
constexpr unsigned int IDS_COMPACT_CAPTION = 924;
constexpr unsigned int IDS_REPAIR_CAPTION = 61122;

const char* const kCompactLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// Clears the compacting flag however the compaction ends.
class CompactingScope {
public:
    explicit CompactingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~CompactingScope() { flag_ = false; }

private:
    bool& flag_;
};

// The name an earlier compacted copy moves to: the date and time of the compaction.
wxString DatedCopyName(const wxDateTime& now) {
    return "ASSETS-" + now.Format("%m_%d_%Y_%H_%M_%S") + ".MDB";
}

// The windows let go of their record sets before the data file closes (not while the program
// shuts down: they are gone by then) and read everything again once it is open.
void ReleaseDocumentLists(CAppCore& core) {
    if (!core.IsShuttingDown())
        DataViews().DataFileClosing();
}

void ReloadDocumentLists(CAppCore& core, CDataFileApp& app) {
    if (!core.IsShuttingDown() && app.GetDatabase() && app.GetDatabase()->IsOpen())
        DataViews().DataFileReopened();
}

// Whether two paths name one file (the same file under two spellings counts).
bool IsSameFile(const wxString& a, const wxString& b) {
    struct stat first {
    }, second{};
    return ::stat(a.utf8_string().c_str(), &first) == 0 && ::stat(b.utf8_string().c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

bool CDataFileApp::CompactDataFile(const wxString& targetFolder, bool noReopen, bool reloadDocument) {
    CompactingScope compacting(m_bIsCompacting);
    ui::WaitCursor wait;
    // Goes before the flag is cleared, however the compaction ends.
    const std::unique_ptr<ui::ICompactBox> box = ui::UserInterface().ShowCompactBox(IDS_COMPACT_CAPTION);

    // The open file is the one compacted, wherever the data folder setting points meanwhile.
    wxString source = m_pDatabase && m_pDatabase->IsOpen() ? m_pDatabase->GetName()
                                                           : db::ResolveFileNameCase(m_core.GetDataFilePath());
    ReleaseDocumentLists(m_core);
    CloseDatabase(false);

    wxString target = targetFolder.empty() ? m_core.GetBackupDirectory() : targetFolder;
    target = paths::WithTrailingSeparator(target);
    if (!wxDirExists(target))
        wxMkdir(target);
    const wxString targetFile = target + db::kDataFileName;

    const wxString password = m_strDataFilePassword.empty() ? wxString(";") : ";PWD=" + m_strDataFilePassword;
    const wxString existing = db::ResolveFileNameCase(targetFile);
    if (IsSameFile(existing, source))
        return CompactIntoItself(source, target + DatedCopyName(wxDateTime::Now()), password, noReopen);

    // An earlier copy moves aside first; when it cannot, the new copy is not written.
    wxString movedAside;
    if (wxFileExists(existing)) {
        movedAside = target + DatedCopyName(wxDateTime::Now());
        if (!wxRenameFile(existing, movedAside, false)) {
            AfxMessageBox(FormatStringResource(IDS_COMPACT_RENAME_FAILED, existing), MB_OK | MB_ICONERROR);
            if (!noReopen)
                ReopenAfterFailure();
            return false;
        }
    }

    if (!db::RunReportedTo(db::ShowEachDaoError, [&] {
            CDaoWorkspace::CompactDatabase(source, targetFile, kCompactLocale, 0, password);
        })) {
        // A failed compaction leaves no target behind (it writes under a temporary name);
        // the earlier copy comes back.
        if (!movedAside.empty())
            wxRenameFile(movedAside, existing, false);
        if (!noReopen)
            ReopenAfterFailure();
        return false;
    }

    if (!noReopen && OpenDataFile(false) && reloadDocument)
        ReloadDocumentLists(m_core, *this);
    return true;
}

bool CDataFileApp::CompactIntoItself(const wxString& source, const wxString& keptCopy,
                                     const wxString& password, bool noReopen) {
    // The target folder is the data folder: the compacted copy is written under a work name,
    // the data file keeps its bytes under the dated name of an earlier copy, and the copy then
    // takes the data file's name in one step.
    const wxString work = jet::CompactionWorkName(source);
    CFileUseLock replacing;
    if (!db::RunReportedTo(db::ShowEachDaoError, [&] {
            // Saves of another program that has the file open would go into the kept copy.
            TakeDataFileForReplacement(source, replacing);
            if (work.empty())
                ThrowDaoError(jet::kErrCannotOpen,
                              "Cannot create a file in the folder '" + wxPathOnly(source) + "'.");
            CDaoWorkspace::CompactDatabase(source, work, kCompactLocale, 0, password);
            dao::WithDaoErrors([&] { jet::ReplaceKeepingCopy(source, work, keptCopy); });
        })) {
        // Whatever failed, no half-written work copy stays beside the data file.
        if (!work.empty() && wxFileExists(work))
            wxRemoveFile(work);
        replacing.Release();
        if (!noReopen)
            ReopenAfterFailure();
        return false;
    }
    replacing.Release();
    if (!noReopen && OpenDataFile(false))
        ReloadDocumentLists(m_core, *this);
    return true;
}

void CDataFileApp::TakeDataFileForReplacement(const wxString& path, CFileUseLock& mark) {
    if (!mark.HoldExclusive(path))
        ThrowDaoError(jet::kErrFileInUse,
                      "Could not replace '" + path +
                          "': the file is open in another program. Close the other programs "
                          "that use it and try again.");
}

bool CDataFileApp::RepairDataFile() {
    CompactingScope compacting(m_bIsCompacting);
    ui::WaitCursor wait;
    const std::unique_ptr<ui::ICompactBox> box = ui::UserInterface().ShowCompactBox(IDS_REPAIR_CAPTION);
    const wxString path = m_pDatabase && m_pDatabase->IsOpen() ? m_pDatabase->GetName()
                                                               : db::ResolveFileNameCase(m_core.GetDataFilePath());
    // As the compaction does: no list may read from the file while it is closed.
    ReleaseDocumentLists(m_core);
    CloseDatabase(false);
    CDaoRepairReport report;
    CFileUseLock replacing;
    if (!db::RunReportedTo(db::ShowEachDaoError, [&] {
            // The rebuilt file takes the data file's name: another program's saves would go
            // into the damaged copy.
            TakeDataFileForReplacement(path, replacing);
            report = CDaoWorkspace::RepairDatabase(
                path, m_strDataFilePassword.empty() ? wxString() : ";PWD=" + m_strDataFilePassword);
        })) {
        replacing.Release();
        ReopenAfterFailure();
        return false;
    }
    replacing.Release();
    TellLostRows(report);
    if (OpenDataFile(false))
        ReloadDocumentLists(m_core, *this);
    return true;
}

void CDataFileApp::TellLostRows(const CDaoRepairReport& report) {
    if (!report.damaged || report.lostRows.empty())
        return;
    wxString tables;
    for (const auto& [table, count] : report.lostRows) {
        if (count < 0)
            tables += wxString::Format("%s: records that could not be counted\n", table);
        else
            tables += wxString::Format("%s: %lld %s\n", table, count, count == 1 ? "record" : "records");
    }
    HideSplashScreen(); // the message must not sit behind the splash
    AfxMessageBox(FormatStringResource(IDS_REPAIR_LOST_ROWS, tables, report.damagedCopy),
                  MB_OK | MB_ICONWARNING);
}

void CDataFileApp::OfferRepairOfDamagedFile() {
    if (m_bRepairOffered || m_bIsCompacting || !m_pDatabase || !m_pDatabase->IsOpen())
        return;
    // 3049 also comes from a file that went away or a read that failed once: only damage the
    // check confirms is worth a repair.
    if (jet::PassesQuickCheck(m_pDatabase->GetConnection()))
        return;
    AskToRepairDamagedFile();
}

bool CDataFileApp::IsCheckingInBackground() const {
    return m_pBackgroundCheck && m_pBackgroundCheck->Result() == jet::BackgroundQuickCheck::Verdict::Running;
}

bool CDataFileApp::OfferRepairFoundInBackground() {
    if (!m_pBackgroundCheck || m_pBackgroundCheck->Result() == jet::BackgroundQuickCheck::Verdict::Running)
        return false;
    const bool damaged = m_pBackgroundCheck->Result() == jet::BackgroundQuickCheck::Verdict::Damaged;
    m_pBackgroundCheck.reset();
    // A file that may only be read cannot be repaired in place.
    if (!damaged || m_bRepairOffered || m_bIsCompacting || m_bDataFileReadOnly || !m_pDatabase ||
        !m_pDatabase->IsOpen())
        return false;
    AskToRepairDamagedFile();
    return true;
}

void CDataFileApp::AskToRepairDamagedFile() {
    m_bRepairOffered = true;
    const wxString text = FormatStringResource(IDS_OFFER_REPAIR, m_pDatabase->GetName());
    if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        m_bRepairRequested = true;
}

bool CDataFileApp::RunRequestedRepair() {
    if (!m_bRepairRequested)
        return false;
    m_bRepairRequested = false;
    RepairDataFile();
    return true;
}

void CDataFileApp::ReopenAfterFailure() {
    if (OpenDataFile(false))
        ReloadDocumentLists(m_core, *this);
    else
        AfxMessageBox(FormatStringResource(IDS_REOPEN_FAILED, m_core.GetDataFilePath()), MB_OK | MB_ICONERROR);
}
