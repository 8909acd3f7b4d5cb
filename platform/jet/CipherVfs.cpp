/*
 * Puts a SQLite VFS on top of the default one that encrypts database pages on their way to disk
 * and decrypts them on the way back. Register builds it around a key and a header for new files;
 * CipherOpen then sorts each file by its open flags into main database, log, rollback journal or
 * in-memory temporary file. Reads and writes are cut into units, plain or encrypted under a tweak
 * taken from their position, and encrypted ones pass through the file's scratch buffer. The main
 * file's page size drives this layout, and a journal looks it up in its open main file. Locks,
 * shared memory and the other VFS calls go on to the real file or VFS.
 */
#include "platform/jet/CipherVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace jet::cipher {

// The registered vfs points at this object and at the characters of `name`, so the state must keep
// its address and its name for as long as it is registered.
struct CipherVfs::State {
    sqlite3_vfs vfs{};
    sqlite3_vfs* base = nullptr;
    std::string name;
    KeyMaterial key;
    ProtectedHeader newHeader;
};

namespace {

constexpr sqlite3_int64 kWalHeaderSize = 32;
constexpr sqlite3_int64 kWalFrameHeaderSize = 24;

// One open file of a protected database: the real file of the default VFS sits right behind it
// in the memory SQLite gives us.
enum class FileRole { Main, Wal, Journal };

// Made by placement new in SQLite's memory and destroyed by hand in CipherClose or a failed
// CipherOpen: SQLite releases only the raw bytes, so the key and the buffer would leak otherwise.
struct CipherFile {
    sqlite3_file base; // first: SQLite sees this
    sqlite3_file* real = nullptr;
    FileRole role = FileRole::Main;
    CipherFile* mainFile = nullptr; // of a journal: the database it belongs to
    sqlite3_int64 offset = 0;       // physical position of SQLite's byte 0 (the header size, or 0)
    std::uint32_t pageSize = 0;     // 0 while unknown
    // Set at the end of a successful open; ReadUnit and WriteUnit use it without a check.
    std::unique_ptr<PageKey> key;
    // Holds one unit at a time and never shrinks, so it can be longer than the unit in it.
    std::vector<unsigned char> scratch;
};

// Rounds the size up to a multiple of 16 so that the real file behind it is aligned: 136 gives 151
// & ~15 = 144.
constexpr std::size_t kCipherFileSlot = (sizeof(CipherFile) + 15) & ~std::size_t(15);

CipherVfs::State* StateOf(sqlite3_vfs* vfs) {
    return static_cast<CipherVfs::State*>(vfs->pAppData);
}
CipherFile* FileOf(sqlite3_file* file) {
    return reinterpret_cast<CipherFile*>(file);
}

// A data unit of the file: a page (main file, log frame image) or a plain piece (log headers).
struct Unit {
    // Counted as SQLite counts; the file's `offset` is added only at the real read or write.
    sqlite3_int64 start = 0;
    sqlite3_int64 length = 0;
    bool encrypted = false;
    // Comes from the position alone, because decryption must find the same value again that
    // encryption used. Plain units leave it at 0.
    std::uint64_t tweak = 0;
};

// Takes the big-endian number in bytes 8 to 11, so 00 00 10 00 gives 4096. The callers take 0 as
// no page size.
std::uint32_t WalPageSizeFromHeader(const unsigned char* header) {
    const std::uint32_t size = (std::uint32_t(header[8]) << 24) | (std::uint32_t(header[9]) << 16) |
                               (std::uint32_t(header[10]) << 8) | std::uint32_t(header[11]);
    if (size == 1)
        return 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 3000 & 2999
    // is 2992.
    if (size < 512 || size > 32768 || (size & (size - 1)) != 0)
        return 0;
    return size;
}

// The log's page size, read from its plain header on disk when it is not known yet.
bool LearnWalPageSize(CipherFile* f) {
    if (f->pageSize)
        return true;
    unsigned char header[kWalHeaderSize];
    // A log still shorter than its header gives a short read here, which counts as not known yet;
    // the next call tries again.
    if (f->real->pMethods->xRead(f->real, header, sizeof header, 0) != SQLITE_OK)
        return false;
    f->pageSize = WalPageSizeFromHeader(header);
    return f->pageSize != 0;
}

// The unit that holds SQLite's byte `offset`; false when the layout is not known yet (a file
// without pages).
bool LocateUnit(CipherFile* f, sqlite3_int64 offset, Unit& unit) {
    if (f->role == FileRole::Main) {
        if (!f->pageSize)
            return false;
        const sqlite3_int64 page = offset / f->pageSize;
        // With 4096-byte pages, offset 8292 lies in page index 2: the unit starts at 8192 and its
        // tweak is 3, SQLite's own page number, which counts from 1.
        unit = Unit{page * f->pageSize, f->pageSize, true, std::uint64_t(page) + 1};
        return true;
    }
    // Answered before the page size is needed, since the page size is itself read from this
    // header.
    if (offset < kWalHeaderSize) {
        unit = Unit{0, kWalHeaderSize, false, 0};
        return true;
    }
    if (!LearnWalPageSize(f))
        return false;
    // With 4096-byte pages a frame takes 4120 bytes. Offset 4200 gives (4200 - 32) / 4120 = 1, so
    // the frame starts at 4152, its plain header ends at 4176, and the offset is byte 24 of the
    // encrypted image.
    const sqlite3_int64 frameSize = kWalFrameHeaderSize + f->pageSize;
    const sqlite3_int64 frame = (offset - kWalHeaderSize) / frameSize;
    const sqlite3_int64 frameStart = kWalHeaderSize + frame * frameSize;
    if (offset < frameStart + kWalFrameHeaderSize)
        unit = Unit{frameStart, kWalFrameHeaderSize, false, 0};
    else
        unit =
            Unit{frameStart + kWalFrameHeaderSize, f->pageSize, true, kWalTweakDomain | std::uint64_t(frame)};
    return true;
}

// Reads and decrypts one whole unit into the scratch buffer. `present` is false when the unit
// is not (completely) in the file: the buffer then holds zeros.
int ReadUnit(CipherFile* f, const Unit& unit, bool& present) {
    f->scratch.resize(std::max<std::size_t>(f->scratch.size(), unit.length));
    unsigned char* data = f->scratch.data();
    const int rc =
        f->real->pMethods->xRead(f->real, data, static_cast<int>(unit.length), f->offset + unit.start);
    // An incomplete unit can't be decrypted, so the part that was read is wiped too. The callers
    // decide what that means: a short read for SQLite, or a blank unit to write a piece into.
    if (rc == SQLITE_IOERR_SHORT_READ) {
        std::memset(data, 0, unit.length);
        present = false;
        return SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        return rc;
    present = true;
    if (unit.encrypted && !f->key->Decrypt(data, unit.length, unit.tweak))
        return SQLITE_IOERR_READ;
    return SQLITE_OK;
}

// Expects the plain bytes of the unit in the scratch buffer and encrypts them in place. The buffer
// holds ciphertext afterwards and must be filled anew before its next use.
int WriteUnit(CipherFile* f, const Unit& unit) {
    unsigned char* data = f->scratch.data();
    if (unit.encrypted && !f->key->Encrypt(data, unit.length, unit.tweak))
        return SQLITE_IOERR_WRITE;
    return f->real->pMethods->xWrite(f->real, data, static_cast<int>(unit.length), f->offset + unit.start);
}

int CipherClose(sqlite3_file* file) {
    CipherFile* f = FileOf(file);
    int rc = SQLITE_OK;
    if (f->real->pMethods)
        rc = f->real->pMethods->xClose(f->real);
    // Frees the key and the buffer, so it comes after the last use of `f`; only `rc` is left to
    // return.
    f->~CipherFile();
    return rc;
}

// A rollback journal holds records of a 4-byte page number, the page image and a 4-byte
// checksum, after a header that fills a sector; so a page image is exactly one page at an offset
// of 4 modulo 8, and everything else in the file is a plain number or header.
bool IsJournalPageImage(const CipherFile* f, int amount, sqlite3_int64 offset, Unit& unit) {
    // Looked up at each call and not kept at the open, because a new database has no page size
    // until its first page is written. With a 512-byte header and 4096-byte pages, records take
    // 4104 bytes, so the images start at 516, 4620 and so on, all 4 modulo 8.
    const std::uint32_t pageSize = f->mainFile ? f->mainFile->pageSize : 0;
    if (!pageSize || amount != static_cast<int>(pageSize) || offset % 8 != 4)
        return false;
    // The page number is not part of this call, so the tweak is built from the image's offset in
    // the journal, which a later read of the same image repeats.
    unit = Unit{offset, pageSize, true, kJournalTweakDomain | std::uint64_t(offset)};
    return true;
}

int JournalRead(CipherFile* f, unsigned char* out, int amount, sqlite3_int64 offset) {
    Unit unit;
    if (!IsJournalPageImage(f, amount, offset, unit))
        return f->real->pMethods->xRead(f->real, out, amount, offset);
    bool present = false;
    const int rc = ReadUnit(f, unit, present);
    if (rc != SQLITE_OK)
        return rc;
    std::memcpy(out, f->scratch.data(), amount);
    // An image cut off by the end of the journal reaches SQLite as zeros with the short-read code,
    // never as half-decrypted bytes.
    return present ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
}

int JournalWrite(CipherFile* f, const unsigned char* in, int amount, sqlite3_int64 offset) {
    Unit unit;
    if (!IsJournalPageImage(f, amount, offset, unit))
        return f->real->pMethods->xWrite(f->real, in, amount, offset);
    f->scratch.resize(std::max<std::size_t>(f->scratch.size(), unit.length));
    // Encryption works in place and `in` is SQLite's own page, which it goes on using, so the work
    // is done on a copy.
    std::memcpy(f->scratch.data(), in, amount);
    return WriteUnit(f, unit);
}

// Serves the request unit by unit. A read of 100 bytes at offset 0 of the main file decrypts the
// whole first page and copies 100 bytes out of it; a read across a unit's end goes round the loop
// again for the rest.
int CipherRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    CipherFile* f = FileOf(file);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (f->role == FileRole::Journal)
        return JournalRead(f, out, amount, offset);
    int result = SQLITE_OK;
    while (amount > 0) {
        Unit unit;
        if (!LocateUnit(f, offset, unit)) {
            // No pages yet: everything reads as zeros, as past the end of any file.
            std::memset(out, 0, amount);
            return SQLITE_IOERR_SHORT_READ;
        }
        const sqlite3_int64 within = offset - unit.start;
        const int piece = static_cast<int>(std::min<sqlite3_int64>(amount, unit.length - within));
        if (!unit.encrypted) {
            const int rc = f->real->pMethods->xRead(f->real, out, piece, f->offset + offset);
            // A short read is remembered and the loop goes on, because SQLite expects the whole
            // buffer filled, with zeros for what the file lacks.
            if (rc == SQLITE_IOERR_SHORT_READ)
                result = rc;
            else if (rc != SQLITE_OK)
                return rc;
        } else {
            bool present = false;
            const int rc = ReadUnit(f, unit, present);
            if (rc != SQLITE_OK)
                return rc;
            if (!present)
                result = SQLITE_IOERR_SHORT_READ;
            std::memcpy(out, f->scratch.data() + within, piece);
        }
        out += piece;
        offset += piece;
        amount -= piece;
    }
    return result;
}

// The first page written to a new main file fixes its page size; the header keeps it.
int RecordPageSize(CipherFile* f, int amount, sqlite3_int64 offset) {
    const std::uint32_t size = static_cast<std::uint32_t>(amount);
    // The first write must be one whole page on a page boundary, since its length becomes the page
    // size: 4096 bytes at offset 8192 pass, 4096 bytes at offset 100 fail.
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0 || offset % size != 0)
        return SQLITE_IOERR_WRITE;
    // Lowest byte first: 4096 is stored as 00 10 00 00.
    unsigned char field[4];
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<unsigned char>(size >> (8 * i));
    // This position is physical, inside the header, so the file's `offset` is not added. The size
    // is taken over in memory only once it is on file; after a failed write the next one starts
    // afresh.
    const int rc = f->real->pMethods->xWrite(f->real, field, sizeof field, kHeaderPageSizeOffset);
    if (rc == SQLITE_OK)
        f->pageSize = size;
    return rc;
}

int CipherWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CipherFile* f = FileOf(file);
    const unsigned char* in = static_cast<const unsigned char*>(buffer);
    if (f->role == FileRole::Journal)
        return JournalWrite(f, in, amount, offset);
    // Has to come before the loop, as LocateUnit finds no unit in a main file without a page size.
    if (f->role == FileRole::Main && !f->pageSize) {
        const int rc = RecordPageSize(f, amount, offset);
        if (rc != SQLITE_OK)
            return rc;
    }
    // A log that is started over gets a new header, which may name another page size, so the size
    // is taken from it before any frame is located. The length test also keeps the header parse
    // inside the buffer.
    if (f->role == FileRole::Wal && offset == 0 && amount >= kWalHeaderSize) {
        const std::uint32_t size = WalPageSizeFromHeader(in);
        if (size)
            f->pageSize = size;
    }
    while (amount > 0) {
        Unit unit;
        if (!LocateUnit(f, offset, unit))
            return SQLITE_IOERR_WRITE;
        const sqlite3_int64 within = offset - unit.start;
        const int piece = static_cast<int>(std::min<sqlite3_int64>(amount, unit.length - within));
        int rc;
        if (!unit.encrypted) {
            rc = f->real->pMethods->xWrite(f->real, in, piece, f->offset + offset);
        } else if (piece == unit.length) {
            // The whole unit is replaced, so its old content need not be read and decrypted first.
            f->scratch.resize(std::max<std::size_t>(f->scratch.size(), unit.length));
            std::memcpy(f->scratch.data(), in, piece);
            rc = WriteUnit(f, unit);
        } else {
            // Part of a unit: read it, change the part, write it whole.
            bool present = false;
            // A unit that is not in the file yet comes back as zeros, so the bytes around the
            // piece are then stored as encrypted zeros.
            rc = ReadUnit(f, unit, present);
            if (rc == SQLITE_OK) {
                std::memcpy(f->scratch.data() + within, in, piece);
                rc = WriteUnit(f, unit);
            }
        }
        if (rc != SQLITE_OK)
            return rc;
        in += piece;
        offset += piece;
        amount -= piece;
    }
    return SQLITE_OK;
}

int CipherTruncate(sqlite3_file* file, sqlite3_int64 size) {
    CipherFile* f = FileOf(file);
    // SQLite's size leaves the header out: cutting a main file to 0 keeps its header. Logs and
    // journals have an offset of 0.
    return f->real->pMethods->xTruncate(f->real, size + f->offset);
}

int CipherSync(sqlite3_file* file, int flags) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xSync(f->real, flags);
}

int CipherFileSize(sqlite3_file* file, sqlite3_int64* size) {
    CipherFile* f = FileOf(file);
    sqlite3_int64 physical = 0;
    const int rc = f->real->pMethods->xFileSize(f->real, &physical);
    if (rc != SQLITE_OK)
        return rc;
    // A main file that holds only its header has size 0 for SQLite, which is how a new database
    // looks to it.
    sqlite3_int64 logical = std::max<sqlite3_int64>(0, physical - f->offset);
    // With 4096-byte pages, 10000 bytes become 8192.
    if (f->role == FileRole::Main && f->pageSize)
        logical -= logical % f->pageSize; // a torn last page does not count
    *size = logical;
    return SQLITE_OK;
}

// Taken on the real file, so that other connections to the same database meet these locks.
int CipherLock(sqlite3_file* file, int level) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xLock(f->real, level);
}

int CipherUnlock(sqlite3_file* file, int level) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xUnlock(f->real, level);
}

int CipherCheckReservedLock(sqlite3_file* file, int* result) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xCheckReservedLock(f->real, result);
}

int CipherFileControl(sqlite3_file* file, int op, void* arg) {
    CipherFile* f = FileOf(file);
    if (op == SQLITE_FCNTL_SIZE_HINT) {
        // The hint counts SQLite's bytes, and the real file is longer by the header. The sum goes
        // into a local so that SQLite's own value stays as it was.
        sqlite3_int64 hint = *static_cast<sqlite3_int64*>(arg) + f->offset;
        return f->real->pMethods->xFileControl(f->real, op, &hint);
    }
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

int CipherSectorSize(sqlite3_file* file) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xSectorSize(f->real);
}

int CipherDeviceCharacteristics(sqlite3_file* file) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xDeviceCharacteristics(f->real);
}

// The shared memory is SQLite's index of the log. It holds page and frame numbers and no page
// content, so it is passed on as it is.
int CipherShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** map) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xShmMap(f->real, region, size, extend, map);
}

int CipherShmLock(sqlite3_file* file, int offset, int n, int flags) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}

void CipherShmBarrier(sqlite3_file* file) {
    CipherFile* f = FileOf(file);
    f->real->pMethods->xShmBarrier(f->real);
}

int CipherShmUnmap(sqlite3_file* file, int deleteFlag) {
    CipherFile* f = FileOf(file);
    return f->real->pMethods->xShmUnmap(f->real, deleteFlag);
}

// Version 2: no memory-mapped access, which would hand SQLite the encrypted bytes.
const sqlite3_io_methods kCipherMethods = {
    2,
    CipherClose,
    CipherRead,
    CipherWrite,
    CipherTruncate,
    CipherSync,
    CipherFileSize,
    CipherLock,
    CipherUnlock,
    CipherCheckReservedLock,
    CipherFileControl,
    CipherSectorSize,
    CipherDeviceCharacteristics,
    CipherShmMap,
    CipherShmLock,
    CipherShmBarrier,
    CipherShmUnmap,
    nullptr,
    nullptr,
};

// Reads the header of a protected main file, or writes the new one into an empty file.
int PrepareMainFile(CipherVfs::State* state, CipherFile* f, int flags) {
    sqlite3_int64 size = 0;
    int rc = f->real->pMethods->xFileSize(f->real, &size);
    if (rc != SQLITE_OK)
        return rc;
    ProtectedHeader header;
    // An empty file counts as a new database only when it may be written; opened read-only, it
    // takes the other branch and is refused as too short.
    if (size == 0 && (flags & SQLITE_OPEN_READWRITE)) {
        header = state->newHeader;
        // Marks the page size as open until RecordPageSize fills it in with the first page.
        header.pageSize = 0;
        const auto bytes = header.Serialize();
        rc = f->real->pMethods->xWrite(f->real, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (rc != SQLITE_OK)
            return rc;
    } else {
        unsigned char bytes[kHeaderSize];
        if (size < static_cast<sqlite3_int64>(kHeaderSize) ||
            f->real->pMethods->xRead(f->real, bytes, sizeof bytes, 0) != SQLITE_OK ||
            !ProtectedHeader::Parse(bytes, sizeof bytes, header))
            return SQLITE_NOTADB;
        // A file cut to its header (or inside its first page) is damaged, not a new empty
        // database that SQLite would go on to write.
        if (header.pageSize == 0 || size < static_cast<sqlite3_int64>(kHeaderSize + header.pageSize))
            return SQLITE_NOTADB;
    }
    // Tested after the header has proved well formed, so that a key that doesn't fit (SQLITE_AUTH)
    // can be told from a file that is no protected database (SQLITE_NOTADB).
    if (!state->key.Matches(header))
        return SQLITE_AUTH;
    // The calls above use physical positions; from here on SQLite's byte 0 lies behind the header.
    f->offset = kHeaderSize;
    f->pageSize = header.pageSize;
    return SQLITE_OK;
}

// A temporary file of a protected database (the runs of a large sort, a temporary table or
// index, a statement's journal). Its bytes stay in the process's memory, so no plain copy of a
// row reaches the disk; but since SQLite reaches it as a file, its sorter works in bounded runs
// that it merges, as it does for a plain file, instead of keeping every row in one list.
struct MemoryFile {
    sqlite3_file base; // first: SQLite sees this
    struct Bytes {
        // Blocks of a fixed size, so that growing the file copies nothing already written.
        static constexpr size_t kBlock = size_t(1) << 20;
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        // The end of the written bytes. The blocks can reach further, and what lies there is
        // uninitialised or left over, so no read may pass this size.
        size_t size = 0;

        // Checks no bounds: the caller keeps the range inside `size`.
        void Copy(size_t offset, unsigned char* out, size_t length) const {
            while (length > 0) {
                // Splits at block ends: 10 bytes at offset 1048570 are 6 from the end of block 0,
                // then 4 from the start of block 1.
                const size_t inBlock = offset % kBlock, piece = std::min(length, kBlock - inBlock);
                std::memcpy(out, blocks[offset / kBlock].get() + inBlock, piece);
                out += piece;
                offset += piece;
                length -= piece;
            }
        }
        // Writes `length` bytes at `offset` (zeros when `in` is null), adding blocks as needed.
        void Put(size_t offset, const unsigned char* in, size_t length) {
            // All blocks are there before the first byte is copied, so running out of memory here
            // leaves the written content unchanged. `size` is left to the caller.
            while (blocks.size() * kBlock < offset + length)
                blocks.emplace_back(new unsigned char[kBlock]);
            while (length > 0) {
                const size_t inBlock = offset % kBlock, piece = std::min(length, kBlock - inBlock);
                unsigned char* at = blocks[offset / kBlock].get() + inBlock;
                if (in) {
                    std::memcpy(at, in, piece);
                    in += piece;
                } else {
                    std::memset(at, 0, piece);
                }
                offset += piece;
                length -= piece;
            }
        }
    }* bytes = nullptr;
};

MemoryFile::Bytes& BytesOf(sqlite3_file* file) {
    return *reinterpret_cast<MemoryFile*>(file)->bytes;
}

int MemoryClose(sqlite3_file* file) {
    auto* f = reinterpret_cast<MemoryFile*>(file);
    // SQLite's memory is never destroyed as a MemoryFile, so the content has to be released here.
    delete f->bytes;
    f->bytes = nullptr;
    return SQLITE_OK;
}

int MemoryRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    const MemoryFile::Bytes& bytes = BytesOf(file);
    const sqlite3_int64 size = static_cast<sqlite3_int64>(bytes.size);
    // With 100 bytes in the file, a read of 50 at offset 80 copies 20, fills the other 30 with
    // zeros and reports a short read; at or past the end nothing is copied.
    const sqlite3_int64 available = offset < size ? std::min<sqlite3_int64>(amount, size - offset) : 0;
    if (available > 0)
        bytes.Copy(static_cast<size_t>(offset), static_cast<unsigned char*>(out),
                   static_cast<size_t>(available));
    if (available == amount)
        return SQLITE_OK;
    std::memset(static_cast<char*>(out) + available, 0, static_cast<size_t>(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int MemoryWrite(sqlite3_file* file, const void* in, int amount, sqlite3_int64 offset) {
    MemoryFile::Bytes& bytes = BytesOf(file);
    // The exception must stop here, as the caller is SQLite's C code.
    try {
        const size_t at = static_cast<size_t>(offset);
        // New blocks are uninitialised, and a truncated file keeps old bytes in its last block, so
        // a gap has to be overwritten.
        if (at > bytes.size)
            bytes.Put(bytes.size, nullptr, at - bytes.size); // a gap reads as zeros
        bytes.Put(at, static_cast<const unsigned char*>(in), static_cast<size_t>(amount));
        // Moved last, so a failed write keeps the old size; a write inside the file doesn't
        // shorten it.
        bytes.size = std::max(bytes.size, at + static_cast<size_t>(amount));
    } catch (const std::bad_alloc&) {
        return SQLITE_IOERR_NOMEM;
    }
    return SQLITE_OK;
}

int MemoryTruncate(sqlite3_file* file, sqlite3_int64 size) {
    MemoryFile::Bytes& bytes = BytesOf(file);
    // Only shrinks; a size at or above the present one changes nothing.
    if (size < static_cast<sqlite3_int64>(bytes.size)) {
        bytes.size = static_cast<size_t>(size);
        // Rounds up to whole blocks: size 1048577 keeps two, size 0 none.
        bytes.blocks.resize((bytes.size + MemoryFile::Bytes::kBlock - 1) / MemoryFile::Bytes::kBlock);
    }
    return SQLITE_OK;
}

int MemorySync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int MemoryFileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(BytesOf(file).size);
    return SQLITE_OK;
}

// Stands for both locking and unlocking in the table below, as no other connection can reach this
// file.
int MemoryLock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int MemoryCheckReservedLock(sqlite3_file*, int* result) {
    *result = 0;
    return SQLITE_OK;
}

int MemoryFileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int MemorySectorSize(sqlite3_file*) {
    return 4096;
}

int MemoryDeviceCharacteristics(sqlite3_file*) {
    return 0;
}

// Version 1 has neither shared memory nor mapped access, so SQLite doesn't look at the empty
// entries.
const sqlite3_io_methods kMemoryMethods = {
    1,
    MemoryClose,
    MemoryRead,
    MemoryWrite,
    MemoryTruncate,
    MemorySync,
    MemoryFileSize,
    MemoryLock,
    MemoryLock,
    MemoryCheckReservedLock,
    MemoryFileControl,
    MemorySectorSize,
    MemoryDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

constexpr int kTemporaryFileFlags =
    SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TRANSIENT_DB;

int OpenMemoryFile(sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<MemoryFile*>(file);
    try {
        // No constructor runs on SQLite's memory, so `bytes` is garbage until this assignment.
        f->bytes = new MemoryFile::Bytes();
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
    if (outFlags)
        *outFlags = flags;
    f->base.pMethods = &kMemoryMethods;
    return SQLITE_OK;
}

int CipherOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    CipherVfs::State* state = StateOf(vfs);
    // SQLite calls xClose even after a failed open if the methods are set, so they stay null until
    // the file is complete.
    file->pMethods = nullptr;
    FileRole role;
    CipherFile* mainFile = nullptr;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        role = FileRole::Main;
    } else if (flags & SQLITE_OPEN_WAL) {
        role = FileRole::Wal;
    } else if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && name) {
        // A journal needs its database's page size to find the page images.
        sqlite3_file* db = sqlite3_database_file_object(name);
        // Only a file with these methods is a CipherFile, so the test must precede the cast by
        // FileOf.
        if (!db || db->pMethods != &kCipherMethods)
            return SQLITE_CANTOPEN;
        role = FileRole::Journal;
        mainFile = FileOf(db);
    } else if (flags & kTemporaryFileFlags) {
        return OpenMemoryFile(file, flags, outFlags);
    } else {
        // Every other kind, such as a super-journal, is refused, and so is a main journal without
        // a name.
        return SQLITE_CANTOPEN;
    }

    CipherFile* f = new (file) CipherFile;
    f->base.pMethods = nullptr;
    // The same slot size goes into szOsFile in Register; the two must agree, or the real file
    // would run past SQLite's memory.
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kCipherFileSlot);
    f->real->pMethods = nullptr;
    f->role = role;
    f->mainFile = mainFile;
    int rc = state->base->xOpen(state->base, name, f->real, flags, outFlags);
    if (rc == SQLITE_OK && role == FileRole::Main)
        rc = PrepareMainFile(state, f, flags);
    if (rc == SQLITE_OK) {
        // The key is made once PrepareMainFile has matched it to the header, and the methods are
        // set after it, so SQLite never calls into a file without a key.
        f->key = std::make_unique<PageKey>(state->key);
        f->base.pMethods = &kCipherMethods;
        return SQLITE_OK;
    }
    // The real file may be open although the header was refused. SQLite won't close it, since it
    // sees no methods, so its handle is given back here.
    if (f->real->pMethods)
        f->real->pMethods->xClose(f->real);
    f->~CipherFile();
    file->pMethods = nullptr;
    return rc;
}

// The rest is the default VFS's own.
int CipherDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    // The default VFS must be handed its own pointer, not this one, because its functions look up
    // their own data through it. The same holds for the calls below.
    return StateOf(vfs)->base->xDelete(StateOf(vfs)->base, name, syncDir);
}
int CipherAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return StateOf(vfs)->base->xAccess(StateOf(vfs)->base, name, flags, result);
}
int CipherFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return StateOf(vfs)->base->xFullPathname(StateOf(vfs)->base, name, size, out);
}
void* CipherDlOpen(sqlite3_vfs* vfs, const char* name) {
    return StateOf(vfs)->base->xDlOpen(StateOf(vfs)->base, name);
}
void CipherDlError(sqlite3_vfs* vfs, int size, char* out) {
    StateOf(vfs)->base->xDlError(StateOf(vfs)->base, size, out);
}
void (*CipherDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return StateOf(vfs)->base->xDlSym(StateOf(vfs)->base, handle, symbol);
}
void CipherDlClose(sqlite3_vfs* vfs, void* handle) {
    StateOf(vfs)->base->xDlClose(StateOf(vfs)->base, handle);
}
int CipherRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return StateOf(vfs)->base->xRandomness(StateOf(vfs)->base, size, out);
}
int CipherSleep(sqlite3_vfs* vfs, int micro) {
    return StateOf(vfs)->base->xSleep(StateOf(vfs)->base, micro);
}
int CipherCurrentTime(sqlite3_vfs* vfs, double* now) {
    return StateOf(vfs)->base->xCurrentTime(StateOf(vfs)->base, now);
}
int CipherGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return StateOf(vfs)->base->xGetLastError(StateOf(vfs)->base, size, out);
}
int CipherCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return StateOf(vfs)->base->xCurrentTimeInt64(StateOf(vfs)->base, now);
}

// SQLite finds a VFS by its name, so each registration needs a name of its own; the counter is
// atomic so that two threads can't draw the same number.
std::atomic<unsigned> nextVfsNumber{1};

} // namespace

std::unique_ptr<CipherVfs> CipherVfs::Register(const KeyMaterial& key,
                                               const ProtectedHeader& headerForNewFiles) {
    sqlite3_initialize();
    auto state = std::make_unique<State>();
    state->base = sqlite3_vfs_find(nullptr);
    // Version 2 brought xCurrentTimeInt64, which is forwarded without a test.
    if (!state->base || state->base->iVersion < 2)
        return nullptr;
    state->key = key;
    state->newHeader = headerForNewFiles;
    // Replaces whatever the caller's header held, so a new file carries the check value of the
    // very key that encrypts it.
    state->newHeader.keyCheck = key.keyCheck;
    state->name = "stowly-protected-" + std::to_string(nextVfsNumber++);

    sqlite3_vfs& vfs = state->vfs;
    vfs.iVersion = 2; // the system-call hooks of version 3 are not offered
    // The memory SQLite sets aside for each open file: the CipherFile slot, then the default VFS's
    // own file. A MemoryFile uses the same memory and is smaller than the slot.
    vfs.szOsFile = static_cast<int>(kCipherFileSlot) + state->base->szOsFile;
    vfs.mxPathname = state->base->mxPathname;
    vfs.zName = state->name.c_str();
    vfs.pAppData = state.get();
    vfs.xOpen = CipherOpen;
    vfs.xDelete = CipherDelete;
    vfs.xAccess = CipherAccess;
    vfs.xFullPathname = CipherFullPathname;
    vfs.xDlOpen = CipherDlOpen;
    vfs.xDlError = CipherDlError;
    vfs.xDlSym = CipherDlSym;
    vfs.xDlClose = CipherDlClose;
    vfs.xRandomness = CipherRandomness;
    vfs.xSleep = CipherSleep;
    vfs.xCurrentTime = CipherCurrentTime;
    vfs.xGetLastError = CipherGetLastError;
    vfs.xCurrentTimeInt64 = CipherCurrentTimeInt64;
    // The 0 keeps the default VFS the default; a connection gets this one only by asking for its
    // name.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK)
        return nullptr;
    // Moving the pointer leaves the State where it is, so the addresses stored in the vfs above
    // stay valid.
    return std::unique_ptr<CipherVfs>(new CipherVfs(std::move(state)));
}

CipherVfs::CipherVfs(std::unique_ptr<State> state) : state_(std::move(state)) {}

CipherVfs::~CipherVfs() {
    // Runs before `state_` is freed, so SQLite's list never holds a dead entry. Connections opened
    // through this VFS must be closed by then, as they keep a pointer to it.
    sqlite3_vfs_unregister(&state_->vfs);
}

// Valid only while this object lives.
const char* CipherVfs::Name() const {
    return state_->name.c_str();
}

const char* CipherVfs::DefaultName() {
    sqlite3_initialize();
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs ? vfs->zName : "unix";
}

} // namespace jet::cipher
