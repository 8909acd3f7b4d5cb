// The program's entry point: the wx application that owns the application object.
#include "app/CollectApp.h"
#include "app/startup/Startup.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/WxPromptHandler.h"

#include <clocale>
#include <memory>
#include <wx/app.h>

class CStowlyWxApp : public wxApp {
public:
    bool OnInit() override {
        std::setlocale(LC_ALL, "");
        ui::SetPromptHandler(&prompts_);
        ui::SetAppCaption(LoadStringResource(797));
        app_ = std::make_unique<CCollectApp>();
        const bool started = startup::InitInstance(*app_);
        if (started) {
            // The main window comes with the item lists and trees; until then the program
            // opens, checks and repairs its data file, says so and stops.
            AfxMessageBox("Stowly opened its data file \"" + app_->GetDataFilePath() +
                              "\"; the main window is not part of this build yet.",
                          MB_OK | MB_ICONINFORMATION);
        }
        startup::ExitInstance(*app_, started);
        return false;
    }

private:
    ui::WxPromptHandler prompts_;
    std::unique_ptr<CCollectApp> app_;
};

wxIMPLEMENT_APP(CStowlyWxApp);
