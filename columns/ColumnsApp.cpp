#include "columns/ColumnsApp.h"

#include "app/AppCore.h"

CColumnsApp* AfxGetColumnsApp() {
    return dynamic_cast<CColumnsApp*>(AfxGetAppCore());
}
