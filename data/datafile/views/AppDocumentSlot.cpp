/*
 * Hands out the installed document, or one shared do-nothing document when the slot is empty, so
 * callers need no null check.
 */
#include "data/datafile/views/AppDocumentSlot.h"

#include "data/datafile/views/AppDocument.h"
#include "platform/ui/UserInterface.h"

IAppDocument& CAppDocumentSlot::GetAppDocument() const {
    static IAppDocument noDocument;
    return m_pAppDocument ? *m_pAppDocument : noDocument;
}

void CAppDocumentSlot::RefreshViewByListIfActive() {
    ui::WaitCursor wait;
    IAppDocument& document = GetAppDocument();
    if (document.IsViewByActive())
        document.RefreshViewByTree();
}
