/*
 * Turns a password into an 85-byte record (1 + 4 + 16 + 64) and checks a typed password against
 * one. HashPassword draws the salt and derives the key right behind it; VerifyPassword takes count
 * and salt back out of the record and derives again, so both must use the same offsets.
 */
#include "data/users/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <string>

namespace {

constexpr unsigned char kVersion = 1;

bool Derive(const wxString& password, const unsigned char* salt, std::uint32_t iterations,
            unsigned char* key) {
    const wxScopedCharBuffer utf8 = password.utf8_str();
    return PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.length()), salt,
                             static_cast<int>(kPasswordSaltSize), static_cast<int>(iterations), EVP_sha512(),
                             static_cast<int>(kPasswordKeySize), key) == 1;
}

} // namespace

PasswordHashBytes HashPassword(const wxString& password) {
    PasswordHashBytes stored(kPasswordHashSize);
    stored[0] = kVersion;
    // The most significant byte goes first: 210000 is 0x00033450, so bytes 1 to 4 become 00, 03,
    // 34, 50.
    for (int i = 0; i < 4; ++i)
        stored[1 + i] = static_cast<unsigned char>(kPasswordIterations >> (24 - 8 * i));
    unsigned char* salt = stored.data() + 5;
    if (RAND_bytes(salt, static_cast<int>(kPasswordSaltSize)) != 1 ||
        !Derive(password, salt, kPasswordIterations, salt + kPasswordSaltSize))
        return PasswordHashBytes();
    return stored;
}

bool VerifyPassword(const PasswordHashBytes& stored, const wxString& password) {
    // The size is tested first, so that byte 0 is not read from the empty vector HashPassword
    // returns on failure.
    if (stored.size() != kPasswordHashSize || stored[0] != kVersion)
        return false;
    std::uint32_t iterations = 0;
    for (int i = 0; i < 4; ++i)
        iterations = (iterations << 8) | stored[1 + i];
    if (iterations < kMinPasswordIterations || iterations > kMaxPasswordIterations)
        return false;
    const unsigned char* salt = stored.data() + 5;
    unsigned char key[kPasswordKeySize];
    if (!Derive(password, salt, iterations, key))
        return false;
    const bool same = CRYPTO_memcmp(key, salt + kPasswordSaltSize, kPasswordKeySize) == 0;
    OPENSSL_cleanse(key, sizeof key);
    return same;
}
