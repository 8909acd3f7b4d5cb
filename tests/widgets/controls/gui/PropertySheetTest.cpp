// The property sheet shim in the framework's order: a page is set up when first shown, a page
// may refuse to be left (its data exchange failed with the framework's message), OK asks the
// page on top and then applies the shown pages, and a page never shown stores nothing.
#include "platform/ui/wx/PropertySheet.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/gui/UiInput.h"

#include <wx/notebook.h>

#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace controls_test;

namespace {

constexpr int kNameId = 1001;

struct Log {
    std::vector<wxString> lines;
    void Add(const wxString& line) { lines.push_back(line); }
};

class RecordingPage : public CPropertyPage {
public:
    RecordingPage(const wxString& caption, Log& log) : CPropertyPage(caption), m_log(log) {}

    void CreateControls() override {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(this, wxID_ANY, "&Name:"), 0, wxALL, 6);
        sizer->Add(new wxTextCtrl(this, kNameId), 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
        SetSizer(sizer);
    }
    // The page is set up when first shown (its controls are all made with the sheet's window).
    bool OnInitDialog() override {
        m_log.Add(GetCaption() + " create");
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNameId, m_name);
        DDV_MaxChars(pDX, m_name, 49);
    }
    bool OnSetActive() override {
        m_log.Add(GetCaption() + " active");
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override { m_log.Add(GetCaption() + " OK " + m_name); }
    void OnCancel() override { m_log.Add(GetCaption() + " cancel"); }

    wxTextCtrl* NameEdit() { return static_cast<wxTextCtrl*>(FindWindow(kNameId)); }
    // A text longer than the limit, as it reaches the edit other than by typing (the limit only
    // holds typing back).
    void PutLongText(const wxString& text) {
        NameEdit()->SetMaxLength(0);
        NameEdit()->ChangeValue(text);
    }
    wxString m_name;

private:
    Log& m_log;
};

struct TestSheet {
    explicit TestSheet(Log& log)
        : sheet("Test Sheet"), general("General", log), details("Details", log), notes("Notes", log),
          extra("Extra", log) {
        general.m_name = "Lamp";
        for (CPropertyPage* page :
             {static_cast<CPropertyPage*>(&general), static_cast<CPropertyPage*>(&details),
              static_cast<CPropertyPage*>(&notes), static_cast<CPropertyPage*>(&extra)})
            sheet.AddPage(page);
    }
    // The user clicks a tab.
    void ClickTab(int index) { sheet.GetBookCtrl()->SetSelection(index); }
    void PressButton(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(sheet.FindWindow(id));
        sheet.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }
    CPropertySheet sheet;
    RecordingPage general, details, notes, extra;
};

} // namespace

TEST(PropertySheet, PagesAreSetUpWhenFirstShownAndOkAppliesTheShownOnes) {
    testing_support::RecordingPrompts prompts;
    Log log;
    TestSheet t(log);
    std::vector<wxString> createdAtStart;
    int refusedOn = -1;
    t.sheet.CallAfter([&] {
        createdAtStart = log.lines;
        t.ClickTab(3);
        t.ClickTab(1);
        t.details.PutLongText(wxString('x', 50));
        t.ClickTab(0); // refused: 50 characters
        Pump();
        refusedOn = t.sheet.GetActiveIndex();
        WaitShown(t.sheet);
        SaveScreenshot(t.sheet, "property-sheet.png");
        t.details.NameEdit()->ChangeValue("Shelf");
        t.PressButton(wxID_OK);
    });
    EXPECT_EQ(t.sheet.DoModal(), wxID_OK);

    EXPECT_EQ(createdAtStart, (std::vector<wxString>{"General create", "General active"}));
    EXPECT_EQ(refusedOn, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter no more than 49 characters.");
    EXPECT_FALSE(t.notes.IsCreated());
    const std::vector<wxString> expected = {"General create",  "General active",   "Extra create",
                                            "Extra active",    "Details create",   "Details active",
                                            "General OK Lamp", "Details OK Shelf", "Extra OK "};
    EXPECT_EQ(log.lines, expected);
}

TEST(PropertySheet, CancelResetsTheShownPagesAndARefusingPageStopsOk) {
    testing_support::RecordingPrompts prompts;
    Log log;
    TestSheet t(log);
    t.sheet.SetShowApply(false);
    bool hasApply = true;
    t.sheet.CallAfter([&] {
        hasApply = t.sheet.FindWindow(wxID_APPLY) != nullptr;
        t.ClickTab(2);
        t.notes.PutLongText(wxString('y', 60));
        t.PressButton(wxID_OK); // the page on top refuses: nothing is stored
        t.notes.NameEdit()->ChangeValue("ok");
        t.PressButton(wxID_CANCEL);
    });
    EXPECT_EQ(t.sheet.DoModal(), wxID_CANCEL);
    EXPECT_FALSE(hasApply);
    EXPECT_EQ(prompts.messages.size(), 1u);
    for (const wxString& line : log.lines)
        EXPECT_FALSE(line.Contains(" OK ")) << line;
    EXPECT_EQ(log.lines.back(), "Notes cancel");
}

TEST(PropertySheet, SetActivePageAsksThePageOnTop) {
    testing_support::RecordingPrompts prompts;
    Log log;
    TestSheet t(log);
    t.sheet.SetActivePage(2); // before the window: the start page
    bool moved = true;
    t.sheet.CallAfter([&] {
        t.notes.PutLongText(wxString('z', 50));
        moved = t.sheet.SetActivePage(0);
        t.notes.NameEdit()->ChangeValue("fine");
        EXPECT_TRUE(t.sheet.SetActivePage(&t.general));
        t.PressButton(wxID_CANCEL);
    });
    t.sheet.DoModal();
    EXPECT_FALSE(moved);
    EXPECT_EQ(log.lines.front(), "Notes create");
}

// ---- Real input: a modeless sheet with pages of different sizes ----

namespace {

// What handlers saw of their objects: a handler that runs once its page or sheet is gone counts.
struct Lifetimes {
    bool pageGone = false;
    bool sheetGone = false;
    int handlersOnGonePage = 0;
    int destroyHeardWhole = 0;
    int destroyHeardGone = 0;
};

// A page with `rows` edits; its handlers tell whether the page still exists when they run.
class SizedPage : public CPropertyPage {
public:
    SizedPage(const wxString& caption, int rows, Lifetimes& lifetimes)
        : CPropertyPage(caption), m_rows(rows), m_lifetimes(lifetimes) {}
    ~SizedPage() override { m_lifetimes.pageGone = true; }

    void CreateControls() override {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (int row = 0; row < m_rows; ++row) {
            auto* edit = new wxTextCtrl(this, kNameId + row, wxString(), wxDefaultPosition,
                                        wxSize(FromDIP(120 + 40 * m_rows), -1));
            sizer->Add(edit, 0, wxALL, 4);
            // Captures the record, not the page: the page may be gone when it runs.
            edit->Bind(wxEVT_KILL_FOCUS, [lifetimes = &m_lifetimes](wxFocusEvent& event) {
                if (lifetimes->pageGone)
                    ++lifetimes->handlersOnGonePage;
                event.Skip();
            });
        }
        SetSizer(sizer);
    }

private:
    int m_rows;
    Lifetimes& m_lifetimes;
};

// A modeless sheet that owns its pages as members, as the record editors do.
class MemberSheet : public CPropertySheet {
public:
    explicit MemberSheet(Lifetimes& lifetimes)
        : CPropertySheet("Sizes"), m_lifetimes(lifetimes), small("Small", 1, lifetimes),
          large("A Rather Large Page", 9, lifetimes), notes("Notes", 2, lifetimes),
          more("More Details", 3, lifetimes), last("Last Tab", 1, lifetimes) {
        for (CPropertyPage* page : {static_cast<CPropertyPage*>(&small), static_cast<CPropertyPage*>(&large),
                                    static_cast<CPropertyPage*>(&notes), static_cast<CPropertyPage*>(&more),
                                    static_cast<CPropertyPage*>(&last)})
            AddPage(page);
    }
    ~MemberSheet() override { m_lifetimes.sheetGone = true; }
    void Open() {
        Create(nullptr);
        Bind(wxEVT_DESTROY, [lifetimes = &m_lifetimes](wxWindowDestroyEvent& event) {
            ++(lifetimes->sheetGone ? lifetimes->destroyHeardGone : lifetimes->destroyHeardWhole);
            event.Skip();
        });
    }

private:
    Lifetimes& m_lifetimes;

public:
    SizedPage small, large, notes, more, last;
};

} // namespace

TEST(PropertySheet, KeepsItsSizeFromTabToTabWithEveryTabInSight) {
    Lifetimes lifetimes;
    auto* sheet = new MemberSheet(lifetimes);
    sheet->Open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*sheet));
    const wxSize opened = sheet->GetSize();
    auto* book = dynamic_cast<wxNotebook*>(sheet->GetBookCtrl());
    ASSERT_NE(book, nullptr);
    for (int index : {1, 2, 3, 4, 0}) {
        const wxRect tab = testing_support::ScreenRectOfTab(*book, index);
        ASSERT_FALSE(tab.IsEmpty()) << "tab " << index << " needs the scroll arrows";
        testing_support::ClickAt(*sheet, sheet->ScreenToClient(tab.GetPosition() + tab.GetSize() / 2));
        EXPECT_EQ(sheet->GetActiveIndex(), index);
        EXPECT_EQ(sheet->GetSize(), opened) << "after tab " << index;
        if (index == 1)
            SaveScreenshot(*sheet, "property-sheet-large-page.png");
    }
    sheet->Destroy();
    Pump();
    EXPECT_TRUE(lifetimes.sheetGone);
}

TEST(PropertySheet, ClosingRunsNoHandlerOfAPageOrSheetThatIsGone) {
    Lifetimes lifetimes;
    auto* sheet = new MemberSheet(lifetimes);
    sheet->Open();
    ASSERT_TRUE(testing_support::ShowAndActivate(*sheet));
    // The user clicks into the first page's edit: it has the focus when the sheet closes.
    auto* edit = static_cast<wxTextCtrl*>(sheet->small.FindWindow(kNameId));
    testing_support::Click(*edit);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return wxWindow::FindFocus() == edit; }));
    sheet->Destroy();
    Pump();
    ASSERT_TRUE(lifetimes.sheetGone);
    EXPECT_EQ(lifetimes.handlersOnGonePage, 0);
    EXPECT_EQ(lifetimes.destroyHeardGone, 0);
    EXPECT_EQ(lifetimes.destroyHeardWhole, 1);
}
