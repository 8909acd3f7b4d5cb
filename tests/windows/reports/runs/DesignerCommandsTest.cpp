// The six designer commands: each opens the designer on the right project, kind and title, with
// the first record of the project's kind as the sample values (list projects) or the label and
// card fields (labels and cards), in the report folder as the working folder for the commands
// that change it, and leaves the folder, the frame's current job and the job's options as it
// found them.
#include "document/reports/runs/DesignerCommands.h"
#include "core/app/AppCore.h"
#include "domain/reports/jobs/AdoReportPath.h"
#include "domain/reports/jobs/ReportThreads.h"
#include "document/reports/runs/ListReportRuns.h"

#include "data/datafile/DisplayRecord.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/reportlib/designer/DesignerWindow.h"
#include "platform/reportlib/designer/ReportDesigner.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ProjectBuilder.h"
#include "tests/support/gui/UiInput.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

namespace {

using namespace reportlib;
using reportruns::ReportRecordKind;

// What the library's designer was asked to show.
struct DesignerCall {
    int job = 0;
    wxString title;
    int type = 0;
    wxString path;
    wxString workingFolder;
    intptr_t previewBlock = 0, previewBlockToo = 0, drillDownBlock = 0, textBlock = 0;
    int currentJob = 0;
    JobContents contents;
    // The value of a variable or field the job declared; "<none>" when it has none.
    wxString Value(const wxString& name) const {
        for (const auto* values : {&contents.variables, &contents.fields})
            for (const JobValue& value : *values)
                if (value.name == name)
                    return value.text;
        return "<none>";
    }
};

// The library's windows: the designer recorded (and, when asked, the real designer shown), the
// project chosen from a queue.
class DesignerUi : public IReportUi {
public:
    explicit DesignerUi(const CReportState& state) : state_(state) { SetReportUi(this); }
    ~DesignerUi() override { SetReportUi(nullptr); }
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices&) override { return kErrUserAbort; }
    int ShowPreview(int, const wxString&, const PreviewPages&, void*) override { return kOk; }
    int RunDesigner(int job, void* window, const wxString& title, int type, const wxString& path) override {
        DesignerCall call;
        call.job = job;
        call.title = title;
        call.type = type;
        call.path = path;
        call.workingFolder = wxGetCwd();
        GetOption(job, 141, call.previewBlock);
        GetOption(job, 143, call.previewBlockToo);
        GetOption(job, 162, call.drillDownBlock);
        GetOption(job, 237, call.textBlock);
        call.currentJob = state_.currentJob;
        GetJobContents(job, call.contents);
        calls.push_back(call);
        if (showDesigner)
            return reportdesigner::RunReportDesignerForJob(job, static_cast<wxWindow*>(window), title, type,
                                                           path);
        return designerResult;
    }
    int SelectProjectFile(int, void*, const wxString&, int type, wxString& path) override {
        chosenTypes.push_back(type);
        if (projects.empty())
            return kErrUserAbort;
        path = projects.front();
        projects.erase(projects.begin());
        return kOk;
    }
    std::vector<DesignerCall> calls;
    std::vector<int> chosenTypes;
    std::vector<wxString> projects;
    bool showDesigner = false;
    int designerResult = kOk;

private:
    const CReportState& state_;
};

// Whether a second program could lock the whole file for writing now: what the last connection
// to close does before it folds the log into the file and removes the -wal and -shm files.
// The second program is a child process that only opens the file and asks for the lock.
bool ASecondProgramCouldLockTheFile(const wxString& path) {
    const std::string native = path.utf8_string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            ::_exit(2);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::_exit(::fcntl(fd, F_SETLK, &lock) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the second program opens the file";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Host : public IDesignerCommandHost {
public:
    void* ParentWindow() override { return nullptr; }
    wxString CaptionText() override { return {}; }
    int CurrentListType() override { return 0; }
};

class DesignerCommandsTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        reports = dir.File("Reports");
        wxMkdir(reports);
        core.SaveReportsDirectory(reports); // the folder is the app's even when no settings hive takes it
        before = wxGetCwd();
        Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel) VALUES (7, 2019, "
            "'Volvo', "
            "'V70')");
        Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel) VALUES (8, 2021, "
            "'Saab', "
            "'93')");
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('Walnut cabinet', %ld)",
            ordinaryLocation));
        // The main window's report threads answer the designer's real-data preview.
        threads = std::make_unique<reportruns::CReportThreads>(app);
        state.threads = threads.get();
    }
    void TearDown() override {
        state.threads = nullptr;
        threads.reset();
        testing_support::ProgramDataFileTest::TearDown();
    }
    // A list project of the record kind that shows one name in a text object.
    wxString ListProject(const wxString& file, const wxString& kind, const wxString& shown) {
        Project project = NewProject(ProjectType::List);
        project.kind = kind;
        project.root->Member("Objects")->items.push_back(report_test::TextObject(10000, 10000, 90000, 10000, shown));
        wxString error;
        EXPECT_TRUE(WriteProjectFile(reports + "/" + file, project, error)) << error;
        return reports + "/" + file;
    }
    void ExpectCleanedUp(const DesignerCall& call) {
        EXPECT_EQ(wxGetCwd(), before) << "the working folder is as it was";
        EXPECT_EQ(state.currentJob, 0) << "the frame has no current report job";
        intptr_t value = 0;
        EXPECT_EQ(GetOption(call.job, 141, value), kErrBadJob) << "the job is closed";
    }

    wxString reports, before;
    std::unique_ptr<reportruns::CReportThreads> threads;
    CReportState state;
    DesignerUi ui{state};
    Host host;
    CDesignerCommands commands{program, host, state};
};

TEST(DesignerRecordKind, TheFirstMatchingPrefixOfTheProjectInfoDecides) {
    const std::pair<const char*, ReportRecordKind> cases[] = {
        {"Vehicle", ReportRecordKind::Vehicle},
        {"Employees", ReportRecordKind::Employee}, // only the first eight characters count
        {"employee", ReportRecordKind::Asset},     // case counts
        {"Manufacturer list", ReportRecordKind::Manufacturer},
        {"Customer", ReportRecordKind::Customer},
        {"Dealers", ReportRecordKind::Dealer},
        {"Insurer", ReportRecordKind::Insurer},
        {"Locations", ReportRecordKind::Location},
        {"Category", ReportRecordKind::Category},
        {"Asset", ReportRecordKind::Asset},
        {"", ReportRecordKind::Asset},
        {"Veh", ReportRecordKind::Asset},
    };
    for (const auto& [info, kind] : cases)
        EXPECT_EQ(reportruns::RecordKindOfProjectInfo(info), kind) << info;
}

TEST_F(DesignerCommandsTest, EditReportOnAVehicleProjectShowsTheFirstVehicle) {
    const wxString project = ListProject("Vehicles.lst", "Vehicle", "Vehicle.Title");
    ui.projects.push_back(project);
    ui.showDesigner = true;
    bool shownFirstVehicle = false;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& designer = dynamic_cast<reportdesigner::DesignerWindow&>(shown);
        for (const auto& page : designer.Print().pages)
            shownFirstVehicle = shownFirstVehicle || page.FindText("2019 Volvo V70");
        EXPECT_TRUE(designer.GetTitle().StartsWith("Stowly Report Designer")) << designer.GetTitle();
        testing_support::WaitForIdle();
        testing_support::SaveClientAreaPng(designer, "designer-vehicles.png");
        testing_support::Click(*designer.FindWindow(wxID_CLOSE));
    });
    commands.OnEditReport();
    ASSERT_EQ(ui.calls.size(), 1u);
    const DesignerCall& call = ui.calls[0];
    EXPECT_TRUE(shownFirstVehicle) << "the designer draws the first vehicle's title";
    EXPECT_EQ(ui.chosenTypes, std::vector<int>{0x8002});
    EXPECT_EQ(call.title, "Stowly Report Designer");
    EXPECT_EQ(call.type, 2);
    EXPECT_EQ(call.path, project);
    EXPECT_EQ(call.Value("Vehicle.Title"), "2019 Volvo V70");
    EXPECT_EQ(wxFileName::DirName(call.workingFolder).GetPath(), wxFileName::DirName(reports).GetPath());
    EXPECT_EQ(call.previewBlock, reinterpret_cast<intptr_t>(&threads->PreviewBlock()));
    EXPECT_EQ(call.previewBlockToo, call.previewBlock);
    EXPECT_EQ(call.drillDownBlock, reinterpret_cast<intptr_t>(&state.drillDown));
    EXPECT_EQ(call.textBlock, reinterpret_cast<intptr_t>(&state.textBlock));
    EXPECT_EQ(call.currentJob, call.job) << "the designer's job is the frame's current job while it runs";
    ExpectCleanedUp(call);
}

TEST_F(DesignerCommandsTest, EditReportDeclaresTheKindTheProjectNamesAndEndsSilentlyOnCancel) {
    ui.projects = {ListProject("Staff.lst", "Employees", "Employee.LastName"),
                   ListProject("Things.lst", "Asset", "Asset.Description")};
    Run("INSERT INTO Employees (EmployeeID, LastName, FirstName) VALUES (3, 'Smith', 'Ann')");
    commands.OnEditReport();
    commands.OnEditReport();
    ASSERT_EQ(ui.calls.size(), 2u);
    EXPECT_EQ(ui.calls[0].Value("Employee.LastName"), "Smith") << "the employee table's first row";
    EXPECT_EQ(ui.calls[1].Value("Asset.Description"), "Walnut cabinet") << "the first item";
    EXPECT_EQ(ui.calls[1].contents.tables.front().first, "LLStaticTable");

    // A cancelled choice opens no designer and changes nothing.
    prompts.messages.clear();
    commands.OnEditReport();
    EXPECT_EQ(ui.calls.size(), 2u);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(wxGetCwd(), before);
    EXPECT_EQ(state.currentJob, 0);
}

// The designer's preview tab of a list project prints the project as it stands with every row of
// the data file, where the layout shows the first row's samples only; an unsaved change is in it.
TEST_F(DesignerCommandsTest, TheListDesignersPreviewShowsTheDataFilesRows) {
    for (const char* name : {"Brass lamp", "Oak table"})
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('%s', %ld)", name,
                             ordinaryLocation));
    const wxString path = report_test::WriteItemTableProject(reports + "/Rows.lst", "'row ' + Asset.Description");
    ASSERT_FALSE(path.empty());
    ui.projects.push_back(path);
    ui.showDesigner = true;

    const auto shows = [](const PreviewPages& pages, const wxString& text) {
        for (const auto& page : pages)
            if (page.FindText(text))
                return true;
        return false;
    };
    bool samplesOnly = false, dataRows = false, unsavedChangePrinted = false;
    wxString status;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& designer = dynamic_cast<reportdesigner::DesignerWindow&>(shown);
        samplesOnly = shows(designer.Print().pages, "row Walnut cabinet") &&
                      !shows(designer.Print().pages, "row Oak table");
        // An unsaved change: a text on the page, which the preview must print too.
        testing_support::Click(*designer.FindWindow(reportdesigner::ID_ADD_TEXT));
        testing_support::WaitForIdle();
        wxNotebook& book = *designer.Book();
        const wxRect tab = testing_support::ScreenRectOfTab(book, 1);
        testing_support::ClickAt(book, book.ScreenToClient(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
        dataRows = testing_support::WaitUntil([&] { return designer.PreviewShowsDataRows(); });
        const PreviewPages& pages = designer.PreviewPagesShown();
        dataRows = dataRows && shows(pages, "row Walnut cabinet") && shows(pages, "row Brass lamp") &&
                   shows(pages, "row Oak table");
        // The added text prints "Text".
        unsavedChangePrinted = designer.Document().IsModified() && shows(pages, "Text");
        status = static_cast<wxStaticText*>(designer.FindWindow("designer.status"))->GetLabel();
        testing_support::WaitForIdle();
        testing_support::SaveClientAreaPng(designer, "designer-data-preview.png");
        // Closing without saving.
        prompts.QueueAnswer(IDNO);
        testing_support::Click(*designer.FindWindow(wxID_CLOSE));
    });
    commands.OnEditReport();
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_TRUE(samplesOnly) << "the layout draws the first row's samples only";
    EXPECT_TRUE(dataRows) << "the preview prints every item of the data file";
    EXPECT_TRUE(unsavedChangePrinted) << "the preview prints the project as it stands";
    EXPECT_EQ(status, "1 page(s) with the data file's rows");
    EXPECT_EQ(threads->PreviewBlock().threadJob, 0) << "the preview's print has ended";
    wxArrayString left;
    wxDir::GetAllFiles(reports, &left, "~*");
    EXPECT_TRUE(left.empty()) << "the copy the preview printed is gone";
    ExpectCleanedUp(ui.calls[0]);
}

// The designer's sample rows and its preview read the data file through connections of their
// own; none of them may drop the lock the program holds on the file while it runs.
TEST_F(DesignerCommandsTest, TheDataFileStaysLockedWhileAndAfterTheDesignerIsOpen) {
    const wxString path = report_test::WriteItemTableProject(reports + "/Rows.lst", "'row ' + Asset.Description");
    ASSERT_FALSE(path.empty());
    ui.projects.push_back(path);
    ui.showDesigner = true;
    ASSERT_FALSE(ASecondProgramCouldLockTheFile(DataFile())) << "the open data file is locked";
    bool refusedWhileOpen = false, refusedAfterPreview = false;
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& designer = dynamic_cast<reportdesigner::DesignerWindow&>(shown);
        testing_support::WaitForIdle();
        refusedWhileOpen = !ASecondProgramCouldLockTheFile(DataFile());
        // The preview page prints the data file's rows through the report threads.
        wxNotebook& book = *designer.Book();
        const wxRect tab = testing_support::ScreenRectOfTab(book, 1);
        testing_support::ClickAt(book, book.ScreenToClient(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
        testing_support::WaitUntil([&] { return designer.PreviewShowsDataRows(); });
        refusedAfterPreview = !ASecondProgramCouldLockTheFile(DataFile());
        testing_support::SaveClientAreaPng(designer, "designer-with-the-data-file-locked.png");
        testing_support::Click(*designer.FindWindow(wxID_CLOSE));
    });
    commands.OnEditReport();
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_TRUE(refusedWhileOpen) << "a second program is refused while the designer is open";
    EXPECT_TRUE(refusedAfterPreview) << "and after its preview read the data file";
    EXPECT_FALSE(ASecondProgramCouldLockTheFile(DataFile())) << "and after the designer closed";
    // What the program writes now is seen by another reader at once.
    Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('Late lamp', %ld)",
                         ordinaryLocation));
    testing_support::RawFile other(DataFile());
    EXPECT_EQ(other.Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Late lamp'"), 1);
}

TEST_F(DesignerCommandsTest, CreateNewReportSavesIntoTheReportFolder) {
    ui.showDesigner = true;
    prompts.QueuePath("Cabinets");
    testing_support::WhenModalDialogShown([&](wxDialog& shown) {
        auto& designer = dynamic_cast<reportdesigner::DesignerWindow&>(shown);
        testing_support::Click(*designer.FindWindow(reportdesigner::ID_ADD_TEXT));
        testing_support::WaitForIdle();
        testing_support::PressKey('S', wxMOD_CONTROL);
        testing_support::Click(*designer.FindWindow(wxID_CLOSE));
    });
    commands.OnCreateNewReport();
    ASSERT_EQ(ui.calls.size(), 1u);
    const DesignerCall& call = ui.calls[0];
    EXPECT_EQ(call.title, "Designer");
    EXPECT_EQ(call.type, 0x802);
    EXPECT_EQ(call.path, "");
    EXPECT_EQ(call.Value("Asset.Description"), "Walnut cabinet");
    EXPECT_TRUE(wxFileExists(reports + "/Cabinets.lst")) << "the new project is in the report folder";
    ExpectCleanedUp(call);
}

TEST_F(DesignerCommandsTest, LabelAndCardDesignersGetTheFieldsAndTheirKinds) {
    commands.OnCreateLabels();
    commands.DesignNewFileCard();
    ui.projects = {reports + "/Shelf.lbl", reports + "/Item.crd"};
    commands.OnEditLabels();
    commands.EditFileCards();
    ASSERT_EQ(ui.calls.size(), 4u);
    const int types[] = {0x801, 0x803, 1, 3};
    const char* paths[] = {"", "", "Shelf.lbl", "Item.crd"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ui.calls[i].type, types[i]);
        EXPECT_EQ(ui.calls[i].title, "Designer");
        EXPECT_TRUE(wxString(paths[i]).empty() ? ui.calls[i].path.empty()
                                               : ui.calls[i].path.EndsWith(paths[i]));
        EXPECT_FALSE(ui.calls[i].contents.fields.empty()) << "the label and card fields with their samples";
        EXPECT_EQ(ui.calls[i].previewBlock, 0) << "no real-data preview for labels and cards";
        intptr_t value = 0;
        EXPECT_EQ(GetOption(ui.calls[i].job, 0, value), kErrBadJob);
    }
    EXPECT_EQ(ui.chosenTypes, (std::vector<int>{0x8001, 0x8003}));
    // The create commands run in the report folder, the edit commands where they were started.
    EXPECT_EQ(wxFileName::DirName(ui.calls[0].workingFolder).GetPath(),
              wxFileName::DirName(reports).GetPath());
    EXPECT_EQ(ui.calls[2].workingFolder, before);
    EXPECT_EQ(wxGetCwd(), before);
}

TEST_F(DesignerCommandsTest, AFailedDesignerIsToldAndCleanedUp) {
    ui.designerResult = kErrBadParameter;
    commands.OnCreateNewReport();
    ASSERT_EQ(ui.calls.size(), 1u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Error by calling LlDefineLayout");
    ExpectCleanedUp(ui.calls[0]);
}

} // namespace
