// The record-editor sheet: the OK procedure over the pages that were shown, the Apply button
// only where asked, and the moves of a new record's rows on a real data file.
#include "windows/editors/OrvanePropertySheet.h"
#include "tests/windows/editors/EditorTestSupport.h"

#include <memory>
#include <vector>
#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

using namespace editors_test;

namespace {

// Its OnOK puts the page's caption in a log shared with the other pages, so the order of entries
// is the order in which the sheet stored them. The log is held by reference and must outlive the
// page.
class LoggingPage : public CPropertyPage {
public:
    LoggingPage(const wxString& name, std::vector<wxString>& log) : CPropertyPage(name), m_log(log) {}
    void CreateControls() override {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxTextCtrl(this, 100, "ok"), 0, wxEXPAND | wxALL, 8);
        sizer->Add(new wxTextCtrl(this, 101, "1"), 0, wxEXPAND | wxALL, 8);
        SetSizer(sizer);
    }
    // The integer exchange on control 101 is what refuses "many" in the second test. The length
    // check directly follows the exchange of the same field, so it tests the text just read.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 100, m_text);
        DDV_MaxChars(pDX, m_text, 5);
        DDX_Text(pDX, 101, m_count);
    }
    // The caption is logged before a failed write is reported, so a failed attempt still leaves
    // its entry. The cast is unchecked: a page with m_failWrite set must sit in a
    // COrvanePropertySheet.
    void OnOK() override {
        m_log.push_back(GetCaption());
        if (m_failWrite)
            static_cast<COrvanePropertySheet*>(GetSheet())->RecordNotWritten(this);
    }
    wxString m_text;
    int m_count = 1;
    bool m_failWrite = false;

private:
    std::vector<wxString>& m_log;
};

struct SixPageSheet {
    explicit SixPageSheet(bool showApply) : sheet("Record", nullptr, 0, showApply) {
        for (int i = 0; i < 6; ++i) {
            pages.push_back(std::make_unique<LoggingPage>(wxString::Format("p%d", i), log));
            // The sheet gets a plain pointer; ownership stays with the pages vector.
            sheet.AddPage(pages.back().get());
        }
    }
    void Show(int index) { sheet.GetBookCtrl()->SetSelection(index); }
    // Declared first and so destroyed last, because the pages keep a reference to it.
    std::vector<wxString> log;
    COrvanePropertySheet sheet;
    std::vector<std::unique_ptr<LoggingPage>> pages; // the pages go before their sheet
};

} // namespace

TEST(OrvanePropertySheet, OkStoresTheShownPagesLastToFirst) {
    testing_support::RecordingPrompts prompts;
    struct Case {
        std::vector<int> visited;
        std::vector<wxString> stored;
    };
    // The first page counts as shown without a visit. Visiting 3 and then 5 stores p5, p3, p0, and
    // visiting 5, 3, 5 gives the same, so page position decides the order and not the order of
    // visits.
    const Case cases[] = {
        {{}, {"p0"}},                    // only the first page was shown
        {{3, 5}, {"p5", "p3", "p0"}},    // the writing page runs last
        {{5, 3, 5}, {"p5", "p3", "p0"}}, // a page shown twice stores once
    };
    for (const Case& c : cases) {
        // A fresh sheet for each case, since both the log and the set of shown pages build up.
        SixPageSheet t(false);
        bool hasApply = true;
        // The queued lambda runs once DoModal's event loop is going. It must end the sheet itself,
        // or DoModal would not return.
        t.sheet.CallAfter([&] {
            hasApply = t.sheet.FindWindow(wxID_APPLY) != nullptr;
            for (int index : c.visited)
                t.Show(index);
            Press(t.sheet, wxID_OK);
        });
        EXPECT_EQ(t.sheet.DoModal(), wxID_OK);
        EXPECT_EQ(t.log, c.stored);
        EXPECT_FALSE(hasApply);
    }
}

TEST(OrvanePropertySheet, RefusedPageOrUnwrittenRecordKeepsTheSheetOpen) {
    testing_support::RecordingPrompts prompts;
    SixPageSheet t(true);
    bool hasApply = false;
    std::vector<wxString> afterRefusal, afterFailedWrite;
    // Starts at a value no page has, so a lambda that never ran cannot pass for page 0.
    int activeAfterFailure = -1;
    t.sheet.CallAfter([&] {
        hasApply = t.sheet.FindWindow(wxID_APPLY) != nullptr;
        t.Show(2);
        Type(*t.pages[2], 101, "many");
        Press(t.sheet, wxID_OK); // the page on top refuses: nothing is stored
        afterRefusal = t.log;
        Type(*t.pages[2], 101, "3");
        // Page 0 is the last of the shown pages to store, so p2 is already in the log when the
        // write fails.
        t.pages[0]->m_failWrite = true;
        Press(t.sheet, wxID_OK); // the record is not written: the sheet stays, on the first page
        afterFailedWrite = t.log;
        activeAfterFailure = t.sheet.GetActiveIndex();
        t.pages[0]->m_failWrite = false;
        Press(t.sheet, wxID_OK);
    });
    EXPECT_EQ(t.sheet.DoModal(), wxID_OK);
    EXPECT_TRUE(hasApply);
    EXPECT_TRUE(afterRefusal.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter an integer.");
    EXPECT_EQ(afterFailedWrite, (std::vector<wxString>{"p2", "p0"}));
    EXPECT_EQ(activeAfterFailure, 0);
    // The log is not reset between presses: the failed OK left p2, p0 and the successful one
    // stores both pages again.
    EXPECT_EQ(t.log, (std::vector<wxString>{"p2", "p0", "p2", "p0"}));
}

class NewRecordMovesTest : public EditorDataFileTest {};

TEST_F(NewRecordMovesTest, RowsOfTheNewRecordFollowItToItsKey) {
    const long first =
        Insert("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, 1, 'a')",
               "NotebookItems", "ItemID");
    const long second =
        Insert("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, 1, 'b')",
               "NotebookItems", "ItemID");
    const long other =
        Insert("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, 1, 'c')",
               "NotebookItems", "ItemID");
    // Both attachments share the placeholder parent 9999999, but just the first is registered with
    // the sheet. A move that went by the placeholder instead of the row's ID would take the second
    // one too.
    const long file =
        Insert("INSERT INTO Attachments (ParentItemID, AttachmentType, Path) VALUES (9999999, 19, 'f')",
               "Attachments", "ItemID");
    const long stranger =
        Insert("INSERT INTO Attachments (ParentItemID, AttachmentType, Path) VALUES (9999999, 19, 'g')",
               "Attachments", "ItemID");

    COrvanePropertySheet sheet("Record", nullptr, 0, false);
    sheet.AddNewNotebookItemId(first);
    sheet.AddNewNotebookItemId(second);
    sheet.AddNewAttachmentId(file);
    // 305 stands for the key the new record received. The move also empties both ID lists.
    sheet.MoveNewRows(305);

    EXPECT_TRUE(sheet.GetNewNotebookItemIds().empty());
    EXPECT_TRUE(sheet.GetNewAttachmentIds().empty());
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", first)),
              305);
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", second)),
              305);
    // This row had the same parent 0 as the two moved ones but was never registered.
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", other)),
              0);
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM Attachments WHERE ItemID = %ld", file)), 305);
    // Another sheet's row under the placeholder stays where it is.
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM Attachments WHERE ItemID = %ld", stranger)),
              9999999);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}
