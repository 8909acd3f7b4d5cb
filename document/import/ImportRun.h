#pragma once
// The import loops: each turns the data rows of an open worksheet source into rows of the
// data file, one loop per import target. They are free of windows: progress goes through the
// user-interface services (a progress window over the main window from 10 rows on), errors
// are reported through the application and stop the loop, and the rows stored before an error
// or a cancel stay. The rows are committed at the end; a commit the file refuses (a full disk, a
// lock) is reported and keeps none of them.
#include "data/datafile/FieldCode.h"
#include "document/import/ImportFields.h"

#include <vector>
#include <wx/string.h>

class CCollectApp;
class CWorksheetFile;

namespace import_run {

// What happens to a source row whose asset number an existing item already has (the ids of the
// import dialog's radio buttons).
enum DuplicateAssetPolicy : int {
    kReplaceData = 1581,
    kUniqueAssetNumber = 1582,
    kMergeData = 1583,
    kDuplicateData = 1584,
};

// One destination code per source column in column order; 0: the column is not imported.
using ImportMapping = std::vector<FieldCode>;

struct ImportSource {
    CWorksheetFile& file;
    // Whether the first row holds the column names.
    bool headerRow = true;
};

struct ItemImportOptions {
    DuplicateAssetPolicy policy = kMergeData;
    // A file of certificate authorities for picture downloads (empty: the system's); tests
    // point it at their own server's.
    wxString caFile;
};

// What a loop did, for the caller's tests and the bench.
struct ImportOutcome {
    long rowsStored = 0;
    bool cancelled = false;
    // False after a reported error (`rowsStored` is 0 when the commit was refused).
    bool completed = true;
};

// The items of the source (the "Asset Database" target).
ImportOutcome ImportItems(CCollectApp& app, ImportSource source, const ImportMapping& mapping,
                          const ItemImportOptions& options);
// Dealers, manufacturers, customers, insurers, employees (the "Beneficiaries" target) or
// notebook entries: every source row becomes a new row of the target table.
ImportOutcome ImportRecords(CCollectApp& app, import_fields::DestinationKind target, ImportSource source,
                            const ImportMapping& mapping);

// The picture of a cell (a file path, or a web address beginning with "http:", "https:" or
// "www.") decoded by the program's picture decoder and written as the JPEG file `target`;
// false when it cannot be fetched or is no picture (nothing is written then).
bool StorePictureFromCell(const wxString& cell, const wxString& target, const wxString& caFile);

} // namespace import_run
