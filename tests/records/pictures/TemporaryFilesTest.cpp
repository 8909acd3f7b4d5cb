// Temporary picture files: each call gives a new, existing file of its own in a private folder.
#include "records/pictures/TemporaryFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// Checks that temporary picture files are distinct, exist at once, share one folder open to its
// owner only, and vanish when the process ends. The last point needs a process that really ends,
// so that test forks a child, receives the path through a pipe and looks at the disk after the
// child has exited.
TEST(TemporaryFilesTest, EachCallGivesANewFileInAPrivateFolder) {
    wxString first, second;
    ASSERT_TRUE(imaging::GetTemporaryFilePath(first, ".jpg"));
    ASSERT_TRUE(imaging::GetTemporaryFilePath(second, ".jpg"));
    EXPECT_NE(first, second);
    for (const wxString& path : {first, second}) {
        EXPECT_TRUE(path.EndsWith(".jpg")) << path;
        EXPECT_TRUE(wxFileExists(path)) << path;
    }
    const wxString folder = wxFileName(first).GetPath();
    EXPECT_EQ(folder, wxFileName(second).GetPath());
    struct stat info {};
    ASSERT_EQ(::stat(folder.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    wxRemoveFile(first);
    wxRemoveFile(second);
}

TEST(TemporaryFilesTest, AnExtensionWithAFolderIsRefused) {
    wxString path = "unchanged";
    EXPECT_FALSE(imaging::GetTemporaryFilePath(path, "/../x.jpg"));
    // A refused call must leave the caller's path as it was.
    EXPECT_EQ(path, "unchanged");
}

// A run that made temporary files leaves neither them nor its folder behind.
TEST(TemporaryFilesTest, TheFolderAndItsFilesEndWithTheRun) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        wxString path;
        // The child reports failure by its exit code, since its assertions would not reach the
        // parent's results. _Exit skips the static objects' destructors.
        if (!imaging::GetTemporaryFilePath(path, ".jpg"))
            std::_Exit(2);
        const std::string text(path.utf8_str().data());
        if (::write(pipeEnds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            std::_Exit(3);
        ::close(pipeEnds[1]);
        std::exit(0); // the run's end, with its static objects' ends
    }
    ::close(pipeEnds[1]);
    std::string made;
    char buffer[512];
    // read returns 0 only when every write end is closed, which is why the parent closes its own
    // copy first. Otherwise this loop would wait for ever.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        made.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    // The pipe closes before the child's cleanup runs, so the parent must wait for the exit before
    // it looks for the files.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_FALSE(made.empty());
    const wxString file = wxString::FromUTF8(made.c_str());
    EXPECT_FALSE(wxFileExists(file)) << file;
    EXPECT_FALSE(wxDirExists(wxFileName(file).GetPath())) << file;
}

} // namespace
