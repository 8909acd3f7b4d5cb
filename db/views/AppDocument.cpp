// The document of the run: the one installed in the slot of the current application object,
// else one that does nothing.
#include "db/views/AppDocument.h"

#include "app/core/AppParts.h"
#include "db/views/AppDocumentSlot.h"

IAppDocument& AppDocument() {
    static IAppDocument noDocument;
    const CAppDocumentSlot* slot = CurrentAppPart<CAppDocumentSlot>();
    return slot ? slot->GetAppDocument() : noDocument;
}
