/*
 * Puts a job of the report engine into a state the tests can question, and turns what a job holds
 * into text they can compare. A small list project is written through a writer job of its own,
 * closed, and then printed on the caller's job. Declarations become tab-separated lines that do
 * not change with the day of the run, and golden files are rewritten, when asked, before they are
 * read. An ADO row goes from the item SELECT through the bound record to the definer, which fills
 * the fixture's job.
 */
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/feed/ItemFeed.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/ole/OleDateTime.h"

#include <algorithm>

#include <cstdlib>
#include <fstream>

namespace feed_test {

namespace {

int Member(int object, const char* name) {
    int member = 0;
    reportlib::ObjectGetMember(object, name, member);
    return member;
}

// The count read first serves as the insert position, so the new object goes behind those already
// in the list.
int Append(int list, const char* type) {
    int count = 0, item = 0;
    reportlib::ListCount(list, count);
    reportlib::ListInsertItem(list, count, type, item);
    return item;
}

} // namespace

bool StartPrintUsing(int job, const wxString& path, const std::vector<wxString>& names) {
    using namespace reportlib;
    const int writer = OpenJob(-1);
    DeclareTableEx(writer, "Asset", {}, 1);
    for (const wxString& name : names)
        DefineVariable(writer, name, "");
    if (ProjectOpen(writer, 2, path, kProjectOpenWrite | kProjectOpenCreate) != kOk)
        return false;
    int root = 0;
    ProjectGetRoot(writer, root);
    const int container = Append(Member(root, "Objects"), "ReportContainer");
    ObjectSetProperty(container, "Position.Left", "10000");
    ObjectSetProperty(container, "Position.Top", "20000");
    ObjectSetProperty(container, "Position.Width", "190000");
    ObjectSetProperty(container, "Position.Height", "250000");
    const int table = Append(Member(container, "SubItems"), "Table");
    ObjectSetProperty(table, "SourceTablePath", "Asset");
    ObjectSetProperty(table, "TableID", "Asset");
    const int line = Append(Member(Member(table, "Lines"), "Data"), "Line");
    // One cell for each name, with the bare name as its contents: this is what makes the project
    // use the name.
    for (const wxString& name : names) {
        const int cell = Append(Member(line, "Fields"), "Text");
        ObjectSetProperty(cell, "Contents", name);
        ObjectSetProperty(cell, "Width", "2000");
    }
    // The result is kept until the writer is closed, so that a failed save closes its project and
    // job too.
    const bool saved = ProjectSave(writer, nullptr) == kOk;
    ProjectClose(writer);
    CloseJob(writer);
    if (!saved)
        return false;
    // Defined as both kinds, since the item definers ask for variables and the label definer for
    // fields.
    for (const wxString& name : names) {
        DefineVariable(job, name, "");
        DefineField(job, name, "");
    }
    return StartPrintSilent(job, 2, path, 0x800, nullptr) == kOk;
}

std::vector<std::string> DeclarationLines(const reportlib::JobContents& contents) {
    const wxString today = COleDateTime::GetCurrentTime().Format("%Y%m%d");
    const auto clean = [&](wxString text) {
        text.Replace(today, "<today>");
        // A tab or line break within a sample would split its line or shift its columns; "a", line
        // break, "b" is written as a\nb on one line.
        text.Replace("\t", "\\t");
        text.Replace("\n", "\\n");
        return text;
    };
    std::vector<std::string> lines;
    for (const auto& [name, options] : contents.tables)
        lines.push_back(wxString::Format("table\t%s\t%d", name, options).utf8_string());
    for (const auto& r : contents.relations)
        lines.push_back(("relation\t" + r.id + "\t" + r.parent + "\t" + r.child).utf8_string());
    for (const auto& s : contents.sortOrders)
        lines.push_back(("sort\t" + s.table + "\t" + s.id + "\t" + s.text).utf8_string());
    for (const auto& v : contents.fields)
        lines.push_back((wxString::Format("field\t%s\t%x\t", v.name, v.type) + clean(v.text)).utf8_string());
    for (const auto& v : contents.variables)
        lines.push_back(
            (wxString::Format("variable\t%s\t%x\t", v.name, v.type) + clean(v.text)).utf8_string());
    return lines;
}

std::vector<std::string> ReadGolden(const std::string& file) {
    std::ifstream in(std::string(STOWLY_FEED_FIXTURES) + "/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void UpdateGoldenIfAsked(const std::string& file, const std::vector<std::string>& lines) {
    // The variable's presence decides, not its value: even "0" asks for the update.
    if (!std::getenv("STOWLY_UPDATE_GOLDEN"))
        return;
    std::ofstream out(std::string(STOWLY_FEED_FIXTURES) + "/" + file);
    for (const std::string& line : lines)
        out << line << "\n";
}

void ExpectGolden(const std::string& file, const std::vector<std::string>& lines) {
    UpdateGoldenIfAsked(file, lines);
    const std::vector<std::string> golden = ReadGolden(file);
    ASSERT_FALSE(golden.empty()) << file << " is missing";
    const size_t common = std::min(golden.size(), lines.size());
    // Stops at the first line that differs, as one inserted line would make those after it differ
    // too; a mere difference in length is reported below.
    for (size_t i = 0; i < common; ++i)
        ASSERT_EQ(lines[i], golden[i]) << file << " line " << i + 1;
    EXPECT_EQ(lines.size(), golden.size()) << file;
}

bool FeedTest::DefineAdoItemRow(long id) {
    CADOItemsSet items(app.GetAdoDatabase());
    items.Open(app.GetAdoConnection(),
               items.GetSelectSQL() + wxString::Format(" WHERE [Assets].ID = %ld", id));
    items.ClearBuffers();
    items.BindRecord(items);
    // Leaves before the definer runs, so a missing row defines nothing on the job.
    if (items.IsEOF())
        return false;
    feed::ReportFeedContext context;
    context.ado = app.GetAdoDatabase();
    feed::DefineItemVariablesAdo(job, items, context);
    return true;
}

} // namespace feed_test
