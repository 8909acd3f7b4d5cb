/*
 * Sends one encrypted archive of the data file and the pictures to an FTP server, and brings it
 * back for a restore. Both commands load the settings, ask for what is lacking and obtain the FTP
 * password before they connect. The upload builds the archive in the backup folder first and then
 * transfers it. The download writes to that same path, checks that the archive is encrypted and
 * that the typed password opens it, and leaves the replacement of the current data to
 * CLocalBackup.
 */
#include "domain/backup/InternetBackup.h"

#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "domain/backup/BackupZip.h"
#include "domain/backup/FtpProgress.h"
#include "domain/backup/RestoreBounds.h"
#include "domain/backup/LocalBackup.h"
#include "domain/backup/ZipProgress.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/net/FtpClient.h"
#include "platform/secrets/Secrets.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"

#include <algorithm>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace backup {

namespace {

// Numbers of texts in the string table; 279 is the same question that the local restore asks.
constexpr unsigned int IDS_CONFIRM_RESTORE = 279;
constexpr unsigned int IDS_ASK_HOST = 42910;
constexpr unsigned int IDS_ASK_USER = 42911;
constexpr unsigned int IDS_ASK_FTP_PASSWORD = 42912;
constexpr unsigned int IDS_ASK_NAME = 42913;
constexpr unsigned int IDS_ASK_NEW_ARCHIVE_PASSWORD = 42914;
constexpr unsigned int IDS_ASK_ARCHIVE_PASSWORD_AGAIN = 42915;
constexpr unsigned int IDS_ARCHIVE_PASSWORDS_DIFFER = 42916;
constexpr unsigned int IDS_ASK_ARCHIVE_PASSWORD = 42917;
constexpr unsigned int IDS_WRONG_ARCHIVE_PASSWORD = 42918;
constexpr unsigned int IDS_ARCHIVE_NOT_ENCRYPTED = 42925;
constexpr unsigned int IDS_PLAIN_FTP_WARNING = 42919;
constexpr unsigned int IDS_INTERNET_BACKUP_CAPTION = 42920;
constexpr unsigned int IDS_UNUSABLE_BACKUP_NAME = 42921;

// Has to stay the name that CLocalBackup gives its copy and looks for, in any letter case, when it
// restores.
const char* const kCopyName = "ASSETS.MDB";
constexpr long kHeartbeatMs = 250;

// A secret's text is wiped from memory when it is no longer needed.
void Wipe(std::string& text) {
    // The characters are overwritten first because clear() by itself only resets the length and
    // can leave them in the buffer.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

void Wipe(wxString& text) {
    for (size_t i = 0; i < text.length(); ++i)
        text[i] = ' ';
    text.clear();
}

// `answer` comes in as the text the prompt starts with (never for a secret).
bool Ask(unsigned int promptId, const wxString& arg1, const wxString& arg2, bool secret, wxString& answer) {
    if (secret)
        answer.clear();
    return ui::UserInterface().AskText(FormatStringResource(promptId, arg1, arg2),
                                       LoadStringResource(IDS_INTERNET_BACKUP_CAPTION), secret, answer);
}

void ShowLastError(const net::CFtpClient& client) {
    AfxMessageBox(client.LastErrorText() + "\r\n", MB_OK);
}

} // namespace

std::string InternetBackupSettings::FtpPasswordSecret(const wxString& user, const wxString& host) {
    // The host is lowered because server names ignore letter case, while the user name keeps its
    // own: "Me" on "HOST:21" gives "InternetBackupPassword:Me@host:21". Changing this form would
    // orphan the passwords already kept.
    return "InternetBackupPassword:" + user.utf8_string() + "@" + host.Lower().utf8_string();
}

InternetBackupSettings InternetBackupSettings::Load(const AppSettings& stored) {
    InternetBackupSettings settings;
    settings.host = stored.GetProfileString(wxString(), kHost).Trim(true).Trim(false);
    settings.user = stored.GetProfileString(wxString(), kUser);
    settings.name = stored.GetProfileString(wxString(), kName).Trim(true).Trim(false);
    settings.folder = stored.GetProfileString(wxString(), kFolder, kDefaultFolder).Trim(true).Trim(false);
    // The default passed above covers a value that is not set; this covers one that is stored but
    // blank, which the trimming has made empty.
    if (settings.folder.empty())
        settings.folder = kDefaultFolder;
    settings.plainFtpHost = stored.GetProfileString(wxString(), kPlainFtpHost);
    settings.caFile = stored.GetProfileString(wxString(), kCaFile);
    return settings;
}

// The name becomes a file name both in the backup folder and on the server, so anything that could
// lead to another folder, and any control character, is refused.
bool CInternetBackup::IsUsableBackupName(const wxString& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != wxString::npos)
        return false;
    for (wxUniChar c : name)
        if (c < 32 || c == 127)
            return false;
    return true;
}

bool CInternetBackup::CompleteSettings(InternetBackupSettings& settings) {
    // After a failure that may come from the settings, they are offered again as they are.
    const bool again = m_core.GetProfileInt(wxString(), InternetBackupSettings::kAskAgain, 0) != 0;
    wxString answer;
    if (settings.host.empty() || again) {
        answer = settings.host;
        // Trim works on the answer itself, so the host is stored without its outer blanks, and an
        // answer of blanks only counts as a cancel.
        if (!Ask(IDS_ASK_HOST, wxString(), wxString(), false, answer) ||
            answer.Trim(true).Trim(false).empty())
            return false;
        settings.host = answer;
        m_core.WriteProfileString(wxString(), InternetBackupSettings::kHost, settings.host);
    }
    if (settings.user.empty() || again) {
        answer = settings.user;
        if (!Ask(IDS_ASK_USER, settings.host, wxString(), false, answer) || answer.empty())
            return false;
        settings.user = answer;
        m_core.WriteProfileString(wxString(), InternetBackupSettings::kUser, settings.user);
    }
    if (settings.name.empty() || again) {
        answer = settings.name;
        if (!Ask(IDS_ASK_NAME, wxString(), wxString(), false, answer) ||
            answer.Trim(true).Trim(false).empty())
            return false;
        // The callers add ".zip" themselves: "home.zip" is kept as "home", which prevents a file
        // called "home.zip.zip".
        if (answer.Lower().EndsWith(".zip"))
            answer = answer.Left(answer.length() - 4);
        settings.name = answer;
        // An unusable name is not stored, so it cannot come back as the setting next time; the
        // check below then tells the user.
        if (IsUsableBackupName(settings.name))
            m_core.WriteProfileString(wxString(), InternetBackupSettings::kName, settings.name);
    }
    // Also reached when nothing was asked, since a name read from the stored settings may be just
    // as unusable.
    if (!IsUsableBackupName(settings.name)) {
        AfxMessageBox(FormatStringResource(IDS_UNUSABLE_BACKUP_NAME, settings.name), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void CInternetBackup::RememberOutcome(const net::CFtpClient& client, bool connected) {
    using Failure = net::CFtpClient::Failure;
    const Failure failure = client.LastFailure();
    // These are the failures that another host, user, name or folder could cure. Any other failure
    // without a connection leaves the flag as it was, so a passing network fault neither sets nor
    // clears it.
    const bool settingsMayBeWrong = failure == Failure::BadSettings || failure == Failure::CannotConnect ||
                                    failure == Failure::Certificate || failure == Failure::Login ||
                                    failure == Failure::NoRemoteFolder || failure == Failure::NoRemoteFile;
    if (connected || settingsMayBeWrong)
        m_core.WriteProfileInt(wxString(), InternetBackupSettings::kAskAgain, settingsMayBeWrong ? 1 : 0);
}

bool CInternetBackup::FtpPassword(const InternetBackupSettings& settings, std::string& password,
                                  bool& asked) {
    // `asked` stays false for a password that was already kept; ConnectAndEnter uses it to store
    // only newly typed ones. The user and host must be final here, because they form the secret's
    // name.
    asked = false;
    if (secrets::LoadSecret(InternetBackupSettings::FtpPasswordSecret(settings.user, settings.host),
                            password))
        return true;
    wxString typed;
    if (!Ask(IDS_ASK_FTP_PASSWORD, settings.user, settings.host, true, typed))
        return false;
    password = typed.utf8_string();
    Wipe(typed);
    asked = true;
    return true;
}

bool CInternetBackup::ConnectAndEnter(net::CFtpClient& client, InternetBackupSettings& settings,
                                      std::string& password, bool asked) {
    const std::string secretName = InternetBackupSettings::FtpPasswordSecret(settings.user, settings.host);
    client.SetHostname(settings.host);
    client.SetUsername(settings.user);
    client.SetPassword(password);
    client.SetPassive(true);
    client.SetHeartbeatMs(kHeartbeatMs);
    client.SetCaFile(settings.caFile);
    // The earlier consent counts for one server only: a changed host no longer matches, and the
    // warning appears again. An empty value allows no server.
    client.SetAllowPlain(!settings.plainFtpHost.empty() &&
                         settings.plainFtpHost.CmpNoCase(settings.host) == 0);

    bool connected = client.Connect();
    // Only a missing offer of encryption leads to the question; a bad certificate or a refused
    // login goes straight to the error handling below.
    if (!connected && client.LastFailure() == net::CFtpClient::Failure::NoSecureConnection) {
        // Plain FTP only for this server, only once the user has read what it means.
        if (AfxMessageBox(FormatStringResource(IDS_PLAIN_FTP_WARNING, settings.host),
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            // A No ends the command without a further message and leaves the ask-again flag
            // untouched.
            Wipe(password);
            return false;
        }
        settings.plainFtpHost = settings.host;
        m_core.WriteProfileString(wxString(), InternetBackupSettings::kPlainFtpHost, settings.host);
        client.SetAllowPlain(true);
        connected = client.Connect();
    }
    // A server that offers TLS again takes back the Yes to plain FTP: should the offer go
    // missing later (a connection stripped of it on the way), the user is asked again.
    if (connected && client.WasEncrypted() && !settings.plainFtpHost.empty()) {
        settings.plainFtpHost.clear();
        m_core.WriteProfileString(wxString(), InternetBackupSettings::kPlainFtpHost, wxString());
    }
    RememberOutcome(client, connected);
    if (!connected) {
        // A refused password is not kept (nor one kept before): the next attempt asks again.
        if (client.LastFailure() == net::CFtpClient::Failure::Login)
            secrets::RemoveSecret(secretName);
        ShowLastError(client);
        Wipe(password);
        return false;
    }
    // Stored only after the login, so that a mistyped password is never kept; one that came from
    // the store needs no rewriting.
    if (asked)
        secrets::StoreSecret(secretName, password);
    Wipe(password);
    if (!client.ChangeRemoteDir(settings.folder)) {
        // The login above has already been noted as a success. Passing false lets a missing remote
        // folder set the flag again, while other failures leave it alone.
        RememberOutcome(client, false);
        ShowLastError(client);
        return false;
    }
    return true;
}

bool CInternetBackup::ArchivePasswordForUpload(std::string& password) {
    // A kept but empty password counts as missing, because an empty one would make the ZIP writer
    // leave the entries unencrypted.
    if (secrets::LoadSecret(InternetBackupSettings::kArchivePasswordSecret, password) && !password.empty())
        return true;
    wxString first, second;
    if (!Ask(IDS_ASK_NEW_ARCHIVE_PASSWORD, wxString(), wxString(), true, first) || first.empty())
        return false;
    if (!Ask(IDS_ASK_ARCHIVE_PASSWORD_AGAIN, wxString(), wxString(), true, second)) {
        Wipe(first);
        return false;
    }
    // Compared before either text is wiped, since wiping empties them.
    const bool same = first == second;
    Wipe(second);
    if (!same) {
        Wipe(first);
        AfxMessageBox(IDS_ARCHIVE_PASSWORDS_DIFFER, MB_OK | MB_ICONERROR);
        return false;
    }
    password = first.utf8_string();
    Wipe(first);
    // Later uploads use this without asking. The restore does not read it and always asks, so the
    // user still has to know the password.
    secrets::StoreSecret(InternetBackupSettings::kArchivePasswordSecret, password);
    return true;
}

// Falls back to the product's own folder when none is set, creates the folder with any missing
// parents, and ends it with a separator so that callers can append a file name directly.
wxString CInternetBackup::BackupFolder() {
    wxString folder = m_core.GetBackupDirectory();
    if (folder.empty())
        folder = m_core.MakeProductFolder("Backup");
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return paths::WithTrailingSeparator(folder);
}

bool CInternetBackup::GetInternetBackupLocalPath(wxString& localPath) {
    // Reads the name from the stored settings, not from a caller's copy, so CompleteSettings must
    // have run first; otherwise the name may be empty or outdated.
    localPath = BackupFolder() + InternetBackupSettings::Load(m_core).name + ".zip";
    return true;
}

bool CInternetBackup::BuildInternetBackupZip(wxString& zipPath, const std::string& password) {
    wxLogNull noLog;
    ui::WaitCursor wait;
    const wxString folder = BackupFolder();
    GetInternetBackupLocalPath(zipPath);

    CLocalBackup local(m_core, m_dataFile, m_items, m_files);
    // Closes the data file, copies it as ASSETS.MDB into the folder, then opens it again and
    // reloads the views.
    if (!local.CopyDataFileToFolder(folder, false, true))
        return false;

    // Declared before the writer, which holds a pointer to it, so that it is destroyed after the
    // writer.
    MyZipProgress progress(m_core);
    CZipWriter zip;
    zip.SetEventCallbackObject(&progress);
    if (!zip.NewZip(zipPath))
        return false;
    // Has to come before the files are queued: the password covers only entries added after it.
    if (!zip.SetPassword(password)) {
        AfxMessageBox(zip.LastErrorText() + "\r\n", MB_OK);
        return false;
    }
    // Only the program's own files: no log or crash files that other programs left in the
    // documents folder (they may hold anything of theirs).
    const wxString copy = folder + kCopyName;
    // Matters when the backup folder lies inside the picture folder: the recursive search would
    // otherwise queue the copy a second time, under a folder name.
    zip.ExcludeFromAppend(copy);
    zip.AppendFiles(paths::WithTrailingSeparator(m_items.GetImagesFolder()) + "*", true);
    // The bare name is essential, because the restore compares the whole entry name with
    // "assets.mdb" and would not find it behind a folder part.
    zip.AppendOneFileOrDir(copy, false);
    m_core.SetStatusBarProgress(0);
    progress.ProgressInfo("Writing", zipPath.AfterLast('/'));
    if (!zip.WriteZipAndClose()) {
        // A cancel was the user's own choice and gets no message.
        if (!zip.WasAborted())
            AfxMessageBox(zip.LastErrorText() + "\r\n", MB_OK);
        return false;
    }
    // The archive now holds the data, so the copy goes; the archive itself stays in the backup
    // folder.
    wxRemoveFile(copy);
    return true;
}

bool CInternetBackup::BackupToInternet() {
    ui::WaitCursor wait;
    InternetBackupSettings settings = InternetBackupSettings::Load(m_core);
    if (!CompleteSettings(settings))
        return false;
    // Everything is asked before the archive is built, so that the user need not wait for it.
    std::string ftpPassword;
    bool asked = false;
    if (!FtpPassword(settings, ftpPassword, asked))
        return false;
    std::string password;
    if (!ArchivePasswordForUpload(password)) {
        Wipe(ftpPassword);
        return false;
    }
    wxString zipPath;
    const bool built = BuildInternetBackupZip(zipPath, password);
    // Wiped before the result is looked at, so both outcomes are covered.
    Wipe(password);
    if (!built) {
        Wipe(ftpPassword);
        return false;
    }

    net::CFtpClient client;
    MyFtpProgress progress(m_core, MyFtpProgress::IDS_UPLOADING_BACKUP);
    client.SetEventCallbackObject(&progress);
    // Whatever the result, the FTP password has been wiped and any failure told by the time this
    // returns.
    if (!ConnectAndEnter(client, settings, ftpPassword, asked))
        return false;
    if (!client.PutFile(zipPath, settings.name + ".zip")) {
        ShowLastError(client);
        return false;
    }
    client.Disconnect();
    return true;
}

bool CInternetBackup::RestoreFromInternet() {
    ui::WaitCursor wait;
    InternetBackupSettings settings = InternetBackupSettings::Load(m_core);
    if (!CompleteSettings(settings))
        return false;
    wxString localPath;
    GetInternetBackupLocalPath(localPath);
    {
        // The block ends the client and its progress object before the restore starts with its own
        // questions and progress.
        std::string ftpPassword;
        bool asked = false;
        if (!FtpPassword(settings, ftpPassword, asked))
            return false;
        net::CFtpClient client;
        MyFtpProgress progress(m_core, MyFtpProgress::IDS_DOWNLOADING_BACKUP);
        client.SetEventCallbackObject(&progress);
        if (!ConnectAndEnter(client, settings, ftpPassword, asked))
            return false;
        client.SetAutoGetSizeForProgress(true);
        // The backup goes to the backup folder's disk: it may not fill it.
        const std::uint64_t free = m_files.FreeBytesAt(localPath.BeforeLast('/'));
        // The numbers are unsigned: with 10 bytes free and a reserve of 100, a plain subtraction
        // would wrap round to a huge limit, so 0 is passed instead.
        client.SetMaxDownloadBytes(free > RestoreBounds::kReserve ? free - RestoreBounds::kReserve : 0);
        if (!client.GetFile(settings.name + ".zip", localPath)) {
            // A missing remote file may mean a wrong backup name, so the settings are offered
            // again next time.
            RememberOutcome(client, false);
            ShowLastError(client);
            return false;
        }
        client.Disconnect();
    }
    return ExtractInternetBackupZip(localPath);
}

bool CInternetBackup::ExtractInternetBackupZip(const wxString& zipPath) {
    long count = 0;
    m_dataFile.CountAssets(count);
    // With two items or fewer there is neither a question nor a safety backup; from three on there
    // are both, as the same value is passed to the restore below.
    const bool ask = count > 2;
    if (ask && AfxMessageBox(IDS_CONFIRM_RESTORE, MB_YESNO | MB_ICONERROR) != IDYES)
        return false;

    // The backup password, asked until it opens the archive or the user gives up.
    std::string password;
    {
        // This reader serves only the checks and is gone before RestoreFromArchive opens the
        // archive with one of its own.
        CZipReader zip;
        if (!zip.OpenZip(zipPath)) {
            AfxMessageBox(zip.LastErrorText() + "\r\n", MB_OK);
            return false;
        }
        // The archive comes from a server: only one whose every file is encrypted, and so
        // authenticated, under the user's backup password is the user's own. Each entry's
        // authentication code is checked as the restore reads it.
        long encrypted = -1;
        for (long i = 0; i < zip.NumEntries(); ++i) {
            // Folder entries carry no data and need no encryption.
            if (zip.EntryFileName(i).EndsWith("/"))
                continue;
            if (!zip.IsEntryAuthenticated(i)) {
                AfxMessageBox(FormatStringResource(IDS_ARCHIVE_NOT_ENCRYPTED, zipPath.AfterLast('/')),
                              MB_OK | MB_ICONERROR);
                return false;
            }
            // Keeps the first file entry as the one the password is tried on. It is still -1 after
            // the loop when the archive is empty or holds only folders, which is refused as well.
            if (encrypted < 0)
                encrypted = i;
        }
        if (encrypted < 0) {
            AfxMessageBox(FormatStringResource(IDS_ARCHIVE_NOT_ENCRYPTED, zipPath.AfterLast('/')),
                          MB_OK | MB_ICONERROR);
            return false;
        }
        // There is no limit on attempts: the loop ends with a password that opens the entry or
        // with a cancel. A wrong one is wiped before the next prompt.
        for (;;) {
            wxString typed;
            if (!Ask(IDS_ASK_ARCHIVE_PASSWORD, zipPath.AfterLast('/'), wxString(), true, typed))
                return false;
            password = typed.utf8_string();
            Wipe(typed);
            zip.SetPassword(password);
            if (zip.CheckPassword(encrypted))
                break;
            Wipe(password);
            AfxMessageBox(FormatStringResource(IDS_WRONG_ARCHIVE_PASSWORD, zipPath.AfterLast('/')),
                          MB_OK | MB_ICONERROR);
        }
    }
    CLocalBackup local(m_core, m_dataFile, m_items, m_files);
    const bool restored = local.RestoreFromArchive(zipPath, true, password, ask);
    Wipe(password);
    return restored;
}

} // namespace backup
