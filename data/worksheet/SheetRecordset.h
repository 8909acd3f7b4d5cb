#pragma once
// The record set of a sheet query: a forward-only, read-only walk over the records of one
// statement of a source connection, each field read as text.
#include "data/worksheet/SourceConnection.h"

class CSheetRecordset {
public:
    explicit CSheetRecordset(worksheet::ISourceConnection& connection) : m_connection(connection) {}

    // Runs the statement and stands on its first record; false with the source's error text.
    bool Open(const wxString& statement, wxString& error);
    void Close();
    bool IsOpen() const { return m_open; }
    // True past the last record (and for a set that is not open).
    bool IsEOF() const { return !m_open || m_position >= m_result.records.size(); }
    void MoveNext();

    short GetODBCFieldCount() const { return static_cast<short>(m_result.columns.size()); }
    wxString GetFieldName(int index) const;
    // The field's value of the current record as text; empty past the end or for a missing
    // field.
    wxString GetFieldValue(int index) const;

private:
    worksheet::ISourceConnection& m_connection;
    worksheet::QueryResult m_result;
    size_t m_position = 0;
    bool m_open = false;
};
