#pragma once
// The writers of each export format, each filling the temporary file of an export target. Used
// by WriteExport (domain/exports/ListExport.cpp) only.
#include "domain/exports/ListExport.h"

namespace listexport::detail {

// Counts the rows and asks the progress callback every few hundred rows.
class RowCounter {
public:
    explicit RowCounter(const RowProgress& progress) : m_progress(progress) {}
    // False when the user cancelled.
    bool Count() {
        ++m_rows;
        if (m_progress && m_rows % 500 == 0)
            return m_progress(m_rows);
        return true;
    }
    long Rows() const { return m_rows; }

private:
    const RowProgress& m_progress;
    long m_rows = 0;
};

ExportOutcome WriteXlsx(const wxString& file, const std::vector<ExportTable>& tables, RowCounter& counter);
ExportOutcome WriteDelimited(const wxString& file, wxChar separator, const std::vector<ExportTable>& tables,
                             RowCounter& counter);
ExportOutcome WriteHtmlTable(const wxString& file, const std::vector<ExportTable>& tables,
                             RowCounter& counter);
ExportOutcome WriteDataFileTables(const wxString& file, const std::vector<ExportTable>& tables,
                                  RowCounter& counter);

ExportOutcome Failure(const wxString& message);

} // namespace listexport::detail
