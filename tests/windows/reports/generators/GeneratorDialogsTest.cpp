// The new-report wizard and the quick report dialog driven by keys and clicks under Xvfb: what
// their buttons allow, the project each builds in the report folder, the jobs they open and
// close, and the questions they ask before a project is replaced.
#include "core/app/AppCore.h"
#include "windows/reports/generators/NewPrintDlg.h"
#include "windows/reports/generators/QuickReportDlg.h"

#include "document/app/CollectApp.h"
#include "domain/columns/ColumnInfo.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/FieldLists.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "windows/printing/lists/ListPrintDialog.h"
#include "data/datafile/DisplayRecord.h"
#include "document/reports/runs/ListReportRuns.h"
#include "platform/ole/OleDateTime.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/reports/PdfReportUi.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/gui/UiInput.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

namespace {

using namespace reportlib;
using testing_support::Click;
using testing_support::PressKey;
using testing_support::TypeText;
using testing_support::WaitForIdle;
using testing_support::WaitUntil;

// The id must belong to a child of the window, and T must be that child's class or a base of it. A
// wrong pairing is reported with the id, which is often the only clue to which control was meant.
template <class T> T& Control(wxWindow& window, int id) {
    auto* control = dynamic_cast<T*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
}

// Looks the control up by id and uses the result at once, so the id must exist in the window.
// IsEnabled also takes the parents into account: a control inside a disabled parent counts as off.
bool Enabled(wxWindow& window, int id) {
    return window.FindWindow(id)->IsEnabled();
}

// Probes a job by reading an option and looks only at whether the library calls the job number
// bad; another error code still counts as open. Zero and negative numbers, such as a job that was
// never opened, are ruled out before the library is asked.
bool JobIsOpen(int job) {
    intptr_t value = 0;
    return job > 0 && GetOption(job, 7, value) != kErrBadJob;
}

// The library's designer, answered at once with what it was asked.
class RecordingDesigner : public IReportUi {
public:
    // Installs itself for its whole lifetime, so a test declares it before the dialogs that use
    // it: locals are destroyed in reverse order, and the library then keeps a valid pointer until
    // the dialogs are gone.
    RecordingDesigner() { SetReportUi(this); }
    ~RecordingDesigner() override { SetReportUi(nullptr); }
    // Only the designer matters here. The options and the file selection answer as if the user had
    // cancelled, while the preview and the progress let the library carry on.
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices&) override { return kErrUserAbort; }
    int ShowPreview(int, const wxString&, const PreviewPages&, void*) override { return kOk; }
    // Reads both options while the job is still open. The quick report closes its job as soon as
    // this returns, so the test can look only at the copies kept here.
    int RunDesigner(int job, void*, const wxString&, int, const wxString& path) override {
        designedJob = job;
        designedPath = path;
        GetOption(job, 141, previewBlock);
        GetOption(job, 162, drillDownBlock);
        return kOk;
    }
    int SelectProjectFile(int, void*, const wxString&, int, wxString&) override { return kErrUserAbort; }
    bool Progress(int, const wxString&, int) override { return true; }
    // Zero means that the designer never ran, which is what the tests check before they trust the
    // other fields.
    int designedJob = 0;
    wxString designedPath;
    intptr_t previewBlock = 0, drillDownBlock = 0;
};

// Gives each test a report folder of its own inside the temporary directory, and a data file with
// one category and one item in it, so that grouping by category has something to show.
class GeneratorDialogsTest : public testing_support::CaptionedDataFileTest {
protected:
    void SetUp() override {
        testing_support::CaptionedDataFileTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function. Without this test
        // the lines below would go on with a data file that may not have been opened.
        if (HasFatalFailure())
            return;
        reports = dir.File("Reports");
        wxMkdir(reports);
        // The dialogs build their projects in the folder stored here, so it has to be set before a
        // test creates one.
        core.SaveReportsDirectory(reports);
        // The category goes in first, because the item's row takes its id from the query below.
        Run("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, CategoryID) VALUES ('Saw', %ld, %ld)",
            ordinaryLocation, Scalar("SELECT CategoryID FROM Categories")));
        // The tests compare exact message counts, so anything said while the data was being set up
        // must not be counted.
        prompts.messages.clear();
    }
    // A file that cannot be read is reported with the reader's own reason, and the project is
    // returned as far as it was filled.
    static Project ReadProject(const wxString& path) {
        Project project;
        wxString error;
        EXPECT_TRUE(ReadProjectFile(path, project, error)) << error;
        return project;
    }
    static void Screenshot(wxWindow& window, const wxString& name) {
        // Lets pending layout and paint events run first, so that the picture shows the state the
        // steps have just brought about.
        WaitForIdle(10);
        testing_support::SaveClientAreaPng(window, name);
    }
    // Gives the control the keyboard by a click, as a user would.
    static void FocusByClick(wxWindow& control) {
        Click(control);
        // Focus arrives through the event loop after the click. Keys typed before it arrives would
        // go to whichever control had it until then.
        WaitUntil([&] { return wxWindow::FindFocus() == &control; });
    }
    wxString reports;
};

TEST_F(GeneratorDialogsTest, TheQuickReportIsNamedByKeysAndBuildsTheGroupedProjectOnItsButton) {
    // An ASSERT inside the steps below leaves only the lambda, not the test. The flag is set just
    // before the last click, so the test can tell that the steps got that far.
    bool built = false;
    // Registered before ShowModal, which does not return until the dialog closes; the steps run
    // while the dialog is in its modal loop.
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CQuickReportDlg&>(shown);
        ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
        auto& name = Control<wxTextCtrl>(dialog, CQuickReportDlg::IDC_REPORT_NAME);
        EXPECT_FALSE(Enabled(dialog, CQuickReportDlg::IDC_CREATE_AND_CLOSE)) << "no name yet";
        EXPECT_FALSE(Enabled(dialog, CQuickReportDlg::IDC_DESIGN));
        EXPECT_FALSE(Enabled(dialog, CQuickReportDlg::IDC_GROUP_TOTALS)) << "no group yet";
        FocusByClick(name);
        TypeText("X");
        // Typed keys are handled by the event loop, so the button's state is waited for rather
        // than read straight after the typing.
        EXPECT_TRUE(WaitUntil([&] { return Enabled(dialog, CQuickReportDlg::IDC_CREATE_AND_CLOSE); }));
        PressKey(WXK_BACK);
        EXPECT_TRUE(WaitUntil([&] { return !Enabled(dialog, CQuickReportDlg::IDC_CREATE_AND_CLOSE); }))
            << "a name typed and erased leaves the buttons off";
        EXPECT_FALSE(Enabled(dialog, CQuickReportDlg::IDC_DESIGN));
        TypeText("Tools by category");
        EXPECT_TRUE(WaitUntil([&] { return Enabled(dialog, CQuickReportDlg::IDC_CREATE_AND_CLOSE); }));

        // The group follows the sort list's entry of the same name and locks it.
        auto& group = Control<wxComboBox>(dialog, CQuickReportDlg::IDC_GROUP_BY);
        group.SetSelection(group.FindString("Category", true));
        // Setting a selection from code sends no wxWidgets event, so the handler that a user's
        // choice would reach is called directly.
        dialog.OnGroupChanged();
        auto& sort = Control<wxComboBox>(dialog, CQuickReportDlg::IDC_SORT_BY);
        EXPECT_EQ(sort.GetStringSelection(), "Category");
        EXPECT_FALSE(sort.IsEnabled());
        // Fatal, because a click on a disabled check box would do nothing and the later checks on
        // the group footer would fail for a less obvious reason.
        ASSERT_TRUE(Enabled(dialog, CQuickReportDlg::IDC_GROUP_TOTALS));
        Click(*dialog.FindWindow(CQuickReportDlg::IDC_GROUP_TOTALS));
        EXPECT_TRUE(WaitUntil(
            [&] { return Control<wxCheckBox>(dialog, CQuickReportDlg::IDC_GROUP_TOTALS).GetValue(); }));
        Click(*dialog.FindWindow(CQuickReportDlg::IDC_SHOW_TOTALS));
        EXPECT_TRUE(WaitUntil(
            [&] { return Control<wxCheckBox>(dialog, CQuickReportDlg::IDC_SHOW_TOTALS).GetValue(); }));
        Screenshot(dialog, "quick-report.png");
        built = true;
        Click(*dialog.FindWindow(CQuickReportDlg::IDC_CREATE_AND_CLOSE));
    });
    CQuickReportDlg dialog(app, columns, 10, 33, nullptr);
    dialog.ShowModal();
    ASSERT_TRUE(built);
    const wxString path = reports + "/Tools by category.lst";
    ASSERT_TRUE(wxFileExists(path)) << "the button builds the project and closes the dialog";
    const Project project = ReadProject(path);
    // Grouping by Category also gives the project a filter that leaves out the items without a
    // category.
    EXPECT_EQ(project.root->Property("Filter"), "Asset.Category != \"\"");
    const ProjectObject* table = nullptr;
    // The table is the first sub-item of the report container. The container is found by its type,
    // so the check does not depend on where it stands among the project's objects.
    for (const auto& object : project.root->Member("Objects")->items)
        if (object->type == "ReportContainer")
            table = object->Member("SubItems")->items.at(0).get();
    ASSERT_NE(table, nullptr);
    // One line in the group footer comes from the group totals box, and one in the table's footer
    // from the overall totals box; both were ticked above.
    EXPECT_EQ(table->Member("Lines")->Member("GroupFooter")->items.size(), 1u);
    EXPECT_EQ(table->Member("Lines")->Member("Footer")->items.size(), 1u) << "the totals summary";
    // ShowModal has returned but the dialog object still exists, so its job number can still be
    // asked for and checked as closed.
    EXPECT_FALSE(JobIsOpen(dialog.ReportJob().Job()));
    EXPECT_TRUE(prompts.messages.empty());
}

// The quick report's date stands on one line beside the title, above the column headings, and
// the chosen fields that do not fit across the page are named to the user, not dropped silently.
TEST_F(GeneratorDialogsTest, TheQuickReportKeepsItsDateOnOneLineAndNamesTheFieldsThatDoNotFit) {
    std::vector<wxString> chosenCaptions;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CQuickReportDlg&>(shown);
        ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
        CPrintFieldsListCtrl& chosen = dialog.Fields().Chosen();
        CTextList& available = dialog.Fields().Available();
        // Starts from an empty list, adds every available field and then removes the unwanted
        // ones, so the result does not depend on which columns were chosen by default.
        chosen.DeleteAllItems();
        for (unsigned i = 0; i < available.GetCount(); ++i)
            available.SetSelection(i);
        dialog.Fields().SelectFields();
        // Four fields that the report rows define, in this order.
        const wxString kept[] = {"Asset.Description", "Asset.SerialNum", "Asset.TotalCost", "Asset.Value"};
        // Runs from the last row to the first, because deleting a row moves up the rows after it;
        // going forward would skip the one that slides into the gap.
        for (int row = chosen.GetItemCount() - 1; row >= 0; --row) {
            const CColumnInfo* column = chosen.GetColumn(row);
            // A row may have no column behind it. That is tested first, so the report variable is
            // read only from a real column.
            if (!column || std::find(std::begin(kept), std::end(kept), column->GetReportVariable()) == std::end(kept))
                chosen.DeleteItem(row);
        }
        ASSERT_EQ(dialog.Fields().ChosenCount(), 4);
        // Four wide columns: two fit across a portrait page, the last two do not.
        for (int row = 0; row < 4; ++row) {
            // Cell 0 holds the width and cell 1 the caption. Two columns come to 500 and three to
            // 750, so the test relies on the page's width lying between these in the list's units.
            // The captions run from "Field A" to "Field D", distinct enough to be searched for in
            // the message and in the printed text.
            chosen.SetItem(row, 0, "250");
            chosen.SetItem(row, 1, wxString::Format("Field %c", 'A' + row));
            // Taken back from the list, so the later searches use the text the control really
            // holds.
            chosenCaptions.push_back(chosen.GetItemText(row, 1));
        }
        FocusByClick(Control<wxTextCtrl>(dialog, CQuickReportDlg::IDC_REPORT_NAME));
        TypeText("Wide");
        ASSERT_TRUE(WaitUntil([&] { return Enabled(dialog, CQuickReportDlg::IDC_CREATE_AND_CLOSE); }));
        Click(*dialog.FindWindow(CQuickReportDlg::IDC_CREATE_AND_CLOSE));
    });
    CQuickReportDlg dialog(app, columns, 10, 33, nullptr);
    dialog.ShowModal();
    ASSERT_EQ(chosenCaptions.size(), 4u);
    ASSERT_TRUE(wxFileExists(reports + "/Wide.lst"));
    // All the fields left out are named in a single message, not in one message for each field.
    ASSERT_EQ(prompts.messages.size(), 1u) << prompts.JoinedMessageTexts();
    const wxString told = prompts.messages[0].text;
    EXPECT_FALSE(told.Contains(chosenCaptions[0])) << told;
    EXPECT_FALSE(told.Contains(chosenCaptions[1])) << told;
    EXPECT_TRUE(told.Contains(chosenCaptions[2])) << told;
    EXPECT_TRUE(told.Contains(chosenCaptions[3])) << told;

    // Printed: the date whole on the title's line, the headings of the fields that fit below it.
    testing_support::PdfReportUi ui;
    // The report UI prints into this file instead of showing windows, so the run below goes from
    // start to end without a user.
    ui.file = dir.File("wide.pdf");
    testing_support::WindowlessLabelRunHost host;
    CReportState state;
    CListReportRuns runs{program, host, state};
    runs.RunListReport("Wide.lst", nullptr);
    const std::string text = testing_support::PdfText(ui.file);
    ASSERT_FALSE(text.empty());
    // Formatted without a time, as the text expected on the page. It is turned into UTF-8 because
    // the PDF's text is searched as bytes.
    const std::string date = COleDateTime::GetCurrentTime().Format(COleDateTime::VAR_DATEVALUEONLY).utf8_string();
    const size_t dateAt = text.find(date);
    ASSERT_NE(dateAt, std::string::npos) << "the date in one piece: " << text;
    const size_t lineEnd = text.find('\n', dateAt);
    // Cuts out the whole line around the date. With line breaks at 40 and 70 and the date at 45,
    // it takes 70 - 40 - 1 = 29 characters from 41 on. If no break comes before the date, rfind
    // gives npos; adding 1 wraps to 0 and the length becomes lineEnd, so the first line is handled
    // too.
    const std::string dateLine = text.substr(text.rfind('\n', dateAt) + 1, lineEnd - text.rfind('\n', dateAt) - 1);
    EXPECT_NE(dateLine.find("Page: 1"), std::string::npos) << "the date shares the page number's line: " << text;
    const size_t heading = text.find(chosenCaptions[0].utf8_string());
    ASSERT_NE(heading, std::string::npos) << text;
    EXPECT_GT(heading, lineEnd) << text;
    // Everything between the end of the date's line and the first heading. A date broken over two
    // lines would leave digits here, whatever the date's format.
    const std::string between = text.substr(lineEnd, heading - lineEnd);
    EXPECT_EQ(between.find_first_of("0123456789"), std::string::npos)
        << "no part of the date between its line and the headings: " << text;
    // The last field was named as not fitting, so its heading must be missing from the page as
    // well.
    EXPECT_EQ(text.find(chosenCaptions[3].utf8_string()), std::string::npos) << text;
}

TEST_F(GeneratorDialogsTest,
       ANameOutsideTheReportFolderIsRefusedAndAnExistingProjectReplacedOnlyWhenConfirmed) {
    // Shown without a modal loop, and its handlers are called directly. When such a call returns,
    // its messages have been recorded and its files written or left alone, so nothing needs to be
    // waited for.
    CQuickReportDlg dialog(app, columns, 10, 33, nullptr);
    dialog.Show();
    auto& name = Control<wxTextCtrl>(dialog, CQuickReportDlg::IDC_REPORT_NAME);
    const wxString outside = dir.File("Outside.lst");
    // Seen from the Reports folder this name leads to Outside.lst in its parent, which is the path
    // checked after the call.
    name.SetValue("../Outside");
    dialog.OnCreateAndClose();
    EXPECT_FALSE(wxFileExists(outside)) << "nothing is written beside the report folder";
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(dialog.IsShown()) << "the user can give another name";

    const wxString existing = reports + "/AssetList.lst";
    {
        // The block closes the file before the dialog looks at it, so the text is on disk by then.
        wxFFile file(existing, "w");
        file.Write("shipped layout");
    }
    name.SetValue("AssetList");
    // The answer is queued before the call, because the question is asked and answered inside it.
    prompts.QueueAnswer(IDNO);
    dialog.OnCreateAndClose();
    // The count runs on from the refusal above: one message for the bad name and one question
    // about replacing.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_NE(prompts.messages.back().text.Find("AssetList.lst"), wxNOT_FOUND)
        << prompts.messages.back().text;
    wxString kept;
    wxFFile(existing).ReadAll(&kept);
    EXPECT_EQ(kept, "shipped layout") << "kept when the user says no";

    prompts.QueueAnswer(IDYES);
    dialog.OnCreateAndClose();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_NO_THROW(ReadProject(existing)) << "replaced by the new project when confirmed";
    // This description comes from the generator, so finding it proves that the old text was
    // replaced and not merely left readable.
    EXPECT_EQ(ReadProject(existing).root->Property("ProjectParameters.LL.ProjectDescription.Contents"),
              "User Created Report");
}

TEST_F(GeneratorDialogsTest, DesigningHandsTheDesignerThePreviewBlocksAndClosesTheJobAfterIt) {
    // Declared before the dialogs so that it is still installed when they are destroyed.
    RecordingDesigner designer;
    CQuickReportDlg dialog(app, columns, 10, 33, nullptr);
    dialog.Show();
    Control<wxTextCtrl>(dialog, CQuickReportDlg::IDC_REPORT_NAME).SetValue("Designed");
    dialog.OnCreateAndDesign();
    // Fatal, because every check below reads what the designer recorded when it ran.
    ASSERT_GT(designer.designedJob, 0) << "the designer ran";
    EXPECT_EQ(designer.designedPath, reports + "/Designed.lst");
    EXPECT_NE(designer.previewBlock, 0) << "the designer's preview is served";
    EXPECT_NE(designer.drillDownBlock, 0);
    EXPECT_FALSE(JobIsOpen(designer.designedJob)) << "the designer's job is closed after it";
    EXPECT_TRUE(dialog.IsShown()) << "the dialog stays for another report";
    EXPECT_TRUE(prompts.messages.empty());

    // The wizard's Design... opens the project it has just built, on its job until Close.
    CNewPrintDlg wizard(core, columns, 10, 33, "Home", CNewPrintDlg::Printer(), nullptr);
    wizard.Show();
    wizard.OnDesign();
    EXPECT_EQ(designer.designedPath, reports + "/LastPrintReport.lst");
    EXPECT_TRUE(wxFileExists(designer.designedPath));
    // Unlike the quick report, which closes its job once the designer returns, the wizard keeps
    // the same job for itself, and it is still open here.
    EXPECT_EQ(designer.designedJob, wizard.Job());
    EXPECT_TRUE(JobIsOpen(wizard.Job()));
    // The number is noted before closing, so that the last check asks about the job that was open
    // and not about whatever the dialog reports afterwards.
    const int job = wizard.Job();
    wizard.OnClose();
    EXPECT_FALSE(JobIsOpen(job));
}

TEST_F(GeneratorDialogsTest, TheWizardPrintsTheTypedTitleOnANewJobEachTimeAndClosesTheLastOne) {
    std::vector<std::pair<int, bool>> prints;
    Project printed;
    // Stands in for the real print: it notes the job and the selection flag, and reads the project
    // file at that moment. Both prints write the same file, so after the test `printed` holds the
    // project of the second one.
    CNewPrintDlg::Printer printer = [&](int job, bool selectedOnly) {
        prints.emplace_back(job, selectedOnly);
        printed = ReadProject(reports + "/LastPrintReport.lst");
    };
    bool answered = false;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CNewPrintDlg&>(shown);
        ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
        auto& title = Control<wxTextCtrl>(dialog, CNewPrintDlg::IDC_TITLE);
        EXPECT_EQ(title.GetValue(), "Home") << "the document's title to start with";
        FocusByClick(title);
        // Selects the whole default title, so the typing replaces "Home" instead of adding to it.
        // The apostrophe in the new title makes the later check cover its quoting in a formula.
        PressKey('A', wxMOD_CONTROL);
        TypeText("Bob's items");
        EXPECT_TRUE(WaitUntil([&] { return title.GetValue() == "Bob's items"; })) << title.GetValue();

        // A field chosen by a click on the first available one and on "Select >>".
        CTextList& available = dialog.Fields().Available();
        ASSERT_GT(available.GetCount(), 0u);
        // Empties the chosen list, so that the count of one below can only come from the click on
        // the available field.
        dialog.Fields().Chosen().DeleteAllItems();
        EXPECT_FALSE(Enabled(dialog, CPrintFieldPicker::IDC_SELECT)) << "nothing chosen to add yet";
        testing_support::ClickAt(available, wxPoint(20, 8));
        EXPECT_TRUE(WaitUntil([&] { return Enabled(dialog, CPrintFieldPicker::IDC_SELECT); }));
        Click(*dialog.FindWindow(CPrintFieldPicker::IDC_SELECT));
        EXPECT_TRUE(WaitUntil([&] { return dialog.Fields().ChosenCount() == 1; }));
        const wxString chosen = dialog.Fields().Chosen().GetItemText(0, 1);
        EXPECT_EQ(chosen, available.GetString(0));
        // The same field again adds nothing.
        Click(*dialog.FindWindow(CPrintFieldPicker::IDC_SELECT));
        // Nothing is expected to change, so there is no condition to wait for; the click only has
        // to be handled before the count is read.
        WaitForIdle();
        EXPECT_EQ(dialog.Fields().ChosenCount(), 1);

        Click(*dialog.FindWindow(CNewPrintDlg::IDC_PRINT_SELECTED_ONLY));
        EXPECT_TRUE(WaitUntil(
            [&] { return Control<wxCheckBox>(dialog, CNewPrintDlg::IDC_PRINT_SELECTED_ONLY).GetValue(); }));
        Screenshot(dialog, "new-report-wizard.png");
        Click(*dialog.FindWindow(CNewPrintDlg::IDC_PRINT));
        // Each print is waited for before the next click, so that the two clicks are seen as two
        // separate prints.
        EXPECT_TRUE(WaitUntil([&] { return prints.size() == 1; }));
        Click(*dialog.FindWindow(CNewPrintDlg::IDC_PRINT));
        EXPECT_TRUE(WaitUntil([&] { return prints.size() == 2; })) << "the dialog stays open after a print";
        answered = true;
        Click(*dialog.FindWindow(wxID_CANCEL));
    });
    CNewPrintDlg dialog(core, columns, 10, 33, "Home", printer, nullptr);
    dialog.ShowModal();
    ASSERT_TRUE(answered);
    ASSERT_EQ(prints.size(), 2u);
    // The check box's state reaches the printer as the second argument, after it was ticked in the
    // dialog.
    EXPECT_TRUE(prints[0].second) << "the selected rows only";
    EXPECT_NE(prints[0].first, prints[1].first) << "each print builds on a new job";
    // Job numbers are compared and probed only after the dialog has closed, so these two checks
    // cover both the switch from one job to the next and the final close.
    EXPECT_FALSE(JobIsOpen(prints[0].first)) << "the earlier job was closed before the next opened";
    EXPECT_FALSE(JobIsOpen(prints[1].first)) << "Close closes the last job";
    // In the wizard's project the text object comes second and the table's container first, so
    // these positions must change along with the order in which the generator writes them.
    const ProjectObject& text = *printed.root->Member("Objects")->items.at(1);
    // The title is stored as a formula, so it is compared with the same literal the generator
    // makes and not with the plain typed text.
    EXPECT_EQ(text.Member("Paragraphs")->items.at(0)->Property("Contents"),
              generators::FormulaTextLiteral("Bob's items"));
    const ProjectObject& table =
        *printed.root->Member("Objects")->items.at(0)->Member("SubItems")->items.at(0);
    EXPECT_EQ(table.Member("Lines")->Member("Header")->items.at(0)->Member("Fields")->items.size(), 1u)
        << "the one chosen field";
    EXPECT_TRUE(prompts.messages.empty());
}

// The new-report wizard, too, names the chosen fields that do not fit across the page before it
// prints without them.
TEST_F(GeneratorDialogsTest, TheWizardNamesTheFieldsThatDoNotFitAcrossThePage) {
    std::vector<wxString> chosenCaptions;
    int prints = 0;
    size_t messagesAtPrint = 0;
    CNewPrintDlg::Printer printer = [&](int, bool) {
        ++prints;
        // Notes how many messages had been shown when the print began. The final count alone could
        // not tell whether the user was told before or after it.
        messagesAtPrint = prompts.messages.size();
    };
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<CNewPrintDlg&>(shown);
        ASSERT_TRUE(testing_support::ShowAndActivate(dialog));
        CPrintFieldsListCtrl& chosen = dialog.Fields().Chosen();
        CTextList& available = dialog.Fields().Available();
        chosen.DeleteAllItems();
        // The bound on the list's length keeps the selection valid if fewer than four fields
        // exist; the count check below then stops the steps.
        for (unsigned i = 0; i < 4 && i < available.GetCount(); ++i)
            available.SetSelection(i);
        dialog.Fields().SelectFields();
        ASSERT_EQ(dialog.Fields().ChosenCount(), 4);
        // Four wide columns: two fit across a portrait page, the last two do not.
        for (int row = 0; row < 4; ++row) {
            // Only the widths are changed and the fields keep their own captions. As 500 must fit
            // and 750 must not, the third and fourth columns are the ones left out.
            chosen.SetItem(row, 0, "250");
            chosenCaptions.push_back(chosen.GetItemText(row, 1));
        }
        Click(*dialog.FindWindow(CNewPrintDlg::IDC_PRINT));
        EXPECT_TRUE(WaitUntil([&] { return prints == 1; }));
        Click(*dialog.FindWindow(wxID_CANCEL));
    });
    CNewPrintDlg dialog(core, columns, 10, 33, "Home", printer, nullptr);
    dialog.ShowModal();
    ASSERT_EQ(chosenCaptions.size(), 4u);
    ASSERT_EQ(prints, 1);
    ASSERT_EQ(prompts.messages.size(), 1u) << prompts.JoinedMessageTexts();
    EXPECT_EQ(messagesAtPrint, 1u) << "told before the print";
    const wxString told = prompts.messages[0].text;
    EXPECT_TRUE(told.StartsWith("These fields do not fit across the page")) << told;
    // The captions are real field names here, and one may be part of another, so a full line is
    // searched for, with its indent and both line breaks. The captions that must be present are
    // matched without the closing break, as one of them may end the message.
    EXPECT_FALSE(told.Contains("\n    " + chosenCaptions[0] + "\n")) << told;
    EXPECT_FALSE(told.Contains("\n    " + chosenCaptions[1] + "\n")) << told;
    EXPECT_TRUE(told.Contains("\n    " + chosenCaptions[2])) << told;
    EXPECT_TRUE(told.Contains("\n    " + chosenCaptions[3])) << told;
}

TEST_F(GeneratorDialogsTest, TheFieldListsMoveAndWidenTheChosenFieldsAndCloseStoresThem) {
    // Each call builds a new dialog on the same column store. What a second dialog shows must
    // therefore come from what the first one stored when it closed.
    const auto open = [&] {
        auto dialog =
            std::make_unique<CNewPrintDlg>(core, columns, 10, 33, "Home", CNewPrintDlg::Printer(), nullptr);
        dialog->Show();
        return dialog;
    };
    auto dialog = open();
    CPrintFieldPicker& fields = dialog->Fields();
    CPrintFieldsListCtrl& chosen = fields.Chosen();
    CTextList& available = fields.Available();
    ASSERT_GE(available.GetCount(), 2u);
    chosen.DeleteAllItems();
    // Selections add up in this list: the second call keeps the first, and SelectFields then takes
    // both over in list order.
    available.SetSelection(0);
    available.SetSelection(1);
    fields.SelectFields();
    ASSERT_EQ(fields.ChosenCount(), 2);
    const wxString first = chosen.GetItemText(0, 1), second = chosen.GetItemText(1, 1);
    EXPECT_EQ(first, available.GetString(0));

    // From here the rows are [first, second]; moving row 1 up makes them [second, first].
    chosen.Select(1);
    fields.MoveUp();
    EXPECT_EQ(chosen.GetItemText(0, 1), second);
    EXPECT_EQ(chosen.GetFirstSelected(), 0) << "the moved field stays selected";
    EXPECT_TRUE(Enabled(*dialog, CPrintFieldPicker::IDC_MOVE_DOWN));
    fields.MoveUp(); // the first row stays first
    EXPECT_EQ(chosen.GetItemText(0, 1), second);
    chosen.Select(1);
    chosen.Select(0, false);
    // The selection was changed from code, so the buttons are refreshed by hand before their state
    // is read.
    fields.UpdateButtons();
    EXPECT_FALSE(Enabled(*dialog, CPrintFieldPicker::IDC_MOVE_DOWN)) << "the last row cannot go down";
    chosen.Select(1, false);
    chosen.Select(0);
    // Row 0 is now `second`. Its width is noted before the step, so the result can be compared
    // whatever the field's default width is.
    long width = 0;
    chosen.GetItemText(0, 0).ToLong(&width);
    // The step's sign is the reverse of the width's change: -1 turns a width of 100 into 101.
    fields.WidthStep(-1); // the up arrow widens
    EXPECT_EQ(chosen.GetItemText(0, 0), wxString::Format("%ld", width + 1));

    chosen.Select(0, false);
    chosen.Select(1);
    // Removes `first`, which stands in row 1 since the move. The field left over is the widened
    // one, so its width can be looked for in the store.
    fields.Unselect();
    ASSERT_EQ(fields.ChosenCount(), 1);
    EXPECT_EQ(chosen.GetItemText(0, 1), second);
    dialog->OnClose();
    // The old dialog is destroyed before the store is checked and before the next one is opened.
    dialog.reset();

    // The chosen fields are the list type's columns now, width included.
    CHeaderMgr& headers = columns.GetHeaderMgr();
    // Fatal checks, because the size and the first column are read through this pointer straight
    // away.
    ASSERT_NE(headers.GetColumnArray(33), nullptr);
    ASSERT_EQ(headers.GetColumnArray(33)->size(), 1u);
    EXPECT_EQ(headers.GetColumnAt(33, 0)->GetWidth(), width + 1);
    dialog = open();
    ASSERT_EQ(dialog->Fields().ChosenCount(), 1);
    EXPECT_EQ(dialog->Fields().Chosen().GetItemText(0, 1), second);
    // Closing with no chosen field keeps the stored ones.
    dialog->Fields().Chosen().DeleteAllItems();
    dialog->OnClose();
    // Still one column: an empty list is not written over the stored one, so clearing the list and
    // closing does not lose the user's columns.
    EXPECT_EQ(headers.GetColumnArray(33)->size(), 1u);
}

TEST_F(GeneratorDialogsTest, TheFixedFieldSetsOfferNoFieldToAddOrRemove) {
    // These values take the place of the 33 used in the other tests; the list type passed here
    // decides whether the fields can be changed.
    for (const int fixed : {31, 35}) {
        CNewPrintDlg dialog(core, columns, 10, fixed, "Home", CNewPrintDlg::Printer(), nullptr);
        dialog.Show();
        // Selects and adds through the code as well, since a disabled button alone would not show
        // that SelectFields itself refuses.
        dialog.Fields().Available().SetSelection(0);
        dialog.Fields().SelectFields();
        EXPECT_FALSE(dialog.Fields().Available().IsEnabled()) << fixed;
        EXPECT_FALSE(Enabled(dialog, CPrintFieldPicker::IDC_SELECT)) << fixed;
        EXPECT_FALSE(Enabled(dialog, CPrintFieldPicker::IDC_UNSELECT)) << fixed;
        // Counts after the first attempt, then tries again; an unchanged number shows that the
        // call adds nothing to the set.
        const int rows = dialog.Fields().ChosenCount();
        dialog.Fields().SelectFields();
        EXPECT_EQ(dialog.Fields().ChosenCount(), rows) << fixed;
        dialog.Fields().Chosen().DeleteAllItems(); // nothing is stored for the fixed set
        dialog.OnClose();
    }
}

} // namespace
