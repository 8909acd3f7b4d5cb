/*
 * Loads the record's images just for writing its page, so an empty path means no browser launch.
 */
#include "data/datafile/RecordPageFiles.h"

#include "data/datafile/DisplayRecord.h"
#include "platform/ui/UserInterface.h"

bool OpenRecordPageInBrowser(CDisplayRecord& record) {
    record.ReloadImages();
    wxString page;
    const wxString path = record.WriteHtmlFile(page);
    record.ReleaseImages();
    return !path.empty() && ui::UserInterface().LaunchDefaultBrowser(path);
}
