#pragma once
// The open source behind a workbook or an Access table: what the worksheet file asks of it is
// the catalog of its tables and the rows of one "SELECT * FROM [reference]" statement, every
// value as text. Opening a source that cannot be reached raises CDaoException.
#include <memory>
#include <vector>
#include <wx/string.h>

namespace worksheet {

// One row of a source's tables catalog.
struct CatalogRow {
    wxString qualifier;
    wxString owner;
    wxString name;
    wxString type; // "TABLE" or "SYSTEM TABLE"
    wxString remarks;
};

// The columns and records of a statement, each value as text (empty for an empty cell).
struct QueryResult {
    std::vector<wxString> columns;
    std::vector<std::vector<wxString>> records;
};

class ISourceConnection {
public:
    virtual ~ISourceConnection() = default;
    virtual std::vector<CatalogRow> ListCatalog() = 0;
    // Runs a "SELECT * FROM [reference]" statement; false with the source's error text.
    virtual bool Select(const wxString& statement, QueryResult& result, wxString& error) = 0;
};

// The table reference between the brackets of "SELECT * FROM [reference]"; false for any
// other statement.
bool ParseSelectAll(const wxString& statement, wxString& reference);

// A workbook (.xlsx or .xls) read whole; with `firstRowHasNames` clear the columns are named
// F1, F2, ... and row 1 is a record.
std::unique_ptr<ISourceConnection> OpenWorkbookConnection(const wxString& file, bool firstRowHasNames);
// An Access file, read only.
std::unique_ptr<ISourceConnection> OpenAccessConnection(const wxString& file);

} // namespace worksheet
