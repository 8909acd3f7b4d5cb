// Stored passwords: salted, so equal passwords are stored differently; checked exactly as typed.
#include "data/users/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHashTest, TwoUsersWithOnePasswordGetDifferentStoredHashes) {
    const PasswordHashBytes first = HashPassword("correct horse");
    const PasswordHashBytes second = HashPassword("correct horse");
    ASSERT_EQ(first.size(), kPasswordHashSize);
    ASSERT_EQ(second.size(), kPasswordHashSize);
    EXPECT_NE(first, second);
    EXPECT_TRUE(VerifyPassword(first, "correct horse"));
    EXPECT_TRUE(VerifyPassword(second, "correct horse"));
}

TEST(PasswordHashTest, OnlyThePasswordAsTypedIsAccepted) {
    const wxString password = wxString::FromUTF8(" Pa\xc3\x9f wort ");
    const PasswordHashBytes stored = HashPassword(password);
    struct Case {
        wxString typed;
        bool accepted;
    } cases[] = {
        {password, true},
        {wxString::FromUTF8("Pa\xc3\x9f wort"), false},   // spaces count
        {wxString::FromUTF8(" pa\xc3\x9f wort "), false}, // letter case counts
        {wxString::FromUTF8(" Pass wort "), false},
        {wxString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyPassword(stored, c.typed), c.accepted) << c.typed.utf8_string();
}

TEST(PasswordHashTest, ADamagedOrForeignStoredHashMatchesNoPassword) {
    const PasswordHashBytes stored = HashPassword("secret");
    PasswordHashBytes flipped = stored;
    flipped.back() ^= 1;
    PasswordHashBytes costly = stored;
    costly[1] = 0x7f; // an iteration count far above the limit
    PasswordHashBytes otherVersion = stored;
    otherVersion[0] = 2;
    // The unsalted 64-byte form of older stores is not accepted as a hash.
    const PasswordHashBytes bare(64, 0);
    for (const PasswordHashBytes& bad : {flipped, costly, otherVersion, bare})
        EXPECT_FALSE(VerifyPassword(bad, "secret"));
    EXPECT_FALSE(VerifyPassword(PasswordHashBytes(), ""));
}

} // namespace
