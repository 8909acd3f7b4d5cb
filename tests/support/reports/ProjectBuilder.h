#pragma once
// Builds list projects for the tests through the library's object model, the way the program's
// generators do, and drives print loops the way the program's table loops do.
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace report_test {

using namespace reportlib;

// Object-model calls on one job, each checked.
class Dom {
public:
    explicit Dom(int job) : job_(job) {}
    int Root() {
        int root = 0;
        EXPECT_EQ(ProjectGetRoot(job_, root), kOk);
        return root;
    }
    int Member(int object, const wxString& name) {
        int member = 0;
        EXPECT_EQ(ObjectGetMember(object, name, member), kOk) << name;
        return member;
    }
    int Item(int list, int index) {
        int item = 0;
        EXPECT_EQ(ListGetItem(list, index, item), kOk);
        return item;
    }
    int Insert(int list, int position, const wxString& type) {
        int item = 0;
        EXPECT_EQ(ListInsertItem(list, position, type, item), kOk) << type;
        return item;
    }
    int Append(int list, const wxString& type) {
        int count = 0;
        EXPECT_EQ(ListCount(list, count), kOk);
        return Insert(list, count, type);
    }
    void Set(int object, const wxString& name, const wxString& value) {
        EXPECT_EQ(ObjectSetProperty(object, name, value), kOk) << name << " = " << value;
    }
    wxString Get(int object, const wxString& name) {
        const int length = ObjectGetProperty(object, name, nullptr, 0);
        if (length < 0)
            return "<" + wxString::Format("%d", length) + ">";
        std::vector<wchar_t> buffer(size_t(length) + 1);
        ObjectGetProperty(object, name, buffer.data(), length + 1);
        return wxString(buffer.data());
    }
    // A text cell (or a picture cell) appended to a line.
    int Cell(int line, const wxString& contents, int width = 40000, const wxString& type = "Text") {
        const int cell = Append(Member(line, "Fields"), type);
        Set(cell, "Contents", contents);
        Set(cell, "Width", wxString::Format("%d", width));
        return cell;
    }
    int Line(int table, const wxString& list, const wxString& name = {}) {
        const int line = Append(Member(Member(table, "Lines"), list), "Line");
        if (!name.empty())
            Set(line, "Name", name);
        return line;
    }
    // A text object with one paragraph.
    int TextObject(const wxString& contents, int left, int top, int width, int height) {
        const int text = Append(Member(Root(), "Objects"), "Text");
        Set(text, "Position.Left", wxString::Format("%d", left));
        Set(text, "Position.Top", wxString::Format("%d", top));
        Set(text, "Position.Width", wxString::Format("%d", width));
        Set(text, "Position.Height", wxString::Format("%d", height));
        const int paragraph = Append(Member(text, "Paragraphs"), "Paragraph");
        Set(paragraph, "Contents", contents);
        return text;
    }
    // The report container below a title band, with one table of that name.
    int Table(const wxString& name, int top = 20000) {
        const int container = Append(Member(Root(), "Objects"), "ReportContainer");
        Set(container, "Position.Left", "10000");
        Set(container, "Position.Top", wxString::Format("%d", top));
        Set(container, "Position.Width", "190000");
        Set(container, "Position.Height", wxString::Format("%d", 287000 - top - 10000));
        const int table = Append(Member(container, "SubItems"), "Table");
        Set(table, "SourceTablePath", name);
        Set(table, "TableID", name);
        return table;
    }
    int SumVariable(const wxString& name, const wxString& contents) {
        const int sum = Append(Member(Root(), "SumVars"), name);
        Set(sum, "Contents", contents);
        Set(sum, "IsPageSum", "False");
        Set(sum, "Name", name);
        return sum;
    }

private:
    int job_;
};

// A job with the data model the tests print, and a new list project open on it.
inline int OpenJobWithModel(const std::vector<wxString>& variables = {}) {
    const int job = OpenJob(-1);
    EXPECT_GT(job, 0);
    DeclareTableEx(job, "Asset", {}, 1);
    DeclareTableEx(job, "NotebookItem", {}, 1);
    DeclareTable(job, "Attachment", {});
    DeclareRelation(job, "NotebookItem", "Asset", "Asset2NotebookItems", {});
    DefineField(job, "Trovella_Report_Title", "Trovella Report Title");
    for (const wxString& name : variables)
        DefineVariable(job, name, "");
    return job;
}

using Row = std::map<wxString, wxString>;

inline void DefineRow(int job, const Row& row) {
    for (const auto& [name, value] : row)
        EXPECT_EQ(DefineVariable(job, name, value), kOk);
}

// The program's table loop: a line, a new page and the line again while it does not fit; the
// footers, again while they come back -998. Fails the test instead of looping for ever.
inline int PrintTableRows(int job, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        DefineRow(job, row);
        int rc = PrintFields(job);
        for (int guard = 0; rc == kCallAgain; ++guard) {
            if (guard > 3) {
                ADD_FAILURE() << "print-fields keeps answering -998";
                return rc;
            }
            EXPECT_EQ(Print(job), kOk);
            rc = PrintFields(job);
        }
        if (rc != kOk)
            return rc;
    }
    int rc = EndFields(job);
    for (int guard = 0; rc == kCallAgain; ++guard) {
        if (guard > 3) {
            ADD_FAILURE() << "end-fields keeps answering -998";
            return rc;
        }
        rc = EndFields(job);
    }
    return rc;
}

inline wxString TableName(int job) {
    const int length = GetCurrentTable(job, nullptr, 0, 1);
    std::vector<wchar_t> buffer(size_t(std::max(0, length)) + 1);
    GetCurrentTable(job, buffer.data(), length + 1, 0);
    return wxString(buffer.data());
}

// A job on which a project is being built; Save() writes it and starts the print to the target.
class ProjectJob {
public:
    ProjectJob(const testing_support::TempDir& dir, const wxString& file,
               const std::vector<wxString>& variables, int type = 2)
        : path(dir.File(file)), job(OpenJobWithModel(variables)), dom(job), type_(type) {
        EXPECT_EQ(ProjectOpen(job, type, path, 0x50000000), kOk);
    }
    ~ProjectJob() { CloseJob(job); }

    void Start(const wxString& target, const wxString& output = {}) {
        ASSERT_EQ(ProjectSave(job, nullptr), kOk);
        ASSERT_EQ(ProjectClose(job), kOk);
        ASSERT_EQ(SetPrintOptionString(job, print_option_string::kTarget, target), kOk);
        if (!output.empty())
            SetExportParameter(job, target, "Export.File", output, 1);
        ASSERT_EQ(StartPrint(job, type_, path, 0x800, 0, nullptr, "All Assets"), kOk);
        ASSERT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
    }
    // Ends a preview print and gives its pages.
    std::vector<pagedevice::RecordedPage> PreviewPages() {
        EXPECT_EQ(EndPrint(job, 0), kOk);
        auto pages = GetPreview(path);
        EXPECT_TRUE(pages);
        std::vector<pagedevice::RecordedPage> copy = pages ? *pages : std::vector<pagedevice::RecordedPage>{};
        DeletePreview(job, path, "");
        return copy;
    }

    wxString path;
    int job;
    Dom dom;

private:
    int type_;
};

// The print options a user chose for a print on a printer: the printer target, the printer (empty:
// the default one), the copies and perhaps a sheet. The other windows answer as if closed.
class PrinterChoices : public IReportUi {
public:
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices& choices) override {
        choices.target = "PRN";
        choices.printer = printer;
        choices.copies = copies;
        choices.paper = paper;
        return kOk;
    }
    int ShowPreview(int, const wxString&, const PreviewPages&, void*) override { return kOk; }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    int SelectProjectFile(int, void*, const wxString&, int, wxString&) override { return kErrUserAbort; }

    wxString printer, paper;
    int copies = 1;
};

// The page (from 1) that shows the text, 0 when none does.
inline int PageOf(const std::vector<pagedevice::RecordedPage>& pages, const wxString& text) {
    for (size_t i = 0; i < pages.size(); ++i)
        for (const wxString& t : pages[i].Texts())
            if (t == text)
                return int(i) + 1;
    return 0;
}

// An object of the type at that place of the page (in thousandths of a millimetre).
inline std::unique_ptr<ProjectObject> PlacedObject(const wxString& type, int left, int top, int width, int height) {
    auto object = MakeObject(type);
    object->SetProperty("Position.Left", wxString::Format("%d", left));
    object->SetProperty("Position.Top", wxString::Format("%d", top));
    object->SetProperty("Position.Width", wxString::Format("%d", width));
    object->SetProperty("Position.Height", wxString::Format("%d", height));
    return object;
}

// A text object at that place with one paragraph of the formula.
inline std::unique_ptr<ProjectObject> TextObject(int left, int top, int width, int height, const wxString& formula) {
    auto text = PlacedObject("Text", left, top, width, height);
    auto paragraph = MakeObject("Paragraph");
    paragraph->SetProperty("Contents", formula);
    text->Member("Paragraphs")->items.push_back(std::move(paragraph));
    return text;
}

// A table's line with one text cell of the formula, 150 mm wide.
inline std::unique_ptr<ProjectObject> CellLine(const wxString& formula) {
    auto line = MakeObject("Line");
    auto cell = MakeObject("Text");
    cell->SetProperty("Contents", formula);
    cell->SetProperty("Width", "150000");
    line->Member("Fields")->items.push_back(std::move(cell));
    return line;
}

// A table of the source table (named as it) whose data line is one cell of the formula.
inline std::unique_ptr<ProjectObject> CellTable(const wxString& source, const wxString& formula) {
    auto table = MakeObject("Table");
    table->SetProperty("SourceTablePath", source);
    table->SetProperty("TableID", source);
    table->Member("Lines")->Member("Data")->items.push_back(CellLine(formula));
    return table;
}

// A list project with one line for each item: a report container on the page with the item
// table, whose data line has one cell of the formula (as wide as the page allows).
inline Project ItemTableProject(const wxString& cellFormula) {
    Project project = NewProject(ProjectType::List);
    auto container = PlacedObject("ReportContainer", 10000, 20000, 190000, 250000);
    container->Member("SubItems")->items.push_back(CellTable("Asset", cellFormula));
    project.root->Member("Objects")->items.push_back(std::move(container));
    return project;
}

// The same written to the path; the path, empty when it could not be written.
inline wxString WriteItemTableProject(const wxString& path, const wxString& cellFormula) {
    wxString error;
    const bool written = WriteProjectFile(path, ItemTableProject(cellFormula), error);
    EXPECT_TRUE(written) << error;
    return written ? path : wxString();
}

} // namespace report_test
