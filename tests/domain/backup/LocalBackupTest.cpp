// The local backup and restore on a real data file, real picture files and real ZIP files:
// what the archive holds (read back with zipinfo), the earlier copy's new name, restores from
// good and from crafted or damaged archives, and a restore killed half-way.
#include "domain/backup/LocalBackup.h"
#include "domain/backup/RestoreBounds.h"
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/JetMaintenance.h"
#include "tests/domain/backup/BackupFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/datafile/DataFileTemplate.h"

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

using namespace backup_test;
using namespace testing_support;

namespace {

// The lines a command prints.
std::vector<std::string> CommandLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    return lines;
}

std::string Quoted(const wxString& path) {
    std::string text = "'";
    for (char c : path.utf8_string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The entry names of an archive, as zipinfo lists them.
std::vector<std::string> ZipInfo(const wxString& zipPath) {
    return CommandLines("zipinfo -1 " + Quoted(zipPath) + " 2>&1");
}

struct Entry {
    std::string name;
    std::string bytes;
};

// A ZIP file with exactly these entries, names as given.
void MakeZip(const wxString& path, const std::vector<Entry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.utf8_string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW), 0) << entry.name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

class LocalBackupTest : public BackupTest {
protected:
    // The ZIP files in the backup folder.
    std::vector<std::string> Zips() {
        std::vector<std::string> zips;
        for (const std::string& name : Names(backupFolder))
            if (name.size() > 4 && name.substr(name.size() - 4) == ".zip")
                zips.push_back(name);
        return zips;
    }
    // Makes a backup without a dialog; the path of its ZIP file.
    wxString MakeBackup() {
        const std::vector<std::string> before = Zips();
        EXPECT_TRUE(backup.BackupToZip(false, false, false)) << Messages();
        for (const std::string& zip : Zips())
            if (std::find(before.begin(), before.end(), zip) == before.end())
                return backupFolder + wxString::FromUTF8(zip);
        ADD_FAILURE() << "no new backup file";
        return wxString();
    }
    // The bytes of a data file of the program with one location `marker` more.
    std::string DataFileWith(const wxString& marker) {
        const wxString path = dir.File("crafted.mdb");
        if (wxFileExists(path))
            wxRemoveFile(path);
        CopyCurrentDataFile(path);
        RawFile(path).Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('" +
                           marker.utf8_string() + "', 0)");
        return ReadFileBytes(path);
    }
    // The files beside the picture folder, but the user's settings file, which every close of the
    // data file writes (it notes the closed file's seal).
    std::vector<std::string> NamesBesidePictures() {
        std::vector<std::string> names;
        for (const std::string& name : Names(dir.Path()))
            if (name != "registry.user")
                names.push_back(name);
        return names;
    }
    // Everything a restore may change, to see that a refused one changed nothing.
    std::string State() {
        std::string state;
        for (const std::string& name : Names(images))
            state += name + "=" + ReadFileBytes(images + wxString::FromUTF8(name)) + ";";
        for (const std::string& name : NamesBesidePictures())
            state += name + "|";
        state += std::to_string(Scalar("SELECT count(*) FROM BrindleLocations"));
        return state;
    }

    // The files of the data folder but the open file's log and its index.
    std::vector<std::string> DataFolderFiles() {
        std::vector<std::string> names;
        for (const std::string& name : Names(DataFolder()))
            if (name != "ASSETS.MDB-wal" && name != "ASSETS.MDB-shm")
                names.push_back(name);
        return names;
    }

    CLocalBackup backup{program};
};

TEST_F(LocalBackupTest, TheArchiveHoldsThePicturesOfTheFolderThenTheDataFile) {
    WriteFileBytes(images + "Asset1(1).jpg", "picture one");
    WriteFileBytes(images + "Asset1(1)THUMB.jpg", "thumb one");
    WriteFileBytes(images + "Vehicle3(2).JPG", "upper case");
    WriteFileBytes(images + "notes.txt", "not a picture");
    wxMkdir(images + "Sub");
    WriteFileBytes(images + "Sub/Asset9(1).jpg", "in a subfolder");
    AddLocation("Attic");

    const wxString zip = MakeBackup();
    std::vector<std::string> entries = ZipInfo(zip);
    ASSERT_EQ(entries.size(), 4u) << ::testing::PrintToString(entries);
    EXPECT_EQ(entries.back(), "ASSETS.MDB");
    entries.pop_back();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Asset1(1).jpg", "Asset1(1)THUMB.jpg", "Vehicle3(2).JPG"}));
    // The archive's data file is the data file as it was, and the copy beside it is gone.
    const wxString extracted = dir.File("extracted.mdb");
    ASSERT_EQ(std::system(("unzip -p " + Quoted(zip) + " ASSETS.MDB > " + Quoted(extracted)).c_str()), 0);
    EXPECT_EQ(RawFile(extracted).Scalar("SELECT count(*) FROM BrindleLocations WHERE LocationName = 'Attic'"),
              1);
    EXPECT_EQ(CommandLines("unzip -p " + Quoted(zip) + " 'Asset1(1).jpg'"),
              std::vector<std::string>{"picture one"});
    EXPECT_EQ(Names(backupFolder), std::vector<std::string>{zip.AfterLast('/').utf8_string()});
    EXPECT_TRUE(Db()->IsOpen());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    ASSERT_FALSE(prompts.progress.empty());
    EXPECT_EQ(prompts.progress.back().caption, "Backing Up Files...");
}

TEST_F(LocalBackupTest, AnEmptyPictureFolderGivesTheDataFileAlone) {
    EXPECT_EQ(ZipInfo(MakeBackup()), std::vector<std::string>{"ASSETS.MDB"});
}

TEST_F(LocalBackupTest, ACancelledOrFailedBackupLeavesNothingInTheBackupFolder) {
    WriteFileBytes(images + "Asset1(1).jpg", std::string(1 << 20, 'p'));
    prompts.cancelProgress = true;
    EXPECT_FALSE(backup.BackupToZip(false, false, false));
    EXPECT_TRUE(prompts.messages.empty()) << "a cancel is not reported: " << Messages();
    EXPECT_EQ(Names(backupFolder), std::vector<std::string>{}) << "neither the copy nor a partial archive";
    EXPECT_TRUE(Db()->IsOpen());

    // A disk that fills up while the archive is written.
    prompts.cancelProgress = false;
    {
        FileSizeLimit limit(512 << 10);
        EXPECT_FALSE(backup.BackupToZip(false, false, false));
    }
    EXPECT_FALSE(prompts.messages.empty()) << "the full disk is reported";
    EXPECT_EQ(Names(backupFolder), std::vector<std::string>{});
    EXPECT_TRUE(Db()->IsOpen());

    prompts.messages.clear();
    const wxString zip = MakeBackup();
    EXPECT_EQ(Names(backupFolder), std::vector<std::string>{std::string(zip.AfterLast('/').utf8_str())});
    EXPECT_EQ(ZipInfo(zip), (std::vector<std::string>{"Asset1(1).jpg", "ASSETS.MDB"}));
}

// A backup in a child process killed while it writes its archive leaves a partial archive and its
// copy of the data file, which the sweep at the next start removes; the archive of a backup that
// still runs stays.
TEST_F(LocalBackupTest, TheStartSweepsThePartialArchiveOfAKilledBackup) {
    for (int i = 0; i < 8; ++i)
        WriteFileBytes(images + wxString::Format("Asset%d(1).jpg", i), std::string(4 << 20, char('a' + i)));
    const auto partial = [&] {
        std::vector<std::string> found;
        for (const std::string& name : Names(backupFolder))
            if (name.find(".writing-") != std::string::npos)
                found.push_back(name);
        return found;
    };
    app.CloseDatabase(false);
    const pid_t child = ::fork();
    if (child == 0) {
        if (app.OpenDataFile(false))
            backup.BackupToZip(false, false, false);
        ::_exit(0);
    }
    // Killed as soon as its archive is being written.
    bool seen = false;
    for (int wait = 0; wait < 20000 && !seen; ++wait) {
        seen = !partial().empty();
        if (!seen)
            ::usleep(500);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(seen) << "the archive was never seen being written";
    ASSERT_FALSE(partial().empty());

    // A partial archive of a process that still runs (this one) stays.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    const wxString running = backupFolder + "Backup_x.zip.writing-" +
                             wxString::Format("%ld", long(::getpid())) + "@" + wxString::FromUTF8(host) +
                             ".Ab12Cd";
    ASSERT_TRUE(app.OpenDataFile(false)) << Messages();
    WriteFileBytes(running, "still being written");
    ASSERT_TRUE(wxFileExists(backupFolder + "ASSETS.MDB")) << "the killed backup's copy of the data file";
    backup.SweepLeftBehindWorkFiles();
    EXPECT_EQ(Names(backupFolder), std::vector<std::string>{std::string(running.AfterLast('/').utf8_str())})
        << "the partial archive, the copy and its mark went";

    // A copy that is not the one a left-behind mark names (a compacted copy made since) stays.
    WriteFileBytes(backupFolder + "ASSETS.MDB", "a compacted copy");
    WriteFileBytes(backupFolder + "ASSETS.MDB.backup-" + wxString::Format("%ld", long(child)) + "@" +
                       wxString::FromUTF8(host),
                   "1");
    backup.SweepLeftBehindWorkFiles();
    EXPECT_EQ(ReadFileBytes(backupFolder + "ASSETS.MDB"), "a compacted copy");
    EXPECT_EQ(Names(backupFolder).size(), 2u) << "the copy and the running archive; the mark went";
}

TEST_F(LocalBackupTest, TheBackupAtExitIsSilentAndLeavesTheDataFileClosed) {
    WriteFileBytes(images + "Asset1(1).jpg", "picture");
    core.SetShuttingDown(true);
    EXPECT_TRUE(backup.BackupToZip(false, false, true));
    core.SetShuttingDown(false);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_TRUE(prompts.progress.empty()) << "no window at shut-down";
    EXPECT_FALSE(Db()->IsOpen());
    ASSERT_EQ(Zips().size(), 1u);
    EXPECT_EQ(ZipInfo(backupFolder + wxString::FromUTF8(Zips()[0])),
              (std::vector<std::string>{"Asset1(1).jpg", "ASSETS.MDB"}));
}

TEST_F(LocalBackupTest, TheFileNamesFollowTheLocaleAndTheStamp) {
    const COleDateTime when(2026, 12, 14, 9, 30, 15);
    {
        PIN_LOCALE_OR_SKIP(english, "en_US.UTF-8");
        EXPECT_EQ(CLocalBackup::BackupFileName(when), "Backup_12_14_2026_09_30_15 AM.zip");
    }
    {
        PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
        EXPECT_EQ(CLocalBackup::BackupFileName(when), "Backup_14.12.2026_09_30_15.zip");
    }
    EXPECT_EQ(CLocalBackup::EarlierCopyName(wxDateTime(14, wxDateTime::Dec, 2026, 9, 5, 7)),
              "ASSETDATA-12_14_2026_09_05_07.MDB");
}

TEST_F(LocalBackupTest, AMissingBackupFolderFallsBackToTheProductFolder) {
    core.SetBackupDirectory(dir.File("gone"));
    const wxString folder = backup.ResolveBackupFolder();
    EXPECT_EQ(folder, dir.File("Documents") + "/Stowly/Backup/");
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_EQ(core.GetBackupDirectory(), folder);
}

TEST_F(LocalBackupTest, DeletePictureFilesTakesTheJpgFilesOfTheFolderOnly) {
    WriteFileBytes(images + "a.jpg", "a");
    WriteFileBytes(images + "b.JPG", "b");
    WriteFileBytes(images + "keep.png", "c");
    wxMkdir(images + "Sub");
    WriteFileBytes(images + "Sub/d.jpg", "d");
    EXPECT_TRUE(backup.DeletePictureFiles());
    EXPECT_EQ(Names(images), (std::vector<std::string>{"Sub", "keep.png"}));
    EXPECT_EQ(Names(images + "Sub"), std::vector<std::string>{"d.jpg"});
}

TEST_F(LocalBackupTest, ARestorePutsBackThePicturesAndTheDataFileOfTheBackup) {
    WriteFileBytes(images + "Asset1(1).jpg", "before");
    AddLocation("Attic");
    const wxString zip = MakeBackup();
    // Changes after the backup, which the restore takes back.
    AddLocation("Garage");
    wxRemoveFile(images + "Asset1(1).jpg");
    WriteFileBytes(images + "Asset2(1).jpg", "after");

    EXPECT_TRUE(backup.RestoreFromArchive(zip, true)) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    ASSERT_TRUE(Db()->IsOpen());
    EXPECT_EQ(Locations("Attic"), 1);
    EXPECT_EQ(Locations("Garage"), 0);
    EXPECT_EQ(Names(images), std::vector<std::string>{"Asset1(1).jpg"});
    EXPECT_EQ(ReadFileBytes(images + "Asset1(1).jpg"), "before");
    // The data as it was before the restore went into a backup of its own first.
    EXPECT_EQ(Zips().size(), 2u);
    EXPECT_EQ(DataFolderFiles(), std::vector<std::string>{"ASSETS.MDB"});
}

TEST_F(LocalBackupTest, RestoredEntryNamesNeverLeaveThePictureFolder) {
    WriteFileBytes(images + "old.jpg", "old");
    const wxString zip = dir.File("crafted.zip");
    MakeZip(zip, {{"../x.jpg", "x"},
                  {"Sub/Asset7(1).jpg", "seven"},
                  {"..\\evil.jpg", "evil"},
                  {"/abs/root.jpg", "root"},
                  {"../../", "folder"},
                  {"..", "dots"},
                  {"Sub/", ""},
                  {"notes.txt", "text"},
                  {"Data/ASSETS.MDB", "not the data file"},
                  {"assets.mdb", DataFileWith("Restored")}});
    const std::vector<std::string> outsideBefore = NamesBesidePictures();

    EXPECT_TRUE(backup.RestoreFromArchive(zip, false)) << Messages();
    EXPECT_EQ(Names(images), (std::vector<std::string>{"Asset7(1).jpg", "evil.jpg", "root.jpg", "x.jpg"}));
    EXPECT_EQ(ReadFileBytes(images + "Asset7(1).jpg"), "seven");
    EXPECT_EQ(ReadFileBytes(images + "evil.jpg"), "evil");
    // Nothing appeared beside the picture folder or above it (the backup folder aside).
    EXPECT_EQ(NamesBesidePictures(), outsideBefore);
    EXPECT_FALSE(wxFileExists(dir.File("x.jpg")));
    EXPECT_FALSE(wxFileExists(dir.Path() + "/../x.jpg"));
    EXPECT_FALSE(wxFileExists(dir.Path() + "/../evil.jpg"));
    EXPECT_EQ(Locations("Restored"), 1) << "the whole name assets.mdb is the data file, in any letter case";
}

TEST_F(LocalBackupTest, ABadArchiveChangesNothing) {
    WriteFileBytes(images + "Asset1(1).jpg", "kept");
    AddLocation("Attic");
    const wxString good = MakeBackup();
    const std::string whole = ReadFileBytes(good);
    std::string damagedEntry = whole;
    // A byte of the stored picture changed: its checksum no longer matches.
    const size_t at = damagedEntry.find("kept");
    ASSERT_NE(at, std::string::npos);
    damagedEntry[at] = 'K';

    struct Case {
        const char* what;
        std::function<void(const wxString&)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no assets.mdb",
         [](const wxString& p) {
             MakeZip(p, {{"Asset5(1).jpg", "new picture"}});
         },
         "holds no Stowly data file"},
        {"only Data/ASSETS.MDB",
         [](const wxString& p) {
             MakeZip(p, {{"Data/ASSETS.MDB", "x"}, {"a.jpg", "a"}});
         },
         "holds no Stowly data file"},
        {"a truncated ZIP", [&](const wxString& p) { WriteFileBytes(p, whole.substr(0, whole.size() / 2)); },
         "Cannot open the ZIP file"},
        {"not a ZIP at all", [](const wxString& p) { WriteFileBytes(p, "hello"); }, "Cannot open the ZIP file"},
        {"a damaged picture entry", [&](const wxString& p) { WriteFileBytes(p, damagedEntry); },
         "could not be read"},
        {"a data file that is no data file",
         [](const wxString& p) {
             MakeZip(p, {{"b.jpg", "b"}, {"ASSETS.MDB", "just some text"}});
         },
         "could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString zip = dir.File("bad.zip");
        if (wxFileExists(zip))
            wxRemoveFile(zip);
        c.make(zip);
        prompts.messages.clear();
        const std::string before = State();
        const std::vector<std::string> zipsBefore = Zips();
        EXPECT_FALSE(backup.RestoreFromArchive(zip, true));
        ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.Contains(c.message)) << Messages();
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Zips(), zipsBefore) << "no safety backup for an archive that is refused";
        EXPECT_TRUE(Db()->IsOpen());
    }
}

// Sets the unpacked size that both headers of the named entry declare.
void DeclareSize(const wxString& zipPath, const std::string& name, std::uint32_t size) {
    std::string bytes = ReadFileBytes(zipPath);
    const auto put = [&](size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    int patched = 0;
    for (size_t at = bytes.find("PK"); at != std::string::npos; at = bytes.find("PK", at + 1)) {
        const bool local = bytes.compare(at, 4, "PK\x03\x04") == 0, central = bytes.compare(at, 4, "PK\x01\x02") == 0;
        const size_t nameAt = at + (local ? 30 : 46);
        if ((local || central) && bytes.compare(nameAt, name.size(), name) == 0) {
            put(at + (local ? 22 : 24));
            ++patched;
        }
    }
    ASSERT_EQ(patched, 2) << name;
    WriteFileBytes(zipPath, bytes);
}

// A restore unpacks nothing that the disk cannot take or that no real file is: an entry that
// unpacks to a thousand times its stored size, or declares more than that, or declares less
// than it holds, and a backup larger than the free space are refused before the current data
// changes.
// A disk with `free` bytes free.
struct DiskWithFreeBytes : backup::RestoreFileSystem {
    explicit DiskWithFreeBytes(std::uint64_t bytes) : free(bytes) {}
    std::uint64_t FreeBytesAt(const wxString&) override { return free; }
    std::uint64_t free;
};

TEST_F(LocalBackupTest, ARestoreThatWouldFillTheDiskChangesNothing) {
    WriteFileBytes(images + "Asset1(1).jpg", "kept");
    AddLocation("Attic");
    const std::string data = DataFileWith("New");
    struct Case {
        const char* what;
        std::function<void(const wxString&)> make;
        std::uint64_t freeBytes; // 0: the disk's own
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a picture of zeros a thousand times its stored size",
         [&](const wxString& p) { MakeZip(p, {{"Asset2(1).jpg", std::string(100u << 20, '\0')}, {"ASSETS.MDB", data}}); },
         0, "more than any real data file or picture does"},
        {"a data file declaring 4 GB",
         [&](const wxString& p) {
             MakeZip(p, {{"ASSETS.MDB", data}});
             DeclareSize(p, "ASSETS.MDB", 0xFFFFFFF0u);
         },
         0, "more than any real data file or picture does"},
        {"a picture holding more than it declares",
         [&](const wxString& p) {
             MakeZip(p, {{"Asset2(1).jpg", std::string(300000, 'p')}, {"ASSETS.MDB", data}});
             DeclareSize(p, "Asset2(1).jpg", 1000);
         },
         0, "could not be read"},
        {"a backup larger than the free space",
         [&](const wxString& p) { MakeZip(p, {{"ASSETS.MDB", data}}); },
         backup::RestoreBounds::kReserve + data.size() / 2, "free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString zip = dir.File("big.zip");
        if (wxFileExists(zip))
            wxRemoveFile(zip);
        c.make(zip);
        DiskWithFreeBytes smallDisk(c.freeBytes);
        CLocalBackup onSmallDisk(program, smallDisk);
        prompts.messages.clear();
        const std::string before = State();
        const std::vector<std::string> zipsBefore = Zips();
        EXPECT_FALSE((c.freeBytes ? onSmallDisk : backup).RestoreFromArchive(zip, true));
        ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.Contains("nothing was restored")) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.Contains(c.message)) << Messages();
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Zips(), zipsBefore) << "no safety backup for an archive that is refused";
        EXPECT_EQ(Locations("New"), 0);
        EXPECT_TRUE(Db()->IsOpen());
    }
    // The same data file restores when the disk has room for it.
    const wxString zip = dir.File("fits.zip");
    MakeZip(zip, {{"ASSETS.MDB", data}});
    DiskWithFreeBytes roomyDisk(backup::RestoreBounds::kReserve + 2 * data.size());
    EXPECT_TRUE(CLocalBackup(program, roomyDisk).RestoreFromArchive(zip, true)) << Messages();
    EXPECT_EQ(Locations("New"), 1);
}

TEST_F(LocalBackupTest, ARestoreWhoseSafetyBackupFailsChangesNothing) {
    WriteFileBytes(images + "Asset1(1).jpg", "kept");
    const wxString zip = dir.File("good.zip");
    MakeZip(zip, {{"Asset2(1).jpg", "new"}, {"ASSETS.MDB", DataFileWith("New")}});
    // Folders where the ZIP files of the next seconds would go: no backup can be written.
    const wxDateTime now = wxDateTime::Now();
    for (int second = 0; second < 10; ++second) {
        const wxDateTime at = now + wxTimeSpan::Seconds(second);
        wxMkdir(backupFolder +
                CLocalBackup::BackupFileName(COleDateTime(at.GetYear(), at.GetMonth() + 1, at.GetDay(),
                                                          at.GetHour(), at.GetMinute(), at.GetSecond())));
    }
    const std::string before = State();
    EXPECT_FALSE(backup.RestoreFromArchive(zip, true));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.Contains("could not be made, so nothing was restored"))
        << Messages();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Locations("New"), 0);
    EXPECT_TRUE(Db()->IsOpen());
}

TEST_F(LocalBackupTest, ARestoredFileThatDoesNotOpenPutsTheOldDataBack) {
    WriteFileBytes(images + "Asset1(1).jpg", "old picture");
    AddLocation("Attic");
    // An SQLite file without the program's tables: the open refuses it.
    const wxString foreign = dir.File("foreign.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.utf8_string().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE Other (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const wxString zip = dir.File("foreign.zip");
    MakeZip(zip, {{"Asset9(1).jpg", "new picture"}, {"ASSETS.MDB", ReadFileBytes(foreign)}});

    const std::vector<std::string> zipsBefore = Zips();
    EXPECT_FALSE(backup.RestoreFromArchive(zip, true));
    ASSERT_TRUE(Db()->IsOpen());
    EXPECT_EQ(Locations("Attic"), 1);
    EXPECT_EQ(Names(images), std::vector<std::string>{"Asset1(1).jpg"});
    EXPECT_EQ(ReadFileBytes(images + "Asset1(1).jpg"), "old picture");
    EXPECT_EQ(DataFolderFiles(), std::vector<std::string>{"ASSETS.MDB"});
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.Contains("the data as it was before the restore is back"))
        << Messages();
    // The box names the safety backup, which holds the same data.
    std::vector<std::string> safety;
    for (const std::string& name : Zips())
        if (std::find(zipsBefore.begin(), zipsBefore.end(), name) == zipsBefore.end())
            safety.push_back(name);
    ASSERT_EQ(safety.size(), 1u);
    EXPECT_TRUE(prompts.messages.back().text.Contains(backupFolder + wxString::FromUTF8(safety[0])))
        << Messages();
}

// A sound archive whose data file is cut short or has a damaged page is refused before anything
// changes (the repair at the open would have kept only the rows it could still read): the data
// stays as it was, and no safety backup is made for it.
TEST_F(LocalBackupTest, ADamagedDataFileInASoundArchiveIsRefused) {
    WriteFileBytes(images + "Asset1(1).jpg", "kept");
    AddLocation("Attic");
    const std::string whole = DataFileWith("New");
    const size_t pageSize =
        (size_t(static_cast<unsigned char>(whole[16])) << 8) | size_t(static_cast<unsigned char>(whole[17]));
    ASSERT_GE(pageSize, 512u);
    ASSERT_GE(whole.size() / pageSize, 8u);
    std::string overwritten = whole;
    const size_t page = whole.size() / pageSize / 2;
    std::fill(overwritten.begin() + std::ptrdiff_t(page * pageSize),
              overwritten.begin() + std::ptrdiff_t((page + 1) * pageSize), '\xa5');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut to half its pages", whole.substr(0, whole.size() / pageSize / 2 * pageSize)},
        {"a page overwritten", overwritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString zip = dir.File("sound.zip");
        if (wxFileExists(zip))
            wxRemoveFile(zip);
        MakeZip(zip, {{"Asset2(1).jpg", "new"}, {"ASSETS.MDB", c.bytes}});
        prompts.messages.clear();
        const std::string before = State();
        const std::vector<std::string> zipsBefore = Zips();
        EXPECT_FALSE(backup.RestoreFromArchive(zip, true));
        ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.Contains("is damaged or cut short, so nothing was restored"))
            << Messages();
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Zips(), zipsBefore);
        EXPECT_EQ(Locations("New"), 0);
        EXPECT_EQ(Locations("Attic"), 1);
        EXPECT_TRUE(Db()->IsOpen());
    }
}

// A file system whose data file swap ends the process: at its first step (-2) or before the
// rename (-1).
struct KilledAtTheSwap : backup::RestoreFileSystem {
    explicit KilledAtTheSwap(int step) : step(step) {}
    bool KeepCopy(const std::string& from, const std::string& to) override {
        if (step == -2)
            ::raise(SIGKILL);
        return RestoreFileSystem::KeepCopy(from, to);
    }
    bool PutInPlace(const std::string& from, const std::string& to) override {
        if (step == -1)
            ::raise(SIGKILL);
        return RestoreFileSystem::PutInPlace(from, to);
    }
    int step;
};

// The restore runs in a child process that is killed at a point of its work; the next start
// opens a data file, either the old one or the restored one.
TEST_F(LocalBackupTest, ARestoreKilledHalfWayLeavesADataFileThatOpens) {
    for (int i = 0; i < 40; ++i)
        WriteFileBytes(images + wxString::Format("Asset%d(1).jpg", i), std::string(256 << 10, char('a' + i % 26)));
    AddLocation("Old");
    const std::vector<std::string> oldPictures = Names(images);
    const std::vector<std::string> newPictures = {"Asset1(1).jpg", "Asset100(1).jpg"};
    const wxString zip = dir.File("restore.zip");
    MakeZip(zip, {{"Asset100(1).jpg", std::string(4 << 20, 'n')},
                  {"Asset1(1).jpg", "restored one"},
                  {"ASSETS.MDB", DataFileWith("New")}});
    // -2: killed once the pictures are in place, as the data file's swap starts; -1: between
    // keeping the old data file and renaming the new one in (the old one stays); -3: not killed before the
    // restore's end, however long a loaded machine takes; the others: killed that long after
    // the start, the later ones after the restore's end.
    const std::vector<int> killAfterMicroseconds = {-2, -1, 0, 2000, 10000, 30000, 60000, 120000, 400000, -3};
    bool sawOld = false, sawRestored = false;
    for (int delay : killAfterMicroseconds) {
        SCOPED_TRACE(delay);
        app.CloseDatabase(false);
        const pid_t child = ::fork();
        if (child == 0) {
            KilledAtTheSwap files(delay);
            if (app.OpenDataFile(false))
                CLocalBackup(program, files).RestoreFromArchive(zip, false);
            ::raise(SIGKILL);
        }
        if (delay >= 0) {
            ::usleep(static_cast<useconds_t>(delay));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        prompts.messages.clear();
        ASSERT_TRUE(app.OpenDataFile(false)) << Messages();
        backup.RecoverInterruptedRestore();
        const long old = Locations("Old");
        const long restored = Locations("New");
        EXPECT_EQ(old + restored, 1) << "either the old or the restored data file";
        // The pictures go with the data file, and no work folder stays.
        EXPECT_EQ(Names(images), restored ? newPictures : oldPictures);
        sawOld = sawOld || old == 1;
        sawRestored = sawRestored || restored == 1;
        if (delay == -1 || delay == -2) {
            EXPECT_EQ(old, 1) << "the rename had not happened";
        }
        if (delay == -3) {
            EXPECT_EQ(restored, 1) << "the restore had ended";
        }
    }
    EXPECT_TRUE(sawOld && sawRestored) << "the kills fell before and after the data file's swap";
}

} // namespace
