#pragma once
// The user-interface services of the running program: real wx message boxes and file, folder
// and text dialogs, the busy cursor, the desktop's default application and browser, and what
// the desktop tells of its screen and colours. The progress dialog is a control of a higher
// layer, which the program hands in as a factory; without one no progress dialog is shown. The
// status-bar pane belongs to the main window, which is not built here.
#include "platform/ui/Prompt.h"

#include <functional>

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

    // The modeless progress dialog of long operations, made by the factory handed in.
    using ProgressFactory = std::function<std::unique_ptr<IProgress>(const wxString& caption)>;
    void SetProgressFactory(ProgressFactory factory) { m_progressFactory = std::move(factory); }
    std::unique_ptr<IProgress> CreateProgress(const wxString& caption) override;
    // The compaction's box, made by the factory handed in.
    using CompactBoxFactory = std::function<std::unique_ptr<ICompactBox>(unsigned int captionStringId)>;
    void SetCompactBoxFactory(CompactBoxFactory factory) { m_compactBoxFactory = std::move(factory); }
    std::unique_ptr<ICompactBox> ShowCompactBox(unsigned int captionStringId) override {
        return m_compactBoxFactory ? m_compactBoxFactory(captionStringId) : nullptr;
    }

private:
    ProgressFactory m_progressFactory;
    CompactBoxFactory m_compactBoxFactory;

    static wxWindow* Parent();
};

} // namespace ui
