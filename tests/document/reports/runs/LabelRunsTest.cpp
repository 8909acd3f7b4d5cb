// The label and card runs on a real data file and real project files of the report folder: the
// project found or chosen, the print options, the printers' records, titles, progress and page
// limit, the preview, the user's cancel and abort, and the barcodes of numbered labels read back
// from the printed file.
#include "document/reports/runs/LabelRuns.h"
#include "core/app/AppCore.h"
#include "domain/reports/jobs/ReportJob.h"
#include "document/reports/runs/LabelCount.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "data/datafile/DaoVariantText.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"
#include "tests/support/PdfTools.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ProjectBuilder.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <deque>
#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using testing_support::PdfPageBarcodes;
using testing_support::PdfPageCount;

// The library's windows as a test answers them.
class ScriptedReportUi : public IReportUi {
public:
    // The library calls whichever object is registered here. The destructor takes the registration
    // back, so the library is not left with a pointer to a destroyed object.
    ScriptedReportUi() { SetReportUi(this); }
    ~ScriptedReportUi() override { SetReportUi(nullptr); }

    // The title is noted before the cancel is played, so optionTitles also counts dialogs that
    // were cancelled. An empty optionTitles means that the run never got as far as the print
    // options.
    int PrintOptionsDialog(int, void*, const wxString& title, PrintChoices& choices) override {
        optionTitles.push_back(title);
        if (cancelOptions)
            return kErrUserAbort;
        choices.target = target;
        choices.file = file;
        choices.printer = "Office";
        choices.port = "usb:1";
        // With lastPage at 0 the limit that came in with the choices stays as it was.
        if (lastPage > 0)
            choices.lastPage = lastPage;
        return kOk;
    }
    int ShowPreview(int, const wxString&, const PreviewPages& pages, void*) override {
        previewPages.push_back(int(pages.size()));
        // The pages are kept because the run deletes the library's preview before it returns to
        // the test.
        lastPreview = pages;
        return kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    int SelectProjectFile(int, void*, const wxString&, int type, wxString& path) override {
        chosenTypes.push_back(type);
        // An empty chosen plays a dialog that ends without a file. The default kErrUserAbort
        // stands for the user's cancel, any other code for a failure that the run has to report.
        if (chosen.empty())
            return selectFailure;
        path = chosen;
        return kOk;
    }
    // False asks for an abort. The call is noted before it is counted: with abortAfter = 2 the
    // first call compares 1 < 2 and goes on, the second compares 2 < 2 and stops. A negative
    // abortAfter never stops the print.
    bool Progress(int, const wxString& text, int percent) override {
        progress.emplace_back(text, percent);
        return abortAfter < 0 || int(progress.size()) < abortAfter;
    }

    wxString target = "PRV", file, chosen;
    int selectFailure = kErrUserAbort;
    bool cancelOptions = false;
    int lastPage = 0;
    int abortAfter = -1;
    std::vector<wxString> optionTitles;
    std::vector<int> chosenTypes, previewPages;
    PreviewPages lastPreview;
    std::vector<std::pair<wxString, int>> progress;
};

// The feed's part: every label shows the record's name or code, and what was asked is noted.
class RecordingDefiner : public ILabelFieldDefiner {
public:
    // Registered and taken back like the windows above, so each test has its own definer with
    // empty records.
    RecordingDefiner() { SetLabelFieldDefiner(this); }
    ~RecordingDefiner() override { SetLabelFieldDefiner(nullptr); }

    // The count shows how often a run declares the design fields, and 0 shows that it ended before
    // it got there. DefineItemLabelFields sets only the description, so nothing in this class
    // changes an item label's barcode from the 12345 given here.
    void DefineLabelDesignFields(int job) override {
        ++designDefinitions;
        DefineField(job, "Asset.Description", "Description");
        DefineTypedField(job, "Asset.BarCode_128", "12345", typecode::kBarcode + 0x0d);
        DefineField(job, "Trovella_Report_Title", "Trovella Report Title");
    }
    // The name comes from the current row of the record set, so records shows which rows the run
    // stood on and in which order.
    void DefineItemLabelFields(int job, CItemsSet& item) override {
        const wxString name = DaoVariantToText(item.GetFieldValue("DescriptiveName"));
        records.push_back(name);
        DefineField(job, "Asset.Description", name);
    }
    // This and the next three only note that they were called; they define no field.
    void DefineVehicleLabelFields(int, CVehicleSet&) override { records.push_back("vehicle"); }
    void DefineLocationLabelFields(int, CLocationTableSet&) override { records.push_back("location"); }
    void DefineCategoryLabelFields(int, CCategoriesSet&) override { records.push_back("category"); }
    void DefineEmployeeLabelFields(int, CEmployeesSet&) override { records.push_back("employee"); }
    // The same code goes into the text, the barcode and records, so a barcode read back from the
    // printed file can be compared with what the run asked for.
    void DefineItemBarcodeLabelFields(int job, const wxString& code) override {
        records.push_back(code);
        DefineField(job, "Asset.Description", code);
        DefineTypedField(job, "Asset.BarCode_128", code, typecode::kBarcode + 0x0d);
    }
    void DefineNoRecordLabelFields(int job) override {
        records.push_back("blank");
        // The entry is added before the number is taken, so the first blank label reads "blank 1".
        // Clearing records starts the numbers again at 1.
        DefineField(job, "Asset.Description", wxString::Format("blank %zu", records.size()));
    }

    int designDefinitions = 0;
    std::vector<wxString> records;
};

class LabelRunsTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        // The folder has to exist before WriteProject writes into it. Saving it as the reports
        // directory lets the runs find projects by their bare file names.
        reports = dir.File("Reports");
        wxMkdir(reports);
        core.SaveReportsDirectory(reports);
    }

    // A label project of the report folder: one text and one barcode on each label of a
    // columns x rows sheet of 90 x 30 mm labels.
    wxString WriteProject(const wxString& name, int columns = 2, int rows = 7, int type = 1) {
        // Type 1 is a label project and type 3 a card project.
        // AStartPrintFailureShowsTheLibraryText passes 3 to get a file of the wrong kind.
        Project project = NewProject(ProjectType(type));
        ProjectObject& root = *project.root;
        root.SetProperty("Label.Columns", wxString::Format("%d", columns));
        root.SetProperty("Label.Rows", wxString::Format("%d", rows));
        // Sizes are in thousandths of a millimetre. With the default 2 x 7 labels the columns end
        // at 10 + 90 + 5 + 90 = 195 mm and the rows at 10 + 7 x 30 + 6 x 5 = 250 mm.
        root.SetProperty("Label.Width", "90000");
        root.SetProperty("Label.Height", "30000");
        root.SetProperty("Label.Margin.Left", "10000");
        root.SetProperty("Label.Margin.Top", "10000");
        root.SetProperty("Label.Gap.Horizontal", "5000");
        root.SetProperty("Label.Gap.Vertical", "5000");
        // The position is relative to the label and not to the sheet: 2 mm from its left edge and
        // 1 mm from its top.
        root.Member("Objects")->items.push_back(report_test::TextObject(2000, 1000, 86000, 6000, "Asset.Description"));
        auto barcode = report_test::PlacedObject("Barcode", 5000, 8000, 80000, 20000);
        barcode->SetProperty("Contents", "Asset.BarCode_128");
        root.Member("Objects")->items.push_back(std::move(barcode));
        const wxString path = reports + "/" + name;
        wxString error;
        EXPECT_TRUE(WriteProjectFile(path, project, error)) << error;
        return path;
    }

    long AddItem(const wxString& name, long location) {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('%s', %ld)", name,
                             location));
        // The new row is found by its name, so each item of a test needs a name of its own.
        return Scalar("SELECT ID FROM Assets WHERE DescriptiveName = '" + name + "'");
    }

    CCollectDoc doc{program};
    wxString reports;
    // Members are destroyed in reverse order: runs goes first, then the host it was given, and
    // only then do the definer and the windows take back their registrations. Keep runs last.
    ScriptedReportUi ui;
    RecordingDefiner definer;
    testing_support::WindowlessLabelRunHost host;
    CLabelCardRuns runs{program, host};
};

// No project is written here, so the fixed name leads to a missing file. The run has to stop with
// its message before it declares fields or asks for print options.
TEST_F(LabelRunsTest, AMissingFixedProjectIsReportedBeforeAnyJob) {
    runs.PrintItemCards("itemdetail.crd");
    EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{"ERROR: " + reports + "/itemdetail.crd Does Not Exist"});
    EXPECT_EQ(definer.designDefinitions, 0);
    EXPECT_TRUE(ui.optionTitles.empty());
}

TEST_F(LabelRunsTest, NumberedBarcodeLabelsReadBackAsPrefixAndNumber) {
    ui.chosen = WriteProject("Numbers.lbl");
    ui.target = "PDF";
    ui.file = dir.File("numbers.pdf");
    runs.PrintBarcodeLabels("AB", 8, 10, "");
    EXPECT_EQ(ui.chosenTypes, std::vector<int>{1});
    EXPECT_EQ(ui.optionTitles, std::vector<wxString>{"Select printing options"});
    EXPECT_EQ(definer.records, (std::vector<wxString>{"AB8", "AB9", "AB10"}));
    // The percent is number x 100 / last, the text names the printer and its port.
    ASSERT_EQ(ui.progress.size(), 3u);
    EXPECT_EQ(ui.progress[0], std::make_pair(wxString("printing on Office usb:1"), 80));
    EXPECT_EQ(ui.progress[2].second, 100);
    std::vector<std::string> codes = PdfPageBarcodes(ui.file);
    // The codes are sorted because their order in the file does not matter here. They sort as
    // text, so "AB10" comes before "AB8".
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"CODE-128:AB10", "CODE-128:AB8", "CODE-128:AB9"}));
    EXPECT_TRUE(prompts.messages.empty());

    definer.records.clear();
    runs.PrintBarcodeLabels("AB", 10, 8, "-X");
    EXPECT_TRUE(definer.records.empty()) << "first above last prints nothing";
}

TEST_F(LabelRunsTest, BlankLabelsGoToThePreviewWhichIsDeletedAfterwards) {
    // One column and two rows make two labels a sheet, so three labels need two pages.
    const wxString project = WriteProject("Blank.lbl", 1, 2);
    ui.chosen = project;
    runs.PrintNumberedLabels(3);
    EXPECT_EQ(definer.records, (std::vector<wxString>{"blank", "blank", "blank"}));
    EXPECT_EQ(ui.previewPages, std::vector<int>{2}) << "three labels on a sheet of two";
    // The library finds a preview by its project path; null means that the run has deleted it.
    EXPECT_EQ(GetPreview(project), nullptr);
    EXPECT_EQ(definer.designDefinitions, 1);

    // The page limit of the print options: no label after the last page.
    definer.records.clear();
    ui.lastPage = 1;
    runs.PrintNumberedLabels(5);
    // records counts labels whose fields were defined, not labels that were printed. Two labels
    // fill page 1, and the fields of the third are defined before the library refuses to print it.
    EXPECT_EQ(definer.records.size(), 3u)
        << "the third label would open page 2: the library refuses it, and the printer stops";
    EXPECT_EQ(ui.previewPages.back(), 1);
}

TEST_F(LabelRunsTest, CancelledDialogsEndTheRunQuietly) {
    ui.chosen.clear(); // the project dialog is cancelled
    runs.PrintNumberedLabels(2);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(ui.optionTitles.empty());

    // Any code other than the user's abort is a real failure and has to reach the user as a
    // message.
    ui.selectFailure = kErrBadParameter;
    runs.PrintNumberedFileCards(2);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{"Error While Printing"});

    prompts.messages.clear();
    // Now the project dialog succeeds and the print options are cancelled instead. Both cancels
    // have to stay silent, and no label may be defined.
    ui.chosen = WriteProject("Cancel.lbl");
    ui.cancelOptions = true;
    runs.PrintNumberedLabels(2);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(definer.records.empty());
}

TEST_F(LabelRunsTest, AStartPrintFailureShowsTheLibraryText) {
    // The file itself is a valid project. It is refused only because its type does not fit a label
    // print, and the message ends with the path of the chosen file.
    ui.chosen = WriteProject("Cards.crd", 1, 1, 3); // a card project chosen for labels
    runs.PrintNumberedLabels(2);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Project file has the wrong format or is defective\r\n\r\n" + ui.chosen);
}

TEST_F(LabelRunsTest, AnAbortInTheProgressBoxEndsThePrint) {
    ui.chosen = WriteProject("Abort.lbl");
    // The second progress call returns false. By then the fields of the second label are defined,
    // so two records are noted, but neither a preview nor a message may follow.
    ui.abortAfter = 2;
    runs.PrintNumberedLabels(5);
    EXPECT_EQ(definer.records.size(), 2u);
    EXPECT_TRUE(ui.previewPages.empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(LabelRunsTest, NodeRunsPrintTheItemsOfTheirNode) {
    AddItem("Lamp", ordinaryLocation);
    AddItem("Chair", ordinaryLocation);
    // This item lies in the deleted location, so it must appear neither in the run over the node
    // nor in the run without one.
    AddItem("Gone", deletedLocation);
    // The run is given this fixed name, so ui.chosen stays empty and no project dialog has to be
    // answered.
    WriteProject("AssetsAlbumView.lbl");
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    host.caption = "Home";
    runs.PrintNodeItemLabels("AssetsAlbumView.lbl", &home);
    std::vector<wxString> printed = definer.records;
    // Sorted because this test checks which items are printed and not their order.
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, (std::vector<wxString>{"Chair", "Lamp"}));
    EXPECT_EQ(definer.designDefinitions, 2) << "this run declares the design fields twice";
    // Counter 1 to n of a total n + 1.
    ASSERT_EQ(ui.progress.size(), 2u);
    // With two items the total is 3, so the whole-number percents are 100 / 3 = 33 and 200 / 3 =
    // 66. This run does not reach 100.
    EXPECT_EQ(ui.progress[0].second, 33);
    EXPECT_EQ(ui.progress[1].second, 66);

    // Without a node, every item outside the deleted and disposed locations.
    definer.records.clear();
    // A null node means all remaining items here, whereas the runs over the selected node do
    // nothing without one.
    runs.PrintNodeItemLabels("AssetsAlbumView.lbl", nullptr);
    EXPECT_EQ(definer.records.size(), 2u);
}

TEST_F(LabelRunsTest, TheStartingPositionLeavesTheSlotsBeforeItEmpty) {
    AddItem("Lamp", ordinaryLocation);
    AddItem("Chair", ordinaryLocation);
    ui.chosen = WriteProject("Position.lbl", 2, 7);
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    runs.OutputLabelsFromPosition(2, 2, &home, CLabelCardRuns::kLabelProject);
    ASSERT_EQ(ui.lastPreview.size(), 1u);
    const std::vector<wxString> texts = ui.lastPreview[0].Texts();
    ASSERT_EQ(texts.size(), 4u) << "two labels, each with its text and its barcode's text";
    // Row 2, column 2 of 90 x 30 mm labels with 10 mm margins and 5 mm gaps; the text sits 2 mm
    // and 1 mm into its label.
    const auto* first = ui.lastPreview[0].FindText(texts[0]);
    // The second column starts one label and one gap further on, 90 + 5 = 95 mm after the margin,
    // so the text is at 107 mm. In the same way the second row puts it at 10 + 35 + 1 = 46 mm.
    // Preview boxes are in millimetres, unlike the project's properties.
    EXPECT_NEAR(first->box.left, 10 + 95 + 2, 1e-6);
    EXPECT_NEAR(first->box.top, 10 + 35 + 1, 1e-6);
}

// The item and the project are there, so the missing node alone ends both runs. It has to happen
// before the project dialog, which is why chosenTypes stays empty.
TEST_F(LabelRunsTest, ARunOverTheSelectedNodeWithoutOneDoesNothing) {
    AddItem("Lamp", ordinaryLocation);
    ui.chosen = WriteProject("Any.lbl");
    runs.OutputNodeLabelsOrCards(nullptr, CLabelCardRuns::kLabelProject);
    runs.OutputLabelsFromPosition(2, 2, nullptr, CLabelCardRuns::kLabelProject);
    EXPECT_TRUE(ui.chosenTypes.empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(LabelRunsTest, LocationBarcodesComeFromTheLocationsInListOrder) {
    Run(wxString::Format("UPDATE BrindleLocations SET LocationBarcode = 'LOC-1' WHERE LocationID = %ld",
                         ordinaryLocation));
    CLocation home("Home", "", 0, "", "LOC-1", ordinaryLocation);
    CLocation deleted("Deleted Items", "", 666, "", "", deletedLocation);
    // The IDs keep the order of the list passed in, and the text is compared exactly, with its two
    // spaces after IN.
    EXPECT_EQ(CLabelCardRuns::LocationBarcodeSQL({&deleted, &home}),
              wxString::Format("SELECT LocationBarcode FROM BrindleLocations WHERE LocationID IN  (%ld,%ld)",
                               deletedLocation, ordinaryLocation));
    ui.chosen = WriteProject("Locations.lbl");
    runs.PrintLocationBarcodeLabels({&deleted, &home});
    // The deleted location is in the query too, but without a barcode it gives no label.
    EXPECT_EQ(definer.records, std::vector<wxString>{"LOC-1"});

    // Locations without barcodes still run the print, with no label.
    definer.records.clear();
    runs.PrintLocationBarcodeLabels({&deleted});
    EXPECT_EQ(ui.chosenTypes.size(), 2u);
    EXPECT_TRUE(definer.records.empty());
    // One preview came from each of the two runs, so the one without labels was shown as well.
    EXPECT_EQ(ui.previewPages.size(), 2u);

    const size_t chosenBefore = ui.chosenTypes.size();
    runs.PrintLocationBarcodeLabels({});
    EXPECT_EQ(ui.chosenTypes.size(), chosenBefore) << "an empty list ends the run at once";
}

// The selected rows of a list view over the item record set.
class Selection : public ILabelRowSelection {
public:
    // The set is held by reference and must outlive the selection. The rows are copied into the
    // object.
    explicit Selection(CItemsSet& set, std::vector<int> rows) : set_(set), rows_(std::move(rows)) {}
    CDisplayRecord* Recordset() override { return &set_; }
    int SelectedCount() override { return int(rows_.size()); }
    // Returns the first listed row above the given one, so the rows have to be listed in ascending
    // order. {0, 2} gives 0 after -1, then 2 after 0, then -1 for the end; {2, 0} would give 2 and
    // then -1, and row 0 would be lost.
    int NextSelected(int after) override {
        for (int row : rows_)
            if (row > after)
                return row;
        return -1;
    }
    // Each call is noted in order, so a test can see that drawing was switched off first and on
    // again at the end.
    void SetRedraw(bool on) override { redraw.push_back(on); }
    void Refresh() override { ++refreshes; }
    std::vector<bool> redraw;
    int refreshes = 0;

private:
    CItemsSet& set_;
    std::vector<int> rows_;
};

TEST_F(LabelRunsTest, SelectedRowsPrintInOrderAndTheViewIsRestored) {
    AddItem("Alpha", ordinaryLocation);
    AddItem("Beta", ordinaryLocation);
    AddItem("Gamma", ordinaryLocation);
    CItemsSet set(Db());
    CCollectDoc::OpenListRecordset(set, doc.BuildItemListSQL(nullptr, set, false, nullptr, false, nullptr));
    std::vector<wxString> names;
    // The names are read in the order of the set itself, so the test need not assume how the list
    // is sorted.
    for (; !set.IsEOF(); set.MoveNext())
        names.push_back(DaoVariantToText(set.GetFieldValue("DescriptiveName")));
    ASSERT_EQ(names.size(), 3u);
    // The loop above left the set at its end. Row 1 lies between the selected rows 0 and 2, so
    // finding the set there after the run shows that the position was put back and not just left
    // where printing stopped.
    set.SetAbsolutePosition(1);
    Selection rows(set, {0, 2});
    ui.chosen = WriteProject("Rows.lbl");
    host.caption = "Home";
    runs.OutputLabelsUsing(rows, nullptr);
    EXPECT_EQ(definer.records, (std::vector<wxString>{names[0], names[2]}));
    EXPECT_EQ(set.GetAbsolutePosition(), 1);
    EXPECT_EQ(rows.redraw, (std::vector<bool>{false, true}));
    EXPECT_EQ(rows.refreshes, 1);

    // An abort restores the view too.
    definer.records.clear();
    // The progress list still holds the entries of the first run. A limit of 1 stops the very next
    // call however many entries there are, so exactly one label is defined.
    ui.abortAfter = 1;
    Selection again(set, {0, 1, 2});
    runs.OutputLabelsUsing(again, nullptr);
    EXPECT_EQ(definer.records.size(), 1u);
    EXPECT_EQ(set.GetAbsolutePosition(), 1);
    EXPECT_EQ(again.redraw, (std::vector<bool>{false, true}));
}

// Leading spaces and a sign are accepted and reading ends at the first character that is no digit:
// "12abc" gives 12 and " 1 2" gives 1. Text that does not start with a number gives 0, the same as
// an empty field, so a caller cannot tell the two apart.
TEST(LabelCount, ReadsTheCountAsTyped) {
    const std::pair<const char*, long> cases[] = {
        {"", 0},   {"0", 0},   {"12", 12}, {"12abc", 12}, {"   7", 7},
        {"+3", 3}, {"-4", -4}, {"x5", 0},  {" 1 2", 1},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(ReadLabelCount(text), count) << '"' << text << '"';
}

TEST(ReportJob, PathsAndErrorTexts) {
    EXPECT_EQ(reportruns::GetReportPath("/r", "a.lbl"), "/r/a.lbl");
    // A slash is added only when the folder does not end in one. An empty folder still gets it,
    // which makes the name a path from the root.
    EXPECT_EQ(reportruns::GetReportPath("/r/", "a.lbl"), "/r/a.lbl");
    EXPECT_EQ(reportruns::GetReportPath("", "a.lbl"), "/a.lbl");
    // A code without a text of its own falls back to a general line with its number, while -99 and
    // -23 have their own wording. In each case a blank line and the project path follow.
    EXPECT_EQ(reportruns::ReportErrorText(-7, "/r/a.lbl"), "Error Printing Report: Error -7\r\n\r\n/r/a.lbl");
    EXPECT_EQ(reportruns::ReportErrorText(-99, "/p"), "The user aborted the print\r\n\r\n/p");
    EXPECT_TRUE(
        reportruns::ReportErrorText(-23, "/p").StartsWith("One of the expresssions used has an error."));
    EXPECT_TRUE(reportruns::ReportErrorText(-23, "/p").EndsWith("to the current name\r\n\r\n/p"));
}

} // namespace
