#pragma once
// The application object: the one global object of the program. It owns the open data file,
// the settings read at start-up and the services every subsystem calls. It is a plain object,
// free of windows, so the non-GUI core and its tests can use it; the wx application class of
// the program owns one and gives it the main window through CCollectApp::SetShell.
//
// Its members are grouped by concern; each group is defined in the .cpp file named in its
// heading, in the folder of the subsystem that owns it.

#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class CCollectApp {
public:
    CCollectApp();
    virtual ~CCollectApp();
    CCollectApp(const CCollectApp&) = delete;
    CCollectApp& operator=(const CCollectApp&) = delete;

    // ---- Registry settings (app/Settings.cpp) ----

    // ---- Program folders and paths (app/Folders.cpp) ----

    // ---- Formatters and small helpers (app/Formatters.cpp) ----

    // ---- Item profit and aspect-ratio rectangles (app/Geometry.cpp, app/Profit.cpp) ----

    // ---- Database error reporting (db/DaoErrorReport.cpp) ----
};

// The application object of the run: the most recently constructed one that still exists.
CCollectApp* AfxGetApp();
