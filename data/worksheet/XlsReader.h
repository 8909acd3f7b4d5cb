#pragma once
// Reads every sheet of an Excel 97 workbook (.xls); such workbooks are read, never written.
#include "data/worksheet/Workbook.h"

#include <cstdint>
#include <functional>

namespace worksheet {

// False with a text when the file is not a readable Excel 97 workbook. The file is read in a child
// process with bounded memory and time: one that crashes the reader, exhausts its memory or keeps
// it busy for two minutes could not be read, and the program goes on.
bool ReadXlsWorkbook(const wxString& path, Workbook& workbook, wxString& error);

// For tests: what the child runs before it reads (a crash, a loop), its time in seconds and its
// address space in bytes (0: the usual two minutes and 1.5 GB). An empty set puts the usual
// reading back.
struct XlsReadingForTests {
    std::function<void()> inChild;
    int seconds = 0;
    std::uint64_t addressSpaceBytes = 0;
};
void SetXlsReadingForTests(XlsReadingForTests hooks);

} // namespace worksheet
