#pragma once
// Report projects: a tree of objects with text properties, named members and lists, and the
// project file format that keeps them.
//
// A project file is JSON (UTF-8):
//   {"format": "stowly-report", "version": 1, "type": "list" | "label" | "card",
//    "kind": "Asset" (the record kind the project prints), "root": <object>}
//   <object> = {"type": <type name>, "props": {<name>: <text>, ...},
//               "members": {<name>: <object>, ...}, "items": [<object>, ...] (list objects only),
//               "list": true (list objects only)}
// Property values are texts exactly as they were set; names and members the engine does not know
// are kept, so a file round-trips unchanged. Lengths are in 1/1000 mm.
//
// A list project's root has the members "SumVars", "Objects" (page objects; a "ReportContainer"
// among them holds the tables in "SubItems"), "Regions" (entry 0: the paper), "ReportSections"
// ("TableOfContents") and "Lines" (the lines of a project without tables); its "Filter" leaves
// rows out and its "SortOrder" is the sort order of a project without tables. A "Table" has
// "Lines" ("Header", "Data", "Footer", "GroupHeader", "GroupFooter") and "SubTables", its child
// tables. A sum variable of "SumVars" adds up its "Contents" over the rows of the tables whose
// names it reads (over every row when it reads none); the sums a table's footer shows start again
// whenever the table starts (a child table under each parent row), those a group footer names in
// "GroupSums" with each group, page sums ("IsPageSum") with each page. A label project's root
// gives the sheet in "Label.*" properties ("Width", "Height", "Columns", "Rows", "Gap.Horizontal",
// "Gap.Vertical", "Margin.Left", "Margin.Top"); a card is one page. Besides "Text", "Drawing" (a
// picture), "Rectangle" and "Line", page and label objects may be a "Barcode" (its "Contents" a
// barcode value, or a text drawn in its "Symbology", decimal or "0x.."; "ShowText" the code under
// the bars) or an "Html" text (its "Contents" an HTML value).
//
// A table of contents file (type "toc", named by the "FileName" of a list project's
// "TableOfContents") lays out the contents pages: its root's "Title" (a formula) with
// "Title.Font.Size" and "Title.Font.Bold", "PageNumbers" (whether an entry shows its page) and
// "Leader" (the text repeated between an entry and its page), its list "Levels" with one "Level"
// a bookmark level ("Indent" in 1/1000 mm, "Font.Size", "Font.Bold"; the last one serves the
// deeper levels), and its "Objects", page objects drawn on every contents page.
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

namespace reportlib {

// A table of contents (".toc") is the layout of the contents pages of a list project: it is
// never printed by itself.
enum class ProjectType { Label = 1, List = 2, Card = 3, Toc = 4 };

struct ProjectObject {
    wxString type;
    bool isList = false;
    std::vector<std::pair<wxString, wxString>> props;
    std::vector<std::pair<wxString, std::unique_ptr<ProjectObject>>> members;
    std::vector<std::unique_ptr<ProjectObject>> items;

    const wxString* FindProperty(const wxString& name) const;
    wxString Property(const wxString& name, const wxString& fallback = {}) const;
    // The property as a whole number (1/1000 mm and the like); the fallback when missing or bad,
    // and one beyond 2^62 either way saturates there.
    long Number(const wxString& name, long fallback = 0) const;
    bool Flag(const wxString& name, bool fallback = false) const;
    void SetProperty(const wxString& name, const wxString& value);
    ProjectObject* Member(const wxString& name) const;
    ProjectObject* AddMember(const wxString& name, std::unique_ptr<ProjectObject> object);
};

// A new object of a type with the members every object of that type has ("Text" its
// "Paragraphs", "Table" its "Lines" with the five line lists, "Line" its "Fields" and "Bookmark").
std::unique_ptr<ProjectObject> MakeObject(const wxString& type);
std::unique_ptr<ProjectObject> MakeList(const wxString& type);

struct Project {
    ProjectType type = ProjectType::List;
    wxString kind = "Asset";
    std::unique_ptr<ProjectObject> root;
};

// An empty project of the type: the root with its members and one region on the default paper
// (Paper.h), portrait.
Project NewProject(ProjectType type);

wxString ProjectTypeName(ProjectType type);
bool ProjectTypeFromName(const wxString& name, ProjectType& type);

// False with a message when the file cannot be read or is no project file.
bool ReadProjectFile(const wxString& path, Project& project, wxString& error);
// Writes a temporary file of a name of its own beside the file and renames it over the file, so
// that a failed write leaves the old file whole and two writers never share a temporary file.
bool WriteProjectFile(const wxString& path, const Project& project, wxString& error);

// The project as the text of its file, and back (false with a message, `project` unchanged).
std::string ProjectText(const Project& project);
bool ParseProjectText(const std::string& text, Project& project, wxString& error);
// A copy of the whole project.
Project CopyProject(const Project& project);

// Every formula text of the project (properties whose name ends in "Contents", "Condition",
// "Filter", "GroupBy" or "FileName"), with the object that holds it.
struct FormulaRef {
    const ProjectObject* owner;
    wxString property;
    wxString text;
};
std::vector<FormulaRef> ProjectFormulas(const ProjectObject& root);

} // namespace reportlib
