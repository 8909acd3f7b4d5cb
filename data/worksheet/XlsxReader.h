#pragma once
// Reads every sheet of an Office Open XML workbook (.xlsx): cell values with their kinds, dates
// told from numbers by the cells' number formats.
#include "data/worksheet/Workbook.h"

namespace worksheet {

// False with a text when the file is not a readable workbook.
bool ReadXlsxWorkbook(const wxString& path, Workbook& workbook, wxString& error);

} // namespace worksheet
