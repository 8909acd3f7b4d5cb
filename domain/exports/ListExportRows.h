#pragma once
// CStatementRows: the rows of one statement as an export reads them: a forward-only record set on the data
// file, one value per column by the set's column name. A column the statement does not give
// (a caption made up from other columns) stays empty.
#include "platform/dao/DaoRecordset.h"
#include "domain/exports/ListExport.h"

namespace listexport {

class CStatementRows : public IRowSource {
public:
    // Opens the statement; database errors are thrown.
    CStatementRows(CDaoDatabase* database, const wxString& sql, std::vector<wxString> captions,
                   std::vector<wxString> columnNames);

    std::vector<wxString> Captions() const override { return m_captions; }
    std::vector<short> ColumnTypes() const override { return m_types; }
    bool NextRow(std::vector<COleVariant>& values) override;

private:
    // The statement with only the exported columns in its column list; empty when the
    // statement is not a plain SELECT.
    wxString NarrowedStatement(const wxString& sql) const;

    CDaoRecordset m_set;
    std::vector<wxString> m_captions;
    std::vector<wxString> m_names;
    std::vector<short> m_types;
    std::vector<int> m_indexes; // -1: not given by the statement
    bool m_started = false;
};

} // namespace listexport
