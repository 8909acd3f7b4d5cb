#pragma once
// Reads every sheet of an Excel 97 workbook (.xls); such workbooks are read, never written.
#include "data/worksheet/Workbook.h"

namespace worksheet {

// False with a text when the file is not a readable Excel 97 workbook.
bool ReadXlsWorkbook(const wxString& path, Workbook& workbook, wxString& error);

} // namespace worksheet
