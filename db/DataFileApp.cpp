#include "db/DataFileApp.h"

CDataFileApp* AfxGetDataFileApp() {
    return dynamic_cast<CDataFileApp*>(AfxGetAppCore());
}
