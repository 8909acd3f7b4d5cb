// Project files: what is written comes back, and a defective file is refused with a message.
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

using namespace reportlib;
using testing_support::TempDir;

// Replaces whatever the file held, byte for byte. The stream closes on return, so the text can be
// read back straight away.
void Write(const wxString& path, const std::string& text) {
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out << text;
}

TEST(ProjectFile, NewProjectsOfEachTypeRoundTrip) {
    TempDir dir;
    for (ProjectType type : {ProjectType::List, ProjectType::Label, ProjectType::Card}) {
        Project project = NewProject(type);
        project.kind = "Employee";
        // The list owns the new object; the pointer is only borrowed to set its name.
        ProjectObject* text = project.root->Member("Objects")->items.emplace_back(MakeObject("Text")).get();
        text->SetProperty("Name", wxString::FromUTF8("Größe «1»"));
        // Each type gets a file of its own, and the one ending in "card" is opened again after the
        // loop.
        const wxString path = dir.File("p." + ProjectTypeName(type));
        wxString error;
        ASSERT_TRUE(WriteProjectFile(path, project, error)) << error;
        EXPECT_FALSE(wxFileName::FileExists(path + ".tmp"));
        Project read;
        ASSERT_TRUE(ReadProjectFile(path, read, error)) << error;
        EXPECT_EQ(read.type, type);
        EXPECT_EQ(read.kind, "Employee");
        ASSERT_EQ(read.root->Member("Objects")->items.size(), 1u);
        EXPECT_EQ(read.root->Member("Objects")->items[0]->Property("Name"), wxString::FromUTF8("Größe «1»"));
        // Nothing was put into Paragraphs here, yet it must come back as a list.
        EXPECT_TRUE(read.root->Member("Objects")->items[0]->Member("Paragraphs")->isList);
        // These two checks tell the types apart: only a list project has SumVars, and only a label
        // project starts with a column count.
        EXPECT_EQ(read.root->Member("SumVars") != nullptr, type == ProjectType::List);
        EXPECT_EQ(read.root->Property("Label.Columns"), type == ProjectType::Label ? "3" : "");
    }
    const int job = OpenJob(-1);
    wchar_t kind[2048];
    // The result is the length of the text without its terminator: "Employee" has 8 characters.
    EXPECT_EQ(GetProjectInfo(job, dir.File("p.card"), kProjectInfoKind, kind, 2048), 8);
    EXPECT_EQ(wxString(kind), "Employee");
    EXPECT_EQ(GetProjectInfo(job, dir.File("p.card"), 3, kind, 2048), kErrBadParameter);
    CloseJob(job);
}

// One broken file text and a fragment that the error message must contain.
struct Defect {
    const char* text;
    const char* reason;
};

TEST(ProjectFile, DefectiveFilesAreRefusedWithTheReason) {
    TempDir dir;
    // Apart from the first, the entries are well-formed JSON with a single defect each, so a
    // message can be tied to the one rule that was broken.
    const Defect defects[] = {
        {"not json at all", "parse"},
        {R"({"format": "other", "version": 1, "type": "list", "root": {"type": "Project"}})",
         "no report project"},
        {R"({"format": "stowly-report", "version": 7, "type": "list", "root": {"type": "Project"}})",
         "version"},
        {R"({"format": "stowly-report", "version": 1, "type": "poster", "root": {"type": "Project"}})",
         "project type"},
        {R"({"format": "stowly-report", "version": 1, "type": "list", "root": {"props": {}}})",
         "without a type"},
        {R"({"format": "stowly-report", "version": 1, "type": "list", "root": {"type": "P", "props": {"Width": 5}}})",
         "Width is not a text"},
        {R"({"format": "stowly-report", "version": 1, "type": "list"})", "root"},
    };
    const wxString path = dir.File("bad.lst");
    for (const Defect& d : defects) {
        Write(path, d.text);
        Project project;
        wxString error;
        // Expectations rather than assertions let the loop go on, so one run reports every entry
        // that misbehaves.
        EXPECT_FALSE(ReadProjectFile(path, project, error)) << d.text;
        EXPECT_TRUE(error.Contains(d.reason)) << d.text << " -> " << error;
        EXPECT_TRUE(error.Contains(path)) << error;
    }
    Project project;
    wxString error;
    EXPECT_FALSE(ReadProjectFile(dir.File("missing.lst"), project, error));
    EXPECT_TRUE(error.Contains("cannot be opened"));
    // No folder "no" is created in this test, so there is nowhere to save to.
    EXPECT_FALSE(WriteProjectFile(dir.File("no/folder.lst"), NewProject(ProjectType::List), error));
}

TEST(ProjectFile, ASaveThatFailsKeepsTheOldFileAndLeavesNothingBehind) {
    TempDir dir;
    const wxString path = dir.File("keep.lst");
    Project project = NewProject(ProjectType::List);
    wxString error;
    ASSERT_TRUE(WriteProjectFile(path, project, error));
    // Files may not grow past a few bytes: the write of the new text fails half way.
    struct sigaction ignore {}, previous {};
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. While it is
    // ignored, the write returns an error instead, and the save can report it.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit keeps its value, so the old setting can be
    // restored without special rights.
    limit = old;
    limit.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    project.root->SetProperty("Filter", "False");
    // The limit applies to the whole process, so the result is just stored here and checked once
    // the limit is lifted.
    const bool written = WriteProjectFile(path, project, error);
    // The limit goes back before the signal handler; in the other order, a write in between could
    // still end the process.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.Contains("cannot be written")) << error;
    Project read;
    ASSERT_TRUE(ReadProjectFile(path, read, error)) << error;
    // An empty filter shows that the first save survived, since the failed one carried "False".
    EXPECT_EQ(read.root->Property("Filter"), "");
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    EXPECT_EQ(files.size(), 1u) << "the temporary file is removed";
}

TEST(ProjectFile, ASaveKeepsTheFilesModeAndNeverTouchesAFileOfTheOldTemporaryName) {
    TempDir dir;
    const wxString path = dir.File("mine.lst");
    // This file exists before both saves, so a save that used this name for its own temporary file
    // would overwrite it.
    Write(path + ".tmp", "someone else's");
    wxString error;
    ASSERT_TRUE(WriteProjectFile(path, NewProject(ProjectType::List), error)) << error;
    // chmod sets the mode regardless of the umask, giving the second save a definite value to
    // preserve.
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    Project project = NewProject(ProjectType::Card);
    ASSERT_TRUE(WriteProjectFile(path, project, error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves just the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    Project read;
    ASSERT_TRUE(ReadProjectFile(path, read, error)) << error;
    // The first save wrote a list project, so reading a card proves that the second one replaced
    // the contents. The type comes from the contents, not from the ".lst" ending.
    EXPECT_EQ(read.type, ProjectType::Card);
    std::ifstream other((path + ".tmp").utf8_string());
    std::string text((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "someone else's");
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    // The two are the project and the foreign ".tmp" file; a third would be a leftover of a save.
    EXPECT_EQ(files.size(), 2u);
}

} // namespace
