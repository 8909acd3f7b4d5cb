/*
 * Exercises a registry store that keeps keys and typed values in one text file per hive, checking
 * results both through the key calls and in the file's bytes. The fixture points the two hive
 * paths into a temporary folder through environment variables, so they must be set before a test
 * touches a hive. Several tests play a second program by rewriting the file directly, or in a
 * forked child, and then expect already open keys to follow the file. Others read the store's
 * parse, read and write counters, comparing them with a value taken earlier in the same test
 * because they run on through the process.
 */
#include "platform/registry/Registry.h"
#include "tests/support/FileBytes.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace registry;
using testing_support::TempDir;

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// Parsed as C++ this holds single backslashes, the separator between key parts. The hive file
// writes the same path unescaped between square brackets.
const wxString kSettings = "Software\\Corrivale Software\\Stowly";

// Member order matters here: the hive paths are built from the folder and the environment scopes
// from the paths. Destruction runs backwards, so the scopes end before the folder object does.
class RegistryTest : public ::testing::Test {
protected:
    TempDir dir;
    // The parent folder config/stowly is not there at first. Creating a key makes it on the way,
    // while tests that write the file by hand must make the folder themselves.
    wxString userHive = dir.File("config/stowly/registry.user");
    wxString machineHive = dir.File("machine/registry.machine");
    testing_support::EnvScope userEnv{"STOWLY_USER_HIVE", userHive};
    testing_support::EnvScope machineEnv{"STOWLY_MACHINE_HIVE", machineHive};
};

// Walks down the order of precedence: the hive's own variable wins, then XDG_CONFIG_HOME, then
// .config under HOME. The machine hive has no such per-user steps and falls back to a fixed path
// under /etc/xdg.
TEST_F(RegistryTest, HivePathsFollowTheEnvironment) {
    EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), userHive);
    EXPECT_EQ(HiveFilePath(HKEY_LOCAL_MACHINE), machineHive);
    testing_support::EnvScope noUser("STOWLY_USER_HIVE", "");
    testing_support::EnvScope noMachine("STOWLY_MACHINE_HIVE", "");
    {
        // The inner block limits this scope, so the lookup by XDG_CONFIG_HOME is checked before
        // the later scopes lead on to HOME.
        testing_support::EnvScope config("XDG_CONFIG_HOME", dir.File("xdg"));
        EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), dir.File("xdg/stowly/registry.user"));
    }
    testing_support::EnvScope config("XDG_CONFIG_HOME", "");
    testing_support::EnvScope home("HOME", dir.File("home"));
    EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), dir.File("home/.config/stowly/registry.user"));
    EXPECT_EQ(HiveFilePath(HKEY_LOCAL_MACHINE), "/etc/xdg/stowly/registry.machine");
}

// A round trip for strings, numbers and binary data. The values are read back under a different
// file path because the store remembers what it wrote to the first one, and a query there could
// succeed even if the text on disk were wrong.
TEST_F(RegistryTest, ValuesOfEveryTypeSurviveTheFile) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    // Backslash, quotes, newline, tab, a non-ASCII letter and a control character would each upset
    // a line-based quoted format if written carelessly. The space after \x01 is needed: without it
    // the hex escape would also swallow the "e" of "end".
    const wxString text = wxString::FromUTF8("C:\\Users \"Ann\"\n\tZürich\x01 end");
    // Zero bytes in the middle and 0xff at the end show that the length comes from the size
    // argument and not from a terminator, and that high bytes are not sign-extended.
    const std::uint8_t bytes[] = {0x08, 0x07, 0x00, 0x00, 0xff};
    EXPECT_EQ(key.SetStringValue("DataDirectory", text), ERROR_SUCCESS);
    EXPECT_EQ(key.SetStringValue("", "default value"), ERROR_SUCCESS);
    EXPECT_EQ(key.SetStringValue("Empty", ""), ERROR_SUCCESS);
    EXPECT_EQ(key.SetDWORDValue("BackupInterval", 5), ERROR_SUCCESS);
    EXPECT_EQ(key.SetBinaryValue("PageMargin", bytes, sizeof bytes), ERROR_SUCCESS);
    // A null pointer is accepted together with a size of zero, and the value then exists with no
    // bytes, which differs from an absent value.
    EXPECT_EQ(key.SetBinaryValue("NoBytes", nullptr, 0), ERROR_SUCCESS);
    key.Close();

    // Another program's view of the file: parse it from scratch through a copy.
    const wxString copy = dir.File("copy.user");
    WriteFileBytes(copy, ReadFileBytes(userHive));
    testing_support::EnvScope reread("STOWLY_USER_HIVE", copy);
    Key again;
    ASSERT_EQ(again.Open(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    wxString s;
    EXPECT_EQ(again.QueryStringValue("DataDirectory", s), ERROR_SUCCESS);
    EXPECT_EQ(s, text);
    EXPECT_EQ(again.QueryStringValue("", s), ERROR_SUCCESS);
    EXPECT_EQ(s, "default value");
    EXPECT_EQ(again.QueryStringValue("Empty", s), ERROR_SUCCESS);
    EXPECT_TRUE(s.empty());
    std::uint32_t n = 0;
    EXPECT_EQ(again.QueryDWORDValue("BackupInterval", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 5u);
    std::vector<std::uint8_t> b;
    EXPECT_EQ(again.QueryBinaryValue("PageMargin", b), ERROR_SUCCESS);
    EXPECT_EQ(b, std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));
    EXPECT_EQ(again.QueryBinaryValue("NoBytes", b), ERROR_SUCCESS);
    EXPECT_TRUE(b.empty());
    // Starts as a type the value does not have, so a query that reported success without setting
    // it would fail the next check.
    ValueType type = REG_NONE;
    EXPECT_EQ(again.QueryValueType("PageMargin", type), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
}

// Pins the file format itself, since a reader and writer that changed together would still pass a
// round trip. 42 is 0x2a and is written padded to eight hex digits, as 0000002a. The newline in
// each search string makes sure nothing follows on the line.
TEST_F(RegistryTest, TheFileIsReadableText) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    key.SetDWORDValue("BackupInterval", 42);
    key.SetStringValue("DataDirectory", "/data/");
    const std::string text = ReadFileBytes(userHive);
    EXPECT_NE(text.find("[Software\\Corrivale Software\\Stowly]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"BackupInterval\"=dword:0000002a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"DataDirectory\"=sz:\"/data/\"\n"), std::string::npos) << text;
}

TEST_F(RegistryTest, AbsentKeyDiffersFromAbsentValue) {
    Key key;
    // No hive file at all: every key is absent, and looking does not create the file.
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_FILE_NOT_FOUND);
    // Asking for write rights does not turn Open into Create: an absent key stays absent, and no
    // file appears.
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kSettings, KEY_WRITE), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(wxFileExists(userHive));

    Key parent;
    ASSERT_EQ(parent.Create(HKEY_CURRENT_USER, "Software\\Corrivale Software"), ERROR_SUCCESS);
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_FILE_NOT_FOUND);
    bool created = false;
    // Creates relative to an open parent key. The file now exists but lacked this subkey, which is
    // why the open just before failed and the created flag comes back true.
    ASSERT_EQ(key.Create(parent, "Stowly", KEY_READ | KEY_WRITE, &created), ERROR_SUCCESS);
    EXPECT_TRUE(created);
    key.SetDWORDValue("Count", 1);
    key.SetStringValue("Folder", "x");
    Key reopened;
    // Create on an existing key simply opens it. The flag still holds true from the earlier call,
    // so it must be actively set back to false.
    ASSERT_EQ(reopened.Create(HKEY_CURRENT_USER, kSettings, KEY_READ, &created), ERROR_SUCCESS);
    EXPECT_FALSE(created);

    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    wxString s;
    std::uint32_t n = 0;
    EXPECT_EQ(key.QueryStringValue("DataDirectory", s), ERROR_FILE_NOT_FOUND);
    // A value of another type is a failed read, not an absent one.
    EXPECT_EQ(key.QueryStringValue("Count", s), ERROR_INVALID_DATA);
    // The mismatch is refused in the other direction too: text is not converted to a number, even
    // on request.
    EXPECT_EQ(key.QueryDWORDValue("Folder", n), ERROR_INVALID_DATA);
    // The other hive is a separate file.
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, kSettings), ERROR_FILE_NOT_FOUND);
}

// Lookup ignores case for values, whole paths and single key parts, while enumeration returns the
// spelling used first. So the second write lands on the existing value and changes its data but
// not its name.
TEST_F(RegistryTest, NamesIgnoreCase) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    key.SetStringValue("DataDirectory", "/one");
    key.SetStringValue("DATADIRECTORY", "/two");
    Key other;
    ASSERT_EQ(other.Open(HKEY_CURRENT_USER, "SOFTWARE\\corrivale software\\sToWlY", KEY_READ), ERROR_SUCCESS);
    wxString s;
    EXPECT_EQ(other.QueryStringValue("datadirectory", s), ERROR_SUCCESS);
    EXPECT_EQ(s, "/two");
    std::vector<wxString> names;
    EXPECT_EQ(other.EnumValueNames(names), ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<wxString>{"DataDirectory"}); // one value, first spelling kept
    Key root;
    ASSERT_EQ(root.Open(HKEY_CURRENT_USER, "software"), ERROR_SUCCESS);
    // The vector still holds a value name from the previous enumeration. The expected single entry
    // shows that enumerating replaces the contents and does not append.
    EXPECT_EQ(root.EnumSubKeyNames(names), ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<wxString>{"Corrivale Software"});
}

// Both overloads return the same 32 bits, read as unsigned or as two's complement. For example
// 4294967293 is 2^32 - 3 and reads as -3. The lowest signed value is spelled as a subtraction
// because 2147483648 does not fit in an int.
TEST_F(RegistryTest, DwordReadsSignedOrUnsigned) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    struct Case {
        std::uint32_t stored;
        std::int32_t asSigned;
    } cases[] = {
        {0u, 0}, {11u, 11}, {0x7fffffffu, 2147483647}, {0x80000000u, -2147483647 - 1}, {4294967293u, -3}};
    for (const Case& c : cases) {
        ASSERT_EQ(key.SetDWORDValue("V", c.stored), ERROR_SUCCESS);
        // No case stores 1, so a query that reported success but left its output alone would be
        // caught in each round.
        std::uint32_t u = 1;
        std::int32_t s = 1;
        EXPECT_EQ(key.QueryDWORDValue("V", u), ERROR_SUCCESS);
        EXPECT_EQ(key.QueryDWORDValue("V", s), ERROR_SUCCESS);
        EXPECT_EQ(u, c.stored);
        EXPECT_EQ(s, c.asSigned);
    }
    // The sign is not stored: -3 becomes fffffffd in the file, and it is up to the reader to
    // choose the signed overload.
    ASSERT_EQ(key.SetDWORDValue("Negative", static_cast<std::uint32_t>(-3)), ERROR_SUCCESS);
    EXPECT_NE(ReadFileBytes(userHive).find("\"Negative\"=dword:fffffffd"), std::string::npos);
}

// Rights belong to the open key object, not to the key in the hive. Two objects on the same key
// can therefore differ, and write access does not include reading.
TEST_F(RegistryTest, RightsOfTheOpenKeyAreEnforced) {
    Key setup;
    ASSERT_EQ(setup.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    setup.SetDWORDValue("V", 1);
    Key reader;
    ASSERT_EQ(reader.Open(HKEY_CURRENT_USER, kSettings, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(reader.SetDWORDValue("V", 2), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reader.DeleteValue("V"), ERROR_ACCESS_DENIED);
    // There is no subkey X, yet the answer is access denied and not file not found: the rights are
    // checked before the name is looked up.
    EXPECT_EQ(reader.RecurseDeleteKey("X"), ERROR_ACCESS_DENIED);
    Key writer;
    ASSERT_EQ(writer.Open(HKEY_CURRENT_USER, kSettings, KEY_WRITE), ERROR_SUCCESS);
    std::uint32_t n = 0;
    EXPECT_EQ(writer.QueryDWORDValue("V", n), ERROR_ACCESS_DENIED);
    EXPECT_EQ(writer.SetDWORDValue("V", 3), ERROR_SUCCESS);
    // The reader was opened before this change and is not reopened, so a query must look at the
    // current hive and not at a snapshot from the time of opening.
    EXPECT_EQ(reader.QueryDWORDValue("V", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(writer.DeleteValue("V"), ERROR_SUCCESS);
    EXPECT_EQ(writer.DeleteValue("V"), ERROR_FILE_NOT_FOUND);
    Key closed;
    EXPECT_EQ(closed.QueryDWORDValue("V", n), ERROR_INVALID_HANDLE);
    // Two separators in a row leave an empty key part. That is a bad argument, reported
    // differently from a key that is merely absent.
    EXPECT_EQ(closed.Open(HKEY_CURRENT_USER, "Software\\\\Empty"), ERROR_INVALID_PARAMETER);
}

// The folder is made read-only as well as the file, because the store replaces the file by a
// rename, and a rename needs write permission on the folder. The last line gives the folder its
// permission back so that its contents can be removed.
TEST_F(RegistryTest, ReadOnlyHiveRefusesWriteRights) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    Key setup;
    ASSERT_EQ(setup.Create(HKEY_LOCAL_MACHINE, kSettings), ERROR_SUCCESS);
    setup.SetStringValue("DataDirectory", "/srv/data");
    setup.Close();
    ::chmod(machineHive.utf8_string().c_str(), 0444);
    ::chmod(dir.File("machine").utf8_string().c_str(), 0555);
    Key key;
    // The refusal comes when the key is opened, so a caller learns early that it cannot write and
    // can fall back to read rights.
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, kSettings, KEY_WRITE), ERROR_ACCESS_DENIED);
    // Absence takes precedence over missing permission: the same read-only hive answers file not
    // found for a key it does not hold.
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, "Software\\Absent", KEY_WRITE), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, kSettings, KEY_READ), ERROR_SUCCESS);
    ::chmod(dir.File("machine").utf8_string().c_str(), 0755);
}

TEST_F(RegistryTest, FailedWriteKeepsTheOldFile) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("DataDirectory", "/old"), ERROR_SUCCESS);
    const std::string before = ReadFileBytes(userHive);
    {
        // A file size limit makes the write of the new file fail half-way (also for root).
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default SIGXFSZ ends the process. Ignored, it lets the oversized write return an
        // error, which is the path under test.
        const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = old;
        // Sixteen bytes are fewer than the section line alone needs, so the new file cannot be
        // completed. Only the soft limit is lowered, since an ordinary process could not raise a
        // lowered hard limit again.
        tiny.rlim_cur = 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        // The result is kept and checked only after the limit is lifted, because a failure message
        // written to a log file would run into the same limit.
        const long result = key.SetStringValue("DataDirectory", "/new");
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(result, ERROR_REGISTRY_IO_FAILED);
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("config/stowly").utf8_string())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1); // the half-written temporary file is gone
    EXPECT_EQ(ReadFileBytes(userHive), before);
    // The description outlives the failed call, so a caller can ask for it afterwards. The next
    // successful write clears it, as the end of the test checks.
    EXPECT_TRUE(DescribeHiveProblem(HKEY_CURRENT_USER).Contains("could not be written"));
    // The store forgets the change that did not reach the file.
    wxString s;
    // Without dropping the failed change from memory, this process would show /new while the file
    // and other programs still had /old.
    EXPECT_EQ(key.QueryStringValue("DataDirectory", s), ERROR_SUCCESS);
    EXPECT_EQ(s, "/old");
    EXPECT_EQ(key.SetStringValue("DataDirectory", "/new"), ERROR_SUCCESS);
    EXPECT_TRUE(DescribeHiveProblem(HKEY_CURRENT_USER).empty());
}

TEST_F(RegistryTest, SubkeyTreeDelete) {
    Key top;
    ASSERT_EQ(top.Create(HKEY_CURRENT_USER, "Software\\Corrivale Software\\Stowly 2022"), ERROR_SUCCESS);
    Key deep;
    // One call creates both levels, SearchDlg and Columns below it.
    ASSERT_EQ(deep.Create(top, "SearchDlg\\Columns"), ERROR_SUCCESS);
    deep.SetDWORDValue("Width", 10);
    Key dialog;
    ASSERT_EQ(dialog.Open(top, "searchdlg", KEY_ALL_ACCESS), ERROR_SUCCESS);
    dialog.SetDWORDValue("WP", 1);
    Key other;
    ASSERT_EQ(other.Create(top, "ImportDlg"), ERROR_SUCCESS);

    // Here access denied is not about rights, as the same key object may delete the whole tree on
    // the next line. The plain delete only takes keys without subkeys, such as ImportDlg further
    // down.
    EXPECT_EQ(top.DeleteSubKey("SearchDlg"), ERROR_ACCESS_DENIED); // it has a subkey
    EXPECT_EQ(top.RecurseDeleteKey("SEARCHDLG"), ERROR_SUCCESS);
    EXPECT_EQ(top.RecurseDeleteKey("SearchDlg"), ERROR_FILE_NOT_FOUND);
    std::uint32_t n = 0;
    // A key object left open inside the removed tree reports that its key was deleted, for reads
    // and writes alike. Writing through it must not bring the tree back.
    EXPECT_EQ(deep.QueryDWORDValue("Width", n), ERROR_KEY_DELETED);
    EXPECT_EQ(deep.SetDWORDValue("Width", 2), ERROR_KEY_DELETED);
    Key probe;
    EXPECT_EQ(probe.Open(top, "SearchDlg"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(probe.Open(top, "ImportDlg"), ERROR_SUCCESS);
    EXPECT_EQ(top.DeleteSubKey("ImportDlg"), ERROR_SUCCESS);
    EXPECT_EQ(probe.Open(top, "ImportDlg"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadFileBytes(userHive).find("SearchDlg"), std::string::npos);
}

// Replacing by rename means a reader meets either the old contents or the new, not a half-written
// mix. The inode numbers must differ, since the old file still exists while the new one is written
// beside it.
TEST_F(RegistryTest, WritesReplaceTheFileWhole) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    struct stat before {};
    ASSERT_EQ(::stat(userHive.utf8_string().c_str(), &before), 0);
    EXPECT_EQ(before.st_mode & 0777, 0600u); // the user's settings are private
    ASSERT_EQ(key.SetStringValue("DataDirectory", "/data"), ERROR_SUCCESS);
    struct stat after {};
    ASSERT_EQ(::stat(userHive.utf8_string().c_str(), &after), 0);
    // A new file took the old one's place (a rename), with the same permissions.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    // No temporary file stays behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("config/stowly").utf8_string())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, ChangesOfAnotherProgramAreSeen) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    key.SetDWORDValue("BackupInterval", 1);
    // Another program rewrites the file (a new file renamed into place, as this store does).
    const wxString next = userHive + ".next";
    // The number is written as a bare 7, without the padding this store uses, so shorter hex forms
    // must parse as well.
    WriteFileBytes(next,
              "[Software\\Corrivale Software\\Stowly]\n\"BackupInterval\"=dword:7\n\"LastID\"=sz:\"12\"\n");
    ASSERT_EQ(::rename(next.utf8_string().c_str(), userHive.utf8_string().c_str()), 0);
    std::uint32_t n = 0;
    EXPECT_EQ(key.QueryDWORDValue("BackupInterval", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 7u);
    // A change made now keeps the other program's values.
    ASSERT_EQ(key.SetDWORDValue("CompactDatabase", 3), ERROR_SUCCESS);
    // LastID was unknown to this key's earlier writes. Saving from the contents held before the
    // other program's change would have erased it.
    EXPECT_NE(ReadFileBytes(userHive).find("\"LastID\"=sz:\"12\""), std::string::npos);
}

TEST_F(RegistryTest, DamagedFileIsReportedAndLeftAlone) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    } cases[] = {
        {"unclosed text", "[Software\\S]\n\"DataDirectory\"=sz:\"/home/ann/Doc", "line 2"},
        {"unknown type", "[Software\\S]\n\"A\"=qword:1\n", "unknown value type"},
        {"dword too long", "[Software\\S]\n\"A\"=dword:123456789\n", "line 2"},
        {"odd binary", "[Software\\S]\n\"A\"=hex:0,12\n", "line 2"},
        {"value before section", "\"A\"=dword:1\n", "line 1"},
        {"stray text", "# comment\n\n[Software\\S]\ngarbage\n", "line 4"},
        {"empty key part", "[Software\\\\S]\n", "line 1"},
        {"twice the same value", "[Software\\S]\n\"A\"=dword:1\n\"a\"=dword:2\n", "twice"},
        {"not UTF-8", "[Software\\S\xff\xfe]\n", "UTF-8"},
        {"bad escape", "[Software\\S]\n\"A\"=sz:\"\\q\"\n", "escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxFileName::Mkdir(dir.File("config/stowly"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFileBytes(userHive, c.text);
        Key key;
        EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\S"), ERROR_REGISTRY_CORRUPT);
        // The damage concerns the hive as a whole: even a parent key cannot be opened, and Create
        // must not start afresh over the file, which would destroy what a person could still
        // repair.
        EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software"), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\New"), ERROR_REGISTRY_CORRUPT);
        const wxString problem = DescribeHiveProblem(HKEY_CURRENT_USER);
        EXPECT_TRUE(problem.Contains(userHive)) << problem;
        EXPECT_TRUE(problem.Contains(c.problem)) << problem;
        EXPECT_EQ(ReadFileBytes(userHive), c.text);
        // The other hive is not affected.
        EXPECT_EQ(key.Create(HKEY_LOCAL_MACHINE, "Software\\S"), ERROR_SUCCESS);
    }
}

// Damage after opening must also be noticed. A write would otherwise replace the broken file with
// remembered contents, and a read would hide the problem behind old values.
TEST_F(RegistryTest, KeyOpenBeforeTheDamageRefusesToWrite) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    const std::string damaged = "[Software\\Corrivale Software\\Stowly]\n\"DataDirectory\"=sz:\"/x";
    WriteFileBytes(userHive, damaged);
    EXPECT_EQ(key.SetStringValue("DataDirectory", "/y"), ERROR_REGISTRY_CORRUPT);
    wxString s;
    EXPECT_EQ(key.QueryStringValue("DataDirectory", s), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(ReadFileBytes(userHive), damaged);
    // Once repaired, the hive is usable again.
    WriteFileBytes(userHive, "[Software\\Corrivale Software\\Stowly]\n\"DataDirectory\"=sz:\"/x\"\n");
    // The same key object works again without being reopened, because the changed file is looked
    // at anew on the next query.
    EXPECT_EQ(key.QueryStringValue("DataDirectory", s), ERROR_SUCCESS);
    EXPECT_EQ(s, "/x");
    EXPECT_TRUE(DescribeHiveProblem(HKEY_CURRENT_USER).empty());
}

// A folder at the hive's path is reported as damage and not as an absent hive, so a caller does
// not mistake it for a first start. The folder itself is left in place.
TEST_F(RegistryTest, HiveThatIsAFolderIsDamaged) {
    wxFileName::Mkdir(userHive, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Key key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_REGISTRY_CORRUPT);
    EXPECT_TRUE(DescribeHiveProblem(HKEY_CURRENT_USER).Contains(userHive));
    EXPECT_TRUE(wxDirExists(userHive));
}

TEST_F(RegistryTest, CommentsAndBlankLinesAreAllowed) {
    wxFileName::Mkdir(dir.File("config/stowly"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Covers what a text editor may leave behind: CRLF line ends, both comment signs, and spaces
    // around section and value lines. Spaces inside the quotes belong to the value.
    WriteFileBytes(userHive,
              "# written by hand\r\n\r\n; another comment\r\n  [Software\\Corrivale Software\\Stowly]  \r\n"
              "  \"ShowThumbnails\"=dword:0  \r\n\"Name\"=sz:\"a b\"   \r\n");
    Key key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    std::int32_t n = 5;
    EXPECT_EQ(key.QueryDWORDValue("ShowThumbnails", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 0);
    wxString s;
    EXPECT_EQ(key.QueryStringValue("Name", s), ERROR_SUCCESS);
    EXPECT_EQ(s, "a b");
}

} // namespace

namespace {

// Guards the cost of queries: reading must not parse the file again while it is unchanged, and the
// store's own writes must not count as foreign changes. Across both loops and the write between
// them the parse counter stays still.
TEST_F(RegistryTest, TheFileIsParsedOncePerChange) {
    Key key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue("DataDirectory", "/data"), ERROR_SUCCESS);
    // Start-up reads dozens of values right after the file was written.
    const unsigned long long before = detail::HiveParseCount();
    wxString text;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(key.QueryStringValue("DataDirectory", text), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("BackupInterval", 4), ERROR_SUCCESS);
    std::uint32_t n = 0;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(key.QueryDWORDValue("BackupInterval", n), ERROR_SUCCESS);
    EXPECT_EQ(detail::HiveParseCount() - before, 0u) << "the file this process wrote is known";

    // Another program's change in place, within the same second: parsed once, then known.
    WriteFileBytes(userHive, "[Software\\Corrivale Software\\Stowly]\n\"BackupInterval\"=dword:9\n");
    // The very first query must already return 9, so the change is noticed at once and not after
    // some delay. The other 199 then reuse that one parse.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(key.QueryDWORDValue("BackupInterval", n), ERROR_SUCCESS);
        ASSERT_EQ(n, 9u);
    }
    EXPECT_EQ(detail::HiveParseCount() - before, 1u);
}

TEST_F(RegistryTest, AFileOfAbsurdSizeIsDamagedAndLeftAlone) {
    std::filesystem::create_directories(dir.File("config/stowly").utf8_string());
    {
        std::ofstream out(userHive.utf8_string(), std::ios::binary);
        // The first line is well formed and names the very key that is opened below, so the
        // refusal comes from the size and not from the start of the text.
        out << "[Software\\Corrivale Software\\Stowly]\n";
    }
    // Sparse: the size says a gigabyte, the disk holds nothing of it.
    std::filesystem::resize_file(userHive.utf8_string(), 1LL << 30);
    const unsigned long long before = detail::HiveParseCount();
    Key key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_REGISTRY_CORRUPT);
    // An unchanged counter shows that the file is turned down before parsing, so the gigabyte is
    // not worked through first.
    EXPECT_EQ(detail::HiveParseCount(), before);
    EXPECT_TRUE(DescribeHiveProblem(HKEY_CURRENT_USER).Contains(userHive))
        << DescribeHiveProblem(HKEY_CURRENT_USER);
    EXPECT_EQ(std::filesystem::file_size(userHive.utf8_string()), 1ULL << 30);
}

TEST_F(RegistryTest, TemporaryFilesOfAKilledWriterAreSweptAtTheNextUse) {
    const std::filesystem::path folder = dir.File("config/stowly").utf8_string();
    std::filesystem::create_directories(folder);
    WriteFileBytes(userHive, "[Software\\Corrivale Software\\Stowly]\n\"BackupInterval\"=dword:2\n");
    // Swept names are the hive's own file name, ".tmp-" and six letters or digits. "notes.txt" is
    // longer and contains a dot, so it counts as somebody's file and stays, as does a leftover of
    // the machine hive in the same folder.
    struct Case {
        const char* name;
        bool swept;
    } cases[] = {
        {"registry.user.tmp-a1B2c3", true},     {"registry.user.tmp-ZZZZZZ", true},
        {"registry.user.tmp-notes.txt", false}, {"registry.user.backup", false},
        {"registry.machine.tmp-a1B2c3", false}, // another hive's
    };
    for (const Case& c : cases)
        WriteFileBytes(wxString::FromUTF8((folder / c.name).string()), "half a hive");
    Key key;
    // Opening a key is enough to trigger the sweep; no write is needed. The real hive beside the
    // leftovers must come through untouched, which the query at the end confirms.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.swept) << c.name;
    std::uint32_t n = 0;
    EXPECT_EQ(key.QueryDWORDValue("BackupInterval", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 2u);
}

} // namespace

// In a batch the hive is read once and written once, at the end; every call of the process sees
// the batch's changes at once, and what another program wrote meanwhile stays beside them.
TEST_F(RegistryTest, ABatchReadsTheHiveOnceAndWritesItOnceOverWhatOthersWrote) {
    {
        Key key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
        ASSERT_EQ(key.SetStringValue("Kept", "as it was"), ERROR_SUCCESS);
        ASSERT_EQ(key.SetStringValue("Removed", "soon gone"), ERROR_SUCCESS);
        ASSERT_EQ(key.SetDWORDValue("Counter", 1), ERROR_SUCCESS);
    }
    const std::string before = ReadFileBytes(userHive);
    // Another program, which writes the file while the batch is open.
    int go[2];
    // The child blocks on this pipe until the parent sends a byte, which fixes the moment of its
    // write without any sleeping.
    ASSERT_EQ(::pipe(go), 0);
    // The fork comes before the batch opens, so the child's copy of the store has no batch and
    // writes straight away. Its counters are copies too and do not disturb the parent's.
    const pid_t other = ::fork();
    // The child leaves through _exit, so it does not run the test framework's remaining steps or
    // tear down its copy of the fixture.
    if (other == 0) {
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(2);
        Key key;
        const bool ok = key.Open(HKEY_CURRENT_USER, kSettings, KEY_ALL_ACCESS) == ERROR_SUCCESS &&
                        key.SetStringValue("Other", "from another program") == ERROR_SUCCESS &&
                        key.SetStringValue("Kept", "changed by the other") == ERROR_SUCCESS;
        ::_exit(ok ? 0 : 1);
    }
    const auto reads = detail::HiveReadCount();
    const auto writes = detail::HiveWriteCount();
    {
        Batch batch;
        // The counter starts at 1 and round i reads i + 1 and stores i + 2, so the ninth round
        // stores 10. A fresh key in each round shows that the pending changes belong to the
        // process and not to one key object.
        for (int i = 0; i < 9; ++i) {
            Key key;
            ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettings, KEY_ALL_ACCESS), ERROR_SUCCESS);
            std::uint32_t counter = 0;
            ASSERT_EQ(key.QueryDWORDValue("Counter", counter), ERROR_SUCCESS);
            EXPECT_EQ(counter, std::uint32_t(i + 1)) << "the batch's own change is seen";
            ASSERT_EQ(key.SetDWORDValue("Counter", counter + 1), ERROR_SUCCESS);
        }
        {
            // The end of an inner batch writes nothing; only the outermost one does. The
            // comparison with the old bytes right after this block depends on that.
            Batch nested;
            Key key;
            ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings + "\\Window"), ERROR_SUCCESS);
            ASSERT_EQ(key.SetStringValue("Place", "left"), ERROR_SUCCESS);
            Key settings;
            ASSERT_EQ(settings.Open(HKEY_CURRENT_USER, kSettings, KEY_ALL_ACCESS), ERROR_SUCCESS);
            ASSERT_EQ(settings.DeleteValue("Removed"), ERROR_SUCCESS);
        }
        EXPECT_EQ(ReadFileBytes(userHive), before) << "nothing is written before the batch ends";
        EXPECT_LE(detail::HiveReadCount() - reads, 1u);
        EXPECT_EQ(detail::HiveWriteCount() - writes, 0u);

        // Lets the child write now, and the wait below makes sure it has finished before the outer
        // batch ends. The batch's save then has to merge with a file that changed under it.
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        int status = -1;
        ::waitpid(other, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(go[0]);
        ::close(go[1]);
    }
    EXPECT_EQ(detail::HiveWriteCount() - writes, 1u);
    EXPECT_LE(detail::HiveReadCount() - reads, 2u) << "once, and once more for the other's change";
    Key key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    std::uint32_t counter = 0;
    EXPECT_EQ(key.QueryDWORDValue("Counter", counter), ERROR_SUCCESS);
    // The child rewrote the file with the counter still at 1. The batch's own value wins, because
    // the batch changed it.
    EXPECT_EQ(counter, 10u);
    wxString text;
    EXPECT_EQ(key.QueryStringValue("Other", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "from another program");
    EXPECT_EQ(key.QueryStringValue("Kept", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "changed by the other") << "a value the batch did not change keeps the other's change";
    // The child's file still contained this value, since the deletion was pending in the parent
    // only. Deletions must therefore be applied again when the batch is merged, just like new
    // values.
    EXPECT_EQ(key.QueryStringValue("Removed", text), ERROR_FILE_NOT_FOUND);
    Key window;
    ASSERT_EQ(window.Open(HKEY_CURRENT_USER, kSettings + "\\Window"), ERROR_SUCCESS);
    EXPECT_EQ(window.QueryStringValue("Place", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "left");
}
