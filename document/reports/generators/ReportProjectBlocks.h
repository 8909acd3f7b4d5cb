#pragma once
// What the new-report wizard and the quick report build in the same way: the sum variables, the
// column cells of the chosen fields, the totals footer, and the text literals of the formulas
// they write. Every object is reached through CDomItem; a failed step yields the null object and
// the build goes on, so a project is always saved with what could be built.
#include "domain/reports/jobs/DomItem.h"

#include <vector>
#include <wx/string.h>

namespace generators {

// One chosen field: its caption, its width as the field list shows it, and its report variable
// (empty for a row without a column definition).
struct PrintField {
    wxString caption;
    int width = 0;
    wxString reportVariable;
};

// A formula that yields the text as it stands. Quotes inside the text cannot end the literal or
// add formula text: each single quote becomes a literal of its own in double quotes.
wxString FormulaTextLiteral(const wxString& text);

// The sum variables from "@TotalCost" on, `count` of them (6 for the wizard, 9 for the quick report).
void InsertSumVariables(const CDomItem& root, int count);

// A property read as a whole number (the layout units the library reports); 0 when it is none.
int NumberProperty(const CDomItem& item, const wxString& name);

// A text object of "Objects" at the position with one bold 16-point paragraph.
CDomItem InsertTextObject(const CDomItem& objects, int position, const wxString& name, int left, int top,
                          int width, const wxString& contents);

// The header and data lines of the chosen fields; the result of naming the data line. Fields
// whose running width (the list width times 300) would exceed the container's width are left
// out, with every field after them; their captions go into `leftOut` when it is given.
// `quickReport`: the report variables lose their blanks and the money fields print through the
// currency formatter.
int AddColumnCells(const CDomItem& lines, const CDomItem& container, const std::vector<PrintField>& fields,
                   bool showImage, bool quickReport, std::vector<wxString>* leftOut = nullptr);

// The totals line printed on the last page.
void AddTotalsFooter(const CDomItem& lines, const wxString& formula, const wxString& width);

// A header cell's look: the filled, bold caption cell of the column headers and group headers.
void SetHeaderCellLook(const CDomItem& cell);

} // namespace generators
