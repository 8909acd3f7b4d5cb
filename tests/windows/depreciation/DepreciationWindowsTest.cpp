// The disposal dialog, the depreciation report dialog and the recompute of every schedule in
// the running program on a small data file: whole and partial disposals driven by keys and
// clicks (shared asset numbers, a method typed new, one found), the stored columns and the
// "Disposal" notebook entries, the Dispose entries of the list's context menu and of the Actions
// menu, the rows a list hands over listed alone, the quantity asked again after Remove, the
// items without an asset number left out with a word, the period combos filled from the stored schedules, the
// report projects by position and variant, the periods read right under a German locale, and a user's way
// from the item sheet's Depreciation page through the recompute to the printed reports.
#include "core/app/AppCore.h"
#include "data/depreciation/DepreciationSettings.h"
#include "domain/depreciation/DepreciationMaintenance.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "windows/depreciation/DepreciationPrefsPage.h"
#include "windows/depreciation/DepreciationReportDlg.h"
#include "windows/depreciation/DisposalDlg.h"
#include "windows/itemeditor/DepreciationPage.h"
#include "windows/itemeditor/ItemSheet.h"

#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "data/datafile/DaoVariantText.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/PropertySheet.h"
#include "records/items/ItemsSet.h"
#include "document/reports/runs/ListReportRuns.h"
#include "tests/support/reports/PdfReportUi.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/PopupMenuChoice.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

// The print options of the report engine answer with a PDF file.
using PdfOutput = testing_support::PdfReportUi;

class DepreciationWindowsTest : public RunningProgramTest {
protected:
    void Exec(const wxString& sql) { app->GetDatabase()->Execute(sql, dbFailOnError); }

    // The first column of the first row as text; empty without a row.
    wxString Value(const wxString& sql) {
        CDaoRecordset rs(app->GetDatabase());
        rs.Open(dbOpenSnapshot, sql, dbForwardOnly | dbReadOnly);
        wxString text = rs.IsEOF() ? wxString() : DaoVariantToText(rs.GetFieldValue(0));
        rs.Close();
        return text;
    }
    long Number(const wxString& sql) {
        long value = 0;
        Value(sql).ToLong(&value);
        return value;
    }

    // A location "Office" with a depreciated desk whose sale date is set, two chairs sharing
    // an asset number (in other letter case), a box of five pens and the method "Sold".
    void StartWithItems() {
        Start();
        Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Office', 0)");
        const wxString office = "(SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office')";
        const wxString depreciated = ", 1, 1000, 0, 5, 100, #01/01/2020#, " + office + ")";
        const wxString columns =
            "INSERT INTO Assets (DescriptiveName, AssetNum, Quantity, DepMethod, "
            "[Amount Paid], SalvageValue, LifeInYears, BusinessUsePct, PlacedIntoService, "
            "LocationID) VALUES (";
        Exec(columns + "'Desk', 'A-1', 1" + depreciated);
        Exec("UPDATE Assets SET [Date Sold] = #06/01/2023# WHERE AssetNum = 'A-1'");
        Exec(columns + "'Chair left', 'S-7', 1" + depreciated);
        Exec(columns + "'Chair right', 's-7', 1" + depreciated);
        Exec(columns + "'Pens', 'P-1', 5" + depreciated);
        Exec("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Sold')");
        Stop();
        Start();
        ASSERT_TRUE(ShowAndActivate(*frame));
    }

    // The first item of that description (a part split off later has a higher ID).
    long IdOf(const wxString& description) {
        return Number("SELECT MIN(ID) FROM Assets WHERE DescriptiveName = '" + description + "'");
    }
    // The stored book value at disposal, in ten-thousandths.
    long long BookValueAtDisposal(long id) {
        CItemsSet item(app->GetDatabase());
        item.Open(dbOpenSnapshot,
                  item.GetSelectSQL(false) + wxString::Format(" WHERE [Assets].[ID] = %ld", id),
                  dbForwardOnly | dbReadOnly);
        const long long value = item.IsEOF() ? -1 : item.m_DisposalBV.m_cur;
        item.Close();
        return value;
    }
    long DisposedLocation() { return Number("SELECT LocationID FROM BrindleLocations WHERE Type = 7777"); }

    // Selects the main list's rows of these items (by their descriptions) and nothing else.
    void SelectRows(const std::vector<wxString>& descriptions) {
        frame->SelectLocationOrCategoryNode(
            Number("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'"), 0, 0);
        WaitForIdle();
        CTesselListView& list = *frame->GetListView();
        bool first = true;
        for (const wxString& d : descriptions) {
            list.SelectRecordById(IdOf(d), first);
            first = false;
        }
        WaitForIdle();
    }

    // Focuses a control by a click and types into it, replacing what it held.
    void TypeInto(wxWindow& control, const wxString& text) {
        ClickAt(control, wxPoint(8, control.GetClientSize().GetHeight() / 2));
        control.SetFocus();
        WaitForIdle();
        // What the field holds is selected, so that the typed text replaces it.
        if (auto* entry = dynamic_cast<wxTextEntry*>(&control))
            entry->SelectAll();
        TypeText(text);
        WaitForIdle();
    }
};

TEST_F(DepreciationWindowsTest, WholeDisposalOfSharedNumbersWithANewMethodStoresTheValuesOnce) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    // The desk was sold, so the location's list does not show it: it is added by its number.
    SelectRows({"Chair left", "Chair right"});
    CTesselListView& list = *frame->GetListView();
    ASSERT_EQ(list.GetSelectedItemCount(), 2);

    std::vector<wxString> listed;
    bool quantityShown = true;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CDisposalDlg&>(shown);
        for (int row = 0; row < dialog.GetItemList()->GetItemCount(); ++row)
            listed.push_back(
                dynamic_cast<CItemsSet*>(dialog.GetItemList()->GetRecord(row))->m_DescriptiveName);
        quantityShown = dialog.GetQuantityEdit()->IsShown();
        TypeInto(*dialog.GetAssetNumberEdit(), "a-1");
        PressKey(WXK_RETURN);
        for (int row = 2; row < dialog.GetItemList()->GetItemCount(); ++row)
            listed.push_back(
                dynamic_cast<CItemsSet*>(dialog.GetItemList()->GetRecord(row))->m_DescriptiveName);
        dialog.GetDatePicker()->SetDateTime(COleDateTime(2024, 3, 15, 0, 0, 0));
        TypeInto(*dialog.GetMethodCombo(), "Given Away");
        TypeInto(*dialog.GetNotesEdit(), "worn out");
        SaveClientAreaPng(dialog, "disposal-dialog-several-items.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(list.DisposeSelected());

    // Both chairs as selected, then the desk by its number; the quantity is asked for one item
    // only.
    ASSERT_EQ(listed.size(), 3u);
    std::sort(listed.begin(), listed.begin() + 2);
    EXPECT_EQ(listed, (std::vector<wxString>{"Chair left", "Chair right", "Desk"}));
    EXPECT_FALSE(quantityShown);

    const long method =
        Number("SELECT DisposalMethodID FROM DisposalMethods WHERE DisposalMethodName = 'Given Away'");
    ASSERT_GT(method, 0) << "the typed method was added";
    struct Row {
        const char* item;
        const char* dateSold;
        long bookValue; // in ten-thousandths, computed by the stored schedule
    } rows[] = {{"Desk", "2023-06-01", 1666667}, {"Chair left", "", 1666667}, {"Chair right", "", 1666667}};
    for (const Row& r : rows) {
        const wxString where = wxString::Format(" WHERE ID = %ld", IdOf(r.item));
        EXPECT_EQ(Number("SELECT LocationID FROM Assets" + where), DisposedLocation()) << r.item;
        EXPECT_EQ(Number("SELECT DisposalMethod FROM Assets" + where), method) << r.item;
        EXPECT_EQ(Value("SELECT FORMAT(PlacedOutService, 'yyyy-mm-dd') FROM Assets" + where), "2024-03-15")
            << r.item;
        EXPECT_EQ(Value("SELECT FORMAT([Date Sold], 'yyyy-mm-dd') FROM Assets" + where), r.dateSold)
            << r.item;
        EXPECT_EQ(BookValueAtDisposal(IdOf(r.item)), r.bookValue) << r.item;
        const wxString entries = wxString::Format(
            " FROM NotebookItems WHERE ParentItemID = %ld AND Type = 'Disposal'", IdOf(r.item));
        EXPECT_EQ(Number("SELECT COUNT(*)" + entries), 1) << r.item << ": one entry, the disposal ran once";
        const wxString text = Value("SELECT Description" + entries);
        EXPECT_TRUE(text.StartsWith("Given Away:")) << text;
        EXPECT_TRUE(text.EndsWith("worn out")) << text;
    }
    EXPECT_EQ(Number("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Pens'"),
              Number("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'"))
        << "an item the dialog did not list stays";
}

TEST_F(DepreciationWindowsTest, PartOfOneItemIsSplitOffWithAFoundMethod) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    SelectRows({"Pens"});
    CTesselListView& list = *frame->GetListView();
    wxString shownQuantity;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CDisposalDlg&>(shown);
        shownQuantity = dialog.GetQuantityEdit()->GetValue();
        // More than the item holds is cut to what it holds; then 2 of the 5.
        TypeInto(*dialog.GetQuantityEdit(), "9");
        EXPECT_EQ(dialog.GetQuantityEdit()->GetValue(), "5");
        TypeInto(*dialog.GetQuantityEdit(), "2");
        EXPECT_EQ(dialog.GetQuantityEdit()->GetValue(), "2");
        dialog.GetDatePicker()->SetDateTime(COleDateTime(2024, 3, 15, 0, 0, 0));
        TypeInto(*dialog.GetMethodCombo(), "sold");
        TypeInto(*dialog.GetNotesEdit(), "two given to the school");
        SaveClientAreaPng(dialog, "disposal-dialog-one-item.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(list.DisposeSelected());
    EXPECT_EQ(shownQuantity, "5");

    const long sold =
        Number("SELECT DisposalMethodID FROM DisposalMethods WHERE DisposalMethodName = 'Sold'");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DisposalMethods"), 1) << "the method was found, not added again";
    const long pens = IdOf("Pens");
    EXPECT_EQ(Number(wxString::Format("SELECT Quantity FROM Assets WHERE ID = %ld", pens)), 3);
    EXPECT_EQ(Number(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", pens)),
              Number("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'"));
    const wxString part = wxString::Format(" FROM Assets WHERE DescriptiveName = 'Pens' AND ID <> %ld", pens);
    EXPECT_EQ(Number("SELECT COUNT(*)" + part), 1);
    EXPECT_EQ(Number("SELECT Quantity" + part), 2);
    EXPECT_EQ(Number("SELECT LocationID" + part), DisposedLocation());
    EXPECT_EQ(Number("SELECT DisposalMethod" + part), sold);
    EXPECT_EQ(Value("SELECT FORMAT(PlacedOutService, 'yyyy-mm-dd')" + part), "2024-03-15");
    const long partId = Number("SELECT ID" + part);
    for (long id : {pens, partId}) {
        const wxString entries =
            wxString::Format(" FROM NotebookItems WHERE ParentItemID = %ld AND Type = 'Disposal'", id);
        EXPECT_EQ(Number("SELECT COUNT(*)" + entries), 1) << id;
        EXPECT_TRUE(Value("SELECT Description" + entries).Contains("two given to the school")) << id;
    }
}

TEST_F(DepreciationWindowsTest, CancelDisposesOfNothing) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    SelectRows({"Pens"});
    const wxString inDisposed =
        wxString::Format("SELECT COUNT(*) FROM Assets WHERE LocationID = %ld", DisposedLocation());
    const long before = Number(inDisposed);
    WhenModalDialogShown([&](wxDialog& dialog) {
        ASSERT_TRUE(ShowAndActivate(dialog));
        PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(frame->GetListView()->DisposeSelected());
    EXPECT_EQ(Number(inDisposed), before);
    EXPECT_EQ(Number("SELECT Quantity FROM Assets WHERE DescriptiveName = 'Pens'"), 5);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM NotebookItems WHERE Type = 'Disposal'"), 0);
}

// The descriptions of the items the disposal dialog lists, in its order.
std::vector<wxString> ListedItems(CDisposalDlg& dialog) {
    std::vector<wxString> listed;
    for (int row = 0; row < dialog.GetItemList()->GetItemCount(); ++row)
        listed.push_back(dynamic_cast<CItemsSet*>(dialog.GetItemList()->GetRecord(row))->m_DescriptiveName);
    return listed;
}

// Dispose on the list's context menu lists the selected rows alone (not the other chair that
// shares the left one's number); after Remove leaves one item, its quantity is asked again
// with all it holds, so OK disposes of it whole.
TEST_F(DepreciationWindowsTest, TheContextMenuDisposesOfTheRowsLeftAfterRemove) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    SelectRows({"Chair left", "Pens"});
    CTesselListView& list = *frame->GetListView();
    ASSERT_EQ(list.GetSelectedItemCount(), 2);

    std::vector<wxString> listed, afterRemove;
    bool quantityShownAtFirst = true, quantityShownAfterRemove = false;
    wxString quantityAfterRemove;
    bool closed = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CDisposalDlg&>(shown);
        listed = ListedItems(dialog);
        quantityShownAtFirst = dialog.GetQuantityEdit()->IsShown();
        CItemLst& rows = *dialog.GetItemList();
        const auto chair = std::find(listed.begin(), listed.end(), "Chair left");
        ASSERT_NE(chair, listed.end());
        const long chairRow = long(chair - listed.begin());
        const wxRect row = ScreenRectOfListRow(rows, chairRow);
        // A click into the list, then Home: the chair's row (listed first) alone is chosen.
        ASSERT_EQ(chairRow, 0);
        ClickAt(rows, rows.ScreenToClient(wxPoint(row.x + 20, row.y + row.height / 2)));
        PressKey(WXK_HOME);
        ASSERT_TRUE(WaitUntil([&] {
            return rows.GetSelectedItemCount() == 1 && rows.GetItemState(chairRow, wxLIST_STATE_SELECTED) != 0;
        })) << "rows selected: " << rows.GetSelectedItemCount();
        Click(*dialog.GetRemoveButton());
        WaitForIdle();
        afterRemove = ListedItems(dialog);
        quantityShownAfterRemove = dialog.GetQuantityEdit()->IsShownOnScreen();
        quantityAfterRemove = dialog.GetQuantityEdit()->GetValue();
        SaveClientAreaPng(dialog, "disposal-dialog-after-remove.png");
        Click(*dialog.FindWindow(wxID_OK));
        closed = WaitUntil([&] { return !dialog.IsModal(); });
    });
    PopupMenuChoice choice(list, command_ids::ToToolkit(33095),
                           [] { SaveScreenPng("item-list-menu-dispose.png"); });
    const long selected = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(selected, 0);
    list.EnsureVisible(selected);
    WaitForIdle();
    const wxRect row = ScreenRectOfListRow(list, selected);
    ClickAt(list, list.ScreenToClient(wxPoint(row.x + 20, row.y + row.height / 2)), true);
    ASSERT_TRUE(WaitUntil([&] { return choice.Seen(); }));
    EXPECT_GT(choice.Presses(), 0) << "Dispose... is greyed";
    ASSERT_TRUE(WaitUntil([&] { return closed; })) << prompts.JoinedMessageTexts();

    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<wxString>{"Chair left", "Pens"}));
    EXPECT_FALSE(quantityShownAtFirst);
    EXPECT_EQ(afterRemove, (std::vector<wxString>{"Pens"}));
    EXPECT_TRUE(quantityShownAfterRemove);
    EXPECT_EQ(quantityAfterRemove, "5");
    EXPECT_TRUE(prompts.messages.empty()) << prompts.JoinedMessageTexts();
    // The pens went whole, without a split; both chairs stay.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Pens'"), 1);
    EXPECT_EQ(Number("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Pens'"), DisposedLocation());
    EXPECT_EQ(Number("SELECT Quantity FROM Assets WHERE DescriptiveName = 'Pens'"), 5);
    const long office = Number("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'");
    for (const char* chair : {"Chair left", "Chair right"})
        EXPECT_EQ(Number(wxString("SELECT LocationID FROM Assets WHERE DescriptiveName = '") + chair + "'"), office)
            << chair;
}

// Items are disposed of by their asset numbers: a selected row without one is not listed, and
// a message says so, while the numbered rows beside it are disposed of.
TEST_F(DepreciationWindowsTest, ARowWithoutAnAssetNumberIsLeftOutWithAWord) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    Exec("UPDATE Assets SET AssetNum = '' WHERE DescriptiveName = 'Pens'");
    SelectRows({"Chair left", "Pens"});
    CTesselListView& list = *frame->GetListView();
    ASSERT_EQ(list.GetSelectedItemCount(), 2);
    std::vector<wxString> listed;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CDisposalDlg&>(shown);
        listed = ListedItems(dialog);
        Click(*dialog.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(list.DisposeSelected());
    EXPECT_EQ(listed, (std::vector<wxString>{"Chair left"}));
    ASSERT_EQ(prompts.messages.size(), 1u) << prompts.JoinedMessageTexts();
    EXPECT_TRUE(prompts.messages[0].text.Contains("1 of the chosen items have none")) << prompts.messages[0].text;
    EXPECT_EQ(Number("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Chair left'"), DisposedLocation());
    EXPECT_EQ(Number("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Pens'"),
              Number("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'"));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM NotebookItems WHERE Type = 'Disposal'"), 1);
}

// Actions > Dispose of Assets opens the dialog empty; an asset number typed and added lists
// that item with all it holds, so OK disposes of it whole.
TEST_F(DepreciationWindowsTest, TheActionsMenuDisposesOfATypedAssetNumber) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    std::vector<wxString> listed;
    wxString quantity;
    bool closed = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CDisposalDlg&>(shown);
        TypeInto(*dialog.GetAssetNumberEdit(), "P-1");
        PressKey(WXK_RETURN);
        WaitForIdle();
        listed = ListedItems(dialog);
        quantity = dialog.GetQuantityEdit()->GetValue();
        SaveClientAreaPng(dialog, "disposal-dialog-from-the-actions-menu.png");
        Click(*dialog.FindWindow(wxID_OK));
        closed = WaitUntil([&] { return !dialog.IsModal(); });
    });
    PressKey('a', wxMOD_ALT);
    PressKey('o');
    ASSERT_TRUE(WaitUntil([&] { return closed; })) << prompts.JoinedMessageTexts();
    EXPECT_EQ(listed, (std::vector<wxString>{"Pens"}));
    EXPECT_EQ(quantity, "5");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Pens'"), 1);
    EXPECT_EQ(Number("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Pens'"), DisposedLocation());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM NotebookItems WHERE Type = 'Disposal'"), 1);
}

TEST_F(DepreciationWindowsTest, RecomputeStoresEverySchedulePeriodCombosOfferThem) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    Exec("DELETE FROM DepreciationInfo");
    ASSERT_TRUE(depreciation_runs::RecomputeAllDepreciation(app->GetDatabase()));
    // Four items, five yearly and sixty monthly periods each.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DepreciationInfo WHERE Monthly = false"), 20);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DepreciationInfo WHERE Monthly = true"), 240);

    // The period texts keep their fixed form, and are read back right, under a German locale.
    {
        PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
        std::vector<wxString> years;
        ASSERT_TRUE(depreciation_runs::ReadDepreciationEndDates(app->GetDatabase(), false, years));
        EXPECT_EQ(years, (std::vector<wxString>{"12/31/2020", "12/31/2021", "12/31/2022", "12/31/2023",
                                                "12/31/2024"}));
        const COleDateTime end = depreciation_runs::ParsePeriodText("03/31/2021");
        EXPECT_EQ(end.GetYear(), 2021);
        EXPECT_EQ(end.GetMonth(), 3);
        EXPECT_EQ(end.GetDay(), 31);
        EXPECT_FALSE(depreciation_runs::ParsePeriodText("31.03.2021").IsValid());
    }

    std::vector<wxString> yearEntries, monthEntries;
    bool okBefore = true, okAfter = false;
    wxString chosenFile;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        ASSERT_NE(dynamic_cast<CDepreciationReportDlg*>(&shown), nullptr)
            << shown.GetTitle() << ": " << shown.GetLabel();
        auto& dialog = dynamic_cast<CDepreciationReportDlg&>(shown);
        for (unsigned i = 0; i < dialog.GetYearCombo()->GetCount(); ++i)
            yearEntries.push_back(dialog.GetYearCombo()->GetString(i));
        for (unsigned i = 0; i < dialog.GetMonthCombo()->GetCount(); ++i)
            monthEntries.push_back(dialog.GetMonthCombo()->GetString(i));
        okBefore = dialog.FindWindow(wxID_OK)->IsEnabled();
        // The report first, then the month: OK comes on. The variant keeps the position.
        dialog.GetReportList()->SetSelection(2);
        wxCommandEvent pickReport(wxEVT_COMBOBOX, dialog.GetReportList()->GetId());
        dialog.GetReportList()->GetEventHandler()->ProcessEvent(pickReport);
        dialog.GetMonthCombo()->SetSelection(14);
        wxCommandEvent pickMonth(wxEVT_COMBOBOX, dialog.GetMonthCombo()->GetId());
        dialog.GetMonthCombo()->GetEventHandler()->ProcessEvent(pickMonth);
        Click(*dialog.GetVariantBox());
        okAfter = dialog.FindWindow(wxID_OK)->IsEnabled();
        SaveClientAreaPng(dialog, "depreciation-report-dialog.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    CDepreciationReportDlg report(*app, frame);
    ASSERT_EQ(report.ShowModal(), wxID_OK);
    chosenFile = report.GetReportFileName();
    EXPECT_EQ(yearEntries.size(), 5u);
    EXPECT_EQ(yearEntries.front(), "12/31/2020");
    ASSERT_EQ(monthEntries.size(), 60u);
    EXPECT_EQ(monthEntries.front(), "01/31/2020");
    EXPECT_EQ(monthEntries[14], "03/31/2021");
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(chosenFile, "DepreciationReportForMonthByDept-All.lst");
    EXPECT_TRUE(report.IsMonthly());
    EXPECT_TRUE(report.IsVariant());
    const depreciation_runs::DepreciationReportRequest request = report.MakeRequest(nullptr);
    EXPECT_EQ(request.monthEnd.GetMonth(), 3);
    EXPECT_EQ(request.monthEnd.GetDay(), 31);
    EXPECT_FALSE(request.yearEnd.IsValid());
}

TEST_F(DepreciationWindowsTest, AFileOnlyYearlyHasNoMonthsToChoose) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    ASSERT_TRUE(depreciation_runs::RecomputeAllDepreciation(app->GetDatabase()));
    Exec("DELETE FROM DepreciationInfo WHERE Monthly = true");
    CDepreciationReportDlg report(*app, frame);
    ASSERT_EQ(report.GetMonthCombo()->GetCount(), 1u);
    EXPECT_EQ(report.GetMonthCombo()->GetString(0), "No Assets w/ Depreciation Data");
    EXPECT_FALSE(report.GetMonthCombo()->IsEnabled());
}

// The recompute shows "Record n of m" after each item and goes to the last one even when Cancel
// is pressed; a row that cannot be stored is reported and the run goes on; a file without items
// ends with no schedules and no range set.
TEST_F(DepreciationWindowsTest, RecomputeShowsEachRecordGoesPastCancelAndPastAFailedRow) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    prompts.progress.clear();
    prompts.cancelProgress = true;
    ASSERT_TRUE(depreciation_runs::RecomputeAllDepreciation(app->GetDatabase()));
    ASSERT_EQ(prompts.progress.size(), 1u);
    const testing_support::ProgressRecord& progress = prompts.progress[0];
    EXPECT_EQ(progress.upper, 4);
    EXPECT_EQ(progress.steps, 4);
    ASSERT_FALSE(progress.statuses.empty());
    EXPECT_EQ(progress.statuses.back(), "Record 4 of 4");
    EXPECT_EQ(std::count(progress.statuses.begin(), progress.statuses.end(), "Record 1 of 4"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DepreciationInfo"), 4 * (5 + 60));

    // The pens' rows are refused by the file: each is reported, the other items are stored.
    const long pens = IdOf("Pens");
    sqlite3_exec(app->GetDatabase()->GetHandle(),
                 wxString::Format("CREATE TRIGGER RefusePens BEFORE INSERT ON DepreciationInfo WHEN "
                                  "NEW.AssetID = %ld BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                  pens)
                     .utf8_string()
                     .c_str(),
                 nullptr, nullptr, nullptr);
    prompts.messages.clear();
    ASSERT_TRUE(depreciation_runs::RecomputeAllDepreciation(app->GetDatabase()));
    EXPECT_EQ(prompts.messages.size(), 5u + 60u);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DepreciationInfo"), 3 * (5 + 60));
    EXPECT_EQ(Number(wxString::Format("SELECT COUNT(*) FROM DepreciationInfo WHERE AssetID = %ld", pens)), 0);
    Exec("DROP TRIGGER RefusePens");

    Exec("DELETE FROM Assets");
    prompts.progress.clear();
    ASSERT_TRUE(depreciation_runs::RecomputeAllDepreciation(app->GetDatabase()));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DepreciationInfo"), 0);
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].steps, 0);
    EXPECT_EQ(prompts.progress[0].upper, 100) << "no range is set";
}

// Reporting > Depreciation Report Using...: the period and project chosen in the dialog are
// printed by the report runs, over every item, with the period's end kept for the report.
TEST_F(DepreciationWindowsTest, TheChosenReportIsPrintedForTheChosenPeriod) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    ASSERT_TRUE(depreciation_runs::RecomputeAllDepreciation(app->GetDatabase()));
    PdfOutput output;
    output.file = dir.File("depreciation.pdf");

    wxString shownTitle;
    WhenModalDialogShown([&](wxDialog& shown) {
        ASSERT_TRUE(ShowAndActivate(shown));
        auto& dialog = dynamic_cast<CDepreciationReportDlg&>(shown);
        shownTitle = dialog.GetTitle();
        dialog.GetYearCombo()->SetSelection(1); // 12/31/2021
        wxCommandEvent pickYear(wxEVT_COMBOBOX, dialog.GetYearCombo()->GetId());
        dialog.GetYearCombo()->GetEventHandler()->ProcessEvent(pickYear);
        dialog.GetReportList()->SetSelection(0);
        wxCommandEvent pickReport(wxEVT_COMBOBOX, dialog.GetReportList()->GetId());
        dialog.GetReportList()->GetEventHandler()->ProcessEvent(pickReport);
        Click(*dialog.FindWindow(CDepreciationReportDlg::IDC_USE_ALL_ITEMS));
        WaitForIdle();
        Click(*dialog.FindWindow(wxID_OK));
    });
    wxCommandEvent command(wxEVT_MENU, command_ids::ToToolkit(32835));
    command.SetEventObject(frame);
    ASSERT_TRUE(frame->ProcessWindowEvent(command));
    WaitForIdle();

    EXPECT_FALSE(shownTitle.empty());
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
    const feed::ReportPeriod& period = frame->GetReportState().Period();
    EXPECT_EQ(period.yearlyPeriodEnd.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(period.yearlyPeriodEnd.GetYear(), 2021);
    EXPECT_EQ(period.yearlyPeriodEnd.GetMonth(), 12);
    EXPECT_EQ(period.yearlyPeriodEnd.GetDay(), 31);
    EXPECT_NE(period.monthlyPeriodEnd.GetStatus(), COleDateTime::valid);
    ASSERT_TRUE(wxFileExists(output.file)) << "the report was printed";
    const std::string text = testing_support::PdfText(output.file);
    // The project prints its own name at the foot of the page.
    EXPECT_NE(text.find("DepreciationReportForYear "), std::string::npos) << text;
    for (const char* item : {"Depreciation For Year", "Chair left", "Chair right", "Desk", "Pens"})
        EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
}

// The settings page in a sheet of its own: OK stores the convention and the fiscal year's start
// chosen by clicks and keys and computes every schedule again, also when nothing changed.
TEST_F(DepreciationWindowsTest, TheSettingsPageStoresItsChoicesAndRecomputesOnOk) {
    StartWithItems();
    ASSERT_NO_FATAL_FAILURE();
    CCompanyDepreciationSettings& settings = CCompanyDepreciationSettings::Application();
    const int startBefore = settings.GetFiscalYearStartMonth();
    const int conventionBefore = settings.GetPartialYearConvention();
    ASSERT_EQ(startBefore, 1);
    Exec("DELETE FROM DepreciationInfo");

    auto runSheet = [&](const std::function<void(CDepreciationPrefsPage&, wxDialog&)>& choose) {
        CPropertySheet sheet("Depreciation", frame);
        CDepreciationPrefsPage page;
        sheet.AddPage(&page);
        WhenModalDialogShown([&](wxDialog& shown) {
            ASSERT_TRUE(ShowAndActivate(shown));
            WaitForIdle();
            choose(page, shown);
            Click(*shown.FindWindow(wxID_OK));
        });
        return sheet.DoModal();
    };

    // Nothing changed: the schedules are computed and stored all the same.
    std::vector<wxString> shownChoices;
    EXPECT_EQ(runSheet([&](CDepreciationPrefsPage& page, wxDialog&) {
                  shownChoices.push_back(page.GetFiscalStartCombo()->GetStringSelection());
              }),
              wxID_OK);
    EXPECT_EQ(shownChoices, std::vector<wxString>{"January 1"});
    EXPECT_EQ(Number("SELECT COUNT(*) FROM DepreciationInfo WHERE Monthly = false"), 20);

    // Half Year by a click, July by six steps down the list from January.
    EXPECT_EQ(runSheet([&](CDepreciationPrefsPage& page, wxDialog& shown) {
                  wxRadioButton& halfYear = *page.GetConventionRadio(CONVENTION_HALF_YEAR);
                  ClickAt(halfYear, wxPoint(8, halfYear.GetSize().GetHeight() / 2));
                  WaitForIdle();
                  page.GetFiscalStartCombo()->SetFocus();
                  WaitForIdle();
                  for (int step = 0; step < 6; ++step)
                      PressKey(WXK_DOWN);
                  WaitUntil([&] { return page.GetFiscalStartCombo()->GetSelection() == 6; });
                  SaveClientAreaPng(shown, "depreciation-settings-page.png");
              }),
              wxID_OK);
    EXPECT_EQ(settings.GetFiscalYearStartMonth(), 7);
    EXPECT_EQ(settings.GetPartialYearConvention(), CONVENTION_HALF_YEAR);
    EXPECT_EQ(Number("SELECT FiscalYearStart FROM CompanyInfo"), 7);
    EXPECT_EQ(Number("SELECT PartialYearConvention FROM CompanyInfo"), CONVENTION_HALF_YEAR);
    // Placed in service on 1 January 2020: the first fiscal year ends on 30 June 2020, and a
    // five-year life under Half Year spans six fiscal years.
    std::vector<wxString> years;
    ASSERT_TRUE(depreciation_runs::ReadDepreciationEndDates(app->GetDatabase(), false, years));
    EXPECT_EQ(years, (std::vector<wxString>{"06/30/2020", "06/30/2021", "06/30/2022", "06/30/2023",
                                            "06/30/2024", "06/30/2025"}));
    settings.SetFiscalYearStartMonth(startBefore);
    settings.SetPartialYearConvention(conventionBefore);
}

// The built-in projects by position and variant; the monthly lists have their own order.
TEST(DepreciationReportProjects, ByPositionAndVariant) {
    const char* table[6][4] = {
        {"DepreciationReportForYear.lst", "DepreciationReportForYear-All.lst",
         "DepreciationReportForMonth.lst", "DepreciationReportForMonth-All.lst"},
        {"DepreciationReportForYearByCategory.lst", "DepreciationReportForYearByCategory-All.lst",
         "DepreciationReportForMonthByCategory.lst", "DepreciationReportForMonthByCategory-All.lst"},
        {"DepreciationReportForYearByDept.lst", "DepreciationReportForYearByDept-All.lst",
         "DepreciationReportForMonthByLocation.lst", "DepreciationReportForMonthByDept-All.lst"},
        {"DepreciationReportForYearByLocation.lst", "DepreciationReportForYearByLocation-All.lst",
         "DepreciationReportForMonthByLocationDept.lst", "DepreciationReportForMonthByLocation-All.lst"},
        {"DepreciationReportForYearByLocationCategory.lst",
         "DepreciationReportForYearByLocationCategory-All.lst",
         "DepreciationReportForMonthByLocationCategory.lst",
         "DepreciationReportForMonthByLocationDept-All.lst"},
        {"DepreciationReportForYearByLocationDept.lst", "DepreciationReportForYearByLocationDept-All.lst",
         "DepreciationReportForMonthByDept.lst", "DepreciationReportForMonthByLocationCategory-All.lst"},
    };
    const char* titles[6] = {
        "", " by Category", " by Dept.", " by Location", " by Location/Category", " by Location/Dept."};
    for (int kind = 0; kind < 4; ++kind) {
        const bool monthly = kind >= 2, variant = kind % 2 == 1;
        const auto projects = depreciation_runs::DepreciationReportProjects(variant, monthly);
        ASSERT_EQ(projects.size(), 6u);
        for (int position = 0; position < 6; ++position) {
            EXPECT_EQ(projects[position].second, table[position][kind]) << position << " " << kind;
            if (!monthly) {
                EXPECT_EQ(projects[position].first, wxString("Depreciation For Year") + titles[position]);
            }
        }
    }
}

// ---- From the Depreciation page to the printed report ----

CCoinFormSheet* ShownItemSheet() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CCoinFormSheet*>(window); sheet && sheet->IsShown())
            return sheet;
    return nullptr;
}

wxString Money(long whole) {
    wxString text;
    CAppCore::FormatCurrency(COleCurrency(whole, 0), text, 0);
    return text;
}

// The last day of a calendar year as the lists show dates.
wxString YearEnd(int year) {
    COleDateTime date;
    date.SetDate(year, 12, 31);
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

// The user's way from the item's sheet to the printed report.
class DepreciationJourneyTest : public DepreciationWindowsTest {
protected:
    // Chooses a menu bar entry by Alt and the menu's letter, the walk down to it and Return.
    bool ChooseFromMenuBar(char mnemonic, int command) {
        MenuBarChoice choice(*frame, command_ids::ToToolkit(command));
        frame->UpdateCommandStates();
        MenuBarChoice::OpenMenu(mnemonic);
        const bool seen =
            WaitUntil([&] { return choice.Seen() && choice.Presses() > 0; }, std::chrono::seconds(5));
        WaitForIdle();
        return seen;
    }

    // Drops a combo box's list down (its first entry highlighted) and takes the entry `index`.
    static void ChooseFromDropDown(wxComboBox& combo, int index) {
        const wxSize size = combo.GetSize();
        ClickAt(combo, wxPoint(size.x - 10, size.y / 2));
        WaitForIdle(20);
        PressKey(WXK_HOME);
        for (int i = 0; i < index; ++i)
            PressKey(WXK_DOWN);
        PressKey(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return combo.GetSelection() == index; }))
            << combo.GetValue() << " " << combo.GetSelection();
    }

    // The yearly or monthly report for a period chosen by its position in the dialog's list;
    // answers the PDF's text.
    std::string PrintReport(bool monthly, int periodIndex, const wxString& pdf, const char* screenshot) {
        PdfReportUi output;
        output.file = pdf;
        WhenModalDialogShown([&](wxDialog& shown) {
            ASSERT_TRUE(ShowAndActivate(shown));
            auto* dialog = dynamic_cast<CDepreciationReportDlg*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.GetTitle();
            ChooseFromDropDown(monthly ? *dialog->GetMonthCombo() : *dialog->GetYearCombo(), periodIndex);
            ChooseFromDropDown(*dialog->GetReportList(), 0);
            Click(*dialog->FindWindow(CDepreciationReportDlg::IDC_USE_ALL_ITEMS));
            WaitForIdle();
            if (screenshot)
                SaveClientAreaPng(*dialog, screenshot);
            EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
            Click(*dialog->FindWindow(wxID_OK));
        });
        EXPECT_TRUE(ChooseFromMenuBar('R', 32835));
        EXPECT_TRUE(WaitUntil([&] { return wxFileExists(pdf); }, std::chrono::seconds(20))) << pdf;
        WaitForIdle();
        return wxFileExists(pdf) ? PdfText(pdf) : std::string();
    }
};

TEST_F(DepreciationJourneyTest, DataTypedOnThePageRecomputedAndPrintedForAChosenPeriod) {
    Start();
    Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Office', 0)");
    Exec("INSERT INTO Assets (DescriptiveName, AssetNum, Quantity, [Amount Paid], LocationID) VALUES "
         "('Laptop', 'L-1', 1, 1000, (SELECT LocationID FROM BrindleLocations WHERE LocationName = "
         "'Office'))");
    const long laptop = Number("SELECT ID FROM Assets WHERE AssetNum = 'L-1'");
    Stop();
    Start();
    // Dates and money as a user in the United States types them.
    PIN_LOCALE_OR_SKIP(english, "en_US.UTF-8");
    ASSERT_TRUE(ShowAndActivate(*frame));

    // The user opens the laptop's sheet by a double click on its row.
    frame->SelectLocationOrCategoryNode(
        Number("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'"), 0, 0);
    WaitForIdle();
    CTesselListView& list = *frame->GetListView();
    ASSERT_EQ(list.GetItemCount(), 1);
    const wxRect row = ScreenRectOfListRow(list, 0);
    const wxPoint onRow = list.ScreenToClient(wxPoint(row.x + 20, row.y + row.height / 2));
    ClickAt(list, onRow);
    ASSERT_TRUE(WaitUntil([&] { return list.GetSelectedItemCount() == 1; }));
    DoubleClickAt(list, onRow);
    ASSERT_TRUE(WaitUntil([] { return ShownItemSheet() != nullptr; })) << prompts.JoinedMessageTexts();
    CCoinFormSheet& sheet = *ShownItemSheet();
    ASSERT_TRUE(ShowAndActivate(sheet));

    // The Depreciation tab, then the data: straight line, in service 10 April 2021, salvage
    // 100.00, three years, all for business.
    auto* book = dynamic_cast<wxNotebook*>(sheet.GetBookCtrl());
    ASSERT_NE(book, nullptr);
    CDepreciationPage& page = sheet.GetDepreciationPage();
    const int tab = sheet.GetPageIndex(&page);
    ASSERT_GE(tab, 0);
    const wxRect tabRect = ScreenRectOfTab(*book, tab);
    ASSERT_FALSE(tabRect.IsEmpty());
    ClickAt(sheet, sheet.ScreenToClient(tabRect.GetPosition() + tabRect.GetSize() / 2));
    ASSERT_TRUE(WaitUntil([&] { return sheet.GetActivePage() == &page; }));
    EXPECT_EQ(page.FindWindow(CDepreciationPage::IDC_COST)->GetLabel(), Money(1000));

    auto& method = *dynamic_cast<wxChoice*>(page.FindWindow(CDepreciationPage::IDC_DEP_METHOD));
    method.SetFocus();
    WaitForIdle();
    PressKey(WXK_HOME);
    PressKey(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return method.GetStringSelection() == "Straight-Line"; }))
        << method.GetStringSelection();
    wxWindow& inService = *page.FindWindow(CDepreciationPage::IDC_PLACED_INTO_SERVICE);
    ClickAt(inService, wxPoint(10, inService.GetSize().y / 2));
    PressKey('A', wxMOD_CONTROL);
    TypeText("04/10/2021");
    PressKey(WXK_TAB);
    TypeInto(*page.FindWindow(CDepreciationPage::IDC_SALVAGE_VALUE), "100");
    TypeInto(*page.FindWindow(CDepreciationPage::IDC_LIFE_IN_YEARS), "3");
    TypeInto(*page.FindWindow(CDepreciationPage::IDC_BUSINESS_USE), "100");
    Click(*page.FindWindow(CDepreciationPage::IDC_COMPUTE));
    wxListCtrl& schedule = *page.GetScheduleList();
    ASSERT_TRUE(WaitUntil([&] { return schedule.GetItemCount() == 4; }))
        << schedule.GetItemCount() << " " << page.FindWindow(CDepreciationPage::IDC_SCHEDULE_NOTE)->GetLabel()
        << prompts.messages.size();
    // The page shows what the calculator computes of the typed inputs.
    const struct {
        int year;
        long depreciation, total, book;
    } years[] = {{2021, 225, 225, 775}, {2022, 300, 525, 475}, {2023, 300, 825, 175}, {2024, 75, 900, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(schedule.GetItemText(i, 0), YearEnd(years[i].year)) << i;
        EXPECT_EQ(schedule.GetItemText(i, 1), Money(years[i].depreciation)) << i;
        EXPECT_EQ(schedule.GetItemText(i, 2), Money(years[i].total)) << i;
        EXPECT_EQ(schedule.GetItemText(i, 3), Money(years[i].book)) << i;
    }
    // The headings are whole: the four columns share the list's width.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(schedule.GetColumnWidth(i), schedule.GetClientSize().x / 4 - 1) << i;
    SaveScreenshot(sheet, "item-sheet-depreciation-page.png");
    Click(*page.FindWindow(CDepreciationPage::IDC_MONTHLY));
    EXPECT_TRUE(WaitUntil([&] { return schedule.GetItemCount() == 36; })) << schedule.GetItemCount();
    EXPECT_EQ(schedule.GetItemText(20, 0), YearEnd(2022));
    EXPECT_EQ(schedule.GetItemText(20, 2), Money(525));

    // OK stores the data with the item.
    Click(*sheet.FindWindow(wxID_OK));
    ASSERT_TRUE(WaitUntil([] { return ShownItemSheet() == nullptr; }));
    const wxString where = wxString::Format(" FROM Assets WHERE ID = %ld", laptop);
    EXPECT_EQ(Number("SELECT DepMethod" + where), 1);
    EXPECT_EQ(Number("SELECT LifeInYears" + where), 3);
    EXPECT_EQ(Number("SELECT BusinessUsePct" + where), 100);
    EXPECT_EQ(Number("SELECT SalvageValue" + where), 100);
    EXPECT_EQ(Value("SELECT FORMAT(PlacedIntoService, 'mm/dd/yyyy')" + where), "04/10/2021");

    // The save stored the schedule the page showed, for the reports to read.
    const wxString rows = wxString::Format(" FROM DepreciationInfo WHERE AssetID = %ld", laptop);
    EXPECT_EQ(Number("SELECT COUNT(*)" + rows + " AND Monthly = 0"), 4);
    EXPECT_EQ(Number("SELECT COUNT(*)" + rows + " AND Monthly <> 0"), 36);
    EXPECT_EQ(Number("SELECT CAST(ROUND(SUM(CurrentDepreciation)) AS INTEGER)" + rows + " AND Monthly = 0"),
              900);
    EXPECT_EQ(Number("SELECT CAST(ROUND(CurrentDepreciation) AS INTEGER)" + rows +
                     " AND Monthly = 0 AND FORMAT(EndDate, 'yyyy') = '2022'"),
              300);

    // Tools > Recompute All Depreciation stores the schedules anew, here after they were lost.
    Exec("DELETE FROM DepreciationInfo");
    ASSERT_TRUE(ChooseFromMenuBar('T', 32901));
    ASSERT_TRUE(WaitUntil([&] { return Number("SELECT COUNT(*) FROM DepreciationInfo") == 4 + 36; }))
        << Number("SELECT COUNT(*) FROM DepreciationInfo");

    // The figures the calculator gives for the chosen periods.
    CItemsSet item(app->GetDatabase());
    item.Open(dbOpenSnapshot,
              item.GetSelectSQL(false) + wxString::Format(" WHERE [Assets].[ID] = %ld", laptop),
              dbForwardOnly | dbReadOnly);
    ASSERT_FALSE(item.IsEOF());
    COleDateTime yearEnd, monthEnd;
    yearEnd.SetDate(2022, 12, 31);
    monthEnd.SetDate(2022, 12, 31);
    wxString methodText;
    COleCurrency yearly[3], monthly[3];
    ASSERT_TRUE(
        item.m_DepreciationCalc.GetPeriodDepreciation(yearEnd, methodText, yearly[0], yearly[1], yearly[2]));
    ASSERT_TRUE(item.m_DepreciationCalc.GetPeriodDepreciationMonthly(monthEnd, methodText, monthly[0],
                                                                     monthly[1], monthly[2]));
    item.Close();
    EXPECT_EQ(yearly[0].m_cur, 300 * 10000);
    EXPECT_EQ(monthly[0].m_cur, 25 * 10000);

    // The yearly report for the year ending 12/31/2022, the second year offered.
    const std::string yearText =
        PrintReport(false, 1, dir.File("year.pdf"), "depreciation-report-year-chosen.png");
    EXPECT_NE(yearText.find("Depreciation For Year"), std::string::npos) << yearText;
    EXPECT_NE(yearText.find("Laptop"), std::string::npos) << yearText;
    for (const COleCurrency& amount : yearly) {
        wxString text;
        CAppCore::FormatCurrency(amount, text, 0);
        EXPECT_NE(yearText.find(text.ToStdString()), std::string::npos) << text << "\n" << yearText;
    }
    // The month ending 12/31/2022, the twenty-first month offered.
    const std::string monthText = PrintReport(true, 20, dir.File("month.pdf"), nullptr);
    EXPECT_NE(monthText.find("Depreciation For Month"), std::string::npos) << monthText;
    for (const COleCurrency& amount : monthly) {
        wxString text;
        CAppCore::FormatCurrency(amount, text, 0);
        EXPECT_NE(monthText.find(text.ToStdString()), std::string::npos) << text << "\n" << monthText;
    }
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
}

} // namespace
