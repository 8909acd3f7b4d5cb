// The column-settings file: its bytes against a fixture built by hand from the format, both
// directions; defaults for a missing file; damaged files replaced by the defaults with a message
// and never half read; sharing of columns across arrays.
#include "domain/columns/HeaderMgr.h"
#include "platform/archive/ArchiveFile.h"
#include "tests/domain/columns/ColumnTestDoubles.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>

namespace {

using columns_test::IdsOf;
using columns_test::TestHost;
using Bytes = std::vector<std::uint8_t>;

void Word(Bytes& b, std::uint16_t w) {
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}

void Text(Bytes& b, const std::string& ascii) {
    b.insert(b.end(), {0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(ascii.size())});
    for (char c : ascii) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(0);
    }
}

// The fields of one column: heading id, width, column id, sort state, field, default sort order,
// the reserved word and three reserved values, report variable.
void ColumnFields(Bytes& b, std::uint16_t heading, std::uint16_t width, std::uint16_t id, std::uint16_t state,
                  const std::string& field, const std::string& reportVariable) {
    Word(b, heading);
    Word(b, width);
    Word(b, id);
    Word(b, state);
    Text(b, field);
    Word(b, 1);
    Word(b, 0);
    b.insert(b.end(), 12, 0);
    Text(b, reportVariable);
}

void ClassRecord(Bytes& b, std::uint16_t schema = 0x10, const std::string& name = "CColumnInfo") {
    Word(b, 0xFFFF);
    Word(b, schema);
    Word(b, static_cast<std::uint16_t>(name.size()));
    for (char c : name)
        b.push_back(static_cast<std::uint8_t>(c));
}

// A settings file: the item list of a location (array 1) holds "Asset Num." and "Description",
// the print columns of the item lists (array 2) hold "Asset Num." again; the other 37 arrays are
// empty.
Bytes SettingsFixture(std::uint16_t schema = 0x10, const std::string& className = "CColumnInfo") {
    Bytes b;
    Word(b, 2);
    ClassRecord(b, schema, className);
    ColumnFields(b, 755, 81, 61, 2, "AssetNum", "Asset.AssetNum");
    Word(b, 0x8001);
    ColumnFields(b, 722, 170, 23, 0, "DescriptiveName", "Asset.Description");
    Word(b, 1);
    Word(b, 0x0002);
    for (int array = 3; array <= 39; ++array)
        Word(b, 0);
    return b;
}

void WriteFile(const wxString& path, const Bytes& bytes) {
    wxFile file(path, wxFile::write);
    ASSERT_TRUE(file.IsOpened());
    file.Write(bytes.data(), bytes.size());
}

Bytes ReadFile(const wxString& path) {
    Bytes bytes;
    archive::FileError error{};
    EXPECT_TRUE(archive::ReadWholeFile(path, bytes, error)) << path;
    return bytes;
}

// The counts of the file's 39 arrays, read back through the archive.
std::vector<std::size_t> ArrayCounts(const Bytes& bytes) {
    archive::Archive ar(bytes.data(), bytes.size());
    std::vector<std::size_t> counts;
    for (int i = 0; i < 39; ++i) {
        counts.push_back(ar.ReadCount());
        for (std::size_t j = 0; j < counts.back(); ++j)
            ar.ReadObject(CColumnInfo::GetThisClass());
    }
    EXPECT_EQ(ar.GetPosition(), bytes.size());
    return counts;
}

TEST(ColumnSettingsFile, AFileIsReadAndWrittenByteForByte) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    CHeaderMgr mgr(host);
    const Bytes fixture = SettingsFixture();
    WriteFile(host.SettingsFile(), fixture);
    ASSERT_TRUE(mgr.LoadColumnSettings());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(mgr.GetSettingsFilePath(), host.SettingsFile());

    EXPECT_EQ(IdsOf(mgr.GetColumnArray(1)), (std::vector<int>{61, 23}));
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(33)), (std::vector<int>{61}));
    // The arrays hold exactly what the file holds: the dealers list is empty, no defaults.
    EXPECT_TRUE(mgr.GetColumnArray(20)->empty());
    // One object for both arrays, new and apart from the master table's.
    CColumnInfo* asset = mgr.GetColumnAt(1, 0);
    EXPECT_EQ(mgr.GetColumnAt(33, 0), asset);
    EXPECT_NE(asset, mgr.GetMasterColumn(61));
    EXPECT_EQ(asset->GetWidth(), 81);
    EXPECT_EQ(asset->GetSortState(), 2);
    EXPECT_EQ(asset->GetReportVariable(), "Asset.AssetNum");
    // Arrays the file does not keep hold their construction's columns.
    EXPECT_EQ(mgr.GetColumnArray(8)->size(), 9u);

    ASSERT_TRUE(mgr.SaveColumnSettings());
    EXPECT_EQ(ReadFile(host.SettingsFile()), fixture);
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(host.documents.File("Stowly"), &files), 1u);
}

// The temporary files of saves that were killed go at the next start: those of a process that
// has ended, and those of earlier versions once they are a minute old. A running writer's stays,
// and so does every other file.
TEST(ColumnSettingsFile, TemporaryFilesOfKilledSavesGoAtTheNextStart) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const wxString file = host.SettingsFile();
    wxMkdir(host.documents.File("Stowly"));
    struct Case {
        wxString name;
        bool removed;
        bool old = false;
    } cases[] = {
        {file + "." + std::to_string(ended) + "-a1B2c3", true},
        {file + "." + std::to_string(::getppid()) + "-q1w2e3", false}, // its writer still runs
        {file + ".Zz9Yy8", true, true},
        {file + ".Zz9Yy7", false}, // an earlier version's, maybe still being written
        {file + ".bak", false},
        {file + "." + std::to_string(ended) + "-a1B2c3-notes", false},
    };
    for (const Case& c : cases) {
        WriteFile(c.name, Bytes{1, 2, 3});
        if (c.old) {
            const timeval twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
            ASSERT_EQ(::utimes(c.name.fn_str(), twoMinutesAgo), 0);
        }
    }
    CHeaderMgr mgr(host);
    ASSERT_TRUE(mgr.LoadColumnSettings());
    for (const Case& c : cases)
        EXPECT_EQ(wxFileExists(c.name), !c.removed) << c.name;
}

TEST(ColumnSettingsFile, WithoutAFileTheDefaultsAreUsedAndSavedWithSharedColumnsWrittenOnce) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    CHeaderMgr mgr(host);
    EXPECT_FALSE(mgr.DeleteSettingsFile());
    ASSERT_TRUE(mgr.LoadColumnSettings());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(mgr.GetColumnArray(1)->size(), 31u);
    ASSERT_TRUE(mgr.SaveColumnSettings());

    const Bytes bytes = ReadFile(host.SettingsFile());
    const std::vector<std::size_t> counts = ArrayCounts(bytes);
    ASSERT_EQ(counts.size(), 39u);
    EXPECT_EQ(counts[0], 31u);
    EXPECT_EQ(counts[6], 0u);
    EXPECT_EQ(counts[7], 13u); // dealers
    EXPECT_EQ(counts[8], 14u); // customers
    // The first column carries the class record, the next new one the class number.
    const Bytes head = {0x1F, 0x00, 0xFF, 0xFF, 0x10, 0x00, 0x0B, 0x00, 'C', 'C',
                        'o',  'l',  'u',  'm',  'n',  'I',  'n',  'f',  'o'};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head);

    // Reloaded, the lists that shared a definition share one object again.
    CHeaderMgr next(host);
    ASSERT_TRUE(next.LoadColumnSettings());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(IdsOf(next.GetColumnArray(4)), IdsOf(mgr.GetColumnArray(4)));
    CColumnInfo* description = next.GetColumnAt(24, 0);
    EXPECT_EQ(next.GetColumnAt(33, 0), description);
    EXPECT_EQ(next.GetColumnAt(20, 0), description);
    description->SetWidth(211);
    EXPECT_EQ(next.GetColumnAt(22, 0)->GetWidth(), 211);
    EXPECT_EQ(next.GetMasterColumn(23)->GetWidth(), 170);
    // Copies stay apart.
    EXPECT_NE(next.GetColumnAt(1, 0), next.GetColumnAt(4, 0));
    EXPECT_EQ(next.GetSortColumnIndex(1), 7);
    EXPECT_EQ(next.GetSortOrder(1), 2);

    EXPECT_TRUE(next.DeleteSettingsFile());
    EXPECT_FALSE(wxFileExists(host.SettingsFile()));
}

TEST(ColumnSettingsFile, DamagedFilesGiveTheDefaultsAndAMessage) {
    Bytes cutShort = SettingsFixture();
    cutShort.resize(cutShort.size() - 30);
    Bytes foreignReference = SettingsFixture();
    foreignReference[foreignReference.size() - 2 * 37 - 2] = 0x05; // array 2 refers to number 5
    Bytes nullEntry = SettingsFixture();
    nullEntry[nullEntry.size() - 2 * 37 - 2] = 0x00;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"zero length", {}, "%1 ends before all of its contents could be read."},
        {"cut short", cutShort, "%1 ends before all of its contents could be read."},
        {"another schema", SettingsFixture(0x11), "%1 holds objects of another version of the program."},
        {"another class", SettingsFixture(0x10, "CColumnInfX"), "%1 contained an unexpected object."},
        {"unknown number", foreignReference, "%1 has a bad format."},
        {"empty entry", nullEntry, "%1 has a bad format."},
    };
    for (const Case& c : cases) {
        TestHost host;
        testing_support::RecordingPrompts prompts;
        CHeaderMgr mgr(host);
        WriteFile(host.SettingsFile(), c.bytes);
        EXPECT_TRUE(mgr.LoadColumnSettings()) << c.what;
        wxString expected = wxString(c.message);
        expected.Replace("%1", host.SettingsFile());
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages[0].text, expected + "\n\nThe default column layouts are used instead.")
            << c.what;
        EXPECT_FALSE(wxFileExists(host.SettingsFile())) << c.what;
        // Nothing of the file: the defaults.
        EXPECT_EQ(mgr.GetColumnArray(1)->size(), 31u) << c.what;
        EXPECT_EQ(mgr.GetColumnArray(20)->size(), 13u) << c.what;
    }
}

class UndeletableFiles : public CHeaderMgr {
public:
    explicit UndeletableFiles(ColumnLayoutHost& host) : CHeaderMgr(host) {}

protected:
    bool RemoveFile(const wxString&) override { return false; }
};

TEST(ColumnSettingsFile, ADamagedFileThatCannotBeDeletedIsNamed) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    UndeletableFiles mgr(host);
    WriteFile(host.SettingsFile(), SettingsFixture(0x11));
    EXPECT_TRUE(mgr.LoadColumnSettings());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "The Stowly column settings file: '" + host.SettingsFile() +
                                            "' is corrupt, please exit Stowly, delete this file and then run "
                                            "the program again");
    EXPECT_EQ(mgr.GetColumnArray(1)->size(), 31u);
    EXPECT_FALSE(mgr.DeleteSettingsFile());
}

TEST(ColumnSettingsFile, UnreadableAndUnwritablePlaces) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    CHeaderMgr mgr(host);
    // A folder in the file's place cannot be read as the file.
    ASSERT_TRUE(wxMkdir(host.SettingsFile()));
    EXPECT_TRUE(mgr.LoadColumnSettings());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Access to " + host.SettingsFile() +
                                            " was denied.\n\nThe default column layouts are used instead.");
    EXPECT_EQ(mgr.GetColumnArray(1)->size(), 31u);
    // Nor can it be replaced: the failure is told and nothing is left behind.
    EXPECT_FALSE(mgr.SaveColumnSettings());
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_TRUE(wxDirExists(host.SettingsFile()));
    ASSERT_TRUE(wxRmdir(host.SettingsFile()));
    // Without the product folder the file cannot be created: false, and no message.
    ASSERT_TRUE(wxRmdir(host.documents.File("Stowly")));
    EXPECT_FALSE(mgr.SaveColumnSettings());
    EXPECT_EQ(prompts.messages.size(), 2u);
    EXPECT_FALSE(wxFileExists(host.SettingsFile()));
}

} // namespace
