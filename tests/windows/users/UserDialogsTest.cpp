// The user list, the user editor, the password dialog and the login dialog, driven by real
// clicks and keys: what the user sees change, and what the store then holds.
#include "core/app/AppCore.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"
#include "data/users/UserLogin.h"
#include "data/users/UserStore.h"
#include "windows/users/EditUserDlg.h"
#include "windows/users/LoginDlg.h"
#include "windows/users/ManageUsersDlg.h"
#include "windows/users/ModifyPwdDlg.h"
#include "windows/users/UserCommands.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using namespace testing_support;

namespace {

// Finds a child control by id and casts it to W. A missing id and a control of another class both
// give null, and the failure message then carries the id.
template <class W> W& Control(wxWindow& dialog, int id) {
    W* control = dynamic_cast<W*>(dialog.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
}

// Clicks at once, without waiting for the button to become enabled. A test whose typing has only
// just made the button usable waits for that itself, then calls this.
void ClickButton(wxWindow& dialog, int id) {
    Click(Control<wxButton>(dialog, id));
}

// Escape in the dialog (activated again: without a window manager nothing gives it back the
// focus when a dialog above it closes); a dialog that ignores it is closed, as a failure.
void PressEscapeIn(wxDialog& dialog) {
    EXPECT_TRUE(ShowAndActivate(dialog));
    PressKey(WXK_ESCAPE);
    // The fallback ends the modal loop by hand, so DoModal returns and the test goes on to its own
    // checks instead of hanging on a dialog nobody closes.
    if (!WaitUntil([&] { return !dialog.IsShown(); })) {
        ADD_FAILURE() << "Escape did not close the dialog";
        dialog.EndModal(wxID_CANCEL);
    }
}

// A screenshot once the theme's transitions (a button that was just enabled fades in) are over.
void Screenshot(wxWindow& window, const wxString& name) {
    WaitForIdle(40);
    SaveClientAreaPng(window, name);
}

// True when every right box has the given state; the first box that differs ends the search. A
// mixed set gives false for both values of `checked`, so a false result for true does not mean
// that no box is ticked.
bool AllRightBoxes(wxWindow& editor, bool checked) {
    for (int id : CEditUserDlg::kRightBoxIds)
        if (Control<wxCheckBox>(editor, id).GetValue() != checked)
            return false;
    return true;
}

// Builds a record to put into the store without going through the dialogs. `letters` holds one
// letter per right, Y for granted and N for refused, in the order of CEditUserDlg::kRightBoxIds.
// The plain password is not kept; only its hash goes into the record.
CUserRecord Stored(const wxString& name, const std::string& letters, bool root, const wxString& password) {
    CUserRecord record;
    record.name = name;
    record.rightsText = letters;
    record.root = root;
    record.hash = HashPassword(password);
    return record;
}

// The bytes of a file; nullopt when there is none.
std::optional<std::string> FileBytes(const wxString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file comes back as an empty string and not as nullopt: inserting no characters only
    // sets the fail bit of `out`, and str() still works. The tests that compare a file before and
    // after rely on telling "empty" from "missing".
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes `bytes` at the start of the file, the rest of it staying as it is unless `truncate`.
void WriteFileBytes(const wxString& path, const std::string& bytes, bool truncate) {
    // Opening for both reading and writing without trunc keeps the present contents, so 512 bytes
    // written to a longer file replace its first 512 bytes and leave its length alone. With trunc
    // the old contents go first, and empty `bytes` then leave a file of length zero.
    std::fstream out(path.utf8_string(),
                     std::ios::binary | std::ios::in | std::ios::out | (truncate ? std::ios::trunc : std::ios::openmode{}));
    // The assertion returns from this helper only; the calling test carries on with a recorded
    // failure.
    ASSERT_TRUE(out.is_open()) << path;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The rights the run grants, by the accessors the commands ask.
std::vector<std::string> GrantedRights(const CAppCore& app) {
    // Each entry pairs a printable name with a pointer to a member function of LoginRights, which
    // is called on the app below. A right that is added to LoginRights but not to this table would
    // go unnoticed by the test that expects no right to be granted.
    const std::pair<const char*, bool (LoginRights::*)() const> rights[] = {
        {"administrator", &LoginRights::IsAdministrator},
        {"delete", &LoginRights::CanDeleteRecords},
        {"beneficiaries", &LoginRights::CanViewBeneficiaries},
        {"edit", &LoginRights::CanEditRecords},
        {"dispose", &LoginRights::CanDispose},
        {"check in", &LoginRights::CanCheckIn},
        {"check out", &LoginRights::CanCheckOut},
        {"add", &LoginRights::CanAddRecords},
        {"import or restore", &LoginRights::CanImportOrRestore},
        {"audit", &LoginRights::CanAudit},
        {"backup", &LoginRights::CanBackup},
        {"reports", &LoginRights::CanEditReports},
    };
    std::vector<std::string> granted;
    for (const auto& [name, right] : rights)
        if ((app.*right)())
            granted.push_back(name);
    // User management is asked for as well, so an empty result also means that accounts cannot be
    // managed.
    if (app.GetUserManagementEnabled())
        granted.push_back("user management");
    return granted;
}

// Gives every test its own folder for the store, the secrets and the user hive. The open store and
// its file name are shared by the whole process rather than held by the fixture, so the
// constructor and the destructor both reset them; otherwise one test would work on the store of
// another.
class UserDialogsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so `dir` can supply the paths and `env`
    // can set them. The store is closed before its name changes, so that the next GetUserStore
    // does not go on with a store left open earlier.
    UserDialogsTest() {
        env.Set("STOWLY_SECRETS_FILE", dir.File("secrets"));
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        CloseUserStore();
        SetStoreFileName(dir.File("users.store"));
    }
    // This body runs before the members are destroyed. Watches that never fired are dropped
    // because their handlers refer to local variables of the finished test, and the store is
    // closed while the folder it lives in is still there.
    ~UserDialogsTest() override {
        DropDialogWatches();
        CloseUserStore();
        SetStoreFileName(wxString());
    }

    // Reads the names from the store itself, in index order, so a test can compare what was saved
    // with what the list shows. An index is a position and not a lasting identity: after a
    // deletion the later users move down by one.
    std::vector<wxString> Names() {
        std::vector<wxString> names;
        CUserStore& store = GetUserStore();
        for (std::int64_t id = 0; id < store.GetCount(); ++id) {
            CUserRecord record;
            store.GetUserByIndex(id, record);
            names.push_back(record.name);
        }
        return names;
    }
    // Returns one column of the list from top to bottom: column 0 holds the user names, 1 the
    // right letters and 2 "Yes" or "No" for root.
    std::vector<wxString> ListTexts(wxListCtrl& list, int column = 0) {
        std::vector<wxString> texts;
        for (long row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }
    // Aims at a point 10 pixels in from the left edge of the row and halfway down it. The row's
    // rectangle is in screen coordinates while the click takes client coordinates, hence the
    // conversion.
    void DoubleClickRow(wxListCtrl& list, long row) {
        const wxRect rect = ScreenRectOfListRow(list, row);
        DoubleClickAt(list, list.ScreenToClient(rect.GetPosition() + wxSize(10, rect.height / 2)));
    }

    // The order of these members matters: they are destroyed from last to first, so `app`, the
    // prompts and the environment settings go before the folder their paths point into.
    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    CAppCore app;
};

// The handlers are nested because each dialog is opened from the one before it, and each watch is
// set before the click that opens its dialog. The two flags show that the inner handlers really
// ran; without them a dialog that never opened would skip its checks unnoticed.
TEST_F(UserDialogsTest, TheFirstUserIsAddedAsRootWithAPasswordTypedTwice) {
    bool editorChecked = false, passwordChecked = false;
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        EXPECT_EQ(list.GetList()->GetItemCount(), 0);
        EXPECT_FALSE(Control<wxButton>(list, CManageUsersDlg::IDC_EDIT).IsEnabled());
        WhenShown<CEditUserDlg>([&](CEditUserDlg& editor) {
            // The first user is root, with every right, and cannot be made anything else.
            wxCheckBox& root = Control<wxCheckBox>(editor, CEditUserDlg::IDC_ROOT);
            EXPECT_TRUE(root.GetValue());
            EXPECT_FALSE(root.IsEnabled());
            EXPECT_TRUE(AllRightBoxes(editor, true));
            EXPECT_FALSE(Control<wxButton>(editor, wxID_OK).IsEnabled()) << "no name yet";
            TypeInto(editor, CEditUserDlg::IDC_NAME, "Ann O'Neil");
            // The typed keys reach the dialog as events, so the button is waited for and not read
            // once.
            EXPECT_TRUE(WaitUntil([&] { return Control<wxButton>(editor, wxID_OK).IsEnabled(); }));
            Screenshot(editor, "users-editor-first-user.png");
            editorChecked = true;
            WhenShown<CModifyPwdDlg>([&](CModifyPwdDlg& password) {
                wxButton& save = Control<wxButton>(password, CModifyPwdDlg::IDC_SAVE);
                TypeInto(password, CModifyPwdDlg::IDC_PASSWORD, "Blue sky 7");
                // Differs from the first entry only in its first letter, b for B, so a comparison
                // that ignored case would enable Save here.
                TypeInto(password, CModifyPwdDlg::IDC_CONFIRM, "blue sky 7");
                EXPECT_FALSE(save.IsEnabled()) << "entries that differ in letter case";
                // Emptied so that the field holds the second entry alone and not both attempts.
                Control<wxTextCtrl>(password, CModifyPwdDlg::IDC_CONFIRM).Clear();
                TypeInto(password, CModifyPwdDlg::IDC_CONFIRM, "Blue sky 7");
                EXPECT_TRUE(WaitUntil([&] { return save.IsEnabled(); }));
                Screenshot(password, "users-password-dialog.png");
                passwordChecked = true;
                Click(save);
            });
            ClickButton(editor, wxID_OK);
        });
        ClickButton(list, CManageUsersDlg::IDC_ADD);
        EXPECT_TRUE(WaitUntil([&] { return list.GetList()->GetItemCount() == 1; }));
        EXPECT_EQ(ListTexts(*list.GetList()), (std::vector<wxString>{"Ann O'Neil"}));
        EXPECT_EQ(ListTexts(*list.GetList(), 1), (std::vector<wxString>{"YYYYYYYYYYY"}));
        EXPECT_EQ(ListTexts(*list.GetList(), 2), (std::vector<wxString>{"Yes"}));
        Screenshot(list, "users-list.png");
        PressEscapeIn(list);
    });
    // Checked before the dialog runs, so that the same check afterwards shows that adding the user
    // set the mark.
    EXPECT_FALSE(app.HasUserAccountsMark());
    CManageUsersDlg dialog(app);
    // With this flag the dialog allows changes to users.
    // WithoutUserManagementNoButtonAndNoDoubleClickChangesUsers covers the dialog when the flag is
    // false.
    dialog.SetLoginFlag(true);
    dialog.DoModal();
    EXPECT_TRUE(editorChecked);
    EXPECT_TRUE(passwordChecked);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(app.HasUserAccountsMark()) << "the first account marks that accounts exist";
    // The list was checked while the dialog was open; these checks read the store, so they cover
    // what was saved and not just what was displayed.
    CUserRecord ann;
    ASSERT_TRUE(GetUserStore().GetUserByIndex(0, ann));
    EXPECT_EQ(ann.name, "Ann O'Neil");
    EXPECT_TRUE(ann.root);
    EXPECT_EQ(ann.rightsText, "YYYYYYYYYYY");
    EXPECT_TRUE(VerifyPassword(ann.hash, "Blue sky 7"));
    EXPECT_FALSE(VerifyPassword(ann.hash, "blue sky 7"));
}

// A user added after the first is never root unless the administrator ticks the box: with the
// login off (the rights are not in use yet) every right is preset, with it on none is.
TEST_F(UserDialogsTest, AUserAddedAfterTheFirstIsNotRoot) {
    // Each case pairs the login setting with the letters Bob should be stored with when nobody
    // touches a right box.
    const struct {
        bool useStoredRights;
        const char* rights;
    } cases[] = {{false, "YYYYYYYYYYY"}, {true, "NNNNNNNNNNN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useStoredRights ? "login on" : "login off");
        // Both passes share one fixture, so the store of the first pass has to go before the
        // second. It is closed before its file is removed, and the next GetUserStore call starts
        // with no users.
        CloseUserStore();
        if (wxFileExists(dir.File("users.store")))
            wxRemoveFile(dir.File("users.store"));
        // Ann takes index 0 as root, so Bob, added through the dialogs, is the second user and is
        // found at index 1.
        ASSERT_TRUE(GetUserStore().AddUser(Stored("Ann", "YYYYYYYYYYY", true, "a")));
        app.SetUseStoredRights(c.useStoredRights);
        bool editorChecked = false;
        WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
            WhenShown<CEditUserDlg>([&](CEditUserDlg& editor) {
                wxCheckBox& root = Control<wxCheckBox>(editor, CEditUserDlg::IDC_ROOT);
                EXPECT_FALSE(root.GetValue());
                EXPECT_TRUE(root.IsEnabled());
                // With the login off the expected state is !false, so all the boxes are ticked;
                // with it on it is !true, so none is.
                EXPECT_TRUE(AllRightBoxes(editor, !c.useStoredRights));
                TypeInto(editor, CEditUserDlg::IDC_NAME, "Bob");
                EXPECT_TRUE(WaitUntil([&] { return Control<wxButton>(editor, wxID_OK).IsEnabled(); }));
                if (!c.useStoredRights)
                    Screenshot(editor, "users-editor-second-user.png");
                editorChecked = true;
                WhenShown<CModifyPwdDlg>([&](CModifyPwdDlg& password) {
                    TypeInto(password, CModifyPwdDlg::IDC_PASSWORD, "Bob pass 9");
                    TypeInto(password, CModifyPwdDlg::IDC_CONFIRM, "Bob pass 9");
                    wxButton& save = Control<wxButton>(password, CModifyPwdDlg::IDC_SAVE);
                    EXPECT_TRUE(WaitUntil([&] { return save.IsEnabled(); }));
                    Click(save);
                });
                ClickButton(editor, wxID_OK);
            });
            ClickButton(list, CManageUsersDlg::IDC_ADD);
            EXPECT_TRUE(WaitUntil([&] { return list.GetList()->GetItemCount() == 2; }));
            EXPECT_EQ(ListTexts(*list.GetList(), 2), (std::vector<wxString>{"Yes", "No"}));
            PressEscapeIn(list);
        });
        CManageUsersDlg dialog(app);
        dialog.SetLoginFlag(true);
        dialog.DoModal();
        EXPECT_TRUE(editorChecked);
        CUserRecord bob;
        ASSERT_TRUE(GetUserStore().GetUserByIndex(1, bob));
        EXPECT_EQ(bob.name, "Bob");
        EXPECT_FALSE(bob.root);
        EXPECT_EQ(bob.rightsText, c.rights);
    }
}

TEST_F(UserDialogsTest, OpeningAndSavingARestrictedUserKeepsItsRights) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Ann", "YYYYYYYYYYY", true, "a")));
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Bob", "NNYNNNNNNNN", false, "b")));
    // The hash is read back from the store before the edit, so the comparison at the end is with
    // the very bytes that were stored and not with a new hash of "b".
    const PasswordHashBytes bobsHash = [] {
        CUserRecord bob;
        GetUserStore().GetUserByIndex(1, bob);
        return bob.hash;
    }();
    bool editorShown = false;
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        // A double-click on Bob's row, where Edit is enabled, opens the editor.
        WhenShown<CEditUserDlg>([&](CEditUserDlg& editor) {
            editorShown = true;
            EXPECT_EQ(editor.GetTitle(), "Edit User");
            EXPECT_EQ(Control<wxTextCtrl>(editor, CEditUserDlg::IDC_NAME).GetValue(), "Bob");
            EXPECT_FALSE(Control<wxCheckBox>(editor, CEditUserDlg::IDC_ROOT).GetValue());
            // Walks the boxes and the letters by the same index. In "NNYNNNNNNNN" the only Y is at
            // position 2, so only the third box may be ticked; a shift between box order and
            // letter order would show here.
            for (int position = 0; position < kRightLetterCount; ++position)
                EXPECT_EQ(Control<wxCheckBox>(editor, CEditUserDlg::kRightBoxIds[position]).GetValue(),
                          position == 2)
                    << position;
            Screenshot(editor, "users-editor-restricted-user.png");
            // Saves without touching anything. No watch is set for a password dialog, since saving
            // an existing user is expected to keep the password without asking for one.
            ClickButton(editor, wxID_OK);
        });
        DoubleClickRow(*list.GetList(), 1);
        EXPECT_TRUE(editorShown);
        PressEscapeIn(list);
    });
    CManageUsersDlg dialog(app);
    dialog.SetLoginFlag(true);
    dialog.DoModal();
    // Stops here if the editor never opened. Bob's record would then be unchanged anyway, and the
    // checks below would pass without having tested a save.
    ASSERT_TRUE(editorShown);
    CUserRecord bob;
    ASSERT_TRUE(GetUserStore().GetUserByIndex(1, bob));
    EXPECT_EQ(bob.rightsText, "NNYNNNNNNNN");
    EXPECT_FALSE(bob.root);
    EXPECT_EQ(bob.hash, bobsHash) << "the editor keeps the stored hash";
}

TEST_F(UserDialogsTest, ACancelledEditChangesNothingAndPasswordSetsANewOne) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Ann", "YYYYYYYYYYY", true, "a")));
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Bob", "NNNNNNNNNNN", false, "old")));
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        wxListCtrl& rows = *list.GetList();
        const wxRect rect = ScreenRectOfListRow(rows, 1);
        // Selects Bob's row; the Edit and Password buttons below both act on the selected user.
        ClickAt(rows, rows.ScreenToClient(rect.GetPosition() + wxSize(10, rect.height / 2)));
        // Edit, a right box ticked, then Cancel.
        WhenShown<CEditUserDlg>([](CEditUserDlg& editor) {
            // Bob's first letter is N, so this click ticks the box. The wait makes sure that the
            // editor holds a real change at the moment Cancel has to discard it.
            Click(Control<wxCheckBox>(editor, CEditUserDlg::kRightBoxIds[0]));
            EXPECT_TRUE(WaitUntil(
                [&] { return Control<wxCheckBox>(editor, CEditUserDlg::kRightBoxIds[0]).GetValue(); }));
            ClickButton(editor, wxID_CANCEL);
        });
        ClickButton(list, CManageUsersDlg::IDC_EDIT);
        // Password: no current password is asked of the administrator.
        WhenShown<CModifyPwdDlg>([](CModifyPwdDlg& password) {
            EXPECT_EQ(password.FindWindow(CModifyPwdDlg::IDC_CURRENT), nullptr);
            TypeInto(password, CModifyPwdDlg::IDC_PASSWORD, "new one");
            TypeInto(password, CModifyPwdDlg::IDC_CONFIRM, "new one");
            ClickButton(password, CModifyPwdDlg::IDC_SAVE);
        });
        EXPECT_TRUE(ShowAndActivate(list));
        ClickButton(list, CManageUsersDlg::IDC_PASSWORD);
        PressEscapeIn(list);
    });
    CManageUsersDlg dialog(app);
    dialog.SetLoginFlag(true);
    dialog.DoModal();
    // One message for both steps together: the cancelled edit is reported, and the password change
    // that succeeded adds no message of its own.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Nothing was saved.");
    CUserRecord bob;
    ASSERT_TRUE(GetUserStore().GetUserByIndex(1, bob));
    // Still N in the first place, although that box was ticked before Cancel. The password checks
    // that follow show that the second step did reach the same record.
    EXPECT_EQ(bob.rightsText, "NNNNNNNNNNN");
    EXPECT_TRUE(VerifyPassword(bob.hash, "new one"));
    EXPECT_FALSE(VerifyPassword(bob.hash, "old"));
}

TEST_F(UserDialogsTest, WithoutUserManagementNoButtonAndNoDoubleClickChangesUsers) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Ann", "YYYYYYYYYYY", true, "a")));
    bool editorShown = false;
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        wxListCtrl& rows = *list.GetList();
        const wxRect rect = ScreenRectOfListRow(rows, 0);
        ClickAt(rows, rows.ScreenToClient(rect.GetPosition() + wxSize(10, rect.height / 2)));
        // The row must be selected before the buttons are checked, or they could be disabled
        // merely because nothing was selected.
        EXPECT_TRUE(WaitUntil([&] { return rows.GetSelectedItemCount() == 1; }));
        for (int id : {CManageUsersDlg::IDC_ADD, CManageUsersDlg::IDC_EDIT, CManageUsersDlg::IDC_DELETE,
                       CManageUsersDlg::IDC_PASSWORD})
            EXPECT_FALSE(Control<wxButton>(list, id).IsEnabled()) << id;
        // This watch is expected not to fire. If the editor does open, the handler records it and
        // closes the editor, so the test fails on the flag instead of waiting for someone to close
        // the dialog.
        WhenShown<CEditUserDlg>([&](CEditUserDlg& editor) {
            editorShown = true;
            editor.EndModal(wxID_CANCEL);
        });
        DoubleClickRow(rows, 0);
        // Gives an editor that opens late the time to appear before the list is closed; without
        // the pause the flag could be read too early.
        WaitForIdle(30);
        PressEscapeIn(list);
    });
    CManageUsersDlg dialog(app);
    dialog.SetLoginFlag(false);
    dialog.DoModal();
    EXPECT_FALSE(editorShown);
}

TEST_F(UserDialogsTest, DeletingTheSecondOfThreeUsersMovesTheThirdUp) {
    for (const char* name : {"Ann", "Bob", "Cy"})
        ASSERT_TRUE(GetUserStore().AddUser(Stored(name, "YYYYYYYYYYY", false, "x")));
    // The answer to the confirmation has to be queued before the click that asks for it.
    prompts.QueueAnswer(IDOK);
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        wxListCtrl& rows = *list.GetList();
        const wxRect rect = ScreenRectOfListRow(rows, 1);
        ClickAt(rows, rows.ScreenToClient(rect.GetPosition() + wxSize(10, rect.height / 2)));
        wxButton& remove = Control<wxButton>(list, CManageUsersDlg::IDC_DELETE);
        EXPECT_TRUE(WaitUntil([&] { return remove.IsEnabled(); }));
        Click(remove);
        EXPECT_TRUE(WaitUntil([&] { return rows.GetItemCount() == 2; }));
        EXPECT_EQ(ListTexts(rows), (std::vector<wxString>{"Ann", "Cy"}));
        PressEscapeIn(list);
    });
    CManageUsersDlg dialog(app);
    dialog.SetLoginFlag(true);
    dialog.DoModal();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Delete the selected user?");
    // The store agrees with the list: index 1, which was Bob, now gives Cy, and no gap is left
    // where Bob was.
    EXPECT_EQ(Names(), (std::vector<wxString>{"Ann", "Cy"}));
}

TEST_F(UserDialogsTest, DeletingTheLastUserClearsTheMarkAndTheLoginIsOffAgain) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Ann", "YYYYYYYYYYY", true, "a")));
    // The mark is set by hand because Ann was put straight into the store, past the dialog that
    // sets it when the first user is added.
    ASSERT_TRUE(app.SetUserAccountsMark(true));
    prompts.QueueAnswer(IDOK);
    WhenShown<CManageUsersDlg>([&](CManageUsersDlg& list) {
        wxListCtrl& rows = *list.GetList();
        const wxRect rect = ScreenRectOfListRow(rows, 0);
        ClickAt(rows, rows.ScreenToClient(rect.GetPosition() + wxSize(10, rect.height / 2)));
        wxButton& remove = Control<wxButton>(list, CManageUsersDlg::IDC_DELETE);
        EXPECT_TRUE(WaitUntil([&] { return remove.IsEnabled(); }));
        Click(remove);
        EXPECT_TRUE(WaitUntil([&] { return rows.GetItemCount() == 0; }));
        Screenshot(list, "users-list-last-deleted.png");
        PressEscapeIn(list);
    });
    CManageUsersDlg dialog(app);
    dialog.SetLoginFlag(true);
    dialog.DoModal();
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(app.HasUserAccountsMark());
    // Closed so that the login opens the store again from its file, as a new start would.
    CloseUserStore();
    // No login dialog is watched for, as none is expected. The store holds no account and the mark
    // was cleared, so the start goes ahead. The test that follows has the opposite case: accounts
    // deleted directly in the store leave the mark set, and nobody gets in.
    EXPECT_TRUE(users::RunLogin(app, nullptr));
    EXPECT_FALSE(app.IsLoginActive());
}

// Once accounts exist, a store that cannot be used lets nobody in, however it came to be so: the
// start ends with a message that names the store, why it cannot be used and the way back, no
// right is granted, and neither the store file nor the secrets are touched (putting the key back
// makes the accounts readable again).
TEST_F(UserDialogsTest, OnceAccountsExistAStoreThatCannotBeUsedLetsNobodyIn) {
    // `quirk` names the case in a failure, `craft` changes the files of a working installation,
    // and `reason` is the part of the message that must explain the result.
    struct Case {
        const char* quirk;
        std::function<void(const TempDir&, EnvScope&)> craft;
        const char* reason;
    };
    // A store of another installation, made with its own key.
    const auto foreignStore = [](const TempDir& other) {
        // The other key applies only while this lambda runs, so the account is both added and
        // saved under it. Closing the store at the end finishes the file before it is copied. The
        // store's name stays on the other folder, which is why the callers set it back.
        EnvScope otherKey("STOWLY_SECRETS_FILE", other.File("secrets"));
        SetStoreFileName(other.File("users.store"));
        EXPECT_TRUE(GetUserStore().AddUser(Stored("Mallory", "YYYYYYYYYYY", true, "m")));
        CloseUserStore();
    };
    const Case cases[] = {
        {"the store is missing", [](const TempDir& d, EnvScope&) { wxRemoveFile(d.File("users.store")); },
         "the file is missing"},
        {"the store is emptied", [](const TempDir& d, EnvScope&) { WriteFileBytes(d.File("users.store"), "", true); },
         "the file is empty"},
        {"the store's first sector is overwritten",
         [](const TempDir& d, EnvScope&) {
             // Zeros over the first 512 bytes, with the rest of the file left in place, so the
             // store is neither missing nor empty but damaged.
             WriteFileBytes(d.File("users.store"), std::string(512, '\0'), false);
         },
         "the file is damaged"},
        {"the store is another installation's",
         [&](const TempDir& d, EnvScope&) {
             // This folder lasts only until the end of the lambda, so whatever the case needs is
             // copied into `d` before then.
             TempDir other;
             foreignStore(other);
             SetStoreFileName(d.File("users.store"));
             ASSERT_TRUE(wxCopyFile(other.File("users.store"), d.File("users.store")));
         },
         "written with another key"},
        {"the secrets file is missing", [](const TempDir& d, EnvScope&) { wxRemoveFile(d.File("secrets")); },
         "the key they were written with is missing"},
        {"the secrets file is another installation's",
         [&](const TempDir& d, EnvScope& env) {
             TempDir other;
             foreignStore(other);
             // Read from a path of its own, as a new run of the program reads it.
             ASSERT_TRUE(wxCopyFile(other.File("secrets"), d.File("foreign-secrets")));
             env.Set("STOWLY_SECRETS_FILE", d.File("foreign-secrets"));
             SetStoreFileName(d.File("users.store"));
         },
         "written with another key"},
        {"the secrets file holds no key for the store",
         [](const TempDir& d, EnvScope&) {
             // The secrets file exists and has an entry, but none for the store. The expected
             // reason is the same as for a missing secrets file, as the key cannot be found in
             // either case.
             WriteFileBytes(d.File("secrets"), "backup-password\t6869\n", true);
         },
         "the key they were written with is missing"},
        {"the store's accounts were deleted outside the program",
         [](const TempDir&, EnvScope&) {
             // Deleting directly in the store bypasses the dialog that clears the mark, so the
             // mark still says that accounts exist while the store holds none.
             EXPECT_TRUE(GetUserStore().DeleteUserByIndex(0));
             CloseUserStore();
         },
         "the file holds no account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        // Every case gets its own folder, environment and app, so damage done by one cannot reach
        // the next. The `env` here hides the fixture's, and `run` is built after the paths are
        // set.
        TempDir d;
        EnvScope env;
        env.Set("STOWLY_SECRETS_FILE", d.File("secrets"));
        env.Set("STOWLY_USER_HIVE", d.File("registry.user"));
        CloseUserStore();
        SetStoreFileName(d.File("users.store"));
        CAppCore run;
        ASSERT_TRUE(GetUserStore().AddUser(Stored("Kim", "YYYYYYYYYYY", true, "right")));
        ASSERT_TRUE(run.SetUserAccountsMark(true));
        CloseUserStore();
        // Proves that the store works before it is tampered with, so a problem found later comes
        // from `craft`. It is closed again afterwards, so that the files are changed while not in
        // use and the login has to open them anew.
        ASSERT_EQ(FindStoreProblem(), StoreProblem::None);
        CloseUserStore();
        c.craft(d, env);
        // Read from the environment after `craft`, because one case points the variable at another
        // file; the message must name the file really in use.
        const wxString secretsFile = wxString::FromUTF8(std::getenv("STOWLY_SECRETS_FILE"));
        // Taken after the damage and before the login. For a missing file this is nullopt, so the
        // comparison at the end also shows that the login did not create a new one.
        const std::optional<std::string> store = FileBytes(d.File("users.store"));
        const std::optional<std::string> secrets = FileBytes(secretsFile);
        // The recorder is shared by all the cases, so messages of the previous one would upset the
        // count.
        prompts.messages.clear();

        EXPECT_FALSE(users::RunLogin(run, nullptr));
        ASSERT_EQ(prompts.messages.size(), 1u);
        const wxString& text = prompts.messages[0].text;
        EXPECT_TRUE(text.StartsWith("Nobody can log in")) << text;
        EXPECT_NE(text.Find(d.File("users.store")), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(c.reason), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(secretsFile), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find("stowly-setup --reset-accounts"), wxNOT_FOUND) << text;
        // The login counts as active although nobody is logged in. Were it off, the run would be
        // treated like one without accounts, in which users may be managed freely.
        EXPECT_TRUE(run.IsLoginActive());
        // Compared with an empty list, so that a failure prints the names of the rights that were
        // granted.
        EXPECT_EQ(GrantedRights(run), std::vector<std::string>{});
        EXPECT_FALSE(users::CanManageUsers(run));
        EXPECT_EQ(FileBytes(d.File("users.store")), store) << "the store stays as it was";
        EXPECT_EQ(FileBytes(secretsFile), secrets) << "no key is made";
        // The mark survives the refusal, so the next start does not take the installation for one
        // without accounts.
        EXPECT_TRUE(run.HasUserAccountsMark());
        CloseUserStore();
    }
}

TEST_F(UserDialogsTest, ChangePasswordWantsTheCurrentPasswordFirst) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Ann", "YYYYYYYYYYY", true, "a")));
    // Kim is the second user, with Ann at index 0, so a change written to the wrong record would
    // show in the check of Ann's password at the end.
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Kim", "YYNNNNNNNNN", false, "old pass")));
    CUserRecord kim;
    ASSERT_TRUE(CheckLogin(GetUserStore(), "Kim", "old pass", kim));
    // Makes Kim the current user, whose password the dialog is about to change.
    ApplyLogin(app, kim);
    EXPECT_TRUE(users::CanChangePassword());
    WhenShown<CModifyPwdDlg>([&](CModifyPwdDlg& password) {
        TypeInto(password, CModifyPwdDlg::IDC_CURRENT, "wrong");
        TypeInto(password, CModifyPwdDlg::IDC_PASSWORD, "new pass");
        TypeInto(password, CModifyPwdDlg::IDC_CONFIRM, "new pass");
        Screenshot(password, "users-change-password.png");
        ClickButton(password, CModifyPwdDlg::IDC_SAVE);
        // Refused: the dialog stays, the current password is to be typed again.
        EXPECT_TRUE(WaitUntil([&] { return prompts.messages.size() == 1; }));
        EXPECT_TRUE(password.IsShown());
        EXPECT_TRUE(Control<wxTextCtrl>(password, CModifyPwdDlg::IDC_CURRENT).GetValue().empty());
        // Only the current password is typed again. The save that follows can succeed only if the
        // two new entries were kept when the first attempt was refused.
        TypeInto(password, CModifyPwdDlg::IDC_CURRENT, "old pass");
        ClickButton(password, CModifyPwdDlg::IDC_SAVE);
    });
    users::OnChangePassword(app, nullptr);
    // Still one message after both attempts: the wrong password is reported, and the successful
    // change is silent.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "The current password is not correct.");
    CUserRecord after;
    EXPECT_TRUE(CheckLogin(GetUserStore(), "Kim", "new pass", after));
    EXPECT_FALSE(CheckLogin(GetUserStore(), "Kim", "old pass", after));
    EXPECT_TRUE(CheckLogin(GetUserStore(), "Ann", "a", after)) << "only the current user's password changed";
}

TEST_F(UserDialogsTest, TheLoginDialogWantsBothEntriesAndReturnsThemAsTyped) {
    bool hasIcons = false, showsPicture = false;
    WhenShown<CLoginDlg>([&](CLoginDlg& login) {
        // Its picture, as the window's icons and beside the entries (a login at start-up has no
        // parent to take icons from).
        const wxIconBundle icons = login.GetIcons();
        hasIcons = icons.GetIconCount() >= 2 && icons.GetIcon(wxSize(32, 32)).IsOk();
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(login.FindWindow(CLoginDlg::IDC_ICON))) {
            const wxImage image = picture->GetBitmap().ConvertToImage();
            int opaque = 0;
            // Counts the pixels that are clearly visible; in an image without alpha every pixel
            // counts. More than a fifth must be visible: for 32 by 32 pixels the limit is 1024 / 5
            // = 204, so 205 are enough, while a blank or nearly transparent picture fails.
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    opaque += !image.HasAlpha() || image.GetAlpha(x, y) > 128;
            showsPicture = picture->IsShownOnScreen() && opaque > image.GetWidth() * image.GetHeight() / 5;
        }
        wxButton& ok = Control<wxButton>(login, wxID_OK);
        EXPECT_FALSE(ok.IsEnabled());
        // The password goes in first, to show that it does not enable OK by itself. The spaces at
        // the ends of both entries are deliberate: they must come back untrimmed.
        TypeInto(login, CLoginDlg::IDC_PASSWORD, " Pass Word ");
        EXPECT_FALSE(ok.IsEnabled()) << "a password without a user name";
        TypeInto(login, CLoginDlg::IDC_USER_NAME, " Kim Lee");
        EXPECT_TRUE(WaitUntil([&] { return ok.IsEnabled(); }));
        Screenshot(login, "users-login-dialog.png");
        // Return stands in for a click on OK, so the result of DoModal also shows that the key
        // confirms the dialog.
        PressKey(WXK_RETURN);
    });
    CLoginDlg login;
    EXPECT_EQ(login.DoModal(), wxID_OK);
    EXPECT_EQ(login.m_strUserName, " Kim Lee");
    EXPECT_EQ(login.m_strPassword, " Pass Word ");
    EXPECT_TRUE(hasIcons);
    EXPECT_TRUE(showsPicture);
}

TEST_F(UserDialogsTest, TheLoginAtStartUpTakesTheRightPasswordAndGivesTheUsersRights) {
    // The only Y is the seventh letter, the right to add records. Since Kim is not root either,
    // the checks at the end expect adding to be allowed and deleting and administration to be
    // refused.
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Kim", "NNNNNNYNNNN", false, "right")));
    const std::function<void(const wxString&, std::function<void()>)> logIn = [](const wxString& password,
                                                                                 std::function<void()> then) {
        // Both values are captured by copy, because the handler runs after logIn has returned.
        // `then` is called once this dialog has been answered, which lets it set the watch for the
        // next one.
        WhenShown<CLoginDlg>([password, then](CLoginDlg& login) {
            TypeInto(login, CLoginDlg::IDC_USER_NAME, "Kim");
            TypeInto(login, CLoginDlg::IDC_PASSWORD, password);
            ClickButton(login, wxID_OK);
            if (then)
                then();
        });
    };
    // A wrong password is refused; a second dialog then takes the right one.
    logIn("wrong", [&] { logIn("right", nullptr); });
    EXPECT_FALSE(app.HasUserAccountsMark());
    EXPECT_TRUE(users::RunLogin(app, nullptr));
    EXPECT_TRUE(app.HasUserAccountsMark()) << "accounts made before the mark was kept get it";
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "The user name or the password is not correct.");
    EXPECT_TRUE(app.IsLoginActive());
    EXPECT_EQ(app.GetCurrentUserName(), "Kim");
    EXPECT_TRUE(app.CanAddRecords());
    EXPECT_FALSE(app.CanDeleteRecords());
    EXPECT_FALSE(app.IsAdministrator());
    EXPECT_FALSE(users::CanManageUsers(app));
}

TEST_F(UserDialogsTest, WithoutUsersTheLoginStaysOffAndTheFirstUserMayBeAdded) {
    EXPECT_TRUE(users::RunLogin(app, nullptr));
    EXPECT_FALSE(app.IsLoginActive());
    // Without accounts user management has to be open, or nobody could ever add the first user.
    // Changing a password is not offered, as there is no current user to change it for.
    EXPECT_TRUE(app.GetUserManagementEnabled());
    EXPECT_TRUE(users::CanManageUsers(app));
    EXPECT_FALSE(users::CanChangePassword());
    EXPECT_FALSE(wxFileExists(dir.File("users.store"))) << "asking made no store";
    EXPECT_FALSE(wxFileExists(dir.File("secrets"))) << "asking made no key";
}

TEST_F(UserDialogsTest, AStoreThatCannotBeReadIsKeptAsideAndTheProgramStartsWithoutAccounts) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Kim", "YYYYYYYYYYY", true, "right")));
    CloseUserStore();
    // The installation's key is gone.
    EnvScope lostKey("STOWLY_SECRETS_FILE", dir.File("new-secrets"));
    EXPECT_TRUE(users::RunLogin(app, nullptr));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.StartsWith("The user accounts in")) << prompts.messages[0].text;
    EXPECT_FALSE(app.IsLoginActive());
    EXPECT_TRUE(wxFileExists(dir.File("users.store.unreadable")));
    // A new store takes new accounts.
    EXPECT_TRUE(GetUserStore().AddUser(Stored("Lee", "YYYYYYYYYYY", true, "pw")));
    // Unreadable again (its key gone too): the file kept aside before stays.
    CloseUserStore();
    // A third path loses the second key in the same way. The name users.store.unreadable is
    // already taken, so the second file gets the suffix -2 and the first is not overwritten.
    EnvScope lostAgain("STOWLY_SECRETS_FILE", dir.File("third-secrets"));
    EXPECT_TRUE(users::RunLogin(app, nullptr));
    EXPECT_TRUE(wxFileExists(dir.File("users.store.unreadable")));
    EXPECT_TRUE(wxFileExists(dir.File("users.store.unreadable-2")));
}

TEST_F(UserDialogsTest, CancellingTheLoginEndsTheStart) {
    ASSERT_TRUE(GetUserStore().AddUser(Stored("Kim", "YYYYYYYYYYY", true, "right")));
    WhenShown<CLoginDlg>([](CLoginDlg& login) { PressEscapeIn(login); });
    // A false result ends the start. It is the same answer as for a store that cannot be used, but
    // here no user is applied and the login is not left active.
    EXPECT_FALSE(users::RunLogin(app, nullptr));
    EXPECT_FALSE(app.IsLoginActive());
}

} // namespace
