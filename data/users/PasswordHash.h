#pragma once
// The stored form of a password: PBKDF2-HMAC-SHA-512 over the password's UTF-8 bytes with a
// random salt of its own per hash, the iteration count kept with it, so that two users with one
// password get different stored hashes and the cost can grow for new hashes without making the
// old ones unreadable. The password itself is never stored.
//
// Layout of the stored bytes: the version byte 1, the iteration count (4 bytes, big-endian),
// the 16-byte salt, the 64-byte derived key.
#include <wx/string.h>

#include <cstdint>
#include <vector>

using PasswordHashBytes = std::vector<unsigned char>;

constexpr std::size_t kPasswordSaltSize = 16;
constexpr std::size_t kPasswordKeySize = 64;
constexpr std::size_t kPasswordHashSize = 1 + 4 + kPasswordSaltSize + kPasswordKeySize;
constexpr std::uint32_t kPasswordIterations = 210000;
// Counts a stored hash may name; outside them the bytes are damaged (or forged to make a check
// take minutes).
constexpr std::uint32_t kMinPasswordIterations = 10000;
constexpr std::uint32_t kMaxPasswordIterations = 10000000;

// The stored form of `password` (taken as typed: nothing is trimmed or normalised) with a fresh
// salt; empty when no random bytes or no derivation could be had.
PasswordHashBytes HashPassword(const wxString& password);

// Whether `password` is the one `stored` was made from. The derived keys are compared in
// constant time; a stored form that is damaged matches no password.
bool VerifyPassword(const PasswordHashBytes& stored, const wxString& password);
