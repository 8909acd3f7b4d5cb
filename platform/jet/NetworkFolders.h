#pragma once
// Whether a data file lies in a network folder (NFS, SMB/CIFS, sshfs and other FUSE mounts, and
// the other file systems that several machines share). SQLite's write-ahead log keeps its index
// in memory shared on one host, so two machines on one logged file can damage it; files in such
// folders therefore use the rollback journal, whose locks work over the network.
#include <functional>
#include <wx/string.h>

namespace jet {

// True when `path` (a file or a folder) lies on a network file system, as the file system says.
bool IsInNetworkFolder(const wxString& path);

// The question a connection asks about its file's folder (IsInNetworkFolder unless the opener
// gives another answer, as a test of a network folder on a local disk does).
using NetworkFolderQuestion = std::function<bool(const wxString& path)>;

} // namespace jet
