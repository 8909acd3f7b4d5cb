// The login feature in the running program: Tools > Manage Users adds the first user by real
// keys and clicks, and from the next start on the program opens only after that user logged in.
#include "windows/mainframe/MainFrame.h"
#include "platform/ui/wx/CommandIds.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "data/users/UserStore.h"
#include "windows/users/EditUserDlg.h"
#include "windows/users/LoginDlg.h"
#include "windows/users/ManageUsersDlg.h"
#include "windows/users/ModifyPwdDlg.h"
#include "windows/users/UserCommands.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

using namespace testing_support;

namespace {

void ClickButton(wxWindow& dialog, int id) {
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(WaitUntil([&] { return button->IsEnabled(); })) << id;
    Click(*button);
}

class UserAccountsProgramTest : public RunningProgramTest {
protected:
    ~UserAccountsProgramTest() override { DropDialogWatches(); }
};

TEST_F(UserAccountsProgramTest, TheFirstUserAddedFromTheToolsMenuLogsInAtTheNextStart) {
    Start();
    EXPECT_FALSE(app->IsLoginActive()) << "no accounts: the login is off";
    ASSERT_TRUE(ShowAndActivate(*frame));
    wxMenuBar& menus = *frame->GetMenuBar();
    ASSERT_NE(menus.FindItem(command_ids::ToToolkit(users::ID_MANAGE_USERS)), nullptr);
    ASSERT_NE(menus.FindItem(command_ids::ToToolkit(users::ID_CHANGE_PASSWORD)), nullptr);

    bool listShown = false, listClosed = false;
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        listShown = true;
        WhenShown<CEditUserDlg>([](CEditUserDlg& editor) {
            TypeInto(editor, CEditUserDlg::IDC_NAME, "Ann");
            WhenShown<CModifyPwdDlg>([](CModifyPwdDlg& password) {
                TypeInto(password, CModifyPwdDlg::IDC_PASSWORD, "let me in");
                TypeInto(password, CModifyPwdDlg::IDC_CONFIRM, "let me in");
                ClickButton(password, CModifyPwdDlg::IDC_SAVE);
            });
            ClickButton(editor, wxID_OK);
        });
        ClickButton(list, CManageUsersDlg::IDC_ADD);
        EXPECT_TRUE(WaitUntil([&] { return list.GetList()->GetItemCount() == 1; }));
        EXPECT_TRUE(ShowAndActivate(list));
        PressKey(WXK_ESCAPE);
        if (!WaitUntil([&] { return !list.IsShown(); }))
            list.EndModal(wxID_CANCEL);
        listClosed = true;
    });
    // Tools, then Manage Users, by their mnemonics.
    PressKey('T', wxMOD_ALT);
    WaitForIdle(20);
    PressKey('U');
    EXPECT_TRUE(WaitUntil([&] { return listClosed; }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(listShown);
    WaitForIdle(10);
    ASSERT_EQ(GetUserStore().GetCount(), 1);
    const wxString storeFile = GetStoreFileName();
    Stop();

    // The store is a file of the user's settings folder that shows nothing of its user.
    EXPECT_TRUE(storeFile.StartsWith(dir.Path())) << storeFile;
    std::ifstream in(storeFile.utf8_string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("Ann"), std::string::npos);

    // The next start asks for the user first.
    bool loginShown = false;
    WhenShown<CLoginDlg>([&](CLoginDlg& login) {
        loginShown = true;
        TypeInto(login, CLoginDlg::IDC_USER_NAME, "Ann");
        TypeInto(login, CLoginDlg::IDC_PASSWORD, "let me in");
        ClickButton(login, wxID_OK);
    });
    Start();
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(app->IsLoginActive());
    EXPECT_EQ(app->GetCurrentUserName(), "Ann");
    EXPECT_TRUE(app->IsAdministrator()) << "the first user is root";
    EXPECT_TRUE(app->CanDeleteRecords());
    EXPECT_TRUE(prompts.messages.empty());
    SaveClientAreaPng(*frame, "users-main-window-after-login.png");
    Stop();

    // The secrets file with the store's key is lost: the accounts exist, so the program lets
    // nobody in and opens no window, as a program started anew does.
    ASSERT_TRUE(wxRenameFile(dir.File("secrets"), dir.File("secrets.lost")));
    CCollectApp locked;
    users::CUsersSubsystem lockedUsers(locked);
    startup::Run refused;
    refused.subsystems.userStore = &lockedUsers;
    refused.frames = &frames;
    EXPECT_FALSE(startup::InitInstance(locked, refused));
    EXPECT_EQ(frames.GetFrame(), nullptr);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("Nobody can log in")) << prompts.messages[0].text;
    EXPECT_NE(prompts.messages[0].text.Find(storeFile), wxNOT_FOUND) << prompts.messages[0].text;
    EXPECT_TRUE(locked.IsLoginActive());
    EXPECT_FALSE(locked.IsAdministrator());
    EXPECT_FALSE(locked.CanEditRecords());
    startup::ExitInstance(locked, refused);
    EXPECT_FALSE(wxFileExists(dir.File("secrets"))) << "no new key was made";
}

} // namespace
