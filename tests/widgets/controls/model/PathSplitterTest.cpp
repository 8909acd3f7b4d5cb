// The parts of local and network paths.
#include "widgets/controls/model/PathSplitter.h"

#include <gtest/gtest.h>

namespace {

// Splits each path of a table into its six parts and compares every part with the expected text,
// printing the path when one differs. A second test covers input at the edges: a path that is too
// long, and a null pointer handed to a splitter that already holds a path.
struct SplitCase {
    const wchar_t* path;
    const char* drive;
    const char* directory;
    const char* fileName;
    const char* extension;
    const char* server;
    const char* share;
};

TEST(PathSplitter, SplitsLocalAndNetworkPaths) {
    // The network rows show when a share is recognised: "\\server\share\folder\file.doc" has one,
    // but in "\\server\name" the last part counts as the file name and the share stays empty.
    const SplitCase cases[] = {
        {L"C:\\Data\\report.txt", "C:", "\\Data\\", "report", ".txt", "", ""},
        {L"C:\\Data\\report", "C:", "\\Data\\", "report", "", "", ""},
        {L"C:\\Data\\", "C:", "\\Data\\", "", "", "", ""},
        {L"/home/user/pic.tar.gz", "", "/home/user/", "pic.tar", ".gz", "", ""},
        {L"name.jpg", "", "", "name", ".jpg", "", ""},
        {L"\\\\server\\share\\folder\\file.doc", "", "\\folder\\", "file", ".doc", "server", "share"},
        {L"\\\\server\\name", "", "", "name", "", "server", ""},
        {L"\\\\name", "", "", "name", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        CPathSplitter split(c.path);
        EXPECT_EQ(split.GetDrive(), c.drive) << c.path;
        EXPECT_EQ(split.GetDirectory(), c.directory) << c.path;
        EXPECT_EQ(split.GetFileName(), c.fileName) << c.path;
        EXPECT_EQ(split.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(split.GetServer(), c.server) << c.path;
        EXPECT_EQ(split.GetShare(), c.share) << c.path;
    }
    EXPECT_TRUE(CPathSplitter(L"\\\\a\\b").IsUncPath());
    EXPECT_FALSE(CPathSplitter(L"C:\\a").IsUncPath());
}

TEST(PathSplitter, LongPathsAreCutAndNullIsRefused) {
    // 3 + 297 = 300 characters, more than the 259 that are kept.
    const std::wstring longPath = L"C:\\" + std::wstring(297, L'a');
    CPathSplitter split(longPath.c_str());
    EXPECT_EQ(split.GetFullPath().length(), 259u);
    // The cut leaves 259 - 3 = 256 letters after "C:\", one more than the name may hold.
    EXPECT_EQ(split.GetFileName().length(), 255u); // bounded by its own part
    CPathSplitter kept(L"C:\\x.txt");
    // A refused path must leave the earlier parts untouched, so the name from the constructor is
    // still there.
    EXPECT_FALSE(kept.SetPath(static_cast<const wchar_t*>(nullptr)));
    EXPECT_EQ(kept.GetFileName(), "x");
}

} // namespace
