// stowly-make-report-projects: writes the report projects that ship with the program into a
// folder, each built through the report library's object model from its line of
// ReportProjects.inc. The build runs it; the setup program copies the files into the user's
// report folder.
//   stowly-make-report-projects FOLDER
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ReportLib.h"
#include "domain/reports/jobs/DomItem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace {

// The height of a list's title, in 1/1000 mm: two lines of its 14-point bold text.
constexpr long kTitleHeight = 13000;

// List and History share BuildList; the difference is that main writes further files for a History
// line, one for each date column.
enum class Kind { List, History, Labels, Card };
// Landscape turns the paper, and the three Labels values each pick a sheet in BuildLabels.
// Portrait and Card leave the paper as the project opens with it.
enum class Page { Portrait, Landscape, Card, Labels3x10, Labels2x5, Labels3x4 };

// The strings are small lists of their own. tables is "Parent" or "Parent/Child"; columns holds
// "Caption=Table.Field" entries parted by '|', with the child's entries after a ';'; groups is
// parted by '|' too.
struct ProjectLine {
    const char* file;
    const char* heading;
    Kind kind;
    const char* tables;
    const char* columns;
    const char* groups;
    const char* sort;
    Page page;
};

// The same .inc file is read twice, and each pass defines the other macro as nothing, so both
// arrays come from one source. Each expansion ends in its own comma, which makes the entries array
// elements.
#define PROJECT(file, heading, kind, tables, columns, groups, sort, page)                                    \
    ProjectLine{file, heading, Kind::kind, tables, columns, groups, sort, Page::page},
#define SELECTION(file, rows, childRows)
const ProjectLine kProjects[] = {
#include "resources/reports/ReportProjects.inc"
};
#undef PROJECT
#undef SELECTION

// The rows a project prints when it does not print every row.
struct SelectionLine {
    // Must equal the file of a project exactly, case included; main counts an entry that matches
    // none as a failure.
    const char* file;
    const char* rows;      // the project's filter
    const char* childRows; // the condition of the child table's data line
};

#define PROJECT(file, heading, kind, tables, columns, groups, sort, page)
#define SELECTION(file, rows, childRows) SelectionLine{file, rows, childRows},
const SelectionLine kSelections[] = {
#include "resources/reports/ReportProjects.inc"
};
#undef PROJECT
#undef SELECTION

// Null means that the project has no selection and prints every row, so the caller tests the
// result before using it.
const SelectionLine* SelectionOf(const char* file) {
    for (const SelectionLine& selection : kSelections)
        if (std::strcmp(selection.file, file) == 0)
            return &selection;
    return nullptr;
}

// The other date columns a history project may be chosen by, as the date-range command names
// its files ("Maintenance.lst" by "[DueDate]" is "MaintenanceDueDate.lst").
const std::pair<const char*, const char*> kHistoryDates[] = {
    {"DueDate", "Due"}, {"CompletionDate", "Completed"}, {"InvoiceDate", "Invoiced"}};

// The caption is plain text that needs Literal before it becomes a cell's contents; the name is an
// expression and goes in as it is.
struct Column {
    wxString caption, name;
};

// "Name=Item.Name|Cost=Item.Cost" gives two columns. An entry is cut at its first '=', so a name
// may contain that sign but a caption may not. The 0 given to wxSplit turns off its escape
// character, so a backslash stays in the text.
std::vector<Column> ParseColumns(const wxString& text) {
    std::vector<Column> columns;
    for (const wxString& entry : wxSplit(text, '|', 0)) {
        // A doubled separator, as in "a||b", leaves an empty entry, which would become a blank
        // column.
        if (entry.empty())
            continue;
        Column column;
        column.caption = entry.BeforeFirst('=');
        column.name = entry.AfterFirst('=');
        columns.push_back(column);
    }
    return columns;
}

// Looks at what follows the first dot: "Item.Image12" is a picture, while "Item.Image1Caption" and
// "Item.ImageCount" are text. A name without a dot is never a picture.
bool IsPicture(const wxString& name) {
    const wxString field = name.AfterFirst('.');
    return field == "Checkbox" || (field.StartsWith("Image") && field.length() > 5 && wxIsdigit(field[5]) &&
                                   !field.EndsWith("Caption"));
}

// Decides both the currency format of a cell and whether its column is summed. "Value" must match
// whole, so "Item.OldValue" is no money, but "Item.DepCarryingValue" is, through its "Dep" start.
bool IsMoney(const wxString& name) {
    const wxString field = name.AfterFirst('.');
    // The depreciation of a report's period: DepCurrentDepreciation, DepAccumulatedDepreciation and
    // DepCarryingValue.
    const bool depreciation =
        field.StartsWith("Dep") && (field.EndsWith("Depreciation") || field.EndsWith("Value"));
    return field.EndsWith("Cost") || field == "Value" || field.EndsWith("Price") || field == "Profit" ||
           depreciation;
}

// Contents are expressions, so fixed text must be quoted, with inner quotes doubled: 5" disk
// becomes "5"" disk".
wxString Literal(const wxString& text) {
    wxString quoted = text;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

wxString Number(long value) {
    return wxString::Format("%ld", value);
}

// A property with an empty text gives 0, because the value is set before the conversion.
long NumberOf(const CDomItem& item, const wxString& name) {
    wxString text;
    item.GetProperty(name, text);
    long value = 0;
    text.ToLong(&value);
    return value;
}

// The item count is the index after the last item, so items stand in the list in the order of the
// calls. The result may have a zero handle, which callers catch with Checked.
CDomItem Append(const CDomItem& list, const wxString& type) {
    int count = 0;
    list.GetItemCount(count);
    return list.InsertItem(count, type);
}

// Builds one project on the job and saves it; false with a message on stderr.
class ProjectWriter {
public:
    // The line is kept by reference and must outlive the writer. Errors and sum numbers are never
    // reset, so every file needs a writer of its own.
    ProjectWriter(int job, const ProjectLine& line) : m_job(job), m_line(line) {}

    // Empty history arguments build the project as its line describes it; filled ones put that
    // date column first in the child table.
    bool Write(const wxString& path, const wxString& historyColumn, const wxString& historyCaption);

private:
    int ProjectType() const { return m_line.kind == Kind::Labels ? 1 : m_line.kind == Kind::Card ? 3 : 2; }
    // Building goes on after a failure and Write reports at the end. Only the first message is
    // kept, since later ones may just follow from it.
    void Fail(const wxString& what) {
        if (m_error.empty())
            m_error = what;
    }
    // Hands the item back even when its handle is 0, so that calls can be nested; the failure is
    // noted in m_error and not thrown.
    CDomItem Checked(const CDomItem& item, const wxString& what) {
        if (item.GetHandle() == 0)
            Fail(what);
        return item;
    }
    void Set(const CDomItem& item, const wxString& name, const wxString& value) {
        if (item.SetProperty(name, value) < 0)
            Fail(name + " = " + value);
    }
    // The contents are an expression: pass fixed text through Literal, and a field name or formula
    // bare. Positions and sizes are in 1/1000 mm.
    CDomItem TextObject(const CDomItem& objects, const wxString& contents, long left, long top, long width,
                        long height, double size, bool bold);
    void PageFrame(const CDomItem& root, const CDomItem& objects);
    void BuildList(const CDomItem& root, const wxString& historyColumn, const wxString& historyCaption);
    void BuildTable(const CDomItem& table, const wxString& name, std::vector<Column> columns,
                    const wxString& groups, const wxString& sort, const wxString& rowCondition,
                    bool withTotals, long width, const CDomItem& root);
    void BuildCard(const CDomItem& root);
    void BuildLabels(const CDomItem& root);

    int m_job;
    const ProjectLine& m_line;
    wxString m_error;
    wxString m_fileName; // the project's file name without its extension
    // The printable area, which Write reads from the paper before BuildCard or BuildList. For
    // labels it stays 0, as they are laid out from their sheet's sizes.
    long m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    // Counts over all tables of the project, so that the names @Total1, @Total2 and so on stay
    // unique.
    int m_sums = 0;
};

CDomItem ProjectWriter::TextObject(const CDomItem& objects, const wxString& contents, long left, long top,
                                   long width, long height, double size, bool bold) {
    const CDomItem text = Checked(Append(objects, "Text"), "a text object");
    Set(text, "Position.Left", Number(left));
    Set(text, "Position.Top", Number(top));
    Set(text, "Position.Width", Number(width));
    Set(text, "Position.Height", Number(height));
    const CDomItem paragraph = Checked(Append(text.GetMember("Paragraphs"), "Paragraph"), "a paragraph");
    Set(paragraph, "Contents", contents);
    // FromCDouble writes a decimal point in every locale, so 14 is "14.0" wherever the build runs.
    Set(paragraph, "Font.Size", wxString::FromCDouble(size, 1));
    Set(paragraph, "Font.Bold", bold ? "True" : "False");
    return text;
}

// The title band (the run's title, the report's heading, the company) and the page footer (the
// project file and the page number). The title has room for two lines: a run's title names its
// node and its dates, and at the end of a longer one stand the dates.
void ProjectWriter::PageFrame(const CDomItem& root, const CDomItem& objects) {
    // Titles take two thirds and the company the last one: a width of 190000 gives 63333, so the
    // company starts 126666 from the left.
    const long third = m_width / 3;
    TextObject(objects, "Trovella_Report_Title", m_left, m_top, 2 * third, kTitleHeight, 14, true);
    TextObject(objects, "Company_Name", m_left + 2 * third, m_top, third, 6000, 9, false);
    TextObject(objects, Literal(m_line.heading), m_left, m_top + kTitleHeight, 2 * third, 6000, 10, false);
    TextObject(objects, Literal(m_fileName), m_left, m_top + m_height - 5000,
               2 * third, 5000, 7, false);
    TextObject(objects, "\"Page \" + Str$(Page())", m_left + 2 * third, m_top + m_height - 5000, third, 5000,
               7, false);
}

// Fills one table: a header line for each group, then the caption line and the data line cell by
// cell, and last a footer with sums if wanted. BuildList calls it for the parent and again for the
// child, with narrower width for the latter.
void ProjectWriter::BuildTable(const CDomItem& table, const wxString& name, std::vector<Column> columns,
                               const wxString& groups, const wxString& sort, const wxString& rowCondition,
                               bool withTotals, long width, const CDomItem& root) {
    Set(table, "SourceTablePath", name);
    Set(table, "TableID", name);
    if (!sort.empty())
        Set(table, "SortOrderID", Literal(sort));
    const CDomItem lines = Checked(table.GetMember("Lines"), "the table's lines");
    constexpr long kPictureWidth = 24000, kPictureHeight = 20000;
    long pictures = 0;
    for (const Column& column : columns)
        pictures += IsPicture(column.name) ? 1 : 0;
    // At least 1, so that a table of pictures alone does not divide by zero below.
    const long textColumns = std::max<long>(1, long(columns.size()) - pictures);
    // Pictures have a fixed width and the text columns share the rest evenly. With a width of
    // 190000 and six columns, one of them a picture, each text column gets (190000 - 24000) / 5 =
    // 33200. No text column goes under 10000.
    const long textWidth = std::max<long>(10000, (width - pictures * kPictureWidth) / textColumns);
    const auto cellWidth = [&](const Column& column) {
        return IsPicture(column.name) ? kPictureWidth : textWidth;
    };

    int level = 1;
    // The level counts only groups that are not empty, starting at 1. The same expression both
    // divides the rows and is printed in the group's single cell, which spans the full table
    // width.
    for (const wxString& group : wxSplit(groups, '|', 0)) {
        if (group.empty())
            continue;
        const CDomItem header = Checked(Append(lines.GetMember("GroupHeader"), "Line"), "a group line");
        Set(header, "Name", "Group " + Number(level));
        Set(header, "GroupBy", group);
        Set(header.GetMember("Bookmark"), "Level", Number(level));
        const CDomItem cell = Checked(Append(header.GetMember("Fields"), "Text"), "a group cell");
        Set(cell, "Contents", group);
        Set(cell, "Width", Number(width));
        Set(cell, "Font.Bold", "True");
        Set(cell, "Filling.Style", "1");
        Set(cell, "Filling.Color", level == 1 ? "RGB(204,204,255)" : "RGB(230,230,250)");
        ++level;
    }

    const CDomItem header = Checked(Append(lines.GetMember("Header"), "Line"), "the header line");
    const CDomItem data = Checked(Append(lines.GetMember("Data"), "Line"), "the data line");
    Set(data, "Name", "Data");
    if (!rowCondition.empty())
        Set(data, "Condition", rowCondition);
    // Caption and data cells are added in the same pass with the same width, which keeps each
    // caption above its column.
    for (const Column& column : columns) {
        const CDomItem caption = Checked(Append(header.GetMember("Fields"), "Text"), "a header cell");
        Set(caption, "Contents", Literal(column.caption));
        Set(caption, "Width", Number(cellWidth(column)));
        Set(caption, "Font.Bold", "True");
        const bool picture = IsPicture(column.name);
        const CDomItem cell =
            Checked(Append(data.GetMember("Fields"), picture ? "Drawing" : "Text"), "a cell");
        Set(cell, "Contents", column.name);
        Set(cell, "Width", Number(cellWidth(column)));
        // A check box needs only the height of a text line; other pictures get the full 20000.
        if (picture)
            Set(cell, "Height", Number(column.name.EndsWith("Checkbox") ? 5000 : kPictureHeight));
        if (IsMoney(column.name))
            Set(cell, "OutputFormatter", "CURRENCY");
    }
    if (!withTotals)
        return;
    // The money columns add up in the table's footer.
    bool anyMoney = false;
    // Found out before the footer line is added, so a table without money columns gets no empty
    // footer.
    for (const Column& column : columns)
        anyMoney = anyMoney || IsMoney(column.name);
    if (!anyMoney)
        return;
    const CDomItem footer = Checked(Append(lines.GetMember("Footer"), "Line"), "the footer line");
    bool first = true;
    // Every column gets a footer cell, even a blank one, because the widths of the cells before it
    // place a sum under its column.
    for (const Column& column : columns) {
        const CDomItem cell = Checked(Append(footer.GetMember("Fields"), "Text"), "a footer cell");
        Set(cell, "Width", Number(cellWidth(column)));
        Set(cell, "Font.Bold", "True");
        if (IsMoney(column.name)) {
            // The variable's name and the cell's contents must be the same text, since the cell
            // prints the sum by that name.
            const wxString sum = "@Total" + Number(++m_sums);
            const CDomItem variable = Checked(Append(root.GetMember("SumVars"), sum), "a sum");
            Set(variable, "Name", sum);
            Set(variable, "Contents", column.name);
            Set(variable, "IsPageSum", "False");
            Set(cell, "Contents", sum);
            Set(cell, "OutputFormatter", "CURRENCY");
        } else {
            // The word "Total" appears only if the first column is not money; otherwise the sum
            // takes that place and no later cell carries the word.
            Set(cell, "Contents", first ? "\"Total\"" : "\"\"");
        }
        first = false;
    }
}

// Lays the container between the title band and the footer and puts one table in it, with a child
// table inside when the tables text has a '/'.
void ProjectWriter::BuildList(const CDomItem& root, const wxString& historyColumn,
                              const wxString& historyCaption) {
    const CDomItem objects = root.GetMember("Objects");
    PageFrame(root, objects);
    const CDomItem container = Checked(Append(objects, "ReportContainer"), "the report container");
    // Title and heading end at 13000 + 6000 = 19000, so the band leaves 2000 of space before the
    // table.
    constexpr long kBand = kTitleHeight + 8000;
    Set(container, "Position.Left", Number(m_left));
    Set(container, "Position.Top", Number(m_top + kBand));
    Set(container, "Position.Width", Number(m_width));
    // For a height of 260000 the container is 260000 - 21000 - 6000 = 233000 high. It ends at
    // 254000, 1000 above the footer texts, which start at 255000.
    Set(container, "Position.Height", Number(m_height - kBand - 6000));

    // The two conditions go to different places: rows filters the whole project, childRows only
    // the child's data line.
    const SelectionLine* selection = SelectionOf(m_line.file);
    if (selection)
        Set(root, "Filter", selection->rows);
    const wxString tables = m_line.tables;
    const wxString columns = m_line.columns;
    const CDomItem table = Checked(Append(container.GetMember("SubItems"), "Table"), "the table");
    const bool hasChild = tables.Contains("/");
    // BeforeFirst gives the whole text when the separator is absent, so the same call serves a
    // table without a child. Totals belong to the innermost table: a parent with a child gets
    // none.
    BuildTable(table, tables.BeforeFirst('/'), ParseColumns(columns.BeforeFirst(';')), m_line.groups,
               m_line.sort, {}, !hasChild, m_width, root);
    if (!hasChild)
        return;
    std::vector<Column> childColumns = ParseColumns(columns.AfterFirst(';'));
    // The chosen date leads the child's columns: "DueDate" with the caption "Due" becomes the
    // column "NotebookItem.DueDate".
    if (!historyColumn.empty())
        childColumns.insert(childColumns.begin(), Column{historyCaption, "NotebookItem." + historyColumn});
    const CDomItem child = Checked(Append(table.GetMember("SubTables"), "Table"), "the child table");
    // The child's rows sit a little to the right of their parent's.
    BuildTable(child, tables.AfterFirst('/'), childColumns, {}, {}, selection ? selection->childRows : "",
               true, m_width - 10000, root);
}

// Shares the columns out by IsPicture: text fields run down the left half and pictures fill a grid
// in the right half, both starting 20000 below the top.
void ProjectWriter::BuildCard(const CDomItem& root) {
    const CDomItem objects = root.GetMember("Objects");
    std::vector<Column> fields, pictures;
    for (const Column& column : ParseColumns(m_line.columns))
        (IsPicture(column.name) ? pictures : fields).push_back(column);
    // The first field's value is the card's title, and it is printed again in the rows below. A
    // card with pictures alone shows its heading here.
    TextObject(objects, fields.empty() ? Literal(m_line.heading) : fields.front().name, m_left, m_top,
               m_width, 10000, 16, true);
    TextObject(objects, Literal(m_line.heading), m_left, m_top + 10000, m_width, 6000, 9, false);
    const long half = m_width / 2;
    long top = m_top + 20000;
    for (const Column& field : fields) {
        // With half at 95000, the value starts at 36000, is 57000 wide and ends at 93000, 2000
        // short of the pictures.
        TextObject(objects, Literal(field.caption + ":"), m_left, top, 35000, 6000, 9, true);
        TextObject(objects, field.name, m_left + 36000, top, half - 38000, 6000, 9, false);
        top += field.name.EndsWith("Comments") || field.name.EndsWith("Notes") ? 24000 : 7000;
    }
    // The pictures fill the right half, one column of one, two by two of four, four by four of 16.
    const long across = pictures.size() > 4 ? 4 : pictures.size() > 1 ? 2 : 1;
    // With half at 95000, four pictures stand two across at 95000 / 2 - 2000 = 45500 each, and
    // sixteen stand four across at 21750.
    const long size = half / across - 2000;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const long x = m_left + half + long(i % across) * (size + 2000);
        // Rows are 8000 apart and not 2000 as the columns are, which leaves room for the 6000 high
        // caption under each picture.
        const long y = m_top + 20000 + long(i / across) * (size + 8000);
        const CDomItem picture = Checked(Append(objects, "Drawing"), "a picture");
        Set(picture, "Contents", pictures[i].name);
        Set(picture, "Position.Left", Number(x));
        Set(picture, "Position.Top", Number(y));
        Set(picture, "Position.Width", Number(size));
        Set(picture, "Position.Height", Number(size));
        // A dot marks the caption as a field name, so it is passed without Literal and prints that
        // field's value; a caption without a dot is not printed.
        if (pictures[i].caption.Contains("."))
            TextObject(objects, pictures[i].caption, x, y + size, size, 6000, 7, false);
    }
}

// Works from the sheet's sizes and not from the printable area. Positions inside a label count
// from its own corner, so a single label's objects are described once.
void ProjectWriter::BuildLabels(const CDomItem& root) {
    // Sheets by their columns and rows, label sizes and margins in 1/1000 mm.
    struct Sheet {
        Page page;
        // The gap lies between columns; rows touch. Three columns of 66700 with two gaps of 3100
        // after a left margin of 4800 end at 211100.
        long columns, rows, width, height, left, top, gap;
    };
    static const Sheet kSheets[] = {
        {Page::Labels3x10, 3, 10, 66700, 25400, 4800, 12700, 3100},
        {Page::Labels2x5, 2, 5, 101600, 50800, 4000, 12700, 4800},
        {Page::Labels3x4, 3, 4, 63500, 63500, 7000, 10000, 5000},
    };
    // The first sheet stands in for a page value that is no label sheet.
    const Sheet* sheet = &kSheets[0];
    for (const Sheet& s : kSheets)
        if (s.page == m_line.page)
            sheet = &s;
    Set(root, "Label.Columns", Number(sheet->columns));
    Set(root, "Label.Rows", Number(sheet->rows));
    Set(root, "Label.Width", Number(sheet->width));
    Set(root, "Label.Height", Number(sheet->height));
    Set(root, "Label.Margin.Left", Number(sheet->left));
    Set(root, "Label.Margin.Top", Number(sheet->top));
    Set(root, "Label.Gap.Horizontal", Number(sheet->gap));
    Set(root, "Label.Gap.Vertical", "0");

    const CDomItem objects = root.GetMember("Objects");
    constexpr long kInset = 2000;
    long top = kInset;
    // A picture moves just one of these two: top if it stands above the text, textLeft if it
    // stands beside it.
    long textLeft = kInset;
    for (const Column& column : ParseColumns(m_line.columns)) {
        if (!IsPicture(column.name))
            continue;
        // A picture on the left, or on top of a square label.
        const bool square = sheet->width == sheet->height;
        // A 63500 square gives a picture of 43500, set 10000 from the left, with text from 47500
        // down. A 25400 high label gives 21400, with text from 25400 across.
        const long size = square ? sheet->height - 20000 : sheet->height - 2 * kInset;
        const CDomItem picture = Checked(Append(objects, "Drawing"), "a picture");
        Set(picture, "Contents", column.name);
        Set(picture, "Position.Left", Number(square ? (sheet->width - size) / 2 : kInset));
        Set(picture, "Position.Top", Number(kInset));
        Set(picture, "Position.Width", Number(size));
        Set(picture, "Position.Height", Number(size));
        if (square)
            top = size + 2 * kInset;
        else
            textLeft = size + 2 * kInset;
        // A label has room for one picture; further ones are passed over here and are not among
        // the texts either.
        break;
    }
    std::vector<Column> texts;
    for (const Column& column : ParseColumns(m_line.columns))
        if (!IsPicture(column.name))
            texts.push_back(column);
    // The first text is the label's heading, the others one line each. Under a picture on top,
    // the others stand at the foot of the label and the heading takes the lines of room above
    // them (a description wraps there); beside a picture the lines follow one another.
    constexpr long kHeadingLine = 6000, kLine = 5000;
    // Only the square case moved top, so this tells the two layouts apart.
    const bool pictureOnTop = top > kInset;
    // The empty case is tested first because size() is unsigned and 0 - 1 would wrap round to a
    // huge count.
    const long rest = static_cast<long>(texts.empty() ? 0 : texts.size() - 1) * kLine;
    // On the 63500 square with two texts the heading gets 63500 - 2000 - 47500 - 5000 = 9000. The
    // second text then ends at 61500, just at the inset.
    const long headingHeight =
        pictureOnTop ? std::max(kHeadingLine, sheet->height - kInset - top - rest) : kHeadingLine;
    bool first = true;
    for (const Column& column : texts) {
        const long height = first ? headingHeight : kLine;
        TextObject(objects, column.name, textLeft, top, sheet->width - textLeft - kInset, height,
                   first ? 10 : 8, first);
        top += height;
        first = false;
    }
}

// Opens the project, lays it out by its kind, then saves and closes it on the shared job. Building
// steps don't stop at an error, so success is known only after the save.
bool ProjectWriter::Write(const wxString& path, const wxString& historyColumn,
                          const wxString& historyCaption) {
    m_fileName = wxFileName(path).GetName();
    if (reportlib::ProjectOpen(m_job, ProjectType(), path,
                               reportlib::kProjectOpenWrite | reportlib::kProjectOpenCreate) !=
        reportlib::kOk) {
        std::fprintf(stderr, "cannot start the project %s\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    int handle = 0;
    reportlib::ProjectGetRoot(m_job, handle);
    const CDomItem root(handle);
    if (m_line.kind == Kind::Labels) {
        BuildLabels(root);
    } else {
        const CDomItem region = Checked(root.GetMember("Regions").GetItem(0), "the paper");
        // The orientation comes before the four reads below, because the whole layout is measured
        // from the printable area they return.
        if (m_line.page == Page::Landscape)
            Set(region, "Paper.Orientation", "2");
        m_left = NumberOf(region, "Paper.PrintableArea.Offset.Horizontal");
        m_top = NumberOf(region, "Paper.PrintableArea.Offset.Vertical");
        m_width = NumberOf(region, "Paper.PrintableArea.Extent.Horizontal");
        m_height = NumberOf(region, "Paper.PrintableArea.Extent.Vertical");
        if (m_line.kind == Kind::Card)
            BuildCard(root);
        else
            BuildList(root, historyColumn, historyCaption);
    }
    const int saved = reportlib::ProjectSave(m_job, nullptr);
    // Closed before the errors are looked at, so that after a failed step too the job is free for
    // the next project.
    reportlib::ProjectClose(m_job);
    if (!m_error.empty() || saved != reportlib::kOk) {
        // A building error is named in preference to a failed save.
        std::fprintf(
            stderr, "%s: %s\n", static_cast<const char*>(path.utf8_str()),
            static_cast<const char*>((m_error.empty() ? wxString("cannot be saved") : m_error).utf8_str()));
        return false;
    }
    return true;
}

} // namespace

// Returns 0 when every file was written, 1 when something failed, and 2 for a wrong call or when
// wxWidgets does not start.
int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    if (!initializer.IsOk() || argc != 2) {
        std::fprintf(stderr, "usage: stowly-make-report-projects FOLDER\n");
        return 2;
    }
    // Failures are reported on stderr by this program's own messages, so wxWidgets' log output is
    // turned off.
    wxLog::EnableLogging(false);
    const wxString folder = wxString::FromUTF8(argv[1]);
    // A folder that is already there is accepted, so the program can be run again on the same one.
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !wxFileName::DirExists(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The shipped projects start on Letter; the print options offer the other sheets.
    reportlib::SetDefaultPaperProvider([] { return wxString("Letter"); });
    // One job serves all the projects in turn, which is why each Write closes its project before
    // the next begins.
    const int job = reportlib::OpenJob(-1);
    if (job <= 0) {
        std::fprintf(stderr, "cannot open a report job\n");
        return 1;
    }
    int failures = 0;
    // SelectionOf never looks up an entry with a misspelt file name, so its project would silently
    // print every row. The check makes that a failure, though the projects are still written.
    for (const SelectionLine& selection : kSelections) {
        const bool named =
            std::any_of(std::begin(kProjects), std::end(kProjects),
                        [&](const ProjectLine& line) { return std::strcmp(line.file, selection.file) == 0; });
        if (!named) {
            std::fprintf(stderr, "%s: a selection of no project\n", selection.file);
            ++failures;
        }
    }
    // A failed project is counted and the loop goes on, so one run names all that fail.
    for (const ProjectLine& line : kProjects) {
        const wxFileName file(folder, line.file);
        if (!ProjectWriter(job, line).Write(file.GetFullPath(), {}, {}))
            ++failures;
        if (line.kind != Kind::History)
            continue;
        // With the three dates, a history line gives four files: its own and one for each date,
        // named by putting the column before the extension.
        for (const auto& [column, caption] : kHistoryDates) {
            const wxFileName variant(folder, file.GetName() + column + ".lst");
            if (!ProjectWriter(job, line).Write(variant.GetFullPath(), column, caption))
                ++failures;
        }
    }
    reportlib::CloseJob(job);
    return failures == 0 ? 0 : 1;
}
