/*
 * Finds the navigation part of the running application object through CurrentAppPart.
 */
#include "navigation/NavigationApp.h"

#include "app/core/AppParts.h"

CNavigationApp* AfxGetNavigationApp() {
    return CurrentAppPart<CNavigationApp>();
}
