/*
 * Holds a report project as a tree of objects and moves it between memory, JSON text and disk.
 * Reading parses the JSON, checks the header fields and builds the tree recursively; the builders
 * throw on bad input, and the two reading entry points turn that into a message and false. Writing
 * goes the other way through the same tree walk and replaces the target by a rename. New projects
 * are put together from the same object builders, and a separate walk gathers the formula texts.
 * Properties and members are kept in vectors searched from the front, so their order survives a
 * round trip.
 */
#include "platform/reportlib/ProjectModel.h"

#include "platform/reportlib/Paper.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace reportlib {

using Json = nlohmann::ordered_json;

// The comparison is case-sensitive and the first match wins. The pointer leads into props, so
// adding a property may invalidate it; null means missing, which callers can tell from an empty
// text.
const wxString* ProjectObject::FindProperty(const wxString& name) const {
    for (const auto& [key, value] : props)
        if (key == name)
            return &value;
    return nullptr;
}

wxString ProjectObject::Property(const wxString& name, const wxString& fallback) const {
    const wxString* value = FindProperty(name);
    return value ? *value : fallback;
}

long ProjectObject::Number(const wxString& name, long fallback) const {
    const wxString* value = FindProperty(name);
    double number = 0;
    // ToCDouble expects a decimal point whatever the user's locale. NaN is turned away here
    // because clamp would let it through to the conversion below.
    if (!value || !value->ToCDouble(&number) || std::isnan(number))
        return fallback;
    // A number beyond the range of long (1e30 in a project file) saturates; converting it as it is
    // would be undefined.
    constexpr double kLimit = 0x1p62;
    // The cast drops the fraction, so "12.9" gives 12 and "-12.9" gives -12.
    return long(std::clamp(number, -kLimit, kLimit));
}

bool ProjectObject::Flag(const wxString& name, bool fallback) const {
    const wxString* value = FindProperty(name);
    if (!value)
        return fallback;
    // A property that is present but holds some other text, even an empty one, is false; the
    // fallback serves a missing property. "True" matches in any case, "T" in capitals.
    return value->CmpNoCase("True") == 0 || *value == "1" || *value == "T";
}

// An existing property is overwritten in place and keeps its position, so changing a value does
// not reorder the written file.
void ProjectObject::SetProperty(const wxString& name, const wxString& value) {
    for (auto& [key, old] : props) {
        if (key == name) {
            old = value;
            return;
        }
    }
    props.emplace_back(name, value);
}

ProjectObject* ProjectObject::Member(const wxString& name) const {
    for (const auto& [key, object] : members)
        if (key == name)
            return object.get();
    return nullptr;
}

// Replacing a member destroys the old object with its whole subtree, so pointers into it are dead
// afterwards. The raw pointer is taken before the move because the unique_ptr is empty after it.
ProjectObject* ProjectObject::AddMember(const wxString& name, std::unique_ptr<ProjectObject> object) {
    ProjectObject* raw = object.get();
    for (auto& [key, old] : members) {
        if (key == name) {
            old = std::move(object);
            return raw;
        }
    }
    members.emplace_back(name, std::move(object));
    return raw;
}

std::unique_ptr<ProjectObject> MakeList(const wxString& type) {
    auto list = std::make_unique<ProjectObject>();
    list->type = type;
    // Without this mark ToJson would write no "items" and FromJson would not read them.
    list->isList = true;
    return list;
}

// A type not named here gets no members and no error, which is how "Level" objects are made.
std::unique_ptr<ProjectObject> MakeObject(const wxString& type) {
    auto object = std::make_unique<ProjectObject>();
    object->type = type;
    if (type == "Text") {
        object->AddMember("Paragraphs", MakeList("Paragraphs"));
    } else if (type == "ReportContainer") {
        object->AddMember("SubItems", MakeList("SubItems"));
    } else if (type == "Table") {
        auto lines = std::make_unique<ProjectObject>();
        lines->type = "Lines";
        for (const char* list : {"Header", "Data", "Footer", "GroupHeader", "GroupFooter"})
            lines->AddMember(list, MakeList(list));
        // NewProject takes this member by position, as members[0], so it has to be added before
        // "SubTables".
        object->AddMember("Lines", std::move(lines));
        object->AddMember("SubTables", MakeList("SubTables"));
    } else if (type == "Line") {
        object->AddMember("Fields", MakeList("Fields"));
        auto bookmark = std::make_unique<ProjectObject>();
        bookmark->type = "Bookmark";
        object->AddMember("Bookmark", std::move(bookmark));
    }
    return object;
}

namespace {

std::unique_ptr<ProjectObject> MakeRegion() {
    auto region = std::make_unique<ProjectObject>();
    region->type = "Region";
    // ApplyPaper reads the orientation to decide which side lies horizontally, so it is set first.
    region->SetProperty("Paper.Orientation", "1");
    ApplyPaper(*region, DefaultPaper());
    return region;
}

// The ordered JSON type keeps keys in insertion order, so the written text follows the order of
// props and members.
Json ToJson(const ProjectObject& object) {
    Json j;
    j["type"] = object.type.utf8_string();
    if (object.isList)
        j["list"] = true;
    Json props = Json::object();
    for (const auto& [name, value] : object.props)
        props[name.utf8_string()] = value.utf8_string();
    j["props"] = props;
    Json members = Json::object();
    for (const auto& [name, member] : object.members)
        members[name.utf8_string()] = ToJson(*member);
    j["members"] = members;
    if (object.isList) {
        Json items = Json::array();
        for (const auto& item : object.items)
            items.push_back(ToJson(*item));
        j["items"] = items;
    }
    return j;
}

wxString Text(const Json& j) {
    return wxString::FromUTF8(j.get<std::string>());
}

// The most levels of objects in a project: every walk of a project (reading, laying out,
// writing, freeing) takes one level of the stack per level of objects.
constexpr int kMaxProjectNesting = 256;

std::unique_ptr<ProjectObject> FromJson(const Json& j, int level = 1) {
    // The root is level 1, so 256 levels pass and the 257th throws. Members and list items both
    // count as one level deeper.
    if (level > kMaxProjectNesting)
        throw std::runtime_error("its objects are nested more than " + std::to_string(kMaxProjectNesting) +
                                 " levels deep");
    // The order of the tests matters: j is const, and operator[] on a const object must not be
    // asked for a missing key.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw std::runtime_error("an object without a type");
    auto object = std::make_unique<ProjectObject>();
    object->type = Text(j["type"]);
    // A missing "list" means false, while one that is not a boolean makes value() throw, which
    // rejects the project.
    object->isList = j.value("list", false);
    if (j.contains("props")) {
        for (const auto& [name, value] : j["props"].items()) {
            if (!value.is_string())
                throw std::runtime_error("the property " + name + " is not a text");
            object->props.emplace_back(wxString::FromUTF8(name), Text(value));
        }
    }
    if (j.contains("members"))
        for (const auto& [name, value] : j["members"].items())
            object->members.emplace_back(wxString::FromUTF8(name), FromJson(value, level + 1));
    // Items of an object not marked as a list are ignored.
    if (object->isList && j.contains("items"))
        for (const auto& item : j["items"])
            object->items.push_back(FromJson(item, level + 1));
    return object;
}

void CollectFormulas(const ProjectObject& object, std::vector<FormulaRef>& out) {
    static const char* const kFormulaProps[] = {"Contents", "Condition", "Filter", "GroupBy", "FileName"};
    // A property counts when its whole name is one of these words or ends in a dot and the word:
    // "Contents" and "Title.Contents" match, "MyContents" does not. An object's own formulas come
    // before those of its members, and these before those of its items.
    for (const auto& [name, value] : object.props) {
        for (const char* suffix : kFormulaProps) {
            if (name == suffix || name.EndsWith(wxString(".") + suffix)) {
                // The project description is a plain text, not a formula.
                if (!name.StartsWith("ProjectParameters."))
                    out.push_back({&object, name, value});
                break;
            }
        }
    }
    for (const auto& [name, member] : object.members)
        CollectFormulas(*member, out);
    for (const auto& item : object.items)
        CollectFormulas(*item, out);
}

} // namespace

namespace {

// The contents pages of a project whose table of contents names no layout file of its own.
void FillTocLayout(ProjectObject& root) {
    // The title is a formula, so the text carries its own quotes inside the value.
    root.SetProperty("Title", "'Table of Contents'");
    root.SetProperty("Title.Font.Size", "16.0");
    root.SetProperty("Title.Font.Bold", "True");
    root.SetProperty("PageNumbers", "True");
    root.SetProperty("Leader", "");
    ProjectObject* levels = root.AddMember("Levels", MakeList("Levels"));
    // Indents are in 1/1000 mm, so the second and third level start 8 and 16 mm in.
    const struct {
        const char *indent, *size, *bold;
    } kLevels[] = {{"0", "11.0", "True"}, {"8000", "10.0", "False"}, {"16000", "10.0", "False"}};
    for (const auto& level : kLevels) {
        auto entry = MakeObject("Level");
        entry->SetProperty("Indent", level.indent);
        entry->SetProperty("Font.Size", level.size);
        entry->SetProperty("Font.Bold", level.bold);
        levels->items.push_back(std::move(entry));
    }
    root.AddMember("Objects", MakeList("Objects"));
}

} // namespace

Project NewProject(ProjectType type) {
    Project project;
    project.type = type;
    project.root = std::make_unique<ProjectObject>();
    ProjectObject& root = *project.root;
    root.type = "Project";
    // A contents layout returns early: it gets no filter, regions or paper of its own.
    if (type == ProjectType::Toc) {
        FillTocLayout(root);
        return project;
    }
    root.SetProperty("ProjectParameters.LL.ProjectDescription.Contents", "");
    root.SetProperty("Filter", "");
    if (type == ProjectType::List)
        root.AddMember("SumVars", MakeList("SumVars"));
    root.AddMember("Objects", MakeList("Objects"));
    ProjectObject* regions = root.AddMember("Regions", MakeList("Regions"));
    regions->items.push_back(MakeRegion());
    // The line lists are moved out of a temporary "Table", so the root's "Lines" has the same five
    // lists as a real table. The rest of that table is discarded.
    if (type == ProjectType::List) {
        // The lines of a project without tables, printed below the page objects.
        root.AddMember("Lines", std::move(MakeObject("Table")->members[0].second));
        auto sections = std::make_unique<ProjectObject>();
        sections->type = "ReportSections";
        auto toc = std::make_unique<ProjectObject>();
        toc->type = "TableOfContents";
        toc->SetProperty("Condition", "False");
        toc->SetProperty("FileName", "");
        sections->AddMember("TableOfContents", std::move(toc));
        root.AddMember("ReportSections", std::move(sections));
    }
    if (type == ProjectType::Label) {
        // One sheet of 3 x 7 labels of 63.5 x 38.1 mm.
        root.SetProperty("Label.Width", "63500");
        root.SetProperty("Label.Height", "38100");
        root.SetProperty("Label.Columns", "3");
        root.SetProperty("Label.Rows", "7");
        // Across, 7000 of margin, three labels of 63500 and two gaps of 2500 make 202500, within
        // A4's 210000. Down, 15000 and seven labels of 38100 make 281700, within 297000.
        root.SetProperty("Label.Gap.Horizontal", "2500");
        root.SetProperty("Label.Gap.Vertical", "0");
        root.SetProperty("Label.Margin.Left", "7000");
        root.SetProperty("Label.Margin.Top", "15000");
    }
    return project;
}

wxString ProjectTypeName(ProjectType type) {
    // These names are stored as "type" in project files and read back by ProjectTypeFromName, so
    // changing one makes existing files unreadable.
    switch (type) {
    case ProjectType::Label:
        return "label";
    case ProjectType::List:
        return "list";
    case ProjectType::Card:
        return "card";
    case ProjectType::Toc:
        return "toc";
    }
    return "list";
}

bool ProjectTypeFromName(const wxString& name, ProjectType& type) {
    // Trying each type against ProjectTypeName keeps the two directions in step. The match is
    // case-sensitive, and on a miss the caller's variable is left alone.
    for (ProjectType t : {ProjectType::Label, ProjectType::List, ProjectType::Card, ProjectType::Toc}) {
        if (ProjectTypeName(t) == name) {
            type = t;
            return true;
        }
    }
    return false;
}

namespace {

Project ProjectFromJson(const Json& j) {
    // The defaults are chosen to fail the test, so a missing format or version is refused like a
    // wrong one.
    if (j.value("format", "") != "stowly-report")
        throw std::runtime_error("it is no report project");
    if (j.value("version", 0) != 1)
        throw std::runtime_error("its version is not known");
    Project read;
    if (!ProjectTypeFromName(wxString::FromUTF8(j.value("type", "")), read.type))
        throw std::runtime_error("its project type is not known");
    // A file without a kind is accepted and gets "Asset".
    read.kind = wxString::FromUTF8(j.value("kind", "Asset"));
    read.root = FromJson(j.at("root"));
    return read;
}

// Writes all of the text to the descriptor; false on a short or failed write.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // One write may take part of the text: if 4096 of 10000 bytes went out, the next call
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted call wrote nothing and is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since repeating a write that makes no progress could loop
        // forever.
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

// The root must be set, as it is dereferenced here; CopyProject by contrast accepts a project
// without one.
std::string ProjectText(const Project& project) {
    Json j;
    j["format"] = "stowly-report";
    j["version"] = 1;
    j["type"] = ProjectTypeName(project.type).utf8_string();
    j["kind"] = project.kind.utf8_string();
    j["root"] = ToJson(*project.root);
    return j.dump(2) + "\n";
}

bool ParseProjectText(const std::string& text, Project& project, wxString& error) {
    try {
        // The assignment happens after the whole tree was built, so an exception leaves the
        // caller's project as it was.
        project = ProjectFromJson(Json::parse(text));
        return true;
    } catch (const std::exception& e) {
        error = wxString::FromUTF8(e.what());
        return false;
    }
}

// The tree is owned through unique_ptr and cannot be copied directly, so it goes through JSON and
// back. The copy shares no objects with the source. FromJson's nesting limit applies here as well,
// and its exception reaches the caller.
Project CopyProject(const Project& project) {
    Project copy;
    copy.type = project.type;
    copy.kind = project.kind;
    if (project.root)
        copy.root = FromJson(ToJson(*project.root));
    return copy;
}

bool ReadProjectFile(const wxString& path, Project& project, wxString& error) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in) {
        error = "The project file " + path + " cannot be opened";
        return false;
    }
    try {
        // As in ParseProjectText, a failed parse leaves the project untouched.
        project = ProjectFromJson(Json::parse(in));
        return true;
    } catch (const std::exception& e) {
        error = "The project file " + path + " is defective: " + wxString::FromUTF8(e.what());
        return false;
    }
}

bool WriteProjectFile(const wxString& path, const Project& project, wxString& error) {
    // The text is complete before the temporary file exists, so an exception while building it
    // leaves nothing on disk.
    const std::string text = ProjectText(project);
    const wxString failed = "The project file " + path + " cannot be written";
    // A temporary file of a name of its own in the same folder, so that the rename below is
    // atomic and two writers of the same project never write into each other's file.
    std::string temporary = (path + ".XXXXXX").fn_str().data();
    // mkstemp replaces the X's in the buffer itself, so from here on it holds the real name that
    // unlink and rename need. The new file is readable by its owner alone until fchmod below.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = failed + ": " + wxString::FromUTF8(std::strerror(errno));
        return false;
    }
    // The file keeps the permissions it had; a new one gets those of an ordinary document.
    struct stat existing {};
    ::fchmod(fd, ::stat(path.fn_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    // The data is flushed to disk before the rename; otherwise a crash could leave the new name on
    // a file whose contents never arrived.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close may change errno, so the reason of a failed write is kept first.
    const int savedErrno = errno;
    // close stands first in the test so that the descriptor is released even after a failed write.
    // A failing close counts as a failed write, since some file systems report errors that late.
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        error = failed + ": " + wxString::FromUTF8(std::strerror(written ? errno : savedErrno));
        return false;
    }
    if (::rename(temporary.c_str(), path.fn_str()) != 0) {
        // unlink may overwrite errno, so the reason of the failed rename is kept for the message.
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        error = failed + ": " + wxString::FromUTF8(std::strerror(renameErrno));
        return false;
    }
    return true;
}

// The entries copy the names and texts but point at their owners, so they must not outlive the
// tree.
std::vector<FormulaRef> ProjectFormulas(const ProjectObject& root) {
    std::vector<FormulaRef> out;
    CollectFormulas(root, out);
    return out;
}

} // namespace reportlib
