/*
 * Recognises, writes and reads the header of a protected file, turns a password into keys and runs
 * the page cipher. An opener classifies the first bytes, parses the header, derives a KeyMaterial
 * with the header's salt and iteration count, and checks it with Matches before building a PageKey
 * from it. For a new file, NewRandom supplies the salt that Derive needs, and the resulting check
 * value goes into the header before Serialize. Derivations share one process-wide cache behind a
 * mutex, while each PageKey owns its two cipher contexts.
 */
#include "platform/jet/PageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>
#include <list>
#include <mutex>

namespace jet::cipher {

namespace {

// Exactly 16 bytes with no terminating zero, so it is compared with memcmp and its size, never as
// a C string.
const unsigned char kMagic[16] = {'S', 'T', 'O', 'W', 'L', 'Y', ' ', 'P',
                                  'R', 'O', 'T', 'E', 'C', 'T', 'E', 'D'};
// SQLite's own file signature, whose 16th byte is the zero.
const unsigned char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', 0};

constexpr std::uint32_t kKdfPbkdf2Sha256 = 1;
constexpr std::uint32_t kCipherAes256Xts = 1;

// Offsets of the header fields (little-endian 32-bit numbers).
constexpr std::size_t kOffVersion = 16;
constexpr std::size_t kOffHeaderSize = 20;
constexpr std::size_t kOffKdf = 24;
constexpr std::size_t kOffIterations = 28;
constexpr std::size_t kOffCipher = 36;
constexpr std::size_t kOffSalt = 40;
// 40 + 16 = 56, so the check value ends at byte 88 and the rest of the header stays zero.
constexpr std::size_t kOffCheck = kOffSalt + kSaltSize;
// The page size sits between the iterations (28) and the cipher (36); its offset is public, so
// this ties it to the layout here.
static_assert(kHeaderPageSizeOffset == 32);

// Byte by byte, so the file reads the same on any machine: 4096 becomes 00 10 00 00.
void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t Get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// Zero means no page was written yet. Otherwise a power of two in SQLite's range: 4096 & 4095 is
// 0, but 4608 & 4607 is 4096, so 4608 is refused.
bool ValidPageSize(std::uint32_t size) {
    return size == 0 || (size >= 512 && size <= 65536 && (size & (size - 1)) == 0);
}

bool ValidIterations(std::uint32_t iterations) {
    return iterations >= kMinIterations && iterations <= kMaxIterations;
}

// One labelled sub-key of the derived master key.
void SubKey(const unsigned char* master, const char* label, unsigned char* out) {
    // HMAC-SHA256 gives 32 bytes, so `out` needs that much room. Different labels give unrelated
    // keys from one master; a changed label would lock out every existing file.
    unsigned int length = 32;
    HMAC(EVP_sha256(), master, 32, reinterpret_cast<const unsigned char*>(label), std::strlen(label), out,
         &length);
}

// Recent derivations, keyed by the salt, the iteration count and a digest of salt and password,
// so that no password text stays in memory.
struct CachedDerivation {
    std::array<unsigned char, 32> lookup{};
    KeyMaterial key;
};
// Guards `cache`, which is kept with the most recently used entry first.
std::mutex cacheMutex;
std::list<CachedDerivation> cache;
constexpr std::size_t kCacheEntries = 8;

// Salt and count have fixed lengths and come before the password, so two different inputs never
// feed the same bytes to the digest.
std::array<unsigned char, 32> LookupDigest(const std::string& password, const ProtectedHeader& header) {
    std::array<unsigned char, 32> digest{};
    unsigned char iterations[4];
    Put32(iterations, header.iterations);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    EVP_DigestUpdate(ctx, header.salt.data(), header.salt.size());
    EVP_DigestUpdate(ctx, iterations, sizeof iterations);
    EVP_DigestUpdate(ctx, password.data(), password.size());
    unsigned int length = 32;
    EVP_DigestFinal_ex(ctx, digest.data(), &length);
    EVP_MD_CTX_free(ctx);
    return digest;
}

} // namespace

// A file that is not empty but shorter than 16 bytes is Unknown, since neither signature can fit.
FileKind ClassifyFileStart(const unsigned char* bytes, std::size_t size) {
    if (size == 0)
        return FileKind::Empty;
    if (size >= sizeof kSqliteMagic && std::memcmp(bytes, kSqliteMagic, sizeof kSqliteMagic) == 0)
        return FileKind::PlainSqlite;
    if (size >= sizeof kMagic && std::memcmp(bytes, kMagic, sizeof kMagic) == 0)
        return FileKind::Protected;
    return FileKind::Unknown;
}

// The key check stays zero here: it can be filled in only after Derive has run with this salt.
bool ProtectedHeader::NewRandom(ProtectedHeader& header) {
    header = ProtectedHeader();
    return RandomBytes(header.salt.data(), header.salt.size());
}

// After false, `header` may be partly overwritten (the range check comes after the numbers are
// stored) and must not be used.
bool ProtectedHeader::Parse(const unsigned char* bytes, std::size_t size, ProtectedHeader& header) {
    if (size < kHeaderSize || ClassifyFileStart(bytes, size) != FileKind::Protected)
        return false;
    if (Get32(bytes + kOffVersion) != 1 || Get32(bytes + kOffHeaderSize) != kHeaderSize ||
        Get32(bytes + kOffKdf) != kKdfPbkdf2Sha256 || Get32(bytes + kOffCipher) != kCipherAes256Xts)
        return false;
    header.version = 1;
    header.iterations = Get32(bytes + kOffIterations);
    header.pageSize = Get32(bytes + kHeaderPageSizeOffset);
    if (!ValidIterations(header.iterations) || !ValidPageSize(header.pageSize))
        return false;
    std::memcpy(header.salt.data(), bytes + kOffSalt, kSaltSize);
    std::memcpy(header.keyCheck.data(), bytes + kOffCheck, kCheckSize);
    return true;
}

std::array<unsigned char, kHeaderSize> ProtectedHeader::Serialize() const {
    std::array<unsigned char, kHeaderSize> out{};
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    Put32(out.data() + kOffVersion, version);
    Put32(out.data() + kOffHeaderSize, kHeaderSize);
    Put32(out.data() + kOffKdf, kKdfPbkdf2Sha256);
    Put32(out.data() + kOffIterations, iterations);
    Put32(out.data() + kHeaderPageSizeOffset, pageSize);
    Put32(out.data() + kOffCipher, kCipherAes256Xts);
    std::memcpy(out.data() + kOffSalt, salt.data(), kSaltSize);
    std::memcpy(out.data() + kOffCheck, keyCheck.data(), kCheckSize);
    return out;
}

// OPENSSL_cleanse is used because a plain memset before the end of an object's life may be
// optimised away. Each copy wipes itself, cache entries included.
KeyMaterial::~KeyMaterial() {
    OPENSSL_cleanse(xtsKey.data(), xtsKey.size());
    OPENSSL_cleanse(keyCheck.data(), keyCheck.size());
}

// Succeeds for a wrong password too; only Matches tells whether the key fits the file.
bool KeyMaterial::Derive(const std::string& password, const ProtectedHeader& header, KeyMaterial& key) {
    if (!ValidIterations(header.iterations))
        return false;
    const std::array<unsigned char, 32> lookup = LookupDigest(password, header);
    {
        // The lock is not held during the slow derivation, so other threads can go on. Two threads
        // may then derive the same key and both store it, which costs only a cache place.
        std::lock_guard<std::mutex> lock(cacheMutex);
        for (auto it = cache.begin(); it != cache.end(); ++it)
            if (CRYPTO_memcmp(it->lookup.data(), lookup.data(), lookup.size()) == 0) {
                // Moves the entry to the front without copying it, so the last one is always the
                // least recently used.
                cache.splice(cache.begin(), cache, it);
                key = it->key;
                return true;
            }
    }
    unsigned char master[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), header.salt.data(),
                          static_cast<int>(header.salt.size()), static_cast<int>(header.iterations),
                          EVP_sha256(), sizeof master, master) != 1) {
        OPENSSL_cleanse(master, sizeof master);
        return false;
    }
    key = KeyMaterial();
    // XTS takes two different AES keys.
    SubKey(master, "page cipher key 1", key.xtsKey.data());
    // The second half of the 64-byte XTS key, bytes 32 to 63.
    SubKey(master, "page cipher key 2", key.xtsKey.data() + 32);
    SubKey(master, "key check", key.keyCheck.data());
    OPENSSL_cleanse(master, sizeof master);

    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.push_front(CachedDerivation{lookup, key});
    if (cache.size() > kCacheEntries)
        cache.pop_back();
    return true;
}

bool KeyMaterial::Matches(const ProtectedHeader& header) const {
    return CRYPTO_memcmp(keyCheck.data(), header.keyCheck.data(), kCheckSize) == 0;
}

// One context per direction, since the direction is fixed when the key is set. `ok` carries a
// failed setup to Encrypt and Decrypt, as the constructor returns nothing.
struct PageKey::Impl {
    EVP_CIPHER_CTX* encrypt = nullptr;
    EVP_CIPHER_CTX* decrypt = nullptr;
    bool ok = false;
};

PageKey::PageKey(const KeyMaterial& key) : impl_(std::make_unique<Impl>()) {
    // The key schedule is set up once; each data unit only sets its tweak.
    impl_->encrypt = EVP_CIPHER_CTX_new();
    impl_->decrypt = EVP_CIPHER_CTX_new();
    impl_->ok =
        impl_->encrypt && impl_->decrypt &&
        EVP_EncryptInit_ex(impl_->encrypt, EVP_aes_256_xts(), nullptr, key.xtsKey.data(), nullptr) == 1 &&
        EVP_DecryptInit_ex(impl_->decrypt, EVP_aes_256_xts(), nullptr, key.xtsKey.data(), nullptr) == 1;
}

PageKey::~PageKey() {
    EVP_CIPHER_CTX_free(impl_->encrypt);
    EVP_CIPHER_CTX_free(impl_->decrypt);
}

namespace {

// The tweak fills the low 8 bytes of the IV, little-endian, the rest being zero. Page 1 in the
// log's domain (bit 63) gives iv[0] = 0x01 and iv[7] = 0x80. Decryption needs the tweak used for
// encryption.
bool RunXts(EVP_CIPHER_CTX* ctx, bool encrypt, unsigned char* data, std::size_t size, std::uint64_t tweak) {
    unsigned char iv[16] = {};
    for (int i = 0; i < 8; ++i)
        iv[i] = static_cast<unsigned char>(tweak >> (8 * i));
    // A null cipher and key keep the key schedule already in the context and change only the IV.
    const int init = encrypt ? EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv)
                             : EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
    if (init != 1)
        return false;
    int produced = 0;
    // XTS works on the whole unit in one call, in place.
    const int update = encrypt ? EVP_EncryptUpdate(ctx, data, &produced, data, static_cast<int>(size))
                               : EVP_DecryptUpdate(ctx, data, &produced, data, static_cast<int>(size));
    return update == 1 && produced == static_cast<int>(size);
}

} // namespace

bool PageKey::Encrypt(unsigned char* data, std::size_t size, std::uint64_t tweak) {
    return impl_->ok && RunXts(impl_->encrypt, true, data, size, tweak);
}

// True means that the cipher ran, not that the key or tweak was right: XTS carries no check of its
// own.
bool PageKey::Decrypt(unsigned char* data, std::size_t size, std::uint64_t tweak) {
    return impl_->ok && RunXts(impl_->decrypt, false, data, size, tweak);
}

bool RandomBytes(unsigned char* out, std::size_t size) {
    return RAND_bytes(out, static_cast<int>(size)) == 1;
}

} // namespace jet::cipher
