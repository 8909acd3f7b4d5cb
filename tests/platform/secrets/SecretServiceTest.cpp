// The secrets with a secret service running: a private session bus of the test's own with a GNOME
// Keyring on it, unlocked with a test password, in a temporary home. What is kept goes to the
// keyring (the file stays away), comes back byte for byte and is removed there; the secrets of
// an earlier file move into the keyring without one lost; while the keyring is away the file
// keeps what is stored, and that moves over the older value once the keyring is back.
#include "platform/secrets/SecretService.h"
#include "platform/secrets/Secrets.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filefn.h>

extern char** environ;

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

// Starts `argv` with `input` on its standard input (then closed) and its output discarded; its
// process id, or -1.
pid_t StartWithInput(std::vector<std::string> argv, const std::string& input) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[0], 0);
    posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, pointers[0], &files, nullptr, pointers.data(), environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(pipeEnds[0]);
    if (::write(pipeEnds[1], input.data(), input.size()) < 0)
        child = child > 0 ? child : -1;
    ::close(pipeEnds[1]);
    return child;
}

void Stop(pid_t& child) {
    if (child > 0) {
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
    }
    child = -1;
}

bool WaitUntil(bool wanted) {
    for (int i = 0; i < 500; ++i) {
        if (secrets::service::IsRunning() == wanted)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// One bus and one keyring for the whole suite: the process keeps its first connection to the
// session bus, so every case of a run talks to the same one; each case starts with nothing kept.
class SecretServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        env = new EnvScope;
        for (const char* folder : {"home", "data", "config", "run"})
            ::mkdir(dir->File(folder).utf8_str(), 0700);
        env->Set("HOME", dir->File("home"));
        env->Set("XDG_DATA_HOME", dir->File("data"));
        env->Set("XDG_CONFIG_HOME", dir->File("config"));
        env->Set("XDG_RUNTIME_DIR", dir->File("run"));
        env->Unset("STOWLY_SECRETS_FILE");
        FILE* bus = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        char address[512] = {0}, pid[32] = {0};
        const bool started = bus && std::fgets(address, sizeof address, bus) && std::fgets(pid, sizeof pid, bus);
        if (bus)
            ::pclose(bus);
        if (!started) {
            missing = "no dbus-daemon (the Debian package dbus-daemon) to start a session bus";
            return;
        }
        busPid = std::atoi(pid);
        std::string text(address);
        text.erase(text.find_last_not_of("\n") + 1);
        env->Set("DBUS_SESSION_BUS_ADDRESS", wxString::FromUTF8(text));
        StartKeyring();
        if (keyringPid < 0)
            missing = "no gnome-keyring-daemon (the Debian package gnome-keyring)";
    }
    static void TearDownTestSuite() {
        Stop(keyringPid);
        Stop(busPid);
        delete env;
        delete dir;
    }
    void SetUp() override {
        if (!missing.empty())
            GTEST_SKIP() << missing;
        if (keyringPid < 0)
            StartKeyring();
        ASSERT_TRUE(WaitUntil(true)) << "the keyring did not come up on the test's bus";
        for (const char* name : {"key", "ftp"})
            secrets::service::Remove(name);
        ::unlink(FilePath().c_str());
    }
    static void StartKeyring() {
        keyringPid = StartWithInput({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                                    "test-password");
    }
    // The keyring's own answer for a name, without the layer's file.
    static std::string InKeyring(const std::string& name) {
        std::string value;
        return secrets::service::Load(name, value) == secrets::service::Lookup::Found ? value : "<none>";
    }
    static std::string FilePath() { return dir->File("config/stowly/secrets").utf8_string(); }
    static bool FileExists() { return wxFileExists(wxString::FromUTF8(FilePath())); }

    static inline TempDir* dir = nullptr;
    static inline EnvScope* env = nullptr;
    static inline pid_t busPid = -1, keyringPid = -1;
    static inline std::string missing;
};

TEST_F(SecretServiceTest, SecretsAreKeptInTheKeyringAndNotInTheFile) {
    EXPECT_EQ(secrets::SecretsPlace(), "the desktop's secret service");
    const std::string binary("\0\t\n\xff key bytes", 14);
    ASSERT_TRUE(secrets::StoreSecret("key", binary));
    ASSERT_TRUE(secrets::StoreSecret("ftp", "pass word"));
    EXPECT_EQ(InKeyring("key"), binary);
    EXPECT_FALSE(FileExists());
    std::string value;
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, binary);
    ASSERT_TRUE(secrets::StoreSecret("key", "replaced"));
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, "replaced");
    EXPECT_TRUE(secrets::RemoveSecret("key"));
    EXPECT_FALSE(secrets::LoadSecret("key", value));
    EXPECT_EQ(InKeyring("key"), "<none>");
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "pass word");
    // The keyring's file holds no secret in the clear.
    const std::string keyrings = dir->File("data/keyrings").utf8_string();
    FILE* grep = ::popen(("grep -rl 'pass word' '" + keyrings + "' 2>/dev/null").c_str(), "r");
    char found[256] = {0};
    EXPECT_EQ(grep ? std::fgets(found, sizeof found, grep) : nullptr, nullptr) << found;
    if (grep)
        ::pclose(grep);
}

// The keyring comes and goes: the file takes over while it is away, and moves into it when it
// is back; no secret is lost on the way, and the newer value wins.
TEST_F(SecretServiceTest, MovingBetweenTheFileAndTheKeyringLosesNothing) {
    // Secrets kept in the file before the keyring ran (a session without it, or an older
    // version of the program).
    Stop(keyringPid);
    ASSERT_TRUE(WaitUntil(false));
    EXPECT_EQ(secrets::SecretsPlace(), FilePath());
    ASSERT_TRUE(secrets::StoreSecret("key", std::string("\0key", 4)));
    ASSERT_TRUE(secrets::StoreSecret("ftp", "first"));
    ASSERT_TRUE(FileExists());
    struct stat st {};
    ASSERT_EQ(::stat(FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The keyring is there: the next call moves both, and the file goes.
    StartKeyring();
    ASSERT_TRUE(WaitUntil(true));
    std::string value;
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "first");
    EXPECT_EQ(InKeyring("key"), std::string("\0key", 4));
    EXPECT_EQ(InKeyring("ftp"), "first");
    EXPECT_FALSE(FileExists());

    // Away again: a change goes to the file, the keyring keeps the older value meanwhile.
    Stop(keyringPid);
    ASSERT_TRUE(WaitUntil(false));
    ASSERT_TRUE(secrets::StoreSecret("ftp", "second"));
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "second");
    EXPECT_FALSE(secrets::LoadSecret("key", value)) << "the keyring's secrets are not copied out of it";

    // Back: the newer value moves over the older one, and the other secret is still there.
    StartKeyring();
    ASSERT_TRUE(WaitUntil(true));
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "second");
    EXPECT_EQ(InKeyring("ftp"), "second");
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, std::string("\0key", 4));
    EXPECT_FALSE(FileExists());
}

// A file named for the secrets is their one place, even with a keyring running (the tests of
// the other libraries rely on it).
TEST_F(SecretServiceTest, ANamedFileIsTheOnePlaceEvenWithAKeyring) {
    EnvScope named("STOWLY_SECRETS_FILE", dir->File("named/secrets"));
    ASSERT_TRUE(secrets::StoreSecret("key", "in the file"));
    EXPECT_TRUE(wxFileExists(dir->File("named/secrets")));
    EXPECT_EQ(InKeyring("key"), "<none>");
    EXPECT_EQ(secrets::SecretsPlace(), dir->File("named/secrets").utf8_string());
}

} // namespace
