#include "columns/ColumnsApp.h"

CColumnsApp* AfxGetColumnsApp() {
    return dynamic_cast<CColumnsApp*>(AfxGetAppCore());
}
