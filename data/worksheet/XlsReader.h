#pragma once
// Reads every sheet of an Excel 97 workbook (.xls); such workbooks are read, never written.
#include "data/worksheet/BoundedChild.h"
#include "data/worksheet/Workbook.h"

#include <functional>

namespace worksheet {

// The reader of an Excel 97 workbook: false with a text when the file is not readable.
using XlsReader = std::function<bool(const wxString& path, Workbook& workbook, wxString& error)>;
// The reader of the library the program links.
bool ReadXlsWithLibrary(const wxString& path, Workbook& workbook, wxString& error);

// How a workbook is read: the reader the child runs, and the child's bounds.
struct XlsReading {
    XlsReader reader = ReadXlsWithLibrary;
    ChildLimits limits;
};

// False with a text when the file is not a readable Excel 97 workbook. The file is read in a child
// process with bounded memory and time: one that crashes the reader, exhausts its memory or keeps
// it busy for two minutes could not be read, and the program goes on.
bool ReadXlsWorkbook(const wxString& path, Workbook& workbook, wxString& error,
                     const XlsReading& reading = XlsReading());

} // namespace worksheet
