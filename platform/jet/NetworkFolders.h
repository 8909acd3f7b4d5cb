#pragma once
// Whether a data file lies in a network folder (NFS, SMB/CIFS, sshfs and other FUSE mounts, and
// the other file systems that several machines share). SQLite's write-ahead log keeps its index
// in memory shared on one host, so two machines on one logged file can damage it; files in such
// folders therefore use the rollback journal, whose locks work over the network.
#include <functional>
#include <string>
#include <wx/string.h>

namespace jet {

// True when `path` (a file or a folder) lies on a network file system.
bool IsInNetworkFolder(const wxString& path);

// What the file system says about one path: true for a network file system. Used unless a test
// puts another answer in place.
bool FileSystemIsNetworked(const std::string& path);

// Tests put their own answer in place for the life of this object ("this folder is a network
// folder"); the previous answer comes back when it ends.
class ScopedNetworkFolderTest {
public:
    using Test = std::function<bool(const std::string& path)>;
    explicit ScopedNetworkFolderTest(Test test);
    ~ScopedNetworkFolderTest();
    ScopedNetworkFolderTest(const ScopedNetworkFolderTest&) = delete;
    ScopedNetworkFolderTest& operator=(const ScopedNetworkFolderTest&) = delete;

private:
    Test previous_;
};

} // namespace jet
