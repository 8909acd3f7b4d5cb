#pragma once
// An FTP client for one file at a time, through libcurl, with the calls the internet backup
// makes one after the other: connect (and log in), change the remote folder, store or fetch a
// file, disconnect. The connection is encrypted (explicit TLS, the server's certificate
// verified) unless plain FTP is allowed for the server; then TLS is still used when the server
// offers it. Transfers are passive. Every call is bounded in time: a connection that does not
// open, a server that does not answer and a transfer that stalls end the call as failed. The
// password goes to the server only, never into an address, a message or the last-error text.
#include <cstdint>
#include <string>
#include <wx/string.h>

namespace net {

// What the client tells about a running transfer; setting `abort` stops it (the call fails).
class IFtpProgress {
public:
    virtual ~IFtpProgress() = default;
    virtual void AbortCheck(bool& abort) {}
    // 0 to 100; `abort` as in AbortCheck.
    virtual void PercentDone(int percent, bool& abort) {}
    virtual void ProgressInfo(const wxString& name, const wxString& value) {}
    virtual void UploadRate(std::int64_t byteCount, std::uint32_t bytesPerSecond) {}
    virtual void DownloadRate(std::int64_t byteCount, std::uint32_t bytesPerSecond) {}
};

class CFtpClient {
public:
    // Why the last call failed, for callers that answer some failures themselves.
    enum class Failure {
        None,
        BadSettings,        // no host, or a host text that is no host name
        CannotConnect,      // no connection (refused, unknown host, time-out)
        NoSecureConnection, // the server offers no TLS and plain FTP is not allowed
        Certificate,        // the server's certificate was not accepted
        Login,              // user name or password refused
        NoRemoteFolder,     // the remote folder cannot be entered
        NoRemoteFile,       // the file is not on the server
        Cancelled,
        TimedOut,
        LocalFile, // the local file cannot be read or written
        TooLarge,  // the download is larger than the cap
        Transfer,  // any other failure of the transfer
    };

    CFtpClient();
    ~CFtpClient();
    CFtpClient(const CFtpClient&) = delete;
    CFtpClient& operator=(const CFtpClient&) = delete;

    // "name" or "name:port".
    void SetHostname(const wxString& host) { m_host = host; }
    void SetUsername(const wxString& user) { m_user = user; }
    // UTF-8; the client wipes its copy when it goes.
    void SetPassword(const std::string& password) { m_password = password; }
    void SetPassive(bool passive) { m_passive = passive; }
    // How often the progress object is asked whether to stop while a call runs.
    void SetHeartbeatMs(long ms) { m_heartbeatMs = ms; }
    // The download asks for the size first, so that percent done can be told.
    void SetAutoGetSizeForProgress(bool on) { m_autoGetSize = on; }
    void SetEventCallbackObject(IFtpProgress* progress) { m_pProgress = progress; }
    // Plain FTP when the server offers no TLS (off: such a server is refused).
    void SetAllowPlain(bool allow) { m_allowPlain = allow; }
    // The most a download may bring (what the server announces or really sends); beyond it the
    // download fails and leaves no file. No cap by default.
    void SetMaxDownloadBytes(std::uint64_t bytes) { m_maxDownloadBytes = bytes; }
    // A file of certificate authorities to trust instead of the system's; empty: the system's.
    void SetCaFile(const wxString& file) { m_caFile = file; }
    // Seconds until a connection must be open, a server's answer must have come, and a stalled
    // transfer (no byte moved) is given up.
    void SetTimeouts(long connectSeconds, long responseSeconds, long stallSeconds);

    bool Connect();
    // An absolute folder ("\" and "/" both separate); true when it is now the current one.
    bool ChangeRemoteDir(const wxString& folder);
    // Stores the local file under `remoteName` in the current remote folder. The file is sent
    // under a work name and renamed when complete, so a failed or cancelled upload leaves an
    // earlier file of that name as it was.
    bool PutFile(const wxString& localPath, const wxString& remoteName);
    // Fetches `remoteName` of the current remote folder into the local file, written under a
    // work name and renamed when complete: a failed fetch leaves no file (and an earlier local
    // file as it was).
    bool GetFile(const wxString& remoteName, const wxString& localPath);
    void Disconnect();

    const wxString& LastErrorText() const { return m_lastError; }
    Failure LastFailure() const { return m_failure; }
    // True when the last connection was encrypted.
    bool WasEncrypted() const { return m_encrypted; }

private:
    bool Perform(const std::string& url, int kind, const wxString& localPath, const wxString& remoteName);
    bool Fail(Failure failure, const wxString& text);
    std::string BaseUrl() const;
    std::string FolderUrl() const;

    void* m_pHandle = nullptr;
    wxString m_host, m_user, m_caFile;
    std::string m_password;
    bool m_passive = true;
    bool m_allowPlain = false;
    bool m_autoGetSize = false;
    std::uint64_t m_maxDownloadBytes = UINT64_MAX;
    long m_heartbeatMs = 250;
    long m_connectTimeout = 20, m_responseTimeout = 30, m_stallTimeout = 60;
    IFtpProgress* m_pProgress = nullptr;
    std::string m_folder; // the current remote folder, "/" separated, without a trailing "/"
    bool m_connected = false;
    bool m_encrypted = false;
    wxString m_lastError;
    Failure m_failure = Failure::None;
};

// A remote name or folder part as it goes into an ftp address (RFC 3986 unreserved stay).
std::string EscapeFtpPathPart(const std::string& part);

} // namespace net
