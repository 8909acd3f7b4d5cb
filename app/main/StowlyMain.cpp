// The program's entry point: the wx application that owns the application object and runs
// its start-up, its message loop and its shut-down.
#include "app/CollectApp.h"
#include "app/dialogs/CompactDlg.h"
#include "app/startup/Startup.h"
#include "controls/ProgressDlg.h"
#include "controls/SplashWindow.h"
#include "imaging/RecordPictures.h"
#include "imaging/wx/WxPictureInputs.h"
#include "mainframe/MainFrameFactory.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "printing/PrintFontFile.h"
#include "printing/wx/DepreciationExportDialog.h"
#include "printing/wx/RecordPrinting.h"
#include "printing/wx/ReportPrinterDevice.h"
#include "printing/wx/WxPrintServices.h"
#include "reports/runs/FeedLabelFields.h"
#include "users/wx/UserCommands.h"

#include <clocale>
#include <memory>
#include <wx/app.h>

class CStowlyWxApp : public wxApp {
public:
    bool OnInit() override {
        std::setlocale(LC_ALL, "");
        userInterface_.SetProgressFactory(&CProgressDlg::CreateForOperation);
        db::SetCompactBoxFactory(&CCompactDlg::CreateForOperation);
        ui::SetUserInterface(&userInterface_);
        ui::SetAppCaption(LoadStringResource(797));
        InstallWxPrintServices();
        // Reports print on the printers and start on the paper of the run's printer settings.
        printing::InstallReportPrinting();
        SetLabelFieldDefiner(&labelFields_);
        pictures_.Service().SetInputs(&pictureInputs_);
        app_ = std::make_unique<CCollectApp>();
        app_->GetSubsystems().splash = &splash_;
        app_->GetSubsystems().printFont = &printFont_;
        users_ = std::make_unique<users::CUsersSubsystem>(*app_);
        app_->GetSubsystems().userStore = users_.get();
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
    // The record picture cache serves every record set from start-up to shut-down, with the
    // clipboard and the picture file dialog as its inputs.
    imaging::CWxPictureInputs pictureInputs_;
    imaging::PictureServices pictures_;
    // The record printouts, printed and previewed from the detail and picture panes.
    printing::RecordPrinters printers_{pictures_.Service()};
    // The save dialog of the depreciation exports of the detail pane and the lists.
    printing::DepreciationExportDialogScope depreciationExport_;
    // The list print font, loaded at start-up and saved at shut-down.
    CPrintFontStore printFont_;
    // The label and card runs take each record's fields from the report data feed.
    CFeedLabelFieldDefiner labelFields_;
    std::unique_ptr<CCollectApp> app_;
    // The user store and the login.
    std::unique_ptr<users::CUsersSubsystem> users_;
    startup::Run run_;
};

wxIMPLEMENT_APP(CStowlyWxApp);
