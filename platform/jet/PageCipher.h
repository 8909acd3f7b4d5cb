#pragma once
// The cryptography of a password-protected data file.
//
// Such a file starts with a plain header (ProtectedHeader, kHeaderSize bytes) that marks it as
// protected and holds what is needed to check a password: the salt and the parameters of the key
// derivation and a key check value. It never holds the password or the key. The SQLite pages
// follow the header, each encrypted on its own with AES-256 in XTS mode, the page number being the
// tweak (PageKey). The key comes from PBKDF2-HMAC-SHA256 over the password.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace jet::cipher {

constexpr std::size_t kHeaderSize = 4096;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kCheckSize = 32;
constexpr std::size_t kXtsKeySize = 64;
constexpr std::uint32_t kDefaultIterations = 600000;
// The iteration counts a header may name. A count outside them is damage (one changed byte
// would otherwise make an open derive for minutes, or derive nothing at all).
constexpr std::uint32_t kMinIterations = 100000;
constexpr std::uint32_t kMaxIterations = 2400000;

// Tweak domains keep the data units of the main file, its write-ahead log and its rollback
// journal apart.
constexpr std::uint64_t kWalTweakDomain = std::uint64_t(1) << 63;
constexpr std::uint64_t kJournalTweakDomain = std::uint64_t(1) << 62;

// What the first bytes of a file say it is.
enum class FileKind { Empty, PlainSqlite, Protected, Unknown };
FileKind ClassifyFileStart(const unsigned char* bytes, std::size_t size);

struct ProtectedHeader {
    std::uint32_t version = 1;
    std::uint32_t iterations = kDefaultIterations;
    std::uint32_t pageSize = 0; // 0 until the first page is written
    std::array<unsigned char, kSaltSize> salt{};
    std::array<unsigned char, kCheckSize> keyCheck{};

    // A header with a fresh random salt; false when no random bytes could be had.
    static bool NewRandom(ProtectedHeader& header);
    // Reads a header; false when the bytes are not a header of a known version, or name an
    // iteration count or a page size outside their ranges.
    static bool Parse(const unsigned char* bytes, std::size_t size, ProtectedHeader& header);
    // The kHeaderSize bytes of the header.
    std::array<unsigned char, kHeaderSize> Serialize() const;
};

// Byte offset of the page size inside the serialised header (the only field that changes after
// the file was created).
constexpr std::size_t kHeaderPageSizeOffset = 32;

// The key material derived from a password: the XTS key for the pages and the check value that
// the header keeps. Wiped when destroyed.
class KeyMaterial {
public:
    KeyMaterial() = default;
    ~KeyMaterial();
    KeyMaterial(const KeyMaterial& other) = default;
    KeyMaterial& operator=(const KeyMaterial& other) = default;

    // Derives the key material of `password` (UTF-8) for the salt and iteration count of
    // `header` into `key`. Derivations are cached for the process, so that opening several
    // connections to one file costs one derivation. False when the header's iteration count is
    // outside kMinIterations..kMaxIterations or the cipher library derives nothing.
    static bool Derive(const std::string& password, const ProtectedHeader& header, KeyMaterial& key);

    // Whether this key is the one the header was made with (compares in constant time).
    bool Matches(const ProtectedHeader& header) const;

    std::array<unsigned char, kXtsKeySize> xtsKey{};
    std::array<unsigned char, kCheckSize> keyCheck{};
};

// Encrypts and decrypts data units with one key. Not thread-safe: each open file has its own.
class PageKey {
public:
    explicit PageKey(const KeyMaterial& key);
    ~PageKey();
    PageKey(const PageKey&) = delete;
    PageKey& operator=(const PageKey&) = delete;

    // In place; `size` is at least 16. False when the cipher library fails.
    bool Encrypt(unsigned char* data, std::size_t size, std::uint64_t tweak);
    bool Decrypt(unsigned char* data, std::size_t size, std::uint64_t tweak);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Random bytes from the cipher library; false when it has none to give.
bool RandomBytes(unsigned char* out, std::size_t size);

} // namespace jet::cipher
