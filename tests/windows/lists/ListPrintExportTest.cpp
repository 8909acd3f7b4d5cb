// The list view's totals, exports and printing on a real data file in a real frame: the files
// are read back by readers of their own, the pages are recorded.
#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/exports/HtmlExportOptions.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/printing/PrintFontFile.h"
#include "domain/printing/records/RecordPrintoutService.h"
#include "platform/pagedevice/CairoPageDevice.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/pagedevice/RecordingPageDevice.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/gui/UiInput.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "widgets/controls/FieldLists.h"
#include "windows/exports/ExportDialogs.h"
#include "windows/lists/ListPrintJob.h"
#include "windows/printing/jobs/ListCtrlPrintSetup.h"
#include "windows/printing/jobs/ListCtrlRows.h"
#include "windows/printing/jobs/ListPrintPreview.h"
#include "windows/printing/jobs/PrintStatusDlg.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "windows/printing/jobs/WxPrintServices.h"
#include "windows/printing/lists/ListPrintDialog.h"
#include "windows/printing/lists/PrintFontChoice.h"

#include <wx/activityindicator.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/printdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace lists_test {
namespace {

using pagedevice::RecordingPageDevice;

// The printer dialog says OK; the pages go to a device.
class AcceptingPrintServices : public printing::IPrintServices {
public:
    // Fills in a fixed printer name and accepts, so a job that asks for a printer goes on at once
    // instead of waiting for a user who is not there.
    bool ChoosePrinter(printing::CPrintInfo& info, wxWindow*) override {
        info.printerName = "Test Printer";
        return true;
    }
    // There is no printer output to open here: the tests hand their own device to PrintTo, so this
    // null is not what their pages go through.
    std::unique_ptr<printing::IPrintOutput> OpenPrinterOutput(const printing::CPrintInfo&,
                                                              wxWindow*) override {
        return nullptr;
    }
    // No progress window either. The test of the status window builds its CPrintStatus itself
    // rather than asking the services for one.
    std::unique_ptr<printing::IPrintStatus> CreateStatus(wxWindow*) override { return nullptr; }
};

// Gives each test the accepting services in place of the registered ones, and holds the helpers
// that show the location, select rows and search the recorded pages. The tests count on the rows
// standing in the order chair, plain, pot, which are rows 0, 1 and 2.
class ListPrintExportTest : public ListDataFileTest {
protected:
    // The base class is set up first. The services registered here are a member of the fixture, so
    // the registered pointer is good only while the fixture lives.
    void SetUp() override {
        ListDataFileTest::SetUp();
        m_previous = printing::SetPrintServices(&services);
    }
    // Undoes SetUp in reverse order. Without the restore, the registered pointer would still lead
    // to this fixture's member after the fixture is destroyed.
    void TearDown() override {
        printing::SetPrintServices(m_previous);
        ListDataFileTest::TearDown();
    }
    // An ASSERT in a helper leaves the helper only, not the test that called it. After a failure
    // here the test goes on with whatever the list shows, so read the first failure reported and
    // not the later ones.
    void ShowHome() {
        ShowListFrame();
        ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    }
    // Makes the selection exactly the given rows. Item -1 stands for all rows, so the old
    // selection is cleared before the new rows are added to it.
    void SelectRows(std::initializer_list<long> rows) {
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Pump(2);
    }
    // Takes the caption from each export column, in column order. An index into the result is
    // therefore also the index of the field in an exported CSV record.
    std::vector<wxString> Captions() {
        std::vector<wxString> captions;
        for (const auto& column : list->GetExportColumns())
            captions.push_back(column.second);
        return captions;
    }
    // Every text of the recorded pages.
    static std::vector<wxString> AllTexts(const RecordingPageDevice& device) {
        // Flattens the pages in page order, which loses the page a text was on. Tests that care
        // about the page ask device.Pages() instead.
        std::vector<wxString> texts;
        for (const auto& page : device.Pages())
            for (const wxString& text : page.Texts())
                texts.push_back(text);
        return texts;
    }
    // Compares whole texts, not fragments: "Page 1 of 1" is not counted in "Page 1 of 10", and
    // "plain" is not counted inside a longer text.
    static long CountOf(const std::vector<wxString>& texts, const wxString& text) {
        return std::count(texts.begin(), texts.end(), text);
    }

    wxString Folder() const { return dir.Path(); }

    // Registered by address in SetUp. The preview tests replace it for a while and must register
    // it again before they end.
    AcceptingPrintServices services;

private:
    // What was registered before SetUp, kept so that TearDown can put it back. The fixture does
    // not own it.
    printing::IPrintServices* m_previous = nullptr;
};

// With a value of 10 on each item and quantities 1, 2 and 3, value times quantity is 10 + 20 + 30
// = 60, while the plain sum of values is 30. The two totals differ, so one cannot pass for the
// other. The amount paid is 3 x 4 = 12.
TEST_F(ListPrintExportTest, TotalsOfAllRowsAndOfTheSelection) {
    Run("UPDATE Assets SET [Current Value] = 10, [Amount Paid] = 4, ReplacementCost = 1 WHERE "
        "DescriptiveName IN "
        "('plain', 'pot', 'chair')");
    // Each item gets a quantity of its own, so that a total over the wrong row shows up as a wrong
    // number.
    Run("UPDATE Assets SET Quantity = 1 WHERE DescriptiveName = 'chair'");
    Run("UPDATE Assets SET Quantity = 2 WHERE DescriptiveName = 'plain'");
    Run("UPDATE Assets SET Quantity = 3 WHERE DescriptiveName = 'pot'");
    ShowHome();
    // All rows are selected, so the total of the selection and the total of the whole list must
    // both come to 60.
    SelectRows({0, 1, 2});
    EXPECT_EQ(list->SumSelectedValueTimesQuantity().ToDouble(), 60);
    EXPECT_EQ(list->SumCurrentValue().ToDouble(), 30);
    EXPECT_EQ(list->SumValueTimesQuantity().ToDouble(), 60);
    EXPECT_EQ(list->SumQuantity(), 6);
    EXPECT_EQ(list->SumAmountPaid().ToDouble(), 12);
    // Row 1 is "plain", with a quantity of 2. Its replacement cost counts once, as 1: this total
    // is not multiplied by the quantity.
    SelectRows({1});
    EXPECT_EQ(list->SumSelectedQuantity(), 2);
    EXPECT_EQ(list->SumSelectedReplacementCost().ToDouble(), 1);
    // Nothing sold: the total stays null.
    EXPECT_EQ(list->SumSoldFor().GetStatus(), COleCurrency::null);
}

TEST_F(ListPrintExportTest, TheShownRowsExportToEveryFormatAndReadBack) {
    // The comment holds a comma and double quotes, the characters that need quoting in a delimited
    // file. It must come back from the workbook unchanged.
    Run("UPDATE Assets SET [Amount Paid] = 12.5, Comments = 'Oak, \"old\"' WHERE DescriptiveName = 'chair'");
    ShowHome();
    const std::vector<wxString> captions = Captions();
    ASSERT_GE(captions.size(), 2u);
    // The column is looked up by caption, so the CSV check below does not depend on where the list
    // shows it.
    const auto description = std::find(captions.begin(), captions.end(), "Description");
    ASSERT_NE(description, captions.end());
    const int column = int(description - captions.begin());
    // Each pair is a name and a query; the workbook uses the name for its sheet. The query text is
    // taken before the update below, and the workbook still has to show the updated values, so the
    // rows are read when the export runs.
    const std::vector<std::pair<wxString, wxString>> statement{{"Home", list->GetStoredSQL()}};

    // A workbook of items: the item export's columns, whatever the list shows.
    Run("UPDATE Assets SET UD2 = 'blue', [Serial Number] = 'SN-7', Quantity = 3 WHERE DescriptiveName = "
        "'chair'");
    const wxString workbook = Folder() + "/home.xlsx";
    ASSERT_TRUE(list->ExportStatementsTo(workbook, statement)) << Messages();
    const auto sheets = testing_support::ReadXlsx(workbook);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Home");
    const std::vector<wxString> itemColumns = CTesselListView::ItemExportColumns();
    // The count, both ends and one column in between pin the layout of the item export. Adding,
    // removing or moving a column changes these numbers and must be done here as well.
    ASSERT_EQ(itemColumns.size(), 117u);
    EXPECT_EQ(itemColumns.front(), "ID");
    EXPECT_EQ(itemColumns[16], "Sell");
    EXPECT_EQ(itemColumns.back(), "UD100");
    for (size_t c = 0; c < itemColumns.size(); ++c)
        EXPECT_EQ(sheets[0].At(0, int(c)), itemColumns[c]) << c;
    // One heading row and three items. Row 0 is the heading, so the items are rows 1 to 3.
    EXPECT_EQ(sheets[0].RowCount(), 4);
    // Finds a cell by its column's name. A misspelt name gives index 117, one past the last
    // column, and no message of its own, so check the spelling first when such a comparison fails.
    const auto at = [&](int row, const wxString& name) {
        const auto found = std::find(itemColumns.begin(), itemColumns.end(), name);
        return sheets[0].At(row, int(found - itemColumns.begin()));
    };
    // In the list's order.
    EXPECT_EQ(at(1, "DescriptiveName"), "chair");
    EXPECT_EQ(at(2, "DescriptiveName"), "plain");
    EXPECT_EQ(at(3, "DescriptiveName"), "pot");
    EXPECT_EQ(at(1, "ID"), wxString::Format("%ld", chair));
    EXPECT_EQ(at(1, "Serial Number"), "SN-7");
    EXPECT_EQ(at(1, "Quantity"), "3");
    EXPECT_EQ(at(1, "UD2"), "blue");
    EXPECT_EQ(at(1, "Comments"), "Oak, \"old\"");

    const wxString csv = Folder() + "/home.csv";
    ASSERT_TRUE(list->ExportStatementsTo(csv, statement));
    const auto records = testing_support::ReadDelimited(csv, ',');
    // The heading and three items make four records.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], captions);
    EXPECT_EQ(records[1][size_t(column)], "chair");

    // A data file gets a table; a second export of the same name asks for another one, and
    // Cancel ends it without changing the file.
    const wxString data = Folder() + "/export.mdb";
    ASSERT_TRUE(list->ExportStatementsTo(data, statement));
    const std::string before = testing_support::ReadFileBytes(data);
    // Queued before the export starts, because the dialog is modal and the export call does not
    // return until it ends; the queued call runs in the dialog's own event loop. The dialog is not
    // sure to be the active window, so the top-level windows are searched when it is not.
    wxTheApp->CallAfter([] {
        if (auto* dialog = dynamic_cast<CExportTableDlg*>(wxGetActiveWindow()))
            dialog->EndModal(wxID_CANCEL);
        else
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* clash = dynamic_cast<CExportTableDlg*>(window))
                    clash->EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(list->ExportStatementsTo(data, statement));
    EXPECT_EQ(testing_support::ReadFileBytes(data), before);

    // The formats without a writer are refused with a message that names them.
    EXPECT_FALSE(list->ExportStatementsTo(Folder() + "/home.wk3", statement));
    // Only the latest message is looked at, so messages from the earlier exports do not matter.
    // The assertion comes first because back() on an empty vector is undefined.
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.Contains("Lotus"));
    EXPECT_FALSE(wxFileName::FileExists(Folder() + "/home.wk3"));
}

TEST_F(ListPrintExportTest, TheHtmlPageHoldsTheChosenColumnsOfEveryRow) {
    // The options outlive the dialog that set them, so they are reset here to keep the choices of
    // another export out of this one.
    listexport::ResetHtmlExportOptions();
    ShowHome();
    CExportHTMLDlg dialog(app, columns, false, "htm;html", "index", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          "HTML files (.htm,.html)|*.htm;*.html||", frame);
    dialog.CreateControls();
    // The selected node's columns are offered, every one ticked.
    ASSERT_GT(dialog.FieldsCtrl().GetCount(), 0u);
    EXPECT_TRUE(dialog.FieldsCtrl().IsChecked(0));
    // Entry 0 keeps its tick; of the others, the one named "Description" alone stays ticked. The
    // loop starts at 1 for that reason.
    for (unsigned i = 1; i < dialog.FieldsCtrl().GetCount(); ++i)
        dialog.FieldsCtrl().Check(i, dialog.FieldsCtrl().GetString(i) == "Description");
    dialog.FileNameCtrl().SetValue(Folder() + "/index");
    // The dialog is shown for its picture only. It is hidden again and OnOK is called directly, so
    // no modal loop runs and the result is read from the return code.
    dialog.Show();
    Pump(5);
    testing_support::SaveClientAreaPng(dialog, "printing_export_html_dialog.png");
    dialog.Hide();
    dialog.OnOK();
    ASSERT_EQ(dialog.GetReturnCode(), wxID_OK);
    // The name was typed without an extension and gets "htm", the first of the two in "htm;html".
    EXPECT_EQ(dialog.GetPathName(), Folder() + "/index.htm");
    ASSERT_GE(dialog.m_chosenColumns.size(), 1u);
    // Receives from WriteHtmlFile the path of the page to open, which is the file read back below.
    wxString shown;
    ASSERT_TRUE(list->WriteHtmlFile(dialog, dialog.GetPathName(), dialog.m_chosenColumns, shown))
        << Messages();
    const std::string page = testing_support::ReadFileBytes(shown);
    EXPECT_NE(page.find("<TITLE>Home</TITLE>"), std::string::npos);
    // The text searched for runs from the ">" before the name to the closing tag, so the name must
    // be the whole content of its font element and not a part of another text.
    for (const char* name : {"chair", "plain", "pot"})
        EXPECT_NE(page.find(std::string(">") + name + "</font>"), std::string::npos) << name;
    // The options chosen are where the next export starts.
    int count = 0, browser = 0, first = 0, selected = 0;
    listexport::GetHtmlExportOptions(count, browser, first, selected);
    EXPECT_EQ(count, 2);
}

TEST_F(ListPrintExportTest, TheHtmlDialogAsksBeforeReplacingTheZipFile) {
    ShowHome();
    // Each wxFFile is a temporary, closed at the end of its own statement, so both archives are on
    // disk before the dialog looks for them.
    wxFFile(Folder() + "/index.zip", "wb").Write(wxString("old archive"));
    wxFFile(Folder() + "/photos.zip", "wb").Write(wxString("old archive"));
    // The archive beside the page under the page's name, then under a name of its own.
    for (const char* zipName : {"", "photos"}) {
        // Cleared in each pass, so the check for exactly one message counts the question of this
        // pass alone.
        prompts.messages.clear();
        CExportHTMLDlg dialog(app, columns, false, "htm;html", "index",
                              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              "HTML files (.htm,.html)|*.htm;*.html||", frame);
        dialog.CreateControls();
        // ChangeValue sets the text without sending a text event, unlike SetValue.
        static_cast<wxTextCtrl*>(dialog.FindWindow(CExportHTMLDlg::IDC_ZIP_NAME))->ChangeValue(zipName);
        static_cast<wxCheckBox*>(dialog.FindWindow(CExportHTMLDlg::IDC_SAVE_IN_ZIP))->SetValue(true);
        dialog.FileNameCtrl().SetValue(Folder() + "/index");
        // The answer has to be queued before OnOK, because the question is asked inside that call.
        prompts.QueueAnswer(IDNO);
        // Starts from a code that is not wxID_OK, so the check after the refusal shows that OnOK
        // did not accept.
        dialog.SetReturnCode(0);
        dialog.OnOK();
        // An empty zip name falls back to the page's name: "index" gives index.zip, while "photos"
        // gives photos.zip. Both archives exist, so both passes must ask.
        const wxString archive = *zipName ? wxString("photos.zip") : wxString("index.zip");
        ASSERT_EQ(prompts.messages.size(), 1u) << zipName;
        EXPECT_EQ(prompts.messages[0].text, archive + " already exists.\nDo you want to replace it?");
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
        // The same dialog is asked again: a refusal leaves it usable, and a yes lets the same
        // input through.
        prompts.QueueAnswer(IDYES);
        dialog.OnOK();
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK) << zipName;
    }
}

TEST_F(ListPrintExportTest, TheExportDialogAsksBeforeReplacingAFile) {
    ShowHome();
    const wxString existing = Folder() + "/list.csv";
    wxFFile(existing, "wb").Write(wxString("old"));
    // The locations of the data file are offered, every ordinary one ticked.
    auto locations = std::make_unique<CLocationMgr>(app, lookups);
    ASSERT_TRUE(locations->LoadLocations());
    // The navigation takes the manager over. The dialog below gets its locations from the
    // navigation, so this has to come before the dialog is built.
    navigation.SetLocationManager(std::move(locations));
    CExportNewDlg dialog(navigation, false, "mdb", "*.mdb", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         "Stowly Data File (*.mdb)|*.mdb|CSV (Comma delimited) (*.csv)|*.csv||", frame);
    dialog.CreateControls();
    EXPECT_EQ(dialog.FileNameCtrl().GetValue(), "");
    ASSERT_EQ(dialog.LocationsCtrl().GetCount(), 1u);
    EXPECT_EQ(dialog.LocationsCtrl().GetString(0), "Home");
    EXPECT_TRUE(dialog.LocationsCtrl().IsChecked(0));
    dialog.Show();
    Pump(5);
    testing_support::SaveClientAreaPng(dialog, "printing_export_rows_dialog.png");
    dialog.Hide();
    // The typed extension is kept although the first file type is the data file, and the question
    // below names the file without its folder.
    dialog.FileNameCtrl().SetValue(existing);
    prompts.QueueAnswer(IDNO);
    dialog.SetReturnCode(0);
    dialog.OnOK();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "list.csv already exists.\nDo you want to replace it?");
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    prompts.QueueAnswer(IDYES);
    dialog.OnOK();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // A name without an extension takes the chosen type's; a data file is added to, not replaced.
    dialog.FileTypeCtrl().SetSelection(0);
    dialog.FileNameCtrl().SetValue(Folder() + "/backup");
    dialog.OnOK();
    EXPECT_EQ(dialog.GetPathName(), Folder() + "/backup.mdb");
    // The filter index counts from 1, while the selection in the type control counts from 0:
    // selection 0 comes back as 1.
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    ASSERT_EQ(dialog.m_chosenLocations.size(), 1u);
    EXPECT_EQ(dialog.m_chosenLocations[0]->GetID(), ordinaryLocation);
    // Removed last, after the chosen locations have been read through their pointers.
    navigation.DeleteLocationManager();
}

TEST_F(ListPrintExportTest, TheTableClashDialogNamesTheTableAndTheFile) {
    ShowHome();
    CExportTableDlg dialog("Assets", "C:\\Out\\Export.mdb", frame);
    // The constructor builds the heading and both labels from the table name and the path, so they
    // can be checked before any control exists.
    EXPECT_EQ(dialog.m_strHeading,
              "'Assets' already exists in C:\\Out\\Export.mdb\r\nEnter another name and then click OK");
    EXPECT_EQ(dialog.m_strLabelAbove, "Export Assets to:");
    EXPECT_EQ(dialog.m_strLabelBelow, "in C:\\Out\\Export.mdb");
    dialog.CreateControls();
    dialog.Show();
    static_cast<wxTextCtrl*>(dialog.FindWindow(CExportTableDlg::IDC_TABLE_NAME))->SetValue("Assets 2");
    testing_support::SaveClientAreaPng(dialog, "printing_export_table_dialog.png");
    // OnOK copies the text of the edit field to m_strTableName, where the caller reads it. The
    // dialog is not modal here, so it is called directly.
    dialog.OnOK();
    EXPECT_EQ(dialog.m_strTableName, "Assets 2");
    dialog.Hide();
}

TEST_F(ListPrintExportTest, ATablePrintHasItsTitleRowsTotalsAndFooter) {
    // Three items with a value of 10 and a quantity of 2 give a total value of 3 x 10 x 2 = 60. No
    // single item holds 60, so finding that text on the page means finding the total.
    Run("UPDATE Assets SET [Amount Paid] = 5, [Current Value] = 10, Quantity = 2 WHERE LocationID = " +
        wxString::Format("%ld", ordinaryLocation));
    ShowHome();
    CListViewPrintJob job(*list, 10, 33);
    // With the question off, the job prints with what stands in m_choices. Left on, it would ask
    // for choices that nobody here can make.
    job.m_bAskChoices = false;
    job.m_choices.title = "Home inventory";
    RecordingPageDevice device;
    ASSERT_TRUE(job.PrintTo(device));
    ASSERT_EQ(device.Pages().size(), 1u);
    const auto texts = AllTexts(device);
    EXPECT_EQ(CountOf(texts, "Home inventory"), 1);
    for (const char* name : {"chair", "plain", "pot"})
        EXPECT_EQ(CountOf(texts, name), 1) << name;
    EXPECT_EQ(CountOf(texts, "Page 1 of 1"), 1);
    EXPECT_EQ(CountOf(texts, "Number of Items"), 1);
    // The rows are pairs of label and formatted value, and the checks go by position: row 0 is the
    // number of items and row 2 the total value. A new total put between them moves these indexes.
    const auto totals = job.TotalsRows();
    EXPECT_EQ(totals[0].second, "3");
    EXPECT_EQ(totals[2].first, "Total Value");
    wxString sixty;
    // The expected text goes through the application's own currency format instead of being spelt
    // out, so the check holds whatever currency sign and separators that format uses.
    CAppCore::FormatCurrency(COleCurrency(60, 0), sixty, 2);
    EXPECT_EQ(totals[2].second, sixty);
    EXPECT_EQ(CountOf(texts, sixty), 1);
}

// A heading wider than its column prints whole, smaller, and a text longer than its cell stays
// inside the cell's row: nothing reaches the next row or the next column.
TEST_F(ListPrintExportTest, TableCellsAndHeadingsStayInsideTheirCells) {
    // Too long for the cell in two ways: the first line is wider than the column, and the line
    // break adds a second line.
    const wxString longText = "A walnut writing desk with three drawers, brass handles and a leather top, "
                              "bought at the estate sale\nSecond line of the description";
    Run("UPDATE Assets SET DescriptiveName = '" + longText + "' WHERE DescriptiveName = 'chair'");
    ShowHome();
    CHeaderMgr& headers = columns.GetHeaderMgr();
    // A reference to the header manager's own array, which the job reads its columns from. A
    // change to it lasts beyond the job, hence the copy on the next line.
    ColumnArray& printed = *headers.GetColumnArray(33);
    const ColumnArray saved = printed;
    // The notebook's completion date: a long heading over a column 75 pixels wide.
    printed.insert(printed.begin() + 1, headers.GetMasterColumn(78));
    CListViewPrintJob job(*list, 10, 33);
    job.m_bAskChoices = false;
    RecordingPageDevice device;
    const bool ok = job.PrintTo(device);
    // Put back before the result is asserted: a failed ASSERT leaves the test at once, and the
    // extra column would stay in the shared array.
    printed = saved;
    ASSERT_TRUE(ok);
    const auto& page = device.Pages().front();
    const wxString completion = headers.GetMasterColumn(78)->GetCaption();
    ASSERT_FALSE(completion.empty());
    for (const wxString& heading : {wxString("Description"), completion}) {
        const pagedevice::RecordedOp* op = page.FindText(heading);
        ASSERT_NE(op, nullptr) << heading;
        // FindText also finds a text by a fragment, as with the description below, so the
        // comparison is what shows that the heading was printed whole.
        EXPECT_EQ(op->text, heading);
        // Measured in the style the heading was recorded with, so a font made smaller to fit the
        // column is taken into account.
        const pagedevice::Size size = device.MeasureText(op->text, op->style, 0);
        EXPECT_LE(size.width, op->box.width + 0.01)
            << heading << " at " << op->style.font.sizePt << " points";
    }
    // The long description: its text box and the clip around it lie within the row.
    const pagedevice::RecordedOp* description = page.FindText("A walnut writing desk");
    ASSERT_NE(description, nullptr);
    const pagedevice::RecordedOp* plain = page.FindText("plain");
    ASSERT_NE(plain, nullptr);
    // The distance from the top of one row's text to the top of the next. It must be positive, or
    // the checks below would compare the rows the wrong way round.
    const double rowHeight = plain->box.top - description->box.top;
    ASSERT_GT(rowHeight, 0) << "chair sorts before plain";
    EXPECT_LE(description->box.Bottom(), plain->box.top + 0.01);
    // The two names stand in the same column, so the right edge of the short one serves as the
    // limit for the long one.
    EXPECT_LE(description->box.Right(), plain->box.Right() + 0.01);
    const pagedevice::RecordedOp* clip = nullptr;
    // Walks the operations in drawing order up to the description and keeps the last clip before
    // it, the one nearest to the text. Comparing addresses works because FindText returned a
    // pointer into this same vector.
    for (const auto& op : page.ops) {
        if (&op == description)
            break;
        if (op.kind == pagedevice::RecordedOp::Clip)
            clip = &op;
    }
    ASSERT_NE(clip, nullptr) << "the cell's text is clipped";
    EXPECT_LE(clip->box.Bottom(), plain->box.top + 0.01);

    wxFileName::Mkdir(STOWLY_PRINTOUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString pdf = wxString(STOWLY_PRINTOUT_DIR) + "/list_table_long_cells.pdf";
    {
        auto file = pagedevice::PdfPageDevice::Create(pdf);
        ASSERT_NE(file, nullptr);
        // The column goes in a second time, since the array was restored after the recorded print.
        // It is taken out again before the next assertion, for the same reason as above.
        printed.insert(printed.begin() + 1, headers.GetMasterColumn(78));
        CListViewPrintJob again(*list, 10, 33);
        again.m_bAskChoices = false;
        const bool printedOk = again.PrintTo(*file, 215.9, 279.4, 6.35);
        printed = saved;
        ASSERT_TRUE(printedOk);
        // Finish must succeed before the file is used. The device is then destroyed at the end of
        // this block, before the converter below opens the PDF.
        ASSERT_TRUE(file->Finish()) << file->LastError();
    }
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The single quotes keep paths with spaces in one piece. The test needs pdftoppm on the search
    // path: without it the command returns a code other than 0 and the check fails.
    const wxString command = "pdftoppm -png -r 100 '" + pdf + "' '" + wxString(STOWLY_SCREENSHOT_DIR) +
                             "/printout-list_table_long_cells'";
    EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
}

TEST_F(ListPrintExportTest, EveryRowPrintsOnceOverThePages) {
    // With the three items of the data file this makes 123 rows. They are added before the
    // location is shown, so the list loads them with the rest. The zero-padded numbers make each
    // name a text of its own.
    for (int i = 0; i < 120; ++i)
        AddItem(wxString::Format("row%03d", i), ordinaryLocation);
    ShowHome();
    CListViewPrintJob job(*list, 10, 33);
    job.m_bAskChoices = false;
    RecordingPageDevice device;
    ASSERT_TRUE(job.PrintTo(device));
    // The first page holds four rows fewer than a full page. A change to what stands above its
    // rows has to keep this difference or change it here.
    EXPECT_EQ(job.GetRowsOnFirstPage(), job.GetRowsPerPage() - 4);
    ASSERT_GT(device.Pages().size(), 1u);
    EXPECT_EQ(long(device.Pages().size()), job.GetPageCount());
    const auto texts = AllTexts(device);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(CountOf(texts, wxString::Format("row%03d", i)), 1) << i;
    // The footer carries the page count, which has to be known before the first page is finished.
    EXPECT_EQ(CountOf(texts, wxString::Format("Page 2 of %d", job.GetPageCount())), 1);
    EXPECT_EQ(CountOf(texts, "Number of Items"), 1);
    // The totals are on the last page.
    EXPECT_NE(device.Pages().back().FindText("Number of Items"), nullptr);
}

TEST_F(ListPrintExportTest, SelectedRowsPrintInTheCatalogueFormatFourAPage) {
    ShowHome();
    // Rows 0 and 2 are "chair" and "pot"; "plain" between them must be left out.
    SelectRows({0, 2});
    CListViewPrintJob job(*list, 10, 33);
    job.m_bAskChoices = false;
    job.m_choices.selectedOnly = true;
    job.m_choices.format = CListViewPrintJob::Format::Catalogue;
    RecordingPageDevice device;
    ASSERT_TRUE(job.PrintTo(device));
    ASSERT_EQ(device.Pages().size(), 1u);
    const auto texts = AllTexts(device);
    // Each catalogue entry prints a "Description" label of its own, so the number of labels is the
    // number of items printed.
    EXPECT_EQ(CountOf(texts, "Description"), 2);
    // The totals follow the printed rows: 2 for the selection, not the 3 items in the list.
    EXPECT_EQ(job.TotalsRows()[0].second, "2");
}

TEST_F(ListPrintExportTest, TheCatalogueFormatPrintsEachItemsOwnDescriptionBesideItsPictures) {
    Run("UPDATE Assets SET [Amount Paid] = 40, Comments = 'only a comment' WHERE DescriptiveName = 'chair'");
    ShowHome();
    // Registers the record printouts for as long as this object lives, so it needs a name and must
    // outlast PrintTo. A test further down prints without it and gets plain fields instead.
    printouts::RecordPrintoutsScope printouts{RecordKinds()};
    CListViewPrintJob job(*list, 10, 33);
    job.m_bAskChoices = false;
    job.m_choices.format = CListViewPrintJob::Format::Catalogue;
    RecordingPageDevice device;
    ASSERT_TRUE(job.PrintTo(device));
    // The item's summary text (what it was bought for) is its description, not the bare comment.
    const auto texts = AllTexts(device);
    // The wording around the amount is left open: one text must hold both "Bought" and "40".
    const auto bought = std::find_if(texts.begin(), texts.end(), [](const wxString& text) {
        return text.Contains("Bought") && text.Contains("40");
    });
    ASSERT_NE(bought, texts.end());
    // It prints in the text part of the band, right of the picture area.
    for (const auto& op : device.Pages()[0].ops) {
        if (op.kind == pagedevice::RecordedOp::Text && op.text.Contains("Bought")) {
            // 4 x 25.4 is 101.6, and a tolerance of 1 is taken off, so the text has to start to
            // the right of 100.6.
            EXPECT_GT(op.box.left, 4 * 25.4 - 1);
        }
    }
}

// The faces of the recorded texts that contain the fragment.
std::set<wxString> FacesOf(const RecordingPageDevice& device, const wxString& fragment) {
    // A set, so a mix of faces gives more than one entry. When nothing matches it stays empty, so
    // comparing it with a set of one face also proves that the text was printed.
    std::set<wxString> faces;
    for (const auto& page : device.Pages())
        for (const auto& op : page.ops)
            if (op.kind == pagedevice::RecordedOp::Text && op.text.Contains(fragment))
                faces.insert(op.style.font.family);
    return faces;
}

TEST_F(ListPrintExportTest, AFontChosenInThePrintDialogPrintsTheListsAndOutlastsTheRun) {
    // Set before a store looks for its file, so that the font file lands in the test's own folder.
    env.Set("XDG_DOCUMENTS_DIR", Folder());
    ShowHome();
    {
        // First run: no file, the pages keep their own face, and nothing is written at exit.
        CPrintFontStore store;
        // The program gets a plain pointer to a local object. It is set to null again before the
        // block ends, or it would point to a destroyed store.
        program.SetPrintFontStore(&store);
        // A missing file is no failure: the load returns 1 here too and leaves no font chosen.
        ASSERT_EQ(store.LoadPrintFontFile(), 1);
        CListViewPrintJob job(*list, 10, 33);
        job.m_bAskChoices = false;
        RecordingPageDevice device;
        ASSERT_TRUE(job.PrintTo(device));
        EXPECT_EQ(FacesOf(device, "chair"), std::set<wxString>{"Times New Roman"});
        // The dialog chooses Arial bold: the choice is the application's at once.
        COrvanePrintDlg dialog(program, program, false, false, 10, 33, 0, frame);
        EXPECT_FALSE(dialog.m_printFont.IsOk());
        // Takes the place of the font picker, which would wait for a user. The choice goes
        // straight to the store, without OnOK on the print dialog.
        dialog.ApplyChosenFont(wxFont(wxFontInfo(10).FaceName("Arial").Bold()));
        ASSERT_NE(store.GetPrintFont(), nullptr);
        EXPECT_EQ(store.GetPrintFace(), "Arial");
        ASSERT_EQ(store.SavePrintFontFile(), 1);
        program.SetPrintFontStore(nullptr);
    }
    const wxString path = CPrintFontStore::GetFilePath();
    wxFile file(path);
    ASSERT_TRUE(file.IsOpened());
    // The size is part of the format: the buffer below has exactly this length, and the offsets 16
    // and 28 hold only for this layout.
    ASSERT_EQ(file.Length(), 92);
    unsigned char bytes[92] = {};
    ASSERT_EQ(file.Read(bytes, sizeof bytes), 92);
    // The weight is stored low byte first: 700 is 2 x 256 + 188, so byte 16 is 188 and byte 17 is
    // 2. The shift binds tighter than the "or", so no brackets are needed.
    EXPECT_EQ(bytes[16] | bytes[17] << 8, 700);
    // The face name stands from byte 28 on as two-byte characters, low byte first. The closing
    // zero is compared as well, so a longer name that merely starts with "Arial" would fail.
    const unsigned char arial[] = {'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(arial), std::end(arial), bytes + 28));

    // The next run restores it: the dialog starts from it and every format prints in it.
    CPrintFontStore next;
    // A new store holds nothing of the first one, so whatever it knows must have come from the
    // file.
    program.SetPrintFontStore(&next);
    ASSERT_EQ(next.LoadPrintFontFile(), 1);
    COrvanePrintDlg dialog(program, program, false, false, 10, 33, 0, frame);
    ASSERT_TRUE(dialog.m_printFont.IsOk());
    EXPECT_EQ(dialog.m_printFont.GetFaceName(), "Arial");
    EXPECT_EQ(dialog.m_printFont.GetNumericWeight(), 700);
    // Needed for the detailed format in the loop, where the records are drawn by their own
    // printouts and must take the chosen face too.
    printouts::RecordPrintoutsScope printouts{RecordKinds()};
    for (auto format : {CListViewPrintJob::Format::Table, CListViewPrintJob::Format::Detailed}) {
        CListViewPrintJob job(*list, 10, 33);
        job.m_bAskChoices = false;
        job.m_choices.format = format;
        RecordingPageDevice device;
        ASSERT_TRUE(job.PrintTo(device));
        EXPECT_EQ(FacesOf(device, "chair"), std::set<wxString>{"Arial"}) << int(format);
        EXPECT_EQ(FacesOf(device, "Page 1 of 1"), std::set<wxString>{"Arial"}) << int(format);
    }
    // Cleared before "next" goes out of scope, as in the block above.
    program.SetPrintFontStore(nullptr);
}

TEST_F(ListPrintExportTest, TheDetailedFormatLaysEachRecordOutThroughItsDetailPrintout) {
    Run("UPDATE Assets SET BrandName = 'Oakline', [Amount Paid] = 40 WHERE DescriptiveName = 'chair'");
    AddItem("lamp", ordinaryLocation);
    AddItem("rug", ordinaryLocation);
    ShowHome();
    // Three items from the data file and two added here: at four a page, one record is left for
    // the second page.
    ASSERT_EQ(list->GetItemCount(), 5);
    printouts::RecordPrintoutsScope printouts{RecordKinds()};
    CListViewPrintJob job(*list, 10, 33);
    job.m_bAskChoices = false;
    job.m_choices.title = "Home, in detail";
    job.m_choices.format = CListViewPrintJob::Format::Detailed;
    RecordingPageDevice device;
    ASSERT_TRUE(job.PrintTo(device));
    // Four records a page, each as the item's detail block; the totals and the footer close it.
    ASSERT_EQ(device.Pages().size(), 2u);
    const auto first = device.Pages()[0].Texts(), second = device.Pages()[1].Texts();
    // Each detail block prints this label once, whether the field is filled or not, so counting
    // the label counts the blocks on a page.
    EXPECT_EQ(CountOf(first, "Brand Name"), 4);
    EXPECT_EQ(CountOf(second, "Brand Name"), 1);
    EXPECT_EQ(CountOf(AllTexts(device), "Oakline"), 1);
    for (const char* name : {"chair", "plain", "pot", "lamp", "rug"})
        EXPECT_EQ(CountOf(AllTexts(device), name), 1) << name;
    EXPECT_EQ(CountOf(first, "Home, in detail"), 1);
    EXPECT_EQ(CountOf(first, "Page 1 of 2"), 1);
    EXPECT_EQ(CountOf(second, "Page 2 of 2"), 1);
    // The totals must not appear until the last record is printed, so the first page has none.
    EXPECT_EQ(CountOf(first, "Number of Items"), 0);
    EXPECT_EQ(CountOf(second, "Number of Items"), 1);
    // Each block starts below the title and inside its own band: the blocks follow each other
    // down the page, and none reaches the footer.
    std::vector<double> tops;
    for (const auto& op : device.Pages()[0].ops)
        if (op.kind == pagedevice::RecordedOp::Text && op.text == "Brand Name")
            tops.push_back(op.box.top);
    // The entries tops[0] to tops[3] are used below, so a missing block has to end the test here.
    ASSERT_EQ(tops.size(), 4u);
    const double footer = device.Pages()[0].FindText("Page 1 of 2")->box.top;
    EXPECT_GT(tops[0], device.Pages()[0].FindText("Home, in detail")->box.Bottom());
    // Blocks of the same height give the same distance between labels. The first distance is the
    // measure for the others, with 0.01 for rounding.
    for (size_t k = 1; k < tops.size(); ++k)
        EXPECT_NEAR(tops[k] - tops[k - 1], tops[1] - tops[0], 0.01) << k;
    // The last label plus one block distance is where a fifth label would stand. It may pass the
    // top of the footer by less than 1.
    EXPECT_LT(tops[3] + (tops[1] - tops[0]), footer + 1);

    // The pages as a PDF and as pictures, to be looked at.
    wxFileName::Mkdir(STOWLY_PRINTOUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString pdf = wxString(STOWLY_PRINTOUT_DIR) + "/list_detailed.pdf";
    {
        auto file = pagedevice::PdfPageDevice::Create(pdf);
        ASSERT_NE(file, nullptr);
        CListViewPrintJob printed(*list, 10, 33);
        printed.m_bAskChoices = false;
        // A second job with the same choices, so the PDF shows what the recorded pages were
        // checked for.
        printed.m_choices = job.m_choices;
        ASSERT_TRUE(printed.PrintTo(*file, 215.9, 279.4, 6.35));
        ASSERT_TRUE(file->Finish()) << file->LastError();
    }
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString command =
        "pdftoppm -png -r 60 '" + pdf + "' '" + wxString(STOWLY_SCREENSHOT_DIR) + "/printout-list_detailed'";
    EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
}

TEST_F(ListPrintExportTest, RecordsWithoutADetailPrintoutPrintTheirFieldsInTheDetailedFormat) {
    ShowHome();
    // No record printouts registered: the records draw nothing of their own.
    CListViewPrintJob job(*list, 10, 33);
    job.m_bAskChoices = false;
    job.m_choices.format = CListViewPrintJob::Format::Detailed;
    RecordingPageDevice device;
    ASSERT_TRUE(job.PrintTo(device));
    ASSERT_EQ(device.Pages().size(), 1u);
    // The fallback prints a field's caption with a colon in front of its value, and does so once
    // for each of the three records.
    EXPECT_EQ(CountOf(AllTexts(device), "Description:"), 3);
    // At least once rather than exactly once, since a record's name may stand in more than one
    // printed text.
    for (const char* name : {"chair", "plain", "pot"})
        EXPECT_GE(CountOf(AllTexts(device), name), 1) << name;
}

// The numbered fields of the available list follow their numbers, as the user looks for them.
TEST_F(ListPrintExportTest, ThePrintDialogListsNumberedFieldsInTheirOrder) {
    ShowHome();
    // As at start-up: the user fields are offered under the report names of their captions.
    columns.GetHeaderMgr().BuildReportVariableNames();
    COrvanePrintDlg dialog(program, program, false, false, 10, 33, 0, frame);
    dialog.CreateControls();
    // The dialog has to be active, not just visible, because the key press further down goes to
    // the window with the focus.
    ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
    const wxListBox& available = dialog.AvailableFields();
    std::vector<std::pair<wxString, long>> numbered; // caption, its number
    for (unsigned i = 0; i < available.GetCount(); ++i) {
        const wxString caption = available.GetString(i);
        wxString digits;
        // Collects the digits from the end of the caption backwards. "User Field 12" gives the
        // digits "12" and the prefix "user field ", which becomes "userfield" once the spaces are
        // gone. A caption without digits at its end is passed over.
        for (size_t k = caption.length(); k > 0 && wxIsdigit(caption[k - 1]); --k)
            digits.Prepend(caption[k - 1]);
        wxString prefix = caption.Left(caption.length() - digits.length()).Lower();
        prefix.Replace(" ", "");
        if (!digits.empty() && prefix == "userfield")
            numbered.emplace_back(caption, wxAtol(digits));
    }
    ASSERT_GE(numbered.size(), 10u) << "the item fields hold ten numbered user fields or more";
    // Compares numbers, not texts: sorted as text, 10 would stand before 2. The strict comparison
    // also rejects a number listed twice.
    for (size_t k = 1; k < numbered.size(); ++k)
        EXPECT_LT(numbered[k - 1].second, numbered[k].second)
            << numbered[k - 1].first << " before " << numbered[k].first;
    // The user's keys: into the list, to its end, where the user fields are.
    testing_support::Click(dialog.AvailableFields());
    testing_support::PressKey(WXK_END);
    testing_support::WaitForIdle(10);
    EXPECT_TRUE(dialog.FindWindow(COrvanePrintDlg::IDC_SELECT)->IsEnabled()) << "an entry is selected";
    testing_support::SaveClientAreaPng(dialog, "printing_list_print_dialog_user_fields.png");
    dialog.Hide();
}

TEST_F(ListPrintExportTest, ThePrintDialogOffersTheFieldsAndKeepsTheChoices) {
    ShowHome();
    COrvanePrintDlg dialog(program, program, false, false, 10, 33, 0, frame);
    dialog.m_strTitle = "Home";
    dialog.CreateControls();
    dialog.Show();
    ASSERT_GT(dialog.AvailableFields().GetCount(), 0u);
    const int before = dialog.FieldsToPrint().GetItemCount();
    ASSERT_GT(before, 0);
    // A field already printed is not added twice.
    const wxString first = dialog.FieldsToPrint().GetItemText(0, 1);
    // The available list need not hold the field under the same caption. If it does not, there is
    // nothing to add twice and this step is left out.
    const int entry = dialog.AvailableFields().FindString(first);
    if (entry != wxNOT_FOUND) {
        dialog.AvailableFields().SetSelection(entry);
        dialog.SelectFields();
        EXPECT_EQ(dialog.FieldsToPrint().GetItemCount(), before);
    }
    // Move Up on the first row changes nothing; Move Down moves it.
    dialog.FieldsToPrint().Select(0);
    dialog.OnBnClickedMoveUp();
    EXPECT_EQ(dialog.FieldsToPrint().GetItemText(0, 1), first);
    // Move Down needs a second row to move past.
    if (before > 1) {
        dialog.OnBnClickedMoveDown();
        EXPECT_EQ(dialog.FieldsToPrint().GetItemText(1, 1), first);
    }
    // The width arrows widen and narrow the selected field.
    const long selected = dialog.FieldsToPrint().GetFirstSelected();
    // Column 0 of the list holds the width and column 1 the caption. The selected row is asked for
    // again because the field may just have moved down.
    const long width = wxAtol(dialog.FieldsToPrint().GetItemText(selected, 0));
    // The sign is the wrong way round at first sight: a delta of -1 widens the field by one, and
    // +1 narrows it back to where it was.
    dialog.OnDeltaposColumnWidth(-1);
    EXPECT_EQ(wxAtol(dialog.FieldsToPrint().GetItemText(selected, 0)), width + 1);
    dialog.OnDeltaposColumnWidth(1);
    // The catalogue format leaves the field pickers off; the table format brings them back.
    dialog.OnBnClickedCatalogFormat();
    EXPECT_FALSE(dialog.FindWindow(COrvanePrintDlg::IDC_AVAILABLE_FIELDS)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(COrvanePrintDlg::IDC_FONT)->IsEnabled());
    dialog.OnBnClickedTableFormat();
    EXPECT_TRUE(dialog.FindWindow(COrvanePrintDlg::IDC_AVAILABLE_FIELDS)->IsEnabled());
    ASSERT_GT(dialog.FieldsToPrint().GetItemCount(), 0);
    Pump(5);
    testing_support::SaveClientAreaPng(dialog, "printing_list_print_dialog.png");
    dialog.OnOK();
    EXPECT_EQ(dialog.m_strTitle, "Home");
    // The dialog went to the catalogue format and back, so this shows that the last choice is the
    // one OnOK stores.
    EXPECT_EQ(dialog.m_bTable, 1);
    EXPECT_EQ(dialog.m_bShowTotals, 1);
    dialog.Hide();

    // Without totals for the list types that have none.
    COrvanePrintDlg contacts(program, program, false, false, 47, 47, 0, frame);
    // No button is pressed here: creating the controls is enough to turn the totals off and
    // disable what this list type does not offer.
    contacts.CreateControls();
    EXPECT_EQ(contacts.m_bShowTotals, 0);
    EXPECT_FALSE(contacts.FindWindow(COrvanePrintDlg::IDC_SHOW_TOTALS)->IsEnabled());
    EXPECT_FALSE(contacts.FindWindow(COrvanePrintDlg::IDC_CATALOG)->IsEnabled());
    EXPECT_FALSE(contacts.FindWindow(COrvanePrintDlg::IDC_DETAILED)->IsEnabled());
}

TEST_F(ListPrintExportTest, TheStatusWindowShowsTheJobAndCancelStopsIt) {
    ShowHome();
    CPrintStatus status(frame);
    // Before the first page: the percentage as the window's template has it, and the animation.
    EXPECT_EQ(status.FindWindow(CPrintStatus::IDC_PERCENT)->GetLabel(), "100 %");
    EXPECT_EQ(status.FindWindow(wxID_CANCEL)->GetLabel(), "cancel");
    // A cast to the real control type, so a still picture under the same identifier would fail the
    // next assertion.
    auto* animation = dynamic_cast<wxActivityIndicator*>(status.FindWindow(CPrintStatus::IDC_ANIMATE));
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsShownOnScreen());
    EXPECT_TRUE(animation->IsRunning());
    status.SetCaption("Printing Home ..");
    status.SetJobLine("Printing Home on Office Laser on usb://laser  ..");
    status.SetProgressRange(4);
    status.SetProgress(1);
    status.SetPercentText("25 %");
    status.SetPageLine("Page 1 of 4, ?? left to end ..");
    EXPECT_TRUE(status.ContinuePrinting());
    testing_support::SaveClientAreaPng(status, "printing_status_window.png");
    // Called directly, as the cancel button would. The window does not stop anything itself: it
    // changes the answer of ContinuePrinting, which has to be asked for the cancel to take effect.
    status.OnCancel();
    EXPECT_FALSE(status.ContinuePrinting());
    // A new job starts without the last one's cancel.
    CPrintStatus next(frame);
    EXPECT_TRUE(next.ContinuePrinting());
}

TEST_F(ListPrintExportTest, TheListControlPrintsItsCellsAfterItsSheet) {
    ShowHome();
    // Presents the list control to the print as rows and cells. The print keeps a plain pointer to
    // this object, so it must outlive the print.
    CListCtrlRows rows(*list);
    ASSERT_EQ(rows.GetRowCount(), 3);
    printing::CListCtrlPrint print;
    print.m_pList = &rows;
    // The first number is the page, the second the page count; three rows give "Page 1 of 1"
    // below.
    print.m_strPageFormat = "Page %d of %d";
    // The sheet: a margin beyond 300 millimetres keeps it open, the top takes any number.
    CListPrintSetup sheet(print, frame);
    sheet.CreateControls();
    sheet.Show();
    testing_support::SaveClientAreaPng(sheet, "printing_list_print_setup.png");
    // 301 is the first value refused and 300, tried below, the last one accepted, so the two
    // together pin the limit.
    static_cast<wxSpinCtrl*>(sheet.FindWindow(CListPrintSetup::IDC_BOTTOM))->SetValue(301);
    sheet.SetReturnCode(0);
    sheet.OnOK();
    EXPECT_NE(sheet.GetReturnCode(), wxID_OK);
    ASSERT_EQ(prompts.messages.size(), 1u);
    static_cast<wxSpinCtrl*>(sheet.FindWindow(CListPrintSetup::IDC_BOTTOM))->SetValue(300);
    static_cast<wxSpinCtrl*>(sheet.FindWindow(CListPrintSetup::IDC_TOP))->SetValue(-5);
    sheet.OnOK();
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    EXPECT_EQ(print.m_nMarginBottom, 300);
    EXPECT_EQ(print.m_nMarginTop, -5);
    sheet.Hide();
    // Back to small margins before printing: a bottom margin of 300 would leave no sensible space
    // for the rows.
    print.m_nMarginBottom = print.m_nMarginTop = 10;

    // "printer setu&p .." starts from the run's printer settings and changes them on OK only.
    const wxPrintData savedRunData = printing::RunPrintData();
    // A5 landscape differs in both settings from the letter portrait that the runner sets, so an
    // old value cannot be taken for a new one.
    printing::RunPrintData().SetPaperId(wxPAPER_A5);
    printing::RunPrintData().SetOrientation(wxLANDSCAPE);
    wxPaperSize shownPaper = wxPAPER_NONE;
    bool accept = true;
    // Replaces the page setup dialog. It changes the data even when it is about to report a
    // cancel, so the test shows that the sheet drops the changes then. It captures local variables
    // by reference, so the previous runner has to be back before the test ends.
    const auto previous = CListPrintSetup::SetPageSetupRunner([&](wxWindow*, wxPageSetupDialogData& data) {
        shownPaper = data.GetPrintData().GetPaperId();
        data.GetPrintData().SetPaperId(wxPAPER_LETTER);
        data.GetPrintData().SetOrientation(wxPORTRAIT);
        return accept;
    });
    const auto clickPrinterSetup = [&] {
        // Sends the click through the button's own event handler, so it reaches the sheet the way
        // a real click does, without moving the mouse.
        wxCommandEvent click(wxEVT_BUTTON, CListPrintSetup::IDC_PRINTER_SETUP);
        click.SetEventObject(sheet.FindWindow(CListPrintSetup::IDC_PRINTER_SETUP));
        sheet.FindWindow(CListPrintSetup::IDC_PRINTER_SETUP)->GetEventHandler()->ProcessEvent(click);
    };
    accept = false;
    clickPrinterSetup();
    EXPECT_EQ(shownPaper, wxPAPER_A5);
    EXPECT_EQ(printing::RunPrintData().GetPaperId(), wxPAPER_A5) << "cancelled";
    accept = true;
    clickPrinterSetup();
    EXPECT_EQ(printing::RunPrintData().GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(printing::RunPrintData().GetOrientation(), wxPORTRAIT);
    CListPrintSetup::SetPageSetupRunner(previous);
    // The printer settings belong to the whole run, so later tests would otherwise print with the
    // letter paper chosen here.
    printing::RunPrintData() = savedRunData;

    RecordingPageDevice device;
    ASSERT_TRUE(print.PrintTo(device));
    const auto texts = AllTexts(device);
    for (const char* name : {"chair", "plain", "pot", "Page 1 of 1"})
        EXPECT_EQ(CountOf(texts, name), 1) << name;
}

TEST_F(ListPrintExportTest, TheListControlsIconsReachThePrintOverThePaper) {
    ShowHome();
    // A list with three small images: a red one with a transparent half, and two others.
    wxImageList images(8, 8, true, 3);
    // The pairs are the red and green parts of the colour, so the images are black, red and green
    // in that order. In each one the columns 0 to 3 stay opaque and 4 to 7 become transparent.
    for (const auto& [red, green] : {std::pair{0, 0}, std::pair{255, 0}, std::pair{0, 255}}) {
        wxImage picture(8, 8);
        picture.SetRGB(wxRect(0, 0, 8, 8), red, green, 0);
        picture.InitAlpha();
        for (int x = 4; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                picture.SetAlpha(x, y, 0);
        images.Add(wxBitmap(picture));
    }
    wxListCtrl icons(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxLC_REPORT);
    // SetImageList does not take the images over, unlike AssignImageList, so the local image list
    // must stay alive while the control uses it.
    icons.SetImageList(&images, wxIMAGE_LIST_SMALL);
    icons.InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 120);
    icons.InsertColumn(1, "Kind", wxLIST_FORMAT_LEFT, 80);
    wxListItem heading;
    // The mask limits the change to the image, so the caption and the width set above stay as they
    // are.
    heading.SetMask(wxLIST_MASK_IMAGE);
    heading.SetImage(1);
    icons.SetColumn(1, heading);
    icons.InsertItem(0, "first", 1);
    icons.InsertItem(1, "second", 0); // the list's first image prints as none
    icons.InsertItem(2, "third", 2);

    CListCtrlRows rows(icons);
    // The first column was given no image, so its icon is empty; the second has image 1 from the
    // heading above.
    EXPECT_TRUE(rows.GetHeadingIcon(0).IsEmpty());
    const printing::IPrintedList::Icon headingIcon = rows.GetHeadingIcon(1);
    ASSERT_FALSE(headingIcon.IsEmpty());
    EXPECT_EQ(headingIcon.width, 8);
    EXPECT_TRUE(rows.GetRowIcon(1).IsEmpty());
    const printing::IPrintedList::Icon red = rows.GetRowIcon(0), green = rows.GetRowIcon(2);
    ASSERT_FALSE(red.IsEmpty());
    ASSERT_FALSE(green.IsEmpty());
    // An opaque pixel keeps its colour; a transparent one is the paper's white.
    auto pixel = [](const printing::IPrintedList::Icon& icon, int x, int y) {
        // Three bytes a pixel, row after row from the top. Pixel (6, 1) in an icon 8 wide starts
        // at (1 x 8 + 6) x 3 = 42.
        const size_t at = (size_t(y) * icon.width + x) * 3;
        return wxColour(icon.rgb[at], icon.rgb[at + 1], icon.rgb[at + 2]);
    };
    EXPECT_EQ(pixel(red, 1, 1), wxColour(255, 0, 0));
    EXPECT_EQ(pixel(red, 6, 1), wxColour(255, 255, 255));
    EXPECT_EQ(pixel(green, 1, 6), wxColour(0, 255, 0));
    // Detached before the local image list is destroyed, so the control is not left with a pointer
    // to it.
    icons.SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

TEST_F(ListPrintExportTest, ThePreviewShowsThePagesAndOwnsTheJob) {
    ShowHome();
    CWxPrintServices wxServices;
    // The accepting services are replaced here, because this test needs the real preview window.
    printing::SetPrintServices(&wxServices);
    auto job = std::make_unique<CListViewPrintJob>(*list, 10, 33);
    job->m_bAskChoices = false;
    job->m_choices.title = "Home";
    // The job is moved into the preview and must not be used through this pointer afterwards.
    ASSERT_TRUE(printing::CPrinterJob::Preview(std::move(job))) << Messages();
    CPhonePreviewView* preview = nullptr;
    // Preview does not return its window, so the window is looked up among the top-level ones.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<CPhonePreviewView*>(window))
            preview = found;
    ASSERT_NE(preview, nullptr);
    Pump(10);
    // Activated with the focus outside the bar, the preview puts it on Print.
    frame->SetFocus();
    preview->OnActivateView(true);
    wxWindow* print = preview->GetControlBar()->FindWindow(wxID_PREVIEW_PRINT);
    ASSERT_NE(print, nullptr);
    // The list's frame would cover the preview in the picture.
    frame->Hide();
    preview->GetPrintPreview()->SetZoom(40);
    preview->Raise();
    Pump(10);
    testing_support::SaveClientAreaPng(*preview, "printing_list_preview.png");
    frame->Show();
    // The forced close cannot be refused. wxWidgets deletes a closed frame later, from the event
    // loop, so the pumping below gives it time to go before the services change back.
    preview->Close(true);
    Pump(5);
    // The wxServices object is local, so the fixture's own services must be registered again
    // before it goes out of scope.
    printing::SetPrintServices(&services);
}

// Escape closes the preview, with the focus on its Print button (where it opens), on the page
// or on the zoom the user clicked; a preview left open is closed by the test.
TEST_F(ListPrintExportTest, EscapeClosesThePreview) {
    ShowHome();
    CWxPrintServices wxServices;
    printing::SetPrintServices(&wxServices);
    enum class Focus { Print, Page, Zoom };
    for (const Focus focus : {Focus::Print, Focus::Page, Focus::Zoom}) {
        SCOPED_TRACE(focus == Focus::Print  ? "on Print"
                     : focus == Focus::Page ? "on the page"
                                            : "on the zoom");
        auto job = std::make_unique<CListViewPrintJob>(*list, 10, 33);
        job->m_bAskChoices = false;
        job->m_choices.title = "Home";
        ASSERT_TRUE(printing::CPrinterJob::Preview(std::move(job))) << Messages();
        // Counts a preview only while it is shown: one that was closed may stay in the list of
        // top-level windows until it is deleted. The cast on the last return gives both returns
        // the same type, which the lambda needs.
        const auto shownPreview = [] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* found = dynamic_cast<CPhonePreviewView*>(window); found && found->IsShown())
                    return found;
            return static_cast<CPhonePreviewView*>(nullptr);
        };
        CPhonePreviewView* preview = shownPreview();
        ASSERT_NE(preview, nullptr);
        // Focus and key presses go to the active window, so the preview is activated before either
        // is checked.
        ASSERT_TRUE(testing_support::ShowAndActivate(*preview));
        Pump(10);
        if (focus == Focus::Print) {
            EXPECT_EQ(wxWindow::FindFocus(), preview->GetControlBar()->FindWindow(wxID_PREVIEW_PRINT));
        } else {
            // Both windows are taken by reference from a pointer, so the preview must have built
            // its canvas and control bar by now.
            wxWindow& clicked = focus == Focus::Page
                                    ? *preview->GetPrintPreview()->GetCanvas()
                                    : *preview->GetControlBar()->FindWindow(wxID_PREVIEW_ZOOM);
            if (focus == Focus::Page)
                testing_support::ClickAt(
                    clicked, wxPoint(clicked.GetClientSize().x / 2, clicked.GetClientSize().y / 2));
            else
                clicked.SetFocus(); // as Tab puts it there: a click would drop the zoom's list down
            // The focus may arrive some time after the click, so it is waited for. It may also
            // land in a child of the clicked control, which counts as well.
            EXPECT_TRUE(testing_support::WaitUntil([&] {
                wxWindow* now = wxWindow::FindFocus();
                return now && (now == &clicked || clicked.IsDescendant(now));
            }));
        }
        testing_support::PressKey(WXK_ESCAPE);
        EXPECT_TRUE(testing_support::WaitUntil([&] { return shownPreview() == nullptr; }))
            << "Escape left the preview open";
        // Reached with a window only if Escape did not work. Closing it keeps one failure from
        // spoiling the next pass, which would find the old preview.
        if (CPhonePreviewView* left = shownPreview())
            left->Close(true);
        Pump(5);
    }
    // Registered again only after the last pass, since each pass opens its preview through the
    // local services, which end with this test.
    printing::SetPrintServices(&services);
}

} // namespace
} // namespace lists_test
