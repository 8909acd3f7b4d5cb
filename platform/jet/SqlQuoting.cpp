/*
 * Doubling turns O'Neil into 'O''Neil'; an empty text becomes ''.
 */
#include "platform/jet/SqlQuoting.h"

namespace jet {

wxString QuoteSqlText(const wxString& text) {
    wxString doubled = text;
    doubled.Replace("'", "''");
    return "'" + doubled + "'";
}

} // namespace jet
