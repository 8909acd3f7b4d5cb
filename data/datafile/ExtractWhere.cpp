#include "data/datafile/DataFileApp.h"

wxString CDataFileApp::ExtractWhereClause(const wxString& sql) {
    const size_t where = sql.find("WHERE ");
    if (where == wxString::npos)
        return wxString();
    // Semicolons end statements; one inside a quoted value is part of the condition and stays.
    wxString clause;
    wxUniChar quote = 0;
    for (size_t i = where + 6; i < sql.length(); ++i) {
        const wxUniChar ch = sql[i];
        if (quote != 0) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';') {
            continue;
        }
        clause += ch;
    }
    return clause;
}
