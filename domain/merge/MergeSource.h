#pragma once
// The other data file of a merge, read-only: one of the program's own data files through the
// data layer, or an older Access file through the worksheet file's Access reader. Rows are
// handed to a callback one at a time; a value is bound straight into a statement of the open
// data file, converted to what the target column keeps (dates as OLE date numbers, Yes/No as
// -1 and 0).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

struct sqlite3_stmt;
class CDaoDatabase;

namespace merge {

// What a target column keeps, as far as a bound value must be converted for it.
enum class ColumnKind { Other, Integer, Real, Text, Date, YesNo, Blob };

class SourceRow {
public:
    virtual ~SourceRow() = default;
    virtual int Count() const = 0;
    virtual const std::string& Name(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    virtual long long Int(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual std::vector<std::uint8_t> Blob(int column) const = 0;
    virtual void Bind(sqlite3_stmt* statement, int parameter, int column, ColumnKind target) const = 0;
    // Whether Bind stores a whole number into a numeric column of that kind (Integer or Real),
    // and which; false for a null and for any other value.
    virtual bool StoredInteger(int column, ColumnKind target, long long& value) const = 0;
    // The column of that name (any case); -1 when the row has none.
    int Find(const std::string& name) const;
};

using RowCallback = std::function<void(const SourceRow&)>;

class MergeSource {
public:
    virtual ~MergeSource() = default;
    // The table names as the file spells them.
    virtual std::vector<std::string> TableNames() = 0;
    // Whether a table of that name exists, the name compared without case (as SQL finds it).
    bool HasTable(const std::string& name);
    // The number of rows of a table.
    virtual long long CountRows(const std::string& table) = 0;
    // Every row of the table, ordered by `orderColumn` when it is not empty. Throws
    // CDaoException on a read error.
    virtual void ForEachRow(const std::string& table, const std::string& orderColumn,
                            const RowCallback& row) = 0;
};

// A data file of the program, already opened read-only through the data layer.
std::unique_ptr<MergeSource> MakeDataFileSource(CDaoDatabase& database);
// An Access file; null when it cannot be read as one.
std::unique_ptr<MergeSource> MakeAccessSource(const wxString& path, wxString& error);

} // namespace merge
