#pragma once
// The columns of a table of a list project: the cells at one position of its header and data
// lines. Adding, removing, moving and widening a column changes that position in every header
// and data line that has it; footer and group lines, whose cells rarely line up with the
// columns, are left alone.
#include "platform/reportlib/ProjectModel.h"

#include <vector>

namespace reportdesigner {

// Width of a new column, in 1/1000 mm.
constexpr long kNewColumnWidth = 30000;
// The narrowest a column gets.
constexpr long kMinColumnWidth = 2000;

// The header and data lines of a table ("Table", or the root's "Lines" holder).
std::vector<reportlib::ProjectObject*> ColumnLines(const reportlib::ProjectObject& table);
// The most cells one of those lines has.
int ColumnCount(const reportlib::ProjectObject& table);
// The "Lines" object of a table, or the table itself when it is one.
reportlib::ProjectObject* LinesOf(const reportlib::ProjectObject& table);

// Inserts a column at the position (clamped to the end): a bold header cell with the caption as
// a text literal, and a data cell with the formula. A table without a data line gets one (and
// a header line when it has none).
void AddColumn(reportlib::ProjectObject& table, int position, const wxString& caption,
               const wxString& contents, long width = kNewColumnWidth);
bool RemoveColumn(reportlib::ProjectObject& table, int index);
// Moves the column at `from` to the position `to`; false when either is out of range.
bool MoveColumn(reportlib::ProjectObject& table, int from, int to);
bool SetColumnWidth(reportlib::ProjectObject& table, int index, long width);
long ColumnWidth(const reportlib::ProjectObject& table, int index);

// The text literal of a caption: quotes inside it doubled, as the formula language reads them.
wxString TextLiteral(const wxString& text);

} // namespace reportdesigner
