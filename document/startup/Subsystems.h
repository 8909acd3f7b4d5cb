#pragma once
// The subsystems that only start-up and shut-down call, as the program (or a test) hands them
// to one run (document/startup/Startup.h); the ones that commands reach later (the backup, the merge,
// the list print font, the location manager) are the application object's. Each interface is
// its implementer's; the splash and the user store are the window layer's, so the program
// gives them. A slot left empty does what the subsystem's absence allows: no splash, no
// encryption hook and no login, no report job; start-up fills the column manager and the
// location manager's maker with the program's own.
#include "domain/columns/ColumnManagerCalls.h"
#include "domain/navigation/LocationManager.h"
#include "platform/ui/SplashScreen.h"
#include "data/users/UserStoreSetup.h"

#include <functional>
#include <wx/string.h>

namespace startup {

// The report library's print job of the run.
class IReportJobs {
public:
    virtual ~IReportJobs() = default;
    // Opens a print job in a language (-1 the default); a handle of 0 or more, or below 0
    // when no job could be opened.
    virtual int OpenJob(int language) = 0;
    virtual void CloseJob(int handle) = 0;
};

// A user's first start: writes the current user's settings from the installed defaults, with
// the report projects and the empty data file (the setup program's work); false with `error`
// set when it could not.
using FirstStartPreparation = std::function<bool(wxString& error)>;

struct Subsystems {
    ISplashScreen* splash = nullptr;
    IUserStoreSetup* userStore = nullptr;
    IColumnManager* columns = nullptr;
    // Null: the program's own (CLocationMgr).
    LocationManagerFactory makeLocationManager;
    IReportJobs* reports = nullptr;
    // Empty: a start without settings ends at the settings check.
    FirstStartPreparation prepareFirstStart;
};

} // namespace startup
