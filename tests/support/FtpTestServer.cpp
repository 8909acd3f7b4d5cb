/*
 * Runs a Python FTP server as a child process for the lifetime of the object. The constructor
 * makes certificates if TLS is wanted, writes the script, forks, and waits until the script
 * reports its port through a file. If a step fails, the port stays 0 and the failure text says
 * why, so a test should check IsRunning before it connects. Script, keys, log and the served
 * folder all lie in the object's temporary directory.
 */
#include "tests/support/FtpTestServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace testing_support {
namespace {

// The arguments are read by position, in the order of the execl call below, so both must change
// together. The server binds port 0 and lets the system choose; the number is written to a
// temporary name and renamed, so a reader never sees a half-written port file.
constexpr const char* kServerScript = R"PY(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
root, user, password, portfile, logfile, tls, cert, key, limit, low = sys.argv[1:11]
logging.basicConfig(filename=logfile, level=logging.INFO)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm='elradfmwMT')
if tls == '1':
    from pyftpdlib.handlers import TLS_FTPHandler
    class Handler(TLS_FTPHandler):
        pass
    Handler.certfile = cert
    Handler.keyfile = key
    Handler.tls_control_required = True
    Handler.tls_data_required = True
    from pyftpdlib.handlers import TLS_DTPHandler
    # A client that secures the data connection before its transfer command (as libcurl does)
    # must not find it closed: the handshake keeps the connection readable.
    class SecureData(TLS_DTPHandler):
        def readable(self):
            if getattr(self, '_ssl_accepting', False):
                return True
            return super().readable()
    Handler.dtp_handler = SecureData
else:
    class Handler(FTPHandler):
        pass
    if int(limit) > 0:
        class Slow(ThrottledDTPHandler):
            pass
        Slow.read_limit = int(limit)
        Slow.write_limit = int(limit)
        Handler.dtp_handler = Slow
Handler.authorizer = authorizer
Handler.passive_ports = range(int(low), int(low) + 40)
Handler.timeout = 30
server = FTPServer(('127.0.0.1', 0), Handler)
with open(portfile + '.tmp', 'w') as f:
    f.write(str(server.socket.getsockname()[1]))
os.rename(portfile + '.tmp', portfile)
server.serve_forever()
)PY";

// Single quotes keep spaces and characters such as $ literal in the shell command.
std::string Quote(const wxString& path) {
    return "'" + std::string(path.utf8_str()) + "'";
}

} // namespace

FtpTestServer::FtpTestServer(const FtpServerOptions& options) {
    const std::string dir = Quote(m_dir.Path());
    if (options.tls) {
        // The authority comes first because its key signs the server's request. The address goes
        // into subjectAltName, where clients look when they connect to an IP address. The && chain
        // makes a failure of any step the result of the whole command.
        const std::string make =
            "cd " + dir +
            " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key"
            " -out ca.pem -days 2 -subj '/CN=Stowly FTP Test CA' 2>/dev/null"
            " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key"
            " -out server.csr -subj '/CN=127.0.0.1' 2>/dev/null"
            " && printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > server.ext"
            " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem"
            " -days 2 -extfile server.ext 2>/dev/null";
        if (std::system(make.c_str()) != 0) {
            m_failure = "openssl could not make the certificates";
            return;
        }
    }
    {
        // The block closes the stream, so the script is completely on disk before the child reads
        // it.
        std::ofstream script(m_dir.File("server.py").fn_str(), std::ios::binary);
        script << kServerScript;
    }
    // Needed before the start: pyftpdlib refuses a user whose home folder doesn't exist.
    wxFileName::Mkdir(Root(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // A passive range of its own, so that servers of tests running side by side keep apart.
    std::random_device random;
    // Starts lie 40 apart, from 20000 to 20000+699*40=47960, and the script uses 40 ports from
    // there. Two ranges are thus either identical or fully apart, never partly overlapping.
    const int low = 20000 + static_cast<int>(random() % 700) * 40;
    // Built before the fork, so the child has nothing left to do but start the interpreter.
    const std::string script(m_dir.File("server.py").utf8_str()), root(Root().utf8_str()),
        port(m_dir.File("port").utf8_str()), log(m_dir.File("server.log").utf8_str()),
        cert(m_dir.File("server.pem").utf8_str()), key(m_dir.File("server.key").utf8_str()),
        limit(std::to_string(options.rateLimit)), lowText(std::to_string(low));
    const pid_t pid = fork();
    if (pid == 0) {
        // Debian's interpreter, which has pyftpdlib and OpenSSL's binding.
        execl("/usr/bin/python3", "python3", script.c_str(), root.c_str(), options.user.c_str(),
              options.password.c_str(), port.c_str(), log.c_str(), options.tls ? "1" : "0", cert.c_str(),
              key.c_str(), limit.c_str(), lowText.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stream flushing that
        // the child inherited from the test process.
        _exit(127);
    }
    if (pid < 0) {
        m_failure = "the server could not be started";
        return;
    }
    m_pid = pid;
    // Waits up to 800*25 ms, about 20 seconds, and stops early once the port file exists.
    for (int i = 0; i < 800 && !wxFileExists(m_dir.File("port")); ++i) {
        // The child has ended and is reaped by this call; clearing m_pid keeps the destructor from
        // signalling a number the system may have given to another process.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            m_pid = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream portFile(m_dir.File("port").fn_str());
    if (!(portFile >> m_port)) {
        m_port = 0;
        m_failure = "the FTP server did not start listening (python3-pyftpdlib installed?): " + Log();
    }
}

FtpTestServer::~FtpTestServer() {
    // The guard matters because kill with 0 would signal the test's whole process group. Waiting
    // afterwards reaps the child and makes sure it is gone before m_dir is destroyed.
    if (m_pid > 0) {
        kill(static_cast<pid_t>(m_pid), SIGTERM);
        waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
}

wxString FtpTestServer::Host() const {
    return wxString::Format("127.0.0.1:%d", m_port);
}

// Reads the log afresh on each call; while there is no log file the result is empty.
std::string FtpTestServer::Log() const {
    std::ifstream in(m_dir.File("server.log").fn_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testing_support
