/*
 * Runs a statement through the connection, keeps its whole result in memory and walks it by moving
 * an index. Open closes the old set first, so after a failed Select the set is closed, IsEOF is
 * true and field values read as empty.
 */
#include "data/worksheet/SheetRecordset.h"

bool CSheetRecordset::Open(const wxString& statement, wxString& error) {
    Close();
    worksheet::QueryResult result;
    if (!m_connection.Select(statement, result, error))
        return false;
    m_result = std::move(result);
    m_position = 0;
    m_open = true;
    return true;
}

void CSheetRecordset::Close() {
    m_open = false;
    m_result = {};
    m_position = 0;
}

void CSheetRecordset::MoveNext() {
    if (!IsEOF())
        ++m_position;
}

wxString CSheetRecordset::GetFieldName(int index) const {
    if (index < 0 || size_t(index) >= m_result.columns.size())
        return wxString();
    return m_result.columns[size_t(index)];
}

wxString CSheetRecordset::GetFieldValue(int index) const {
    if (IsEOF() || index < 0)
        return wxString();
    const std::vector<wxString>& record = m_result.records[m_position];
    // A record may hold fewer fields than there are columns.
    return size_t(index) < record.size() ? record[size_t(index)] : wxString();
}
