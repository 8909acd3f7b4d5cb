#include "platform/jet/NetworkFolders.h"

#include <cerrno>
#include <string>
#include <sys/vfs.h>

namespace jet {

namespace {

// The magic numbers statfs gives for file systems that live on another machine (or behind a
// user-space driver, which may be one).
constexpr unsigned long kNetworkMagics[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE (sshfs and the like)
    0x564C,     // NCP
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x00C36400, // Ceph
    0x01021997, // 9P
    0x01161970, // GFS2
    0x7461636F, // OCFS2
    0x0BD00BD0, // Lustre
    0x47504653, // GPFS
    0x013111A8, // IBRIX
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool IsInNetworkFolder(const wxString& folderOrFile) {
    const std::string path = folderOrFile.utf8_string();
    struct statfs info {};
    int rc;
    while ((rc = ::statfs(path.c_str(), &info)) != 0 && errno == EINTR) {
    }
    // A file that does not exist yet lies where its folder lies.
    if (rc != 0 && ::statfs(FolderOf(path).c_str(), &info) != 0)
        return false;
    const unsigned long magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
    for (const unsigned long network : kNetworkMagics)
        if (magic == network)
            return true;
    return false;
}

} // namespace jet
