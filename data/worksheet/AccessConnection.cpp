// The Access source: an .mdb or .accdb file read through libmdb, its tables listed with the
// engine's own ("MSys...") marked as system tables, and "SELECT * FROM [table]" read record by
// record, every value as text.
#include "data/worksheet/SourceConnection.h"

#include "platform/dao/DaoException.h"
#include "platform/jet/JetError.h"

#include <mdbtools.h>
#include <wx/filefn.h>

namespace worksheet {

namespace {

// Owns the handle from construction on and closes it in the destructor, so whoever passes it in
// must not close it too.
class CAccessConnection : public ISourceConnection {
public:
    explicit CAccessConnection(MdbHandle* mdb) : m_mdb(mdb) {
        // Fetched values arrive as text, so the formats must be set before any row is read: a date
        // with its time then reads like 2024-03-05 14:07:09.
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        mdb_set_shortdate_fmt(m_mdb, "%Y-%m-%d");
        mdb_set_boolean_fmt_numbers(m_mdb);
    }
    ~CAccessConnection() override { mdb_close(m_mdb); }

    std::vector<CatalogRow> ListCatalog() override {
        std::vector<CatalogRow> rows;
        if (!mdb_read_catalog(m_mdb, MDB_TABLE))
            return rows;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type != MDB_TABLE)
                continue;
            rows.push_back({wxString(), wxString(), wxString::FromUTF8(entry->object_name),
                            mdb_is_system_table(entry) ? "SYSTEM TABLE" : "TABLE", wxString()});
        }
        return rows;
    }

    // On failure `error` says why and `result` keeps what it had, because it is cleared only after
    // the table has been found.
    bool Select(const wxString& statement, QueryResult& result, wxString& error) override {
        wxString reference;
        if (!ParseSelectAll(statement, reference)) {
            error = wxString::Format("The statement %s cannot be run on an Access file.", statement);
            return false;
        }
        // A named copy, because libmdb takes the table name through a writable char pointer.
        std::string name = reference.utf8_string();
        if (!mdb_read_catalog(m_mdb, MDB_TABLE)) {
            error = "The tables of the Access file cannot be read.";
            return false;
        }
        MdbTableDef* table = mdb_read_table_by_name(m_mdb, name.data(), MDB_TABLE);
        if (!table) {
            error = wxString::Format("The Access file has no table named '%s'.", reference);
            return false;
        }
        // Fills table->columns, from which the loop below takes its entries, so it has to come
        // before the binding.
        mdb_read_columns(table);
        mdb_rewind_table(table);
        const unsigned int columns = table->num_cols;
        // libmdb keeps the pointers bound below and writes each fetched value through them, so
        // neither `buffers` nor `lengths` may be resized until the last row is read. The extra
        // byte leaves room for a terminating zero, which FromUTF8 needs to find the end.
        std::vector<std::vector<char>> buffers(columns, std::vector<char>(m_mdb->bind_size + 1, '\0'));
        std::vector<int> lengths(columns, 0);
        std::vector<bool> binary(columns, false);
        result = {};
        for (unsigned int c = 0; c < columns; ++c) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            result.columns.push_back(wxString::FromUTF8(column->name));
            binary[c] = column->col_type == MDB_OLE || column->col_type == MDB_BINARY;
            // libmdb counts bound columns from 1, so index 0 here is bound as column 1.
            mdb_bind_column(table, int(c + 1), buffers[c].data(), &lengths[c]);
        }
        while (mdb_fetch_row(table)) {
            std::vector<wxString> record;
            record.reserve(columns);
            // Each record gets one entry per column, if need be an empty one, so that positions
            // keep matching result.columns.
            for (unsigned int c = 0; c < columns; ++c) {
                // Pictures and other binary values have no text form.
                if (binary[c] || lengths[c] <= 0)
                    record.emplace_back();
                else
                    record.push_back(wxString::FromUTF8(buffers[c].data()));
            }
            result.records.push_back(std::move(record));
        }
        mdb_free_tabledef(table);
        return true;
    }

private:
    MdbHandle* m_mdb;
};

} // namespace

// A failure to open is thrown, while Select returns false with a text; a missing file is tested
// first to get its own error code.
std::unique_ptr<ISourceConnection> OpenAccessConnection(const wxString& file) {
    if (!wxFileExists(file))
        throw CDaoException(jet::kErrFileNotFound,
                            wxString::Format("The Access file %s cannot be found.", file));
    MdbHandle* mdb = mdb_open(file.utf8_string().c_str(), MDB_NOFLAGS);
    if (!mdb)
        throw CDaoException(jet::kErrCannotOpen, wxString::Format("%s is not a readable Access file.", file));
    return std::make_unique<CAccessConnection>(mdb);
}

} // namespace worksheet
