/*
 * Decides from an archive's declared sizes whether a restore may begin, without writing anything.
 * Check first tests each entry's ratio while adding up the bytes per device, then compares each
 * device's sum with the free space the given RestoreFileSystem reports.
 */
#include "domain/backup/RestoreBounds.h"

#include "domain/backup/BackupZip.h"

#include <map>
#include <wx/filename.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace backup {
namespace {

// The folder, or the nearest folder above it that exists: where its files would go.
std::string ExistingFolder(const wxString& folder) {
    // A restore folder may not exist yet, and stat and statvfs fail on a missing path, so the
    // search climbs to a parent that does.
    wxFileName name = wxFileName::DirName(folder);
    while (!name.DirExists() && name.GetDirCount() > 0)
        name.RemoveLastDir();
    const std::string path = name.GetPath().utf8_string();
    return path.empty() ? std::string("/") : path;
}

wxString Megabytes(std::uint64_t bytes) {
    return wxString::Format("%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

} // namespace

std::uint64_t RestoreFileSystem::FreeBytesAt(const wxString& folder) {
    struct statvfs fs {};
    // Answering 0 on failure makes Check refuse the restore, since the reserve alone exceeds it.
    if (::statvfs(ExistingFolder(folder).c_str(), &fs) != 0)
        return 0;
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

RestoreFileSystem& LocalFileSystem() {
    static RestoreFileSystem files;
    return files;
}

wxString RestoreBounds::Check(const CZipReader& zip, const std::vector<Destination>& destinations,
                              RestoreFileSystem& files) {
    // The bytes each file system takes, keyed by its device; the folder names it in the message.
    std::map<dev_t, std::pair<std::uint64_t, wxString>> needed;
    for (const Destination& destination : destinations) {
        struct stat st {};
        const dev_t device = ::stat(ExistingFolder(destination.folder).c_str(), &st) == 0 ? st.st_dev : 0;
        // A device met for the first time starts at 0 bytes; later destinations on it add to the
        // same total.
        auto& [total, folder] = needed[device];
        folder = destination.folder;
        for (long index : destination.indexes) {
            const std::uint64_t declared = zip.EntrySize(index), stored = zip.EntryStoredSize(index);
            // Dividing avoids the overflow that multiplying the stored size could cause. An entry
            // declared as 100 MB needs at least 512 KB stored.
            if (declared > kSmallEntry && declared / kMaxRatio > stored)
                return wxString::Format("The entry %s of the backup says it unpacks to %s from %s, more than "
                                        "any real data file or picture does.",
                                        zip.EntryFileName(index), Megabytes(declared), Megabytes(stored));
            // The sum sticks at the maximum instead of wrapping round to a small number that would
            // seem to fit.
            total = declared > UINT64_MAX - total ? UINT64_MAX : total + declared;
        }
    }
    for (const auto& [device, use] : needed) {
        const auto& [total, folder] = use;
        const std::uint64_t free = files.FreeBytesAt(folder);
        // The first test keeps the addition from overflowing. Unpacking 1024 MB therefore needs
        // 1088 MB free.
        if (total > UINT64_MAX - kReserve || total + kReserve > free)
            return wxString::Format("The backup unpacks to %s, but the disk of %s has only %s free.",
                                    Megabytes(total), folder, Megabytes(free));
    }
    return wxString();
}

} // namespace backup
