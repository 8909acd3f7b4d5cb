#pragma once
// Puts the record editors of this library into the program's editor registry
// (db/RecordEditors.h), so that a record's EditRecord opens its sheet or dialog. The main window
// calls it once when it is made.
namespace editors {

void InstallRecordEditors();

} // namespace editors
