/*
 * Looks up the application's parts on every call instead of keeping them, so the default host
 * holds no state and answers even while the data-file or columns part is missing.
 */
#include "domain/columns/ColumnLayoutHost.h"

#include "core/app/AppCore.h"
#include "domain/columns/ColumnsApp.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

wxString ColumnLayoutHost::GetFieldCaption(unsigned int captionId, int flag) {
    // The data file's captions hold the names the user gave the fields.
    if (const CDataFileApp* app = AfxGetDataFileApp()) {
        wxString caption;
        return app->GetFieldCaption(caption, static_cast<long>(captionId), flag != 0);
    }
    // Without a data file there are no user captions, so a caller that wants only those gets an
    // empty text.
    if (flag != 0)
        return wxString();
    wxString caption = LoadStringResource(captionId);
    caption.Replace(" ", "");
    return caption;
}

int ColumnLayoutHost::GetListDisplayMode(int listType) {
    const CColumnsApp* app = AfxGetColumnsApp();
    return app ? app->GetColumnSettings().GetListDisplayMode(listType) : 0;
}

void ColumnLayoutHost::GetScreenSize(int& width, int& height) {
    // Both sizes are reset on failure, whatever the call left in them.
    if (!ui::UserInterface().GetScreenResolution(width, height)) {
        width = 0;
        height = 0;
    }
}

int ColumnLayoutHost::GetSelectedNodeKind() {
    return AppDocument().GetSelectedNodeKind();
}

wxString ColumnLayoutHost::GetDocumentsFolder() {
    return CAppCore::GetDocumentsFolder();
}

ColumnLayoutHost& DefaultColumnLayoutHost() {
    static ColumnLayoutHost defaultHost;
    return defaultHost;
}
