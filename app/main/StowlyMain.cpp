// The program's entry point: the wx application that owns the application object.
#include "app/CollectApp.h"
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
        // The main window comes with the start-up of the application object; until then the
        // program says so and stops.
        AfxMessageBox("Stowly cannot show its main window yet: this build has the settings, folders "
                      "and data layer only.",
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }

private:
    ui::WxPromptHandler prompts_;
    std::unique_ptr<CCollectApp> app_;
};

wxIMPLEMENT_APP(CStowlyWxApp);
