#pragma once
// RestoreBounds: how much a restore may unpack before it writes anything. Each entry's size, as
// the archive declares it, must stay within a ratio of what it takes in the archive that real
// data files and pictures never reach, and all of them together within the free space of the
// folder they go to; the unpacking itself stops at an entry's declared size.
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>

namespace backup {

class CZipReader;

class RestoreBounds {
public:
    // Deflate packs at most about 1,000 to 1; data files and photographs stay far below 200 to 1.
    // Entries of up to kSmallEntry unpack whatever their ratio (a new data file is mostly empty).
    static constexpr std::uint64_t kMaxRatio = 200;
    static constexpr std::uint64_t kSmallEntry = 64ull << 20;
    // What the disk keeps free beyond the unpacked files, so that the program can go on working.
    static constexpr std::uint64_t kReserve = 64ull << 20;

    // The free bytes of the file system that holds `folder`.
    using FreeSpace = std::function<std::uint64_t(const wxString& folder)>;
    static std::uint64_t FreeBytesAt(const wxString& folder);
    // Tests put a file system of their own size in place; an empty one restores the real one.
    static void SetFreeSpaceForTests(FreeSpace freeSpace);

    // Entries of the archive and the folder they are unpacked into.
    struct Destination {
        std::vector<long> indexes;
        wxString folder;
    };
    // Checks the entries before any is unpacked; destinations on one file system share its free
    // space. Empty when they fit; else the message that says why not.
    static wxString Check(const CZipReader& zip, const std::vector<Destination>& destinations);
};

} // namespace backup
