#include "records/lookups/KeyedOpen.h"

namespace {

void CloseIfOpen(CLookupSet& set) {
    try {
        if (set.IsOpen())
            set.Close();
    } catch (const CDaoException&) {
        // The failure that led here has been reported; the set stays as the layer left it.
    }
}

} // namespace

bool OpenLookupSetOnKey(CLookupSet& set, const wxString& selectSql, const wxString& criterion) {
    try {
        if (set.IsOpen())
            return set.FindFirst(criterion);
        set.Open(dbOpenDynaset, selectSql + " WHERE " + criterion, dbSeeChanges);
        if (set.IsEOF()) {
            set.Close();
            return false;
        }
        return true;
    } catch (const CDaoException& e) {
        CLookupSet::ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        CLookupSet::ReportOutOfMemory();
    }
    CloseIfOpen(set);
    return false;
}

bool OpenTableAtKey(CLookupSet& set, const wxString& criterion) {
    if (set.IsOpen())
        set.Close();
    set.Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
    if (!set.IsEOF() && set.FindFirst(criterion))
        return true;
    set.Close();
    return false;
}
