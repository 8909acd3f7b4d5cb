// The secrets with a secret service running: a private session bus of the test's own with a GNOME
// Keyring on it, unlocked with a test password, in a temporary home. What is kept goes to the
// keyring (the file stays away), comes back byte for byte and is removed there; the secrets of
// an earlier file move into the keyring without one lost; while the keyring is away the file
// keeps what is stored, and once it is back what it lacks moves in, while a value that differs
// from its own stays in the file instead of replacing it. A locked keyring brings up the
// desktop's unlock prompt on the test's display, answered by real keys; KWallet's secret service,
// in the keyring's place, keeps them as the keyring does.
#include "platform/secrets/SecretService.h"
#include "platform/secrets/Secrets.h"
#include "tests/platform/secrets/DesktopWindows.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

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

// Locks the keyring's default collection, as the desktop does when the user locks it.
bool LockKeyring() {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    SecretCollection* collection =
        service ? secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                                                   nullptr, &error)
                : nullptr;
    gint locked = 0;
    if (collection) {
        GList* objects = g_list_append(nullptr, collection);
        locked = secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
        g_list_free(objects);
        g_object_unref(collection);
    }
    if (service)
        g_object_unref(service);
    if (error)
        g_error_free(error);
    return locked == 1;
}

// The window classes of the keyring's unlock prompt and of the wallet's dialogs.
const char kKeyringPrompt[] = "Gcr-prompter";
const char kWalletWindows[] = "kwalletd5";
const char kWalletPassword[] = "wallet-password";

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
        Stop(walletPid);
        Stop(keyringPid);
        Stop(busPid);
        delete env;
        delete dir;
    }
    void SetUp() override {
        if (!missing.empty())
            GTEST_SKIP() << missing;
        Stop(walletPid);
        if (keyringPid < 0)
            StartKeyring();
        ASSERT_TRUE(WaitUntil(true)) << "the keyring did not come up on the test's bus";
        for (const char* name : {"key", "ftp", "new"})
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
    // Runs `call` beside the test and answers each unlock prompt it brings up (a window of
    // `promptClass`) with `answer` (keys typed into the prompt), until the call returns; the
    // call's answer. The first prompt goes into the screenshot, when one is named. A call that
    // neither prompts nor returns in time fails the test, and the services are stopped so that
    // the call returns.
    static bool AnsweringPrompts(std::function<bool()> call, const std::function<void()>& answer,
                                 int& prompts, const wxString& screenshot = wxString(),
                                 const std::string& promptClass = kKeyringPrompt) {
        auto returned = std::async(std::launch::async, std::move(call));
        const auto ready = [&] { return returned.wait_for(0ms) == std::future_status::ready; };
        prompts = 0;
        while (!ready()) {
            wxRect prompt;
            if (!testing_support::WaitUntil(
                    [&] { return ready() || !(prompt = ShownWindowOfClass(promptClass)).IsEmpty(); }, 20s)) {
                ADD_FAILURE() << "no unlock prompt came up, and the call did not return";
                Stop(keyringPid);
                Stop(walletPid);
                break;
            }
            if (prompt.IsEmpty())
                break;
            if (++prompts == 1 && !screenshot.empty())
                SaveScreen(prompt, screenshot);
            answer();
            testing_support::WaitUntil([&] { return ready() || ShownWindowOfClass(promptClass).IsEmpty(); },
                                       10s);
        }
        return returned.get();
    }
    static void TypePassword() { TypePasswordOf("test-password"); }
    static void TypeWalletPassword() { TypePasswordOf(kWalletPassword); }
    static void TypePasswordOf(const char* password) {
        testing_support::TypeText(password);
        testing_support::PressKey(WXK_RETURN);
    }
    static void Dismiss() { testing_support::PressKey(WXK_ESCAPE); }

    // Runs `call` beside the test while making the wallet it asks for, as a user does at the
    // wallet's first use: the classic kind (a file under a password) in the first dialog, then
    // the password twice in the next one; the call's answer. A dialog that does not come fails
    // the test, and the wallet's service is stopped so that the call returns.
    static bool MakingTheWallet(std::function<bool()> call) {
        auto returned = std::async(std::launch::async, std::move(call));
        const auto ready = [&] { return returned.wait_for(0ms) == std::future_status::ready; };
        const auto fail = [&](const char* what) {
            ADD_FAILURE() << what;
            Stop(walletPid);
            return returned.get();
        };
        wxRect kind;
        if (!testing_support::WaitUntil(
                [&] { return ready() || !(kind = ShownWindowOfClass(kWalletWindows)).IsEmpty(); }, 20s) ||
            ready())
            return fail("the wallet's first dialog did not come up");
        SaveScreen(kind, "kwallet-new-wallet.png");
        testing_support::ClickOnScreen(kind.GetPosition() +
                                       wxPoint(108, 167)); // "Classic, blowfish encrypted file"
        testing_support::ClickOnScreen(kind.GetPosition() + wxPoint(362, 336)); // "Finish"
        wxRect password;
        if (!testing_support::WaitUntil(
                [&] {
                    password = ShownWindowOfClass(kWalletWindows);
                    return ready() || (!password.IsEmpty() && password.GetSize() != kind.GetSize());
                },
                20s) ||
            ready())
            return fail("the wallet's password dialog did not come up");
        testing_support::ClickOnScreen(password.GetPosition() + wxPoint(192, 115)); // the "Password:" field
        testing_support::TypeText(kWalletPassword);
        testing_support::PressKey(WXK_TAB);
        testing_support::TypeText(kWalletPassword);
        SaveScreen(ShownWindowOfClass(kWalletWindows), "kwallet-password.png");
        testing_support::PressKey(WXK_RETURN);
        if (!testing_support::WaitUntil(ready, 20s))
            return fail("the call did not return once the wallet was made");
        return returned.get();
    }
    static void SaveScreen(const wxRect& part, const wxString& name) {
        wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        testing_support::ScreenImage(part).SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + name,
                                                    wxBITMAP_TYPE_PNG);
    }

    // The first file under the folder (of the temporary home) that holds the text; empty when none
    // does.
    static std::string FileHolding(const char* folder, const std::string& text) {
        const std::string under = dir->File(folder).utf8_string();
        FILE* grep = ::popen(("grep -rl '" + text + "' '" + under + "' 2>/dev/null").c_str(), "r");
        char found[256] = {0};
        if (grep) {
            if (!std::fgets(found, sizeof found, grep))
                found[0] = '\0';
            ::pclose(grep);
        }
        return found;
    }
    static std::string FilePath() { return dir->File("config/stowly/secrets").utf8_string(); }
    static bool FileExists() { return wxFileExists(wxString::FromUTF8(FilePath())); }

    static inline TempDir* dir = nullptr;
    static inline EnvScope* env = nullptr;
    static inline pid_t busPid = -1, keyringPid = -1, walletPid = -1;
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
    EXPECT_EQ(FileHolding("data/keyrings", "pass word"), "");
}

// The keyring comes and goes: the file takes over while it is away, and moves into it when it
// is back; no secret is lost on the way.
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

    // Away again: the file takes what is stored meanwhile; the keyring keeps its own values.
    Stop(keyringPid);
    ASSERT_TRUE(WaitUntil(false));
    ASSERT_TRUE(secrets::StoreSecret("ftp", "second"));
    ASSERT_TRUE(secrets::StoreSecret("new", "made meanwhile"));
    // A key made while the keyring was away, as the user store makes one when it finds none.
    ASSERT_TRUE(secrets::StoreSecret("key", "a fresh key"));
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "second");

    // Back: what the keyring lacks moves into it; what differs from its own values replaces
    // none of them and stays in the file, so that the key the files were encrypted with
    // comes back as it was.
    StartKeyring();
    ASSERT_TRUE(WaitUntil(true));
    ASSERT_TRUE(secrets::LoadSecret("new", value));
    EXPECT_EQ(value, "made meanwhile");
    EXPECT_EQ(InKeyring("new"), "made meanwhile");
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, std::string("\0key", 4));
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "first");
    ASSERT_TRUE(FileExists());
    const std::string file = ReadFileBytes(FilePath());
    EXPECT_NE(file.find("ftp\t"), std::string::npos) << "the newer password stays in the file";
    EXPECT_NE(file.find("key\t"), std::string::npos);
    EXPECT_EQ(file.find("new\t"), std::string::npos) << "moved";
    // The next store of a name replaces both copies.
    ASSERT_TRUE(secrets::StoreSecret("ftp", "third"));
    EXPECT_EQ(InKeyring("ftp"), "third");
    EXPECT_EQ(ReadFileBytes(FilePath()).find("ftp\t"), std::string::npos);
    EXPECT_TRUE(secrets::RemoveSecret("key"));
    EXPECT_TRUE(secrets::RemoveSecret("new"));
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "third");
    EXPECT_FALSE(FileExists()) << "the file goes once it holds nothing";
}

// A locked keyring: asking for a secret brings up the desktop's unlock prompt, and the keyring's
// password typed there gives the secret. A dismissed prompt loses nothing: the secret is not
// taken for missing, no new value is stored in its place (neither in the keyring nor in the
// file), and it is there as it was once the keyring is unlocked.
TEST_F(SecretServiceTest, ALockedKeyringPromptsAndADismissedPromptLosesNothing) {
    ASSERT_TRUE(secrets::StoreSecret("key", "the first key"));
    ASSERT_TRUE(LockKeyring());
    std::string value;
    int prompts = 0;
    EXPECT_TRUE(AnsweringPrompts([&] { return secrets::LoadSecret("key", value); }, TypePassword, prompts,
                                 "keyring-unlock-prompt.png"));
    EXPECT_GE(prompts, 1);
    EXPECT_EQ(value, "the first key");

    ASSERT_TRUE(LockKeyring());
    std::string dismissed = "untouched";
    EXPECT_FALSE(AnsweringPrompts([&] { return secrets::LoadSecret("key", dismissed); }, Dismiss, prompts));
    EXPECT_GE(prompts, 1);
    EXPECT_EQ(dismissed, "untouched");
    // A caller that finds no key makes a new one: it is refused while the old one is locked away.
    EXPECT_FALSE(
        AnsweringPrompts([] { return secrets::StoreSecret("key", "a fresh key"); }, Dismiss, prompts));
    EXPECT_GE(prompts, 1);
    EXPECT_FALSE(FileExists());

    EXPECT_TRUE(AnsweringPrompts([&] { return secrets::LoadSecret("key", value); }, TypePassword, prompts));
    EXPECT_EQ(value, "the first key");
    EXPECT_EQ(InKeyring("key"), "the first key");
}

// KWallet's secret service in the keyring's place: the secrets of the file move into the wallet
// (made at that first call through its own dialogs), and what is kept goes to the wallet, comes
// back byte for byte and is removed there. A closed wallet asks for its password as the locked
// keyring does, and a dismissed request loses nothing.
TEST_F(SecretServiceTest, KWalletKeepsTheSecretsAsTheKeyringDoes) {
    if (::access("/usr/bin/kwalletd5", X_OK) != 0)
        GTEST_SKIP() << "no kwalletd5 (the Debian package libkf5wallet-bin)";
    Stop(keyringPid);
    ASSERT_TRUE(WaitUntil(false));
    ASSERT_TRUE(secrets::StoreSecret("ftp", "from the file"));
    walletPid = StartWithInput({"kwalletd5"}, "");
    ASSERT_TRUE(WaitUntil(true)) << "the wallet did not come up on the test's bus";
    std::string value;
    EXPECT_TRUE(MakingTheWallet([&] { return secrets::LoadSecret("ftp", value); }));
    EXPECT_EQ(value, "from the file");
    EXPECT_EQ(InKeyring("ftp"), "from the file");
    EXPECT_FALSE(FileExists());

    const std::string binary("\0\t\n\xff key bytes", 14);
    ASSERT_TRUE(secrets::StoreSecret("key", binary));
    EXPECT_EQ(InKeyring("key"), binary);
    ASSERT_TRUE(secrets::StoreSecret("key", "replaced"));
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, "replaced");
    EXPECT_TRUE(secrets::RemoveSecret("key"));
    EXPECT_EQ(InKeyring("key"), "<none>");
    EXPECT_FALSE(FileExists());
    // The wallet's file holds no secret in the clear.
    EXPECT_EQ(FileHolding("data/kwalletd", "from the file"), "");

    // The wallet closed (locked): its own password dialog asks for the wallet's password, which
    // opens it; dismissed, nothing is taken for missing or stored in the secret's place.
    ASSERT_TRUE(LockKeyring());
    int prompts = 0;
    EXPECT_TRUE(AnsweringPrompts([&] { return secrets::LoadSecret("ftp", value); }, TypeWalletPassword,
                                 prompts, "kwallet-unlock-prompt.png", kWalletWindows));
    EXPECT_GE(prompts, 1);
    EXPECT_EQ(value, "from the file");
    ASSERT_TRUE(LockKeyring());
    EXPECT_FALSE(AnsweringPrompts([] { return secrets::StoreSecret("ftp", "a fresh password"); }, Dismiss,
                                  prompts, wxString(), kWalletWindows));
    EXPECT_GE(prompts, 1);
    EXPECT_FALSE(FileExists());
    EXPECT_TRUE(AnsweringPrompts([&] { return secrets::LoadSecret("ftp", value); }, TypeWalletPassword,
                                 prompts, wxString(), kWalletWindows));
    EXPECT_EQ(value, "from the file");
    EXPECT_TRUE(secrets::RemoveSecret("ftp"));
    Stop(walletPid);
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
