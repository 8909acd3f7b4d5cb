#pragma once
// What the navigation trees ask of the main frame around them: which tab and list are active,
// the switch of the tab with its list in the upper pane, and the filling of a tab's list for the
// node the user selected. The main frame implements it; tests may give the trees their own.
#include "document/doc/DocumentViews.h"

class CCoinCollObject;

class INavigationHost {
public:
    virtual ~INavigationHost() = default;
    virtual bool IsLocationsViewActive() = 0;
    virtual bool IsCategoriesViewActive() = 0;
    virtual bool IsViewByActive() = 0;
    // Activates the tab with its list in the upper pane; with `clear` the detail page is cleared.
    virtual void ShowLocationsView(bool clear) = 0;
    virtual void ShowCategoriesView(bool clear) = 0;
    virtual void ShowViewByView(bool clear) = 0;
    // Makes the node the tab's current node and fills the tab's list with its records.
    virtual void FillListForNode(NavigationTab tab, CCoinCollObject* node) = 0;
};
