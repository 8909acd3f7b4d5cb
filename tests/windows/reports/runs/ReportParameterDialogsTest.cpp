// The parameter dialogs of the date-based reports and the totals dialog: their rules as tables,
// and the dialogs driven by clicks the way a user's reach them.
#include "windows/reports/runs/ReportParameterDialogs.h"
#include "core/app/AppCore.h"
#include "document/reports/runs/ReportCommands.h"
#include "document/reports/runs/ReportDateFields.h"
#include "document/reports/runs/ReportRunSet.h"
#include "windows/reports/runs/TotalsDlg.h"
#include "windows/reports/runs/WarrantyDlg.h"

#include "records/items/ItemsSet.h"

#include "document/doc/CollectDoc.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/reports/PdfReportUi.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/filefn.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

using namespace report_dates;
using testing_support::Click;
using testing_support::PressKey;
using testing_support::ShowAndActivate;
using testing_support::TypeText;
using testing_support::WaitForIdle;
using testing_support::WaitUntil;

// Dates are compared as text, so a failed check prints both days in plain form. The time of day is
// dropped: 15 June 2024 at 14:30 becomes "2024-06-15". A null date gets a word of its own, which
// lets a test ask for "no date" in the same way as for a day.
wxString Ymd(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::null ? wxString("null") : date.Format("%Y-%m-%d");
}

// Pending events are handled before the picture is taken, so it shows the dialog after the latest
// change and not a half-drawn state.
void Screenshot(wxWindow& window, const wxString& name) {
    WaitForIdle(10);
    testing_support::SaveClientAreaPng(window, name);
}

// The dynamic_cast turns two mistakes into one null result: an id that the window doesn't have,
// and an id that belongs to another class of control. The message gives the id. Callers must name
// a control that exists in the window as a T.
template <class T> T& Control(wxWindow& window, int id) {
    auto* control = dynamic_cast<T*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
}

// The dialogs tell whether their choices are complete through the OK button alone, so the tests
// read its state after each step as the dialog's verdict.
bool OkEnabled(wxWindow& dialog) {
    return dialog.FindWindow(wxID_OK)->IsEnabled();
}

TEST(ReportDialogRules, RangeButtonsSetTheDatesTheyName) {
    // Each row gives the button, the dates before it and the dates wanted after it. This Month
    // takes its month from the start and discards the old end: 10 February with an end of 1 May
    // 2024 gives 1 to 29 February, and the same days in 2023 stop at the 28th. The December row
    // has its end before its start and must still stay within 2024.
    const struct {
        int button;
        COleDateTime start, end;
        const char *wantStart, *wantEnd;
    } cases[] = {
        {kShowAll, COleDateTime(2024, 2, 10, 0, 0, 0), COleDateTime(2024, 3, 1, 0, 0, 0), "1899-12-31",
         "2100-12-31"},
        // This Year starts on 1 January of the start's year and keeps the end.
        {kThisYear, COleDateTime(2023, 7, 4, 0, 0, 0), COleDateTime(2024, 3, 1, 0, 0, 0), "2023-01-01",
         "2024-03-01"},
        {kThisMonth, COleDateTime(2024, 2, 10, 0, 0, 0), COleDateTime(2024, 5, 1, 0, 0, 0), "2024-02-01",
         "2024-02-29"},
        {kThisMonth, COleDateTime(2023, 2, 10, 0, 0, 0), COleDateTime(2023, 5, 1, 0, 0, 0), "2023-02-01",
         "2023-02-28"},
        {kThisMonth, COleDateTime(2024, 12, 31, 0, 0, 0), COleDateTime(2024, 1, 1, 0, 0, 0), "2024-12-01",
         "2024-12-31"},
        {kBetweenDates, COleDateTime(2024, 2, 10, 0, 0, 0), COleDateTime(2024, 3, 1, 0, 0, 0), "2024-02-10",
         "2024-03-01"},
    };
    for (const auto& c : cases) {
        // ApplyRangeButton changes both dates in place, so it gets copies. The table row keeps the
        // input for the failure message.
        COleDateTime start = c.start, end = c.end;
        ApplyRangeButton(c.button, start, end);
        EXPECT_EQ(Ymd(start), c.wantStart) << c.button << " " << Ymd(c.start);
        EXPECT_EQ(Ymd(end), c.wantEnd) << c.button << " " << Ymd(c.start);
    }
}

TEST(ReportDialogRules, NotebookTypesChooseTheirHistoryReportAndDateFields) {
    const struct {
        const char* type;
        const char* report;
        int kind;
        // True exactly for the types whose history report has a single date field: with one entry
        // there is nothing to ask, so it can be chosen for the user. Types with four fields leave
        // the choice open.
        bool selectFirst;
        size_t fields;
    } cases[] = {
        {"Assignment Change", "Assignment Changes", 6, true, 1},
        {"Location Change", "Asset Movements", 3, true, 1},
        {"Status Change", "Status Changes", 4, true, 1},
        {"Expense", "Asset Expenses", 1, false, 4},
        {"Maintenance", "Asset Maintenance", 2, false, 4},
        {"Any Type", "Asset Notebook", 5, false, 4},
        {"location change", "Asset Notebook", 5, false, 4}, // only the exact text counts
    };
    for (const auto& c : cases) {
        const NotebookTypeChoice choice = ChoiceForNotebookType(c.type);
        EXPECT_EQ(choice.reportTitle, c.report) << c.type;
        EXPECT_EQ(choice.kind, c.kind) << c.type;
        EXPECT_EQ(choice.selectFirstField, c.selectFirst) << c.type;
        // The kind from the first function is the key to the second one's field list, so this
        // checks that the two agree. Kinds 3, 4 and 6 have one date field; 1, 2 and 5 have four.
        EXPECT_EQ(NotebookDateFieldEntries(choice.kind).size(), c.fields) << c.type;
    }
}

TEST(ReportDialogRules, AuditDueCutOffGoesBackByYearsOrDays) {
    // Rows carry both counts although only the one picked by byYears may be used. From 15 June
    // 2024, one year back is 15 June 2023, while 90 days back is 17 March 2024, so mixing up the
    // two shows at once. Four years back from a leap day is a leap day again and keeps the 29th,
    // and zero days keeps the opening day.
    const struct {
        COleDateTime opened;
        bool byYears;
        int years, days;
        const char* want;
    } cases[] = {
        {COleDateTime(2024, 6, 15, 14, 30, 0), true, 1, 90, "2023-06-15"},
        {COleDateTime(2024, 6, 15, 14, 30, 0), false, 1, 90, "2024-03-17"},
        // A leap day has no twin a year back: the 28th, not an invalid date that reports everything.
        {COleDateTime(2024, 2, 29, 9, 0, 0), true, 1, 90, "2023-02-28"},
        {COleDateTime(2024, 2, 29, 9, 0, 0), true, 4, 90, "2020-02-29"},
        {COleDateTime(2024, 1, 10, 9, 0, 0), false, 1, 0, "2024-01-10"},
    };
    for (const auto& c : cases) {
        const COleDateTime cutOff = AuditDueCutOff(c.opened, c.byYears, c.years, c.days);
        EXPECT_TRUE(cutOff.IsValid());
        EXPECT_EQ(Ymd(cutOff), c.want) << Ymd(c.opened) << (c.byYears ? " by years" : " by days");
    }
}

// Adds two notebook entries of different types to the data file of the base class, so that the
// type box has something to list. The tests below count on exactly these two types.
class ReportParameterDialogsTest : public testing_support::CaptionedDataFileTest {
protected:
    void SetUp() override {
        testing_support::CaptionedDataFileTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function. Without this check the
        // inserts would run against a data file that may not have been set up.
        if (HasFatalFailure())
            return;
        Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, Description) "
            "VALUES (1, 0, 'Location Change', 'Moved')");
        Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type, Description) "
            "VALUES (1, 0, 'Expense', 'Paint')");
    }
};

TEST_F(ReportParameterDialogsTest, DateRangeOpensOnItemReportsAndSwitchingTheKindResetsBothChoices) {
    CReportDateRangeDlg dialog(program, nullptr);
    ASSERT_TRUE(ShowAndActivate(dialog));
    // Six item date fields without user captions, twelve item reports, the types greyed.
    EXPECT_EQ(dialog.DateFieldCombo()->GetCount(), 6u);
    EXPECT_EQ(dialog.ReportCombo()->GetCount(), 12u);
    EXPECT_FALSE(dialog.TypeCombo()->IsEnabled());
    EXPECT_EQ(dialog.TypeCombo()->GetCount(), 3u) << "the two types of the data file and Any Type";
    EXPECT_FALSE(OkEnabled(dialog));

    dialog.DateFieldCombo()->SetStringSelection("Warranty Expire");
    // Setting a selection from code sends no wxWidgets event, so the handler has to be called by
    // hand after it. The same pair of calls recurs wherever a test chooses an entry without
    // clicking or typing.
    dialog.OnDateFieldChanged();
    EXPECT_FALSE(OkEnabled(dialog)) << "a date field alone is not enough";
    dialog.ReportCombo()->SetStringSelection("Asset Warranty Info");
    dialog.OnReportChanged();
    EXPECT_TRUE(OkEnabled(dialog));
    // The label follows the chosen report: it shows the project file that belongs to the entry,
    // not the entry's title.
    EXPECT_EQ(Control<wxStaticText>(dialog, CReportDateRangeDlg::IDC_PROJECT).GetLabel(),
              "AssetWarrantyInfo.lst");
    Screenshot(dialog, "report-date-range.png");

    // The user clicks "Notebook Items": the notebook fields and the history reports, none chosen.
    Click(Control<wxRadioButton>(dialog, CReportDateRangeDlg::IDC_NOTEBOOK_REPORT));
    // The click reaches the dialog through the event loop, so its effect has to be waited for. The
    // change from twelve reports to six is the sign that the radio button's handler has run; the
    // checks after it rely on that.
    ASSERT_TRUE(WaitUntil([&] { return dialog.ReportCombo()->GetCount() == 6u; }));
    EXPECT_EQ(dialog.DateFieldCombo()->GetCount(), 4u);
    EXPECT_EQ(dialog.DateFieldCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog.ReportCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(dialog.TypeCombo()->IsEnabled());
    EXPECT_FALSE(OkEnabled(dialog));

    // Back to "Asset Report": the item lists again, still nothing chosen.
    Click(Control<wxRadioButton>(dialog, CReportDateRangeDlg::IDC_ASSET_REPORT));
    ASSERT_TRUE(WaitUntil([&] { return dialog.ReportCombo()->GetCount() == 12u; }));
    // The "Warranty Expire" chosen at the start must not come back with the item list. A kind
    // switched there and back leaves the dialog as incomplete as a new one, with OK off.
    EXPECT_EQ(dialog.DateFieldCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(OkEnabled(dialog));
    dialog.Hide();
}

// The type, date-field and report boxes take typed text: a field or report is chosen by its
// name in any case, a text that names none leaves OK off, and a typed type is taken as typed.
TEST_F(ReportParameterDialogsTest, TypedNamesChooseTheFieldAndTheReport) {
    // Replaces the box's text by typing, as a user does.
    const auto typeInto = [](wxComboBox& box, const wxString& text) {
        Click(box);
        // Ctrl+A selects the old text, so the first typed character replaces it. Without it the
        // new name would be mixed into whatever the box already held.
        PressKey('A', wxMOD_CONTROL);
        TypeText(text);
        WaitForIdle();
    };
    struct Seen {
        // Each flag starts as the opposite of what the test expects, so a callback that never
        // runs, or stops early, fails the checks instead of passing them.
        bool okWithField = true, okWithUnknownReport = true, okWithReport = false;
        wxString project, reportShown;
    } seen;
    // ShowModal blocks until the dialog closes, so the steps are registered before it and run
    // while the dialog is open. They note what they see in variables outside, which are checked
    // once ShowModal has returned.
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = static_cast<CReportDateRangeDlg&>(shown);
        ShowAndActivate(dialog);
        typeInto(*dialog.DateFieldCombo(), "warranty expire");
        seen.okWithField = OkEnabled(dialog);
        // The name has one letter too many on purpose. It names no report, so OK stays off; the
        // single Backspace below makes it "Asset Warranty Info", and OK must come on from that
        // edit alone.
        typeInto(*dialog.ReportCombo(), "Asset Warranty Infos");
        seen.okWithUnknownReport = OkEnabled(dialog);
        PressKey(WXK_BACK);
        WaitForIdle();
        seen.okWithReport = OkEnabled(dialog);
        seen.project = Control<wxStaticText>(dialog, CReportDateRangeDlg::IDC_PROJECT).GetLabel();
        seen.reportShown = dialog.ReportCombo()->GetValue();
        Screenshot(dialog, "report-date-range-typed.png");
        // A disabled OK would ignore the click and leave ShowModal waiting for ever. Ending with
        // Cancel instead lets the test go on and fail at the result check.
        if (seen.okWithReport)
            Click(*dialog.FindWindow(wxID_OK));
        else
            dialog.EndModal(wxID_CANCEL);
    });
    CReportDateRangeDlg dialog(program, nullptr);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(seen.okWithField) << "a field alone is not enough";
    EXPECT_FALSE(seen.okWithUnknownReport);
    EXPECT_TRUE(seen.okWithReport);
    EXPECT_EQ(seen.project, "AssetWarrantyInfo.lst");
    EXPECT_TRUE(seen.reportShown.IsSameAs("Asset Warranty Info", false)) << seen.reportShown;
    // The field was typed in lower case, yet the dialog must end up with the real entry and its
    // column, not with the typed text. The pointer is checked first because the next line reads
    // through it.
    ASSERT_NE(dialog.m_pDateField, nullptr);
    EXPECT_EQ(dialog.m_pDateField->column, "[WarrantyExpire]");
    EXPECT_EQ(dialog.m_strProject, "AssetWarrantyInfo.lst");

    // Notebook reports: a type that no entry has yet is taken as typed.
    wxString typeSeen;
    bool typeEditable = false;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& notebook = static_cast<CReportDateRangeDlg&>(shown);
        ShowAndActivate(notebook);
        Click(Control<wxRadioButton>(notebook, CReportDateRangeDlg::IDC_NOTEBOOK_REPORT));
        // The type box is greyed for item reports, so typing has to wait until the switch to
        // notebook reports has enabled it.
        WaitUntil([&] { return notebook.TypeCombo()->IsEnabled(); });
        typeInto(*notebook.TypeCombo(), "Paint job");
        typeEditable = notebook.TypeCombo()->GetValue() == "Paint job";
        // The member is read while the dialog is still open, which shows that it follows the
        // typing and doesn't wait for OK. The dialog is then cancelled, as no report was chosen.
        typeSeen = notebook.m_strNotebookType;
        notebook.EndModal(wxID_CANCEL);
    });
    CReportDateRangeDlg notebook(program, nullptr);
    EXPECT_EQ(notebook.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(typeEditable);
    EXPECT_EQ(typeSeen, "Paint job");
}

// The audit-due dialog's report box takes a typed report name too.
TEST_F(ReportParameterDialogsTest, TheAuditDueReportIsChosenByATypedName) {
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    struct Case {
        const char* typed;
        bool ok;
    };
    // The known name is typed in lower case, so the row also checks that case doesn't matter. The
    // unknown name must switch OK off even though this dialog opens with its first report already
    // chosen.
    const Case cases[] = {{"no such report", false}, {"audit checklist", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts as the wrong answer for this row, so a callback that doesn't run is caught.
        bool ok = !c.ok;
        wxString project;
        testing_support::WhenModalDialogShown([&](wxDialog& shown) {
            auto& dialog = static_cast<CReportDueDlg&>(shown);
            ShowAndActivate(dialog);
            auto& box = Control<wxComboBox>(dialog, CReportDueDlg::IDC_REPORT);
            Click(box);
            PressKey('A', wxMOD_CONTROL);
            TypeText(c.typed);
            WaitForIdle();
            ok = OkEnabled(dialog);
            project = dialog.m_strProject;
            dialog.EndModal(wxID_CANCEL);
        });
        CReportDueDlg dialog(program, &home, nullptr);
        dialog.ShowModal();
        EXPECT_EQ(ok, c.ok);
        // The project is checked for the known name only; for the unknown one the test asks no
        // more than that OK is off.
        if (c.ok) {
            EXPECT_EQ(project, "AuditChecklist.lst");
        }
    }
}

TEST_F(ReportParameterDialogsTest, ALocationChangeChoosesTheMovementsOnlyWhenAReportWasChosen) {
    for (const bool reportChosen : {true, false}) {
        SCOPED_TRACE(reportChosen ? "report chosen" : "no report");
        CReportDateRangeDlg dialog(program, nullptr);
        // The dialog is never shown here. The handlers are called directly and finish before they
        // return, so no waiting is needed between the steps.
        dialog.OnReportKind(CReportDateRangeDlg::IDC_NOTEBOOK_REPORT);
        if (reportChosen) {
            dialog.ReportCombo()->SetStringSelection("Asset Notebook");
            dialog.OnReportChanged();
        }
        dialog.TypeCombo()->SetStringSelection("Location Change");
        dialog.OnNotebookTypeChanged();
        // The date field is narrowed to one and chosen in both rounds. The report is different: a
        // chosen "Asset Notebook" gives way to "Asset Movements", but an empty report box stays
        // empty and keeps OK off.
        ASSERT_EQ(dialog.DateFieldCombo()->GetCount(), 1u);
        EXPECT_EQ(dialog.DateFieldCombo()->GetStringSelection(), "Item Date");
        if (reportChosen) {
            EXPECT_EQ(dialog.ReportCombo()->GetStringSelection(), "Asset Movements");
            EXPECT_EQ(dialog.m_strProject, "AssetMovement.lst");
            EXPECT_TRUE(OkEnabled(dialog));
        } else {
            EXPECT_EQ(dialog.ReportCombo()->GetSelection(), wxNOT_FOUND);
            EXPECT_FALSE(OkEnabled(dialog));
        }
    }
}

TEST_F(ReportParameterDialogsTest, ThisMonthFromTheTenthOfFebruaryCoversTheWholeLeapMonth) {
    testing_support::WhenModalDialogShown([](wxDialog& shown) {
        auto& dialog = static_cast<CReportDateRangeDlg&>(shown);
        // The start date has to be set before This Month is clicked, because the button works out
        // the month from it. 10 February 2024 becomes 1 to 29 February; left at the opening date,
        // the result would depend on the day the test runs.
        Control<wxDatePickerCtrl>(dialog, CReportDateRangeDlg::IDC_START_DATE)
            .SetValue(wxDateTime(10, wxDateTime::Feb, 2024));
        dialog.DateFieldCombo()->SetStringSelection("Lease End");
        dialog.OnDateFieldChanged();
        dialog.ReportCombo()->SetStringSelection("Asset Leasing Info");
        dialog.OnReportChanged();
        Click(Control<wxRadioButton>(dialog, CReportDateRangeDlg::IDC_THIS_MONTH));
        WaitForIdle();
        Click(*dialog.FindWindow(wxID_OK));
    });
    CReportDateRangeDlg dialog(program, nullptr);
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.m_nRangeButton, CReportDateRangeDlg::IDC_THIS_MONTH);
    EXPECT_EQ(Ymd(dialog.m_startDate), "2024-02-01");
    EXPECT_EQ(Ymd(dialog.m_endDate), "2024-02-29");
    ASSERT_NE(dialog.m_pDateField, nullptr);
    EXPECT_EQ(dialog.m_pDateField->column, "[LeaseEnd]");
    EXPECT_EQ(dialog.m_strProject, "AssetLeasingInfo.lst");
}

TEST_F(ReportParameterDialogsTest, AuditDueNamesTheNodeAndGoesBackAYearFromALeapDay) {
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    testing_support::WhenModalDialogShown([](wxDialog& shown) {
        auto& dialog = static_cast<CReportDueDlg&>(shown);
        Screenshot(dialog, "report-audit-due.png");
        // The end date serves as the opening day from which the cut-off is counted. It is fixed to
        // a leap day here so the result doesn't depend on today. On OK it is replaced by the
        // cut-off: 29 February 2024 becomes 28 February 2023.
        dialog.m_endDate = COleDateTime(2024, 2, 29, 10, 0, 0);
        Click(Control<wxRadioButton>(dialog, CReportDueDlg::IDC_BY_YEARS));
        WaitForIdle();
        Click(*dialog.FindWindow(wxID_OK));
    });
    CReportDueDlg dialog(program, &home, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Asset Audit Due: Home");
    EXPECT_EQ(dialog.m_strProject, "AuditChecklist.lst") << "the first report is chosen at once";
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // The start stays null and the cut-off is returned as the end date, so the result has an end
    // but no beginning.
    EXPECT_EQ(Ymd(dialog.m_startDate), "null");
    EXPECT_EQ(Ymd(dialog.m_endDate), "2023-02-28");
    ASSERT_NE(dialog.m_pDateField, nullptr);
    EXPECT_EQ(dialog.m_pDateField->column, "[LastAudited]");
}

TEST_F(ReportParameterDialogsTest, TotalsShowTheTenSumsAndOkClosesThem) {
    // Only six of the ten figures are set. The other four must show as "0.00" and not as blanks.
    ListTotals totals;
    totals.selectedCount = 3;
    totals.selectedValueTimesQuantity = COleCurrency::FromDouble(30);
    totals.selectedCost = COleCurrency::FromDouble(12.5);
    totals.count = 4;
    totals.cost = COleCurrency::FromDouble(1234.5);
    totals.valueTimesQuantity = COleCurrency::FromDouble(10);
    // The order is count, cost, value, sold for and replacement, first for the selected items and
    // then for the whole list. Counts have no decimals, while money has two: 12.5 becomes "12.50".
    const std::array<wxString, 10> expected = {"3", "12.50",   "30.00", "0.00", "0.00",
                                               "4", "1234.50", "10.00", "0.00", "0.00"};
    EXPECT_EQ(CTotalsDlg::TextsOf(totals), expected);

    bool closedByClick = false;
    testing_support::WhenModalDialogShown([&](wxDialog& dialog) {
        // The ids must stand in the same order as the expected texts, since the loop pairs them by
        // position.
        const int ids[] = {CTotalsDlg::IDC_SELECTED_COUNT,
                           CTotalsDlg::IDC_SELECTED_COST,
                           CTotalsDlg::IDC_SELECTED_VALUE,
                           CTotalsDlg::IDC_SELECTED_SOLD_FOR,
                           CTotalsDlg::IDC_SELECTED_REPLACEMENT,
                           CTotalsDlg::IDC_COUNT,
                           CTotalsDlg::IDC_COST,
                           CTotalsDlg::IDC_VALUE,
                           CTotalsDlg::IDC_SOLD_FOR,
                           CTotalsDlg::IDC_REPLACEMENT};
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(Control<wxStaticText>(dialog, ids[i]).GetLabel(), expected[i]) << ids[i];
        Screenshot(dialog, "totals.png");
        Click(*dialog.FindWindow(wxID_OK));
        closedByClick = true;
    });
    CTotalsDlg dialog(nullptr, totals);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(closedByClick);
}

TEST_F(ReportParameterDialogsTest, WarrantiesEndingOnEitherBoundAreListedFromEveryLocation) {
    // The date goes into the statement without quotes because it is already a date literal between
    // # signs, month first: #3/1/2024# is 1 March. The name is put between single quotes as it
    // stands, so it must not contain one.
    const auto add = [&](const char* name, long location, const char* expires) {
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, WarrantyExpire) VALUES ('%s', %ld, %s)", name,
            location, expires));
    };
    // Checked from 1 to 31 March, three of the five rows match: one on each bound and one in the
    // deleted location. The last two lie a single day outside, on 29 February and 1 April, so a
    // bound that is off by one day changes the count.
    add("On begin", ordinaryLocation, "#3/1/2024#");
    add("On end", ordinaryLocation, "#3/31/2024#");
    add("Deleted", deletedLocation, "#3/15/2024#");
    add("Day before", ordinaryLocation, "#2/29/2024#");
    add("Day after", ordinaryLocation, "#4/1/2024#");

    std::vector<wxString> reported;
    // Instead of printing, the callback notes the title and the number of rows, so the test can
    // tell what was handed to the report and how often.
    CWarrantyDlg dialog(program, nullptr, [&](IReportItemRows& rows, const wxString& title) {
        reported.push_back(title + wxString::Format(": %d rows", rows.RowCount()));
    });
    ASSERT_TRUE(ShowAndActivate(dialog));
    // The pickers open on today less and plus 60 days.
    const wxDateTime today = wxDateTime::Today();
    EXPECT_EQ(Control<wxDatePickerCtrl>(dialog, CWarrantyDlg::IDC_BEGIN_DATE).GetValue().GetDateOnly(),
              today - wxDateSpan::Days(60));
    EXPECT_EQ(Control<wxDatePickerCtrl>(dialog, CWarrantyDlg::IDC_END_DATE).GetValue().GetDateOnly(),
              today + wxDateSpan::Days(60));
    EXPECT_FALSE(dialog.FindWindow(CWarrantyDlg::IDC_RUN_REPORT)->IsEnabled());

    Control<wxDatePickerCtrl>(dialog, CWarrantyDlg::IDC_BEGIN_DATE)
        .SetValue(wxDateTime(1, wxDateTime::Mar, 2024));
    Control<wxDatePickerCtrl>(dialog, CWarrantyDlg::IDC_END_DATE)
        .SetValue(wxDateTime(31, wxDateTime::Mar, 2024));
    // The names are sorted here so the comparison doesn't depend on the order of the list. A row
    // without an item, such as the "No Items Found" row, becomes "(none)".
    const auto names = [&] {
        std::vector<wxString> found;
        for (int row = 0; row < dialog.Results().RowCount(); ++row) {
            CItemsSet* item = dialog.Results().RowItem(row);
            found.push_back(item ? item->m_DescriptiveName : wxString("(none)"));
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    // Checked twice: the rows once.
    for (int round = 0; round < 2; ++round) {
        Click(*dialog.FindWindow(CWarrantyDlg::IDC_CHECK));
        ASSERT_TRUE(WaitUntil([&] { return dialog.Results().RowCount() == 3; }));
    }
    EXPECT_EQ(names(), (std::vector<wxString>{"Deleted", "On begin", "On end"}));
    ASSERT_TRUE(WaitUntil([&] { return dialog.FindWindow(CWarrantyDlg::IDC_RUN_REPORT)->IsEnabled(); }));
    EXPECT_FALSE(dialog.FindWindow(CWarrantyDlg::IDC_GOTO_RECORD)->IsEnabled());
    Screenshot(dialog, "warranty-expiration.png");

    // The same column twice: the order turns round.
    dialog.SortByColumn(1);
    // With three rows, the item on top after one sort must be at index 2 after the next. This
    // holds whichever direction comes first, so the test doesn't fix it.
    const wxString first = dialog.Results().RowItem(0)->m_DescriptiveName;
    dialog.SortByColumn(1);
    EXPECT_EQ(dialog.Results().RowItem(2)->m_DescriptiveName, first);

    Click(*dialog.FindWindow(CWarrantyDlg::IDC_RUN_REPORT));
    EXPECT_EQ(reported, std::vector<wxString>{"Check Service Agreements/Warranties Expiration: 3 rows"});

    // A begin after the end: the one row "No Items Found", which a report may still be run over.
    Control<wxDatePickerCtrl>(dialog, CWarrantyDlg::IDC_BEGIN_DATE)
        .SetValue(wxDateTime(1, wxDateTime::May, 2024));
    // Called directly rather than clicked, so the new rows are there as soon as it returns. The
    // begin is now 1 May and the end still 31 March, a range that no date can fall into.
    dialog.OnCheck();
    EXPECT_EQ(names(), std::vector<wxString>{"(none)"});
    EXPECT_TRUE(dialog.FindWindow(CWarrantyDlg::IDC_RUN_REPORT)->IsEnabled());
    dialog.OnGoToRecord(); // a row without an item goes nowhere
    EXPECT_TRUE(dialog.IsShown());
    // The month comes first and neither part is padded with a zero: 7 March 2022 gives 3/7, not
    // 03/07 or 7/3.
    EXPECT_EQ(CWarrantyDlg::DateLiteral(COleDateTime(2022, 3, 7, 0, 0, 0)), "#3/7/2022#");
    dialog.Hide();
}

// "Reports..." in the parameter dialogs, with the shipped projects in the report folder and a
// same-named project of another kind in a folder of the user's.
class ChosenProjectTest : public ReportParameterDialogsTest {
protected:
    // The engine's print options answer with a PDF file.
    using PdfUi = testing_support::PdfReportUi;
    // The commands' questions answered by the real dialogs, as the main window answers them.
    class Dialogs : public report_commands::IReportDialogs {
    public:
        explicit Dialogs(CCollectApp& app) : m_app(app) {}
        // Answers as if the user had cancelled, as does AskAuditDue below; the command tested here
        // asks for a date range.
        bool AskNotebookDates(const wxString&, bool, COleDateTime&, COleDateTime&) override { return false; }
        bool AskDateRange(report_commands::DateRangeChoice& choice) override {
            CReportDateRangeDlg dialog(m_app, nullptr);
            // On Cancel the caller's choice is left untouched; its fields are filled only after
            // OK.
            if (dialog.ShowModal() != wxID_OK)
                return false;
            choice.start = dialog.m_startDate;
            choice.end = dialog.m_endDate;
            choice.project = dialog.m_strProject;
            choice.notebookItems = dialog.m_nReportKind == CReportDateRangeDlg::IDC_NOTEBOOK_REPORT;
            // The dialog is gone when this method returns, but the pointer is used later by the
            // command. The field entry it points to must therefore outlive the dialog.
            choice.field = dialog.m_pDateField;
            return true;
        }
        bool AskAuditDue(CCoinCollObject*, report_commands::DueChoice&) override { return false; }

    private:
        CCollectApp& m_app;
    };

    void SetUp() override {
        ReportParameterDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(doc.OnNewDocument());
        reports = dir.File("Reports");
        elsewhere = dir.File("Mine");
        wxMkdir(reports);
        wxMkdir(elsewhere);
        // Has to come before the dialogs are opened, because they compare a chosen project with
        // this folder and open the file chooser in it.
        core.SaveReportsDirectory(reports); // the fixture has no settings key to write; the folder holds
        const wxString shipped = STOWLY_SHIPPED_REPORTS_DIR;
        ASSERT_TRUE(wxCopyFile(shipped + "/AssetWarrantyInfo.lst", reports + "/AssetWarrantyInfo.lst"));
        ASSERT_TRUE(wxCopyFile(shipped + "/AssetList.lst", reports + "/AssetList.lst"));
        // The user's own project of the same name groups by vendor.
        ASSERT_TRUE(wxCopyFile(shipped + "/AssetsByVendor.lst", elsewhere + "/AssetWarrantyInfo.lst"));
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, WarrantyExpire) "
                             "VALUES ('Boiler', %ld, #3/15/2024#)",
                             ordinaryLocation));
    }

    CCollectDoc doc{program};
    // Both are set in SetUp: the first is the folder the program looks in for its reports, the
    // second stands for a folder of the user's outside it.
    wxString reports, elsewhere;
};

TEST_F(ChosenProjectTest, AProjectChosenOutsideTheReportFolderIsTheOnePrinted) {
    PdfUi ui;
    // The print options answer with this file, so the path must be set before the command runs;
    // the test later reads the printed text from it.
    ui.file = dir.File("chosen.pdf");
    testing_support::WindowlessLabelRunHost host;
    CReportState state;
    CReportRunSet runs(program, host, state);
    Dialogs dialogs(program);
    report_commands::CReportCommands commands(runs, dialogs);

    wxString shownProject;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = static_cast<CReportDateRangeDlg&>(shown);
        ASSERT_TRUE(ShowAndActivate(dialog));
        dialog.DateFieldCombo()->SetStringSelection("Warranty Expire");
        dialog.OnDateFieldChanged();
        dialog.ReportCombo()->SetStringSelection("Asset Warranty Info");
        dialog.OnReportChanged();
        // "Reports..." and the user's own file in the desktop's file chooser.
        prompts.QueuePath(elsewhere + "/AssetWarrantyInfo.lst");
        // The path is queued before the click, because the button's handler asks for a file at
        // once and takes the queued answer.
        Click(Control<wxButton>(dialog, CReportDateRangeDlg::IDC_REPORTS_BUTTON));
        WaitForIdle();
        shownProject = Control<wxStaticText>(dialog, CReportDateRangeDlg::IDC_PROJECT).GetLabel();
        Screenshot(dialog, "report-date-range-own-project.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    // The command asks for its dates through Dialogs::AskDateRange, whose ShowModal runs the
    // callback above. It then prints with the project copied from the dialog, so the whole way
    // from the chosen file to the PDF is covered.
    ASSERT_TRUE(commands.RunMenuCommand(33083));
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    EXPECT_EQ(prompts.fileChoices[0].defaultFolder, reports) << "the chooser opens in the report folder";
    EXPECT_EQ(shownProject, "AssetWarrantyInfo.lst") << "the dialog shows the file's name";
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
    ASSERT_TRUE(wxFileExists(ui.file));
    const std::string text = testing_support::PdfText(ui.file);
    // Each shipped list prints its own file name at the foot of the page.
    EXPECT_NE(text.find("AssetsByVendor"), std::string::npos) << text;
    // Both folders hold a file of this name, so the name alone can't tell which one was printed.
    // The contents can: the user's copy came from AssetsByVendor.lst and prints that name. If the
    // path were lost on the way, the project of the report folder would be printed and this text
    // would appear.
    EXPECT_EQ(text.find("AssetWarrantyInfo"), std::string::npos) << text;
    EXPECT_NE(text.find("Boiler"), std::string::npos) << text;
}

TEST_F(ChosenProjectTest, BothDialogsKeepAProjectOfTheReportFolderByItsNameAndAnotherByItsPath) {
    // A project in the report folder is kept by its bare name, another one by its full path. The
    // second row reaches the report folder by a detour through "..", so the path has to be
    // resolved before the folders are compared; comparing the text alone would keep the long path.
    const struct {
        wxString chosen;
        wxString want;
    } cases[] = {
        {reports + "/AssetList.lst", "AssetList.lst"},
        {reports + "/../Reports/AssetList.lst", "AssetList.lst"},
        {elsewhere + "/AssetWarrantyInfo.lst", elsewhere + "/AssetWarrantyInfo.lst"},
        {wxString(), "AuditChecklist.lst"}, // cancelled: the entry's project stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.utf8_string());
        CReportDueDlg due(program, nullptr, nullptr);
        prompts.QueuePath(c.chosen);
        due.OnReportsButton();
        EXPECT_EQ(due.m_strProject, c.want);
        // The cancelled case is for the audit-due dialog only. That one starts with its first
        // report chosen and has a project to keep, whereas the date-range dialog opens without a
        // chosen report.
        if (c.chosen.empty())
            continue;
        CReportDateRangeDlg range(program, nullptr);
        prompts.QueuePath(c.chosen);
        range.OnReportsButton();
        EXPECT_EQ(range.m_strProject, c.want);
    }
}

} // namespace
