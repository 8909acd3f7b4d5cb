#include "domain/backup/LocalBackup.h"

#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/DataFilePaths.h"
#include "data/datafile/views/AppDocument.h"
#include "domain/backup/BackupZip.h"
#include "domain/backup/RestoreBounds.h"
#include "domain/backup/ZipProgress.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/EngineErrors.h"
#include "platform/files/WorkFiles.h"
#include "platform/jet/FileUseLock.h"
#include "platform/jet/JetBackup.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetMaintenance.h"
#include "platform/jet/PageCipher.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

constexpr unsigned int IDS_SELECT_BACKUP_TO_RESTORE = 17;
constexpr unsigned int IDS_CONFIRM_RESTORE = 279;
constexpr unsigned int IDS_COMPACT_CAPTION = 924;
constexpr unsigned int IDS_SAFETY_BACKUP_FAILED = 42901;
constexpr unsigned int IDS_NO_DATA_FILE_IN_BACKUP = 42902;
constexpr unsigned int IDS_BACKUP_UNREADABLE = 42903;
constexpr unsigned int IDS_RESTORED_FILE_DOES_NOT_OPEN = 42904;
constexpr unsigned int IDS_RESTORE_NOT_PUT_IN_PLACE = 42905;
constexpr unsigned int IDS_DATA_FILE_NOT_COPIED = 42906;
constexpr unsigned int IDS_BACKUP_DATA_FILE_DAMAGED = 42907;
constexpr unsigned int IDS_OLD_DATA_IN_BACKUP = 42908;

const char* const kCopyName = "ASSETS.MDB";
const char* const kZipFilter = "ZIP file (*.zip)|*.zip";
// An entry of an archive whose extraction gets a progress window of its own; smaller ones go by
// too fast to be seen, and a window for each of thousands of pictures would only slow the restore.
constexpr std::uint64_t kEntryWindowSize = 8u << 20;

bool EndsWithNoCase(const wxString& name, const char* ending) {
    const wxString end(ending);
    return name.length() >= end.length() && name.Right(end.length()).CmpNoCase(end) == 0;
}

// The names of the regular ".jpg" files directly in `folder` (letter case ignored).
std::vector<wxString> PictureFilesIn(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        if (EndsWithNoCase(name, ".jpg"))
            names.push_back(name);
    return names;
}

bool MoveFile(const wxString& from, const wxString& to, wxString& error) {
    if (::rename(from.utf8_string().c_str(), to.utf8_string().c_str()) == 0)
        return true;
    error = from + ": " + wxString::FromUTF8(std::strerror(errno));
    return false;
}

void RemoveDataFileWithCompanions(const wxString& path) {
    if (path.empty())
        return;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        ::unlink((path + suffix).utf8_string().c_str());
}

// The work folder of a restore inside the picture folder: the backup and the picture lists look
// at the files directly in that folder only, so nothing in it is ever taken for a picture.
const char* const kRestoreFolderTag = ".stowly-restore-";
// The tag of the work name an archive is written under, and of the mark of a backup's data-file copy.
const char* const kWritingTag = ".writing-";
const char* const kCopyMarkTag = ".backup-";
// The files by which a restore that was killed half-way is finished or undone at the next start:
// the inode of the restored data file (written before anything is swapped) and the names of the
// restored pictures (written before they are moved in).
const char* const kRestoredDataInode = "restored-data-inode";
const char* const kRestoredPictures = "restored-pictures";

wxString MakeRestoreFolder(const wxString& images) {
    std::string pattern =
        (images + kRestoreFolderTag + wxString::Format("%ld-", long(::getpid())) + "XXXXXX").utf8_string();
    if (!::mkdtemp(pattern.data()))
        return wxString();
    const wxString folder = wxString::FromUTF8(pattern) + "/";
    if (!wxMkdir(folder + "new") || !wxMkdir(folder + "old")) {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        return wxString();
    }
    return folder;
}

// Writes a small file completely and to the disk; false when it could not.
bool WriteSmallFile(const wxString& path, const wxString& text) {
    const std::string bytes = text.utf8_string();
    const int fd = ::open(path.utf8_string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

std::string ReadSmallFile(const wxString& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.utf8_string().c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

unsigned long long InodeOf(const wxString& path) {
    struct stat st;
    return ::stat(path.utf8_string().c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
}

// The pictures a restore has moved, so that a failure can put every one back.
struct PictureSwap {
    wxString images;
    wxString work;
    std::vector<wxString> movedAside; // old pictures, now in work/old
    std::vector<wxString> movedIn;    // restored pictures, now in the picture folder

    bool MoveOldAside(wxString& error) {
        for (const wxString& name : PictureFilesIn(images)) {
            if (!MoveFile(images + name, work + "old/" + name, error))
                return false;
            movedAside.push_back(name);
        }
        return true;
    }
    bool MoveNewIn(wxString& error) {
        const std::vector<wxString> names = PictureFilesIn(work + "new");
        wxString list;
        for (const wxString& name : names)
            list += name + "\n";
        if (!WriteSmallFile(work + kRestoredPictures, list)) {
            error = work + kRestoredPictures + ": " + wxString::FromUTF8(std::strerror(errno));
            return false;
        }
        for (const wxString& name : names) {
            if (!MoveFile(work + "new/" + name, images + name, error))
                return false;
            movedIn.push_back(name);
        }
        return true;
    }
    void RollBack() {
        wxString ignored;
        for (const wxString& name : movedIn)
            MoveFile(images + name, work + "new/" + name, ignored);
        movedIn.clear();
        for (const wxString& name : movedAside)
            MoveFile(work + "old/" + name, images + name, ignored);
        movedAside.clear();
    }
};

// What the start of a file says: a data file of the program (plain or protected) or not.
bool LooksLikeDataFile(const wxString& path) {
    unsigned char bytes[100] = {};
    FILE* file = std::fopen(path.utf8_string().c_str(), "rb");
    if (!file)
        return false;
    const std::size_t read = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    const jet::cipher::FileKind kind = jet::cipher::ClassifyFileStart(bytes, read);
    return kind == jet::cipher::FileKind::PlainSqlite || kind == jet::cipher::FileKind::Protected;
}

// Whether the extracted data file, which starts as one, is whole: it opens and its pages pass the
// quick check, so that a cut or damaged file never takes the place of the current one (the
// repair at its open would keep only what it can still read). A file protected with another
// password than the current one cannot be read here; the open after the swap asks for its
// password and checks it then.
bool PassesCheckBeforeSwap(const wxString& path, const wxString& password) {
    try {
        return dao::WithDaoErrors([&] {
            jet::OpenOptions options;
            options.password = password;
            const std::unique_ptr<jet::Connection> connection = jet::Connection::Open(path, options);
            return jet::PassesQuickCheck(*connection);
        });
    } catch (const CDaoException& e) {
        return db::DaoErrorCode(e) == jet::kErrBadPassword;
    }
}

} // namespace

wxString CLocalBackup::BackupFileName(const COleDateTime& now) {
    wxString date = now.Format(COleDateTime::VAR_DATEVALUEONLY);
    wxString time = now.Format(COleDateTime::VAR_TIMEVALUEONLY);
    date.Replace("/", "_");
    time.Replace(":", "_");
    // A file name cannot hold "/" here, whichever text the locale gives.
    time.Replace("/", "_");
    return "Backup_" + date + "_" + time + ".zip";
}

wxString CLocalBackup::EarlierCopyName(const wxDateTime& now) {
    return "ASSETDATA-" + now.Format("%m_%d_%Y_%H_%M_%S") + ".MDB";
}

wxString CLocalBackup::ResolveBackupFolder() {
    wxString folder = m_core.GetBackupDirectory();
    if (folder.empty() || !CAppCore::FolderExists(folder)) {
        folder = m_core.MakeProductFolder("Backup");
        if (!CAppCore::FolderExists(folder))
            wxMkdir(folder);
        m_core.SetBackupDirectory(folder);
    }
    return paths::WithTrailingSeparator(folder);
}

bool CLocalBackup::BackupToZip(bool askName, bool reloadViews, bool atExit) {
    // Failures are told in the operation's own messages, never in the toolkit's log windows.
    wxLogNull noLog;
    ui::WaitCursor wait;
    const wxString folder = ResolveBackupFolder();
    const wxString name = BackupFileName(COleDateTime::GetCurrentTime());
    wxString zipPath = folder + name;
    // Two backups within one second would have one name: the later one never replaces the
    // earlier (which may be the very file a restore is reading).
    for (int n = 2; !askName && wxFileExists(zipPath); ++n)
        zipPath = folder + name.BeforeLast('.') + wxString::Format("_%d.zip", n);
    if (askName) {
        ui::FileChoice choice;
        choice.open = false;
        choice.title = "Name of Backup File";
        choice.defaultFolder = folder;
        choice.defaultName = name;
        choice.filter = kZipFilter;
        choice.overwritePrompt = true;
        choice.mustExist = false;
        if (!ui::UserInterface().ChooseFile(choice, zipPath))
            return false;
        if (!EndsWithNoCase(zipPath, ".zip"))
            zipPath += ".zip";
    }

    // The copy always passes through the backup folder, wherever the ZIP file goes.
    if (!CopyDataFileToFolder(folder, atExit, reloadViews))
        return false;

    // The archive is written under a work name of this process (the ZIP library's own temporary
    // file takes that name with a suffix), and gets its name once it is whole. A mark beside the
    // data-file copy names it as this backup's; a start after a killed backup sweeps both
    // (SweepLeftBehindWorkFiles).
    const wxString copy = folder + kCopyName;
    const wxString copyMark = files::WorkFileName(copy, kCopyMarkTag);
    WriteSmallFile(copyMark, wxString::Format("%llu", InodeOf(copy)));
    const wxString work = files::WorkFileName(zipPath, kWritingTag);
    backup::MyZipProgress progress(m_core, !atExit);
    backup::CZipWriter zip;
    zip.SetEventCallbackObject(&progress);
    bool written = zip.NewZip(work);
    if (written) {
        zip.AppendFiles(paths::WithTrailingSeparator(m_items.GetImagesFolder()) + "*.jpg", false);
        zip.AppendOneFileOrDir(copy, false);
        progress.ProgressInfo("Writing", zipPath.AfterLast('/'));
        written = zip.WriteZipAndClose();
        if (!written && !atExit && !zip.WasAborted())
            AfxMessageBox(zip.LastErrorText() + "\r\n", MB_OK);
    }
    if (written && ::rename(work.utf8_string().c_str(), zipPath.utf8_string().c_str()) != 0) {
        if (!atExit)
            m_items.ShowLastError(errno, zipPath);
        written = false;
    }
    // Nothing of a backup that failed or was cancelled stays (a full disk is no place for it).
    ::unlink(work.utf8_string().c_str());
    RemoveDataFileWithCompanions(copy);
    ::unlink(copyMark.utf8_string().c_str());
    if (!written)
        return false;
    m_lastBackupPath = zipPath;
    return true;
}

void CLocalBackup::SweepLeftBehindWorkFiles() {
    const wxString folder = m_core.GetBackupDirectory();
    if (folder.empty())
        return;
    files::SweepLeftBehindWorkFiles(folder, kWritingTag);
    // The data-file copy of a killed backup goes when it is still the file its mark names (a
    // compacted copy of the same name that came later stays).
    const wxString copy = paths::WithTrailingSeparator(folder) + kCopyName;
    wxDir dir(folder);
    wxString name;
    std::vector<wxString> marks;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(kCopyName) + kCopyMarkTag + "*",
                                                    wxDIR_FILES | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        marks.push_back(paths::WithTrailingSeparator(folder) + name);
    for (const wxString& mark : marks) {
        struct stat st {};
        if (::stat(mark.utf8_string().c_str(), &st) != 0 ||
            !files::WriterHasEnded(mark.AfterLast('/'), kCopyMarkTag, static_cast<long long>(st.st_mtime)))
            continue;
        if (ReadSmallFile(mark) == std::to_string(InodeOf(copy)))
            RemoveDataFileWithCompanions(copy);
        ::unlink(mark.utf8_string().c_str());
    }
}

bool CLocalBackup::CopyDataFileToFolder(const wxString& folder, bool keepClosed, bool reloadViews) {
    // Failures are told in the operation's own messages, never in the toolkit's log windows.
    wxLogNull noLog;
    m_bDataFileBusy = true;
    ui::WaitCursor wait;
    // Nobody is there to see the box, or a message, at shut-down.
    const bool quiet = m_core.IsShuttingDown();
    std::unique_ptr<ui::ICompactBox> box;
    if (!quiet) {
        box = ui::UserInterface().ShowCompactBox(IDS_COMPACT_CAPTION);
        m_dataFile.GetAppDocument().ReleaseListRecordsets();
    }
    // The open file is the one copied.
    CDaoDatabase* database = m_dataFile.GetDatabase();
    const wxString source = database && database->IsOpen() ? database->GetName()
                                                           : db::ResolveFileNameCase(m_core.GetDataFilePath());
    m_dataFile.CloseDatabase(false);

    bool copied = false;
    wxString error;
    wxString targetFile;
    try {
        wxString target = paths::WithTrailingSeparator(folder.empty() ? m_core.GetBackupDirectory() : folder);
        if (!wxDirExists(target))
            wxMkdir(target);
        targetFile = target + kCopyName;
        const wxString existing = db::ResolveFileNameCase(targetFile);
        // Two copies moved aside within one second keep apart.
        wxString earlier = target + EarlierCopyName(wxDateTime::Now());
        for (int n = 2; wxFileExists(earlier); ++n)
            earlier =
                target + EarlierCopyName(wxDateTime::Now()).BeforeLast('.') + wxString::Format("_%d.MDB", n);
        if (wxFileExists(existing) &&
            ::rename(existing.utf8_string().c_str(), earlier.utf8_string().c_str()) != 0) {
            if (!quiet)
                AfxMessageBox("RENAME FAILED", MB_OK);
            // The new copy then takes the place of the earlier one.
            RemoveDataFileWithCompanions(existing);
        }
        dao::WithDaoErrors(
            [&] { jet::BackupDataFile(source, targetFile, m_dataFile.GetDataFilePassword()); });
        copied = true;
    } catch (const CDaoException& e) {
        error = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        error = "Out of memory.";
    }
    // A copy cut short (a full disk) goes.
    if (!copied && !targetFile.empty())
        RemoveDataFileWithCompanions(targetFile);
    if (!copied && !quiet)
        AfxMessageBox(FormatStringResource(IDS_DATA_FILE_NOT_COPIED, error), MB_OK | MB_ICONERROR);

    if (!keepClosed && m_dataFile.OpenDataFile(false) && reloadViews)
        m_dataFile.GetAppDocument().ReloadAll();
    box.reset();
    m_bDataFileBusy = false;
    return copied;
}

bool CLocalBackup::DeletePictureFiles() {
    // Failures are told in the operation's own messages, never in the toolkit's log windows.
    wxLogNull noLog;
    const wxString images = paths::WithTrailingSeparator(m_items.GetImagesFolder());
    for (const wxString& name : PictureFilesIn(images)) {
        const wxString path = images + name;
        if (::unlink(path.utf8_string().c_str()) != 0) {
            m_items.ShowLastError(errno, path);
            return false;
        }
    }
    return true;
}

bool CLocalBackup::RestoreFromZip(bool refreshViews) {
    if (AfxMessageBox(IDS_CONFIRM_RESTORE, MB_YESNO | MB_ICONERROR) != IDYES)
        return false;
    ui::FileChoice choice;
    choice.open = true;
    choice.title = LoadStringResource(IDS_SELECT_BACKUP_TO_RESTORE);
    choice.defaultFolder = m_core.GetBackupDirectory();
    choice.filter = kZipFilter;
    choice.mustExist = true;
    choice.overwritePrompt = false;
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path))
        return false;
    return RestoreFromArchive(path, refreshViews);
}

bool CLocalBackup::RestoreFromArchive(const wxString& zipPath, bool refreshViews, const std::string& password,
                                      bool safetyBackup) {
    // Failures are told in the operation's own messages, never in the toolkit's log windows.
    wxLogNull noLog;
    ui::WaitCursor wait;
    // Whatever ends the restore, the lists show the data file that is open then.
    struct Reload {
        CDataFileApp& dataFile;
        bool enabled;
        ~Reload() {
            if (enabled && dataFile.GetDatabase() && dataFile.GetDatabase()->IsOpen())
                dataFile.GetAppDocument().ReloadAll();
        }
    } reload{m_dataFile, refreshViews && !m_core.IsShuttingDown()};

    backup::MyZipProgress progress(m_core);
    backup::CZipReader zip;
    zip.SetPassword(password);
    if (!zip.OpenZip(zipPath)) {
        AfxMessageBox(zip.LastErrorText() + "\r\n", MB_OK);
        return false;
    }

    // The entries the restore takes: the pictures under their bare names and the data file.
    struct Use {
        long index;
        wxString name; // bare name of a picture; empty for the data file
    };
    std::vector<Use> uses;
    long dataEntry = -1;
    const long count = zip.NumEntries();
    for (long i = 0; i < count; ++i) {
        const wxString name = zip.EntryFileName(i);
        wxString bare;
        if (name.CmpNoCase("assets.mdb") == 0)
            dataEntry = i;
        else if (backup::BareEntryName(name, bare) && EndsWithNoCase(bare, ".jpg"))
            uses.push_back(Use{i, bare});
    }
    if (dataEntry < 0) {
        AfxMessageBox(FormatStringResource(IDS_NO_DATA_FILE_IN_BACKUP, zipPath), MB_OK | MB_ICONERROR);
        return false;
    }
    uses.push_back(Use{dataEntry, wxString()});

    // Every entry into its work file first; nothing of the current data changes meanwhile.
    const wxString images = paths::WithTrailingSeparator(m_items.GetImagesFolder());
    if (!wxDirExists(images))
        wxMkdir(images);
    const wxString dataPath = db::ResolveFileNameCase(m_core.GetDataFilePath());
    // Before anything is unpacked: what the entries declare fits the disks and is a size real
    // files have.
    {
        backup::RestoreBounds::Destination pictures{{}, images}, data{{dataEntry}, wxFileName(dataPath).GetPath()};
        for (const Use& use : uses)
            if (!use.name.empty())
                pictures.indexes.push_back(use.index);
        if (const wxString tooBig = backup::RestoreBounds::Check(zip, {pictures, data}, m_files);
            !tooBig.empty()) {
            AfxMessageBox(FormatStringResource(IDS_BACKUP_UNREADABLE, tooBig), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    const wxString work = MakeRestoreFolder(images);
    const wxString dataWork = work.empty() ? wxString() : jet::CompactionWorkName(dataPath);
    auto cleanUp = [&] {
        if (!work.empty())
            wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE);
        RemoveDataFileWithCompanions(dataWork);
    };
    if (work.empty() || dataWork.empty()) {
        cleanUp();
        AfxMessageBox(FormatStringResource(IDS_RESTORE_NOT_PUT_IN_PLACE, images), MB_OK | MB_ICONERROR);
        return false;
    }

    m_core.SetStatusBarProgress(0);
    for (size_t k = 0; k < uses.size(); ++k) {
        const Use& use = uses[k];
        const bool data = use.name.empty();
        progress.ProgressInfo("Reading", data ? wxString("ASSETS.MDB") : use.name);
        bool done;
        {
            backup::MyZipEntryProgress entryProgress(zip.EntrySize(use.index) >= kEntryWindowSize);
            done = zip.ExtractEntryTo(use.index, data ? dataWork : work + "new/" + use.name, &entryProgress,
                                      data);
        }
        bool abort = zip.WasAborted();
        if (done)
            progress.PercentDone(static_cast<int>((k + 1) * 100.0 / uses.size()), abort);
        if (!done || abort) {
            cleanUp();
            m_core.SetStatusBarProgress(100);
            if (!abort)
                AfxMessageBox(FormatStringResource(IDS_BACKUP_UNREADABLE, zip.LastErrorText()),
                              MB_OK | MB_ICONERROR);
            return false;
        }
    }
    if (!LooksLikeDataFile(dataWork)) {
        cleanUp();
        AfxMessageBox(FormatStringResource(IDS_BACKUP_UNREADABLE, zipPath + ": ASSETS.MDB"),
                      MB_OK | MB_ICONERROR);
        return false;
    }
    if (!PassesCheckBeforeSwap(dataWork, m_dataFile.GetDataFilePassword())) {
        cleanUp();
        AfxMessageBox(FormatStringResource(IDS_BACKUP_DATA_FILE_DAMAGED, zipPath), MB_OK | MB_ICONERROR);
        return false;
    }

    if (!WriteSmallFile(work + kRestoredDataInode, wxString::Format("%llu", InodeOf(dataWork)))) {
        cleanUp();
        AfxMessageBox(FormatStringResource(IDS_RESTORE_NOT_PUT_IN_PLACE, work), MB_OK | MB_ICONERROR);
        return false;
    }

    // The archive is whole: the current data goes into a backup of its own before it is replaced.
    if (safetyBackup && !BackupToZip(false, false, false)) {
        cleanUp();
        AfxMessageBox(IDS_SAFETY_BACKUP_FAILED, MB_OK | MB_ICONERROR);
        return false;
    }
    // A box from here on names the backup that holds the data as it was.
    const wxString keptInBackup =
        safetyBackup ? "\n\n" + FormatStringResource(IDS_OLD_DATA_IN_BACKUP, m_lastBackupPath) : wxString();

    // The pictures, each by a rename.
    PictureSwap pictures{images, work, {}, {}};
    wxString error;
    if (!pictures.MoveOldAside(error) || !pictures.MoveNewIn(error)) {
        pictures.RollBack();
        cleanUp();
        AfxMessageBox(FormatStringResource(IDS_RESTORE_NOT_PUT_IN_PLACE, error) + keptInBackup,
                      MB_OK | MB_ICONERROR);
        return false;
    }

    // The data file: the restored file takes the data file's name in one step, the current file
    // keeping a second name until the restored one has opened.
    if (!m_core.IsShuttingDown())
        m_dataFile.GetAppDocument().ReleaseListRecordsets();
    m_dataFile.CloseDatabase(false);
    const wxString kept = jet::CompactionWorkName(dataPath);
    // Saves of another program that has the file open would go into the file the restore removes.
    CFileUseLock replacing;
    wxString swapError;
    try {
        m_dataFile.TakeDataFileForReplacement(dataPath, replacing);
        if (kept.empty())
            ThrowDaoError(jet::kErrCannotOpen, "Cannot create a file in the folder of " + dataPath);
        dao::WithDaoErrors([&] { jet::ReplaceKeepingCopy(dataPath, dataWork, kept, m_files); });
    } catch (const CDaoException& e) {
        swapError = e.GetErrorMessage();
    }
    replacing.Release();
    if (!swapError.empty()) {
        pictures.RollBack();
        cleanUp();
        m_dataFile.OpenDataFile(false);
        AfxMessageBox(FormatStringResource(IDS_RESTORE_NOT_PUT_IN_PLACE, swapError) + keptInBackup,
                      MB_OK | MB_ICONERROR);
        return false;
    }
    if (!m_dataFile.OpenDataFile(false)) {
        // The restored file goes, the previous one comes back under its name.
        m_dataFile.CloseDatabase(false);
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            ::unlink((dataPath + suffix).utf8_string().c_str());
        ::rename(kept.utf8_string().c_str(), dataPath.utf8_string().c_str());
        ::rename((kept + "-wal").utf8_string().c_str(), (dataPath + "-wal").utf8_string().c_str());
        pictures.RollBack();
        cleanUp();
        m_dataFile.OpenDataFile(false);
        AfxMessageBox(LoadStringResource(IDS_RESTORED_FILE_DOES_NOT_OPEN) + keptInBackup,
                      MB_OK | MB_ICONERROR);
        return false;
    }
    RemoveDataFileWithCompanions(kept);
    cleanUp();
    return true;
}

void CLocalBackup::RecoverInterruptedRestore() {
    // Failures are told in the operation's own messages, never in the toolkit's log windows.
    wxLogNull noLog;
    const wxString images = paths::WithTrailingSeparator(m_items.GetImagesFolder());
    const wxString dataPath = db::ResolveFileNameCase(m_core.GetDataFilePath());
    wxDir dir(images);
    if (!dir.IsOpened())
        return;
    std::vector<wxString> folders;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(kRestoreFolderTag) + "*", wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        folders.push_back(name);
    for (const wxString& folderName : folders) {
        // A restore that still runs (its process is there) keeps its folder.
        long pid = 0;
        if (!folderName.Mid(std::strlen(kRestoreFolderTag)).BeforeFirst('-').ToLong(&pid) ||
            !files::ProcessHasEnded(pid))
            continue;
        const wxString work = images + folderName + "/";
        const std::string inode = ReadSmallFile(work + kRestoredDataInode);
        const bool dataRestored = !inode.empty() && std::to_string(InodeOf(dataPath)) == inode;
        if (!inode.empty() && !dataRestored) {
            // The data file is the one from before the restore: so must the pictures be.
            wxString ignored;
            const wxString list = wxString::FromUTF8(ReadSmallFile(work + kRestoredPictures));
            for (const wxString& restored : wxSplit(list, '\n', '\0'))
                if (!restored.empty() && !wxFileExists(work + "new/" + restored))
                    MoveFile(images + restored, work + "new/" + restored, ignored);
            for (const wxString& old : PictureFilesIn(work + "old"))
                MoveFile(work + "old/" + old, images + old, ignored);
        }
        wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE);
    }
}
