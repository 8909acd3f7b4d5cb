// The rights accessors of the current user: every right while the login is off, the rights
// given to SetCurrentUser (in its own argument order) once it is on.
#include "core/app/AppCore.h"

#include <gtest/gtest.h>

namespace {

// Members of the rights' own class: GCC's vptr check misreads a call through one converted to
// CAppCore's, taking the rights part's address for a whole CAppCore.
using Accessor = bool (LoginRights::*)() const;

struct RightCase {
    const char* name;
    Accessor accessor;
    int argument; // position among SetCurrentUser's twelve rights
};

// SetCurrentUser(name, administrator, add, delete, viewBeneficiaries, edit, checkIn, checkOut,
// dispose, audit, importOrRestore, reports, backup).
const RightCase kRights[] = {
    {"IsAdministrator", &CAppCore::IsAdministrator, 0},
    {"CanAddRecords", &CAppCore::CanAddRecords, 1},
    {"CanDeleteRecords", &CAppCore::CanDeleteRecords, 2},
    {"CanViewBeneficiaries", &CAppCore::CanViewBeneficiaries, 3},
    {"CanEditRecords", &CAppCore::CanEditRecords, 4},
    {"CanCheckIn", &CAppCore::CanCheckIn, 5},
    {"CanCheckOut", &CAppCore::CanCheckOut, 6},
    {"CanDispose", &CAppCore::CanDispose, 7},
    {"CanAudit", &CAppCore::CanAudit, 8},
    {"CanImportOrRestore", &CAppCore::CanImportOrRestore, 9},
    {"CanEditReports", &CAppCore::CanEditReports, 10},
    {"CanBackup", &CAppCore::CanBackup, 11},
};

// Sets the current user with only the right at `argument` granted (-1: none).
void SetOnly(CAppCore& app, int argument) {
    bool r[12] = {};
    if (argument >= 0)
        r[argument] = true;
    app.SetCurrentUser("Kim", r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]);
}

TEST(RightsTest, EveryRightIsGrantedWhileTheLoginIsOffWhateverTheStoredRights) {
    CAppCore app;
    EXPECT_FALSE(app.IsLoginActive());
    EXPECT_FALSE(app.GetUseStoredRights());
    EXPECT_FALSE(app.GetUserManagementEnabled());
    EXPECT_TRUE(app.GetCurrentUserName().empty());
    for (const RightCase& right : kRights)
        EXPECT_TRUE((app.*right.accessor)()) << right.name << " at start";
    SetOnly(app, -1);
    EXPECT_EQ(app.GetCurrentUserName(), "Kim");
    EXPECT_FALSE(app.IsLoginActive()) << "setting the user does not switch the login on";
    for (const RightCase& right : kRights)
        EXPECT_TRUE((app.*right.accessor)()) << right.name << " with every right refused, login off";
}

TEST(RightsTest, WithTheLoginOnEachArgumentOfSetCurrentUserGrantsItsOwnRightOnly) {
    CAppCore app;
    app.SetLoginActive(true);
    for (const RightCase& granted : kRights) {
        SetOnly(app, granted.argument);
        for (const RightCase& right : kRights)
            EXPECT_EQ((app.*right.accessor)(), &right == &granted)
                << "argument " << granted.argument << " (" << granted.name << "), asking " << right.name;
    }
    SetOnly(app, -1);
    for (const RightCase& right : kRights)
        EXPECT_FALSE((app.*right.accessor)()) << right.name;
    // Switching the login off grants everything again; the stored rights stay for the next time.
    app.SetLoginActive(false);
    EXPECT_TRUE(app.CanBackup());
    SetOnly(app, 11);
    app.SetLoginActive(true);
    EXPECT_TRUE(app.CanBackup());
    EXPECT_FALSE(app.CanEditReports());
}

TEST(RightsTest, TheRightBitsFollowTheRightNumbers) {
    CAppCore app;
    app.SetUserRights(true, CAppCore::kRightBackup | CAppCore::kRightAddRecords);
    EXPECT_TRUE(app.IsLoginActive());
    EXPECT_TRUE(app.CanBackup());
    EXPECT_TRUE(app.CanAddRecords());
    EXPECT_FALSE(app.CanEditReports());
    EXPECT_FALSE(app.IsAdministrator());
    app.SetUserRights(false, 0);
    EXPECT_TRUE(app.IsAdministrator());
}

} // namespace
