#include "platform/secrets/Secrets.h"

#include "platform/secrets/SecretService.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace secrets {

namespace {

std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string ParentFolder(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : ".")
                                                    : path.substr(0, slash);
}

bool MakeFolders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = ParentFolder(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ReadAll(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT; // no file: no secrets yet
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ok;
}

// The secrets of the file; false when it exists but cannot be read. Lines that are not a name,
// a tab and an even number of hexadecimal digits are skipped.
bool ReadSecrets(std::map<std::string, std::string>& secrets) {
    std::string text;
    if (!ReadAll(SecretsFilePath(), text))
        return false;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::string::size_type tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || (line.size() - tab - 1) % 2 != 0)
            continue;
        std::string value;
        bool valid = true;
        for (std::string::size_type i = tab + 1; i + 1 < line.size(); i += 2) {
            const int high = HexDigit(line[i]), low = HexDigit(line[i + 1]);
            if (high < 0 || low < 0) {
                valid = false;
                break;
            }
            value.push_back(static_cast<char>(high * 16 + low));
        }
        if (valid)
            secrets[line.substr(0, tab)] = value;
    }
    return true;
}

bool WriteSecrets(const std::map<std::string, std::string>& secrets) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (const auto& [name, value] : secrets) {
        text += name;
        text += '\t';
        for (unsigned char c : value) {
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
        text += '\n';
    }
    const std::string path = SecretsFilePath();
    if (!MakeFolders(ParentFolder(path)))
        return false;
    const std::string temp = path + ".new";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    for (std::string::size_type done = 0; ok && done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            ok = false;
        else
            done += static_cast<size_t>(put);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool ValidName(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\n") == std::string::npos;
}

// The secrets go to the desktop's secret service when one runs, unless a file is named for them.
bool UseService() {
    return Environment("STOWLY_SECRETS_FILE").empty() && service::IsRunning();
}

// Removes `name` from the file; true when the file holds none under it afterwards.
bool RemoveFromFile(const std::string& name) {
    std::map<std::string, std::string> secrets;
    if (!ReadSecrets(secrets))
        return false;
    if (secrets.erase(name) == 0)
        return true;
    return WriteSecrets(secrets);
}

// Moves the secrets of the file into the service: each leaves the file only once the service
// gives it back as it was, and the file goes when it is empty; what the service refuses stays.
void MoveFileIntoService() {
    struct stat st {};
    if (::lstat(SecretsFilePath().c_str(), &st) != 0)
        return;
    std::map<std::string, std::string> secrets;
    if (!ReadSecrets(secrets))
        return;
    std::map<std::string, std::string> kept;
    for (const auto& [name, value] : secrets) {
        std::string back;
        if (!service::Store(name, value) || service::Load(name, back) != service::Lookup::Found || back != value)
            kept[name] = value;
        std::fill(back.begin(), back.end(), '\0');
    }
    if (kept.empty())
        ::unlink(SecretsFilePath().c_str());
    else if (kept.size() != secrets.size())
        WriteSecrets(kept);
}

} // namespace

std::string SecretsFilePath() {
    const std::string overridden = Environment("STOWLY_SECRETS_FILE");
    if (!overridden.empty())
        return overridden;
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
        config = Environment("HOME") + "/.config";
    return config + "/stowly/secrets";
}

std::string SecretsPlace() {
    std::lock_guard<std::mutex> guard(FileMutex());
    return UseService() ? std::string("the desktop's secret service") : SecretsFilePath();
}

bool LoadSecret(const std::string& name, std::string& value) {
    std::lock_guard<std::mutex> guard(FileMutex());
    if (!ValidName(name))
        return false;
    if (UseService()) {
        MoveFileIntoService();
        if (service::Load(name, value) == service::Lookup::Found)
            return true;
        // What the service refused to take is still in the file.
    }
    std::map<std::string, std::string> secrets;
    if (!ReadSecrets(secrets))
        return false;
    const auto it = secrets.find(name);
    if (it == secrets.end())
        return false;
    value = it->second;
    return true;
}

bool StoreSecret(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> guard(FileMutex());
    if (!ValidName(name))
        return false;
    if (UseService()) {
        MoveFileIntoService();
        // A service that cannot say what it holds under the name gets nothing to replace it
        // with: a caller that took the failed lookup for a missing secret would overwrite it.
        std::string current;
        if (service::Load(name, current) == service::Lookup::Failed)
            return false;
        // A copy left in the file would move over the new value at the next call.
        if (service::Store(name, value))
            return RemoveFromFile(name);
    }
    std::map<std::string, std::string> secrets;
    if (!ReadSecrets(secrets))
        return false;
    secrets[name] = value;
    return WriteSecrets(secrets);
}

bool RemoveSecret(const std::string& name) {
    std::lock_guard<std::mutex> guard(FileMutex());
    if (!ValidName(name))
        return false;
    const bool fromService = !UseService() || service::Remove(name);
    return RemoveFromFile(name) && fromService;
}

} // namespace secrets
