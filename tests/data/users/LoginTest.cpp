// The login against the store: the right password logs the user in with the stored rights;
// a wrong one, an unknown name or a user without a password logs nobody in.
#include "core/app/AppCore.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"
#include "data/users/UserLogin.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class LoginTest : public ::testing::Test {
protected:
    LoginTest() : env("STOWLY_SECRETS_FILE", dir.File("secrets")), store(dir.File("users.store")) {}

    void Add(const wxString& name, const wxString& password, const std::string& letters, bool root) {
        CUserRecord record;
        record.name = name;
        record.hash = password.empty() ? PasswordHashBytes() : HashPassword(password);
        record.rightsText = letters;
        record.root = root;
        ASSERT_TRUE(store.AddUser(record));
    }

    TempDir dir;
    EnvScope env;
    CUserStore store;
};

TEST_F(LoginTest, OnlyTheRightPasswordOfAKnownUserLogsIn) {
    Add("Kim", "s3cret", "YYYYYYYYYYY", false);
    Add("Lee", "", "YYYYYYYYYYY", true);
    const struct {
        const char* name;
        const char* password;
        bool accepted;
    } cases[] = {
        {"Kim", "s3cret", true},    {"Kim", "S3cret", false},    {"Kim", "s3cret ", false},
        {"kim", "s3cret", false},   {"Nobody", "s3cret", false}, {"Lee", "", false},
        {"Lee", "anything", false},
    };
    for (const auto& c : cases) {
        CUserRecord user;
        EXPECT_EQ(CheckLogin(store, c.name, c.password, user), c.accepted) << c.name << " / " << c.password;
        if (c.accepted) {
            EXPECT_EQ(user.name, c.name);
        }
    }
}

TEST_F(LoginTest, TheStoredLettersAndTheRootFlagBecomeTheRightsOfTheRun) {
    // Members of the rights' own class: GCC's vptr check misreads a call through one converted to
    // CAppCore's, taking the rights part's address for a whole CAppCore.
    using Accessor = bool (LoginRights::*)() const;
    // Letter k of the rights text is right k + 1; the root flag is the administrator.
    const struct {
        int letter;
        Accessor accessor;
        const char* name;
    } letters[] = {
        {0, &CAppCore::CanDeleteRecords, "delete"}, {1, &CAppCore::CanViewBeneficiaries, "beneficiaries"},
        {2, &CAppCore::CanEditRecords, "edit"},     {3, &CAppCore::CanDispose, "dispose"},
        {4, &CAppCore::CanCheckIn, "check in"},     {5, &CAppCore::CanCheckOut, "check out"},
        {6, &CAppCore::CanAddRecords, "add"},       {7, &CAppCore::CanImportOrRestore, "import"},
        {8, &CAppCore::CanAudit, "audit"},          {9, &CAppCore::CanBackup, "backup"},
        {10, &CAppCore::CanEditReports, "reports"},
    };
    for (const auto& granted : letters) {
        CAppCore app;
        CUserRecord user;
        user.name = "Kim";
        user.rightsText = std::string(kRightLetterCount, 'N');
        user.rightsText[granted.letter] = 'Y';
        ApplyLogin(app, user);
        EXPECT_TRUE(app.IsLoginActive());
        EXPECT_TRUE(app.GetUseStoredRights());
        EXPECT_FALSE(app.GetUserManagementEnabled());
        EXPECT_FALSE(app.IsAdministrator());
        EXPECT_EQ(app.GetCurrentUserName(), "Kim");
        for (const auto& asked : letters)
            EXPECT_EQ((app.*asked.accessor)(), &asked == &granted)
                << "letter " << granted.name << ", asked " << asked.name;
    }
    CAppCore app;
    CUserRecord root;
    root.name = "Ann";
    root.root = true;
    root.rightsText = "NN"; // a short text refuses the missing letters
    ApplyLogin(app, root);
    EXPECT_TRUE(app.IsAdministrator());
    EXPECT_TRUE(app.GetUserManagementEnabled());
    EXPECT_FALSE(app.CanEditReports());
}

} // namespace
