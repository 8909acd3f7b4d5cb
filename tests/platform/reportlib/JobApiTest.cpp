// The job calls of the report library: handles, options, the dictionary of defined values and its
// is-used answers, the start of a print and its failures, threads.
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace reportlib;
using namespace report_test;
using testing_support::PdfText;
using testing_support::TempDir;

// A list project with a title and one table whose data line shows the given names.
wxString WriteProject(const TempDir& dir, const wxString& file, const std::vector<wxString>& cells,
                      const wxString& filter = {}) {
    // The project is built on a job of its own that is closed again before the path is returned.
    // Callers get a file on disk and no open handle, and must open jobs themselves to print it.
    // The names in cells are defined on that job alone, so a test can later print the file from a
    // job that lacks one of them.
    const wxString path = dir.File(file);
    const int job = OpenJobWithModel(cells);
    EXPECT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
    Dom dom(job);
    dom.TextObject("Trovella_Report_Title", 10000, 5000, 150000, 10000);
    // Without a filter the property is left unset, which is not the same as setting an empty
    // expression.
    if (!filter.empty())
        dom.Set(dom.Root(), "Filter", filter);
    const int table = dom.Table("Asset");
    const int data = dom.Line(table, "Data", "Data Line 1");
    for (const wxString& cell : cells)
        dom.Cell(data, cell);
    // Saving comes before closing, since callers read the project back from the path. The checks
    // are EXPECT because the ASSERT macros return without a value and do not compile in a function
    // that returns one. A failed step is reported, yet the path is still handed back.
    EXPECT_EQ(ProjectSave(job, nullptr), kOk);
    EXPECT_EQ(ProjectClose(job), kOk);
    CloseJob(job);
    return path;
}

// Each call is wrapped to take just the job number, with its other arguments filled in, so one
// loop can run the whole table. StartPrint gets a path that should not exist: a missing project
// gives kErrProjectFormat on a live job, so kErrBadJob here shows that the job is looked up before
// the file.
TEST(ReportJob, CallsOnANullClosedOrUnknownJobAnswerAnError) {
    // This number has belonged to a real job, unlike 0 and 987654 below, so it covers the handle a
    // caller keeps after closing.
    const int closed = OpenJob(-1);
    ASSERT_GT(closed, 0);
    ASSERT_EQ(CloseJob(closed), kOk);
    wchar_t buffer[64];
    int handle = 0;
    // The lambdas that need an output argument capture buffer and handle by reference, so both
    // have to be declared before the table and outlive it.
    const std::vector<std::pair<const char*, std::function<int(int)>>> calls = {
        {"close-job", [](int j) { return CloseJob(j); }},
        {"set-option", [](int j) { return SetOption(j, 100, 1); }},
        {"set-string-option", [](int j) { return SetStringOption(j, 12, "cmll27ex.llx"); }},
        {"abort-print", [](int j) { return AbortPrint(j); }},
        {"define-variable", [](int j) { return DefineVariable(j, "Asset.Value", "1"); }},
        {"define-typed-field",
         [](int j) { return DefineTypedField(j, "Start_Date", "20240101", 0x4000007); }},
        {"is-variable-used", [](int j) { return IsVariableUsed(j, "Asset.Value"); }},
        {"is-field-used", [](int j) { return IsFieldUsed(j, "Asset*"); }},
        {"declare-table", [](int j) { return DeclareTable(j, "Asset", ""); }},
        {"start-print", [](int j) { return StartPrint(j, 2, "/tmp/none.lst", 0x800, 0, nullptr, "t"); }},
        {"print", [](int j) { return Print(j); }},
        {"print-fields", [](int j) { return PrintFields(j); }},
        {"end-fields", [](int j) { return EndFields(j); }},
        {"end-print", [](int j) { return EndPrint(j, 0); }},
        {"get-current-page", [](int j) { return GetCurrentPage(j); }},
        {"get-current-table", [&](int j) { return GetCurrentTable(j, buffer, 64, 0); }},
        {"set-progress", [](int j) { return SetProgress(j, "Printing report...", 10); }},
        {"print-options-dialog",
         [](int j) { return PrintOptionsDialog(j, nullptr, "Select printing options"); }},
        {"run-designer", [](int j) { return RunDesigner(j, nullptr, "Designer", 2, "/tmp/x.lst"); }},
        {"project-open", [](int j) { return ProjectOpen(j, 2, "/tmp/x.lst", 0x50000000); }},
        {"project-get-root", [&](int j) { return ProjectGetRoot(j, handle); }},
        {"show-preview", [](int j) { return ShowPreview(j, "/tmp/x.lst", "", nullptr); }},
    };
    // Three numbers times 22 calls make 66 checks. The name and the job are streamed into the
    // message because a bare mismatch of codes would not tell which of them failed.
    for (const int job : {0, closed, 987654}) {
        for (const auto& [name, call] : calls)
            EXPECT_EQ(call(job), kErrBadJob) << name << " on job " << job;
    }
}

// A number that came back for a new job would let a caller with a stale handle change somebody
// else's job. The test therefore asks for a greater number, then checks that the old one is still
// refused while the new one is open.
TEST(ReportJob, IdsAreNeverGivenTwice) {
    const int first = OpenJob(-1);
    ASSERT_EQ(CloseJob(first), kOk);
    const int second = OpenJob(-1);
    EXPECT_GT(second, first);
    EXPECT_EQ(SetOption(first, 100, 1), kErrBadJob) << "a stale id stays unknown";
    EXPECT_EQ(SetOption(second, 100, 1), kOk);
    // The value is read back through the second job, so the refused call on the first one is shown
    // next to one that really stored something.
    intptr_t value = 0;
    EXPECT_EQ(GetOption(second, 100, value), kOk);
    EXPECT_EQ(value, 1);
    CloseJob(second);
}

// Before a project is loaded the job cannot tell which names matter, so the answer is 1 even for
// names that were never defined. After StartPrint the answer comes from the project: a name counts
// when the project mentions it, whether or not the job defines it.
TEST(ReportJob, EveryNameIsUsedUntilAProjectIsLoaded) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Used.lst", {"Asset.Value", "Asset.Made Of"});
    const int job = OpenJobWithModel({"Asset.Value", "Asset.Made Of", "Asset.Made", "Asset.Room"});
    // Defined on the job but absent from the project, so it has to turn from used to not used once
    // the project is loaded.
    DefineVariable(job, "Vehicle.Make", "");
    for (const char* name : {"Asset.Value", "Asset.Anything", "Vehicle*", "X"})
        EXPECT_EQ(IsVariableUsed(job, name), 1) << name;
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, "All Assets"), kOk);
    // The project uses "Asset.Value", "Asset.Made Of" and the title. A plain name must match in
    // full, so "Asset.Made" gives 0 although a used name begins with it. A name ending in a star
    // matches by its beginning, so "Asset.M*" gives 1 through "Asset.Made Of", and "Vehicle*"
    // finds nothing.
    struct Case {
        const char* name;
        int used;
    } cases[] = {
        {"Asset.Value", 1}, {"Asset.Made Of", 1}, {"Asset.Made", 0},
        {"Asset.Room", 0},  {"Asset*", 1},        {"Asset.M*", 1},
        {"Vehicle*", 0},    {"Vehicle.Make", 0},  {"Trovella_Report_Title", 1},
        {"Asset.Vaule", 0}, // as long as a used name
    };
    // Both calls are asked for the same names and must agree: how a name was defined on the job
    // makes no difference to the answer.
    for (const Case& c : cases) {
        EXPECT_EQ(IsVariableUsed(job, c.name), c.used) << c.name;
        EXPECT_EQ(IsFieldUsed(job, c.name), c.used) << c.name;
    }
    EXPECT_EQ(EndPrint(job, 0), kOk);
    CloseJob(job);
}

// Two kinds of depth are tested: objects inside objects in the project file, and expressions. The
// first is refused when the file is read, the second when the print starts. Both have to come back
// as ordinary error codes, however deep the input is.
TEST(ReportJob, ProjectsAndFormulasNestedTooDeeplyAreRefusedWithTheEngineCodes) {
    TempDir dir;
    // Objects inside objects, 30,000 levels and a few under the limit.
    const auto nestedProject = [&](const wxString& file, int levels) {
        // With levels = 3 this writes two opening Text objects, the inner Project object, two
        // closing pairs of braces and the brace of the file itself. The loops start at 1 because
        // the innermost object is a level too, so levels = 1 gives just the Project object as the
        // root.
        std::ofstream out(dir.File(file).utf8_string());
        out << R"({"format": "stowly-report", "version": 1, "type": "list", "root": )";
        for (int i = 1; i < levels; ++i)
            out << R"({"type": "Text", "members": {"Inner": )";
        out << R"({"type": "Project"})";
        for (int i = 1; i < levels; ++i)
            out << "}}";
        out << "}";
        // The stream is a local object, so it is flushed and closed when the lambda returns,
        // before anybody reads the file.
        return dir.File(file);
    };
    const wxString deep = nestedProject("Deep.lst", 30000);
    const wxString shallow = nestedProject("Shallow.lst", 200);
    Project project;
    wxString error;
    // The text of the error is checked as well, since a file that was merely malformed would also
    // be refused. The 200-level file passes although its braces nest 400 deep (1 + 2 * 199 + 1),
    // so the limit counts objects and not braces.
    EXPECT_FALSE(ReadProjectFile(deep, project, error));
    EXPECT_TRUE(error.Contains("nested more than 256 levels deep")) << error;
    EXPECT_TRUE(ReadProjectFile(shallow, project, error)) << error;

    // The brackets are balanced and the comparison inside is valid, so the depth is the one thing
    // to refuse. Writing the project succeeds all the same: the filter is judged at StartPrint,
    // not at ProjectSave.
    const wxString deepFilter = WriteProject(dir, "DeepFilter.lst", {"Asset.Value"},
                                             wxString('(', 30000) + "Asset.Value > 0" + wxString(')', 30000));
    // No bracket at all here: 20,001 comparisons joined by 20,000 ANDs. A limit that counted just
    // brackets would let this chain through.
    const wxString deepChain = WriteProject(
        dir, "DeepChain.lst", {"Asset.Value"}, "Asset.Value > 0" + [] {
            wxString chain;
            for (int i = 0; i < 20000; ++i)
                chain += " AND Asset.Value > 0";
            return chain;
        }());
    const int job = OpenJobWithModel({"Asset.Value"});
    wchar_t kind[64];
    // One job serves all four calls. A refused StartPrint leaves nothing to end, so the next start
    // needs no EndPrint before it.
    EXPECT_EQ(StartPrint(job, 2, deep, 0x800, 0, nullptr, ""), kErrProjectFormat);
    EXPECT_EQ(GetProjectInfo(job, deep, kProjectInfoKind, kind, 64), kErrProjectFormat);
    EXPECT_EQ(StartPrint(job, 2, deepFilter, 0x800, 0, nullptr, ""), kErrExpression);
    EXPECT_EQ(StartPrint(job, 2, deepChain, 0x800, 0, nullptr, ""), kErrExpression);
    CloseJob(job);
}

// Refused starts come first and the good one last, all on the same job, which shows that a failure
// does not leave the job half started. A missing file, a broken file and a file of another project
// type share one code, while an undefined name has a code of its own.
TEST(ReportJob, StartPrintRefusesBadProjects) {
    TempDir dir;
    const wxString good = WriteProject(dir, "Good.lst", {"Asset.Value"});
    // Both names are defined on the job that writes this file, so the project itself is well
    // formed. It becomes wrong only for the job below, which does not know the second name.
    const wxString unknown = WriteProject(dir, "Unknown.lst", {"Asset.Value", "Asset.Renamed Field"});
    {
        // The text breaks off inside the root value. The braces around this block end the stream's
        // life, so the content is on disk before StartPrint reads it.
        std::ofstream broken(dir.File("Broken.lst").utf8_string());
        broken << "{\"format\": \"stowly-report\", \"version\": 1, \"type\": \"list\", \"root\": [";
    }
    const int job = OpenJobWithModel({"Asset.Value"});
    EXPECT_EQ(StartPrint(job, 2, dir.File("Missing.lst"), 0x800, 0, nullptr, ""), kErrProjectFormat);
    EXPECT_EQ(StartPrint(job, 2, dir.File("Broken.lst"), 0x800, 0, nullptr, ""), kErrProjectFormat);
    EXPECT_EQ(StartPrint(job, 1, good, 0x800, 0, nullptr, ""), kErrProjectFormat)
        << "a list is no label project";
    // The field of a renamed caption is no longer defined: the expression error of the project.
    DefineVariable(job, "Asset.Renamed", "");
    // "Asset.Renamed" is defined and is the beginning of "Asset.Renamed Field", but that must not
    // be enough to resolve the longer name.
    EXPECT_EQ(StartPrint(job, 2, unknown, 0x800, 0, nullptr, ""), kErrExpression);
    EXPECT_EQ(Print(job), kErrBadState) << "nothing started";
    ASSERT_EQ(StartPrint(job, 2, good, 0x800, 0, nullptr, ""), kOk);
    EXPECT_EQ(StartPrint(job, 2, good, 0x800, 0, nullptr, ""), kErrBadState) << "already printing";
    EXPECT_EQ(EndPrint(job, 0), kOk);
    CloseJob(job);
}

// The getters return a length without the terminator, while the capacity passed in includes it. A
// null buffer asks for the length alone, so a caller can ask first, allocate length + 1 characters
// and ask again.
TEST(ReportJob, TextGettersGiveTheLengthThenTheText) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Texts.lst", {"Asset.Value"});
    const int job = OpenJobWithModel({"Asset.Value"});
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    EXPECT_EQ(GetCurrentTable(job, nullptr, 0, 1), 5);
    // Exactly enough for "Asset": five characters and the terminator. With room for four, below,
    // three characters and the terminator are written and the returned length is that of the cut
    // text, 3.
    wchar_t buffer[6];
    EXPECT_EQ(GetCurrentTable(job, buffer, 6, 0), 5);
    EXPECT_EQ(wxString(buffer), "Asset");
    wchar_t small[4];
    EXPECT_EQ(GetCurrentTable(job, small, 4, 0), 3) << "cut to the capacity, terminated";
    EXPECT_EQ(wxString(small), "Ass");
    // No sort order is an empty text of length 0, not an error.
    EXPECT_EQ(GetCurrentSortOrder(job, nullptr, 0, 1), 0);
    EXPECT_EQ(GetPrintOptionString(job, print_option_string::kTarget, nullptr, 0), 0)
        << "no target was chosen: empty, so that a caller can choose the preview";
    // The buffer still holds "Asset" from above, so the empty result proves that the terminator is
    // written even when there is no text.
    EXPECT_EQ(GetPrintOptionString(job, print_option_string::kTarget, buffer, 6), 0);
    EXPECT_EQ(wxString(buffer), "");
    // The target may still be changed here because Print has not been called yet; once it has,
    // this call answers kErrBadState.
    ASSERT_EQ(SetPrintOptionString(job, print_option_string::kTarget, "PRV"), kOk);
    EXPECT_EQ(GetPrintOptionString(job, print_option_string::kTarget, buffer, 6), 3);
    EXPECT_EQ(wxString(buffer), "PRV");
    EXPECT_EQ(GetPrintOption(job, print_option::kLastPage), 99999) << "no last page chosen";
    EndPrint(job, 0);
    CloseJob(job);

    wchar_t text[1024];
    // The job is closed by now. Error texts belong to the library and not to a job, so they can be
    // asked for at any time; an unknown code gets a text that names the number.
    EXPECT_GT(ErrorText(kErrExpression, text, 1024), 0);
    EXPECT_EQ(wxString(text), "An expression of the project has an error");
    EXPECT_EQ(ErrorText(-7777, text, 1024), int(wxString("Unknown error -7777").length()));
}

// After an abort the printing calls on the job answer kErrUserAbort until EndPrint, which itself
// succeeds. What was printed before the abort stays in the preview: the rows carry 0 to 4, and the
// last of them is looked up on its single page.
TEST(ReportJob, AbortFromAnotherThreadStopsThePrint) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Abort.lst", {"Asset.Value"});
    const int job = OpenJobWithModel({"Asset.Value"});
    ASSERT_EQ(SetPrintOptionString(job, print_option_string::kTarget, "PRV"), kOk);
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    ASSERT_EQ(Print(job), kOk);
    for (int i = 0; i < 5; ++i) {
        DefineVariable(job, "Asset.Value", wxString::Format("%d", i));
        ASSERT_EQ(PrintFields(job), kOk);
    }
    // Joining at once makes the order certain: the abort is complete before the next call, so the
    // test checks the effect of another thread without depending on timing.
    std::thread([job] { EXPECT_EQ(AbortPrint(job), kOk); }).join();
    EXPECT_EQ(PrintFields(job), kErrUserAbort);
    EXPECT_EQ(Print(job), kErrUserAbort);
    EXPECT_EQ(SetProgress(job, "Printing report...", 50), kErrUserAbort);
    EXPECT_EQ(EndPrint(job, 0), kOk);
    EXPECT_EQ(EndPrint(job, 0), kOk) << "a second end after an abort is harmless";
    // The preview is found by the path of the project, not by the job, and outlives the end of the
    // print. It stays until DeletePreview, after which the same lookup gives nothing.
    auto preview = GetPreview(path);
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->size(), 1u);
    EXPECT_TRUE((*preview)[0].FindText("4"));
    EXPECT_EQ(DeletePreview(job, path, ""), kOk);
    EXPECT_FALSE(GetPreview(path));
    CloseJob(job);
}

// The race of a preview thread: its job is aborted from another thread before the thread has
// started its print. That print ends at once with the abort; the next one on the job prints.
TEST(ReportJob, AnAbortBeforeStartPrintEndsThatPrintOnly) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Early.lst", {"Asset.Value"});
    const int job = OpenJobWithModel({"Asset.Value"});
    ASSERT_EQ(SetPrintOptionString(job, print_option_string::kTarget, "PRV"), kOk);
    // The call succeeds although nothing is printing, and the job keeps the abort until a print
    // comes that it can end.
    std::thread([job] { EXPECT_EQ(AbortPrint(job), kOk); }).join();
    EXPECT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kErrUserAbort);
    // The answer is kErrBadState and not kErrUserAbort, so the abort was consumed by the refused
    // start and no print was left open behind it.
    EXPECT_EQ(Print(job), kErrBadState) << "the aborted print never started";

    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk) << "the abort is used up";
    ASSERT_EQ(Print(job), kOk);
    DefineVariable(job, "Asset.Value", "printed");
    ASSERT_EQ(PrintFields(job), kOk);
    ASSERT_EQ(EndPrint(job, 0), kOk);
    auto preview = GetPreview(path);
    ASSERT_TRUE(preview);
    EXPECT_TRUE((*preview)[0].FindText("printed"));
    DeletePreview(job, path, "");

    // An abort during a print is used up by the end of that print, too.
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    // The pending abort has to be cleared by EndPrint. If it stayed on the job, the StartPrint two
    // calls further on would be refused for a print that was already over.
    ASSERT_EQ(AbortPrint(job), kOk);
    EXPECT_EQ(Print(job), kErrUserAbort);
    EXPECT_EQ(EndPrint(job, 0), kOk);
    EXPECT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    EXPECT_EQ(Print(job), kOk);
    EndPrint(job, 0);
    DeletePreview(job, path, "");
    CloseJob(job);
}

// The two threads share the project file and the library, while each has its own job, values and
// output. Title and rows all carry the prefix of their thread, so a value that slipped into the
// other job would show up in the wrong PDF file.
TEST(ReportJob, TwoJobsOnTwoThreadsPrintSideBySide) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Threads.lst", {"Asset.Description"});
    const auto printJob = [&](const wxString& prefix, wxString pdf, int& result) {
        const int job = OpenJobWithModel({"Asset.Description"});
        SetPrintOptionString(job, print_option_string::kTarget, "PDF");
        SetExportParameter(job, "PDF", "Export.File", pdf, 1);
        result = StartPrint(job, 2, path, 0x800, 0, nullptr, "");
        if (result != kOk)
            return;
        // The title is defined between StartPrint and Print, so it is in place before any output
        // begins.
        DefineField(job, "Trovella_Report_Title", prefix + " report");
        Print(job);
        std::vector<Row> rows;
        // The number is padded to three digits, which is why the checks below look for "item 001"
        // and "item 150". Finding the first row in one file and the last in the other covers both
        // ends of the run.
        for (int i = 1; i <= 150; ++i)
            rows.push_back({{"Asset.Description", wxString::Format("%s item %03d", prefix, i)}});
        result = PrintTableRows(job, rows);
        if (result == kOk)
            result = EndPrint(job, 0);
        CloseJob(job);
    };
    int left = -1, right = -1;
    // std::thread copies its arguments, so the results need std::ref to reach the variables
    // outside. They are read after both joins, when neither thread can still write to them.
    std::thread a(printJob, "Left", dir.File("left.pdf"), std::ref(left));
    std::thread b(printJob, "Right", dir.File("right.pdf"), std::ref(right));
    a.join();
    b.join();
    EXPECT_EQ(left, kOk);
    EXPECT_EQ(right, kOk);
    const std::string leftText = PdfText(dir.File("left.pdf"));
    const std::string rightText = PdfText(dir.File("right.pdf"));
    EXPECT_NE(leftText.find("Left item 150"), std::string::npos);
    EXPECT_EQ(leftText.find("Right"), std::string::npos);
    EXPECT_NE(rightText.find("Right item 001"), std::string::npos);
    EXPECT_EQ(rightText.find("Left"), std::string::npos);
}

// The job has no model and starts no print, so the names can come from nowhere but the project
// file. The title was added to the project first and is still expected last: the walk gives the
// names in alphabetical order, not in the order of the objects.
TEST(ReportJob, IdentifierWalkListsTheNamesOfTheProject) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Walk.lst", {"Asset.Value", "Attachment.File"});
    const int job = OpenJob(-1);
    SetStringOption(job, string_option::kProjectPath, path);
    std::vector<wxString> names;
    // Handles are positive, so zero and negative error codes both end the loop.
    for (int h = FirstIdentifier(job, 0x7FFF0000); h > 0; h = NextIdentifier(job, h, 0x7FFF0000)) {
        wchar_t name[512], second[512];
        ASSERT_GT(IdentifierText(job, h, name, 512, second, 512), 0);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<wxString>{"Asset.Value", "Attachment.File", "Trovella_Report_Title"}));
    CloseJob(job);
}

// The label and card commands walk the identifiers right after the project file was chosen, before
// any print runs and without string option 28.
TEST(ReportJob, IdentifierWalkReadsTheChosenProjectFile) {
    TempDir dir;
    const wxString chosen = WriteProject(dir, "Chosen.lst", {"Asset.Value"});
    const wxString other = WriteProject(dir, "Other.lst", {"Attachment.File"});
    // An empty path plays the user who cancels. The output is overwritten before the error is
    // returned, so the library must look at the return code and ignore the blank path, which the
    // second walk checks.
    struct ChoosingUi : IReportUi {
        int PrintOptionsDialog(int, void*, const wxString&, PrintChoices&) override { return kOk; }
        int ShowPreview(int, const wxString&, const PreviewPages&, void*) override { return kOk; }
        int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
        int SelectProjectFile(int, void*, const wxString&, int, wxString& chosenPath) override {
            chosenPath = path;
            return path.empty() ? kErrUserAbort : kOk;
        }
        wxString path;
    } ui;
    // The windows are set for the whole library and the object lives on this test's stack, so the
    // pointer is taken back before the test ends.
    SetReportUi(&ui);
    const auto walk = [](int job) {
        std::vector<wxString> names;
        for (int h = FirstIdentifier(job, 0x7FFF0000); h > 0; h = NextIdentifier(job, h, 0x7FFF0000)) {
            wchar_t name[512], second[512];
            IdentifierText(job, h, name, 512, second, 512);
            names.push_back(name);
        }
        return names;
    };
    const int job = OpenJob(-1);
    wchar_t buffer[260];
    ui.path = chosen;
    ASSERT_EQ(SelectProjectFile(job, nullptr, "Open", 2, buffer, 260, 0), kOk);
    EXPECT_EQ(walk(job), (std::vector<wxString>{"Asset.Value", "Trovella_Report_Title"}));
    ui.path.clear();
    EXPECT_EQ(SelectProjectFile(job, nullptr, "Open", 2, buffer, 260, 0), kErrUserAbort);
    EXPECT_EQ(walk(job), (std::vector<wxString>{"Asset.Value", "Trovella_Report_Title"}))
        << "a cancelled choice keeps the project";
    // Neither source of the path outranks the other: setting the option after the choice replaces
    // the chosen project.
    SetStringOption(job, string_option::kProjectPath, other);
    EXPECT_EQ(walk(job), (std::vector<wxString>{"Attachment.File", "Trovella_Report_Title"}))
        << "the project named last counts";
    SetReportUi(nullptr);
    CloseJob(job);
}

// Windows that answer as a user would: the print options, the preview and the progress box.
class ScriptedUi : public IReportUi {
public:
    // The title is stored before the cancel check, so a test can see that the window was asked
    // even when the answer was no. On cancel the choices are left as they came.
    int PrintOptionsDialog(int, void*, const wxString& title, PrintChoices& choices) override {
        dialogTitle = title;
        if (cancel)
            return kErrUserAbort;
        choices.target = "PDF";
        choices.file = pdf;
        choices.printer = "Office";
        choices.port = "ipp://office";
        choices.lastPage = 2;
        return kOk;
    }
    int ShowPreview(int, const wxString&, const PreviewPages& pages, void*) override {
        shownPages = int(pages.size());
        return kOk;
    }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    int SelectProjectFile(int, void*, const wxString&, int, wxString& path) override {
        path = "/reports/Chosen.lst";
        return kOk;
    }
    // Returning false is the Abort button. A report of 50 goes on, while one of 100 fails the
    // comparison with 90 and stops the print.
    bool Progress(int, const wxString& text, int percent) override {
        lastPercent = percent;
        return percent < 90; // the user presses Abort near the end
    }

    // The two numbers start at -1, which no page count gives, so a window that was never called
    // can be told from one that got 0.
    bool cancel = false;
    wxString pdf, dialogTitle;
    int shownPages = -1, lastPercent = -1;
};

// The destructor also runs when an ASSERT leaves the test early. The scope has to be declared
// after its window object, so that it is destroyed first and the library never holds a pointer to
// a dead object.
struct UiScope {
    explicit UiScope(IReportUi* ui) { SetReportUi(ui); }
    ~UiScope() { SetReportUi(nullptr); }
};

TEST(ReportJob, ThePrintOptionsDialogChoosesTargetFileAndPrinter) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Options.lst", {"Asset.Value"});
    ScriptedUi ui;
    ui.pdf = dir.File("chosen.pdf");
    UiScope scope(&ui);
    const int job = OpenJobWithModel({"Asset.Value"});
    // The choices belong to a running print, so the dialog has no place to put them before
    // StartPrint. Afterwards they can be read back through the ordinary option getters.
    EXPECT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kErrBadState)
        << "no print started";
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    ASSERT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
    EXPECT_EQ(ui.dialogTitle, "Select printing options");
    wchar_t text[256], port[160];
    EXPECT_EQ(GetPrintOptionString(job, print_option_string::kTarget, text, 256), 3);
    EXPECT_EQ(wxString(text), "PDF");
    EXPECT_EQ(GetPrintOption(job, print_option::kLastPage), 2);
    EXPECT_EQ(GetPrinter(job, text, 160, port, 160), kOk);
    EXPECT_EQ(wxString(text), "Office");
    EXPECT_EQ(wxString(port), "ipp://office");
    ASSERT_EQ(Print(job), kOk);
    EXPECT_EQ(SetPrintOptionString(job, print_option_string::kTarget, "PRV"), kErrBadState)
        << "output has begun";
    EXPECT_EQ(SetProgress(job, "Printing report...", 50), kOk);
    // The window sees 140 cut to 100, as the recorded percentage shows, and answers with Abort.
    // That stops the job just as AbortPrint does, so the PrintFields after it is refused too.
    EXPECT_EQ(SetProgress(job, "Printing report...", 140), kErrUserAbort) << "Abort in the progress box";
    EXPECT_EQ(ui.lastPercent, 100);
    EXPECT_EQ(PrintFields(job), kErrUserAbort);
    EXPECT_EQ(EndPrint(job, 0), kOk);
    // The aborted PDF is still written, with the one page that had been begun.
    EXPECT_EQ(testing_support::PdfPageCount(ui.pdf), 1);

    wchar_t chosen[260];
    EXPECT_EQ(SelectProjectFile(job, nullptr, "Open", 2, chosen, 260, 0), kOk);
    EXPECT_EQ(wxString(chosen), "/reports/Chosen.lst");
    CloseJob(job);
}

// A cancelled dialog does not end the print by itself, so EndPrint is still called before the job
// starts again. The second half prints silently: the dialog call succeeds without opening a
// window, and the target set beforehand stays in force.
TEST(ReportJob, CancelledOptionsAndThePreview) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Cancel.lst", {"Asset.Value"});
    ScriptedUi ui;
    ui.cancel = true;
    UiScope scope(&ui);
    const int job = OpenJobWithModel({"Asset.Value"});
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    EXPECT_LT(PrintOptionsDialog(job, nullptr, "Select printing options"), 0);
    EXPECT_EQ(EndPrint(job, 0), kOk);

    ui.cancel = false;
    // The cancelled round has stored its title, which would otherwise hide whether the silent
    // round opened the window.
    ui.dialogTitle.clear();
    SetPrintOptionString(job, print_option_string::kTarget, "PRV");
    ASSERT_EQ(StartPrintSilent(job, 2, path, 0x800, nullptr), kOk);
    ASSERT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
    EXPECT_TRUE(ui.dialogTitle.empty()) << "a silent print asks nothing";
    ASSERT_EQ(Print(job), kOk);
    ASSERT_EQ(EndPrint(job, 0), kOk);
    EXPECT_EQ(ShowPreview(job, path, "", nullptr), kOk);
    EXPECT_EQ(ui.shownPages, 1);
    EXPECT_EQ(DeletePreview(job, path, ""), kOk);
    EXPECT_EQ(ShowPreview(job, path, "", nullptr), kErrNotFound);
    CloseJob(job);
}

// A printer device that tells whether its document was finished, and fails it when asked to.
class FakePrinter : public pagedevice::RecordingPageDevice {
public:
    // The library owns the device and may have destroyed it by the time the test looks, so the
    // result is kept in a variable of the test through the reference.
    FakePrinter(bool& finished, bool fails) : finished_(finished), fails_(fails) {}
    // The flag is set before failure is reported: it tells that the document was brought to its
    // end, not that this succeeded.
    bool Finish() override {
        RecordingPageDevice::Finish();
        finished_ = true;
        return !fails_;
    }
    wxString LastError() const override { return fails_ ? "The printer is out of paper" : ""; }

private:
    bool& finished_;
    bool fails_;
};

// The factory below holds references to locals of the test, so it must be taken out of the library
// before they go. They are declared ahead of the scope for that reason.
struct PrinterScope {
    explicit PrinterScope(PrinterDeviceFactory factory) { SetPrinterDeviceFactory(std::move(factory)); }
    ~PrinterScope() { SetPrinterDeviceFactory(nullptr); }
};

TEST(ReportJob, ThePrinterTargetGetsTheRequestAndReportsItsFailure) {
    TempDir dir;
    const wxString path = WriteProject(dir, "Printed.lst", {"Asset.Value"});
    bool finished = false, fails = false;
    PrinterRequest asked;
    PrinterScope scope(
        [&](const PrinterRequest& request, wxString& error) -> std::unique_ptr<pagedevice::PageDevice> {
            // The request is stored before the printer is judged, so a refused printer can be
            // checked as well. A null device together with an error text is how the factory says
            // that it cannot print.
            asked = request;
            if (request.printer == "Nowhere") {
                error = "There is no printer \"Nowhere\"";
                return nullptr;
            }
            return std::make_unique<FakePrinter>(finished, fails);
        });
    PrinterChoices ui;
    UiScope uiScope(&ui);
    const int job = OpenJobWithModel({"Asset.Value"});
    // EndPrint is called even when Print has failed, because the print was started and the job is
    // used again for the next row. Both codes are returned, since a failure may show up in either.
    const auto printOnce = [&](const wxString& printer) {
        ui.printer = printer;
        ui.copies = 3;
        EXPECT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, "All Assets"), kOk);
        EXPECT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
        const int rc = Print(job);
        if (rc == kOk) {
            DefineVariable(job, "Asset.Value", "on paper");
            PrintFields(job);
        }
        return std::make_pair(rc, EndPrint(job, 0));
    };
    // Failures arrive at two points. A printer that does not exist fails in Print, when its device
    // is wanted, and EndPrint then has nothing to report. One that runs out of paper fails in
    // EndPrint, after finished has been set.
    struct Case {
        const char* printer;
        bool fails;
        int printResult, endResult;
        bool finished;
        const char* lastError;
    } cases[] = {
        {"Office", false, kOk, kOk, true, ""},
        {"Office", true, kOk, kErrNoPrinter, true, "The printer is out of paper"},
        {"Nowhere", false, kErrNoPrinter, kOk, false, "There is no printer \"Nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        // Both flags are set before Print: the device copies fails when it is made, and finished
        // would otherwise keep the true of the row before.
        finished = false;
        fails = c.fails;
        const auto [printed, ended] = printOnce(c.printer);
        EXPECT_EQ(printed, c.printResult);
        EXPECT_EQ(ended, c.endResult) << "a printer error is never a success";
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(asked.printer, c.printer);
        EXPECT_EQ(asked.copies, 3);
        EXPECT_EQ(asked.documentName, "All Assets");
        wchar_t text[256];
        GetLastErrorText(job, text, 256);
        if (*c.lastError) {
            EXPECT_EQ(wxString(text), c.lastError);
        }
    }

    // An aborted print leaves the printer untouched: the pages the user stopped are dropped.
    finished = false;
    fails = false;
    {
        ui.printer = "Office";
        // The title is empty this time, so the document is named after the file: "Printed.lst"
        // gives "Printed".
        ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
        ASSERT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
        ASSERT_EQ(Print(job), kOk);
        AbortPrint(job);
        EXPECT_EQ(PrintFields(job), kErrUserAbort);
        EXPECT_EQ(EndPrint(job, 0), kOk);
        EXPECT_FALSE(finished);
        EXPECT_EQ(asked.documentName, "Printed") << "without a title, the project's name";
    }
    // A print that is closed without its end (a run that gave up) prints nothing either.
    ASSERT_EQ(StartPrint(job, 2, path, 0x800, 0, nullptr, ""), kOk);
    ASSERT_EQ(Print(job), kOk);
    // CloseJob takes the place of EndPrint here. The flag is still false from the aborted print,
    // so any Finish during the close would be noticed.
    CloseJob(job);
    EXPECT_FALSE(finished);
}

} // namespace
