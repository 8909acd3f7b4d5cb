// Temporary picture files: each call gives a new, existing file of its own in a private folder.
#include "imaging/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// The files must exist already when the call returns, since an existing file keeps its name from
// being given out again.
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
    // The mask keeps only the permission bits. 0700 lets the owner alone list or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    wxRemoveFile(first);
    wxRemoveFile(second);
}

TEST(TemporaryFilesTest, AnExtensionWithAFolderIsRefused) {
    // The starting text shows that a refused call leaves the caller's path alone.
    wxString path = "unchanged";
    // Appended to a file name, this extension would lead out of the private folder.
    EXPECT_FALSE(imaging::GetTemporaryFilePath(path, "/../x.jpg"));
    EXPECT_EQ(path, "unchanged");
}

} // namespace
