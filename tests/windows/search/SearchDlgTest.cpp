// The search dialog in the running program, driven by keys and clicks: Ctrl+F opens it (a
// second Ctrl+F raises the same one), the typed text is found with Enter, the count and the
// rows show the found items, a click on a heading sorts them, and Go to record selects the
// item's row in the main window, and "Run..." prints a report over exactly the found items.
// Writes screenshots of the dialog with its results.
#include "windows/search/SearchDlg.h"
#include "domain/printing/jobs/PrintListCtrl.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "records/items/ItemsSet.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/PdfPrintTarget.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "tests/support/reports/PrintOptionsInput.h"
#include "windows/lists/TesselListView.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "windows/printing/jobs/WxPrintServices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gtk/print.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace {

class SearchDlgTest : public RunningProgramTest {
protected:
    void Exec(const wxString& sql) { app->GetDatabase()->Execute(sql, dbFailOnError); }
    // Three items of the Garage, two of them with "oak".
    void AddOakAndPine() {
        Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        Exec(
            "INSERT INTO Assets (DescriptiveName, LocationID, Comments) SELECT 'Oak Desk', LocationID, 'from "
            "O''Brien' "
            "FROM BrindleLocations WHERE LocationName = 'Garage'");
        Exec("INSERT INTO Assets (DescriptiveName, LocationID) SELECT 'Antique Oak Bench', LocationID "
             "FROM BrindleLocations WHERE LocationName = 'Garage'");
        Exec("INSERT INTO Assets (DescriptiveName, LocationID) SELECT 'Pine Shelf', LocationID "
             "FROM BrindleLocations WHERE LocationName = 'Garage'");
    }
    // Ctrl+F in the main window: the search dialog, active; null when it did not come.
    CSearchDlg* OpenWithCtrlF() {
        if (!ShowAndActivate(*frame))
            return nullptr;
        PressKey('F', wxMOD_CONTROL);
        CSearchDlg* dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = frame->GetSearchDialog()) != nullptr; }) ||
            !ShowAndActivate(*dialog))
            return nullptr;
        return dialog;
    }
    // Ctrl+F in the main window, "oak" typed and found with Enter.
    CSearchDlg* FindOak() {
        CSearchDlg* dialog = OpenWithCtrlF();
        if (!dialog)
            return nullptr;
        TypeText("oak");
        PressKey(WXK_RETURN);
        if (!WaitUntil([&] { return dialog->GetResultList().GetItemCount() == 2; }))
            return nullptr;
        return dialog;
    }

    std::vector<wxString> ResultDescriptions(CItemLst& list) {
        std::vector<wxString> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (auto* item = dynamic_cast<CItemsSet*>(list.GetRecord(row)))
                texts.push_back(item->m_DescriptiveName);
        return texts;
    }
};

TEST_F(SearchDlgTest, TypedTextIsFoundSortedAndShownInTheMainWindow) {
    Start();
    AddOakAndPine();
    Stop();
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));

    PressKey('F', wxMOD_CONTROL);
    CSearchDlg* dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = frame->GetSearchDialog()) != nullptr; }));
    ASSERT_TRUE(ShowAndActivate(*dialog));
    auto* find = dynamic_cast<wxButton*>(dialog->FindWindow(CSearchDlg::IDC_FIND));
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->IsEnabled()); // nothing typed yet

    TypeText("oak");
    EXPECT_TRUE(find->IsEnabled());
    PressKey(WXK_RETURN);
    CItemLst& results = dialog->GetResultList();
    ASSERT_TRUE(WaitUntil([&] { return results.GetItemCount() == 2; })) << results.GetItemCount();
    auto* count = dynamic_cast<wxStaticText*>(dialog->FindWindow(CSearchDlg::IDC_COUNT));
    EXPECT_EQ(count->GetLabelText(), "Items Found: 2");

    // A click on the Description heading sorts by it; a second click reverses the order.
    int description = -1;
    for (int column = 0; column < results.GetColumnCount(); ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        results.GetColumn(column, heading);
        if (heading.GetText() == "Description")
            description = column;
    }
    ASSERT_GE(description, 0);
    int x = 0;
    for (int column = 0; column < description; ++column)
        x += results.wxListCtrl::GetColumnWidth(column);
    // The headings are the top strip of the list's client area.
    const wxPoint headingPoint(x + results.wxListCtrl::GetColumnWidth(description) / 2, 6);
    ClickAt(results, headingPoint);
    const std::vector<wxString> sorted = ResultDescriptions(results);
    wxMilliSleep(600); // two quick clicks would be a double click
    ClickAt(results, headingPoint);
    const std::vector<wxString> reversed = ResultDescriptions(results);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(reversed, (std::vector<wxString>{sorted[1], sorted[0]}));
    SaveClientAreaPng(*dialog, "search-dialog-results.png");

    // A second Ctrl+F in the main window raises the same dialog with its results.
    ASSERT_TRUE(ShowAndActivate(*frame));
    PressKey('F', wxMOD_CONTROL);
    EXPECT_EQ(frame->GetSearchDialog(), dialog);
    EXPECT_EQ(results.GetItemCount(), 2);

    // Go to record: the first row's item is selected in the main window's list.
    ASSERT_TRUE(ShowAndActivate(*dialog));
    results.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const wxString wanted = ResultDescriptions(results)[0];
    Click(*dialog->FindWindow(CSearchDlg::IDC_GOTO_RECORD));
    CTesselListView& list = *frame->GetListView();
    EXPECT_TRUE(WaitUntil([&] {
        const long row = list.GetFirstSelected();
        if (row < 0)
            return false;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            if (list.GetItemText(row, column) == wanted)
                return true;
        return false;
    }));

    // Close: the main window forgets the dialog.
    Click(*dialog->FindWindow(wxID_CANCEL));
    EXPECT_TRUE(WaitUntil([&] { return frame->GetSearchDialog() == nullptr; }));
}

// The user's names of numbered fields are in the order of their numbers in the "Search in:"
// list ("Shelf 2" before "Shelf 10"), and checking one searches its own column.
TEST_F(SearchDlgTest, NumberedFieldNamesAreListedInTheOrderOfTheirNumbers) {
    Start();
    AddOakAndPine();
    const struct {
        long captionId;
        const char* name;
    } names[] = {{904, "Shelf 10"}, {905, "Shelf 2"}, {906, "Shelf 1"}}; // UD3, UD4, UD5
    for (const auto& name : names) {
        Exec(wxString::Format("DELETE FROM FieldNames WHERE ID = %ld", name.captionId));
        Exec(wxString::Format("INSERT INTO FieldNames (ID, OriginalFieldName, NewFieldName, FieldType) "
                              "VALUES (%ld, 'x', '%s', 1)",
                              name.captionId, name.name));
    }
    Exec("UPDATE Assets SET UD4 = 'oak' WHERE DescriptiveName = 'Pine Shelf'");
    Stop();
    Start();
    CSearchDlg* dialog = OpenWithCtrlF();
    ASSERT_NE(dialog, nullptr);
    auto& scope = *dynamic_cast<wxCheckListBox*>(dialog->FindWindow(CSearchDlg::IDC_SCOPE));
    std::vector<wxString> shelves;
    for (unsigned row = 0; row < scope.GetCount(); ++row)
        if (scope.GetString(row).StartsWith("Shelf "))
            shelves.push_back(scope.GetString(row));
    EXPECT_EQ(shelves, (std::vector<wxString>{"Shelf 1", "Shelf 2", "Shelf 10"}));
    // "Searc&h in:" with "Shelf 2" checked finds the one item with "oak" in that field.
    const int shelf2 = scope.FindString("Shelf 2");
    ASSERT_NE(shelf2, wxNOT_FOUND);
    Click(*dialog->FindWindow(CSearchDlg::IDC_CHECKED_COLUMNS));
    // A click on the entry's check box, found where the toolkit's list draws the entry.
    scope.SetFirstItem(shelf2);
    WaitForIdle(20);
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(scope.GetHandle()));
    ASSERT_TRUE(GTK_IS_TREE_VIEW(view));
    GtkTreePath* path = gtk_tree_path_new_from_indices(shelf2, -1);
    GdkRectangle cell{};
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(view), path, gtk_tree_view_get_column(GTK_TREE_VIEW(view), 0),
                                &cell);
    gtk_tree_path_free(path);
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(view), cell.x + cell.height / 2,
                                                      cell.y + cell.height / 2, &x, &y);
    int left = 0, top = 0;
    gtk_widget_translate_coordinates(view, scope.GetHandle(), x, y, &left, &top);
    ClickAt(scope, wxPoint(left, top));
    ASSERT_TRUE(WaitUntil([&] { return scope.IsChecked(shelf2); }));
    SaveScreenshot(*dialog, "search-numbered-field-names.png");
    TypeInto(*dialog, CSearchDlg::IDC_FIND_TEXT, "oak");
    PressKey(WXK_RETURN);
    CItemLst& results = dialog->GetResultList();
    ASSERT_TRUE(WaitUntil([&] { return results.GetItemCount() == 1; })) << results.GetItemCount();
    EXPECT_EQ(ResultDescriptions(results), std::vector<wxString>{"Pine Shelf"});
    dialog->Close();
    WaitForIdle();
}

TEST_F(SearchDlgTest, RunPrintsTheChosenReportOverExactlyTheFoundItems) {
    Start();
    AddOakAndPine();
    Stop();
    Start();
    // The report engine's own windows, as the program has them.
    struct ReportWindows {
        ReportWindows() { reportlib::SetReportUi(&reportwx::ReportWindows()); }
        ~ReportWindows() { reportlib::SetReportUi(nullptr); }
    } windows;
    CSearchDlg* dialog = FindOak();
    ASSERT_NE(dialog, nullptr);
    auto* run = dynamic_cast<wxButton*>(dialog->FindWindow(CSearchDlg::IDC_RUN));
    auto* reports = dynamic_cast<wxComboBox*>(dialog->FindWindow(CSearchDlg::IDC_REPORT_COMBO));
    ASSERT_NE(run, nullptr);
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(run->IsEnabled());
    EXPECT_EQ(reports->GetCount(), 12u);
    EXPECT_EQ(reports->GetSelection(), wxNOT_FOUND);

    // The user drops the list down (on its first entry) and picks "Asset List", the second of
    // the sorted entries.
    const wxSize size = reports->GetSize();
    ClickAt(*reports, wxPoint(size.x - 10, size.y / 2));
    WaitForIdle(20);
    PressKey(WXK_DOWN);
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return reports->GetStringSelection() == "Asset List"; }))
        << reports->GetValue() << " " << reports->GetSelection();
    SaveClientAreaPng(*dialog, "search-dialog-run-report.png");

    const wxString pdf = dir.File("found.pdf");
    bool optionsShown = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& options = dynamic_cast<reportwx::CPrintOptionsDlg&>(shown);
        optionsShown = true;
        ChooseTarget(options, 2);
        TypeTargetFile(options, pdf);
        Click(*shown.FindWindow(wxID_OK));
    });
    Click(*run);
    EXPECT_TRUE(optionsShown);
    ASSERT_TRUE(WaitUntil([&] { return wxFileExists(pdf); })) << pdf;
    const std::string text = PdfText(pdf);
    for (const char* found : {"Oak Desk", "Antique Oak", "AssetList"})
        EXPECT_NE(text.find(found), std::string::npos) << found << "\n" << text;
    EXPECT_EQ(text.find("Pine Shelf"), std::string::npos) << text;
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
}

// Which run "Run..." hands the results to, by the chosen entry's project file; a text typed into
// the combo's field chooses nothing.
TEST_F(SearchDlgTest, RunChoosesLabelsOnlyForALabelProject) {
    Start();
    AddOakAndPine();
    std::vector<wxString> runs;
    const auto record = [&](const char* kind) {
        return [&runs, kind](const wxString& project, CItemLst& rows) {
            runs.push_back(wxString::Format("%s %s %d", kind, project, rows.GetItemCount()));
        };
    };
    auto* dialog = new CSearchDlg(*app, frame, {}, {record("list"), record("labels")});
    ASSERT_TRUE(ShowAndActivate(*dialog));
    TypeText("oak");
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return dialog->GetResultList().GetItemCount() == 2; }));
    auto& reports = *dynamic_cast<wxComboBox*>(dialog->FindWindow(CSearchDlg::IDC_REPORT_COMBO));
    const struct {
        const char* project; // appended to the list and chosen; null: a typed text
        const char* want;
    } cases[] = {
        {"AssetList.lst", "list AssetList.lst 2"},
        {"Badges.lbl", "labels Badges.lbl 2"},
        {"BADGES.LBL", "list BADGES.LBL 2"}, // the ending is compared exactly
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        runs.clear();
        if (c.project) {
            reports.SetSelection(
                reports.Append(wxString("Entry ") + c.project, new wxStringClientData(c.project)));
        } else {
            reports.SetSelection(wxNOT_FOUND);
            reports.SetValue("Asset List");
        }
        dialog->OnRun();
        EXPECT_EQ(runs, c.want[0] ? std::vector<wxString>{c.want} : std::vector<wxString>{})
            << (c.project ? c.project : "typed text");
    }
    dialog->Close();
}

} // namespace

namespace {

// The search dialog's Print on the desktop's file printer: GTK's print backends are limited to
// that printer, and the run's printer settings point it at a PDF file, as after a user chose it.
class SearchPrintTest : public SearchDlgTest {
protected:
    void SetUp() override {
        SearchDlgTest::SetUp();
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        m_saved = printing::RunPrintData();
        for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
            if (printer.isVirtual)
                m_filePrinter = printer.name;
        ASSERT_FALSE(m_filePrinter.empty()) << "GTK's file printer";
        m_previous = printing::SetPrintServices(&m_services);
    }
    void TearDown() override {
        SearchDlgTest::TearDown();
        printing::SetPrintServices(m_previous);
        printing::RunPrintData() = m_saved;
    }
    void PrintToFile(const wxString& path) {
        wxPrintData& data = printing::RunPrintData();
        data.SetPrinterName(m_filePrinter);
        SetPdfOutputFile(data, path);
    }

    wxString m_filePrinter;

private:
    // The program's print services, as its start-up installs them.
    CWxPrintServices m_services;
    printing::IPrintServices* m_previous = nullptr;
    wxPrintData m_saved;
};

} // namespace

TEST_F(SearchPrintTest, PrintWritesTheFoundItemsWithTheirBands) {
    Start();
    AddOakAndPine();
    Stop();
    Start();
    CSearchDlg* dialog = FindOak();
    ASSERT_NE(dialog, nullptr);
    auto* print = dynamic_cast<wxButton*>(dialog->FindWindow(CSearchDlg::IDC_PRINT));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->IsShownOnScreen());
    EXPECT_TRUE(print->IsEnabled());
    SaveClientAreaPng(*dialog, "search-dialog-print-button.png");
    const wxString pdf = dir.File("search.pdf");
    PrintToFile(pdf);

    // The printer dialog, answered with Return once it lists the file printer.
    bool answered = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* printer = answered ? nullptr : ShownPrinterDialog();
        if (!printer || !gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(printer)))
            return;
        answered = true;
        SaveScreenPng("search-dialog-print-printer.png");
        gdk_window_focus(gtk_widget_get_window(printer), GDK_CURRENT_TIME);
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    timer.Start(300);
    const wxDateTime before = wxDateTime::UNow();
    Click(*print);
    ASSERT_TRUE(WaitUntil([&] { return answered && PdfPageCount(pdf) == 1; }))
        << pdf << (answered ? " answered" : " not answered")
        << (prompts.messages.empty() ? wxString() : prompts.messages.front().text);
    const wxDateTime after = wxDateTime::UNow();
    timer.Stop();
    EXPECT_TRUE(
        RenderPdfPage(pdf, 1, 72, wxString(STOWLY_SCREENSHOT_DIR) + "/search-dialog-printed-page.png"));

    const std::string text = PdfText(pdf);
    // The title band names the dialog; the headings and the found items' field texts follow;
    // the footer has the page and the time of printing in universal time.
    for (const char* shown : {"Search for Text", "Description", "Oak Desk", "Antique Oak Bench", "Page : 1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("Pine Shelf"), std::string::npos) << text;
    // The reader gives the stamp's two blanks as one.
    bool stamped = false;
    for (wxDateTime when = before - wxTimeSpan::Second(); when <= after + wxTimeSpan::Second();
         when += wxTimeSpan::Second()) {
        wxString stamp = printing::CPrintListCtrl::FormatTimeStamp(when);
        stamp.Replace("  ", " ");
        stamped |= text.find(stamp.utf8_string()) != std::string::npos;
    }
    EXPECT_TRUE(stamped) << text;
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;

    // With nothing found there is nothing to print.
    ASSERT_TRUE(ShowAndActivate(*dialog));
    dialog->FindWindow(CSearchDlg::IDC_FIND_TEXT)->SetFocus();
    PressKey('A', wxMOD_CONTROL);
    TypeText("walnut");
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return dialog->GetResultList().GetItemCount() == 0; }));
    EXPECT_FALSE(print->IsEnabled());
}
