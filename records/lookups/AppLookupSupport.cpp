/*
 * Writes the statement to the trace log before the query is created, so that a statement that
 * fails can still be read there.
 */
#include "records/lookups/AppLookupSupport.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"

#include <wx/log.h>

namespace lookup_support {

void RunStatement(CDaoDatabase* database, const wxString& sql) {
    wxLogTrace("stowly-lookups", "%s", sql);
    CDaoQueryDef query(database);
    query.Create(wxString(), sql);
    query.Execute(dbSeeChanges);
    query.Close();
}

} // namespace lookup_support
