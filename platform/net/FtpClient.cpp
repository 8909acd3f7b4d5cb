/*
 * Runs FTP and FTPS transfers through libcurl, one blocking Perform per operation. Connect tries
 * the login and settles whether TLS is used, ChangeRemoteDir checks and remembers a folder, and
 * PutFile and GetFile build their URLs from it; these three refuse to run until Connect has
 * succeeded. Perform sets every option anew, hands the callbacks a Transfer on its own stack and
 * turns curl's result into a Failure with a text for the user. Both directions work on a ".part"
 * name that is renamed at the end, so the final name does not show a half-finished file.
 */
#include "platform/net/FtpClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <unistd.h>

namespace net {
namespace {

// What one Perform call does; kCommandsOnly logs in and changes folder without moving a file.
enum Kind { kCommandsOnly = 0, kUpload = 1, kDownload = 2 };

// The static makes the global setup run once per process, even when several threads create their
// first clients together.
void EnsureCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

bool IsHostCharacter(wxUniChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// "name", "name:port", "[v6]" or "[v6]:port"; anything else (a user part, a path, spaces) is
// refused, so that the setting can never change what the address means.
bool ValidHost(const wxString& host) {
    // "[::1]:2121" passes: the bracket closes at 4, i becomes 5, and after the colon only digits
    // follow. "[]" fails because `close` is 1, and "user@host" stops at the "@", which is no
    // colon. The port's range is not checked here.
    if (host.empty())
        return false;
    size_t i = 0;
    if (host[0] == '[') {
        const size_t close = host.find(']');
        if (close == wxString::npos || close < 2)
            return false;
        for (size_t k = 1; k < close; ++k)
            if (!(IsHostCharacter(host[k]) || host[k] == ':'))
                return false;
        i = close + 1;
    } else {
        while (i < host.length() && IsHostCharacter(host[i]))
            ++i;
        if (i == 0)
            return false;
    }
    if (i == host.length())
        return true;
    if (host[i] != ':' || i + 1 == host.length())
        return false;
    for (size_t k = i + 1; k < host.length(); ++k)
        if (host[k] < '0' || host[k] > '9')
            return false;
    return true;
}

// State of one Perform call, shared with the curl callbacks through a plain pointer; it must
// outlive curl_easy_perform.
struct Transfer {
    IFtpProgress* progress = nullptr;
    CURL* handle = nullptr;
    bool upload = false;
    long heartbeatMs = 250;
    std::chrono::steady_clock::time_point lastBeat{};
    // -1 means that no percentage has been reported yet.
    int lastPercent = -1;
    bool aborted = false;
    FILE* file = nullptr;
    std::uint64_t received = 0;
    std::uint64_t maxBytes = UINT64_MAX;
    bool tooLarge = false;
};

// Called by curl very often, so it reports only when the whole percentage changes or the heartbeat
// interval has passed. A return other than 0 makes curl stop with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* data, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
               curl_off_t uploadNow) {
    auto* transfer = static_cast<Transfer*>(data);
    // Once cancelled, stays cancelled: the progress object is not asked again.
    if (transfer->aborted)
        return 1;
    if (!transfer->progress)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    const curl_off_t total = transfer->upload ? uploadTotal : downloadTotal;
    const curl_off_t done = transfer->upload ? uploadNow : downloadNow;
    // 512 of 2048 bytes gives 25. With an unknown total it is -1, and then only the heartbeat lets
    // a report through.
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : -1;
    const bool beat = now - transfer->lastBeat >= std::chrono::milliseconds(transfer->heartbeatMs);
    if (!beat && (percent < 0 || percent == transfer->lastPercent))
        return 0;
    transfer->lastBeat = now;
    bool abort = false;
    if (percent >= 0) {
        transfer->lastPercent = percent;
        transfer->progress->PercentDone(percent > 100 ? 100 : percent, abort);
    }
    curl_off_t speed = 0;
    if (transfer->upload) {
        curl_easy_getinfo(transfer->handle, CURLINFO_SPEED_UPLOAD_T, &speed);
        if (done > 0)
            transfer->progress->UploadRate(done, static_cast<std::uint32_t>(speed));
    } else {
        curl_easy_getinfo(transfer->handle, CURLINFO_SPEED_DOWNLOAD_T, &speed);
        if (done > 0)
            transfer->progress->DownloadRate(done, static_cast<std::uint32_t>(speed));
    }
    if (!abort)
        transfer->progress->AbortCheck(abort);
    if (abort)
        transfer->aborted = true;
    return abort ? 1 : 0;
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* data) {
    auto* transfer = static_cast<Transfer*>(data);
    const size_t got = std::fread(buffer, 1, size * count, transfer->file);
    // Returning 0 would tell curl that the file ended normally, so a read error needs its own
    // code.
    if (got == 0 && std::ferror(transfer->file))
        return CURL_READFUNC_ABORT;
    return got;
}

size_t WriteToFile(char* buffer, size_t size, size_t count, void* data) {
    auto* transfer = static_cast<Transfer*>(data);
    // A server may send more than it announced: the download stops at the cap all the same.
    transfer->received += size * count;
    // The byte count is raised before writing, so a block that would pass the cap is not written
    // at all. Returning 0 makes curl stop with a write error; `tooLarge` lets Perform tell this
    // from a full disk.
    if (transfer->received > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    return std::fwrite(buffer, 1, size * count, transfer->file);
}

} // namespace

// Works on UTF-8 bytes: a space becomes "%20" and "ü" becomes "%C3%BC". A "/" is escaped too, so a
// name cannot add a folder level. The loop variable is unsigned so that bytes from 0x80 up give a
// valid index into kHex.
std::string EscapeFtpPathPart(const std::string& part) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : part) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

CFtpClient::CFtpClient() {
    EnsureCurl();
    m_pHandle = curl_easy_init();
}

// Only the handle needs freeing: Perform keeps no file open and no command list after it returns.
CFtpClient::~CFtpClient() {
    if (m_pHandle)
        curl_easy_cleanup(static_cast<CURL*>(m_pHandle));
    // The password does not outlive the client in its memory.
    std::fill(m_password.begin(), m_password.end(), '\0');
}

void CFtpClient::SetTimeouts(long connectSeconds, long responseSeconds, long stallSeconds) {
    m_connectTimeout = connectSeconds;
    m_responseTimeout = responseSeconds;
    m_stallTimeout = stallSeconds;
}

// Always returns false, so a caller can record the failure and leave in one statement.
bool CFtpClient::Fail(Failure failure, const wxString& text) {
    m_failure = failure;
    m_lastError = text;
    return false;
}

// The host is not checked yet at this point; Perform refuses a bad one before curl is given the
// URL.
std::string CFtpClient::BaseUrl() const {
    wxString host = m_host;
    host.Trim(true).Trim(false);
    return "ftp://" + host.utf8_string() + "/";
}

std::string CFtpClient::FolderUrl() const {
    // "%2F" makes the path absolute: one CWD to the whole folder, not one per part from the
    // login folder.
    std::string url = BaseUrl() + "%2F";
    std::string part;
    for (size_t i = 0; i <= m_folder.size(); ++i) {
        if (i == m_folder.size() || m_folder[i] == '/') {
            if (!part.empty())
                url += EscapeFtpPathPart(part) + "/";
            part.clear();
        } else {
            part += m_folder[i];
        }
    }
    return url;
}

// `url` must already point at the right remote name, the ".part" one for an upload; `remoteName`
// is the final, unescaped name. Failure and error text are cleared first, so they describe the
// latest call.
bool CFtpClient::Perform(const std::string& url, int kind, const wxString& localPath,
                         const wxString& remoteName) {
    m_failure = Failure::None;
    m_lastError.clear();
    CURL* h = static_cast<CURL*>(m_pHandle);
    if (!h)
        return Fail(Failure::Transfer, "The FTP client could not be made.");
    wxString host = m_host;
    host.Trim(true).Trim(false);
    if (!ValidHost(host))
        return Fail(Failure::BadSettings, "\"" + host + "\" is no server name.");

    // Clears the options of the previous call; otherwise an upload's settings would still hold for
    // the next folder check.
    curl_easy_reset(h);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // curl copies string options, so the temporary UTF-8 buffer may end with this statement.
    curl_easy_setopt(h, CURLOPT_USERNAME, static_cast<const char*>(m_user.utf8_str()));
    curl_easy_setopt(h, CURLOPT_PASSWORD, m_password.c_str());
    // CURLUSESSL_ALL demands TLS for both the control and the data connection. A server without it
    // ends in CURLE_USE_SSL_FAILED, which Connect relies on.
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     m_encrypted ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_NONE));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, static_cast<const char*>(m_caFile.utf8_str()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, m_connectTimeout);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_responseTimeout);
    // Less than 1 byte per second for m_stallTimeout seconds counts as a timeout, so a slow but
    // living transfer of any length may go on.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, m_stallTimeout);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    // Each call on a connection of its own: a TLS control connection left over from an earlier
    // call may be in any state (a cancel leaves it mid-transfer), and servers differ in what
    // they accept on one.
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, 0L);
    // Passive transfers connect to the server's own address, never to one its reply names.
    curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // Active mode: "-" lets curl pick the local address that the server connects back to.
    if (!m_passive)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");

    Transfer transfer;
    transfer.progress = m_pProgress;
    transfer.handle = h;
    transfer.upload = kind == kUpload;
    transfer.heartbeatMs = m_heartbeatMs > 0 ? m_heartbeatMs : 250;
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

    curl_slist* after = nullptr;
    const std::string name = remoteName.utf8_string();
    const std::string workName = name + ".part";
    std::string workPath;
    if (kind == kCommandsOnly) {
        // No file and no listing is requested, so the call only logs in and enters the folder
        // named in the URL.
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (kind == kUpload) {
        transfer.file = std::fopen(localPath.utf8_string().c_str(), "rb");
        if (!transfer.file)
            return Fail(Failure::LocalFile, "Cannot read the file " + localPath + ".");
        std::fseek(transfer.file, 0, SEEK_END);
        const long size = std::ftell(transfer.file);
        std::fseek(transfer.file, 0, SEEK_SET);
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadFromFile);
        curl_easy_setopt(h, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        // The rename runs on the server once the data has arrived. FTP commands take the plain
        // name, unlike the URL, and workName must equal the name PutFile put there.
        after = curl_slist_append(after, ("RNFR " + workName).c_str());
        after = curl_slist_append(after, ("RNTO " + name).c_str());
        curl_easy_setopt(h, CURLOPT_POSTQUOTE, after);
    } else {
        workPath = localPath.utf8_string() + ".part";
        ::unlink(workPath.c_str());
        // "x" creates the file only if it does not exist, which is why any leftover of an earlier
        // download is removed just before.
        transfer.file = std::fopen(workPath.c_str(), "wbx");
        if (!transfer.file)
            return Fail(Failure::LocalFile, "Cannot write the file " + localPath + ".");
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
        transfer.maxBytes = m_maxDownloadBytes;
        // curl's limit is a signed number, so a larger cap is not passed on. Where the server
        // announces the size, this stops the download before it starts; WriteToFile covers the
        // other cases.
        if (m_maxDownloadBytes < static_cast<std::uint64_t>(INT64_MAX))
            curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxDownloadBytes));
    }

    const CURLcode code = curl_easy_perform(h);
    if (after) {
        // The handle lives on after this call and must not keep a pointer to the freed list.
        curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
        curl_slist_free_all(after);
    }
    bool fileOk = true;
    if (transfer.file) {
        // The data must be on the disk before the rename, or a crash could leave the final name on
        // an incomplete file.
        if (kind == kDownload)
            fileOk = std::fflush(transfer.file) == 0 && ::fsync(fileno(transfer.file)) == 0;
        // fclose stands first so that the file is closed even when the flush has failed.
        fileOk = std::fclose(transfer.file) == 0 && fileOk;
    }
    if (code == CURLE_OK && kind == kDownload) {
        // rename replaces an existing local file in one step, so until then the old one stays
        // untouched.
        if (!fileOk || std::rename(workPath.c_str(), localPath.utf8_string().c_str()) != 0) {
            ::unlink(workPath.c_str());
            return Fail(Failure::LocalFile, "Cannot write the file " + localPath + ".");
        }
    } else if (kind == kDownload) {
        ::unlink(workPath.c_str());
    }
    if (code == CURLE_OK)
        return true;
    // Must come before the switch, where a stop at the cap would be reported as a local write
    // error.
    if (kind == kDownload && (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED))
        return Fail(Failure::TooLarge, "The file " + remoteName + " on the server " + host + " is larger than " +
                                           wxString::Format("%llu MB", static_cast<unsigned long long>(
                                                                           m_maxDownloadBytes >> 20)) +
                                           ", more than this computer can take: nothing was downloaded.");

    // curl fills the buffer with the details of this failure when it has them; otherwise the
    // general text of the code serves.
    const wxString detail = wxString::FromUTF8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return Fail(Failure::BadSettings, "\"" + host + "\" is no server name.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return Fail(Failure::CannotConnect, "Cannot connect to the server " + host + ": " + detail);
    case CURLE_USE_SSL_FAILED:
        return Fail(Failure::NoSecureConnection,
                    "The server " + host + " offers no encrypted connection (FTP over TLS).");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return Fail(Failure::Certificate,
                    "The encrypted connection to the server " + host + " could not be verified: " + detail);
    case CURLE_LOGIN_DENIED:
        return Fail(Failure::Login,
                    "The server " + host + " refused the user name " + m_user + " or its password.");
    // With no file involved, a refusal can only concern the folder change, so it gets the folder's
    // own message.
    case CURLE_REMOTE_ACCESS_DENIED:
        if (kind == kCommandsOnly)
            return Fail(Failure::NoRemoteFolder, "The folder " + wxString::FromUTF8(m_folder) +
                                                     " does not exist on the server " + host +
                                                     ", or the user " + m_user + " may not open it.");
        return Fail(Failure::Transfer, "The server " + host + " refused the transfer: " + detail);
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return Fail(Failure::NoRemoteFile, "The file " + remoteName + " is not in the folder " +
                                               wxString::FromUTF8(m_folder) + " of the server " + host + ".");
    case CURLE_ABORTED_BY_CALLBACK:
        return Fail(Failure::Cancelled, "The transfer was cancelled.");
    case CURLE_OPERATION_TIMEDOUT:
        return Fail(Failure::TimedOut, "The server " + host + " did not answer in time.");
    case CURLE_READ_ERROR:
        return Fail(Failure::LocalFile, "Cannot read the file " + localPath + ".");
    case CURLE_WRITE_ERROR:
        return Fail(Failure::LocalFile, "Cannot write the file " + localPath + ".");
    default:
        return Fail(Failure::Transfer, "The transfer with the server " + host + " failed: " + detail);
    }
}

// Tries TLS first and goes on without it only when the server offers none and m_allowPlain is set;
// a certificate or login failure is final. m_encrypted keeps the outcome for all later calls. No
// connection stays open: m_connected records only that the login worked.
bool CFtpClient::Connect() {
    m_connected = false;
    m_folder.clear();
    m_encrypted = true;
    bool ok = Perform(BaseUrl(), kCommandsOnly, wxString(), wxString());
    if (!ok && m_failure == Failure::NoSecureConnection && m_allowPlain) {
        m_encrypted = false;
        ok = Perform(BaseUrl(), kCommandsOnly, wxString(), wxString());
    }
    m_connected = ok;
    return ok;
}

// "\data\in\" becomes "/data/in". The path always counts from the server's root, with or without a
// leading slash.
bool CFtpClient::ChangeRemoteDir(const wxString& folder) {
    if (!m_connected)
        return Fail(Failure::CannotConnect, "Not connected to the server.");
    std::string path = folder.utf8_string();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    const std::string previous = m_folder;
    // Set before the check because FolderUrl reads it; on failure the former folder comes back, so
    // later transfers still go there.
    m_folder = path;
    if (!Perform(FolderUrl(), kCommandsOnly, wxString(), wxString())) {
        m_folder = previous;
        return false;
    }
    return true;
}

bool CFtpClient::PutFile(const wxString& localPath, const wxString& remoteName) {
    if (!m_connected)
        return Fail(Failure::CannotConnect, "Not connected to the server.");
    return Perform(FolderUrl() + EscapeFtpPathPart(remoteName.utf8_string() + ".part"), kUpload, localPath,
                   remoteName);
}

// The remote file is read under its own name; only the local copy passes through ".part".
bool CFtpClient::GetFile(const wxString& remoteName, const wxString& localPath) {
    if (!m_connected)
        return Fail(Failure::CannotConnect, "Not connected to the server.");
    return Perform(FolderUrl() + EscapeFtpPathPart(remoteName.utf8_string()), kDownload, localPath,
                   remoteName);
}

// A new handle drops all that curl kept in the old one. The client can be used again, but only
// after another Connect, which also clears the folder.
void CFtpClient::Disconnect() {
    if (m_pHandle)
        curl_easy_cleanup(static_cast<CURL*>(m_pHandle));
    m_pHandle = curl_easy_init();
    m_connected = false;
}

} // namespace net
