// The document of the run: the one installed in the slot of the current application object,
// else one that does nothing.
#include "data/datafile/views/AppDocument.h"

#include "core/AppParts.h"
#include "data/datafile/views/AppDocumentSlot.h"

IAppDocument& AppDocument() {
    static IAppDocument noDocument;
    const CAppDocumentSlot* slot = CurrentAppPart<CAppDocumentSlot>();
    return slot ? slot->GetAppDocument() : noDocument;
}
