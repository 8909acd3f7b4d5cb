#pragma once
// The encrypting file layer of the user store. Every file that SQLite writes for the store (the
// database, its journal, its temporary files) goes through an SQLite VFS of its own, registered
// under SectorVfsName() and never as the default: the data file and every other SQLite file of
// the program go through the default VFS untouched, and SQLite's process-wide system-call table
// is never changed.
//
// Such a file is a whole number of 512-byte sectors, each encrypted on its own with AES-256 in
// XTS mode, the sector number being the tweak (with a tweak domain per kind of file, so that a
// journal and its database never share a tweak). The key is made once per installation, from
// random bytes, and kept in the program's secrets (platform/secrets).
#include <cstddef>
#include <cstdint>
#include <string>

namespace jet::cipher {
class PageKey;
}

constexpr std::size_t kSectorSize = 512;

// Registers the user store's VFS; harmless when it is registered already. Start-up calls it
// first thing, before the user store is opened.
void InstallSectorEncryption();
// The name to open the user store's files with (sqlite3_open_v2); null before the VFS is in place.
const char* SectorVfsName();

// Encrypt (or decrypt) length / kSectorSize whole sectors of `buffer` in place, the first of
// them being sector `firstSector` of its file; a remainder under one sector is left as it is.
// False when the cipher library failed.
bool EncryptSectors(jet::cipher::PageKey& key, unsigned char* buffer, std::size_t length,
                    std::uint64_t firstSector, std::uint64_t tweakDomain);
bool DecryptSectors(jet::cipher::PageKey& key, unsigned char* buffer, std::size_t length,
                    std::uint64_t firstSector, std::uint64_t tweakDomain);

// The name of the installation's key among the program's secrets.
extern const char* const kSectorCipherKeyName;

// Whether the secrets hold a key for the store (read now; none is made): the first store file
// opened without one makes a new key, which cannot read the files made with the old one.
bool SectorCipherKeyStored();
