// Compaction into the backup folder and repair in place: the dated name of an earlier copy,
// the password of a protected file, and a full disk, after which the data file is open and
// usable as before.
#include "core/app/AppCore.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/JetMaintenance.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <chrono>
#include <csignal>
#include <regex>
#include <sys/resource.h>
#include <thread>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

using namespace testing_support;

namespace {

class CompactionTest : public DataFileTest {
protected:
    void SetUp() override {
        core.SetBackupDirectory(BackupFolder());
        CreateCurrentFile();
        OpenQuietly();
    }
    wxString BackupFolder() const { return dir.Path() + "/Backup/"; }
    std::vector<wxString> BackupFiles() const {
        wxArrayString found;
        if (wxDirExists(BackupFolder()))
            wxDir::GetAllFiles(BackupFolder(), &found, wxEmptyString, wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& path : found)
            names.push_back(path.AfterLast('/'));
        std::sort(names.begin(), names.end());
        return names;
    }
    void ExpectUsable() {
        ASSERT_TRUE(app.GetDatabase() && app.GetDatabase()->IsOpen());
        EXPECT_FALSE(app.IsCompacting());
        Run("INSERT INTO Assets (DescriptiveName) VALUES ('after')");
        long count = 0;
        EXPECT_TRUE(app.CountAssets(count));
        EXPECT_GE(count, 1);
    }
};

TEST_F(CompactionTest, CopiesIntoTheBackupFolderAndMovesAnEarlierCopyAside) {
    Run("INSERT INTO Assets (DescriptiveName) VALUES ('lamp')");
    ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Texts();
    EXPECT_EQ(BackupFiles(), std::vector<wxString>{"ASSETS.MDB"});
    EXPECT_EQ(RawFile(BackupFolder() + "ASSETS.MDB").Scalar("SELECT COUNT(*) FROM Assets"), 1);
    ExpectUsable();

    ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Texts();
    const std::vector<wxString> files = BackupFiles();
    ASSERT_EQ(files.size(), 2u);
    // The dated name holds the date and time once.
    const std::regex dated(R"(ASSETS-\d\d_\d\d_\d{4}_\d\d_\d\d_\d\d\.MDB)");
    EXPECT_TRUE(std::regex_match(files[0].utf8_string(), dated)) << files[0];
    EXPECT_EQ(files[1], "ASSETS.MDB");
    EXPECT_EQ(RawFile(BackupFolder() + "ASSETS.MDB").Scalar("SELECT COUNT(*) FROM Assets"), 2);
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
}

TEST_F(CompactionTest, ProtectedFileIsCompactedWithItsPassword) {
    app.CloseDatabase(false);
    const wxString plain = dir.File("plain.mdb");
    ASSERT_TRUE(wxRenameFile(DataFile(), plain));
    jet::CompactFile(plain, DataFile(), wxString(), "pw1");
    prompts.QueueText("pw1");
    ASSERT_TRUE(app.OpenDataFile(false)) << Texts();

    prompts.QueueText("pw1"); // the reopen starts without the password, as every open does
    ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Texts();
    EXPECT_EQ(prompts.textPrompts.size(), 2u);
    ExpectUsable();
    jet::OpenOptions withPassword;
    withPassword.password = "pw1";
    EXPECT_NO_THROW(jet::Connection::Open(BackupFolder() + "ASSETS.MDB", withPassword));
    EXPECT_THROW(jet::Connection::Open(BackupFolder() + "ASSETS.MDB"), jet::Error);
}

TEST_F(CompactionTest, FullDiskLeavesNoCopyAndTheDataFileOpen) {
    // Enough rows that the copy outgrows the limit, which the shared-memory file stays under.
    Run("INSERT INTO Assets (DescriptiveName, Comments) VALUES ('first', '" + wxString('x', 2000) + "')");
    for (int i = 0; i < 7; ++i)
        Run("INSERT INTO Assets (DescriptiveName, Comments) SELECT DescriptiveName, Comments FROM Assets");
    ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Texts();
    const std::string earlierCopy = ReadFileBytes(BackupFolder() + "ASSETS.MDB");
    const std::string data = ReadFileBytes(DataFile());

    bool compacted = true;
    {
        FileSizeLimit limit(48 * 1024);
        compacted = app.CompactDataFile(wxString(), false, true);
    }
    EXPECT_FALSE(compacted);
    EXPECT_FALSE(prompts.messages.empty());
    EXPECT_EQ(BackupFiles(), std::vector<wxString>{"ASSETS.MDB"});
    EXPECT_EQ(ReadFileBytes(BackupFolder() + "ASSETS.MDB"), earlierCopy);
    app.CloseDatabase(false);
    EXPECT_EQ(ReadFileBytes(DataFile()), data);
    ASSERT_TRUE(app.OpenDataFile(false));
    ExpectUsable();
}

TEST_F(CompactionTest, RepairReopensTheFile) {
    Run("INSERT INTO Assets (DescriptiveName) VALUES ('lamp')");
    EXPECT_TRUE(app.RepairDataFile()) << Texts();
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    ExpectUsable();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'lamp'"), 1);
}

TEST_F(CompactionTest, CompactingIntoTheDataFolderItselfReplacesTheFileAndKeepsTheOriginal) {
    Run("INSERT INTO Assets (DescriptiveName, Comments) VALUES ('lamp', '" + wxString('x', 3000) + "')");
    Run("INSERT INTO Assets (DescriptiveName, Comments) SELECT 'gone', Comments FROM Assets");
    Run("DELETE FROM Assets WHERE DescriptiveName = 'gone'");
    app.CloseDatabase(false);
    const std::string before = ReadFileBytes(DataFile());
    ASSERT_TRUE(app.OpenDataFile(false)) << Texts();

    ASSERT_TRUE(app.CompactDataFile(DataFolder(), false, true)) << Texts();
    EXPECT_TRUE(prompts.messages.empty()) << Texts();
    wxArrayString found;
    wxDir::GetAllFiles(DataFolder(), &found, wxEmptyString, wxDIR_FILES);
    std::vector<wxString> names;
    for (const wxString& path : found)
        if (!path.EndsWith("-wal") && !path.EndsWith("-shm"))
            names.push_back(path.AfterLast('/'));
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u) << "the data file and the original under the dated name, no work file";
    const std::regex dated(R"(ASSETS-\d\d_\d\d_\d{4}_\d\d_\d\d_\d\d\.MDB)");
    EXPECT_TRUE(std::regex_match(names[0].utf8_string(), dated)) << names[0];
    EXPECT_EQ(names[1], "ASSETS.MDB");
    EXPECT_EQ(ReadFileBytes(DataFolder() + names[0]), before);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'lamp'"), 1);
    ExpectUsable();
    app.CloseDatabase(false);
    EXPECT_LT(ReadFileBytes(DataFile()).size(), before.size());
}

// Overwrites the item table's first page of the closed or open data file.
void DamageItemTable(const wxString& path) {
    long long root = 0, pageSize = 0;
    {
        RawFile raw(path);
        raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        root = raw.Scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'Assets'");
        pageSize = raw.Scalar("PRAGMA page_size");
    }
    wxFFile file(path, "r+b");
    ASSERT_TRUE(file.IsOpened());
    std::string page(size_t(pageSize), '\0');
    for (long long i = 0; i < pageSize; ++i)
        page[size_t(i)] = static_cast<char>(0xA5 ^ (i * 7));
    ASSERT_TRUE(file.Seek((root - 1) * pageSize));
    ASSERT_EQ(file.Write(page.data(), page.size()), page.size());
}

// Damage in the item table's pages, made while the program was closed, is found at the open
// before anything reads from the table: the file is repaired, and the user is told what was
// lost and where the damaged file was kept.
TEST_F(CompactionTest, TableDamageAfterACleanCloseIsFoundAtTheOpen) {
    Run("INSERT INTO Assets (DescriptiveName) VALUES ('lamp')");
    app.CloseDatabase(false);
    DamageItemTable(DataFile());
    ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
    ASSERT_EQ(prompts.messages.size(), 1u) << Texts();
    EXPECT_TRUE(prompts.messages[0].text.Contains("Assets")) << Texts();
    wxArrayString found;
    wxDir::GetAllFiles(DataFolder(), &found, "ASSETS.MDB.damaged-*", wxDIR_FILES);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains(found[0].AfterLast('/'))) << Texts();
    ExpectUsable();
    EXPECT_EQ(RawFile(DataFile()).Text("PRAGMA integrity_check"), "ok");
}

TEST_F(CompactionTest, AnOperationThatMeetsDamageOffersTheRepair) {
    Run("INSERT INTO Assets (DescriptiveName) VALUES ('lamp')");
    // The item table's first page is overwritten after the open, which found the file sound;
    // another program's change then makes the program read the file again, and the next
    // operation on the items meets the damage.
    DamageItemTable(DataFile());
    {
        RawFile other(DataFile());
        other.Exec("CREATE TABLE ChangedElsewhere (x)");
        other.Exec("DROP TABLE ChangedElsewhere");
    }
    ASSERT_TRUE(prompts.messages.empty()) << Texts();

    prompts.QueueAnswer(IDOK);
    prompts.QueueAnswer(IDYES);
    EXPECT_FALSE(app.FixEmptyAssetNumbers());
    ASSERT_EQ(prompts.messages.size(), 2u) << Texts();
    EXPECT_TRUE(prompts.messages[0].text.Contains("(3049)")) << Texts();
    EXPECT_TRUE(prompts.messages[1].text.Contains("is damaged")) << Texts();
    EXPECT_TRUE(prompts.messages[1].text.Contains(DataFile())) << Texts();
    // Offered once per open file, however many operations meet the damage.
    EXPECT_FALSE(app.FixLifeInYears());
    EXPECT_EQ(prompts.messages.size(), 3u) << Texts();

    EXPECT_TRUE(app.RunRequestedRepair());
    EXPECT_FALSE(app.RunRequestedRepair()) << "one repair per answer";
    wxArrayString found;
    wxDir::GetAllFiles(DataFolder(), &found, "ASSETS.MDB.damaged-*", wxDIR_FILES);
    EXPECT_EQ(found.size(), 1u);
    ExpectUsable();
    EXPECT_EQ(RawFile(DataFile()).Text("PRAGMA integrity_check"), "ok");
}

// Overwrites one page of the data file (numbered from 1).
void DamagePage(const wxString& path, long long page, long long pageSize) {
    std::string bytes = ReadFileBytes(path);
    for (long long i = 0; i < pageSize; ++i)
        bytes[(page - 1) * pageSize + i] = static_cast<char>(0xA5 ^ (i * 7));
    wxFFile out(path, "wb");
    out.Write(bytes.data(), bytes.size());
}

void AddItems(CDaoDatabase& db, int count) {
    db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            wxString::Format("%d", count) +
            ") INSERT INTO Assets (DescriptiveName, AssetNum, Comments) SELECT 'item ' || i, 'A' || i, "
            "printf('%.300c', 'x') FROM n",
        dbFailOnError);
}

// Damage in the pages of an index is met by no read of the tables: the open looks for it and
// the repair builds the indexes anew, with every record kept and nothing to tell the user.
TEST_F(CompactionTest, DamagedIndexPagesOfACleanlyClosedFileAreFoundAtTheOpenAndRebuilt) {
    AddItems(*app.GetDatabase(), 3000);
    app.CloseDatabase(false);
    long long pageSize = 0;
    std::vector<long long> pages;
    {
        RawFile raw(DataFile());
        pageSize = raw.Scalar("PRAGMA page_size");
        const long long indexes =
            raw.Scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Assets'");
        for (long long i = 0; i < indexes && pages.size() < 5; ++i) {
            const long long page = raw.Scalar(
                "SELECT pageno FROM dbstat WHERE name = (SELECT name FROM sqlite_schema WHERE type = 'index' "
                "AND tbl_name = 'Assets' ORDER BY rowid LIMIT 1 OFFSET " +
                std::to_string(i) + ") AND pagetype = 'leaf' ORDER BY path LIMIT 1 OFFSET 2");
            if (page > 0)
                pages.push_back(page);
        }
    }
    ASSERT_FALSE(pages.empty());
    for (long long page : pages)
        DamagePage(DataFile(), page, pageSize);
    ASSERT_NE(RawFile(DataFile()).Text("PRAGMA integrity_check(1)"), "ok");

    ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
    EXPECT_TRUE(prompts.messages.empty()) << "no record was lost: " << Texts();
    EXPECT_EQ(RawFile(DataFile()).Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(
        ScalarOf(app.GetDatabase(), "SELECT COUNT(*) FROM Assets WHERE Comments = printf('%.300c', 'x')"),
        3000);
    wxArrayString found;
    wxDir::GetAllFiles(DataFolder(), &found, "ASSETS.MDB.damaged-*", wxDIR_FILES);
    EXPECT_EQ(found.size(), 1u) << "the damaged file is kept";
    app.CloseDatabase(false);
    ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
    found.clear();
    wxDir::GetAllFiles(DataFolder(), &found, "ASSETS.MDB.damaged-*", wxDIR_FILES);
    EXPECT_EQ(found.size(), 1u) << "a sound file is not repaired again";
}

// A repair at the open that loses records says so once: how many of which tables, and where
// the damaged file was kept.
TEST_F(CompactionTest, ARepairThatLosesRecordsAtTheOpenTellsTheUserOnce) {
    for (const bool protectedFile : {false, true}) {
        SCOPED_TRACE(protectedFile ? "protected" : "plain");
        AddItems(*app.GetDatabase(), 3000);
        app.CloseDatabase(false);
        if (protectedFile) {
            const wxString plain = dir.File("plain.mdb");
            ASSERT_TRUE(wxRenameFile(DataFile(), plain));
            jet::CompactFile(plain, DataFile(), wxString(), "pw");
            wxRemoveFile(plain);
            // Asked before the repair and again at the open after it.
            prompts.QueueText("pw");
            prompts.QueueText("pw");
        }
        const std::string whole = ReadFileBytes(DataFile());
        {
            wxFFile out(DataFile(), "wb");
            out.Write(whole.data(), whole.size() / 2);
        }
        ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
        ASSERT_EQ(prompts.messages.size(), 1u) << Texts();
        const wxString text = prompts.messages[0].text;
        EXPECT_TRUE(text.Contains("could not be recovered")) << text;
        EXPECT_TRUE(text.Contains("Assets: ")) << text;
        wxArrayString found;
        wxDir::GetAllFiles(DataFolder(), &found, "ASSETS.MDB.damaged-*", wxDIR_FILES);
        std::vector<wxString> copies;
        for (const wxString& name : found)
            if (!name.EndsWith("-wal") && !name.EndsWith("-shm"))
                copies.push_back(name);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(text.Contains(copies[0])) << text;
        const long long kept = ScalarOf(app.GetDatabase(), "SELECT COUNT(*) FROM Assets");
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, 3000);

        app.CloseDatabase(false);
        if (protectedFile)
            prompts.QueueText("pw");
        ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
        EXPECT_EQ(prompts.messages.size(), 1u) << "told once: " << Texts();
        app.CloseDatabase(false);
        for (const wxString& copy : found)
            wxRemoveFile(copy);
        wxRemoveFile(DataFile());
        prompts.messages.clear();
        CreateCurrentFile();
        ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
    }
}

// Items whose comments make the file larger than the open reads whole.
void AddLargeItems(CDaoDatabase& db) {
    db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500) "
               "INSERT INTO Assets (DescriptiveName, AssetNum, Comments) SELECT 'item ' || i, 'A' || i, "
               "printf('%.4000c', 'x') FROM n",
               dbFailOnError);
}

// Waits (without a fixed time) for the check beside the session to end.
bool WaitForBackgroundCheck(CDataFileApp& app) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (app.IsCheckingInBackground()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A file too large to be read whole at its open, damaged in its item table's pages (or an index's)
// while the program was closed: the open is not held up, the check beside the session finds the damage
// and offers the repair, and the repair keeps the damaged file and leaves a sound one.
TEST_F(CompactionTest, TableDamageOfALargeFileAfterACleanCloseIsFoundBesideTheSession) {
    AddLargeItems(*app.GetDatabase());
    app.CloseDatabase(false);
    ASSERT_GT(wxFileName::GetSize(DataFile()).GetValue(), 16u << 20);
    long long pageSize = 0;
    std::vector<std::pair<const char*, long long>> pages;
    {
        RawFile raw(DataFile());
        pageSize = raw.Scalar("PRAGMA page_size");
        pages = {
            {"the table's first page",
             raw.Scalar("SELECT rootpage FROM sqlite_schema WHERE name = 'Assets'")},
            {"a leaf in the middle", raw.Scalar("SELECT pageno FROM dbstat WHERE name = 'Assets' AND "
                                                "pagetype = 'leaf' ORDER BY path LIMIT 1 OFFSET 100")},
            {"a page of a long value", raw.Scalar("SELECT pageno FROM dbstat WHERE name = 'Assets' AND "
                                                  "pagetype = 'overflow' ORDER BY path LIMIT 1 OFFSET 3000")},
            // Met by no read of the table: the check beside the session walks the indexes too.
            {"a leaf of an index", raw.Scalar("SELECT pageno FROM dbstat WHERE name = (SELECT name FROM "
                                              "sqlite_schema WHERE type = 'index' AND tbl_name = 'Assets' "
                                              "ORDER BY rowid LIMIT 1) AND pagetype = 'leaf' ORDER BY path "
                                              "LIMIT 1 OFFSET 2")},
        };
    }
    const std::string sound = ReadFileBytes(DataFile());
    for (const auto& [what, page] : pages) {
        SCOPED_TRACE(what);
        ASSERT_GT(page, 1);
        {
            wxFFile out(DataFile(), "wb");
            ASSERT_EQ(out.Write(sound.data(), sound.size()), sound.size());
        }
        DamagePage(DataFile(), page, pageSize);
        ASSERT_NE(RawFile(DataFile()).Text("PRAGMA quick_check(1)"), "ok");

        ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
        EXPECT_TRUE(prompts.messages.empty()) << Texts();
        ASSERT_TRUE(WaitForBackgroundCheck(app));
        prompts.QueueAnswer(IDYES);
        EXPECT_TRUE(app.OfferRepairFoundInBackground());
        ASSERT_EQ(prompts.messages.size(), 1u) << Texts();
        EXPECT_TRUE(prompts.messages[0].text.Contains("is damaged")) << Texts();
        EXPECT_FALSE(app.OfferRepairFoundInBackground()) << "offered once";
        EXPECT_TRUE(app.RunRequestedRepair());
        EXPECT_EQ(RawFile(DataFile()).Text("PRAGMA integrity_check"), "ok");
        wxArrayString found;
        wxDir::GetAllFiles(DataFolder(), &found, "ASSETS.MDB.damaged-*", wxDIR_FILES);
        EXPECT_FALSE(found.empty()) << "the damaged file is kept";
        for (const wxString& copy : found)
            wxRemoveFile(copy);
        ExpectUsable();
        app.CloseDatabase(false);
        prompts.messages.clear();
    }
}

// A sound large file changed while the program was closed is checked beside the session, and
// nothing is said; a file closed while its check runs stops the check.
TEST_F(CompactionTest, ASoundLargeFileIsCheckedBesideTheSessionWithoutAWord) {
    AddLargeItems(*app.GetDatabase());
    app.CloseDatabase(false);
    for (const bool waitForTheVerdict : {true, false}) {
        SCOPED_TRACE(waitForTheVerdict ? "checked" : "closed while checked");
        // Written by another program while this one was closed: its seal is not the one kept.
        RawFile(DataFile()).Exec("UPDATE Assets SET DescriptiveName = 'changed' WHERE ID = 1");
        ASSERT_TRUE(app.OpenDataFile(false)) << Texts();
        if (waitForTheVerdict) {
            ASSERT_TRUE(WaitForBackgroundCheck(app));
            EXPECT_FALSE(app.OfferRepairFoundInBackground());
        }
        ExpectUsable();
        app.CloseDatabase(false);
        EXPECT_FALSE(app.IsCheckingInBackground());
        EXPECT_TRUE(prompts.messages.empty()) << Texts();
    }
}

} // namespace
