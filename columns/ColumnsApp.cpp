/*
 * Looks up the column part of the current application object.
 */
#include "columns/ColumnsApp.h"

#include "app/core/AppParts.h"

CColumnsApp* AfxGetColumnsApp() {
    return CurrentAppPart<CColumnsApp>();
}
