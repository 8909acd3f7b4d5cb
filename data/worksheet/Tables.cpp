/*
 * Turns a connection's catalog into a filtered list of rows and shows the current one through
 * public text fields. OpenCatalog fetches the whole catalog at once and keeps the rows that pass
 * each filter given; Load then copies the row at the position into the fields, or empties them at
 * the end. Whatever moves the position or drops the rows has to call Load afterwards, or the
 * fields go stale. The free functions match wildcard patterns and translate between sheet names
 * and their listed form.
 */
#include "data/worksheet/Tables.h"

#include <wx/tokenzr.h>

namespace worksheet {

namespace {

bool MatchFrom(const wxString& text, size_t t, const wxString& pattern, size_t p) {
    for (; p < pattern.length(); ++p) {
        const wxUniChar c = pattern[p];
        if (c == '%') {
            // The wildcard may stand for nothing or for any run, so each possible rest is tried,
            // the empty one included: "a%c" on "abc" fails with the rest "bc" and succeeds with
            // "c".
            for (size_t rest = t; rest <= text.length(); ++rest)
                if (MatchFrom(text, rest, pattern, p + 1))
                    return true;
            return false;
        }
        if (t >= text.length())
            return false;
        if (c != '_' && wxString(text[t]).CmpNoCase(wxString(c)) != 0)
            return false;
        ++t;
    }
    // The pattern is used up, so the text must be too: "ab" does not match "a".
    return t == text.length();
}

bool StartsWith(const wxString& text, const char* start) {
    return text.StartsWith(start);
}

} // namespace

bool MatchesCatalogPattern(const wxString& text, const wxString& pattern) {
    return MatchFrom(text, 0, pattern, 0);
}

wxString CleanCatalogName(const wxString& listed) {
    wxString name = listed;
    size_t n = name.length();
    // The length checks leave at least one character for the name itself. The quoted forms go
    // before the bare endings: "'Data$'_" stripped of its underscore and apostrophes alone would
    // keep the "$".
    if (n >= 5 && StartsWith(name, "'") && name.EndsWith("'$_"))
        name = name.Mid(1, n - 4);
    n = name.length();
    if (n >= 5 && StartsWith(name, "'") && name.EndsWith("$'_"))
        name = name.Mid(1, n - 4);
    n = name.length();
    if (n >= 4 && StartsWith(name, "'") && name.EndsWith("$'"))
        name = name.Mid(1, n - 3);
    if (name.EndsWith("$_"))
        name.RemoveLast(2);
    if (name.EndsWith("_"))
        name.RemoveLast();
    n = name.length();
    if (n >= 3 && StartsWith(name, "'") && name.EndsWith("'"))
        name = name.Mid(1, n - 2);
    return name;
}

wxString CatalogNameOfSheet(const wxString& sheet) {
    // One such character puts the whole name in apostrophes: "Stock" gives "Stock$", "My Stock"
    // gives "'My Stock$'".
    for (wxUniChar c : sheet)
        if (!(wxIsalnum(c) || c == '_'))
            return "'" + sheet + "$'";
    return sheet + "$";
}

wxString WithoutBrackets(const wxString& name) {
    wxString clean = name;
    clean.Replace("[", "");
    clean.Replace("]", "");
    return clean;
}

} // namespace worksheet

bool CTables::OpenCatalog(const wxString* qualifier, const wxString* owner, const wxString* name,
                          const wxString* type, int openType) {
    Close();
    wxArrayString types;
    // Types may come quoted and spaced: "'TABLE', 'VIEW'" gives TABLE and VIEW. They are compared
    // whole and without case, not as patterns.
    if (type)
        for (wxStringTokenizer parts(*type, ","); parts.HasMoreTokens();) {
            wxString part = parts.GetNextToken().Trim().Trim(false);
            part.Replace("'", "");
            types.push_back(part);
        }
    for (worksheet::CatalogRow& row : m_connection.ListCatalog()) {
        if (qualifier && !worksheet::MatchesCatalogPattern(row.qualifier, *qualifier))
            continue;
        if (owner && !worksheet::MatchesCatalogPattern(row.owner, *owner))
            continue;
        if (name && !worksheet::MatchesCatalogPattern(row.name, *name))
            continue;
        if (type && types.Index(row.type, false) == wxNOT_FOUND)
            continue;
        m_rows.push_back(std::move(row));
    }
    m_open = true;
    m_position = 0;
    Load();
    return true;
}

void CTables::MoveNext() {
    if (IsEOF())
        return;
    ++m_position;
    Load();
}

void CTables::Close() {
    m_open = false;
    m_rows.clear();
    m_position = 0;
    Load();
}

void CTables::Load() {
    if (IsEOF()) {
        TABLE_QUALIFIER.clear();
        TABLE_OWNER.clear();
        TABLE_NAME.clear();
        TABLE_TYPE.clear();
        REMARKS.clear();
        return;
    }
    const worksheet::CatalogRow& row = m_rows[m_position];
    TABLE_QUALIFIER = row.qualifier;
    TABLE_OWNER = row.owner;
    TABLE_NAME = row.name;
    TABLE_TYPE = row.type;
    REMARKS = row.remarks;
}
