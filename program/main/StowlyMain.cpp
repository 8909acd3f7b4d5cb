// The program's entry point: the wx application that owns the application object and runs
// its start-up, its message loop and its shut-down.
#include "document/app/CollectApp.h"
#include "windows/dialogs/CompactDlg.h"
#include "program/services/ProgramServices.h"
#include "document/startup/Startup.h"
#include "widgets/controls/ProgressDlg.h"
#include "widgets/controls/SplashWindow.h"
#include "windows/mainframe/MainFrameFactory.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "windows/users/UserCommands.h"

#include <clocale>
#include <memory>
#include <wx/app.h>

class CStowlyWxApp : public wxApp {
public:
    bool OnInit() override {
        std::setlocale(LC_ALL, "");
        userInterface_.SetProgressFactory(&CProgressDlg::CreateForOperation);
        userInterface_.SetCompactBoxFactory(&CCompactDlg::CreateForOperation);
        ui::SetUserInterface(&userInterface_);
        ui::SetAppCaption(LoadStringResource(797));
        services_ = std::make_unique<CProgramServices>();
        app_ = std::make_unique<CCollectApp>();
        users_ = std::make_unique<users::CUsersSubsystem>(*app_);
        run_.subsystems.splash = &splash_;
        run_.subsystems.userStore = users_.get();
        run_.frames = &frames_;
        if (startup::InitInstance(*app_, run_))
            return true;
        // The framework runs no exit handler after a failed start: shut down here.
        startup::ExitInstance(*app_, run_);
        return false;
    }

    int OnExit() override {
        startup::ExitInstance(*app_, run_);
        return wxApp::OnExit();
    }

private:
    CMainFrameUserInterface userInterface_;
    CMainFrameFactory frames_;
    CSplashScreenService splash_;
    // Printing, pictures and record printouts, from start-up to shut-down.
    std::unique_ptr<CProgramServices> services_;
    std::unique_ptr<CCollectApp> app_;
    // The user store and the login.
    std::unique_ptr<users::CUsersSubsystem> users_;
    startup::Run run_;
};

wxIMPLEMENT_APP(CStowlyWxApp);
