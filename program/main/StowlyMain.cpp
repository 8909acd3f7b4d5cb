// The program's entry point: the command line, then the wx application that owns the
// application object and runs its start-up, its message loop and its shut-down.
#include "core/Folders.h"
#include "core/Paths.h"
#include "document/app/CollectApp.h"
#include "windows/dialogs/AboutSheet.h"
#include "windows/dialogs/CompactDlg.h"
#include "program/services/ProgramFrames.h"
#include "program/services/ProgramServices.h"
#include "document/startup/Startup.h"
#include "widgets/controls/ProgressDlg.h"
#include "widgets/controls/SplashWindow.h"
#include "windows/mainframe/MainFrameFactory.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/FieldLabels.h"
#include "platform/ui/wx/WindowIcons.h"
#include "program/setup/SetupProgram.h"
#include "windows/users/UserCommands.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <wx/app.h>

namespace {

const char kUsage[] =
    "Usage: stowly [--help | --version]\n"
    "Stowly keeps the inventory of a household or a small business: the items, where they are, what\n"
    "they cost and are worth, their pictures and papers, in one data file. Started without options,\n"
    "it opens the data file that its settings name; a user's first start writes them, with an\n"
    "empty data file in the Stowly folder of the documents folder.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// The exit status when the command line asks for something other than a start, once the text,
// the version or the error has been printed; nothing when the program is to start. Nothing is
// opened or shown before this has answered.
std::optional<int> HandleCommandLine(int argc, char** argv) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            help = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            version = true;
        } else {
            std::fprintf(stderr, "stowly: %s '%s'\nTry 'stowly --help' for the options.\n",
                         argv[i][0] == '-' ? "unknown option" : "unexpected argument", argv[i]);
            return 2;
        }
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (version) {
        std::printf("Stowly %s\n", CAboutMainPage::kVersion);
        return 0;
    }
    return std::nullopt;
}

} // namespace

class CStowlyWxApp : public wxApp {
public:
    bool OnInit() override {
        std::setlocale(LC_ALL, "");
        userInterface_.SetProgressFactory(&CProgressDlg::CreateForOperation);
        userInterface_.SetCompactBoxFactory(&CCompactDlg::CreateForOperation);
        ui::SetUserInterface(&userInterface_);
        ui::SetAppCaption(LoadStringResource(797));
        // The icon the desktop shows for the program, on each of its windows.
        ui::SetDefaultWindowIcons(
            ui::LoadThemeIcons(paths::Join(folders::GetInstalledDataFolder(), "icons/hicolor"), "stowly"));
        services_ = std::make_unique<CProgramServices>();
        app_ = std::make_unique<CCollectApp>();
        users_ = std::make_unique<users::CUsersSubsystem>(*app_);
        run_.subsystems.splash = &splash_;
        run_.subsystems.userStore = users_.get();
        run_.frames = &frames_;
        run_.subsystems.prepareFirstStart = &setup::PrepareFirstStart;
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
    // Every dialog's labels name their fields, for the keyboard and for screen readers.
    ui::DialogLabels dialogLabels_;
    CProgramFrames frames_;
    CSplashScreenService splash_;
    // Every process-wide service of the run (ProgramServices.h), from start-up to shut-down.
    std::unique_ptr<CProgramServices> services_;
    std::unique_ptr<CCollectApp> app_;
    // The user store and the login.
    std::unique_ptr<users::CUsersSubsystem> users_;
    startup::Run run_;
};

wxIMPLEMENT_APP_NO_MAIN(CStowlyWxApp);

int main(int argc, char** argv) {
    // As the toolkit's own main does: no assertions and debug logging in a release build.
    wxDISABLE_DEBUG_SUPPORT();
    if (const std::optional<int> exitStatus = HandleCommandLine(argc, argv))
        return *exitStatus;
    return wxEntry(argc, argv);
}
