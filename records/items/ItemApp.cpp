/*
 * Reaches the item part through the application object, without owning it.
 */
#include "records/items/ItemApp.h"

#include "core/AppParts.h"

CItemApp* AfxGetItemApp() {
    return CurrentAppPart<CItemApp>();
}
