#include "db/DataFileApp.h"

#include "app/core/AppParts.h"

CDataFileApp* AfxGetDataFileApp() {
    return CurrentAppPart<CDataFileApp>();
}
