// The list print font file: absent on a first run, the 92 bytes of a font description after a
// font was chosen, read back at the next start-up; short files make no font.
#include "domain/printing/PrintFontFile.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>

namespace {

// dir is declared before env, so it is built first and destroyed last: the directory outlives the
// object that set the variable. gtest makes a new fixture for each test, so no test finds a font
// file left by another.
class PrintFontFileTest : public ::testing::Test {
protected:
    PrintFontFileTest() { env.Set("XDG_DOCUMENTS_DIR", dir.Path()); }
    testing_support::TempDir dir;
    testing_support::EnvScope env;
};

TEST_F(PrintFontFileTest, FirstRunHasNoFileAndWritesNone) {
    CPrintFontStore store;
    // A missing file is not a failure: the load answers 1 here but 0 for the short file further
    // down, so it takes GetPrintFont to tell whether there is a font.
    EXPECT_EQ(store.LoadPrintFontFile(), 1);
    EXPECT_EQ(store.GetPrintFont(), nullptr);
    EXPECT_EQ(store.GetPrintFace(), "") << "the page keeps its own face";
    EXPECT_EQ(store.SavePrintFontFile(), 0);
    EXPECT_FALSE(wxFileName::FileExists(CPrintFontStore::GetFilePath()));
}

TEST_F(PrintFontFileTest, AChosenFontIsWrittenAsItsDescriptionAndReadBack) {
    CPrintFontStore store;
    auto font = std::make_unique<PrintFontDescription>();
    font->height = -16;
    font->weight = 700;
    font->faceName = "Arial";
    store.SetPrintFont(std::move(font));
    ASSERT_EQ(store.SavePrintFontFile(), 1);
    EXPECT_EQ(store.GetPrintFont(), nullptr) << "saving drops the font";

    const wxString path = CPrintFontStore::GetFilePath();
    EXPECT_EQ(path, dir.Path() + "/Stowly/PrintFont.QJV");
    wxFile file(path);
    ASSERT_EQ(file.Length(), 92);
    std::uint8_t bytes[92];
    ASSERT_EQ(file.Read(bytes, 92), 92);
    // The weight is stored low byte first: 700 is 0x02BC, so byte 16 holds 0xBC (188) and byte 17
    // holds 2, and 188 + 2 * 256 = 700.
    EXPECT_EQ(bytes[16] | (bytes[17] << 8), 700) << "the weight at offset 16";
    const std::uint8_t arial[] = {'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(arial), std::end(arial), &bytes[28]))
        << "the face in UTF-16 at offset 28";
    // Five letters and the terminator take bytes 28 to 39; the bytes after them, up to 91, have to
    // be zero and not leftover memory.
    EXPECT_TRUE(std::all_of(&bytes[40], &bytes[92], [](std::uint8_t b) { return b == 0; }));

    // A second store, so that the values can only come from the file.
    CPrintFontStore next;
    ASSERT_EQ(next.LoadPrintFontFile(), 1);
    ASSERT_NE(next.GetPrintFont(), nullptr);
    EXPECT_EQ(next.GetPrintFont()->height, -16);
    EXPECT_EQ(next.GetPrintFont()->weight, 700);
    EXPECT_EQ(next.GetPrintFace(), "Arial");
}

TEST_F(PrintFontFileTest, AShortFileMakesNoFont) {
    // No save has run in this test, so the directory has to be made by hand; wxFile creates the
    // file but not its directory.
    wxFileName::Mkdir(dir.Path() + "/Stowly", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFile file(CPrintFontStore::GetFilePath(), wxFile::write);
    file.Write("short", 5);
    file.Close();
    CPrintFontStore store;
    EXPECT_EQ(store.LoadPrintFontFile(), 0);
    EXPECT_EQ(store.GetPrintFont(), nullptr);
}

TEST_F(PrintFontFileTest, ADocumentsPathWithATrailingSeparatorGivesTheSameFile) {
    const wxString plain = CPrintFontStore::GetFilePath();
    env.Set("XDG_DOCUMENTS_DIR", dir.Path() + "/");
    EXPECT_EQ(CPrintFontStore::GetFilePath(), plain);
}

// A write cut short (here by a file-size limit, as a kill or a full disk cuts it) leaves the
// font that was stored, whole, and no temporary file beside it.
TEST_F(PrintFontFileTest, AWriteCutShortLeavesTheStoredFontWhole) {
    {
        CPrintFontStore store;
        auto font = std::make_unique<PrintFontDescription>();
        font->weight = 400;
        font->faceName = "Times New Roman";
        store.SetPrintFont(std::move(font));
        ASSERT_EQ(store.SavePrintFontFile(), 1);
    }
    const wxString path = CPrintFontStore::GetFilePath();
    // The limit is set in a child because it holds for the whole process and, with the hard limit
    // lowered too, an unprivileged process cannot raise it again.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Ten bytes are fewer than the 92 of a font, so the write is cut. With SIGXFSZ ignored it
        // fails with an error instead of killing the child, which can then report the result of
        // the save as its exit status.
        const rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CPrintFontStore store;
        auto font = std::make_unique<PrintFontDescription>();
        font->weight = 700;
        font->faceName = "Arial";
        store.SetPrintFont(std::move(font));
        ::_exit(store.SavePrintFontFile() == 0 ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so this is checked before WEXITSTATUS is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write is a failure";
    EXPECT_EQ(wxFile(path).Length(), 92);
    CPrintFontStore next;
    ASSERT_EQ(next.LoadPrintFontFile(), 1);
    ASSERT_NE(next.GetPrintFont(), nullptr);
    EXPECT_EQ(next.GetPrintFace(), "Times New Roman");
    wxArrayString files;
    // Hidden files count too, so a temporary file with a leading dot would be found.
    wxDir::GetAllFiles(dir.Path() + "/Stowly", &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u) << "no temporary file stays";
}

} // namespace
