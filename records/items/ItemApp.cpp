#include "records/items/ItemApp.h"

CItemApp* AfxGetItemApp() {
    return dynamic_cast<CItemApp*>(AfxGetAppCore());
}
