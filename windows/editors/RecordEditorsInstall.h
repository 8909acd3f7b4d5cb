#pragma once
// Puts the record editors of this library into a table of record kinds (data/datafile/RecordKinds.h),
// so that a record's EditRecord opens its sheet or dialog and a tree node's Properties its sheet
// in the node's form, and the records' "Add an Attachment..." its dialog; and gives the
// Preferences sheet's services its company page and its dialog of a new category. The program
// hands it the run's table and services.
class RecordKindTable;
struct PreferenceServices;

namespace editors {

void PutRecordEditors(RecordKindTable& kinds, PreferenceServices& preferences);

} // namespace editors
