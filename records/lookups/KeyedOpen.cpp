/*
 * Positions a lookup set on one row by key, for reading or for a single write. Writing goes
 * through OpenTableAtKey, which reopens the set on the whole table, so any earlier query and
 * current row are lost; reading keeps an open set as it is.
 */
#include "records/lookups/KeyedOpen.h"
#include "data/datafile/ReportedOperations.h"

bool OpenLookupSetOnKey(CLookupSet& set, const wxString& selectSql, const wxString& criterion) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (set.IsOpen())
                return set.FindFirst(criterion);
            set.Open(dbOpenDynaset, selectSql + " WHERE " + criterion, dbSeeChanges);
            if (set.IsEOF()) {
                set.Close();
                return false;
            }
            return true;
        },
        [&] { db::CloseQuietly(set); });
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

bool WriteLookupRowAtKey(CLookupSet& set, const wxString& criterion, const std::function<void()>& write) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!OpenTableAtKey(set, criterion))
                return false;
            // The bound members must be changed after Edit and before Update, which is why the
            // caller passes its assignments as a function. An exception from any step leads to the
            // quiet close below.
            set.Edit();
            write();
            set.Update();
            set.Close();
            return true;
        },
        [&] { db::CloseQuietly(set); });
}
