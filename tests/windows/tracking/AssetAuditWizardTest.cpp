// The asset audit wizard driven by real clicks and keys: the codes typed, pasted and loaded
// from a file, each page's list and count, the pages of a location audit and of an audit of all
// data, Finish with a status chosen on the found page, a Finish that fails and is pressed
// again, and the result pages' report button. Each page is saved as a screenshot.
#include "windows/tracking/AssetAuditWizard.h"

#include "windows/lists/YearsListCtrl.h"
#include "windows/lists/itemlist/ItemLst.h"

#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/document/tracking/AuditFixture.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

using namespace testing_support;
using namespace tracking;

namespace {

// Drives the audit wizard while it runs modally and reads the outcome from the data file. Each
// test registers a callback with WhenModalDialogShown before calling Run, and the callback steps
// through the pages with ClickNext. What it sees there goes into the test's locals, which are
// mostly checked after Run has returned, together with the rows that Finish wrote. The page
// helpers take the plain dialog handed to the callback, while Row and EntryCount bypass the wizard
// and query the file.
class AssetAuditWizardTest : public AuditFixture {
protected:
    // Clicks Next (Finish on the last page) and waits until the page changed or the wizard ended.
    // The page shown and the button row lie apart, so the click reaches the button.
    static void ClickNext(wxDialog& dialog) {
        // The wizard uses this one id for Next and Finish, so the same lookup serves the last page
        // too.
        wxWindow* next = dialog.FindWindow(wxID_FORWARD);
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->IsEnabled());
        const wxRect page = Current(dialog)->GetScreenRect();
        ASSERT_LT(page.GetBottom(), next->GetScreenRect().GetTop()) << "the button row lies over the page";
        const wxWizardPage* before = Current(dialog);
        // The wait below may run out without failing the test. After a refused Finish the wizard
        // is still modal on the same page, and the caller checks for that itself.
        Click(*next);
        // A busy machine may take a while to hand the click on: wait for the page to change (the
        // last page's Next ends the wizard instead).
        WaitUntil([&] { return !dialog.IsModal() || Current(dialog) != before; });
        WaitForIdle();
    }
    // The cast is unchecked, so the dialog passed in must be the wizard itself and not a message
    // or file dialog opened over it.
    static wxWizardPage* Current(wxDialog& dialog) { return static_cast<wxWizard&>(dialog).GetCurrentPage(); }
    static wxString Count(CAuditResultPage* page) { return page->GetCountLabel()->GetLabel(); }
    // TypeText names no target, so the click comes first to put the keyboard focus into the
    // control.
    static void TypeInto(wxWindow& control, const wxString& text) {
        Click(control);
        TypeText(text);
        WaitForIdle();
    }

    // Gives the status and whether an audit date is set, as in "MISSING|-" or "FOUND|audited". The
    // date itself is left out because it differs with every run.
    std::string Row(const wxString& name) {
        return RawFile(DataFile())
            .Text(wxString::Format(
                      "SELECT Status || '|' || CASE WHEN LastAudited IS NULL THEN '-' ELSE 'audited' END "
                      "FROM Assets WHERE ID = %ld",
                      ids[name])
                      .ToStdString());
    }
    // Types the codes into the page's list, a line each.
    static void TypeCodes(CImportBarCodesWizard& wizard, std::initializer_list<const char*> codes) {
        // One click is enough for all the codes, as the focus stays in the list. Return follows
        // the last code as well, so the text ends with a line break.
        Click(*wizard.GetFileSelectPage()->GetBarcodeList());
        for (const char* code : codes) {
            TypeText(code);
            PressKey(WXK_RETURN);
        }
        WaitForIdle();
    }
    long long EntryCount() { return RawFile(DataFile()).Scalar("SELECT COUNT(*) FROM NotebookItems"); }
};

TEST_F(AssetAuditWizardTest, LocationAuditByKeysAndClicks) {
    // A location audit has five pages: the introduction, the code list and the three result pages.
    // The location's name also becomes the suffix of the page titles checked below.
    CImportBarCodesWizard wizard(program, nullptr, home.get());
    EXPECT_EQ(wizard.GetPageCount(), 5);
    EXPECT_EQ(wizard.GetTitleSuffix(), " Using: Home");
    struct PageSeen {
        wxString title;
        wxString count;
        int rows = 0;
    };
    std::vector<PageSeen> seen;
    bool nextWaitedForText = false;
    // Run does not return until the wizard ends, so the callback has to be registered first. An
    // ASSERT that fails inside it leaves the callback and not the test, which is why the number of
    // pages seen is checked again after Run.
    WhenModalDialogShown([&](wxDialog& dialog) {
        ShowAndActivate(wizard);
        WaitForIdle();
        SaveClientAreaPng(dialog, "audit-wizard-intro.png");
        ClickNext(dialog);
        ASSERT_EQ(Current(dialog), wizard.GetFileSelectPage());
        // Read before anything is typed: Next must be off while the code list is empty.
        nextWaitedForText = !dialog.FindWindow(wxID_FORWARD)->IsEnabled();
        Click(*wizard.GetFileSelectPage()->GetBarcodeList());
        // A1 and O'Neil-7 belong to Home and give the found count of 2. B1 is the Office chair and
        // gives the one misplaced item. The blank line, the repeated A1 and the unknown ZZZ add
        // nothing to the counts. The apostrophe in O'Neil-7 checks that a code with a quote
        // character still finds its item.
        for (const char* line : {"A1", "O'Neil-7", "B1", "", "A1", "ZZZ"}) {
            TypeText(line);
            PressKey(WXK_RETURN);
        }
        SaveClientAreaPng(dialog, "audit-wizard-barcodes.png");
        // The list keeps the text just as typed, with the blank line and the repeated code. They
        // drop out only when the results are worked out.
        EXPECT_EQ(wizard.GetFileSelectPage()->GetBarcodeList()->GetValue(), "A1\nO'Neil-7\nB1\n\nA1\nZZZ\n");
        ClickNext(dialog);
        for (CAuditResultPage* page :
             {wizard.GetFoundPage(), wizard.GetNotFoundPage(), wizard.GetWrongLocationPage()}) {
            // On failure the message prints 1 if the wizard is still on the code page and 0 if it
            // is on some other page.
            ASSERT_EQ(Current(dialog), page) << (Current(dialog) == wizard.GetFileSelectPage());
            seen.push_back({dialog.GetTitle(), Count(page), page->GetListRowCount()});
            // Only the found and not-found pages get a status. The wrong-location page is passed
            // without one, so the checks below can tell a chosen status from an untouched one.
            if (page == wizard.GetFoundPage())
                TypeInto(*page->GetStatusCombo(), "FOUND");
            if (page == wizard.GetNotFoundPage())
                TypeInto(*page->GetStatusCombo(), "MISSING");
            SaveClientAreaPng(dialog, page == wizard.GetFoundPage()      ? "audit-wizard-found.png"
                                      : page == wizard.GetNotFoundPage() ? "audit-wizard-not-found.png"
                                                                         : "audit-wizard-wrong-location.png");
            ClickNext(dialog);
        }
    });
    EXPECT_TRUE(wizard.Run());
    EXPECT_TRUE(nextWaitedForText);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].title, "Found Assets Using: Home");
    EXPECT_EQ(seen[0].count, "2");
    EXPECT_EQ(seen[0].rows, 2);
    EXPECT_EQ(seen[1].title, "Assets Not Found Using: Home");
    EXPECT_EQ(seen[1].count, "2");
    EXPECT_EQ(seen[2].title, "Assets in the Wrong Location Using: Home");
    EXPECT_EQ(seen[2].count, "1");
    EXPECT_EQ(Row("Home desk"), "FOUND|audited");
    EXPECT_EQ(Row("Home clock"), "FOUND|audited");
    // A missing item takes the status chosen on its page but gets no audit date, since nobody
    // scanned it.
    EXPECT_EQ(Row("Home lamp"), "MISSING|-");
    // The misplaced chair was scanned, so it is dated, and it keeps its status because none was
    // chosen for it.
    EXPECT_EQ(Row("Office chair"), "In use|audited");
    // The shelf was not scanned and lies outside the audited location, so Finish leaves it alone.
    EXPECT_EQ(Row("Office shelf"), "In use|-");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AssetAuditWizardTest, AllDataAuditPastedEndsOnTheNotFoundPage) {
    // A null location audits all data. No item can then be in the wrong place, so that page does
    // not exist and the count falls from five to four.
    CImportBarCodesWizard wizard(program, nullptr, nullptr);
    EXPECT_EQ(wizard.GetPageCount(), 4);
    EXPECT_EQ(wizard.GetWrongLocationPage(), nullptr);
    wxString foundCount, notFoundCount, nextLabel;
    WhenModalDialogShown([&](wxDialog& dialog) {
        ShowAndActivate(wizard);
        ClickNext(dialog);
        if (wxTheClipboard->Open()) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxTextDataObject("A1\nB1\n"));
            wxTheClipboard->Close();
        }
        Click(*wizard.GetFileSelectPage()->GetBarcodeList());
        // A click on a disabled button would be lost, so the test waits until Paste is enabled.
        ASSERT_TRUE(WaitUntil(
            [&] { return dialog.FindWindow(CImportBarCodeFileSelectPage::IDC_PASTE)->IsEnabled(); }));
        Click(*dialog.FindWindow(CImportBarCodeFileSelectPage::IDC_PASTE));
        ASSERT_TRUE(
            WaitUntil([&] { return !wizard.GetFileSelectPage()->GetBarcodeList()->GetValue().empty(); }));
        ClickNext(dialog);
        foundCount = Count(wizard.GetFoundPage());
        ClickNext(dialog);
        notFoundCount = Count(wizard.GetNotFoundPage());
        // Read before the click, because this page is the last one and the click ends the wizard.
        nextLabel = dialog.FindWindow(wxID_FORWARD)->GetLabel();
        SaveClientAreaPng(dialog, "audit-wizard-all-data-not-found.png");
        ClickNext(dialog);
    });
    EXPECT_TRUE(wizard.Run());
    EXPECT_EQ(foundCount, "2");
    // The two codes match one item in Home and one in the Office, which leaves four of the six
    // items not found.
    EXPECT_EQ(notFoundCount, "4");
    EXPECT_TRUE(nextLabel.Contains("Finish")) << nextLabel;
    EXPECT_EQ(Row("Home desk"), "In use|audited");
    EXPECT_EQ(Row("Office chair"), "In use|audited");
    EXPECT_EQ(Row("Home lamp"), "In use|-");
}

TEST_F(AssetAuditWizardTest, CodesFromAFileAndAFailedFinishPressedAgain) {
    const wxString file = dir.File("scans.txt");
    {
        // The inner block closes the file, so its text is on disk before the wizard reads it.
        wxFFile out(file, "w");
        out.Write("A1\nA2\n");
    }
    // Queued ahead of time as the answer to the file prompt that Browse brings up.
    prompts.QueuePath(file);
    // The trigger refuses just those updates that set a status to FOUND, so Finish meets a real
    // database error in the middle of its writing while other updates would pass.
    RawFile(DataFile())
        .Exec("CREATE TRIGGER refuse_found BEFORE UPDATE OF Status ON Assets WHEN NEW.Status = 'FOUND' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CImportBarCodesWizard wizard(program, nullptr, office.get());
    bool stayedOpen = false;
    wxString fileShown;
    WhenModalDialogShown([&](wxDialog& dialog) {
        ShowAndActivate(wizard);
        ClickNext(dialog);
        Click(*dialog.FindWindow(CImportBarCodeFileSelectPage::IDC_BROWSE));
        fileShown = wizard.GetFileSelectPage()->GetFileName()->GetValue();
        // Three steps lead from the code list over the found and not-found pages to the
        // wrong-location page. Both codes are Home items, so in an audit of the Office they are
        // both listed there.
        ClickNext(dialog);
        ClickNext(dialog);
        ClickNext(dialog);
        // The Home desk (A1) is misplaced in an audit of the office: set it to FOUND.
        CAuditResultPage* wrong = wizard.GetWrongLocationPage();
        ASSERT_EQ(Current(dialog), wrong);
        EXPECT_EQ(Count(wrong), "2");
        TypeInto(*wrong->GetStatusCombo(), "FOUND");
        // This Finish runs into the trigger. The wizard must stay on the page with its input, so
        // that pressing Finish again, once the trigger is gone, completes the audit without typing
        // anything anew.
        ClickNext(dialog);
        stayedOpen = dialog.IsModal() && Current(dialog) == wrong;
        RawFile(DataFile()).Exec("DROP TRIGGER refuse_found");
        ClickNext(dialog);
    });
    EXPECT_TRUE(wizard.Run());
    EXPECT_EQ(fileShown, file);
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.Contains("unchanged")) << prompts.messages.back().text;
    EXPECT_EQ(Row("Home desk"), "FOUND|audited");
    EXPECT_EQ(Row("Home lamp"), "FOUND|audited");
    EXPECT_EQ(Row("Office chair"), "In use|-");
    // The desk tracks its status: one entry, written by the second Finish only.
    EXPECT_EQ(EntryCount(), 1);
}

// Puts recording printers in place for one test and the earlier ones back after it.
class RecordedReports {
public:
    struct Run {
        wxString kind;
        wxString title;
        int rows = 0;
    };
    // Both printers capture this object, so it must stay at its address and remain alive for as
    // long as they are installed.
    RecordedReports() {
        AuditResultReports reports;
        reports.printResultList = [this](CYearsListCtrl& list, const wxString& title) {
            runs.push_back({"result list", title, list.GetItemCount()});
        };
        reports.printItemList = [this](CItemLst& items, const wxString& title) {
            runs.push_back({"item rows", title, static_cast<int>(items.GetItemCount())});
        };
        // The setter hands back the set it replaces, which the destructor needs to restore it.
        m_previous = SetAuditResultReports(std::move(reports));
    }
    ~RecordedReports() { SetAuditResultReports(std::move(m_previous)); }
    std::vector<Run> runs;

private:
    AuditResultReports m_previous;
};

TEST_F(AssetAuditWizardTest, ReportButtonPrintsEachResultPagesRows) {
    // Declared before the wizard and so destroyed after it, which keeps the recording printers in
    // place for the wizard's whole life.
    RecordedReports recorded;
    CImportBarCodesWizard wizard(program, nullptr, home.get());
    struct PageButton {
        wxString label;
        bool enabled = false;
    };
    std::vector<PageButton> buttons;
    WhenModalDialogShown([&](wxDialog& dialog) {
        ShowAndActivate(wizard);
        ClickNext(dialog);
        TypeCodes(wizard, {"A1", "O'Neil-7", "B1", "ZZZ"});
        ClickNext(dialog);
        for (CAuditResultPage* page :
             {wizard.GetFoundPage(), wizard.GetNotFoundPage(), wizard.GetWrongLocationPage()}) {
            ASSERT_EQ(Current(dialog), page);
            wxButton* button = page->GetReportButton();
            ASSERT_NE(button, nullptr);
            buttons.push_back({button->GetLabel(), button->IsEnabled()});
            if (page == wizard.GetFoundPage())
                SaveClientAreaPng(dialog, "audit-wizard-report-button.png");
            // The count before the click lets the wait recognise the run this click causes. If
            // none comes, the wait runs out and the check for three runs below fails.
            const size_t before = recorded.runs.size();
            Click(*button);
            WaitUntil([&] { return recorded.runs.size() > before; });
            ClickNext(dialog);
        }
    });
    EXPECT_TRUE(wizard.Run());
    ASSERT_EQ(buttons.size(), 3u);
    for (const PageButton& button : buttons) {
        EXPECT_EQ(button.label, "Run Report Using Result List...");
        EXPECT_TRUE(button.enabled);
    }
    ASSERT_EQ(recorded.runs.size(), 3u);
    // The found and not-found pages print through the result list printer, the wrong-location page
    // through the item list printer, hence the different kind in the last row.
    const RecordedReports::Run expected[] = {
        {"result list", "Found Assets Using: Home", 2},
        {"result list", "Assets Not Found Using: Home", 2},
        {"item rows", "Assets in the Wrong Location Using: Home", 1},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recorded.runs[i].kind, expected[i].kind) << i;
        EXPECT_EQ(recorded.runs[i].title, expected[i].title) << i;
        EXPECT_EQ(recorded.runs[i].rows, expected[i].rows) << i;
    }
    // A report reads the records and leaves them as they were until Finish.
    EXPECT_EQ(Row("Home lamp"), "In use|-");
}

TEST_F(AssetAuditWizardTest, ReportButtonStaysOffWithoutRowsOrWithoutReports) {
    struct Case {
        const char* name;
        bool printers;
        bool office;
        // An initializer_list only refers to its elements. They live as long as the cases array
        // here, so a copy of the list must not outlive it.
        std::initializer_list<const char*> codes;
        bool foundOn, notFoundOn, wrongOn;
    };
    const Case cases[] = {
        // Every Office item scanned and nothing from elsewhere: the not-found and wrong-location
        // pages have no rows.
        {"no rows", true, true, {"B1", "B2"}, true, false, false},
        {"no reports", false, false, {"A1", "B1"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled only for the case with printers. At the end of each pass its destructor puts the
        // earlier printers back, so the next case starts from the same state.
        std::unique_ptr<RecordedReports> recorded;
        AuditResultReports none;
        if (c.printers)
            recorded = std::make_unique<RecordedReports>();
        else
            none = SetAuditResultReports({});
        // In the second case A1 is found in Home, B1 is misplaced and other Home items are
        // missing. Every page has rows there, so only the absent printers can keep the buttons
        // off.
        CImportBarCodesWizard wizard(program, nullptr, c.office ? office.get() : home.get());
        std::vector<bool> enabled;
        std::vector<wxString> counts;
        WhenModalDialogShown([&](wxDialog& dialog) {
            ShowAndActivate(wizard);
            ClickNext(dialog);
            TypeCodes(wizard, c.codes);
            ClickNext(dialog);
            for (CAuditResultPage* page :
                 {wizard.GetFoundPage(), wizard.GetNotFoundPage(), wizard.GetWrongLocationPage()}) {
                ASSERT_EQ(Current(dialog), page);
                enabled.push_back(page->GetReportButton()->IsEnabled());
                counts.push_back(Count(page));
                ClickNext(dialog);
            }
        });
        EXPECT_TRUE(wizard.Run());
        // Done before the next ASSERT, which would leave the test on failure with the empty set
        // still installed for later tests.
        if (!c.printers)
            SetAuditResultReports(std::move(none));
        ASSERT_EQ(enabled.size(), 3u);
        EXPECT_EQ(enabled[0], c.foundOn) << counts[0];
        EXPECT_EQ(enabled[1], c.notFoundOn) << counts[1];
        EXPECT_EQ(enabled[2], c.wrongOn) << counts[2];
        // No report button was clicked, so a recorded run would mean that a page printed by
        // itself.
        if (recorded) {
            EXPECT_TRUE(recorded->runs.empty());
        }
    }
}

} // namespace
