/*
 * Gets the navigation part from the current application object through CurrentAppPart.
 */
#include "domain/navigation/NavigationApp.h"

#include "core/AppParts.h"

CNavigationApp* AfxGetNavigationApp() {
    return CurrentAppPart<CNavigationApp>();
}
