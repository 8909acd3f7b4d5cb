#include "records/lookups/LookupApp.h"

CLookupApp* AfxGetLookupApp() {
    return dynamic_cast<CLookupApp*>(AfxGetAppCore());
}
