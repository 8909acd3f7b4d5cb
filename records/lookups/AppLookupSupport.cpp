#include "records/lookups/AppLookupSupport.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"
#include "records/lookups/LookupSet.h"

#include <new>
#include <wx/log.h>

namespace lookup_support {

void RunStatement(CDaoDatabase* database, const wxString& sql) {
    wxLogTrace("stowly-lookups", "%s", sql);
    CDaoQueryDef query(database);
    query.Create(wxString(), sql);
    query.Execute(dbSeeChanges);
    query.Close();
}

bool Guard(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const CDaoException& e) {
        CLookupSet::ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        CLookupSet::ReportOutOfMemory();
    }
    return false;
}

} // namespace lookup_support
