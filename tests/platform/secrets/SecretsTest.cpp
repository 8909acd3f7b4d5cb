// The secrets file: what is kept comes back byte for byte, others' secrets survive a change,
// and the file is readable by its owner only.
#include "platform/secrets/Secrets.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace testing_support;

namespace {

class SecretsTest : public ::testing::Test {
protected:
    SecretsTest() : env("STOWLY_SECRETS_FILE", dir.File("config/stowly/secrets")) {}
    std::string Path() const { return dir.File("config/stowly/secrets").utf8_string(); }

    TempDir dir;
    EnvScope env;
};

TEST_F(SecretsTest, KeptBytesComeBackAndOtherSecretsSurviveChanges) {
    std::string value;
    EXPECT_FALSE(secrets::LoadSecret("key", value)) << "nothing is kept before the first store";
    const std::string binary("\0\t\n\xff secret", 12);
    ASSERT_TRUE(secrets::StoreSecret("key", binary));
    ASSERT_TRUE(secrets::StoreSecret("ftp", "pass word"));
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, binary);
    ASSERT_TRUE(secrets::StoreSecret("key", "replaced"));
    ASSERT_TRUE(secrets::LoadSecret("key", value));
    EXPECT_EQ(value, "replaced");
    ASSERT_TRUE(secrets::LoadSecret("ftp", value));
    EXPECT_EQ(value, "pass word");
    EXPECT_TRUE(secrets::RemoveSecret("key"));
    EXPECT_FALSE(secrets::LoadSecret("key", value));
    EXPECT_TRUE(secrets::LoadSecret("ftp", value));
    // Names that would break the file's lines are refused.
    EXPECT_FALSE(secrets::StoreSecret("two\nlines", "x"));
    EXPECT_FALSE(secrets::StoreSecret("", "x"));
}

TEST_F(SecretsTest, TheFileAndItsFolderArePrivate) {
    ASSERT_TRUE(secrets::StoreSecret("key", "plain words"));
    struct stat file {
    }, folder{};
    ASSERT_EQ(::stat(Path().c_str(), &file), 0);
    ASSERT_EQ(::stat(dir.File("config/stowly").utf8_string().c_str(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // A file made readable by others is private again after the next change.
    ASSERT_EQ(::chmod(Path().c_str(), 0644), 0);
    ASSERT_TRUE(secrets::StoreSecret("other", "x"));
    ASSERT_EQ(::stat(Path().c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

} // namespace
