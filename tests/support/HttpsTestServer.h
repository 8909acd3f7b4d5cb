#pragma once
// An HTTPS server on 127.0.0.1 for one test: a small Python server started by the test, with
// a certificate authority and a server certificate for 127.0.0.1 made at start by openssl. It
// answers from a folder of replies: "/product?...&code=C" with the file "product/C", any other
// path with the file of that path; a file beside a reply named as it with ".status" gives the
// status (200 when absent; 404 when there is neither). Every request line is kept in order.
// The server stops with the object; Shared() gives one server for all the tests of a program.
#include "tests/support/TempDir.h"

#include <string>
#include <vector>
#include <wx/string.h>

namespace testing_support {

class HttpsTestServer {
public:
    HttpsTestServer();
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // False when the server could not be started (the reason is in `Failure`).
    bool IsRunning() const { return m_port != 0; }
    const std::string& Failure() const { return m_failure; }
    // "127.0.0.1:<port>": what a host setting holds.
    wxString Host() const;
    // The certificate authority that signed the server's certificate.
    wxString CaFile() const { return m_dir.File("ca.pem"); }

    // A reply: the body of the path ("product/<code>" or "images/I/<name>"), with its status.
    void SetReply(const std::string& path, const std::string& body, int status = 200);
    // The paths with their queries of the requests so far, in order.
    std::vector<std::string> Requests() const;
    // The same requests as "<method> <path with query> [<content type>] <body bytes>".
    std::vector<std::string> RequestLines() const;
    // Forgets the requests so far.
    void ClearRequests();

    // One server for the whole test program, started on first use (starting one takes a while).
    static HttpsTestServer& Shared();

private:
    std::vector<std::string> ReadLines(const char* name) const;

    TempDir m_dir;
    long m_pid = 0;
    int m_port = 0;
    std::string m_failure;
};

} // namespace testing_support
