#include "domain/exports/ListExportRows.h"

#include "platform/dao/DaoSqlParts.h"

namespace listexport {

CStatementRows::CStatementRows(CDaoDatabase* database, const wxString& sql, std::vector<wxString> captions,
                               std::vector<wxString> columnNames)
    : m_set(database), m_captions(std::move(captions)), m_names(std::move(columnNames)) {
    // The list's statement selects every column of the items and their look-ups; the export
    // needs only its own columns, and a sorted statement carries every selected column through
    // its sort. The narrowed statement is tried first, the list's own when it does not run
    // (a name that only the list's column list gives).
    const wxString narrowed = NarrowedStatement(sql);
    bool opened = false;
    if (!narrowed.empty()) {
        try {
            m_set.Open(dbOpenForwardOnly, narrowed);
            opened = true;
        } catch (const CDaoException&) {
        }
    }
    if (!opened)
        m_set.Open(dbOpenForwardOnly, sql);
    for (const wxString& name : m_names) {
        CDaoFieldInfo info;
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

wxString CStatementRows::NarrowedStatement(const wxString& sql) const {
    const dao::SelectParts parts = dao::SplitSelect(sql.utf8_string());
    if (!parts.KeysetCapable())
        return {};
    std::string columns;
    for (const wxString& name : m_names)
        if (!name.empty())
            columns += (columns.empty() ? "" : ", ") + name.utf8_string();
    if (columns.empty())
        return {};
    std::string narrowed = "SELECT " + columns + " FROM " + parts.from;
    if (!parts.where.empty())
        narrowed += " WHERE " + parts.where;
    if (!parts.orderBy.empty())
        narrowed += " ORDER BY " + parts.orderBy;
    return wxString::FromUTF8(narrowed);
}

bool CStatementRows::NextRow(std::vector<COleVariant>& values) {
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
