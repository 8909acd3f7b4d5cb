#pragma once
// The internet backup: one archive of the data file and all pictures per user, kept in a folder
// of an FTP server and fetched back for a restore.
//
// The archive is the backup folder's "<InternetBackupName>.zip": every file of the picture
// folder and its subfolders (named relative to it), then "ASSETS.MDB", each entry encrypted with
// AES-256 under the user's backup password, so that whoever reads the server's folder learns
// nothing of the data. No file of other programs goes in. The restore reads it as a local
// backup is read, through the local restore's checks, after asking for that password.
//
// Settings (registry values under the program's key): InternetBackupHost ("name" or
// "name:port"), InternetBackupUser, InternetBackupName, InternetBackupFolder (the remote folder,
// "\PublicFolder\Stowly2022Backups" when unset), InternetBackupPlainFtpHost (the one server
// that may be used without encryption, set only when the user agrees after a warning) and
// InternetBackupCAFile (certificate authorities to trust instead of the system's). After a
// failure that may come from them, the next command offers host, user and name again. The FTP
// password and the backup password are secrets (platform/secrets): asked for when missing,
// never shown or logged, and kept only once they have proved right (the FTP password after a
// login, the backup password after being typed twice alike).
#include "domain/backup/RestoreBounds.h"

#include <string>
#include <wx/string.h>

class AppSettings;
class CAppCore;
class CDataFileApp;
class CItemApp;

namespace net {
class CFtpClient;
}

namespace backup {

struct InternetBackupSettings {
    static constexpr const char* kHost = "InternetBackupHost";
    static constexpr const char* kUser = "InternetBackupUser";
    static constexpr const char* kName = "InternetBackupName";
    static constexpr const char* kFolder = "InternetBackupFolder";
    static constexpr const char* kPlainFtpHost = "InternetBackupPlainFtpHost";
    static constexpr const char* kCaFile = "InternetBackupCAFile";
    // Set after a failure that wrong settings may cause: the next command offers host, user and
    // name again, as they are, before it connects.
    static constexpr const char* kAskAgain = "InternetBackupAskSettings";
    static constexpr const char* kDefaultFolder = "\\PublicFolder\\Stowly2022Backups";
    // The secret names: the FTP password per user and server, and the backup password.
    static std::string FtpPasswordSecret(const wxString& user, const wxString& host);
    static constexpr const char* kArchivePasswordSecret = "InternetBackupArchivePassword";

    wxString host, user, name, folder, plainFtpHost, caFile;
    static InternetBackupSettings Load(const AppSettings& settings);
};

class CInternetBackup {
public:
    // Takes the parts of the assembled application object that it works with.
    // The download and the restore meet the file system through `files`.
    template <class App>
    explicit CInternetBackup(App& app, backup::RestoreFileSystem& files = backup::LocalFileSystem())
        : CInternetBackup(app, app, app, files) {}
    CInternetBackup(CAppCore& core, CDataFileApp& dataFile, CItemApp& items,
                    backup::RestoreFileSystem& files = backup::LocalFileSystem())
        : m_core(core), m_dataFile(dataFile), m_items(items), m_files(files) {}

    // Tools > Backup Data to Internet: builds the archive and stores it on the server. True when
    // the server holds the new archive.
    bool BackupToInternet();
    // Tools > Restore from Internet Backup: fetches the archive and restores from it. True when
    // its data is in place and open.
    bool RestoreFromInternet();

    // Writes the archive, encrypted under `password`, and gives its path; true when written.
    bool BuildInternetBackupZip(wxString& zipPath, const std::string& password);
    // The archive's place in the backup folder.
    bool GetInternetBackupLocalPath(wxString& localPath);
    // Restores from the fetched archive: the question when the data file holds more than two
    // items (and then a safety backup), the backup password, then the local restore.
    bool ExtractInternetBackupZip(const wxString& zipPath);

    // True for a backup name that is a plain file name.
    static bool IsUsableBackupName(const wxString& name);

private:
    // Asks for the settings that are missing (storing them); false when the user cancels.
    bool CompleteSettings(InternetBackupSettings& settings);
    // Notes whether the settings are to be offered again (after a failure they may cause).
    void RememberOutcome(const net::CFtpClient& client, bool connected);
    // The FTP password kept for the user and server, else asked for (`asked` then set).
    bool FtpPassword(const InternetBackupSettings& settings, std::string& password, bool& asked);
    // Connects and logs in with `password` (wiped afterwards; kept as a secret when it was
    // `asked` and the login succeeded), offering plain FTP (with its warning) when the server
    // offers no encryption, and enters the remote folder. Every failure is told once.
    bool ConnectAndEnter(net::CFtpClient& client, InternetBackupSettings& settings, std::string& password,
                         bool asked);
    // The backup password kept, or asked for twice and then kept; false when not given.
    bool ArchivePasswordForUpload(std::string& password);
    wxString BackupFolder();

    CAppCore& m_core;
    CDataFileApp& m_dataFile;
    CItemApp& m_items;
    backup::RestoreFileSystem& m_files;
};

} // namespace backup
