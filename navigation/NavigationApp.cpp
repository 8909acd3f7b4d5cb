#include "navigation/NavigationApp.h"

CNavigationApp* AfxGetNavigationApp() {
    return dynamic_cast<CNavigationApp*>(AfxGetAppCore());
}
