#pragma once
// The prompt layer's GUI handler: real wx message boxes and file, folder and text dialogs.
#include "platform/ui/Prompt.h"

class wxWindow;

namespace ui {

class WxPromptHandler : public IPromptHandler {
public:
    int MessageBox(const wxString& text, const wxString& caption, long style) override;
    bool ChooseFile(const FileChoice& choice, wxString& path) override;
    bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) override;
    bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) override;

private:
    static wxWindow* Parent();
};

} // namespace ui
