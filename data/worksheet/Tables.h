#pragma once
// CTables: the tables catalog of an open source as a record set of five text columns, walked
// with MoveNext and IsEOF after OpenCatalog.
#include "data/worksheet/SourceConnection.h"

class CTables {
public:
    explicit CTables(worksheet::ISourceConnection& connection) : m_connection(connection) {}

    // Lists the tables that match the patterns (null: any; "%" and "_" are wildcards of the
    // qualifier, owner and name patterns, the type pattern is a comma-separated list of types)
    // and stands on the first. An empty catalog is at its end at once.
    bool OpenCatalog(const wxString* qualifier, const wxString* owner, const wxString* name,
                     const wxString* type, int openType = 0);
    bool IsOpen() const { return m_open; }
    bool IsEOF() const { return !m_open || m_position >= m_rows.size(); }
    bool IsBOF() const { return IsEOF() || m_position == 0; }
    void MoveNext();
    // The number of rows seen so far.
    long GetRecordCount() const { return m_open ? long(std::min(m_position + 1, m_rows.size())) : 0; }
    void Close();

    wxString TABLE_QUALIFIER;
    wxString TABLE_OWNER;
    wxString TABLE_NAME;
    wxString TABLE_TYPE;
    wxString REMARKS;

private:
    void Load();

    worksheet::ISourceConnection& m_connection;
    std::vector<worksheet::CatalogRow> m_rows;
    size_t m_position = 0;
    bool m_open = false;
};

namespace worksheet {

// A catalog pattern match: "%" any run of characters, "_" any one character, without case.
bool MatchesCatalogPattern(const wxString& text, const wxString& pattern);

// The steps by which a listed table name becomes a sheet or table name: the quotation and the
// "$_" and "_" endings that a source adds are taken off (a lone trailing "$" stays).
wxString CleanCatalogName(const wxString& name);

// A sheet name as a workbook source lists it: with "$" after it, and in apostrophes when it
// holds anything but letters, digits and underscores.
wxString CatalogNameOfSheet(const wxString& sheet);

// The name with its "[" and "]" taken out, so that it cannot close a bracketed name early.
wxString WithoutBrackets(const wxString& name);

} // namespace worksheet
