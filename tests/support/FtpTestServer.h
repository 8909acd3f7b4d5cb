#pragma once
// An FTP server on 127.0.0.1 for one test: Debian's pyftpdlib started by the test with one
// virtual user whose home is a folder of the test, passive transfers on a port range of its own,
// and, unless plain FTP is asked for, explicit TLS required on the control and data connections
// with a certificate for 127.0.0.1 made by openssl at start (signed by a test authority). A rate
// limit slows its data connections, for tests that must catch a transfer under way. The server
// stops with the object.
#include "tests/support/TempDir.h"

#include <string>
#include <wx/string.h>

namespace testing_support {

struct FtpServerOptions {
    bool tls = true;
    // Bytes per second of every data connection; 0 for no limit (plain FTP only).
    long rateLimit = 0;
    std::string user = "backup-user";
    std::string password = "s3cret pass";
};

class FtpTestServer {
public:
    explicit FtpTestServer(const FtpServerOptions& options = {});
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool IsRunning() const { return m_port != 0; }
    const std::string& Failure() const { return m_failure; }
    // "127.0.0.1:<port>".
    wxString Host() const;
    wxString CaFile() const { return m_dir.File("ca.pem"); }
    // The virtual user's home folder on disk: what the server holds.
    wxString Root() const { return m_dir.File("root"); }
    // The server's log (commands, logins, transfers).
    std::string Log() const;

private:
    TempDir m_dir;
    long m_pid = 0;
    int m_port = 0;
    std::string m_failure;
};

} // namespace testing_support
