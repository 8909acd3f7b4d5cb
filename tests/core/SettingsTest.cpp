/*
 * Exercises how CAppCore loads, keeps and saves its settings, using two registry hives stored as
 * files. CheckRegistrySettings looks for DataDirectory first under the current user and then under
 * the machine, and so picks the settings hive that several later readers and writers use; others
 * stay with the current user. Folder and option writers change the value in memory even when the
 * settings key is absent, but do not create that key. Page margins, recent files and dialog
 * placements go through a separate profile key, which is created on the first write. Most cases
 * write a hive, run one application object, and then check it, a second object or the stored
 * values.
 */
#include "core/app/AppCore.h"
#include "platform/registry/Registry.h"
#include "platform/ui/StringTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

using namespace registry;
using testing_support::RecordingPrompts;
using testing_support::TempDir;

using testing_support::ReadFileBytes;

namespace {

// Both hives and the documents folder in a temporary folder, with the prompts recorded.
class SettingsTest : public ::testing::Test {
protected:
    // Declared first because the members below build their paths from it. Members are destroyed in
    // reverse order, so the folder outlasts the application, the prompts and the environment
    // scopes that point into it.
    TempDir dir;
    wxString userHive = dir.File("user/registry.user");
    wxString machineHive = dir.File("machine/registry.machine");
    testing_support::EnvScope userEnv{"STOWLY_USER_HIVE", userHive};
    testing_support::EnvScope machineEnv{"STOWLY_MACHINE_HIVE", machineHive};
    testing_support::EnvScope documentsEnv{"XDG_DOCUMENTS_DIR", dir.File("Documents")};
    RecordingPrompts prompts;
    // Constructed last, when the hives, the documents folder and the prompts are already
    // redirected.
    CAppCore app;

    // Creates the settings key in a hive, as the setup program does.
    Key SettingsKey(HKEY hive) {
        Key key;
        // A non-fatal check is used because Google Test's fatal assertions need a function that
        // returns void, and this one returns the key.
        EXPECT_EQ(key.Create(hive, CAppCore::GetRegistryKeyPath()), ERROR_SUCCESS);
        return key;
    }
    void SetDword(HKEY hive, const char* name, std::uint32_t value) {
        SettingsKey(hive).SetDWORDValue(name, value);
    }
    void SetText(HKEY hive, const char* name, const wxString& value) {
        SettingsKey(hive).SetStringValue(name, value);
    }

    // Gives no value both when the key is absent and when the value cannot be read as a number. It
    // opens the key without creating it, so looking does not disturb tests that expect the key to
    // be missing.
    std::optional<std::uint32_t> Dword(HKEY hive, const char* name) {
        Key key;
        std::uint32_t value = 0;
        if (key.Open(hive, CAppCore::GetRegistryKeyPath()) != ERROR_SUCCESS ||
            key.QueryDWORDValue(name, value) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
    std::optional<wxString> Text(HKEY hive, const char* name) {
        Key key;
        wxString value;
        if (key.Open(hive, CAppCore::GetRegistryKeyPath()) != ERROR_SUCCESS ||
            key.QueryStringValue(name, value) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
    wxString Docs(const wxString& rest) const { return dir.File("Documents/" + rest); }
};

TEST_F(SettingsTest, KeyPaths) {
    EXPECT_EQ(CAppCore::GetRegistryKeyPath(), "Software\\Corrivale Software\\Stowly");
    EXPECT_EQ(CAppCore::GetProfileKeyPath(), "Software\\Corrivale Software\\Stowly 2022");
}

TEST_F(SettingsTest, DefaultsBeforeAnythingIsRead) {
    EXPECT_EQ(app.GetSettingsHive(), HKEY_CURRENT_USER);
    EXPECT_EQ(app.GetAmazonDomain(), 1);
    EXPECT_EQ(app.GetMultiplyBaseCost(), 0);
    EXPECT_EQ(app.GetAutoShrinkImages(), 1);
    EXPECT_EQ(app.GetUseWebcam(), 0);
    EXPECT_TRUE(app.GetDefaultTrackLocation());
    EXPECT_TRUE(app.GetDefaultTrackStatus());
    EXPECT_EQ(app.GetBackupInterval(), 0u);
    EXPECT_EQ(app.GetLaunchCounter(), 0u);
    EXPECT_EQ(app.GetThumbnailMode(), 1);
    EXPECT_EQ(app.GetLastWebCamUsed(), 0);
    EXPECT_TRUE(app.GetDataDirectory().empty());
    EXPECT_EQ(app.GetPageMargin().left, 0);
}

// Without a settings key the readers keep what is in memory, such as 5 for the webcam. That
// differs from a key that exists but lacks the value, where the webcam setting falls back to 1.
TEST_F(SettingsTest, MissingKeyChangesNothingAndCreatesNothing) {
    app.SetUseWebcam(5);
    app.SetMultiplyBaseCost(3);
    EXPECT_FALSE(app.LoadDataDirectory());
    EXPECT_FALSE(app.CheckRegistrySettings());
    EXPECT_FALSE(app.LoadImagesDirectory());
    EXPECT_FALSE(app.LoadReportsDirectory());
    EXPECT_FALSE(app.LoadBackupDirectory());
    app.LoadShowThumbnails();
    app.LoadBackupInterval();
    app.LoadItemEntrySettings();
    app.LoadLastWebCamUsed();
    app.LoadAmazonDomain();
    app.IncrementCompactCounter();
    EXPECT_EQ(app.GetUseWebcam(), 5);
    EXPECT_EQ(app.GetMultiplyBaseCost(), 3);
    EXPECT_EQ(app.GetThumbnailMode(), 1);
    EXPECT_EQ(app.GetLaunchCounter(), 0u);
    EXPECT_TRUE(app.GetDataDirectory().empty());
    EXPECT_TRUE(app.GetReportsFolder().empty());

    // Writers keep the new value in memory and write nothing.
    EXPECT_FALSE(app.SetDataDirectory("/data"));
    EXPECT_EQ(app.GetDataDirectory(), "/data");
    EXPECT_FALSE(app.SetImagesDirectory("/images"));
    EXPECT_FALSE(app.SetBackupDirectory("/backup"));
    EXPECT_EQ(app.GetBackupDirectory(), "/backup");
    EXPECT_FALSE(app.SaveReportsDirectory("/reports"));
    EXPECT_EQ(app.GetReportsFolder(), "/reports");
    app.SetBackupInterval(4);
    EXPECT_EQ(app.GetBackupInterval(), 4u);
    app.SetFontHeight(20);
    EXPECT_EQ(app.GetFontHeight(), 20);
    app.SetAmazonDomain(3);
    app.SaveShowThumbnails();
    app.SaveItemEntrySettings();
    app.ResetCompactCounter();
    // Neither hive file may appear, since even an empty settings key would change how the next
    // start reads its values.
    EXPECT_FALSE(wxFileExists(userHive));
    EXPECT_FALSE(wxFileExists(machineHive));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SettingsTest, ReadersNormaliseTheirValues) {
    struct Case {
        const char* name;
        std::uint32_t stored;
        std::function<void(CAppCore&)> read;
        // Returns long so that flags, signed numbers and unsigned numbers can share one column of
        // expected values.
        std::function<long(const CAppCore&)> get;
        long expected;
    };
    auto amazon = [](CAppCore& a) { a.LoadAmazonDomain(); };
    auto getAmazon = [](const CAppCore& a) { return long(a.GetAmazonDomain()); };
    auto thumbs = [](CAppCore& a) { a.LoadShowThumbnails(); };
    auto getThumbs = [](const CAppCore& a) { return long(a.GetThumbnailMode()); };
    auto entry = [](CAppCore& a) { a.LoadItemEntrySettings(); };
    // Domain numbers run from 1 to 11, and 0, 12 and -3 fall back to 1. Flags turn a non-zero
    // number into 1, so 5 and 7 both read as 1. The cost multiplier is signed, so the stored
    // 4294967294 comes back as -2, while the backup interval is unsigned and keeps 4294967293.
    const Case cases[] = {
        {"AmazonDomain", 0, amazon, getAmazon, 1},
        {"AmazonDomain", 12, amazon, getAmazon, 1},
        {"AmazonDomain", static_cast<std::uint32_t>(-3), amazon, getAmazon, 1},
        {"AmazonDomain", 11, amazon, getAmazon, 11},
        {"AmazonDomain", 6, amazon, getAmazon, 6},
        {"ShowThumbnails", 5, thumbs, getThumbs, 1},
        {"ShowThumbnails", 0, thumbs, getThumbs, 0},
        {"DefaultTrackLocation", 7, entry,
         [](const CAppCore& a) { return long(a.GetDefaultTrackLocation()); }, 1},
        {"DefaultTrackLocation", 0, entry,
         [](const CAppCore& a) { return long(a.GetDefaultTrackLocation()); }, 0},
        {"DefaultTrackStatus", 0, entry, [](const CAppCore& a) { return long(a.GetDefaultTrackStatus()); },
         0},
        {"MultiplyBaseCost", static_cast<std::uint32_t>(-2), entry,
         [](const CAppCore& a) { return long(a.GetMultiplyBaseCost()); }, -2},
        {"AutoShrinkImages", 0, entry, [](const CAppCore& a) { return long(a.GetAutoShrinkImages()); }, 0},
        {"UseWebcam", 0, entry, [](const CAppCore& a) { return long(a.GetUseWebcam()); }, 0},
        {"LastWebCamUsed", 2, [](CAppCore& a) { a.LoadLastWebCamUsed(); },
         [](const CAppCore& a) { return long(a.GetLastWebCamUsed()); }, 2},
        {"BackupInterval", 4294967293u, [](CAppCore& a) { a.LoadBackupInterval(); },
         [](const CAppCore& a) { return long(a.GetBackupInterval()); }, 4294967293L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.stored);
        // A new object for each row keeps a result from being left over from the row before. The
        // hive is shared between rows, so the row's value is written before its reader runs.
        CAppCore fresh;
        SetDword(HKEY_CURRENT_USER, c.name, c.stored);
        c.read(fresh);
        EXPECT_EQ(c.get(fresh), c.expected);
    }
}

// Missing values are handled in three ways: a fixed default, the value already in memory, or a
// folder under the documents directory. The memory is set to something other than the default
// first, so that the outcomes can be told apart.
TEST_F(SettingsTest, MissingValuesTakeTheirDefaults) {
    Key key = SettingsKey(HKEY_CURRENT_USER);
    key.SetStringValue("AmazonDomain", "3"); // a text where a number belongs reads as missing
    app.SetUseWebcam(0);
    app.SetDefaultTrackLocation(false);
    app.LoadAmazonDomain();
    app.LoadItemEntrySettings();
    app.LoadShowThumbnails();
    app.LoadLastWebCamUsed();
    EXPECT_EQ(app.GetAmazonDomain(), 1);
    EXPECT_EQ(app.GetUseWebcam(), 1);            // missing value: 1
    EXPECT_FALSE(app.GetDefaultTrackLocation()); // missing flag: kept as it was
    EXPECT_EQ(app.GetThumbnailMode(), 1);
    EXPECT_EQ(app.GetLastWebCamUsed(), 0);
    // The Reports and Backup folders fall back to the product folder, also for an empty text.
    key.SetStringValue("ReportsDirectory", "");
    // ReportsDirectory holds an empty text and BackupDirectory does not exist at all; both must
    // lead to the default folder.
    EXPECT_TRUE(app.LoadReportsDirectory());
    EXPECT_TRUE(app.LoadBackupDirectory());
    EXPECT_EQ(app.GetReportsFolder(), Docs("Stowly/Reports/"));
    EXPECT_EQ(app.GetBackupDirectory(), Docs("Stowly/Backup/"));
    // Loading the default backup folder also creates it on disk.
    EXPECT_TRUE(wxDirExists(Docs("Stowly/Backup")));
    // A failed read of ImagesDirectory keeps the text.
    app.SetImagesDirectory("/pictures");
    // The setter has just stored the folder, because the key exists, so the value must be deleted
    // for the read to fail. The loader still reports success, since the key itself could be
    // opened.
    key.DeleteValue("ImagesDirectory");
    EXPECT_TRUE(app.LoadImagesDirectory());
    EXPECT_EQ(app.GetImagesDirectory(), "/pictures");
}

// The stored 5 becomes 1 when it is loaded, and saving writes that 1 back over it.
TEST_F(SettingsTest, ThumbnailFlagIsWrittenAsZeroOrOne) {
    SetDword(HKEY_CURRENT_USER, "ShowThumbnails", 5);
    app.LoadShowThumbnails();
    app.SaveShowThumbnails();
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "ShowThumbnails"), 1u);
    app.SetThumbnailMode(0);
    app.SaveShowThumbnails();
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "ShowThumbnails"), 0u);
    EXPECT_EQ(app.GetListDisplayMode(0), 0);
    app.SetThumbnailMode(1);
    // With thumbnails on, list types 5 to 8 still show none, while 0 to 4, 9 and 10 follow the
    // setting.
    const int expected[] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1};
    for (int listType = 0; listType <= 10; ++listType)
        EXPECT_EQ(app.GetListDisplayMode(listType), expected[listType]) << "list type " << listType;
}

// With a data directory in both hives, the current user's wins and the settings hive stays where
// it was.
TEST_F(SettingsTest, CurrentUserDataDirectoryKeepsTheCurrentUserHive) {
    SetText(HKEY_CURRENT_USER, "DataDirectory", "/home/ann/inventory");
    SetText(HKEY_LOCAL_MACHINE, "DataDirectory", "/srv/inventory");
    EXPECT_TRUE(app.LoadDataDirectory());
    EXPECT_TRUE(app.CheckRegistrySettings());
    EXPECT_EQ(app.GetSettingsHive(), HKEY_CURRENT_USER);
    EXPECT_EQ(app.GetDataDirectory(), "/home/ann/inventory");
}

// The machine's hive is taken both when the current user has no key and when the key lacks
// DataDirectory, so the value decides and not the key.
TEST_F(SettingsTest, DataDirectoryFoundOnlyInTheMachineHive) {
    struct Case {
        const char* what;
        bool userKey;
    } cases[] = {{"no current-user key", false}, {"current-user key without the value", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir hives;
        // These scopes override the fixture's for the length of one row, giving each row its own
        // empty hives. Otherwise a key made by one row would still be there for another.
        testing_support::EnvScope user("STOWLY_USER_HIVE", hives.File("user"));
        testing_support::EnvScope machine("STOWLY_MACHINE_HIVE", hives.File("machine"));
        if (c.userKey)
            SettingsKey(HKEY_CURRENT_USER);
        SetText(HKEY_LOCAL_MACHINE, "DataDirectory", "/srv/inventory");
        CAppCore fresh;
        EXPECT_TRUE(fresh.CheckRegistrySettings());
        EXPECT_EQ(fresh.GetSettingsHive(), HKEY_LOCAL_MACHINE);
        EXPECT_EQ(fresh.GetDataDirectory(), "/srv/inventory");
    }
}

// Sets apart the values that follow the settings hive from those that belong to the current user.
// Both hives hold differing values for the images folder, backup folder and backup interval, so a
// read from the wrong one shows up in the result.
TEST_F(SettingsTest, MachineHiveTakesTheSettingsHiveValues) {
    SetText(HKEY_LOCAL_MACHINE, "DataDirectory", "/srv/inventory");
    SetText(HKEY_LOCAL_MACHINE, "ImagesDirectory", "/srv/images");
    SetDword(HKEY_LOCAL_MACHINE, "BackupInterval", 6);
    SetDword(HKEY_LOCAL_MACHINE, "UseWebcam", 0);
    SetDword(HKEY_LOCAL_MACHINE, "LastWebCamUsed", 3);
    SetDword(HKEY_LOCAL_MACHINE, "CompactDatabase", 9);
    SetDword(HKEY_LOCAL_MACHINE, "ShowThumbnails", 0); // not read: current user's value
    SetText(HKEY_LOCAL_MACHINE, "BackupDirectory", "/srv/backup");
    SetText(HKEY_CURRENT_USER, "ImagesDirectory", "/home/ann/images"); // not read: settings hive's
    SetDword(HKEY_CURRENT_USER, "ShowThumbnails", 0);
    SetDword(HKEY_CURRENT_USER, "AmazonDomain", 4);
    SetText(HKEY_CURRENT_USER, "BackupDirectory", "/home/ann/backup");
    SetDword(HKEY_CURRENT_USER, "BackupInterval", 2);

    // Has to come before the loaders: until it has run, the settings hive is the current user's,
    // and they would read from there.
    ASSERT_TRUE(app.CheckRegistrySettings());
    ASSERT_EQ(app.GetSettingsHive(), HKEY_LOCAL_MACHINE);
    app.LoadImagesDirectory();
    app.LoadBackupDirectory();
    app.LoadShowThumbnails();
    app.LoadItemEntrySettings();
    app.LoadLastWebCamUsed();
    app.IncrementCompactCounter();
    app.LoadBackupInterval();
    app.LoadAmazonDomain();
    EXPECT_EQ(app.GetImagesDirectory(), "/srv/images");
    EXPECT_EQ(app.GetBackupInterval(), 6u);
    EXPECT_EQ(app.GetUseWebcam(), 0);
    EXPECT_EQ(app.GetLastWebCamUsed(), 3);
    // The stored 9 is read, raised to 10 and written back to the hive it came from.
    EXPECT_EQ(app.GetLaunchCounter(), 10u);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, "CompactDatabase"), 10u);
    EXPECT_EQ(app.GetThumbnailMode(), 0);
    EXPECT_EQ(app.GetAmazonDomain(), 4);
    EXPECT_EQ(app.GetBackupDirectory(), "/home/ann/backup");

    // Writes of the settings hive go to the machine; the current user's values stay there.
    app.SetImagesDirectory("/srv/pictures");
    app.SetBackupDirectory("/srv/backups");
    app.SetUseWebcam(1);
    app.SaveItemEntrySettings();
    app.SetFontHeight(22);
    app.SetAmazonDomain(9);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "ImagesDirectory"), wxString("/srv/pictures"));
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "BackupDirectory"), wxString("/srv/backups"));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "BackupDirectory"), wxString("/home/ann/backup"));
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, "UseWebcam"), 1u);
    // Font height and domain are written for the current user although the settings hive is the
    // machine's. The machine must not gain a FontHeight.
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "FontHeight"), 22u);
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "AmazonDomain"), 9u);
    EXPECT_FALSE(Dword(HKEY_LOCAL_MACHINE, "FontHeight"));
    // The backup folder chosen is not read back: the reader takes the current user's.
    CAppCore next;
    next.CheckRegistrySettings();
    next.LoadBackupDirectory();
    EXPECT_EQ(next.GetBackupDirectory(), "/home/ann/backup");
}

// An empty text still counts as a found value, so the search does not go on to the machine's hive.
TEST_F(SettingsTest, EmptyCurrentUserDataDirectory) {
    SetText(HKEY_CURRENT_USER, "DataDirectory", "");
    SetText(HKEY_LOCAL_MACHINE, "DataDirectory", "/srv/inventory");
    EXPECT_TRUE(app.LoadDataDirectory());
    // Loading an empty entry puts the default folder in memory and creates it.
    EXPECT_EQ(app.GetDataDirectory(), Docs("Stowly/Data/"));
    EXPECT_TRUE(wxDirExists(Docs("Stowly/Data")));
    EXPECT_TRUE(app.CheckRegistrySettings());
    // The check stores the empty text as it finds it, replacing the default loaded before. The
    // data file path is still complete, because an empty directory resolves to the default folder
    // there.
    EXPECT_TRUE(app.GetDataDirectory().empty());
    EXPECT_EQ(app.GetSettingsHive(), HKEY_CURRENT_USER);
    EXPECT_EQ(app.GetDataFilePath(), Docs("Stowly/Data/ASSETS.MDB"));
}

// Both hives have a settings key but neither has DataDirectory, which is the one value start-up
// depends on. The settings hive must stay the current user's after the failed search.
TEST_F(SettingsTest, NoDataDirectoryAnywhereEndsStartUp) {
    SettingsKey(HKEY_CURRENT_USER).SetDWORDValue("ShowThumbnails", 1);
    SettingsKey(HKEY_LOCAL_MACHINE).SetStringValue("ImagesDirectory", "/srv/images");
    EXPECT_FALSE(app.CheckRegistrySettings());
    EXPECT_EQ(app.GetSettingsHive(), HKEY_CURRENT_USER);
    EXPECT_TRUE(LoadStringResource(284).StartsWith("Cannot find required settings.\n"));
}

TEST_F(SettingsTest, DamagedSettingsFileIsReportedOnceAndNeverWritten) {
    SetText(HKEY_LOCAL_MACHINE, "DataDirectory", "/srv/inventory");
    wxFileName::Mkdir(dir.File("user"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string damaged =
        "[Software\\Corrivale Software\\Stowly]\n\"DataDirectory\"=sz:\"/home/ann/inv\n";
    // A file stream does not create folders, so the directory is made first. Binary mode keeps the
    // bytes exactly as given for the comparison at the end.
    std::ofstream(userHive.utf8_string(), std::ios::binary) << damaged;

    // The machine's settings are not taken in place of a file that cannot be read.
    EXPECT_FALSE(app.CheckRegistrySettings());
    EXPECT_EQ(app.GetSettingsHive(), HKEY_CURRENT_USER);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains(userHive)) << prompts.messages[0].text;
    EXPECT_TRUE(prompts.messages[0].text.Contains("line 2")) << prompts.messages[0].text;
    EXPECT_EQ(prompts.messages[0].style & MB_ICONMASK, MB_ICONSTOP);

    // Further reads and writes must neither repeat the message nor save over the file, whose
    // contents could then no longer be repaired by hand.
    app.LoadShowThumbnails();
    app.LoadAmazonDomain();
    app.SaveShowThumbnails();
    app.SetFontHeight(30);
    app.SetAmazonDomain(5);
    app.SaveItemEntrySettings();
    app.IncrementCompactCounter();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(ReadFileBytes(userHive), damaged);
}

TEST_F(SettingsTest, LaunchCounterAndBackupInterval) {
    SetText(HKEY_CURRENT_USER, "DataDirectory", "/data");
    ASSERT_TRUE(app.CheckRegistrySettings());
    for (int start = 1; start <= 10; ++start) {
        // A new object stands for another start of the program, so the count can only come from
        // the hive. Ten starts give 1 to 10, and the outer object then reads 10 and makes it 11.
        CAppCore run;
        run.CheckRegistrySettings();
        run.IncrementCompactCounter();
        EXPECT_EQ(run.GetLaunchCounter(), static_cast<std::uint32_t>(start));
    }
    app.IncrementCompactCounter();
    EXPECT_EQ(app.GetLaunchCounter(), 11u);
    // Saving an interval resets the stored counter at once, not the running one.
    app.SetBackupInterval(3);
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "BackupInterval"), 3u);
    // The stored count drops to 0 while the running object keeps 11, so the present session goes
    // on with its own number and the next start counts from 1.
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "CompactDatabase"), 0u);
    EXPECT_EQ(app.GetLaunchCounter(), 11u);
    app.ResetCompactCounter();
    CAppCore next;
    next.CheckRegistrySettings();
    next.IncrementCompactCounter();
    next.LoadBackupInterval();
    EXPECT_EQ(next.GetLaunchCounter(), 1u);
    EXPECT_EQ(next.GetBackupInterval(), 3u);
}

TEST_F(SettingsTest, ItemEntrySettingsRoundTrip) {
    // Creates the settings key; without it the save below would write nothing.
    SetText(HKEY_CURRENT_USER, "DataDirectory", "/data");
    app.SetDefaultTrackLocation(false);
    app.SetDefaultTrackStatus(true);
    // A negative number goes through an unsigned 32-bit value and must come back as -1.
    app.SetMultiplyBaseCost(-1);
    app.SetAutoShrinkImages(0);
    app.SetUseWebcam(2);
    app.SaveItemEntrySettings();
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "DefaultTrackLocation"), 0u);
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, "DefaultTrackStatus"), 1u);
    CAppCore next;
    next.LoadItemEntrySettings();
    EXPECT_FALSE(next.GetDefaultTrackLocation());
    EXPECT_TRUE(next.GetDefaultTrackStatus());
    EXPECT_EQ(next.GetMultiplyBaseCost(), -1);
    EXPECT_EQ(next.GetAutoShrinkImages(), 0);
    EXPECT_EQ(next.GetUseWebcam(), 2);
    // The folder writers write to the key that exists.
    EXPECT_TRUE(app.SetDataDirectory("/other"));
    EXPECT_TRUE(app.SaveReportsDirectory("/reports"));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "DataDirectory"), wxString("/other"));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, "ReportsDirectory"), wxString("/reports"));
}

// With no stored margins the loader supplies 1800 at the sides and 1440 above and below.
TEST_F(SettingsTest, PageMarginsInTheProfile) {
    app.LoadPageMargin();
    EXPECT_EQ(app.GetPageMargin().left, 1800);
    EXPECT_EQ(app.GetPageMargin().top, 1440);
    EXPECT_EQ(app.GetPageMargin().right, 1800);
    EXPECT_EQ(app.GetPageMargin().bottom, 1440);
    app.SetPageMargin({720, 360, -1, 1440});
    app.SavePageMargin();
    // The profile key is the framework's own; the settings key still does not exist.
    EXPECT_FALSE(Text(HKEY_CURRENT_USER, "DataDirectory"));
    std::vector<std::uint8_t> bytes;
    // An empty section name addresses the profile key itself and not a subkey of it.
    ASSERT_TRUE(app.GetProfileBinary("", "PageMargin", bytes));
    // Four 32-bit integers in the order left, top, right, bottom, low byte first: 720 is 0x02d0
    // and becomes d0 02 00 00, and -1 becomes four ff bytes. Changing the layout would make
    // margins already saved unreadable.
    const std::vector<std::uint8_t> expected = {0xd0, 0x02, 0,    0,    0x68, 0x01, 0, 0,
                                                0xff, 0xff, 0xff, 0xff, 0xa0, 0x05, 0, 0};
    EXPECT_EQ(bytes, expected);
    CAppCore next;
    next.LoadPageMargin();
    EXPECT_EQ(next.GetPageMargin().left, 720);
    EXPECT_EQ(next.GetPageMargin().right, -1);
    // Too short a value counts as missing.
    const std::uint8_t shortValue[] = {1, 2, 3};
    app.WriteProfileBinary("", "PageMargin", shortValue, sizeof shortValue);
    // The object still holds 720 from the load before, so 1800 shows that a short value brings
    // back the default instead of keeping the old margin.
    next.LoadPageMargin();
    EXPECT_EQ(next.GetPageMargin().left, 1800);
}

// Section and value names match without regard to case, and a missing entry returns the default
// passed in. The integer -2 checks that the sign survives storage.
TEST_F(SettingsTest, ProfileSectionsAndRecentFiles) {
    EXPECT_EQ(app.GetProfileInt("Settings", "Look", 7), 7);
    EXPECT_EQ(app.GetProfileString("Settings", "WindowPos", "none"), "none");
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Look", -2));
    EXPECT_TRUE(app.WriteProfileString("Settings", "WindowPos", "1, 2"));
    EXPECT_EQ(app.GetProfileInt("settings", "look", 7), -2);
    EXPECT_EQ(app.GetProfileString("Settings", "WindowPos"), "1, 2");

    for (const char* file : {"/a.mdb", "/b.mdb", "/c.mdb", "/d.mdb", "/e.mdb"})
        app.AddToRecentFileList(file);
    // The list holds four files, newest first, so the fifth pushes out "/a.mdb". Adding a file
    // already in it moves that file to the front without a duplicate and without losing another.
    EXPECT_EQ(app.GetRecentFiles(), (std::vector<wxString>{"/e.mdb", "/d.mdb", "/c.mdb", "/b.mdb"}));
    app.AddToRecentFileList("/c.mdb");
    EXPECT_EQ(app.GetRecentFiles(), (std::vector<wxString>{"/c.mdb", "/e.mdb", "/d.mdb", "/b.mdb"}));
}

// Placements are removed section by section from a fixed set, so CheckOutDlg, which is not in it,
// survives, and so do the page margins kept in the profile key itself.
TEST_F(SettingsTest, ResetDeletesOnlyTheDialogPlacements) {
    app.DeleteDialogPlacements(); // no profile key yet: nothing happens
    const std::uint8_t placement[] = {1, 2, 3, 4};
    for (const char* section : {"AddAssetDlg", "SearchDlg", "WarrantyDlg", "ImportDlg", "CheckOutDlg"})
        app.WriteProfileBinary(section, "WP", placement, sizeof placement);
    // Puts a subkey below one of the sections, so that deleting the section works only if the
    // deletion takes in what lies beneath it.
    Key nested;
    ASSERT_EQ(nested.Create(HKEY_CURRENT_USER, CAppCore::GetProfileKeyPath() + "\\SearchDlg\\Columns"),
              ERROR_SUCCESS);
    app.SetPageMargin({1, 2, 3, 4});
    app.SavePageMargin();
    app.DeleteDialogPlacements();
    std::vector<std::uint8_t> bytes;
    for (const char* section : {"AddAssetDlg", "SearchDlg", "WarrantyDlg", "ImportDlg"})
        EXPECT_FALSE(app.GetProfileBinary(section, "WP", bytes)) << section;
    EXPECT_TRUE(app.GetProfileBinary("CheckOutDlg", "WP", bytes));
    EXPECT_TRUE(app.GetProfileBinary("", "PageMargin", bytes));
    Key probe;
    // Missing values alone would not prove the section is gone, so the key itself is probed.
    EXPECT_EQ(probe.Open(HKEY_CURRENT_USER, CAppCore::GetProfileKeyPath() + "\\SearchDlg"),
              ERROR_FILE_NOT_FOUND);
}

} // namespace
