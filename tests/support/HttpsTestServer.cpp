/*
 * Runs a Python HTTPS server as a child process that serves canned replies. Test and server talk
 * only through files in a temporary directory: SetReply writes what the server will send, and the
 * server appends each request to two logs that Requests and RequestLines read back. The replies
 * are read at request time, so they can change while the server runs. The constructor returns once
 * the port is known or the start has failed.
 */
#include "tests/support/HttpsTestServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace testing_support {
namespace {

// GET and POST share one handler, which closes both logs before it answers, so a client that has
// its reply finds its request logged. A request for /product?code=A/1 is served from the file
// product/A_1; other paths name their file directly. Without a file the status is 404, unless a
// ".status" file beside the name gives another. The port file is renamed into place so that it is
// never read half-written.
constexpr const char* kServerScript = R"PY(
import http.server, os, ssl, sys, urllib.parse
root, cert, key, portfile, logfile = sys.argv[1:6]

class Replies(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(logfile, 'a') as log:
            log.write(self.path + '\n')
        with open(logfile + '.methods', 'a') as log:
            length = int(self.headers.get('Content-Length') or 0)
            body = self.rfile.read(length) if length else b''
            log.write('%s %s [%s] %d\n' % (self.command, self.path,
                                           self.headers.get('Content-Type') or '', len(body)))
        parts = urllib.parse.urlsplit(self.path)
        if parts.path == '/product':
            code = urllib.parse.parse_qs(parts.query).get('code', [''])[0]
            name = 'product/' + code.replace('/', '_')
        else:
            name = urllib.parse.unquote(parts.path).lstrip('/').replace('..', '_')
        reply = os.path.join(root, name)
        status = 200 if os.path.isfile(reply) else 404
        if os.path.isfile(reply + '.status'):
            status = int(open(reply + '.status').read())
        body = open(reply, 'rb').read() if os.path.isfile(reply) else b''
        self.send_response(status)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_POST = do_GET

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Replies)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(portfile + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(portfile + '.tmp', portfile)
server.serve_forever()
)PY";

// Creates the parent folders first, since a reply's path may contain some. The temporary stream
// closes at the end of the statement, so the server can read the whole text at once.
void WriteFile(const wxString& path, const std::string& text) {
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(path.fn_str(), std::ios::binary) << text;
}

// Keeps the directory one word for the shell even when it contains spaces.
std::string Quote(const wxString& path) {
    return "'" + std::string(path.utf8_str()) + "'";
}

} // namespace

HttpsTestServer::HttpsTestServer() {
    const std::string dir = Quote(m_dir.Path());
    // A certificate authority and a server certificate for 127.0.0.1 signed by it.
    const std::string make =
        "cd " + dir +
        " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key"
        " -out ca.pem -days 2 -subj '/CN=Stowly Test CA' 2>/dev/null"
        " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key"
        " -out server.csr -subj '/CN=127.0.0.1' 2>/dev/null"
        " && printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > server.ext"
        " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem"
        " -days 2 -extfile server.ext 2>/dev/null";
    // A non-zero result means that some step of the && chain failed; the constructor then returns
    // before a process is started.
    if (std::system(make.c_str()) != 0) {
        m_failure = "openssl could not make the certificates";
        return;
    }
    WriteFile(m_dir.File("server.py"), kServerScript);
    wxFileName::Mkdir(m_dir.File("replies"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string script(m_dir.File("server.py").utf8_str()), root(m_dir.File("replies").utf8_str()),
            cert(m_dir.File("server.pem").utf8_str()), key(m_dir.File("server.key").utf8_str()),
            port(m_dir.File("port").utf8_str()), log(m_dir.File("requests.log").utf8_str());
        // The order must match the script's sys.argv[1:6]: root, certificate, key, port file, log
        // file. The interpreter is searched on the PATH.
        execlp("python3", "python3", script.c_str(), root.c_str(), cert.c_str(), key.c_str(), port.c_str(),
               log.c_str(), static_cast<char*>(nullptr));
        // Only a failed execlp gets here; _exit leaves without running the test process's
        // inherited exit handlers.
        _exit(127);
    }
    if (pid < 0) {
        m_failure = "the server could not be started";
        return;
    }
    m_pid = pid;
    // At most 1200*25 ms, about 30 seconds, and shorter as soon as the port file appears.
    for (int i = 0; i < 1200 && !wxFileExists(m_dir.File("port")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream portFile(m_dir.File("port").fn_str());
    // A missing or unreadable port file ends as port 0 with a failure text. m_pid keeps its value,
    // so the destructor still stops the child.
    if (!(portFile >> m_port)) {
        m_port = 0;
        m_failure = "the server did not start listening";
    }
}

HttpsTestServer::~HttpsTestServer() {
    // Without the guard a pid of 0 would address the whole process group. The wait reaps the child
    // after it has ended.
    if (m_pid > 0) {
        kill(static_cast<pid_t>(m_pid), SIGTERM);
        waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
}

wxString HttpsTestServer::Host() const {
    return wxString::Format("127.0.0.1:%d", m_port);
}

// The path has no leading slash and is the file name under the replies folder, so a product code
// A/1 is set as "product/A_1". A status of 500 adds a file ending in ".status" that holds "500".
void HttpsTestServer::SetReply(const std::string& path, const std::string& body, int status) {
    const wxString file = m_dir.File("replies/" + wxString::FromUTF8(path));
    WriteFile(file, body);
    // Going back to 200 must remove the status file, or the earlier status would still be sent
    // with the new body.
    if (status != 200)
        WriteFile(file + ".status", std::to_string(status));
    else if (wxFileExists(file + ".status"))
        wxRemoveFile(file + ".status");
}

// The server opens its logs anew for each request, so deleted files simply reappear with the next
// one. Replies are left as they are.
void HttpsTestServer::ClearRequests() {
    for (const char* log : {"requests.log", "requests.log.methods"})
        if (wxFileExists(m_dir.File(log)))
            wxRemoveFile(m_dir.File(log));
}

// Started on the first call and stopped at normal program exit. Replies and logged requests carry
// over between the tests of one process, so a test that counts requests should call ClearRequests
// first.
HttpsTestServer& HttpsTestServer::Shared() {
    static HttpsTestServer server;
    return server;
}

// One path per request, with its query string, in the order logged.
std::vector<std::string> HttpsTestServer::Requests() const {
    return ReadLines("requests.log");
}

// One line per request with method, path, content type and body length, such as: POST /x
// [text/plain] 12.
std::vector<std::string> HttpsTestServer::RequestLines() const {
    return ReadLines("requests.log.methods");
}

// A log that doesn't exist yet, before the first request or after ClearRequests, gives an empty
// list.
std::vector<std::string> HttpsTestServer::ReadLines(const char* name) const {
    std::vector<std::string> lines;
    std::ifstream log(m_dir.File(name).fn_str());
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

} // namespace testing_support
