#pragma once
// What the application object needs of the main window and the desktop. The application core
// stays free of windows: the main window implements this interface and hands it to the
// application object (CAppCore::SetShell). Until it does, the null shell answers: no screen
// size, no status bar, no list view, nothing opened.
#include <wx/string.h>

class IAppShell {
public:
    virtual ~IAppShell() = default;

    // The pixel size of the screen the main window is on; false when there is no display.
    virtual bool GetScreenResolution(int& width, int& height) { return false; }

    // The progress bar in a pane of the main window's status bar. HasStatusBar answers false
    // while the main window or its status bar does not exist.
    virtual bool HasStatusBar() { return false; }
    virtual void ShowPaneProgress(int paneId, int range, bool showPercentText) {}
    // Sets the position and repaints the pane.
    virtual void SetPaneProgress(int paneId, int position) {}
    virtual void HidePaneProgress(int paneId) {}

    // The busy cursor around a longer refresh.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // The document's View By tab: whether its list is the one shown, and the refill of its tree.
    virtual bool IsViewByActive() { return false; }
    virtual void RefreshViewByTree() {}

    // Hands a file to the desktop's default application or a web address to the default
    // browser, each as one argument (no command line is built). False when nothing opened it.
    virtual bool LaunchDefaultApplication(const wxString& path) { return false; }
    virtual bool LaunchDefaultBrowser(const wxString& address) { return false; }

    // The DAO error report (CAppCore::ReportDaoError): the main window is disabled while the
    // message shows, and afterwards the active item list, when there is one, is read again.
    virtual void EnableMainWindow(bool enable) {}
    virtual void RequeryActiveList() {}
};

// The answers of CAppCore::ShellOpen, as callers test them: above 32 means opened.
constexpr int SE_ERR_FNF = 2;      // the file does not exist
constexpr int SE_ERR_NOASSOC = 31; // nothing on the desktop opens the target
constexpr int SHELL_OPEN_OK = 33;
