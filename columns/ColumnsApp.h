#pragma once
// The column layouts' part of the application object (see app/AppCore.h): the column manager of
// the run. Its members are defined in columns/HeaderMgrAccess.cpp.
#include "navigation/NavigationApp.h"

class CHeaderMgr;

class CColumnsApp : public CNavigationApp {
public:
    // ---- Column layouts (columns/HeaderMgrAccess.cpp) ----
    // The column manager of the run, made on the first call; start-up calls it before any
    // setting is read, so that a first run widens the columns for the desktop.
    class CHeaderMgr& GetHeaderMgr();

private:
    // Shared so that the owner's destructor needs no complete type.
    std::shared_ptr<class CHeaderMgr> m_pHeaderMgr;
};

// The running application object's column part; null without an application object.
CColumnsApp* AfxGetColumnsApp();
