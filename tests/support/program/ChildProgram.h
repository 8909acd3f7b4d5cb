#pragma once
// The built program as a child process of a GUI test, as a user starts it: on a home folder of
// its own (its settings, documents and the toolkit's state all inside it), with what it prints
// kept in files, and its windows found on the test's display and closed there as a window
// manager's close button does.
#include "tests/support/TempDir.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

namespace testing_support {

// Whether a window manager runs on the test's display.
bool WindowManagerRuns();

class ChildProgram {
public:
    // Makes the home folder inside `dir`.
    explicit ChildProgram(const TempDir& dir);
    // Kills a child that still runs.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    const wxString& Home() const { return home_; }
    // The folder the child starts in; empty (the default): the test's own.
    void SetWorkingFolder(const wxString& folder) { workingFolder_ = folder; }
    // The settings file of the child's user.
    wxString UserSettingsFile() const;

    // Starts `program` with `arguments` on the child's home folder; false when it could not be
    // started. `withDisplay` false takes the display away from it.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               bool withDisplay = true);
    // Waits until the child has ended: its exit status (128 + the signal when a signal ended it),
    // or -1 when it still ran after `limit`; it is killed then.
    int Wait(std::chrono::milliseconds limit);
    // Starts the program and waits for its end, as Start and Wait do.
    int Run(const std::string& program, const std::vector<std::string>& arguments,
            std::chrono::milliseconds limit, bool withDisplay = true);
    bool IsRunning();

    // The top-level windows of the child that are on the screen.
    struct ShownWindow {
        unsigned long id = 0;
        std::string title;
        wxRect screenRect;
    };
    std::vector<ShownWindow> ShownWindows() const;
    // Waits until the window titled `title` is the child's one window on the screen (a splash
    // before it has gone); its id stays 0 when the child ended or the time ran out first.
    ShownWindow WaitForOnlyWindow(const std::string& title, std::chrono::milliseconds limit);
    // Asks for a window of the child to be placed at `rect` (its client area on the screen), as a
    // user's drag of its frame does; a window manager, where one runs, has the last word.
    bool MoveAndResize(unsigned long window, const wxRect& rect) const;
    // Asks a window of the child to close, as a window manager does; false when it is not there.
    bool AskToClose(unsigned long window) const;
    // Asks the window manager to raise a window of the child and give it the keyboard focus, as
    // a user's click on its entry in a task bar does.
    bool Activate(unsigned long window) const;
    // The pictures of the icon a window shows the desktop (its _NET_WM_ICON), in their order.
    std::vector<wxImage> WindowIcons(unsigned long window) const;

    // What the child of the last start printed on its standard output and its standard error.
    std::string StandardOutput() const;
    std::string StandardError() const;

private:
    wxString home_;
    wxString workingFolder_;
    wxString outputFile_, errorFile_;
    pid_t child_ = -1;
    // The wait status of a child that IsRunning saw end.
    std::optional<int> ended_;
};

} // namespace testing_support
