/*
 * Answers the questions the column layouts ask of the rest of the program, such as captions,
 * screen size and folders, from the application, document and user interface objects.
 * GetColumnLayoutHost hands out the installed host, or a built-in default while none is installed.
 */
#include "columns/ColumnLayoutHost.h"

#include "app/AppDocument.h"
#include "columns/ColumnsApp.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemSortMap.h"

namespace {

// The pointer is a local static, so it is ready even if a host is installed during static
// initialisation.
ColumnLayoutHost*& InstalledHost() {
    static ColumnLayoutHost* host = nullptr;
    return host;
}

} // namespace

wxString ColumnLayoutHost::GetFieldCaption(unsigned int captionId, int flag) {
    return DefaultFieldCaption(captionId, flag != 0);
}

int ColumnLayoutHost::GetListDisplayMode(int listType) {
    const CColumnsApp* app = AfxGetColumnsApp();
    return app ? app->GetListDisplayMode(listType) : 0;
}

void ColumnLayoutHost::GetScreenSize(int& width, int& height) {
    if (!ui::UserInterface().GetScreenResolution(width, height)) {
        width = 0;
        height = 0;
    }
}

int ColumnLayoutHost::GetSelectedNodeKind() {
    return AppDocument().GetSelectedNodeKind();
}

wxString ColumnLayoutHost::GetDocumentsFolder() {
    return CColumnsApp::GetDocumentsFolder();
}

ColumnLayoutHost& GetColumnLayoutHost() {
    static ColumnLayoutHost defaultHost;
    ColumnLayoutHost* host = InstalledHost();
    return host ? *host : defaultHost;
}

// Returns the replaced host so that a caller can put it back; null restores the default.
ColumnLayoutHost* SetColumnLayoutHost(ColumnLayoutHost* host) {
    ColumnLayoutHost* previous = InstalledHost();
    InstalledHost() = host;
    return previous;
}
