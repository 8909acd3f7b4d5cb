#pragma once
// Puts the record editors of this library into the table of record kinds (data/datafile/RecordKinds.h), so
// that a record's EditRecord opens its sheet or dialog and a tree node's Properties its sheet in
// the node's form, and gives the Preferences sheet its company page and its dialog of a new
// category, and the records' "Add an Attachment..." its dialog. The main window calls it once when it is made.
namespace editors {

void InstallRecordEditors();

} // namespace editors
