#include "records/items/ItemApp.h"

#include "app/core/AppParts.h"

CItemApp* AfxGetItemApp() {
    return CurrentAppPart<CItemApp>();
}
