/*
 * Edits a list project's table by cell position: a column has no object of its own, just the cells
 * at the same index in the header and data lines. LinesOf finds the holder of the line lists,
 * LinesIn and ColumnLines gather the lines that can hold cells, and the editing functions change
 * the Fields items of those lines directly. Lines may differ in length, so indexes are checked
 * line by line. The line pointers returned are borrowed from the project tree and last only as
 * long as their lines stay in it.
 */
#include "platform/reportlib/designer/TableColumns.h"

#include <algorithm>

namespace reportdesigner {

using reportlib::MakeObject;
using reportlib::ProjectObject;

namespace {

ProjectObject* FieldsOf(const ProjectObject& line) {
    return line.Member("Fields");
}

// Lines without a Fields member are skipped, so callers may dereference FieldsOf of a returned
// line without a check.
std::vector<ProjectObject*> LinesIn(const ProjectObject& lines, const char* list) {
    std::vector<ProjectObject*> out;
    if (ProjectObject* entries = lines.Member(list))
        for (const auto& line : entries->items)
            if (FieldsOf(*line))
                out.push_back(line.get());
    return out;
}

ProjectObject* AddLine(ProjectObject& lines, const char* list, const wxString& name) {
    ProjectObject* entries = lines.Member(list);
    if (!entries)
        entries = lines.AddMember(list, reportlib::MakeList(list));
    auto line = MakeObject("Line");
    line->SetProperty("Name", name);
    entries->items.push_back(std::move(line));
    return entries->items.back().get();
}

} // namespace

// The const table still yields a changeable object, so the editing functions and the read-only
// ones can share this lookup. The result is null when a table has no Lines member.
ProjectObject* LinesOf(const ProjectObject& table) {
    if (table.type == "Lines")
        return const_cast<ProjectObject*>(&table);
    return table.Member("Lines");
}

std::vector<ProjectObject*> ColumnLines(const ProjectObject& table) {
    std::vector<ProjectObject*> out;
    if (ProjectObject* lines = LinesOf(table))
        for (const char* list : {"Header", "Data"})
            for (ProjectObject* line : LinesIn(*lines, list))
                out.push_back(line);
    return out;
}

int ColumnCount(const ProjectObject& table) {
    size_t count = 0;
    for (ProjectObject* line : ColumnLines(table))
        count = std::max(count, FieldsOf(*line)->items.size());
    return int(count);
}

// For example, It's becomes 'It''s'.
wxString TextLiteral(const wxString& text) {
    wxString doubled = text;
    doubled.Replace("'", "''");
    return "'" + doubled + "'";
}

void AddColumn(ProjectObject& table, int position, const wxString& caption, const wxString& contents,
               long width) {
    ProjectObject* lines = LinesOf(table);
    if (!lines)
        lines = table.AddMember("Lines", std::move(MakeObject("Table")->members[0].second));
    // A missing header is added only together with a missing data line; a table that has data
    // lines but no header stays without one.
    if (LinesIn(*lines, "Data").empty()) {
        if (LinesIn(*lines, "Header").empty())
            AddLine(*lines, "Header", "Header Line 1");
        AddLine(*lines, "Data", "Data Line 1");
    }
    const wxString widthText = wxString::Format("%ld", width);
    for (const char* list : {"Header", "Data"}) {
        const bool header = wxString(list) == "Header";
        for (ProjectObject* line : LinesIn(*lines, list)) {
            auto& cells = FieldsOf(*line)->items;
            auto cell = MakeObject("Text");
            // A text cell keeps its formula itself; it has no paragraphs.
            cell->members.clear();
            if (header) {
                cell->SetProperty("Contents", TextLiteral(caption));
                cell->SetProperty("Font.Bold", "True");
                cell->SetProperty("Filling.Style", "1");
                cell->SetProperty("Filling.Color", "RGB(204,204,255)");
            } else {
                cell->SetProperty("Contents", contents);
            }
            cell->SetProperty("Width", widthText);
            // The position is clamped per line: at position 5 a line of three cells gets the new
            // cell at index 3, and a negative position becomes 0.
            const size_t at = std::min(size_t(std::max(0, position)), cells.size());
            cells.insert(cells.begin() + long(at), std::move(cell));
        }
    }
}

bool RemoveColumn(ProjectObject& table, int index) {
    bool removed = false;
    for (ProjectObject* line : ColumnLines(table)) {
        auto& cells = FieldsOf(*line)->items;
        if (index >= 0 && size_t(index) < cells.size()) {
            cells.erase(cells.begin() + index);
            removed = true;
        }
    }
    return removed;
}

bool MoveColumn(ProjectObject& table, int from, int to) {
    const int count = ColumnCount(table);
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    for (ProjectObject* line : ColumnLines(table)) {
        auto& cells = FieldsOf(*line)->items;
        if (size_t(std::max(from, to)) >= cells.size())
            continue; // a shorter line keeps its cells where they are
        // The target counts after the removal: in A B C D, moving 0 to 2 erases A and inserts it
        // at index 2 of B C D, which gives B C A D.
        auto cell = std::move(cells[size_t(from)]);
        cells.erase(cells.begin() + from);
        cells.insert(cells.begin() + to, std::move(cell));
    }
    return true;
}

bool SetColumnWidth(ProjectObject& table, int index, long width) {
    bool changed = false;
    const wxString text = wxString::Format("%ld", std::max(width, kMinColumnWidth));
    for (ProjectObject* line : ColumnLines(table)) {
        auto& cells = FieldsOf(*line)->items;
        if (index >= 0 && size_t(index) < cells.size()) {
            cells[size_t(index)]->SetProperty("Width", text);
            changed = true;
        }
    }
    return changed;
}

long ColumnWidth(const ProjectObject& table, int index) {
    // Header lines come first in ColumnLines, so a header cell's width wins over a data cell's
    // when they differ.
    for (ProjectObject* line : ColumnLines(table)) {
        const auto& cells = FieldsOf(*line)->items;
        if (index >= 0 && size_t(index) < cells.size())
            return cells[size_t(index)]->Number("Width", kNewColumnWidth);
    }
    return kNewColumnWidth;
}

} // namespace reportdesigner
