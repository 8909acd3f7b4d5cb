#pragma once
// The local backup and restore: the data file and the pictures into one ZIP file of the backup
// folder and back. The archive holds every ".jpg" file directly in the picture folder under its
// bare name, then the copy of the data file as "ASSETS.MDB", all at its root; a reader knows
// the entries by name alone (".jpg" in any letter case: a picture; the whole name "assets.mdb"
// in any letter case: the data file; anything else is ignored).
//
// A restore changes nothing until the whole archive has been read: the archive must hold the
// data file, every entry it uses is extracted and checked into work files beside the places
// they go to, a backup of the current data is made, and only then are the pictures and the data
// file put in place, each by a rename. When the restored data file does not open, the previous
// pictures and data file come back and are opened again, so the program always keeps an open
// data file. Entry names never reach outside the picture folder: only their bare names are used.
#include "domain/backup/RestoreBounds.h"
#include "platform/ole/OleDateTime.h"

#include <string>
#include <wx/datetime.h>
#include <wx/string.h>

class CAppCore;
class CDataFileApp;
class CItemApp;

// The backup as the document's commands, the merge and shut-down reach it.
class IBackupService {
public:
    virtual ~IBackupService() = default;
    // The backup of the data file and pictures into the backup folder; the exit-time backup
    // asks for no file, refreshes no views and shows no messages. True when it was written.
    virtual bool BackupToZip(bool askForFile, bool refreshViews, bool silent) = 0;
    // The restore from a backup file the user chooses; true when its data is in place and open.
    virtual bool RestoreFromZip(bool refreshViews) { return false; }
};

class CLocalBackup : public IBackupService {
public:
    // Takes the parts of the assembled application object that it works with.
    // A restore meets the file system through `files`.
    template <class App>
    explicit CLocalBackup(App& app, backup::RestoreFileSystem& files = backup::LocalFileSystem())
        : CLocalBackup(app, app, app, files) {}
    CLocalBackup(CAppCore& core, CDataFileApp& dataFile, CItemApp& items,
                 backup::RestoreFileSystem& files = backup::LocalFileSystem())
        : m_core(core), m_dataFile(dataFile), m_items(items), m_files(files) {}

    // The backup: `askName` shows the save dialog, `reloadViews` reloads the lists after the data
    // file was reopened, `atExit` is the silent backup of the shut-down (no dialogs, no
    // messages, the data file left closed). True when the ZIP file was written.
    bool BackupToZip(bool askName, bool reloadViews, bool atExit) override;
    // The restore with its question, its safety backup and its file dialog.
    bool RestoreFromZip(bool refreshViews) override;
    // The restore of a chosen archive, from its check on; the safety backup is made once the
    // archive has been read (unless `safetyBackup` is off). Encrypted entries are read with
    // `password`. True when the data of the archive is in place and open.
    bool RestoreFromArchive(const wxString& zipPath, bool refreshViews,
                            const std::string& password = std::string(), bool safetyBackup = true);

    // Finishes or undoes a restore that was killed half-way, so that the pictures go with the
    // data file that is in place: the restored ones when the restored data file took its place,
    // else the earlier ones. Start-up calls it once the data file is open.
    void RecoverInterruptedRestore();
    // Removes from the backup folder the partial archives of backups that were killed (their
    // process has ended). Start-up calls it.
    void SweepLeftBehindWorkFiles();

    // The data file closed, copied as "ASSETS.MDB" into `folder` (the backup folder when empty;
    // an earlier copy there first renamed "ASSETDATA-<stamp>.MDB") and, unless `keepClosed`,
    // opened again. True when the copy was made.
    bool CopyDataFileToFolder(const wxString& folder, bool keepClosed, bool reloadViews);
    // Deletes every ".jpg" file directly in the picture folder; false after reporting the first
    // that could not be deleted.
    bool DeletePictureFiles();

    // The backup folder, ending in "/": the BackupDirectory setting, or the product's "Backup"
    // folder (made and stored as the setting) when the setting is empty or names no folder.
    wxString ResolveBackupFolder();
    // "Backup_<date>_<time>.zip" from the locale's date and time texts, "/" and ":" made "_".
    static wxString BackupFileName(const COleDateTime& now);
    // "ASSETDATA-<%m_%d_%Y_%H_%M_%S>.MDB".
    static wxString EarlierCopyName(const wxDateTime& now);

    // Set while the data file is closed for its copy.
    bool IsDataFileBusy() const { return m_bDataFileBusy; }
    // The ZIP file the last backup of this object wrote; empty before the first.
    const wxString& LastBackupPath() const { return m_lastBackupPath; }

private:
    CAppCore& m_core;
    CDataFileApp& m_dataFile;
    CItemApp& m_items;
    backup::RestoreFileSystem& m_files;
    bool m_bDataFileBusy = false;
    wxString m_lastBackupPath;
};
