/*
 * Gives the rows of an SQL statement as vectors of values, one value for each requested column.
 * The constructor opens the statement and looks up the columns' positions and types once; NextRow
 * then steps forward through the set and reads by position.
 */
#include "printing/ListExportRows.h"

namespace listexport {

CStatementRows::CStatementRows(CDaoDatabase* database, const wxString& sql, std::vector<wxString> captions,
                               std::vector<wxString> columnNames)
    : m_set(database), m_captions(std::move(captions)), m_names(std::move(columnNames)) {
    m_set.Open(dbOpenForwardOnly, sql);
    for (const wxString& name : m_names) {
        CDaoFieldInfo info;
        // A column with an empty or unknown name keeps its place with position -1, and NextRow
        // gives null for it.
        bool found = !name.empty();
        if (found) {
            try {
                m_set.GetFieldInfo(name, info);
            } catch (const CDaoException&) {
                found = false;
            }
        }
        // Each value is read by its column's position: no name is looked up per row.
        m_indexes.push_back(found ? info.m_nOrdinalPosition : -1);
        m_types.push_back(found ? info.m_nType : short(dbText));
    }
}

bool CStatementRows::NextRow(std::vector<COleVariant>& values) {
    // The opened set already stands on its first row, so the first call must not move or that row
    // would be lost.
    if (m_started)
        m_set.MoveNext();
    m_started = true;
    if (m_set.IsEOF())
        return false;
    values.resize(m_names.size());
    for (size_t c = 0; c < m_names.size(); ++c)
        values[c] = m_indexes[c] >= 0 ? m_set.GetFieldValue(m_indexes[c]) : COleVariant::MakeNull();
    return true;
}

} // namespace listexport
