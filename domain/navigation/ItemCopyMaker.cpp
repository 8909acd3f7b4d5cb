/*
 * Creates a new item row from an existing one and prepares the copying of its picture files for
 * later. CopyItem fills the row, lets the caller's callback set the target columns, takes a number
 * from NewAssetNumber and saves. It then optionally copies the dependent records, and hands back a
 * callback for the images.
 */
#include "domain/navigation/ItemCopyMaker.h"

#include "data/datafile/DataFileApp.h"
#include "domain/navigation/NavigationApp.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

namespace nav_copy {

wxString NewAssetNumber(CNavigationApp& app, long sourceId) {
    const wxString prefix = app.Items().GetAssetPrefix();
    long counter = sourceId;
    wxString candidate;
    // With prefix "A", source ID 120 and A120 and A121 taken, the answer is A122. Nothing reserves
    // the number until the row is saved.
    do {
        candidate = prefix + wxString::Format("%ld", counter);
        ++counter;
    } while (app.Items().AssetNumberExists(candidate));
    return candidate;
}

long CopyItem(CNavigationApp& app, CItemsSet& source, bool withItemRecords,
              const std::function<void(CItemsSet& copy)>& setTargets, nav_walk::AfterCommit& afterCommit) {
    CDaoDatabase* database = app.DataFile().GetDatabase();
    CItemsSet copy(database);
    copy.Open(dbOpenDynaset, copy.GetSelectSQL(false) + " WHERE [ID] = 0", dbSeeChanges);
    copy.AddNew();
    // The new row's ID is saved before the column copy and put back after it, so the copy does not
    // take the source's ID.
    const long newId = copy.m_ID;
    copy.CopyColumnValues(source);
    copy.m_ID = newId;
    copy.m_Want = 0;
    copy.m_Sell = 0;
    copy.m_CreatedBy = app.DataFile().GetWindowsUserName();
    copy.m_Created = COleDateTime::GetCurrentTime();
    setTargets(copy);
    // This follows setTargets, so the callback cannot replace the asset number.
    copy.m_AssetNum = NewAssetNumber(app, source.m_ID);
    copy.Update();
    // After Update, DAO does not stay on the added row; the bookmark moves there before the
    // schedule is stored.
    copy.SetBookmark(copy.GetLastModifiedBookmark());
    if (withItemRecords) {
        if (!source.CopyNotebookItemsTo(newId) || !source.CopyAttachmentsTo(newId))
            return 0;
        // The copy's own schedule: the source's rows name the source, and the copy would
        // otherwise have none until it is next edited.
        LoadFromItem(copy.m_DepreciationCalc, copy);
        copy.SaveDepreciationSchedule();
    }
    copy.Close();
    // IDs are captured by value because the record sets may be gone when this runs; the database
    // object must still exist.
    afterCommit = [database, sourceId = source.m_ID, newId] {
        CItemsSet from(database), to(database);
        from.m_ID = sourceId;
        to.m_ID = newId;
        to.CopyImagesFrom(from);
        to.CopyThumbnailsFrom(from);
    };
    return newId;
}

} // namespace nav_copy
