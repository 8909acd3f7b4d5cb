/*
 * Puts an encrypting layer between SQLite and the default VFS. InstallSectorEncryption has to run
 * first: it keeps the default VFS in g_base and registers a second one, whose SectorOpen pairs
 * each file with a key, a tweak domain and the real file. Reads and writes are widened to whole
 * 512-byte sectors and pass through the file's scratch buffer, where TransformSectors works in
 * place; locking, syncing and naming calls are handed on. The key comes from the secrets once per
 * secrets file and is then served from memory.
 */
#include "data/users/SectorCipher.h"

#include "platform/jet/PageCipher.h"
#include "platform/secrets/Secrets.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

const char* const kSectorCipherKeyName = "user-store-key";

namespace {

using jet::cipher::KeyMaterial;
using jet::cipher::PageKey;

constexpr char kVfsName[] = "stowly-users";
// Tweak domains of the kinds of file: the database, its rollback journal, temporary files.
constexpr std::uint64_t kJournalDomain = std::uint64_t(1) << 62;
constexpr std::uint64_t kTemporaryDomain = std::uint64_t(1) << 61;

// Set before g_vfs is registered and not changed afterwards, so the callbacks below can use it
// without a null test.
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs{};
std::once_flag g_installOnce;
bool g_installed = false;

// The installation's key, read from the secrets (or made and kept there) the first time a file
// is opened; one per secrets file, so that a test that moves the secrets gets the key kept there.
bool SectorCipherKey(KeyMaterial& key) {
    static std::mutex mutex;
    static std::map<std::string, KeyMaterial> keys;
    std::lock_guard<std::mutex> guard(mutex);
    const std::string place = secrets::SecretsFilePath();
    const auto it = keys.find(place);
    if (it != keys.end()) {
        key = it->second;
        return true;
    }
    std::string bytes;
    // A missing key, or one of another length, is replaced by fresh random bytes.
    if (!secrets::LoadSecret(kSectorCipherKeyName, bytes) || bytes.size() != jet::cipher::kXtsKeySize) {
        unsigned char fresh[jet::cipher::kXtsKeySize];
        if (!jet::cipher::RandomBytes(fresh, sizeof fresh))
            return false;
        bytes.assign(reinterpret_cast<const char*>(fresh), sizeof fresh);
        std::memset(fresh, 0, sizeof fresh);
        // The new key must be kept before a file is encrypted with it; if it cannot be stored, the
        // open fails rather than leave a file whose key is lost when the program ends.
        if (!secrets::StoreSecret(kSectorCipherKeyName, bytes))
            return false;
    }
    KeyMaterial made;
    std::memcpy(made.xtsKey.data(), bytes.data(), made.xtsKey.size());
    std::fill(bytes.begin(), bytes.end(), '\0');
    keys[place] = made;
    key = made;
    return true;
}

// One open file: the real file of the default VFS sits right behind it in SQLite's memory.
struct SectorFile {
    sqlite3_file base; // first: SQLite sees this
    // Points into the same allocation, kSlot bytes on; SQLite frees that memory, not this struct.
    sqlite3_file* real = nullptr;
    std::uint64_t domain = 0;
    std::unique_ptr<PageKey> key;
    std::vector<unsigned char> scratch;
};

// Rounded up to a multiple of 16 so that the real file behind it starts aligned: a size of 88
// gives 103 & ~15 = 96.
constexpr std::size_t kSlot = (sizeof(SectorFile) + 15) & ~std::size_t(15);

SectorFile* FileOf(sqlite3_file* file) {
    return reinterpret_cast<SectorFile*>(file);
}

sqlite3_int64 RoundUp(sqlite3_int64 n) {
    return (n + sqlite3_int64(kSectorSize) - 1) / sqlite3_int64(kSectorSize) * sqlite3_int64(kSectorSize);
}

// Reads the sectors [start, start + length) of the file into the scratch buffer and decrypts
// those the file holds; sectors beyond its end read as zeros. `present` gets the number of
// bytes the file holds of the span.
int ReadSpan(SectorFile* f, sqlite3_int64 start, sqlite3_int64 length, sqlite3_int64& present) {
    f->scratch.assign(static_cast<std::size_t>(length), 0);
    sqlite3_int64 size = 0;
    int rc = f->real->pMethods->xFileSize(f->real, &size);
    if (rc != SQLITE_OK)
        return rc;
    // With 1024 bytes in the file, a span of 1024 from 512 has 512 present; one starting at 2048
    // would give -1024, which becomes 0.
    present = std::max<sqlite3_int64>(0, std::min(length, size - start));
    if (present == 0)
        return SQLITE_OK;
    rc = f->real->pMethods->xRead(f->real, f->scratch.data(), static_cast<int>(present), start);
    if (rc == SQLITE_IOERR_SHORT_READ) {
        present = 0; // the file shrank under us: nothing of the span is there
        std::fill(f->scratch.begin(), f->scratch.end(), 0);
        return SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        return rc;
    // A partial last sector (not written by this layer) cannot be decrypted: it reads as zeros.
    const sqlite3_int64 whole = present / sqlite3_int64(kSectorSize) * sqlite3_int64(kSectorSize);
    std::fill(f->scratch.begin() + whole, f->scratch.end(), 0);
    if (!DecryptSectors(*f->key, f->scratch.data(), static_cast<std::size_t>(whole),
                        static_cast<std::uint64_t>(start) / kSectorSize, f->domain))
        return SQLITE_IOERR_READ;
    return SQLITE_OK;
}

// Bytes 500 to 523 touch two sectors: start is 0 and RoundUp(524) is 1024, so 1024 bytes are
// decrypted and 24 copied out from position 500.
int SectorRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    SectorFile* f = FileOf(file);
    const sqlite3_int64 start = offset / sqlite3_int64(kSectorSize) * sqlite3_int64(kSectorSize);
    const sqlite3_int64 length = RoundUp(offset + amount) - start;
    sqlite3_int64 present = 0;
    const int rc = ReadSpan(f, start, length, present);
    if (rc != SQLITE_OK)
        return rc;
    std::memcpy(buffer, f->scratch.data() + (offset - start), static_cast<std::size_t>(amount));
    // Beyond the end of the file SQLite expects zeros and a short read.
    return start + present < offset + amount ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int SectorWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    SectorFile* f = FileOf(file);
    const sqlite3_int64 start = offset / sqlite3_int64(kSectorSize) * sqlite3_int64(kSectorSize);
    const sqlite3_int64 length = RoundUp(offset + amount) - start;
    // The size shows whether the write leaves a gap: with 1024 bytes in the file, a write at 2048
    // first adds the sectors at 1024 and 1536.
    sqlite3_int64 size = 0;
    int rc = f->real->pMethods->xFileSize(f->real, &size);
    if (rc != SQLITE_OK)
        return rc;
    // A write past the end first fills the gap with encrypted zero sectors, so that every sector
    // of the file decrypts.
    for (sqlite3_int64 gap = RoundUp(size); gap < start; gap += sqlite3_int64(kSectorSize)) {
        // Cleared anew in each round, because encryption works in place and leaves ciphertext
        // here.
        unsigned char zeros[kSectorSize] = {};
        if (!EncryptSectors(*f->key, zeros, kSectorSize, static_cast<std::uint64_t>(gap) / kSectorSize,
                            f->domain))
            return SQLITE_IOERR_WRITE;
        rc = f->real->pMethods->xWrite(f->real, zeros, static_cast<int>(kSectorSize), gap);
        if (rc != SQLITE_OK)
            return rc;
    }
    if (offset == start && amount == length) {
        f->scratch.assign(static_cast<const unsigned char*>(data),
                          static_cast<const unsigned char*>(data) + amount);
    } else {
        // Part of a sector cannot be encrypted alone: the old content is decrypted, the new bytes
        // are laid over it, and the whole span is encrypted again. Writing 16 bytes at 100
        // rewrites bytes 0 to 511.
        sqlite3_int64 present = 0;
        rc = ReadSpan(f, start, length, present);
        if (rc != SQLITE_OK)
            return rc;
        std::memcpy(f->scratch.data() + (offset - start), data, static_cast<std::size_t>(amount));
    }
    if (!EncryptSectors(*f->key, f->scratch.data(), static_cast<std::size_t>(length),
                        static_cast<std::uint64_t>(start) / kSectorSize, f->domain))
        return SQLITE_IOERR_WRITE;
    rc = f->real->pMethods->xWrite(f->real, f->scratch.data(), static_cast<int>(length), start);
    // No plain bytes stay behind in memory once written.
    std::fill(f->scratch.begin(), f->scratch.end(), 0);
    return rc;
}

// SectorOpen built the object with placement new in memory that SQLite owns, so it is ended by an
// explicit destructor call and not deleted. The real file is closed first, as the pointer to it
// lives in the object.
int SectorClose(sqlite3_file* file) {
    SectorFile* f = FileOf(file);
    int rc = SQLITE_OK;
    if (f->real->pMethods)
        rc = f->real->pMethods->xClose(f->real);
    std::fill(f->scratch.begin(), f->scratch.end(), 0);
    f->~SectorFile();
    return rc;
}

// Cutting to 700 bytes keeps 1024, since a sector cut short could not be decrypted.
int SectorTruncate(sqlite3_file* file, sqlite3_int64 size) {
    SectorFile* f = FileOf(file);
    return f->real->pMethods->xTruncate(f->real, RoundUp(size));
}
int SectorSync(sqlite3_file* file, int flags) {
    return FileOf(file)->real->pMethods->xSync(FileOf(file)->real, flags);
}
int SectorFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return FileOf(file)->real->pMethods->xFileSize(FileOf(file)->real, size);
}
int SectorLock(sqlite3_file* file, int level) {
    return FileOf(file)->real->pMethods->xLock(FileOf(file)->real, level);
}
int SectorUnlock(sqlite3_file* file, int level) {
    return FileOf(file)->real->pMethods->xUnlock(FileOf(file)->real, level);
}
int SectorCheckReservedLock(sqlite3_file* file, int* out) {
    return FileOf(file)->real->pMethods->xCheckReservedLock(FileOf(file)->real, out);
}
int SectorFileControl(sqlite3_file* file, int op, void* arg) {
    // Growing the file by a size hint would add plain zero sectors.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE)
        return SQLITE_OK;
    return FileOf(file)->real->pMethods->xFileControl(FileOf(file)->real, op, arg);
}
int SectorSectorSize(sqlite3_file* file) {
    const int real = FileOf(file)->real->pMethods->xSectorSize(FileOf(file)->real);
    return std::max(real, static_cast<int>(kSectorSize));
}
int SectorDeviceCharacteristics(sqlite3_file* file) {
    // A write rewrites whole sectors around the bytes it changes.
    const int real = FileOf(file)->real->pMethods->xDeviceCharacteristics(FileOf(file)->real);
    // The atomic bits would let SQLite count on a write being all or nothing, and the batch bit
    // would let it do without the rollback journal; the remaining bits pass through.
    return real & ~(SQLITE_IOCAP_POWERSAFE_OVERWRITE | SQLITE_IOCAP_ATOMIC | SQLITE_IOCAP_ATOMIC512 |
                    SQLITE_IOCAP_ATOMIC1K | SQLITE_IOCAP_ATOMIC2K | SQLITE_IOCAP_ATOMIC4K |
                    SQLITE_IOCAP_ATOMIC8K | SQLITE_IOCAP_ATOMIC16K | SQLITE_IOCAP_ATOMIC32K |
                    SQLITE_IOCAP_ATOMIC64K | SQLITE_IOCAP_BATCH_ATOMIC);
}

// Version 1: no shared memory (so no WAL) and no memory mapping, which would pass the cipher by.
const sqlite3_io_methods kSectorMethods = {
    1,
    SectorClose,
    SectorRead,
    SectorWrite,
    SectorTruncate,
    SectorSync,
    SectorFileSize,
    SectorLock,
    SectorUnlock,
    SectorCheckReservedLock,
    SectorFileControl,
    SectorSectorSize,
    SectorDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Builds a SectorFile in the block SQLite provides and opens the real file behind it. SQLite calls
// xClose whenever pMethods is set, even after a failed open, so pMethods stays null until
// everything has succeeded.
int SectorOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    // With one domain for all, sector 0 of the database and of its journal would share key and
    // tweak. A log is refused, and whatever is neither database nor main journal counts as
    // temporary.
    std::uint64_t domain;
    if (flags & SQLITE_OPEN_MAIN_DB)
        domain = 0;
    else if (flags & SQLITE_OPEN_MAIN_JOURNAL)
        domain = kJournalDomain;
    else if (flags & SQLITE_OPEN_WAL)
        return SQLITE_CANTOPEN;
    else
        domain = kTemporaryDomain;
    KeyMaterial material;
    if (!SectorCipherKey(material))
        return SQLITE_CANTOPEN;

    SectorFile* f = new (file) SectorFile;
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kSlot);
    f->real->pMethods = nullptr;
    f->domain = domain;
    f->key = std::make_unique<PageKey>(material);
    const int rc = g_base->xOpen(g_base, name, f->real, flags, outFlags);
    if (rc == SQLITE_OK) {
        f->base.pMethods = &kSectorMethods;
        return SQLITE_OK;
    }
    // An open that failed may still have set the real file's methods, and SQLite's rule then calls
    // for a close.
    if (f->real->pMethods)
        f->real->pMethods->xClose(f->real);
    // After this the object is gone; the null pMethods keeps SQLite from calling SectorClose on
    // it.
    f->~SectorFile();
    file->pMethods = nullptr;
    return rc;
}

// The rest is the default VFS's own.
int SectorDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // g_base is passed in place of the VFS that SQLite called, since the default's functions
    // expect their own structure.
    return g_base->xDelete(g_base, name, syncDir);
}
int SectorAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return g_base->xAccess(g_base, name, flags, result);
}
int SectorFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_base->xFullPathname(g_base, name, size, out);
}
void* SectorDlOpen(sqlite3_vfs*, const char* name) {
    return g_base->xDlOpen(g_base, name);
}
void SectorDlError(sqlite3_vfs*, int size, char* out) {
    g_base->xDlError(g_base, size, out);
}
void (*SectorDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_base->xDlSym(g_base, handle, symbol);
}
void SectorDlClose(sqlite3_vfs*, void* handle) {
    g_base->xDlClose(g_base, handle);
}
int SectorRandomness(sqlite3_vfs*, int size, char* out) {
    return g_base->xRandomness(g_base, size, out);
}
int SectorSleep(sqlite3_vfs*, int micro) {
    return g_base->xSleep(g_base, micro);
}
int SectorCurrentTime(sqlite3_vfs*, double* now) {
    return g_base->xCurrentTime(g_base, now);
}
int SectorGetLastError(sqlite3_vfs*, int size, char* out) {
    return g_base->xGetLastError(g_base, size, out);
}
int SectorCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return g_base->xCurrentTimeInt64(g_base, now);
}

// Works sector by sector, so that a single one can later be read or rewritten without its
// neighbours. Of 1100 bytes two sectors are done and the last 76 left; after a failure the sectors
// already done stay transformed.
bool TransformSectors(PageKey& key, bool encrypt, unsigned char* buffer, std::size_t length,
                      std::uint64_t firstSector, std::uint64_t domain) {
    for (std::size_t done = 0; done + kSectorSize <= length; done += kSectorSize) {
        // A signed 64-bit offset divided by 512 stays below 2^54, so the sector number does not
        // reach the domain bits 61 and 62 and the OR loses nothing: offset 1536 of a journal gives
        // 2^62 + 3.
        const std::uint64_t tweak = domain | (firstSector + done / kSectorSize);
        if (!(encrypt ? key.Encrypt(buffer + done, kSectorSize, tweak)
                      : key.Decrypt(buffer + done, kSectorSize, tweak)))
            return false;
    }
    return true;
}

} // namespace

bool EncryptSectors(PageKey& key, unsigned char* buffer, std::size_t length, std::uint64_t firstSector,
                    std::uint64_t tweakDomain) {
    return TransformSectors(key, true, buffer, length, firstSector, tweakDomain);
}

bool DecryptSectors(PageKey& key, unsigned char* buffer, std::size_t length, std::uint64_t firstSector,
                    std::uint64_t tweakDomain) {
    return TransformSectors(key, false, buffer, length, firstSector, tweakDomain);
}

bool SectorCipherKeyStored() {
    std::string bytes;
    const bool stored =
        secrets::LoadSecret(kSectorCipherKeyName, bytes) && bytes.size() == jet::cipher::kXtsKeySize;
    std::fill(bytes.begin(), bytes.end(), '\0');
    return stored;
}

void InstallSectorEncryption() {
    std::call_once(g_installOnce, [] {
        sqlite3_initialize();
        g_base = sqlite3_vfs_find(nullptr);
        // Version 2 is needed for xCurrentTimeInt64, which is forwarded. Returning here still
        // counts as the one run of call_once, so no later call tries again and SectorVfsName stays
        // null.
        if (!g_base || g_base->iVersion < 2)
            return;
        g_vfs.iVersion = 2; // the system-call hooks of version 3 are not offered
        // SQLite allocates this much per open file: the slot of the SectorFile, then the room the
        // default VFS asks for its own.
        g_vfs.szOsFile = static_cast<int>(kSlot) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = kVfsName;
        g_vfs.xOpen = SectorOpen;
        g_vfs.xDelete = SectorDelete;
        g_vfs.xAccess = SectorAccess;
        g_vfs.xFullPathname = SectorFullPathname;
        g_vfs.xDlOpen = SectorDlOpen;
        g_vfs.xDlError = SectorDlError;
        g_vfs.xDlSym = SectorDlSym;
        g_vfs.xDlClose = SectorDlClose;
        g_vfs.xRandomness = SectorRandomness;
        g_vfs.xSleep = SectorSleep;
        g_vfs.xCurrentTime = SectorCurrentTime;
        g_vfs.xGetLastError = SectorGetLastError;
        g_vfs.xCurrentTimeInt64 = SectorCurrentTimeInt64;
        g_installed = sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK;
    });
}

const char* SectorVfsName() {
    return g_installed ? kVfsName : nullptr;
}
