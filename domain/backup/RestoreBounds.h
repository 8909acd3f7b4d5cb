#pragma once
// RestoreBounds: how much a restore may unpack before it writes anything. Each entry's size, as
// the archive declares it, must stay within a ratio of what it takes in the archive that real
// data files and pictures never reach, and all of them together within the free space of the
// folder they go to; the unpacking itself stops at an entry's declared size.
#include "platform/jet/JetMaintenance.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

namespace backup {

class CZipReader;

// The file system as a restore meets it: the free space of a folder's disk, and the steps that
// put the restored data file in place. Tests give one of a smaller disk, or one that ends the
// process at a step.
class RestoreFileSystem : public jet::ReplacementSteps {
public:
    // The free bytes of the file system that holds `folder`.
    virtual std::uint64_t FreeBytesAt(const wxString& folder);
};
// The file system of the machine.
RestoreFileSystem& LocalFileSystem();

class RestoreBounds {
public:
    // Deflate packs at most about 1,000 to 1; data files and photographs stay far below 200 to 1.
    // Entries of up to kSmallEntry unpack whatever their ratio (a new data file is mostly empty).
    static constexpr std::uint64_t kMaxRatio = 200;
    static constexpr std::uint64_t kSmallEntry = 64ull << 20;
    // What the disk keeps free beyond the unpacked files, so that the program can go on working.
    static constexpr std::uint64_t kReserve = 64ull << 20;

    // Entries of the archive and the folder they are unpacked into.
    struct Destination {
        std::vector<long> indexes;
        wxString folder;
    };
    // Checks the entries before any is unpacked; destinations on one file system share its free
    // space, as `files` tells it. Empty when they fit; else the message that says why not.
    static wxString Check(const CZipReader& zip, const std::vector<Destination>& destinations,
                          RestoreFileSystem& files);
};

} // namespace backup
