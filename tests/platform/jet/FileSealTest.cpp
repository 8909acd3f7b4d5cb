// The seal of a closed data file: it stays while nothing writes the file, and every kind of
// change the file can meet while the program is closed breaks it, also one that puts the file's
// size and modification time back as they were.
#include "FileTestHelpers.h"
#include "platform/jet/FileSeal.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace filetest;
using testing_support::TempDir;

namespace {

// Makes a fresh closed data file for each case, takes its seal, applies one change and compares
// the seal read afterwards with the first. MakeClosedFile fills table T with 2000 rows and closes
// the connection before it returns the path, because the seal is asked of a closed file. The case
// table pairs each change with whether it must break the seal: opening and reading must not, the
// other four must.
wxString MakeClosedFile(const TempDir& dir, const wxString& name) {
    const wxString path = dir.File(name);
    auto c = jet::Connection::Open(path, Creating());
    Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)");
    Exec(*c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO T (Name) SELECT printf('row %05d', i) FROM n");
    c->Close();
    return path;
}

// Puts the file's access and modification times back to what they were.
void RestoreTimes(const wxString& path, const struct stat& before) {
    // utimensat takes the access time first and the modification time second, both down to the
    // nanosecond.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.utf8_string().c_str(), times, 0), 0);
}

} // namespace

TEST(FileSealTest, ReadingAFileKeepsItsSealAndEveryChangeBreaksIt) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const wxString& path)> change;
        bool breaks;
    } cases[] = {
        {"opened and read", [](const wxString& path) {
             // The count of 2000 shows that the table really was read, not just that the file was
             // opened.
             auto c = jet::Connection::Open(path);
             EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T"), 2000);
             c->Close();
         }, false},
        {"a row written through SQLite", [](const wxString& path) {
             auto c = jet::Connection::Open(path);
             Exec(*c, "UPDATE T SET Name = 'changed' WHERE ID = 7");
             c->Close();
         }, true},
        {"bytes overwritten, size and times put back", [](const wxString& path) {
             // The times must be taken before WriteAll, which moves them.
             struct stat before;
             ASSERT_EQ(::stat(path.utf8_string().c_str(), &before), 0);
             std::string bytes = ReadAll(path);
             // XOR with a non-zero value is certain to change the byte, while the length stays the
             // same.
             bytes[bytes.size() - 100] ^= 0x5A;
             WriteAll(path, bytes);
             RestoreTimes(path, before);
         }, true},
        {"replaced by a copy of itself", [](const wxString& path) {
             // The rename puts a different file with equal bytes under the old path.
             const wxString copy = path + ".copy";
             WriteAll(copy, ReadAll(path));
             ASSERT_EQ(::rename(copy.utf8_string().c_str(), path.utf8_string().c_str()), 0);
         }, true},
        {"given a second name", [](const wxString& path) {
             // A hard link leaves content, size and modification time alone and only raises the
             // link count.
             ASSERT_EQ(::link(path.utf8_string().c_str(), (path + ".kept").utf8_string().c_str()), 0);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = MakeClosedFile(dir, wxString("Assets-") + c.name + ".mdb");
        const wxString seal = jet::SealOfClosedFile(path);
        // Checked first, since two empty seals would compare as equal below.
        ASSERT_FALSE(seal.empty());
        EXPECT_EQ(jet::FileSealOf(path), seal);
        c.change(path);
        if (c.breaks)
            EXPECT_NE(jet::FileSealOf(path), seal);
        else
            EXPECT_EQ(jet::FileSealOf(path), seal);
    }
    // A missing file gives an empty seal, not an exception.
    EXPECT_TRUE(jet::FileSealOf(dir.File("missing.mdb")).empty());
    EXPECT_TRUE(jet::SealOfClosedFile(dir.File("missing.mdb")).empty());
}
