// The report commands and the report projects that ship with the program, on a data file made
// by the program: every shipped project prints to PDF through the run its commands use, and
// every command id reaches, from each place, the run and the project its table names, down to
// the project the report engine prints.
#include "document/reports/runs/ReportCommands.h"
#include "core/app/AppCore.h"
#include "document/reports/runs/FeedLabelFields.h"
#include "document/reports/runs/ReportDateFields.h"
#include "document/reports/runs/ReportRunSet.h"

#include "domain/navigation/LocationNodes.h"
#include "platform/reportlib/ReportLib.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CompanySet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LookupApp.h"
#include "tests/support/PdfTools.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ReportsDataFileTest.h"
#include "tests/support/reports/WindowlessLabelRunHost.h"

#include <gtest/gtest.h>
#include <map>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using namespace report_commands;

// The windows of the engine: the print options answer with the test's target; a preview records
// the project it shows.
class ScriptedReportUi : public IReportUi {
public:
    // Registers the object as the engine's window for its lifetime; the destructor takes it out
    // again, so the engine is not left with a dangling pointer.
    ScriptedReportUi() { SetReportUi(this); }
    ~ScriptedReportUi() override { SetReportUi(nullptr); }
    // Never cancels. The target alone decides whether a run ends in ShowPreview or in a file.
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices& choices) override {
        choices.target = target;
        choices.file = file;
        return kOk;
    }
    // Keeps the bare file name without its folder, so the entries can be compared directly with
    // the project names in the expected table.
    int ShowPreview(int, const wxString& path, const PreviewPages&, void*) override {
        previewed.push_back(wxFileName(path).GetFullName());
        return kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    // Answers as a cancelled selection, so a run reaches the engine in these tests only if its
    // command names a project itself.
    int SelectProjectFile(int, void*, const wxString&, int, wxString&) override { return kErrUserAbort; }

    // Starts with the preview, because the command tests check which project was shown. The test
    // of the shipped projects changes it to PDF to read the printed text.
    wxString target = "PRV", file;
    std::vector<wxString> previewed;
};

// A list whose record set holds the rows of a statement, all of them selected.
template <class Set> class Rows : public IReportListRows, public ILabelRowSelection {
public:
    Rows(CDaoDatabase* db, const wxString& sql) : set(db) { set.Open(dbOpenDynaset, sql, dbSeeChanges); }
    CDisplayRecord* Recordset() override { return &set; }
    int ItemCount() override { return Count(); }
    int SelectedCount() override { return Count(); }
    // Treats all rows as selected: with three rows the walk from -1 gives 0, 1, 2 and then -1. It
    // counts anew on each call, which also moves the record set.
    int NextSelected(int after) override { return after + 1 < Count() ? after + 1 : -1; }
    void SetRedraw(bool) override {}
    void Refresh() override {}

    Set set;

private:
    // Goes to the last record to get a full count and then to the first, not back to where the set
    // was. After ItemCount, SelectedCount or NextSelected the first row is therefore current, and
    // a caller must position the set again before it reads a row.
    int Count() {
        // An empty set has no record to move to, so both moves have to be avoided.
        if (set.IsEOF() && set.IsBOF())
            return 0;
        set.MoveLast();
        const int count = set.GetRecordCount();
        set.MoveFirst();
        return count;
    }
};

// The runs as the commands reach them: each call is written down with its project, then the
// real run prints it.
class RecordingRuns : public IReportRuns {
public:
    // Sits between the commands and the real runs and holds only a reference, so the wrapped run
    // set must outlive it. Each method writes its entry before it passes the call on, so a call is
    // on record even if the run then prints nothing.
    explicit RecordingRuns(CReportRunSet& runs) : real(runs) {}
    void RunListReport(const wxString& p, const wxString* t) override {
        Note("L", p, t);
        real.RunListReport(p, t);
    }
    void RunNodeReport(const wxString& p, CCoinCollObject* n, const wxString* t) override {
        // A run without a node gets a code of its own, because some menu commands use the node run
        // with a null node. "N- Expenses.lst" from the menu and "N Expenses.lst" from a node are
        // thereby told apart.
        Note(n ? "N" : "N-", p, t);
        real.RunNodeReport(p, n, t);
    }
    void RunListReportOnView(const wxString& p, IReportListRows& v) override {
        Note("V", p);
        real.RunListReportOnView(p, v);
    }
    void RunReportForDateRange(const wxString& p, const ReportDateField& f) override {
        Note("D", p);
        real.RunReportForDateRange(p, f);
    }
    void RunNotebookDateRangeReport(const wxString& p, const ReportDateField& f) override {
        Note("DN", p);
        real.RunNotebookDateRangeReport(p, f);
    }
    void RunDateRangeReportForNode(const wxString& p, CCoinCollObject* n, const ReportDateField& f) override {
        // The node itself is not recorded, here or in the card and label runs for a node; only the
        // kind of run and the project are.
        Note("DNode", p);
        real.RunDateRangeReportForNode(p, n, f);
    }
    void PrintItemCards(const wxString& p) override {
        Note("item cards", p);
        real.PrintItemCards(p);
    }
    void PrintLocationCards(const wxString& p) override {
        Note("location cards", p);
        real.PrintLocationCards(p);
    }
    void PrintVehicleCards(const wxString& p) override {
        Note("vehicle cards", p);
        real.PrintVehicleCards(p);
    }
    void PrintCategoryCards(const wxString& p) override {
        Note("category cards", p);
        real.PrintCategoryCards(p);
    }
    void PrintNodeItemCards(const wxString& p, CCoinCollObject* n) override {
        Note("NC", p);
        real.PrintNodeItemCards(p, n);
    }
    void PrintNodeItemLabels(const wxString& p, CCoinCollObject* n) override {
        Note("NL", p);
        real.PrintNodeItemLabels(p, n);
    }
    void PrintListRowCards(const wxString& p, ILabelRowSelection& r) override {
        Note("VC", p);
        real.PrintListRowCards(p, r);
    }
    void SetReportDateRange(const COleDateTime& start, const COleDateTime& end) override {
        // Counted apart from the calls, because setting dates prints nothing. The expected call
        // lists can then name the print runs alone, while the cancel test can still see whether
        // the dates were touched.
        ++dateRanges;
        real.SetReportDateRange(start, end);
    }

    // Builds the text that the expected table is compared with: code, project and, if one was
    // passed, the type. A node run of AssetInsuranceInfo.lst with the disposals type becomes "N
    // AssetInsuranceInfo.lst Disposals". Changing this format means changing the whole table.
    void Note(const wxString& run, const wxString& project, const wxString* type = nullptr) {
        calls.push_back(run + " " + project + (type ? " " + *type : wxString()));
    }

    CReportRunSet& real;
    std::vector<wxString> calls;
    int dateRanges = 0;
};

// Answers the date dialogs with fixed values. The choices are filled in even when answer is false,
// so a command that ignored the cancel would go on with usable dates and be noticed by its
// recorded call or date range.
class ScriptedDialogs : public IReportDialogs {
public:
    bool AskNotebookDates(const wxString& caption, bool yearBack, COleDateTime& start,
                          COleDateTime& end) override {
        captions.push_back(caption);
        start = COleDateTime(2021, 1, 1, 0, 0, 0);
        end = COleDateTime(2021, 12, 31, 0, 0, 0);
        return answer;
    }
    // Plays both forms of the dialog. With notebookItems set it names a notebook project and a
    // notebook date column; otherwise it names an item project with an item date. The project
    // given is the plain one, and fitting its name to the date column is left to the command.
    bool AskDateRange(DateRangeChoice& choice) override {
        choice.start = COleDateTime(2021, 1, 1, 0, 0, 0);
        choice.end = COleDateTime(2021, 12, 31, 0, 0, 0);
        choice.notebookItems = notebookItems;
        choice.project = notebookItems ? "Maintenance.lst" : "AssetWarrantyInfo.lst";
        choice.field = notebookItems ? &report_dates::NotebookReportDateFields()[1]
                                     : &report_dates::AssetReportDateFields()[1];
        return answer;
    }
    bool AskAuditDue(CCoinCollObject*, DueChoice& choice) override {
        // The range has no start, only an end, unlike the full year that the other two dialogs
        // return.
        choice.start = COleDateTime::Null();
        choice.end = COleDateTime(2021, 6, 1, 0, 0, 0);
        choice.project = "AuditChecklist.lst";
        choice.field = &report_dates::AuditDueDateField();
        return answer;
    }
    bool answer = true;
    bool notebookItems = false;
    std::vector<wxString> captions;
};

// Copies the shipped projects into the report folder of a new data file and adds one record for
// each kind of card or label. The tests either print the projects through the runs directly, or
// send command ids through a recording layer to the same runs.
class ReportCommandsTest : public testing_support::ReportsDataFileTest {
protected:
    void SetUp() override {
        testing_support::ReportsDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        // The registration points to a member of this fixture, so TearDown has to remove it before
        // the fixture is destroyed.
        SetLabelFieldDefiner(&fields);
        // Every shipped project, as the setup program installs them.
        wxDir shipped(STOWLY_SHIPPED_REPORTS_DIR);
        // Stops here if the folder cannot be opened; otherwise the list of projects would be empty
        // and the loop over it would check nothing.
        ASSERT_TRUE(shipped.IsOpened());
        wxString name;
        for (bool more = shipped.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
             more = shipped.GetNext(&name)) {
            // Each project keeps its own name, because the runs look it up by that name in the
            // report folder.
            ASSERT_TRUE(wxCopyFile(wxString(STOWLY_SHIPPED_REPORTS_DIR) + "/" + name, reports + "/" + name));
            projects.push_back(name);
        }
        // A directory listing has no fixed order. Sorting makes the projects print in the same
        // sequence on each machine.
        std::sort(projects.begin(), projects.end());
        // One record of each kind the cards and labels print.
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, [Date Purchased]) "
                             "VALUES ('Lamp', %ld, #3/1/2021#)",
                             ordinaryLocation));
        // These records are what the print test looks for: the vehicle card must show "Transit"
        // and the badge "Miller".
        Run("INSERT INTO Categories (CategoryName) VALUES ('Lighting')");
        Run("INSERT INTO Vehicles (VehicleMake, VehicleModel) VALUES ('Ford', 'Transit')");
        Run("INSERT INTO Employees (LastName, FirstName) VALUES ('Miller', 'Ann')");
        prompts.messages.clear();
    }
    void TearDown() override {
        // Done before the base class takes the data file down, so that no label run can reach the
        // definer from then on.
        SetLabelFieldDefiner(nullptr);
        testing_support::ProgramDataFileTest::TearDown();
    }

    // The item list's statement (its lookup joins), every item.
    wxString ItemSelect() {
        // The set is never opened; it serves only to build the statement.
        CItemsSet probe(Db());
        return probe.GetSelectSQL(false);
    }
    std::vector<wxString> projects;
    ScriptedReportUi ui;
    CFeedLabelFieldDefiner fields;
    testing_support::WindowlessLabelRunHost host;
    CReportState state;
    // Declared last because it takes references to host and state, which have to exist before it
    // and outlive it.
    CReportRunSet runs{program, host, state};
};

// Prints each project through the run that suits its kind and looks for one typical text in the
// PDF. A project counts as good only if the run brings up no message, writes its file and shows
// that text.
TEST_F(ReportCommandsTest, EveryShippedProjectPrintsToPdfOnAFreshDataFile) {
    // Every name the commands, the parameter dialogs and the runs ask for is there.
    ASSERT_GE(projects.size(), 120u);
    ui.target = "PDF";
    // The company record, as the program's start-up reads it: the return-address labels print it.
    ASSERT_TRUE(AfxGetLookupApp()->GetCompanyInfo()->Load());
    Rows<CEmployeesSet> employees(Db(), EmployeesSelectSQL());
    for (const wxString& project : projects) {
        SCOPED_TRACE(project.utf8_string());
        // Each project prints to a file of its own, so a run that writes nothing cannot be covered
        // by an earlier PDF.
        ui.file = dir.File(wxFileName(project).GetName() + ".pdf");
        prompts.messages.clear();
        const wxString extension = wxFileName(project).GetExt();
        // The run is chosen by extension, but the three cards for locations, vehicles and
        // categories and the employee badge are picked out by name. They must come before the
        // general branches, which would print them with item records.
        if (extension == "lst") {
            runs.RunListReport(project, nullptr);
        } else if (project == "LocationDetail.crd") {
            runs.PrintLocationCards(project);
        } else if (project == "VehicleDetail.crd") {
            runs.PrintVehicleCards(project);
        } else if (project == "CategoryDetail.crd") {
            runs.PrintCategoryCards(project);
        } else if (extension == "crd") {
            runs.PrintItemCards(project);
        } else if (project == "EmployeeBadge.lbl") {
            // The host is shared by all projects in the loop, so the list type is changed for the
            // badge run only and put back right after it.
            host.listType = 14;
            runs.Labels().OutputLabelsUsing(employees, &project);
            host.listType = 0;
        } else {
            // With a null node the remaining labels are not tied to a place in the tree.
            runs.PrintNodeItemLabels(project, nullptr);
        }
        // Comparing with an empty list, where a plain count would do, makes a failure print the
        // text of the message.
        EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{});
        // Fatal, because the text of a missing PDF cannot be read. The whole test ends at the
        // first project that writes no file.
        ASSERT_TRUE(wxFileExists(ui.file));
        const std::string text = testing_support::PdfText(ui.file);
        // What the first page shows: a list its own file name, a card or label its record.
        std::string shown = "Lamp";
        // AssetList.lst, for example, must show "AssetList" somewhere in its text. The label and
        // card names below are exceptions to the default, which is the one item of the fixture.
        if (extension == "lst")
            shown = wxFileName(project).GetName().utf8_string();
        else if (project == "VehicleDetail.crd")
            shown = "Transit";
        else if (project == "EmployeeBadge.lbl")
            shown = "Miller";
        else if (project == "ReturnAddress.lbl")
            shown = ">> Company Name <<"; // the new data file's company
        else if (project == "LocationDetail.crd" || project == "CategoryDetail.crd")
            shown = "Detail";
        EXPECT_NE(text.find(shown), std::string::npos) << text;
    }
}

// What each place does with each command, as the command tables have it: the run's code and the
// project; "-" where the place does not handle the id.
struct Expected {
    int id;
    // The same id can lead to a different run or project from each place, hence one column for
    // each. The text must match what RecordingRuns::Note builds, letter for letter, including the
    // case of the file name.
    const char *menu, *node, *list;
};
// Codes: L menu list run, N node run, V list-view run, "... Disposals" the type text passed,
// NC/NL node cards and labels, VC list-row cards, D/DN/DNode the date-range runs.
const Expected kExpected[] = {
    {32944, "L AssetList.lst", "N AssetList.lst", "V AssetList.lst"},
    {33213, "L CostByLocationAndRoomImage.lst", "N CostByLocationAndRoomImage.lst",
     "V CostByLocationAndRoomImage.lst"},
    {33151, "L AssetListMultiLine.lst", "N AssetListMultiLine.lst", "V AssetListMultiLine.lst"},
    {32911, "L InsuranceReport.lst", "N InsuranceReport.lst", "V InsuranceReport.lst"},
    {32953, "L ExpiringLeases.lst", "N ExpiringLeases.lst", "V ExpiringLeases.lst"},
    {32920, "item cards itemdetail.crd", "NC itemdetail.crd", "VC itemdetail.crd"},
    {33125, "item cards itemdetail1image.crd", "NC itemdetail1image.crd", "VC itemdetail1image.crd"},
    {33187, "item cards ItemDetail16Image.crd", "NC ItemDetail16Image.crd", "VC ItemDetail16Image.crd"},
    {33030, "L AssetWarrantyInfo.lst", "N AssetWarrantyInfo.lst", "V AssetWarrantyInfo.lst"},
    // From a node the insurance information includes the disposed items, from the menu not.
    {33076, "L AssetInsuranceInfo.lst", "N AssetInsuranceInfo.lst Disposals", "V AssetInsuranceInfo.lst"},
    {33031, "L AssetLeasingInfo.lst", "N AssetLeasingInfo.lst", "V AssetLeasingInfo.lst"},
    {32895, "L AssetsAlbumPage.lst", "N AssetsAlbumPage.lst", "V AssetsAlbumPage.lst"},
    {33012, "N- AssetsByLocation.lst", "N AssetsByLocation.lst", "V AssetsByLocation.lst"},
    {32948, "L AssetsByLocationAndRoom.lst", "N AssetsByLocationAndRoom.lst",
     "V AssetsByLocationAndRoom.lst"},
    {33212, "L InsuranceReportByLocationAndRoom.lst", "N InsuranceReportByLocationAndRoom.lst",
     "V InsuranceReportByLocationAndRoom.lst"},
    {33108, "L AssetsByLocationAndRoomWithBeneficiary.lst", "N AssetsByLocationAndRoomWithBeneficiary.lst",
     "V AssetsByLocationAndRoomWithBeneficiary.lst"},
    {33017, "L AssetsByLocationAndCategory.lst", "N AssetsByLocationAndCategory.lst", "-"},
    {32887, "L AssetsByCategory.lst", "N AssetsByCategory.lst", "V AssetsByCategory.lst"},
    {32946, "L AssetsByVendor.lst", "N AssetsByVendor.lst", "V AssetsByVendor.lst"},
    {33034, "L AssetsByManufacturer.lst", "N AssetsByManufacturer.lst", "V AssetsByManufacturer.lst"},
    {32952, "L AssetsByBeneficiary.lst", "N AssetsByBeneficiary.lst", "V AssetsByBeneficiary.lst"},
    {33225, "L AssetsByStatus.lst", "N AssetsByStatus.lst", "V AssetsByStatus.lst"},
    {33226, "L AssetsByAuthor.lst", "N AssetsByAuthor.lst", "V AssetsByAuthor.lst"},
    {33083, "D AssetWarrantyInfo.lst", "DNode AssetWarrantyInfo.lst", "D AssetWarrantyInfo.lst"},
    {33157, "L AllLocations.lst", "-", "-"},
    {33158, "N- LocationsWithNotebookItemsGrouped.lst", "N LocationsWithNotebookItemsGrouped.lst", "-"},
    {33166, "N- LocationsWithNotebookItems.lst", "N LocationsWithNotebookItems.lst", "-"},
    {33174, "location cards LocationDetail.crd", "-", "-"},
    {33159, "L AllVehicles.lst", "-", "-"},
    {33160, "N- VehiclesAndExpenses.lst", "N VehiclesAndExpenses.lst", "-"},
    {33163, "L VehiclesAndAssets.lst", "-", "-"},
    {33165, "N- VehiclesAndNotebookChronological.lst", "N VehiclesAndNotebookChronological.lst", "-"},
    {33164, "N- VehiclesAndNotebook.lst", "N VehiclesAndNotebook.lst", "-"},
    {33173, "vehicle cards VehicleDetail.crd", "-", "-"},
    {33177, "L VehiclesByLocation.lst", "-", "-"},
    {33161, "L AllCategories.lst", "-", "-"},
    {33162, "N- CategoriesWithNotebookItems.lst", "N CategoriesWithNotebookItems.lst", "-"},
    {33175, "category cards CategoryDetail.crd", "-", "-"},
    {32961, "N- Expenses.lst", "N Expenses.lst", "V Expenses.lst"},
    {32962, "N- Maintenance.lst", "N Maintenance.lst", "V Maintenance.lst"},
    {32965, "N- AssetListWithNotebookItems.lst", "N AssetListWithNotebookItems.lst",
     "V AssetListWithNotebookItems.lst"},
    {32966, "N- AssetPurchases.lst", "N AssetPurchases.lst", "V AssetPurchases.lst"},
    {33107, "L Chart-PurchasesByMonthYear.lst", "N Chart-PurchasesByMonthYear.lst",
     "V Chart-PurchasesByMonthYear.lst"},
    {33006, "N- Reminders.lst", "N Reminders.lst", "V Reminders.lst"},
    {33007, "N- CompletedTasks.lst", "N CompletedTasks.lst", "V CompletedTasks.lst"},
    {33184, "N- AssetListWithAttachments.lst", "N AssetListWithAttachments.lst",
     "V AssetListWithAttachments.lst"},
    {32955, "L AssetsByPicture.lst", "N AssetsByPicture.lst", "V AssetsByPicture.lst"},
    // From the item list the beneficiary album prints the plain album.
    {33150, "L AssetsByPictureBeneficiary.lst", "N AssetsByPictureBeneficiary.lst", "V AssetsByPicture.lst"},
    {33002, "L AssetsByLocationAndRoomImage.lst", "N AssetsByLocationAndRoomImage.lst",
     "V AssetsByLocationAndRoomImage.lst"},
    {33003, "L AssetsByCategoryImage.lst", "N AssetsByCategoryImage.lst", "V AssetsByCategoryImage.lst"},
    {33013, "N- AssetsByLocationImage.lst", "N AssetsByLocationImage.lst", "-"},
    {33004, "L AssetsByEmployee.lst", "N AssetsByEmployee.lst", "V AssetsByEmployee.lst"},
    {33016, "L AssetsByLocation.lst", "N AssetsByLocation.lst", "-"},
    {33025, "L AssetsCheckedOutToCustomer.lst", "N AssetsCheckedOutToCustomer.lst", "-"},
    {33027, "L AssetsCheckedOutCustomerByDueDate.lst", "N AssetsCheckedOutCustomerByDueDate.lst", "-"},
    {33032, "L EmployeesByDept.lst", "-", "-"},
    {33033, "L EmployeesByManager.lst", "-", "-"},
    {33035, "L AssetsCheckedOutCustomerDueToday.lst", "N AssetsCheckedOutCustomerDueToday.lst", "-"},
    {33036, "L AssetsCheckedOutCustomerPastDue.lst", "N AssetsCheckedOutCustomerPastDue.lst", "-"},
    {33040, "L AssetsCheckedOutToEmployee.lst", "N AssetsCheckedOutToEmployee.lst", "-"},
    {33044, "L AssetsCheckedOutEmployeeByDueDate.lst", "N AssetsCheckedOutEmployeeByDueDate.lst", "-"},
    {33045, "L AssetsCheckedOutEmployeeDueToday.lst", "N AssetsCheckedOutEmployeeDueToday.lst", "-"},
    {33046, "L AssetsCheckedOutEmployeePastDue.lst", "N AssetsCheckedOutEmployeePastDue.lst", "-"},
    {33048, "L AssetsBySection.lst", "N AssetsBySection.lst", "V AssetsBySection.lst"},
    {33061, "L AssetListFinancial.lst", "N AssetListFinancial.lst", "V AssetListFinancial.lst"},
    {33062, "L AssetsByInvoice.lst", "N AssetsByInvoice.lst", "V AssetsByInvoice.lst"},
    {33063, "L AssetsByAccountCode.lst", "N AssetsByAccountCode.lst", "V AssetsByAccountCode.lst"},
    {33065, "N- AssetMovement.lst", "N AssetMovement.lst", "V AssetMovement.lst"},
    {33066, "N- AssetStatusChanges.lst", "N AssetStatusChanges.lst", "V AssetStatusChanges.lst"},
    {33067, "N- AssetAssignmentChanges.lst", "N AssetAssignmentChanges.lst", "V AssetAssignmentChanges.lst"},
    {33069, "L AuditChecklist.lst", "N AuditChecklist.lst", "V AuditChecklist.lst"},
    {33071, "L AssetDisposalReport.lst Disposals", "N AssetDisposalReport.lst Disposals", "-"},
    {33072, "L AssetDisposalsByYear.lst Disposals", "N AssetDisposalsByYear.lst Disposals", "-"},
    {33075, "L AssetListWithBarcodes.lst", "N AssetListWithBarcodes.lst", "V AssetListWithBarcodes.lst"},
    {33085, "L AssetsCheckedOut.lst", "N AssetsCheckedOut.lst", "V AssetsCheckedOut.lst"},
    {33097, "L AssetsByVehicle.lst", "-", "-"},
    {33130, "D AuditChecklist.lst", "DNode AuditChecklist.lst", "-"},
    {33140, "L PhysicalInventoryChecklist.lst", "N PhysicalInventoryChecklist.lst",
     "V PhysicalInventoryChecklist.lst"},
    {33142, "L AssetsByCondition.lst", "N AssetsByCondition.lst", "V AssetsByCondition.lst"},
    {33153, "L AllLocations.lst", "-", "-"},
    {33176, "L LocationAndRoomImages.lst", "-", "-"},
    {33214, "N- AssetsByLocationDescription.lst", "N AssetsByLocationDescription.lst", "-"},
    {32945, "-", "N AssetsByCategory.lst", "V AssetsByCategory.lst"},
    {32947, "-", "NL AssetsAlbumView.lbl", "-"},
    {33121, "-", "NC itemdetail4image.crd", "VC itemdetail4image.crd"},
    {33123, "-", "NC itemdetail1image.crd", "VC itemdetail1image.crd"},
    {33127, "item cards itemdetail4image.crd", "NC itemdetail4image.crd", "VC itemdetail4image.crd"},
    {33128, "-", "-", "VC itemdetail.crd"},
};

// Sends each id from the menu, from a node and from the item list. The call goes through the
// command table to the recorder, on to the real run, and ends in the preview window, so a wrong
// entry shows either in the recorded call or in the project previewed.
TEST_F(ReportCommandsTest, EveryCommandReachesItsRunAndTheEnginePrintsItsProject) {
    RecordingRuns recording(runs);
    ScriptedDialogs dialogs;
    CReportCommands commands(recording, dialogs);
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    Rows<CItemsSet> list(Db(), ItemSelect());
    // A command added to the table without a row in kExpected fails here, as does a row left over
    // for a removed command.
    EXPECT_EQ(report_commands::Table().size(), std::size(kExpected));

    for (const Expected& expected : kExpected) {
        // Runs one id from one place. The three records are cleared first, so that what is
        // compared below comes from this command alone.
        const auto check = [&](const char* place, const char* want, const std::function<bool()>& run) {
            SCOPED_TRACE(wxString::Format("%d from the %s", expected.id, place).utf8_string());
            recording.calls.clear();
            ui.previewed.clear();
            prompts.messages.clear();
            const bool handled = run();
            // An id that the place does not handle must return false and also start no run at all.
            if (wxString(want) == "-") {
                EXPECT_FALSE(handled);
                EXPECT_TRUE(recording.calls.empty());
                return;
            }
            EXPECT_TRUE(handled);
            // Compares the whole list, so a command that starts its run twice fails as well.
            EXPECT_EQ(recording.calls, std::vector<wxString>{want});
            // The engine printed that very project of the report folder.
            wxString printed;
            // The project is the one word with a dot in it, wherever it stands: both "item cards
            // itemdetail.crd" and "L AssetDisposalReport.lst Disposals" give the file name.
            for (const wxString& word : wxSplit(want, ' '))
                if (word.Contains("."))
                    printed = word;
            // The recorder knows only the name that the command passed on. This checks what the
            // engine really opened, and that it showed it once.
            EXPECT_EQ(ui.previewed, std::vector<wxString>{printed});
            EXPECT_EQ(prompts.MessageTexts(), std::vector<wxString>{});
        };
        check("menu", expected.menu, [&] { return commands.RunMenuCommand(expected.id); });
        check("node", expected.node, [&] { return commands.RunReportCommand(expected.id, &home); });
        // The list is passed twice because it plays two parts: the rows for a list report and the
        // selection for the cards.
        check("list", expected.list, [&] { return commands.RunListReportCommand(expected.id, list, list); });
    }
}

TEST_F(ReportCommandsTest, NotebookCommandsAskTheirCaptionAndCancelPrintsNothing) {
    RecordingRuns recording(runs);
    ScriptedDialogs dialogs;
    CReportCommands commands(recording, dialogs);
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    Rows<CItemsSet> list(Db(), ItemSelect());
    // The same two ids are sent from the node and from the list, in turn, because the caption of
    // the dialog depends on the place as well as on the command. The order of the calls is the
    // order of the captions expected below.
    commands.RunReportCommand(32961, &home);
    commands.RunListReportCommand(32961, list, list);
    commands.RunReportCommand(33066, &home);
    commands.RunListReportCommand(33066, list, list);
    EXPECT_EQ(dialogs.captions, (std::vector<wxString>{"Expenses Report Settings", "Expenses Report",
                                                       "Asset Status Changes Report Settings", ""}));
    // "Assets With Attachments" asks nothing from a node.
    commands.RunReportCommand(33184, &home);
    // Still the four captions from before, so no dialog was opened for this command.
    EXPECT_EQ(dialogs.captions.size(), 4u);

    dialogs.answer = false;
    // The confirmed commands above have filled both records, so they are emptied before the
    // cancelled ones run.
    recording.calls.clear();
    recording.dateRanges = 0;
    // One id for each of the three dialogs: the notebook dates, the general date range and the
    // audit due date.
    for (int id : {32961, 33083, 33130})
        commands.RunReportCommand(id, &home);
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_EQ(recording.dateRanges, 0) << "a cancelled dialog leaves the report dates alone";
}

TEST_F(ReportCommandsTest, NotebookItemsBetweenDatesPrintTheHistoryProjectOfTheDateColumn) {
    RecordingRuns recording(runs);
    ScriptedDialogs dialogs;
    dialogs.notebookItems = true;
    CReportCommands commands(recording, dialogs);
    CLocation home("Home", "", 0, "", "", ordinaryLocation);
    // The dialog answers Maintenance.lst with the second notebook date column. From the menu and
    // from the node alike, the project passed on must be the variant for that column, while the
    // kind of run still differs by place.
    commands.RunMenuCommand(33083);
    commands.RunReportCommand(33083, &home);
    EXPECT_EQ(recording.calls,
              (std::vector<wxString>{"DN MaintenanceDueDate.lst", "DNode MaintenanceDueDate.lst"}));
    // Shows that the derived name is more than a text: a project of that name exists in the report
    // folder and the engine opens it.
    EXPECT_EQ(ui.previewed, (std::vector<wxString>{"MaintenanceDueDate.lst", "MaintenanceDueDate.lst"}));
}

TEST_F(ReportCommandsTest, HistoryProjectNamesFollowTheDateColumn) {
    // The column's name is put between the project's name and its extension: Expenses.lst with the
    // completion date becomes ExpensesCompletionDate.lst. The item date is the exception and
    // leaves the name alone.
    const struct {
        const char* project;
        const ReportDateField* field;
        const char* expected;
    } cases[] = {
        {"Maintenance.lst", &report_dates::NotebookReportDateFields()[1], "MaintenanceDueDate.lst"},
        {"Expenses.lst", &report_dates::NotebookReportDateFields()[2], "ExpensesCompletionDate.lst"},
        {"AssetMovement.lst", &report_dates::HistoryDateField(), "AssetMovement.lst"}, // Item Date keeps it
        {"Expenses.lst", &report_dates::NotebookReportDateFields()[3], "ExpensesInvoiceDate.lst"},
    };
    // Only the name is worked out here, with no run and no file, so a failure points to the naming
    // rule itself.
    for (const auto& c : cases)
        EXPECT_EQ(report_dates::HistoryProjectName(c.project, *c.field), c.expected) << c.project;
}

} // namespace
