/*
 * Finds the running application's column part through the shared part look-up.
 */
#include "domain/columns/ColumnsApp.h"

#include "core/AppParts.h"

CColumnsApp* AfxGetColumnsApp() {
    return CurrentAppPart<CColumnsApp>();
}
