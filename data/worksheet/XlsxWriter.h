#pragma once
// Writes a whole workbook as an Office Open XML file (.xlsx) in place of the file of that
// name, which stays untouched when the writing fails.
#include "data/worksheet/Workbook.h"

namespace worksheet {

// Excel's limits on a sheet name: 1 to 31 characters, none of []:*?/\ and no apostrophe at
// either end. Empty when the name can be used, else the reason.
wxString SheetNameProblem(const wxString& name);

// The name made to fit those limits: the refused characters taken out, blanks and apostrophes
// trimmed at both ends, cut to 31 characters; the fallback when nothing is left.
wxString FittedSheetName(const wxString& name, const wxString& fallback);

// False with a text when the workbook cannot be written (the old file is then unchanged).
bool WriteXlsxWorkbook(const wxString& path, const Workbook& workbook, wxString& error);

} // namespace worksheet
