#include "platform/registry/Registry.h"

#include "platform/registry/HiveFormat.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace registry {

using detail::FoldName;
using detail::KeyNode;
using detail::ValueData;

namespace {

// ---- Where the hives live ----

wxString EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

std::string ToFileName(const wxString& path) {
    return path.utf8_string();
}

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a folder and the folders above it; true when it exists afterwards.
bool MakeFolders(const std::string& folder, mode_t mode) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = ParentFolder(folder);
    if (parent != folder && !MakeFolders(parent, mode))
        return false;
    return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

// True when this user could replace the file: the nearest existing folder above it is
// writable, and so is the file itself when it exists.
bool CanWriteHive(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return false;
    std::string folder = ParentFolder(path);
    while (::access(folder.c_str(), F_OK) != 0) {
        const std::string parent = ParentFolder(folder);
        if (parent == folder)
            return false;
        folder = parent;
    }
    return ::access(folder.c_str(), W_OK) == 0;
}

// ---- The cached state of one hive file ----

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

struct Hive {
    enum class State { Unloaded, Ready, Damaged };
    State state = State::Unloaded;
    FileStamp stamp;
    // The file under `stamp` is the one this process wrote: no other writer changed it in the
    // same tick of the file clock.
    bool ownWrite = false;
    std::size_t contentHash = 0; // of the bytes last parsed
    bool swept = false;          // left-behind temporary files removed
    KeyNode root;
    wxString damage;       // why the file cannot be used (state Damaged)
    wxString writeFailure; // why the last write failed, until a write succeeds
    // In a batch: the tree as the file held it when the batch first read it, and whether the
    // tree holds changes the file does not.
    bool inBatch = false;
    std::unique_ptr<KeyNode> batchBase;
    bool batchDirty = false;
    HKEY batchRoot = HKEY_CURRENT_USER;
};

// Open batches of this process (nested ones count).
int& BatchDepth() {
    static int depth = 0;
    return depth;
}

std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, Hive>& Hives() {
    static std::map<std::string, Hive> hives;
    return hives;
}

bool StampOf(const std::string& path, FileStamp& stamp, int& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = errno;
        stamp = FileStamp{};
        return false;
    }
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    error = S_ISREG(st.st_mode) ? 0 : EISDIR;
    return true;
}

wxString DamageText(const std::string& path, const wxString& what) {
    return wxString::Format("The settings file \"%s\" cannot be used: %s.\n"
                            "It has been left as it is. Repair or remove the file and start Stowly again.",
                            wxString::FromUTF8(path), what);
}

std::atomic<unsigned long long>& ReadCounter() {
    static std::atomic<unsigned long long> count{0};
    return count;
}

std::atomic<unsigned long long>& WriteCounter() {
    static std::atomic<unsigned long long> count{0};
    return count;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int& error) {
    ReadCounter().fetch_add(1, std::memory_order_relaxed);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bytes.clear();
    char buf[8192];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

std::atomic<unsigned long long>& ParseCounter() {
    static std::atomic<unsigned long long> count{0};
    return count;
}

const char* const kTemporaryTag = ".tmp-";

// Removes "<hive>.tmp-XXXXXX" files that a writer killed in the middle of a write left behind.
// Writers make them only under the folder lock, so while this holds it none is being written.
void SweepLeftBehindTemporaries(const std::string& path) {
    const std::string folder = ParentFolder(path);
    const std::string prefix = path.substr(folder.size() == 1 ? 1 : folder.size() + 1) + kTemporaryTag;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    if (names.empty())
        return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    for (const std::string& name : names) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(name.c_str());
    }
    ::close(fd);
}

// Sweeps once per process and hive, before the hive is first used. The store mutex is held,
// the folder lock not (the sweep takes it).
void SweepOnce(const std::string& path, Hive& hive) {
    if (!hive.swept) {
        hive.swept = true;
        SweepLeftBehindTemporaries(path);
    }
}

void RefreshFromFile(const std::string& path, Hive& hive);

std::unique_ptr<KeyNode> CloneTree(const KeyNode& node) {
    auto copy = std::make_unique<KeyNode>();
    copy->name = node.name;
    copy->values = node.values;
    for (const auto& [folded, sub] : node.subkeys)
        copy->subkeys.emplace(folded, CloneTree(*sub));
    return copy;
}

bool SameValue(const ValueData& a, const ValueData& b) {
    return a.name == b.name && a.type == b.type && a.text == b.text && a.number == b.number &&
           a.bytes == b.bytes;
}

// Lays what changed from `base` to `mine` over `target` (the file as another process left it):
// values set or deleted, keys made or deleted; the rest of `target` stays.
void LayChangesOver(const KeyNode* base, const KeyNode& mine, KeyNode& target) {
    target.name = mine.name;
    for (const auto& [folded, value] : mine.values) {
        const auto was = base ? base->values.find(folded) : mine.values.end();
        if (!base || was == base->values.end() || !SameValue(was->second, value))
            target.values[folded] = value;
    }
    if (base)
        for (const auto& [folded, value] : base->values)
            if (!mine.values.count(folded))
                target.values.erase(folded);
    for (const auto& [folded, sub] : mine.subkeys) {
        const KeyNode* subBase = nullptr;
        if (base)
            if (const auto was = base->subkeys.find(folded); was != base->subkeys.end())
                subBase = was->second.get();
        auto& into = target.subkeys[folded];
        if (!into)
            into = std::make_unique<KeyNode>();
        LayChangesOver(subBase, *sub, *into);
    }
    if (base)
        for (const auto& [folded, sub] : base->subkeys)
            if (!mine.subkeys.count(folded))
                target.subkeys.erase(folded);
}

// Brings the cached tree up to date with the file. The store mutex is held. In a batch the
// file is read only once, at the hive's first use.
void Refresh(const std::string& path, Hive& hive) {
    if (BatchDepth() > 0 && hive.inBatch && hive.state == Hive::State::Ready)
        return;
    RefreshFromFile(path, hive);
    if (BatchDepth() > 0 && hive.state == Hive::State::Ready && !hive.inBatch) {
        hive.inBatch = true;
        hive.batchBase = CloneTree(hive.root);
        hive.batchDirty = false;
    }
}

void RefreshFromFile(const std::string& path, Hive& hive) {
    FileStamp stamp;
    int error = 0;
    if (!StampOf(path, stamp, error)) {
        if (error == ENOENT || error == ENOTDIR) {
            // No file yet: an empty hive.
            hive.root.subkeys.clear();
            hive.root.values.clear();
            hive.state = Hive::State::Ready;
            hive.stamp = stamp;
        } else {
            hive.state = Hive::State::Damaged;
            hive.damage = DamageText(path, wxString::FromUTF8(std::strerror(error)));
            hive.stamp = FileStamp{};
        }
        return;
    }
    // File times are coarse: a file another program changed in place within the same tick as
    // the last read keeps its stamp. Such a file, changed in the last two seconds, is read
    // again, but parsed only when its bytes differ. The file this process wrote last is known.
    const bool recent = std::time(nullptr) - stamp.modifiedNs / 1000000000LL < 2;
    const bool sameFile = hive.state != Hive::State::Unloaded && hive.stamp == stamp;
    if (sameFile && (!recent || hive.ownWrite))
        return;
    hive.stamp = stamp;
    hive.ownWrite = false;
    if (error) {
        hive.state = Hive::State::Damaged;
        hive.damage = DamageText(path, "it is not a plain file");
        return;
    }
    if (stamp.size > kMaxHiveFileBytes) {
        hive.state = Hive::State::Damaged;
        hive.damage =
            DamageText(path, wxString::Format("it is far too large for a settings file (%lld bytes)",
                                              static_cast<long long>(stamp.size)));
        return;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        hive.state = Hive::State::Damaged;
        hive.damage = DamageText(path, wxString::FromUTF8(std::strerror(error)));
        return;
    }
    const std::size_t hash = std::hash<std::string>()(bytes);
    if (sameFile && hive.state == Hive::State::Ready && hash == hive.contentHash)
        return;
    hive.contentHash = hash;
    ParseCounter().fetch_add(1, std::memory_order_relaxed);
    wxString problem;
    if (!detail::ParseHive(bytes, hive.root, problem)) {
        hive.state = Hive::State::Damaged;
        hive.damage = DamageText(path, problem);
        return;
    }
    hive.state = Hive::State::Ready;
    hive.damage.clear();
}

// Writes the text beside the hive and renames it over the hive, so that a reader sees either
// the old or the new file, never a part of one.
bool WriteAtomically(const std::string& path, const std::string& text, mode_t mode, wxString& failure) {
    std::string temp = path + kTemporaryTag + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        failure = wxString::FromUTF8(std::strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        failure = wxString::FromUTF8(std::strerror(savedErrno ? savedErrno : errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Writes the hive's tree: the store mutex and the folder lock are held.
long WriteHive(const std::string& path, HKEY root, Hive& hive) {
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777)
                        : root == HKEY_CURRENT_USER    ? 0600
                                                       : 0644;
    wxString failure;
    WriteCounter().fetch_add(1, std::memory_order_relaxed);
    if (!WriteAtomically(path, detail::SerializeHive(hive.root), mode, failure)) {
        hive.writeFailure = wxString::Format("The settings file \"%s\" could not be written: %s.",
                                             wxString::FromUTF8(path), failure);
        hive.state = Hive::State::Unloaded; // the tree holds a change the file does not
        return ERROR_REGISTRY_IO_FAILED;
    }
    hive.writeFailure.clear();
    int error = 0;
    StampOf(path, hive.stamp, error);
    hive.ownWrite = true;
    return ERROR_SUCCESS;
}

// Holds an exclusive lock on the hive's folder while a change is read, made and written, so
// that two processes changing the same hive do not lose each other's change.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

KeyNode* FindNode(KeyNode& root, const std::vector<wxString>& parts) {
    KeyNode* node = &root;
    for (const wxString& part : parts) {
        const auto it = node->subkeys.find(FoldName(part));
        if (it == node->subkeys.end())
            return nullptr;
        node = it->second.get();
    }
    return node;
}

bool SplitPath(const wxString& path, std::vector<wxString>& parts) {
    parts.clear();
    if (path.empty())
        return true;
    wxString rest = path;
    while (true) {
        const int sep = rest.Find('\\');
        const wxString part = sep == wxNOT_FOUND ? rest : rest.Left(sep);
        if (!detail::IsValidKeyName(part))
            return false;
        parts.push_back(part);
        if (sep == wxNOT_FOUND)
            return true;
        rest = rest.Mid(sep + 1);
    }
}

constexpr REGSAM kWritingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// Runs a read of an open key's node under the store mutex.
template <typename Fn> long ReadNode(HKEY root, const std::vector<wxString>& parts, Fn&& fn) {
    const std::string path = ToFileName(HiveFilePath(root));
    std::lock_guard<std::mutex> guard(StoreMutex());
    Hive& hive = Hives()[path];
    SweepOnce(path, hive);
    Refresh(path, hive);
    if (hive.state == Hive::State::Damaged)
        return ERROR_REGISTRY_CORRUPT;
    KeyNode* node = FindNode(hive.root, parts);
    if (!node)
        return ERROR_KEY_DELETED;
    return fn(*node);
}

// Runs a change of a hive under the store mutex and the folder lock, and writes the hive when
// the change answers ERROR_SUCCESS. A change that fails must leave the tree as it was.
template <typename Fn> long ChangeHive(HKEY root, Fn&& change) {
    const std::string path = ToFileName(HiveFilePath(root));
    std::lock_guard<std::mutex> guard(StoreMutex());
    Hive& hive = Hives()[path];
    const std::string folder = ParentFolder(path);
    // The user's settings stay private; the machine's are readable by every user.
    if (!MakeFolders(folder, root == HKEY_CURRENT_USER ? 0700 : 0755)) {
        hive.writeFailure = DamageText(path, "its folder cannot be created");
        return ERROR_ACCESS_DENIED;
    }
    SweepOnce(path, hive);
    FolderLock lock(folder);
    Refresh(path, hive);
    if (hive.state == Hive::State::Damaged)
        return ERROR_REGISTRY_CORRUPT;
    const long result = change(hive.root);
    if (result != ERROR_SUCCESS)
        return result;
    if (hive.inBatch) {
        // Written when the batch ends.
        hive.batchDirty = true;
        hive.batchRoot = root;
        return ERROR_SUCCESS;
    }
    return WriteHive(path, root, hive);
}

// Ends the batch of every hive: a changed hive is written once, over the file as it is now.
void EndBatches() {
    std::lock_guard<std::mutex> guard(StoreMutex());
    for (auto& [path, hive] : Hives()) {
        if (!hive.inBatch)
            continue;
        hive.inBatch = false;
        std::unique_ptr<KeyNode> base = std::move(hive.batchBase);
        if (!hive.batchDirty || hive.state != Hive::State::Ready)
            continue;
        hive.batchDirty = false;
        FolderLock lock(ParentFolder(path));
        FileStamp now;
        int error = 0;
        StampOf(path, now, error);
        if (!(now == hive.stamp)) {
            // Another program wrote the file meanwhile: its state, with this batch's changes.
            std::unique_ptr<KeyNode> mine = CloneTree(hive.root);
            RefreshFromFile(path, hive);
            if (hive.state != Hive::State::Ready) {
                hive.writeFailure = hive.damage;
                continue;
            }
            LayChangesOver(base.get(), *mine, hive.root);
        }
        WriteHive(path, hive.batchRoot, hive);
    }
}

} // namespace

// ---- Hive files ----

wxString HiveFilePath(HKEY root) {
    if (root == HKEY_LOCAL_MACHINE) {
        const wxString overridden = EnvironmentValue("STOWLY_MACHINE_HIVE");
        return overridden.empty() ? wxString("/etc/xdg/stowly/registry.machine") : overridden;
    }
    const wxString overridden = EnvironmentValue("STOWLY_USER_HIVE");
    if (!overridden.empty())
        return overridden;
    wxString config = EnvironmentValue("XDG_CONFIG_HOME");
    if (config.empty() || !config.StartsWith("/")) {
        wxString home = EnvironmentValue("HOME");
        if (home.empty())
            home = wxGetHomeDir();
        config = home + "/.config";
    }
    return config + "/stowly/registry.user";
}

unsigned long long detail::HiveParseCount() {
    return ParseCounter().load(std::memory_order_relaxed);
}

unsigned long long detail::HiveReadCount() {
    return ReadCounter().load(std::memory_order_relaxed);
}

unsigned long long detail::HiveWriteCount() {
    return WriteCounter().load(std::memory_order_relaxed);
}

Batch::Batch() {
    std::lock_guard<std::mutex> guard(StoreMutex());
    ++BatchDepth();
}

Batch::~Batch() {
    {
        std::lock_guard<std::mutex> guard(StoreMutex());
        if (--BatchDepth() > 0)
            return;
    }
    EndBatches();
}

wxString DescribeHiveProblem(HKEY root) {
    const std::string path = ToFileName(HiveFilePath(root));
    std::lock_guard<std::mutex> guard(StoreMutex());
    Hive& hive = Hives()[path];
    SweepOnce(path, hive);
    Refresh(path, hive);
    if (hive.state == Hive::State::Damaged)
        return hive.damage;
    return hive.writeFailure;
}

wxString DescribeResult(long result) {
    switch (result) {
    case ERROR_SUCCESS:
        return "success";
    case ERROR_FILE_NOT_FOUND:
        return "the key or value does not exist";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_INVALID_HANDLE:
        return "the key is not open";
    case ERROR_INVALID_DATA:
        return "the value has another type";
    case ERROR_INVALID_PARAMETER:
        return "invalid key name";
    case ERROR_REGISTRY_CORRUPT:
        return "the settings file is damaged";
    case ERROR_REGISTRY_IO_FAILED:
        return "the settings file could not be written";
    case ERROR_KEY_DELETED:
        return "the key has been deleted";
    default:
        return wxString::Format("error %ld", result);
    }
}

// ---- Key ----

Key::Key(Key&& other) noexcept
    : open_(other.open_), root_(other.root_), parts_(std::move(other.parts_)), rights_(other.rights_) {
    other.open_ = false;
}

Key& Key::operator=(Key&& other) noexcept {
    if (this != &other) {
        open_ = other.open_;
        root_ = other.root_;
        parts_ = std::move(other.parts_);
        rights_ = other.rights_;
        other.open_ = false;
    }
    return *this;
}

void Key::Close() {
    open_ = false;
    parts_.clear();
    rights_ = 0;
}

wxString Key::Path() const {
    wxString path;
    for (const wxString& part : parts_) {
        if (!path.empty())
            path += '\\';
        path += part;
    }
    return path;
}

long Key::OpenPath(HKEY root, const std::vector<wxString>& parts, REGSAM rights, bool create, bool* created) {
    if (created)
        *created = false;
    const std::string file = ToFileName(HiveFilePath(root));
    if ((rights & kWritingRights) && !CanWriteHive(file)) {
        // Tell "absent" from "read-only" as the system does: an absent key stays absent.
        if (!create) {
            Key probe;
            const long absent = probe.OpenPath(root, parts, KEY_READ, false, nullptr);
            if (absent != ERROR_SUCCESS)
                return absent;
        }
        return ERROR_ACCESS_DENIED;
    }
    long result = ERROR_SUCCESS;
    if (create) {
        if (parts.empty())
            return ERROR_INVALID_PARAMETER;
        // Create only what is missing; a key that exists needs no write.
        result = ReadNode(root, {}, [&](KeyNode& top) {
            return FindNode(top, parts) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        });
        if (result == ERROR_FILE_NOT_FOUND) {
            result = ChangeHive(root, [&](KeyNode& top) {
                KeyNode* node = &top;
                for (const wxString& part : parts) {
                    auto& slot = node->subkeys[FoldName(part)];
                    if (!slot) {
                        slot = std::make_unique<KeyNode>();
                        slot->name = part;
                    }
                    node = slot.get();
                }
                return ERROR_SUCCESS;
            });
            if (result == ERROR_SUCCESS && created)
                *created = true;
        }
    } else {
        result = ReadNode(root, {}, [&](KeyNode& top) {
            return FindNode(top, parts) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        });
    }
    if (result != ERROR_SUCCESS)
        return result;
    Close();
    open_ = true;
    root_ = root;
    parts_ = parts;
    rights_ = rights;
    return ERROR_SUCCESS;
}

long Key::Open(HKEY root, const wxString& path, REGSAM rights) {
    std::vector<wxString> parts;
    if (!SplitPath(path, parts))
        return ERROR_INVALID_PARAMETER;
    return OpenPath(root, parts, rights, false, nullptr);
}

long Key::Open(const Key& parent, const wxString& subPath, REGSAM rights) {
    if (!parent.open_)
        return ERROR_INVALID_HANDLE;
    std::vector<wxString> parts;
    if (!SplitPath(subPath, parts))
        return ERROR_INVALID_PARAMETER;
    parts.insert(parts.begin(), parent.parts_.begin(), parent.parts_.end());
    return OpenPath(parent.root_, parts, rights, false, nullptr);
}

long Key::Create(HKEY root, const wxString& path, REGSAM rights, bool* created) {
    std::vector<wxString> parts;
    if (path.empty() || !SplitPath(path, parts))
        return ERROR_INVALID_PARAMETER;
    return OpenPath(root, parts, rights | KEY_CREATE_SUB_KEY, true, created);
}

long Key::Create(const Key& parent, const wxString& subPath, REGSAM rights, bool* created) {
    if (!parent.open_)
        return ERROR_INVALID_HANDLE;
    if (!(parent.rights_ & KEY_CREATE_SUB_KEY))
        return ERROR_ACCESS_DENIED;
    std::vector<wxString> parts;
    if (subPath.empty() || !SplitPath(subPath, parts))
        return ERROR_INVALID_PARAMETER;
    parts.insert(parts.begin(), parent.parts_.begin(), parent.parts_.end());
    return OpenPath(parent.root_, parts, rights | KEY_CREATE_SUB_KEY, true, created);
}

namespace {

// Finds a value of the node; ERROR_FILE_NOT_FOUND when absent.
long FindValue(KeyNode& node, const wxString& name, const ValueData*& value) {
    const auto it = node.values.find(FoldName(name));
    if (it == node.values.end())
        return ERROR_FILE_NOT_FOUND;
    value = &it->second;
    return ERROR_SUCCESS;
}

} // namespace

namespace {

// Reads one value of the key at parts when it has the wanted type; `take` copies it out.
template <typename Take>
long ReadTypedValue(HKEY root, const std::vector<wxString>& parts, const wxString& name, ValueType type,
                    Take take) {
    return ReadNode(root, parts, [&](KeyNode& node) {
        const ValueData* data = nullptr;
        const long result = FindValue(node, name, data);
        if (result != ERROR_SUCCESS)
            return result;
        if (data->type != type)
            return static_cast<long>(ERROR_INVALID_DATA);
        take(*data);
        return static_cast<long>(ERROR_SUCCESS);
    });
}

} // namespace

long Key::QueryStringValue(const wxString& name, wxString& value) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    return ReadTypedValue(root_, parts_, name, REG_SZ, [&](const ValueData& data) { value = data.text; });
}

long Key::QueryDWORDValue(const wxString& name, std::uint32_t& value) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    return ReadTypedValue(root_, parts_, name, REG_DWORD,
                          [&](const ValueData& data) { value = data.number; });
}

long Key::QueryDWORDValue(const wxString& name, std::int32_t& value) const {
    std::uint32_t raw = 0;
    const long result = QueryDWORDValue(name, raw);
    if (result == ERROR_SUCCESS)
        value = static_cast<std::int32_t>(raw);
    return result;
}

long Key::QueryBinaryValue(const wxString& name, std::vector<std::uint8_t>& value) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    return ReadTypedValue(root_, parts_, name, REG_BINARY,
                          [&](const ValueData& data) { value = data.bytes; });
}

long Key::QueryValueType(const wxString& name, ValueType& type) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    return ReadNode(root_, parts_, [&](KeyNode& node) {
        const ValueData* data = nullptr;
        const long result = FindValue(node, name, data);
        if (result == ERROR_SUCCESS)
            type = data->type;
        return result;
    });
}

namespace {

// Sets a value of the key at parts; the key must still exist.
long StoreValue(HKEY root, const std::vector<wxString>& parts, ValueData value) {
    return ChangeHive(root, [&](KeyNode& top) {
        KeyNode* node = FindNode(top, parts);
        if (!node)
            return static_cast<long>(ERROR_KEY_DELETED);
        // A value written again under another case keeps the name it was first written with.
        const wxString folded = FoldName(value.name);
        const auto existing = node->values.find(folded);
        if (existing != node->values.end())
            value.name = existing->second.name;
        node->values[folded] = std::move(value);
        return static_cast<long>(ERROR_SUCCESS);
    });
}

} // namespace

long Key::SetStringValue(const wxString& name, const wxString& value) {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    ValueData data;
    data.name = name;
    data.type = REG_SZ;
    data.text = value;
    return StoreValue(root_, parts_, std::move(data));
}

long Key::SetDWORDValue(const wxString& name, std::uint32_t value) {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    ValueData data;
    data.name = name;
    data.type = REG_DWORD;
    data.number = value;
    return StoreValue(root_, parts_, std::move(data));
}

long Key::SetBinaryValue(const wxString& name, const void* bytes, std::size_t size) {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    if (size && !bytes)
        return ERROR_INVALID_PARAMETER;
    ValueData data;
    data.name = name;
    data.type = REG_BINARY;
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    data.bytes.assign(first, first + size);
    return StoreValue(root_, parts_, std::move(data));
}

long Key::DeleteValue(const wxString& name) {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    return ChangeHive(root_, [&](KeyNode& top) {
        KeyNode* node = FindNode(top, parts_);
        if (!node)
            return static_cast<long>(ERROR_KEY_DELETED);
        return node->values.erase(FoldName(name)) ? static_cast<long>(ERROR_SUCCESS)
                                                  : static_cast<long>(ERROR_FILE_NOT_FOUND);
    });
}

long Key::DeleteSubKey(const wxString& name) {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & kWritingRights))
        return ERROR_ACCESS_DENIED;
    if (!detail::IsValidKeyName(name))
        return ERROR_INVALID_PARAMETER;
    return ChangeHive(root_, [&](KeyNode& top) {
        KeyNode* node = FindNode(top, parts_);
        if (!node)
            return static_cast<long>(ERROR_KEY_DELETED);
        const auto it = node->subkeys.find(FoldName(name));
        if (it == node->subkeys.end())
            return static_cast<long>(ERROR_FILE_NOT_FOUND);
        if (!it->second->subkeys.empty())
            return static_cast<long>(ERROR_ACCESS_DENIED);
        node->subkeys.erase(it);
        return static_cast<long>(ERROR_SUCCESS);
    });
}

long Key::RecurseDeleteKey(const wxString& name) {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & kWritingRights))
        return ERROR_ACCESS_DENIED;
    std::vector<wxString> sub;
    if (name.empty() || !SplitPath(name, sub))
        return ERROR_INVALID_PARAMETER;
    return ChangeHive(root_, [&](KeyNode& top) {
        KeyNode* node = FindNode(top, parts_);
        if (!node)
            return static_cast<long>(ERROR_KEY_DELETED);
        const wxString last = sub.back();
        sub.pop_back();
        KeyNode* parent = FindNode(*node, sub);
        if (!parent || !parent->subkeys.erase(FoldName(last)))
            return static_cast<long>(ERROR_FILE_NOT_FOUND);
        return static_cast<long>(ERROR_SUCCESS);
    });
}

long Key::EnumSubKeyNames(std::vector<wxString>& names) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_ENUMERATE_SUB_KEYS))
        return ERROR_ACCESS_DENIED;
    return ReadNode(root_, parts_, [&](KeyNode& node) {
        names.clear();
        for (const auto& [folded, child] : node.subkeys)
            names.push_back(child->name);
        return static_cast<long>(ERROR_SUCCESS);
    });
}

long Key::EnumValueNames(std::vector<wxString>& names) const {
    if (!open_)
        return ERROR_INVALID_HANDLE;
    if (!(rights_ & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    return ReadNode(root_, parts_, [&](KeyNode& node) {
        names.clear();
        for (const auto& [folded, value] : node.values)
            names.push_back(value.name);
        return static_cast<long>(ERROR_SUCCESS);
    });
}

} // namespace registry
