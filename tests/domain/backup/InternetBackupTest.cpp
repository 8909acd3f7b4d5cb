// The internet backup and restore against a real FTP server on 127.0.0.1 (pyftpdlib, TLS with a
// certificate made by the test): what arrives on the server and what comes back, the encrypted
// archive and its password, the FTP password kept as a secret only, the failures a user meets
// (a wrong password, a missing folder, a server without encryption, a certificate not trusted)
// with one message each and nothing uploaded, a cancel during a long transfer, the progress
// texts, and the update check.
#include "domain/backup/InternetBackup.h"
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "domain/backup/FtpProgress.h"
#include "domain/backup/RestoreBounds.h"
#include "domain/backup/UpdateCheck.h"
#include "tests/domain/backup/BackupFixture.h"
#include "tests/support/datafile/DataFileTemplate.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/net/FtpClient.h"
#include "platform/secrets/Secrets.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FtpTestServer.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using namespace backup_test;
using namespace testing_support;

namespace {

const char* const kFtpPassword = "s3cret pass";
const char* const kArchivePassword = "attic key 7";

struct ZipEntry {
    std::string name;
    bool aes256 = false;
};

// The entries of an archive with their encryption, read by libzip.
std::vector<ZipEntry> Entries(const wxString& path) {
    std::vector<ZipEntry> entries;
    int code = 0;
    zip_t* archive = zip_open(path.utf8_string().c_str(), ZIP_RDONLY, &code);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        entries.push_back({st.name, st.encryption_method == ZIP_EM_AES_256});
    }
    zip_discard(archive);
    return entries;
}

// An entry's bytes read with a password; empty when it does not open.
std::string EntryBytes(const wxString& path, const char* name, const char* password) {
    int code = 0;
    zip_t* archive = zip_open(path.utf8_string().c_str(), ZIP_RDONLY, &code);
    if (!archive)
        return std::string();
    std::string bytes;
    if (zip_file_t* in = zip_fopen_encrypted(archive, name, 0, password)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(in, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<size_t>(n));
        zip_fclose(in);
    }
    zip_discard(archive);
    return bytes;
}

class InternetBackupTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        env.Set("STOWLY_SECRETS_FILE", dir.File("config/stowly/secrets"));
    }

    // The settings of a server; its remote folder made unless told otherwise.
    void UseServer(const FtpTestServer& server, bool makeFolder = true, bool trustIt = true) {
        ASSERT_TRUE(server.IsRunning()) << server.Failure();
        core.WriteProfileString(wxString(), "InternetBackupHost", server.Host());
        core.WriteProfileString(wxString(), "InternetBackupUser", "backup-user");
        core.WriteProfileString(wxString(), "InternetBackupName", "Jane Doe");
        if (trustIt)
            core.WriteProfileString(wxString(), "InternetBackupCAFile", server.CaFile());
        if (makeFolder) {
            ASSERT_TRUE(wxFileName::Mkdir(RemoteFolder(server), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        }
    }
    wxString RemoteFolder(const FtpTestServer& server) const {
        return server.Root() + "/PublicFolder/Stowly2022Backups";
    }
    // The FTP password, then the backup password twice: what a first upload asks.
    void AnswerFirstUpload() {
        prompts.QueueText(kFtpPassword);
        prompts.QueueText(kArchivePassword);
        prompts.QueueText(kArchivePassword);
    }
    backup::CInternetBackup internet{program};
};

TEST_F(InternetBackupTest, TheUploadedArchiveIsEncryptedAndComesBackThroughTheRestore) {
    FtpTestServer server;
    UseServer(server);
    WriteFileBytes(images + "Asset1(1).jpg", "picture one");
    wxMkdir(images + "Sub");
    WriteFileBytes(images + "Sub/Asset9(1).jpg", "in a subfolder");
    // Files that other programs left in the documents folder stay out of the archive.
    WriteFileBytes(dir.File("Documents/ERRORLOG.TXT"), "someone else's log");
    WriteFileBytes(dir.File("Documents/CRASH.DMP"), "someone else's memory");
    AddLocation("Attic");
    AnswerFirstUpload();

    ASSERT_TRUE(internet.BackupToInternet()) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // What arrived: the one archive under its name (no work file left), its entries encrypted.
    EXPECT_EQ(Names(RemoteFolder(server)), std::vector<std::string>{"Jane Doe.zip"});
    const wxString remote = RemoteFolder(server) + "/Jane Doe.zip";
    const std::vector<ZipEntry> entries = Entries(remote);
    std::vector<std::string> names;
    for (const ZipEntry& entry : entries) {
        names.push_back(entry.name);
        EXPECT_TRUE(entry.aes256) << entry.name << " is not encrypted";
    }
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "ASSETS.MDB");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ASSETS.MDB", "Asset1(1).jpg", "Sub/Asset9(1).jpg"}));
    const std::string bytes = ReadFileBytes(remote);
    EXPECT_EQ(bytes.find("picture one"), std::string::npos);
    EXPECT_EQ(bytes.find("Attic"), std::string::npos);
    EXPECT_EQ(EntryBytes(remote, "Asset1(1).jpg", kArchivePassword), "picture one");
    EXPECT_EQ(EntryBytes(remote, "Asset1(1).jpg", "wrong"), "");
    // The local archive stays in the backup folder, the data file's copy does not.
    EXPECT_EQ(Names(backupFolder), std::vector<std::string>{"Jane Doe.zip"});

    // The passwords are secrets: kept in the private secrets file, nowhere in the settings.
    std::string kept;
    EXPECT_TRUE(secrets::LoadSecret(
        backup::InternetBackupSettings::FtpPasswordSecret("backup-user", server.Host()), kept));
    EXPECT_EQ(kept, kFtpPassword);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("config/stowly/secrets").utf8_string().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFileBytes(dir.File("config/stowly/secrets")).find(kFtpPassword), std::string::npos)
        << "not even the secrets file holds the password as text";
    const char* hive = std::getenv("STOWLY_USER_HIVE");
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(ReadFileBytes(wxString::FromUTF8(hive)).find(kFtpPassword), std::string::npos);
    EXPECT_EQ(server.Log().find(kFtpPassword), std::string::npos);

    // The data and the pictures change; the restore brings the backup's back.
    Run("DELETE FROM BrindleLocations WHERE LocationName = 'Attic'");
    wxRemoveFile(images + "Asset1(1).jpg");
    WriteFileBytes(images + "Asset5(1).jpg", "a later picture");
    wxRemoveFile(backupFolder + "Jane Doe.zip");
    prompts.textPrompts.clear();
    prompts.QueueText(kArchivePassword);

    ASSERT_TRUE(internet.RestoreFromInternet()) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << "two items or fewer: no question; " << Messages();
    ASSERT_EQ(prompts.textPrompts.size(), 1u) << "only the backup password is asked, the FTP one is kept";
    EXPECT_EQ(Locations("Attic"), 1);
    // The subfolder's picture comes back directly into the picture folder.
    EXPECT_EQ(ReadFileBytes(images + "Asset1(1).jpg"), "picture one");
    EXPECT_EQ(ReadFileBytes(images + "Asset9(1).jpg"), "in a subfolder");
    EXPECT_FALSE(wxFileExists(images + "Asset5(1).jpg"));
    EXPECT_TRUE(Db()->IsOpen());
}

TEST_F(InternetBackupTest, AWrongBackupPasswordRestoresNothing) {
    FtpTestServer server;
    UseServer(server);
    WriteFileBytes(images + "Asset1(1).jpg", "picture one");
    AddLocation("Attic");
    AnswerFirstUpload();
    ASSERT_TRUE(internet.BackupToInternet()) << Messages();
    Run("DELETE FROM BrindleLocations WHERE LocationName = 'Attic'");
    WriteFileBytes(images + "Asset1(1).jpg", "changed");

    prompts.QueueText("not the password");
    prompts.QueueTextCancel();
    EXPECT_FALSE(internet.RestoreFromInternet());
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<wxString>{"This password does not open the internet backup Jane Doe.zip."});
    EXPECT_EQ(Locations("Attic"), 0);
    EXPECT_EQ(ReadFileBytes(images + "Asset1(1).jpg"), "changed");
    EXPECT_TRUE(Db()->IsOpen());
}

// An archive from the server is restored only when every file in it is encrypted with AES (whose
// authentication code the restore checks) under the password the user types: a plain archive, one
// with a plain picture beside encrypted files, the old ZIP encryption without authentication, or
// an encrypted entry changed on the way restores nothing, and a plain one asks no password first.
TEST_F(InternetBackupTest, OnlyAnArchiveEncryptedAndAuthenticatedUnderThePasswordIsRestored) {
    WriteFileBytes(images + "Asset1(1).jpg", "mine");
    const wxString crafted = dir.File("crafted.mdb");
    CopyCurrentDataFile(crafted);
    RawFile(crafted).Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Intruder', 0)");
    const std::string data = ReadFileBytes(crafted);
    struct Entry {
        const char* name;
        std::string bytes;
        zip_uint16_t method; // ZIP_EM_NONE, ZIP_EM_TRAD_PKWARE or ZIP_EM_AES_256
    };
    const auto make = [&](const wxString& path, const std::vector<Entry>& entries) {
        int code = 0;
        zip_t* archive = zip_open(path.utf8_string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const Entry& entry : entries) {
            zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            const zip_int64_t index = zip_file_add(archive, entry.name, source, ZIP_FL_ENC_RAW);
            ASSERT_GE(index, 0);
            // Stored as they are, so that the test knows where the data file's bytes lie.
            ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
            if (entry.method != ZIP_EM_NONE) {
                ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), entry.method,
                                                  kArchivePassword),
                          0);
            }
        }
        ASSERT_EQ(zip_close(archive), 0);
    };
    const wxString notEncrypted = "The internet backup Jane Doe.zip is not encrypted with a backup password";
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool flipAByteOfTheData;
        bool asksPassword;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a plain archive", {{"Asset1(1).jpg", "theirs", ZIP_EM_NONE}, {"ASSETS.MDB", data, ZIP_EM_NONE}}, false,
         false, notEncrypted.c_str()},
        {"a plain picture beside encrypted files",
         {{"Asset1(1).jpg", "theirs", ZIP_EM_NONE}, {"ASSETS.MDB", data, ZIP_EM_AES_256}}, false, false,
         notEncrypted.c_str()},
        {"the old ZIP encryption",
         {{"Asset1(1).jpg", "theirs", ZIP_EM_TRAD_PKWARE}, {"ASSETS.MDB", data, ZIP_EM_TRAD_PKWARE}}, false, false,
         notEncrypted.c_str()},
        {"an encrypted data file changed on the way",
         {{"Asset1(1).jpg", "theirs", ZIP_EM_AES_256}, {"ASSETS.MDB", data, ZIP_EM_AES_256}}, true, true,
         "could not be read, so nothing was restored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString zip = dir.File("Jane Doe.zip");
        make(zip, c.entries);
        if (c.flipAByteOfTheData) {
            // A byte in the middle of the data file's encrypted bytes (its entry comes last).
            std::string bytes = ReadFileBytes(zip);
            const size_t central = bytes.rfind("PK\x01\x02");
            ASSERT_NE(central, std::string::npos);
            bytes[central - data.size() / 2] ^= 0x20;
            WriteFileBytes(zip, bytes);
        }
        prompts.messages.clear();
        prompts.textPrompts.clear();
        if (c.asksPassword)
            prompts.QueueText(kArchivePassword);
        EXPECT_FALSE(internet.ExtractInternetBackupZip(zip));
        EXPECT_EQ(prompts.textPrompts.size(), c.asksPassword ? 1u : 0u);
        ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.Contains(c.message)) << Messages();
        EXPECT_EQ(Locations("Intruder"), 0);
        EXPECT_EQ(ReadFileBytes(images + "Asset1(1).jpg"), "mine");
        EXPECT_TRUE(Db()->IsOpen());
    }
    // The same archive whole, under the password, is restored.
    const wxString zip = dir.File("Jane Doe.zip");
    make(zip, {{"Asset1(1).jpg", "theirs", ZIP_EM_AES_256}, {"ASSETS.MDB", data, ZIP_EM_AES_256}});
    prompts.messages.clear();
    prompts.QueueText(kArchivePassword);
    EXPECT_TRUE(internet.ExtractInternetBackupZip(zip)) << Messages();
    EXPECT_EQ(Locations("Intruder"), 1);
    EXPECT_EQ(ReadFileBytes(images + "Asset1(1).jpg"), "theirs");
}

// With more than two items the restore asks first (string 279) and makes a safety backup; with
// two or fewer it asks nothing and makes none.
TEST_F(InternetBackupTest, MoreThanTwoItemsAreAskedForAndBackedUpFirst) {
    FtpTestServer server;
    UseServer(server);
    AnswerFirstUpload();
    ASSERT_TRUE(internet.BackupToInternet()) << Messages();
    auto safetyBackups = [&] {
        int count = 0;
        for (const std::string& name : Names(backupFolder))
            count += name.rfind("Backup_", 0) == 0;
        return count;
    };
    for (int items : {2, 3}) {
        SCOPED_TRACE(items);
        Run("DELETE FROM Assets");
        for (int i = 0; i < items; ++i)
            Run(wxString::Format("INSERT INTO Assets (DescriptiveName) VALUES ('Item %d')", i));
        prompts.messages.clear();
        const int before = safetyBackups();
        // Asked: No ends the restore with the downloaded file kept and nothing changed.
        if (items > 2) {
            prompts.QueueAnswer(IDNO);
            EXPECT_FALSE(internet.RestoreFromInternet());
            ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
            EXPECT_TRUE(
                prompts.messages[0].text.StartsWith("This operation will backup your current Stowly data"));
            EXPECT_TRUE(wxFileExists(backupFolder + "Jane Doe.zip"));
            EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), items);
            prompts.messages.clear();
            prompts.QueueAnswer(IDYES);
        }
        prompts.QueueText(kArchivePassword);
        EXPECT_TRUE(internet.RestoreFromInternet()) << Messages();
        EXPECT_EQ(prompts.messages.size(), items > 2 ? 1u : 0u) << Messages();
        EXPECT_EQ(safetyBackups(), before + (items > 2 ? 1 : 0));
        EXPECT_EQ(Scalar("SELECT count(*) FROM Assets"), 0) << "the backup's data is in place";
    }
}

TEST_F(InternetBackupTest, ASecondArchiveNeverHoldsTheFirst) {
    // The backup folder inside the picture folder: the walk of the pictures meets the archive.
    core.SetBackupDirectory(images + "Backups/");
    wxMkdir(images + "Backups");
    core.WriteProfileString(wxString(), "InternetBackupName", "Jane Doe");
    WriteFileBytes(images + "Asset1(1).jpg", "picture one");
    wxString first, second;
    ASSERT_TRUE(internet.BuildInternetBackupZip(first, kArchivePassword)) << Messages();
    ASSERT_TRUE(internet.BuildInternetBackupZip(second, kArchivePassword)) << Messages();
    EXPECT_EQ(first, second) << "the next archive replaces the earlier one";
    std::vector<std::string> names;
    for (const ZipEntry& entry : Entries(second))
        names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ASSETS.MDB", "Asset1(1).jpg"}));
}

// Each failure: one message, nothing on the server, the command ends.
TEST_F(InternetBackupTest, FailuresAreToldOnceAndUploadNothing) {
    struct Case {
        const char* what;
        bool tls, makeFolder, trustIt;
        const char* ftpPassword;
        const char* message; // a part of the one message
    };
    const Case cases[] = {
        {"a wrong FTP password", true, true, true, "wrong",
         "refused the user name backup-user or its password"},
        {"a missing remote folder", true, false, true, kFtpPassword,
         "The folder /PublicFolder/Stowly2022Backups does not exist on the server"},
        {"a certificate of an authority not trusted", true, true, false, kFtpPassword,
         "The encrypted connection to the server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpTestServer server(FtpServerOptions{c.tls});
        core.WriteProfileString(wxString(), "InternetBackupCAFile", wxString());
        UseServer(server, c.makeFolder, c.trustIt);
        prompts.messages.clear();
        prompts.texts.clear();
        prompts.QueueText(c.ftpPassword);
        prompts.QueueText(kArchivePassword);
        prompts.QueueText(kArchivePassword);
        EXPECT_FALSE(internet.BackupToInternet());
        ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
        EXPECT_NE(prompts.messages[0].text.Find(c.message), wxNOT_FOUND) << Messages();
        EXPECT_TRUE(prompts.messages[0].text.EndsWith("\r\n"));
        EXPECT_EQ(prompts.messages[0].text.Find(kFtpPassword), wxNOT_FOUND);
        EXPECT_TRUE(Names(server.Root() + "/PublicFolder/Stowly2022Backups").empty());
        std::string kept;
        EXPECT_FALSE(
            c.ftpPassword != std::string(kFtpPassword) &&
            secrets::LoadSecret(
                backup::InternetBackupSettings::FtpPasswordSecret("backup-user", server.Host()), kept))
            << "a refused password is not kept";
        secrets::RemoveSecret(
            backup::InternetBackupSettings::FtpPasswordSecret("backup-user", server.Host()));
        EXPECT_EQ(core.GetProfileInt(wxString(), "InternetBackupAskSettings", 0), 1)
            << "the settings are offered again next time";
        core.WriteProfileInt(wxString(), "InternetBackupAskSettings", 0);
    }
}

TEST_F(InternetBackupTest, AfterAServerThatIsNotThereTheSettingsAreOfferedAgain) {
    FtpTestServer server;
    UseServer(server);
    core.WriteProfileString(wxString(), "InternetBackupHost", "127.0.0.1:1");
    AnswerFirstUpload();
    EXPECT_FALSE(internet.BackupToInternet());
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("Cannot connect to the server 127.0.0.1:1"))
        << Messages();

    // The next command asks host, user and name (as they are) before anything else.
    prompts.messages.clear();
    prompts.textPrompts.clear();
    prompts.QueueText(server.Host());
    prompts.QueueText("backup-user");
    prompts.QueueText("Jane Doe.zip");
    prompts.QueueText(kFtpPassword);
    EXPECT_TRUE(internet.BackupToInternet()) << Messages();
    ASSERT_EQ(prompts.textPrompts.size(), 4u);
    EXPECT_TRUE(prompts.textPrompts[0].StartsWith("The FTP server of your internet backup"));
    EXPECT_EQ(core.GetProfileString(wxString(), "InternetBackupHost"), server.Host());
    EXPECT_EQ(core.GetProfileString(wxString(), "InternetBackupName"), "Jane Doe") << "\".zip\" is added";
    EXPECT_EQ(Names(RemoteFolder(server)), std::vector<std::string>{"Jane Doe.zip"});
    EXPECT_EQ(core.GetProfileInt(wxString(), "InternetBackupAskSettings", 0), 0);
}

TEST_F(InternetBackupTest, PlainFtpOnlyAfterTheWarningAndOnlyForThatServer) {
    FtpTestServer server(FtpServerOptions{false});
    UseServer(server);
    AnswerFirstUpload();
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(internet.BackupToInternet());
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_NE(prompts.messages[0].text.Find("offers no encrypted connection"), wxNOT_FOUND);
    EXPECT_TRUE(Names(RemoteFolder(server)).empty());
    EXPECT_EQ(core.GetProfileString(wxString(), "InternetBackupPlainFtpHost"), "");

    prompts.messages.clear();
    prompts.QueueText(kFtpPassword);
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(internet.BackupToInternet()) << Messages();
    EXPECT_EQ(prompts.messages.size(), 1u) << "the warning only: " << Messages();
    EXPECT_EQ(Names(RemoteFolder(server)), std::vector<std::string>{"Jane Doe.zip"});
    EXPECT_EQ(core.GetProfileString(wxString(), "InternetBackupPlainFtpHost"), server.Host());

    // Once allowed for this server, no more question.
    prompts.messages.clear();
    EXPECT_TRUE(internet.BackupToInternet()) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// A Yes to plain FTP lasts only while the server offers no TLS: a server that offers it again
// takes the Yes back, so that a later connection stripped of TLS is asked about again.
TEST_F(InternetBackupTest, AServerThatOffersTlsAgainTakesBackTheYesToPlainFtp) {
    FtpTestServer server;
    UseServer(server);
    core.WriteProfileString(wxString(), "InternetBackupPlainFtpHost", server.Host());
    AnswerFirstUpload();
    ASSERT_TRUE(internet.BackupToInternet()) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(core.GetProfileString(wxString(), "InternetBackupPlainFtpHost"), "");

    // The same name without TLS now: the question comes, and No sends nothing.
    FtpTestServer plain(FtpServerOptions{false});
    ASSERT_TRUE(plain.IsRunning()) << plain.Failure();
    ASSERT_TRUE(wxFileName::Mkdir(RemoteFolder(plain), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    core.WriteProfileString(wxString(), "InternetBackupHost", plain.Host());
    prompts.QueueText(kFtpPassword);
    prompts.QueueAnswer(IDNO);
    EXPECT_FALSE(internet.BackupToInternet());
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_NE(prompts.messages[0].text.Find("offers no encrypted connection"), wxNOT_FOUND);
    EXPECT_TRUE(Names(RemoteFolder(plain)).empty());
    EXPECT_EQ(plain.Log().find("PASS"), std::string::npos) << "no password went to it";
}

// The download of a backup stops at what the backup folder's disk can take and leaves nothing.
TEST_F(InternetBackupTest, ADownloadLargerThanTheDiskTakesIsRefused) {
    FtpTestServer server;
    UseServer(server);
    WriteFileBytes(images + "Asset1(1).jpg", "picture one");
    AnswerFirstUpload();
    ASSERT_TRUE(internet.BackupToInternet()) << Messages();
    wxRemoveFile(backupFolder + "Jane Doe.zip");
    AddLocation("Later");
    prompts.messages.clear();
    struct SmallDisk : backup::RestoreFileSystem {
        std::uint64_t FreeBytesAt(const wxString&) override { return backup::RestoreBounds::kReserve + 1000; }
    } smallDisk;
    const bool restored = backup::CInternetBackup(program, smallDisk).RestoreFromInternet();
    EXPECT_FALSE(restored);
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_TRUE(prompts.messages[0].text.Contains("is larger than")) << Messages();
    EXPECT_FALSE(wxFileExists(backupFolder + "Jane Doe.zip"));
    EXPECT_FALSE(wxFileExists(backupFolder + "Jane Doe.zip.part"));
    EXPECT_EQ(Locations("Later"), 1);
}

// Cancels once a given number of bytes has gone; keeps when it asked.
class CancelAfter : public net::IFtpProgress {
public:
    explicit CancelAfter(std::int64_t bytes) : m_bytes(bytes) {}
    void AbortCheck(bool& abort) override {
        if (m_cancelled)
            abort = true;
    }
    void UploadRate(std::int64_t byteCount, std::uint32_t) override { Moved(byteCount); }
    void DownloadRate(std::int64_t byteCount, std::uint32_t) override { Moved(byteCount); }
    bool cancelledAt() const { return m_cancelled; }
    std::chrono::steady_clock::time_point when;

private:
    void Moved(std::int64_t byteCount) {
        if (!m_cancelled && byteCount >= m_bytes) {
            m_cancelled = true;
            when = std::chrono::steady_clock::now();
        }
    }
    std::int64_t m_bytes;
    bool m_cancelled = false;
};

TEST_F(InternetBackupTest, CancelStopsALargeTransferWithinASecond) {
    // 2 MB per second: 40 MB would take 20 seconds.
    FtpServerOptions options;
    options.tls = false;
    options.rateLimit = 2 << 20;
    FtpTestServer server(options);
    ASSERT_TRUE(server.IsRunning()) << server.Failure();
    ASSERT_TRUE(wxFileName::Mkdir(RemoteFolder(server), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString large = dir.File("large.zip");
    WriteFileBytes(large, std::string(40 << 20, 'x'));
    WriteFileBytes(RemoteFolder(server) + "/large.zip", "the earlier backup");

    for (bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        if (!upload)
            WriteFileBytes(RemoteFolder(server) + "/large.zip", std::string(40 << 20, 'y'));
        net::CFtpClient client;
        CancelAfter progress(1 << 20);
        client.SetHostname(server.Host());
        client.SetUsername("backup-user");
        client.SetPassword(kFtpPassword);
        client.SetAllowPlain(true);
        client.SetEventCallbackObject(&progress);
        ASSERT_TRUE(client.Connect()) << client.LastErrorText();
        EXPECT_FALSE(client.WasEncrypted());
        ASSERT_TRUE(client.ChangeRemoteDir("\\PublicFolder\\Stowly2022Backups")) << client.LastErrorText();
        const bool done =
            upload ? client.PutFile(large, "large.zip") : client.GetFile("large.zip", dir.File("got.zip"));
        const auto end = std::chrono::steady_clock::now();
        EXPECT_FALSE(done);
        ASSERT_TRUE(progress.cancelledAt());
        EXPECT_EQ(client.LastFailure(), net::CFtpClient::Failure::Cancelled);
        EXPECT_EQ(client.LastErrorText(), "The transfer was cancelled.");
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(end - progress.when).count(), 1000);
        if (upload)
            EXPECT_EQ(ReadFileBytes(RemoteFolder(server) + "/large.zip"), "the earlier backup")
                << "a cancelled upload leaves the earlier backup as it was";
        else
            EXPECT_FALSE(wxFileExists(dir.File("got.zip")) || wxFileExists(dir.File("got.zip.part")));
    }
}

TEST(FtpProgressTexts, RatesAreInWholeKilobytes) {
    struct Case {
        const char* verb;
        std::int64_t bytes;
        std::uint32_t rate;
        const char* text;
    };
    const Case cases[] = {
        {"Uploaded", 1536000, 87040, "Uploaded: 1500kb at: 85kb per second"},
        {"Uploaded", 1023, 1023, "Uploaded: 0kb at: 0kb per second"},
        {"Downloaded", 2047, 1024, "Downloaded: 1kb at: 1kb per second"},
        {"Downloaded", 5LL << 40, 4294967295u, "Downloaded: 5368709120kb at: 4194303kb per second"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backup::MyFtpProgress::RateText(c.verb, c.bytes, c.rate), c.text);
}

TEST_F(InternetBackupTest, TheUpdateCheckStartsTheUpdaterWhenItIsThere) {
    // The default: the updater's name beside the program file.
    EXPECT_EQ(backup::UpdaterPath(core), CAppCore::GetProgramFolder() + "/CheckForUpdate_Stowly2022");

    const wxString updater = dir.File("updates/CheckForUpdate_Stowly2022");
    core.WriteProfileString(wxString(), "UpdaterProgram", updater);
    EXPECT_FALSE(backup::CheckForUpdates(core)) << "missing";
    wxMkdir(dir.File("updates"));
    WriteFileBytes(updater, "#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n");
    EXPECT_FALSE(backup::CheckForUpdates(core)) << "not a program (not executable)";
    ::chmod(updater.utf8_string().c_str(), 0755);
    EXPECT_TRUE(backup::CheckForUpdates(core));
    for (int i = 0; i < 200 && !wxFileExists(dir.File("updates/marker")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(ReadFileBytes(dir.File("updates/marker")), "started\n");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
