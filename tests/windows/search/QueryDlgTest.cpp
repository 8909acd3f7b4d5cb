// The query builder in the running program, by keys and clicks: Ctrl+Q opens it, the create
// buttons wait for a name and a whole first row, Create and Execute stores the query and shows
// its items in the View By list with its node selected, and a name in use keeps the dialog open
// with the name selected. Writes a screenshot of the filled dialog.
#include "windows/search/QueryDlg.h"
#include "document/doc/CollectDoc.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

class QueryDlgTest : public RunningProgramTest {
protected:
    void Exec(const wxString& sql) { app->GetDatabase()->Execute(sql, dbFailOnError); }

    // Picks the entry by keys, as a user moving through a focused drop-down list does.
    static void ChooseByKeys(wxChoice& choice, const wxString& entry) {
        const int index = choice.FindString(entry);
        ASSERT_NE(index, wxNOT_FOUND) << entry;
        choice.SetFocus();
        WaitForIdle();
        PressKey(WXK_HOME);
        for (int i = 0; i < index; ++i)
            PressKey(WXK_DOWN);
        EXPECT_EQ(choice.GetStringSelection(), entry);
    }

    // Fills the dialog: the name, row 1 as Color / Contains / the value.
    void FillFirstRow(wxDialog& dialog, const wxString& name, const wxString& value) {
        Click(*dialog.FindWindow(CQueryDlg::IDC_NAME));
        TypeText(name);
        auto& field = *dynamic_cast<wxChoice*>(dialog.FindWindow(CQueryDlg::kFieldIds[0]));
        ChooseByKeys(field, "Color");
        auto& op = *dynamic_cast<wxChoice*>(dialog.FindWindow(CQueryDlg::kOperatorIds[0]));
        ChooseByKeys(op, "Contains");
        Click(*dialog.FindWindow(CQueryDlg::kValueIds[0]));
        TypeText(value);
    }
};

TEST_F(QueryDlgTest, CreateAndExecuteStoresTheQueryAndShowsItsItems) {
    Start();
    Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
    for (const auto& [description, color] :
         {std::pair{"Red Cup", "red"}, {"Blue Cup", "blue"}, {"Dark Red Mug", "dark red"}})
        Exec(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, Color, LocationID) SELECT '%s', '%s', LocationID "
            "FROM BrindleLocations WHERE LocationName = 'Garage'",
            description, color));
    ASSERT_TRUE(ShowAndActivate(*frame));

    bool buttonsWaited = false;
    WhenModalDialogShown([&](wxDialog& dialog) {
        auto* execute = dynamic_cast<wxButton*>(dialog.FindWindow(CQueryDlg::IDC_CREATE_AND_EXECUTE));
        buttonsWaited = !execute->IsEnabled();
        FillFirstRow(dialog, "Reds", "red");
        EXPECT_TRUE(execute->IsEnabled());
        SaveClientAreaPng(dialog, "query-builder.png");
        Click(*execute);
    });
    PressKey('Q', wxMOD_CONTROL);
    EXPECT_TRUE(buttonsWaited);
    EXPECT_EQ(app->GetDatabase()->GetQueryDefCount(), 1);
    EXPECT_TRUE(WaitUntil([&] { return frame->GetActiveTab() == 2; }));
    COtherFolderTree& tree = *frame->GetViewByTree();
    EXPECT_TRUE(WaitUntil([&] {
        const wxTreeItemId selected = tree.GetSelection();
        return selected.IsOk() && tree.GetItemText(selected) == "Reds";
    }));
    IListView* list = frame->GetDocument().GetActiveListView();
    auto* shown = dynamic_cast<CTesselListView*>(list);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return shown->GetItemCount() == 2; })) << shown->GetItemCount();

    // The same name again: the error is told, the dialog stays with the name selected.
    prompts.messages.clear();
    bool stayedOpen = false;
    WhenModalDialogShown([&](wxDialog& dialog) {
        FillFirstRow(dialog, "Reds", "blue");
        Click(*dialog.FindWindow(CQueryDlg::IDC_CREATE));
        stayedOpen = dialog.IsModal();
        auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CQueryDlg::IDC_NAME));
        long from = 0, to = 0;
        name->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 4);
        Click(*dialog.FindWindow(wxID_CANCEL));
    });
    PressKey('Q', wxMOD_CONTROL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains("(3012)")) << prompts.messages[0].text;
    EXPECT_EQ(app->GetDatabase()->GetQueryDefCount(), 1);
}

} // namespace
