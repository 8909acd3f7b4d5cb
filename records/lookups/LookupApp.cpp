/*
 * Reaches the lookup part of the running application, either as itself or through its narrower
 * node interface.
 */
#include "records/lookups/LookupApp.h"

#include "core/AppParts.h"

CLookupApp* AfxGetLookupApp() {
    return CurrentAppPart<CLookupApp>();
}

INodeLookups* AfxGetNodeLookups() {
    return AfxGetLookupApp();
}
