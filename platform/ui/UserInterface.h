#pragma once
// The user-interface services: everything the program's core asks of the desktop and the main
// window without knowing either. The message boxes and file, folder and text prompts come
// first (every prompt of the program goes through them, so tests can answer), then the wait
// cursor, the progress dialog of long runs, the compaction's box, the status-bar progress pane, opening files and web
// addresses, and what the core reads of the desktop. The window layer installs one object at
// start-up; until then a console handler writes each message to standard error, answers the
// default button, shows no cursor or progress and opens nothing, so the core and its tests run
// without a display.
#include "platform/ui/Progress.h"

#include <cstdint>
#include <memory>
#include <wx/string.h>

namespace ui {

// The box that stays up over the main window, without progress, while an operation that cannot
// tell its progress runs (the compaction and repair of the data file); it closes when the
// object goes.
class ICompactBox {
public:
    virtual ~ICompactBox() = default;
};

struct FileChoice {
    bool open = true; // open dialog; false: save dialog
    wxString title;
    wxString defaultFolder;
    wxString defaultName;
    wxString filter; // "Description|*.ext|..." as wx takes it
    bool overwritePrompt = true;
    bool mustExist = true;
    wxString note; // a line shown below the file list; empty for none
};

// A colour packed as red in the low byte, then green, then blue.
using PackedColour = std::uint32_t;

class IUserInterface {
public:
    virtual ~IUserInterface() = default;

    // ---- Prompts ----
    // Shows a message box and answers the pressed button (IDOK, IDYES, ...).
    virtual int MessageBox(const wxString& text, const wxString& caption, long style) = 0;
    // Asks for a file; false when the user cancels.
    virtual bool ChooseFile(const FileChoice& choice, wxString& path) = 0;
    // Asks for a folder; false when the user cancels.
    virtual bool ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) = 0;
    // Asks for a line of text (a password when secret is set); false when the user cancels.
    virtual bool AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) = 0;

    // ---- The busy cursor around a longer operation (calls nest) ----
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // ---- Progress ----
    // The modeless progress dialog over the main window, captioned `caption`, with the range
    // 0 to 100 and the step 1 until the caller sets them; null when none can be shown (the
    // operation then runs without one).
    virtual std::unique_ptr<IProgress> CreateProgress(const wxString& caption) { return nullptr; }
    // The compaction's box, captioned by the string-table id; null when none can be shown (the
    // operation then runs without one).
    virtual std::unique_ptr<ICompactBox> ShowCompactBox(unsigned int captionStringId) { return nullptr; }
    // The progress bar in a pane of the main window's status bar. HasStatusBar answers false
    // while the main window or its status bar does not exist.
    virtual bool HasStatusBar() { return false; }
    virtual void ShowPaneProgress(int paneId, int range, bool showPercentText) {}
    // Sets the position and repaints the pane.
    virtual void SetPaneProgress(int paneId, int position) {}
    virtual void HidePaneProgress(int paneId) {}
    // The main window is disabled while a message about a failure shows.
    virtual void EnableMainWindow(bool enable) {}

    // ---- The desktop ----
    // Hands a file to the desktop's default application or a web address to the default
    // browser, each as one argument (no command line is built). False when nothing opened it.
    virtual bool LaunchDefaultApplication(const wxString& path) { return false; }
    virtual bool LaunchDefaultBrowser(const wxString& address) { return false; }
    // The pixel size of the screen the main window is on; false when there is no display.
    virtual bool GetScreenResolution(int& width, int& height) { return false; }
    // The system's button-shadow colour; false when the desktop gives none.
    virtual bool GetButtonShadowColour(PackedColour& colour) { return false; }
};

// The services in force: the installed ones, else the console handler.
IUserInterface& UserInterface();
// Installs the services (not owned; null restores the console handler) and answers the ones
// they replace.
IUserInterface* SetUserInterface(IUserInterface* services);

// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { UserInterface().BeginWaitCursor(); }
    ~WaitCursor() { UserInterface().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
