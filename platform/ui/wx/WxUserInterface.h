#pragma once
// The user-interface services of the running program: real wx message boxes and file, folder
// and text dialogs, the busy cursor, the desktop's default application and browser, and what
// the desktop tells of its screen and colours. The progress dialog and the status-bar pane
// belong to windows that are not built here; until they are, none is shown.
#include "platform/ui/Prompt.h"

class wxWindow;

namespace ui {

class WxUserInterface : public IUserInterface {
public:
    int MessageBox(const wxString& text, const wxString& caption, long style) override;
    bool ChooseFile(const FileChoice& choice, wxString& path) override;
    bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) override;
    bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) override;

    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void EnableMainWindow(bool enable) override;

    bool LaunchDefaultApplication(const wxString& path) override;
    bool LaunchDefaultBrowser(const wxString& address) override;
    bool GetScreenResolution(int& width, int& height) override;
    bool GetButtonShadowColour(PackedColour& colour) override;

private:
    static wxWindow* Parent();
};

} // namespace ui
