// The saved queries on a real data file: the saved-query record with its page and picture
// names, the saved-query list of the View By tab in a frame (its rows by position, the current
// row's broadcast, its delete and sort, Properties through the Query Properties dialog), and the
// dialog itself. Writes screenshots of the list and of the dialog into build/screenshots/.
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/views/ViewHint.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "windows/lists/OtherListView.h"
#include "windows/lists/SavedQueryList.h"
#include "domain/navigation/QueryNodes.h"
#include "platform/dao/DaoQueryDef.h"
#include "records/items/ItemsSet.h"
#include "domain/search/QueryDisplaySet.h"
#include "domain/search/SavedQueries.h"
#include "windows/search/QueryPropsDlg.h"
#include "tests/support/FilledFrame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <functional>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

using testing_support::SaveClientAreaPng;

// Runs the event loop by hand for a fixed number of rounds, because one handler can queue work
// that only the next round delivers. Passing true to Yield makes a nested call return quietly
// instead of raising an assertion.
void Pump(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Records the broadcast: each hint with the title of its record.
class HintRecorder : public IDocumentView {
public:
    struct Hint {
        int hint;
        wxString title;
    };
    // An event may carry no record; its title is then stored as empty. The title is copied at
    // once, so later changes to the record don't alter what was recorded.
    void OnViewEvent(const ViewEvent& event) override {
        CDisplayRecord* record = RecordOfViewEvent(event);
        hints.push_back({HintOfViewEvent(event), record ? record->GetDisplayTitle() : wxString()});
    }
    // Walks from the newest hint back to the last shown record. An empty result means that none
    // was shown, or that the record's title was empty.
    wxString LastShown() const {
        for (auto h = hints.rbegin(); h != hints.rend(); ++h)
            if (h->hint == view_hint::kShowRecord)
                return h->title;
        return wxString();
    }
    // Counts over the whole test, as the hints are never cleared. Tests therefore take a count
    // before the step and compare it afterwards.
    int Count(int hint) const {
        int count = 0;
        for (const Hint& h : hints)
            count += h.hint == hint;
        return count;
    }
    std::vector<Hint> hints;
};

// The fixture puts a document on the data file and adds the recorder to it as a view, so tests can
// check what the list broadcasts. The frame and the list exist only in tests that call
// ShowListFrame.
class SavedQueriesTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        // After a failed base SetUp the document stays null, which TearDown allows for.
        if (HasFatalFailure())
            return;
        columns.GetHeaderMgr().BuildDefaultColumnSets();
        document = std::make_unique<CCollectDoc>(program);
        document->OnNewDocument();
        // The document gets the address of a fixture member, so TearDown has to remove the view
        // again.
        document->AddView(&recorder);
    }

    // Takes things down in the reverse order of their use: the frame with its list, then the
    // document the list refers to, then the data file.
    void TearDown() override {
        // The dialog function is static and would otherwise stay set for the next test.
        CQueryDisplaySet::SetPropertiesDialog(nullptr);
        if (frame) {
            frame->Destroy();
            frame = nullptr;
            list = nullptr;
            // Destroy may only mark a frame for deletion at idle time. Pumping lets that happen
            // while the document still exists.
            Pump(2);
        }
        if (document) {
            // The recorder is declared after the document and would be destroyed before it, so the
            // document must let go of it here.
            document->RemoveView(&recorder);
            document->OnCloseDocument();
        }
        document.reset();
        testing_support::ProgramDataFileTest::TearDown();
    }

    // Create only prepares the definition; Append is what stores it in the data file.
    void SaveQuery(const wxString& name, const wxString& sql) {
        CDaoQueryDef query(Db());
        query.Create(name, sql);
        query.Append();
        query.Close();
    }

    // The names of the data file's query definitions in the order of their positions.
    std::vector<wxString> StoredNames() {
        // The result holds copies of the names, so a caller can delete definitions while walking
        // through it without being upset by shifting positions.
        std::vector<wxString> names;
        for (int i = 0; i < Db()->GetQueryDefCount(); ++i) {
            CDaoQueryDefInfo info;
            Db()->GetQueryDefInfo(i, info);
            names.push_back(info.m_strName);
        }
        return names;
    }

    void ShowListFrame() {
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly saved queries", wxDefaultPosition, wxSize(760, 300));
        list = new COtherListView(frame, *document);
        testing_support::FillFrame(*frame, *list);
        // Called by hand, since the test builds the list directly in a plain frame.
        list->OnInitialUpdate();
        frame->Show();
        // Waits for the window to appear, for at most 50 rounds with a pause of 5 ms each. Running
        // out of rounds is no failure; the test just goes on.
        for (int i = 0; i < 50 && !frame->IsShownOnScreen(); ++i) {
            Pump(1);
            wxMilliSleep(5);
        }
    }

    // The texts of a column of every row, as the list shows them.
    std::vector<wxString> Column(int column) {
        std::vector<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }

    // Selects exactly the given rows and puts the focus on the first one listed, the row that
    // NotifyCurrentRow then shows. At least one row is required, because the first is read without
    // a check.
    void Select(std::initializer_list<long> rows) {
        list->DeselectAll();
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->SetItemState(*rows.begin(), wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    }

    std::unique_ptr<CCollectDoc> document;
    HintRecorder recorder;
    // The window toolkit owns the frame, and the frame owns the list as its child. Both pointers
    // are only borrowed, which is why TearDown clears them instead of deleting.
    wxFrame* frame = nullptr;
    COtherListView* list = nullptr;
};

TEST_F(SavedQueriesTest, RecordAnswersItsFieldsPictureNamesAndComparisons) {
    CQueryDisplaySet pots(Db());
    pots.m_strName = "Pots";
    pots.m_strSQL = "SELECT * FROM Assets";
    // A record filled by hand has the ID -1. The page test below attaches its file to that ID.
    EXPECT_EQ(pots.GetID(), -1);
    EXPECT_EQ(pots.GetDisplayTitle(), "Pots");
    EXPECT_TRUE(pots.DeleteUnused("1, 2"));
    struct FieldCase {
        int code;
        const char* text;
    };
    // Only the name, code 23, has a text. The SQL, code 22, answers "NYI" even though it is set
    // above.
    for (const FieldCase& c :
         {FieldCase{23, "Pots"}, FieldCase{22, "NYI"}, FieldCase{0, "NYI"}, FieldCase{61, "NYI"}})
        EXPECT_EQ(pots.GetFieldText(c.code), c.text) << c.code;

    // The pictures are found by the name; a separator in it never leads out of the folder.
    const wxString folder = items.GetImagesFolder();
    EXPECT_EQ(pots.GetImagePath(3), folder + "Query_Pots(3).jpg");
    CQueryDisplaySet odd(Db());
    // Each slash and backslash becomes an underscore while the dots stay, so "../up/and\out" turns
    // into ".._up_and_out" and remains a plain file name.
    odd.m_strName = "../up/and\\out";
    EXPECT_EQ(odd.GetImagePath(1), folder + "Query_.._up_and_out(1).jpg");

    CQueryDisplaySet pans(Db());
    // Lower case on purpose: by character code "Pots" would come before "pans", so the expected
    // sign holds only if letter case is ignored.
    pans.m_strName = "pans";
    pans.m_strSQL = "select 2";
    struct CompareCase {
        int code;
        int direction;
        int sign; // of pots compared with pans
    };
    const CompareCase compares[] = {
        {23, 1, 1},  // "Pots" after "pans", letter case aside
        {23, 2, -1}, // descending
        {22, 1, -1}, // "SELECT * ..." before "select 2"
        {22, 7, 1},  // any other direction descends
        {23, 0, 1},  // the list's own order: ascending without a sorted node
        {61, 1, 1},  // any other field: 1
    };
    for (const CompareCase& c : compares) {
        const int result = pots.CompareField(pans, c.code, c.direction);
        // Only the sign of the result is part of the contract, so it is reduced to -1, 0 or 1
        // before comparing.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.code << " " << c.direction;
    }
}

TEST_F(SavedQueriesTest, PageShowsTitleSqlAndAttachmentsOnlyWhenThereAreSome) {
    CQueryDisplaySet query(Db());
    // The angle brackets test the escaping of the title, and the line break in the SQL tests its
    // change to a break tag.
    query.m_strName = "Blue <things>";
    query.m_strSQL = "SELECT * FROM Assets\nWHERE Color = 'Blue'";
    wxString page = query.BuildPageHtml();
    EXPECT_TRUE(page.StartsWith("<HTML><BODY>"));
    EXPECT_TRUE(page.EndsWith("</BODY></HTML>"));
    EXPECT_NE(page.Find("#829356"), wxNOT_FOUND);
    EXPECT_NE(page.Find("Blue &lt;things&gt;"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("<things>"), wxNOT_FOUND);
    // The searched text stops before the quoted value, so the check doesn't depend on how the page
    // writes a quote.
    EXPECT_NE(page.Find("SELECT * FROM Assets<br/>WHERE Color = "), wxNOT_FOUND) << page;
    EXPECT_EQ(page.Find("Related links and Attachments"), wxNOT_FOUND);

    // The parent ID -1 is what an unsaved record answers, so this attachment belongs to the query
    // above.
    Run("INSERT INTO Attachments (Description, Path, ParentItemID, AttachmentType) "
        "VALUES ('Spec sheet', 'spec.pdf', -1, 5)");
    // The page has to be built again: attachments are looked up during each build, and the section
    // appears only now.
    page = query.BuildPageHtml();
    EXPECT_NE(page.Find("Related links and Attachments"), wxNOT_FOUND);
    EXPECT_NE(page.Find("Spec sheet"), wxNOT_FOUND);
}

TEST_F(SavedQueriesTest, DeleteQueryDefDeletesByNameAndReportsOneThatIsGone) {
    SaveQuery("Stock", "SELECT * FROM Assets");
    EXPECT_TRUE(search::DeleteQueryDef(Db(), "Stock"));
    EXPECT_TRUE(StoredNames().empty());
    EXPECT_TRUE(prompts.messages.empty());
    // Deleting a name that is gone returns false and tells the user once, while the successful
    // delete before it was silent.
    EXPECT_FALSE(search::DeleteQueryDef(Db(), "Stock"));
    EXPECT_EQ(prompts.messages.size(), 1u);

    // Stored anew for the second way to delete. The record was never opened and finds its
    // definition by the name alone.
    SaveQuery("Stock", "SELECT * FROM Assets");
    CQueryDisplaySet record(Db());
    record.m_strName = "Stock";
    EXPECT_TRUE(record.DeleteCurrent());
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(SavedQueriesTest, HiddenReportQueriesAreNoSavedQueries) {
    struct Case {
        const char* name;
        bool saved;
    };
    // The exact prefix "~sq_r" decides, even with nothing after it. Letter case counts, so "~SQ_R"
    // and "~sq_R" are saved queries, and so is a name with another letter after the underscore.
    const Case cases[] = {
        {"~sq_rReport1", false}, {"~sq_r", false}, {"~SQ_Rreport", true}, {"~sq_Report", true},
        {"~sq_cForm", true},     {"~sq_", true},   {"sq_r", true},        {"Pots", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search::IsSavedQueryName(c.name), c.saved) << c.name;
}

TEST_F(SavedQueriesTest, ComboListsTheSavedQueriesWithTheirNodes) {
    SaveQuery("Beta", "SELECT 2");
    SaveQuery("~sq_rHidden", "SELECT 3");
    SaveQuery("~sq_s", "SELECT 4");
    wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "combo");
    auto* combo = new wxComboBox(owner, wxID_ANY);
    ASSERT_TRUE(search::FillSavedQueryCombo(*combo));
    // Fatal, since the loop below reads two entries by index.
    ASSERT_EQ(combo->GetCount(), 2u);
    struct Entry {
        const char* name;
        const char* sql;
        long id;
    };
    // The IDs count the hidden query as well: Beta has 1, ~sq_rHidden would have 2 and is left
    // out, and ~sq_s has 3. An ID can therefore differ from the entry's place in the combo box.
    const Entry entries[] = {{"Beta", "SELECT 2", 1}, {"~sq_s", "SELECT 4", 3}};
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(combo->GetString(i), entries[i].name);
        const CQuery* node = search::GetComboQueryNode(*combo, i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetQueryText(), entries[i].sql);
        EXPECT_EQ(node->GetID(), entries[i].id);
    }
    owner->Destroy();
}

TEST_F(SavedQueriesTest, FolderNodeListsTheSavedQueriesWithTheQueryColumns) {
    SaveQuery("Alpha", "SELECT * FROM Assets");
    ShowListFrame();
    // A node made without name or text stands for the folder of all queries. It gives list kind 5,
    // where a single query gives the item list, kind 0.
    CQuery folder;
    EXPECT_TRUE(document->ShowViewByItems(&folder));
    EXPECT_EQ(list->GetListKind(), 5);
    ASSERT_EQ(list->GetItemCount(), 1);
    // The name is in column 1, because the picture takes column 0.
    EXPECT_EQ(list->GetItemText(0, 1), "Alpha");
    EXPECT_EQ(list->GetColumnsListType(), 27);
    std::vector<int> codes;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        codes.push_back(list->GetColumnFieldCode(column));
    // The picture column, then the name and the SQL.
    EXPECT_EQ(codes, (std::vector<int>{122, 23, 22}));
}

TEST_F(SavedQueriesTest, SelectingAQueryRunsOnlyAStatementThatReads) {
    Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('pot', %ld)",
                         ordinaryLocation));
    Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('pan', %ld)",
                         ordinaryLocation));
    ShowListFrame();
    // As the query builder writes them: the item SELECT with its joins and a condition.
    const wxString select = CItemsSet(Db()).GetSelectSQL(false);
    // The closing semicolon is accepted here. The last text below, which continues with a second
    // statement after its semicolon, is refused.
    CQuery pots("Pots", select + " WHERE [Assets].[DescriptiveName] = 'pot';", 1);
    EXPECT_TRUE(document->ShowViewByItems(&pots)) << Messages();
    EXPECT_EQ(list->GetListKind(), 0);
    EXPECT_EQ(list->GetItemCount(), 1);
    // A stored text that changes data (another program's file, a hand edit) lists nothing and
    // changes nothing.
    for (const char* text : {"DELETE * FROM Assets", "UPDATE Assets SET DescriptiveName = 'x'",
                             "SELECT * FROM Assets; DELETE * FROM Assets"}) {
        // The last of these texts starts with SELECT, so looking at the first word alone would let
        // its DELETE through.
        CQuery bad("Bad", text, 2);
        const size_t messages = prompts.messages.size();
        EXPECT_FALSE(document->ShowViewByItems(&bad)) << text;
        EXPECT_EQ(prompts.messages.size(), messages + 1) << text;
        // The first round also proves that the list drops the row left from the query before,
        // instead of keeping it beside the message.
        EXPECT_EQ(list->GetItemCount(), 0) << text;
        // Looks for both names, so it catches a deletion as well as the renaming to 'x'.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName IN ('pot', 'pan')"), 2) << text;
    }
}

TEST_F(SavedQueriesTest, ListRowsAreTheDefinitionsByPositionAndTheFocusedOneIsShown) {
    // Saved before Alpha, yet expected as the second row: positions follow the names, not the
    // order of saving.
    SaveQuery("Beta", "SELECT * FROM Assets WHERE [Quantity] > 1");
    SaveQuery("Alpha", "SELECT * FROM Assets");
    // Unlike the combo box, this list shows the hidden query too, so that a row number is also the
    // position of its definition.
    SaveQuery("~sq_rHidden", "SELECT ID FROM Assets");
    ShowListFrame();
    CQuery folder;
    document->ShowViewByItems(&folder);
    ASSERT_TRUE(search::ShowSavedQueryList(*list));
    Pump();
    EXPECT_EQ(Column(1), (std::vector<wxString>{"Alpha", "Beta", "~sq_rHidden"}));
    EXPECT_EQ(Column(2),
              (std::vector<wxString>{"SELECT * FROM Assets", "SELECT * FROM Assets WHERE [Quantity] > 1",
                                     "SELECT ID FROM Assets"}));
    // No statement lies behind these rows; they are read from the definitions.
    EXPECT_EQ(list->GetStoredSQL(), wxString());
    // Row 0 is selected and shown at once; a click on another row shows its query.
    EXPECT_EQ(recorder.LastShown(), "Alpha");
    Select({1});
    list->NotifyCurrentRow();
    EXPECT_EQ(recorder.LastShown(), "Beta");
    auto* record = dynamic_cast<CQueryDisplaySet*>(list->GetRecordset());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_strSQL, "SELECT * FROM Assets WHERE [Quantity] > 1");
    // The record's name and SQL were filled in without opening it, so showing a query doesn't run
    // it.
    EXPECT_FALSE(record->IsOpen());
    // A sort leaves the rows in their order.
    EXPECT_TRUE(list->SortByColumn(0, true, true));
    EXPECT_EQ(Column(1), (std::vector<wxString>{"Alpha", "Beta", "~sq_rHidden"}));
    // A requery counts the definitions again.
    SaveQuery("Gamma", "SELECT * FROM Assets");
    // The row count is taken when the list is filled, so the new definition appears only after
    // this call.
    list->Requery();
    EXPECT_EQ(list->GetItemCount(), 4);
    SaveClientAreaPng(*frame, "saved-query-list.png");

    // Without definitions the list is empty and the detail page cleared.
    for (const wxString& name : StoredNames())
        Db()->DeleteQueryDef(name);
    // The count before the step is needed because earlier steps may have cleared the details
    // already.
    const int cleared = recorder.Count(view_hint::kClearDetails);
    ASSERT_TRUE(search::ShowSavedQueryList(*list));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_GT(recorder.Count(view_hint::kClearDetails), cleared);
}

TEST_F(SavedQueriesTest, DeleteRemovesExactlyTheSelectedQueries) {
    // The names are in alphabetical order, so row numbers and the order of saving agree: row 1 is
    // "B two", row 3 "D four" and row 4 "E five".
    for (const char* name : {"A one", "B two", "C three", "D four", "E five"})
        SaveQuery(name, "SELECT * FROM Assets");
    ShowListFrame();
    CQuery folder;
    document->ShowViewByItems(&folder);
    ASSERT_TRUE(search::ShowSavedQueryList(*list));
    // The rows have a gap on purpose. Once "B two" is gone, row 3 holds "E five", so a delete that
    // went through the old row numbers in rising order would hit the wrong queries.
    Select({1, 3, 4});
    // Queued beforehand, because DeleteSelected asks its question before it returns.
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(list->DeleteSelected(true));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_NE(prompts.messages.back().text.Find("3 Items"), wxNOT_FOUND) << prompts.messages.back().text;
    EXPECT_EQ(StoredNames(), (std::vector<wxString>{"A one", "C three"}));
    EXPECT_EQ(list->GetItemCount(), 2);
    // The row of the first deleted one shows the query that moved up.
    EXPECT_EQ(recorder.LastShown(), "C three");

    // Deleting the rest clears the detail page.
    list->SelectAll();
    const int cleared = recorder.Count(view_hint::kClearDetails);
    // With false no question is asked, so no answer is queued.
    EXPECT_TRUE(list->DeleteSelected(false));
    EXPECT_TRUE(StoredNames().empty());
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_GT(recorder.Count(view_hint::kClearDetails), cleared);
}

TEST_F(SavedQueriesTest, PropertiesRenameTheQueryAndChangeItsSql) {
    SaveQuery("Alpha", "SELECT * FROM Assets");
    SaveQuery("Beta", "SELECT * FROM Assets WHERE [Quantity] > 1");
    // EditSelected reaches the dialog through this function, which has to be set before the call.
    CQueryDisplaySet::SetPropertiesDialog(&search::EditQueryProperties);
    ShowListFrame();
    CQuery folder;
    document->ShowViewByItems(&folder);
    ASSERT_TRUE(search::ShowSavedQueryList(*list));
    Select({1});
    list->NotifyCurrentRow();

    wxString shownName, shownSql;
    // The modal dialog blocks EditSelected until it closes, so the input is queued first and runs
    // inside the dialog's own event loop. The locals captured by reference are still alive then,
    // because this test is waiting in EditSelected.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CQueryPropsDlg*>(window); dialog && dialog->IsModal()) {
                shownName =
                    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CQueryPropsDlg::IDC_NAME))->GetValue();
                shownSql = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CQueryPropsDlg::IDC_SQL))->GetValue();
                dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CQueryPropsDlg::IDC_NAME))->SetValue("Several");
                dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CQueryPropsDlg::IDC_SQL))
                    ->SetValue("SELECT * FROM Assets WHERE [Quantity] > 5");
                // Sends the OK button's event to the dialog, which ends the modal loop and lets
                // EditSelected go on.
                wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                dialog->GetEventHandler()->ProcessEvent(click);
            }
    });
    const int shownAgain = recorder.Count(view_hint::kShowCurrentAgain);
    list->EditSelected();
    EXPECT_EQ(shownName, "Beta");
    EXPECT_EQ(shownSql, "SELECT * FROM Assets WHERE [Quantity] > 1");
    EXPECT_EQ(StoredNames(), (std::vector<wxString>{"Alpha", "Several"}));
    CDaoQueryDefInfo info;
    // Read back from the data file under the new name, which proves that the rename and the SQL
    // were both stored.
    Db()->GetQueryDefInfo(wxString("Several"), info, AFX_DAO_SECONDARY_INFO);
    EXPECT_EQ(info.m_strSQL, "SELECT * FROM Assets WHERE [Quantity] > 5");
    // One edit must refresh the shown record exactly once.
    EXPECT_EQ(recorder.Count(view_hint::kShowCurrentAgain), shownAgain + 1);
    auto* record = dynamic_cast<CQueryDisplaySet*>(list->GetRecordset());
    ASSERT_NE(record, nullptr);
    // The list's own record has to follow the rename, since a query is found by its name.
    EXPECT_EQ(record->m_strName, "Several");

    // A name another query has is refused with the data file's message; the SQL stays.
    record->m_strName = "Several";
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CQueryPropsDlg*>(window); dialog && dialog->IsModal()) {
                dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CQueryPropsDlg::IDC_NAME))->SetValue("Alpha");
                wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                dialog->GetEventHandler()->ProcessEvent(click);
            }
    });
    const size_t messages = prompts.messages.size();
    // Called on the record directly, without the list, so this covers the refusal alone. The
    // queued step above changes only the name before it confirms.
    record->EditRecord(0, 0);
    EXPECT_EQ(prompts.messages.size(), messages + 1);
    EXPECT_EQ(StoredNames(), (std::vector<wxString>{"Alpha", "Several"}));
}

TEST_F(SavedQueriesTest, DialogOffersOkOnlyWithANameOfAtMostFiftyCharacters) {
    CQueryPropsDlg dialog("Pots", "SELECT * FROM Assets\nWHERE [DescriptiveName] = 'pot'", nullptr);
    // The dialog is set up by hand and shown without a modal loop, so the test can work on its
    // controls in sequence.
    dialog.OnInitDialog();
    dialog.Show();
    Pump();
    auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CQueryPropsDlg::IDC_NAME));
    auto* sql = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CQueryPropsDlg::IDC_SQL));
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    // Guards the pointers used below: a cast to the wrong control type gives null.
    ASSERT_TRUE(name && sql && ok);
    EXPECT_EQ(dialog.GetTitle(), "Query Properties");
    EXPECT_EQ(name->GetValue(), "Pots");
    EXPECT_TRUE(sql->IsMultiLine());
    EXPECT_TRUE(ok->IsEnabled());
    SaveClientAreaPng(dialog, "query-properties-dialog.png");

    // Setting the value sends a text event, just as typing does, and the OK button follows it at
    // once.
    name->SetValue("");
    EXPECT_FALSE(ok->IsEnabled());
    name->SetValue("x");
    EXPECT_TRUE(ok->IsEnabled());
    // Typing stops at the limit; a longer text set from outside fails the data-exchange check.
    name->SetValue(wxString('n', 50));
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    // Called directly, as no modal loop is running to end; it carries the text over to what
    // GetQueryName returns.
    dialog.OnOK();
    EXPECT_EQ(dialog.GetQueryName(), wxString('n', 50));
    dialog.Hide();
}

} // namespace
