/*
 * Runs a program as a child in a process group of its own and works on its windows through the X
 * server. Start prepares environment and output files and spawns the child; child_ then holds its
 * pid until Wait sets it back to -1, which a further Start needs. IsRunning may collect the ended
 * child itself, and Wait then takes the status from ended_. The window methods open short-lived X
 * connections, and ShownWindows finds the child's windows by comparing their process id with
 * child_.
 */
#include "tests/support/program/ChildProgram.h"

#include "tests/support/FileBytes.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/filefn.h>

// The X headers last: their macros (None, Status, ...) would change what the others declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace testing_support {

namespace {

// The environment of the test with the child's home folder in place of the user's: the
// variables that would point the child at the test's own settings or folders go.
std::vector<std::string> ChildEnvironment(const wxString& home, const wxString& machineSettings,
                                          bool withDisplay) {
    // These names are filtered out of the inherited variables and appended once with the new
    // value. The .config folder has to agree with the path UserSettingsFile answers.
    const std::vector<std::pair<std::string, wxString>> replaced = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_STATE_HOME", home + "/.local/state"},
        {"STOWLY_MACHINE_HIVE", machineSettings},
        // The file the child keeps its secrets in without a secret service, named so that the
        // keyring of a desktop the tests run on never takes a child's secrets.
        {"STOWLY_SECRETS_FILE", home + "/.config/stowly/secrets"},
    };
    const char* const dropped[] = {"STOWLY_USER_HIVE", "XDG_DOCUMENTS_DIR"};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // Whole names are compared, so HOME does not also remove HOMEPAGE; an entry without '='
        // counts as a name in full.
        const std::string name = variable.substr(0, variable.find('='));
        bool keep = true;
        for (const auto& [replacedName, value] : replaced)
            keep = keep && name != replacedName;
        for (const char* droppedName : dropped)
            keep = keep && name != droppedName;
        if (!withDisplay)
            keep = keep && name != "DISPLAY" && name != "WAYLAND_DISPLAY";
        if (keep)
            environment.push_back(variable);
    }
    for (const auto& [name, value] : replaced)
        environment.push_back(name + "=" + value.utf8_string());
    return environment;
}

// Closes the connection on every way out of a method. The display is null when none could be
// opened, so users test it before they call Xlib with it.
struct XConnection {
    Display* display = XOpenDisplay(nullptr);
    ~XConnection() {
        if (display)
            XCloseDisplay(display);
    }
};

// A property of 32-bit items (a process id, a list of atoms) or of text, as the window has it.
std::vector<unsigned long> ListProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // Xlib hands out 32-bit items as longs, 8 bytes each on 64-bit Linux, hence the cast. At most
    // 64 items are read; a missing property or one of another type gives an empty list.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    return items;
}

std::string TitleOf(Display* display, Window window) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so 1024 allows 4096 bytes of title, while count is in bytes
    // for format 8. Without a UTF-8 _NET_WM_NAME the title is empty.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

// Whether a window manager runs on the display of the connection.
bool WindowManagerRunsOn(Display* display) {
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> check =
        ListProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty())
        return false;
    // A manager that was killed leaves its mark on the root behind: it runs only while the
    // window the mark names is still there.
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool alive = false;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        alive = std::find(children, children + count, static_cast<Window>(check[0])) != children + count;
    if (children)
        XFree(children);
    return alive;
}

// The clients' own top-level windows: the window manager's list of them where one runs (its
// frames stand between them and the root), else the root's children.
std::vector<Window> TopLevelWindows(Display* display) {
    const Window root = DefaultRootWindow(display);
    if (WindowManagerRunsOn(display))
        return ListProperty(display, root, "_NET_CLIENT_LIST", XA_WINDOW);
    // Without a manager the root's children include unmapped windows and those of other programs;
    // ShownWindows sorts them out.
    std::vector<Window> windows;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        windows.assign(children, children + count);
    if (children)
        XFree(children);
    return windows;
}

} // namespace

bool WindowManagerRuns() {
    XConnection x;
    return x.display && WindowManagerRunsOn(x.display);
}

ChildProgram::ChildProgram(const TempDir& dir) : home_(dir.File("home")) {
    wxMkdir(home_);
    outputFile_ = dir.File("child-stdout.txt");
    errorFile_ = dir.File("child-stderr.txt");
}

ChildProgram::~ChildProgram() {
    // The test guards the sign change too: with child_ at -1, -child_ would be 1 and name a
    // foreign process instead of the child's group. The waitpid collects the killed child so that
    // no zombie stays.
    if (child_ > 0) {
        ::kill(-child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
}

wxString ChildProgram::UserSettingsFile() const {
    return home_ + "/.config/stowly/registry.user";
}

// Refuses while child_ is set, even when that child has already ended, so Wait belongs between two
// starts. posix_spawn does not search PATH: program has to be a path.
bool ChildProgram::Start(const std::string& program, const std::vector<std::string>& arguments,
                         bool withDisplay) {
    if (child_ > 0)
        return false;
    // The machine hive lies next to the home folder: /tmp/t/home gives /tmp/t/registry.machine,
    // the same name InstallProgramInto uses in its folder.
    std::vector<std::string> environment =
        ChildEnvironment(home_, wxPathOnly(home_) + "/registry.machine", withDisplay);
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    // Taken only once all arguments are in place, because a growing vector may move its strings
    // and leave earlier pointers dangling. The strings must then stay unchanged until posix_spawn
    // returns.
    std::vector<char*> argumentPointers;
    for (std::string& argument : argumentTexts)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    // The child carries these actions out in the order added, so the output files are opened
    // before the folder changes. O_TRUNC empties them, which leaves only the last start's output.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outputFile_.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errorFile_.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingFolder_.empty())
        posix_spawn_file_actions_addchdir_np(&files, workingFolder_.utf8_str());
    // A group of its own, so that what the child starts in turn goes with it when it is killed.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's own pid, which is what lets
    // kill(-child_) reach it.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    const int error = posix_spawn(&child, program.c_str(), &files, &attributes, argumentPointers.data(),
                                  environmentPointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0)
        return false;
    child_ = child;
    return true;
}

// A poll that also collects: waitpid answers 0 while the child runs, and once it has ended the
// same call removes it from the process table. child_ stays set, so Wait is still due.
bool ChildProgram::IsRunning() {
    if (child_ <= 0)
        return false;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == 0)
        return true;
    // It has ended; Wait answers how.
    ended_ = status;
    return false;
}

// Polls every 20 ms. The first look comes before the time is compared, so even a limit of 0 gives
// the status of a child that has ended. -1 also stands for no child and for a failed waitpid.
int ChildProgram::Wait(std::chrono::milliseconds limit) {
    if (child_ <= 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    // IsRunning has collected the child already and a second waitpid would fail, so the stored
    // status is used and the loop skipped.
    if (ended_) {
        status = *ended_;
        ended = child_;
    }
    while (ended == 0 && (ended = ::waitpid(child_, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(-child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
            child_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What the child started in turn (none should outlive it) goes too.
    ::kill(-child_, SIGKILL);
    child_ = -1;
    ended_.reset();
    if (ended < 0)
        return -1;
    // An exit with 3 gives 3; an end by SIGSEGV, signal 11, gives 128 + 11 = 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ChildProgram::Run(const std::string& program, const std::vector<std::string>& arguments,
                      std::chrono::milliseconds limit, bool withDisplay) {
    return Start(program, arguments, withDisplay) ? Wait(limit) : -1;
}

// Only windows whose _NET_WM_PID is the child's own pid count; those of processes it started in
// turn are left out.
std::vector<ChildProgram::ShownWindow> ChildProgram::ShownWindows() const {
    std::vector<ShownWindow> shown;
    XConnection x;
    if (!x.display || child_ <= 0)
        return shown;
    const Window root = DefaultRootWindow(x.display);
    const std::vector<Window> children = TopLevelWindows(x.display);
    for (size_t i = 0; i < children.size(); ++i) {
        const std::vector<unsigned long> pid =
            ListProperty(x.display, children[i], "_NET_WM_PID", XA_CARDINAL);
        if (pid.size() != 1 || static_cast<pid_t>(pid[0]) != child_)
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x.display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // The position in the attributes is relative to the parent, which may be a manager's
        // frame. Translated to the root, a client at 4,28 in a frame at 100,100 comes out at
        // 104,128.
        int x0 = 0, y0 = 0;
        Window ignored = 0;
        XTranslateCoordinates(x.display, children[i], root, 0, 0, &x0, &y0, &ignored);
        shown.push_back({children[i], TitleOf(x.display, children[i]),
                         wxRect(x0, y0, attributes.width, attributes.height)});
    }
    return shown;
}

// A second window, such as a dialog, keeps this waiting even when the title is there. The limit is
// tested before each look, so a limit of 0 gives no look at all.
ChildProgram::ShownWindow ChildProgram::WaitForOnlyWindow(const std::string& title,
                                                           std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (IsRunning() && std::chrono::steady_clock::now() < end) {
        const std::vector<ShownWindow> shown = ShownWindows();
        if (shown.size() == 1 && shown[0].title == title)
            return shown[0];
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// True says that the request was sent, not that the window has its new place. Width and height
// have to be above zero, as X demands of a window.
bool ChildProgram::MoveAndResize(unsigned long window, const wxRect& rect) const {
    XConnection x;
    if (!x.display)
        return false;
    XMoveResizeWindow(x.display, window, rect.x, rect.y, static_cast<unsigned>(rect.width),
                      static_cast<unsigned>(rect.height));
    XSync(x.display, False);
    return true;
}

// Sends the WM_DELETE_WINDOW message of the WM_PROTOCOLS convention. The child handles it in its
// own time and may keep the window open, so a test has to wait for the effect itself.
bool ChildProgram::AskToClose(unsigned long window) const {
    XConnection x;
    if (!x.display)
        return false;
    const Atom protocols = XInternAtom(x.display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(x.display, "WM_DELETE_WINDOW", False);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x.display, window, False, NoEventMask, &event) != 0;
    XSync(x.display, False);
    return sent;
}

bool ChildProgram::Activate(unsigned long window) const {
    XConnection x;
    if (!x.display)
        return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked for by the user, through a pager or a task bar
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the two substructure masks, because a window manager listens there;
    // the window meant is named inside the event. Without a manager nothing acts on it.
    const bool sent = XSendEvent(x.display, DefaultRootWindow(x.display), False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
    XSync(x.display, False);
    return sent;
}

std::vector<wxImage> ChildProgram::WindowIcons(unsigned long window) const {
    std::vector<wxImage> icons;
    XConnection x;
    if (!x.display)
        return icons;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Width, height and ARGB pixels, one 32-bit item each (held in longs), picture after picture.
    if (XGetWindowProperty(x.display, window, XInternAtom(x.display, "_NET_WM_ICON", False), 0, 1L << 22, False,
                           XA_CARDINAL, &actualType, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        // Index of the next unread item: a 16 by 16 picture takes 2 + 256 = 258 items, so the
        // width of the one after it is read at 258.
        size_t at = 0;
        while (at + 2 <= count) {
            const unsigned long width = items[at], height = items[at + 1];
            at += 2;
            // A zero size or a picture that runs past the data ends the reading; the pictures
            // before it are still returned.
            if (width == 0 || height == 0 || at + width * height > count)
                break;
            wxImage icon(static_cast<int>(width), static_cast<int>(height));
            icon.InitAlpha();
            for (unsigned long i = 0; i < width * height; ++i) {
                const unsigned long argb = items[at + i];
                const int px = static_cast<int>(i % width), py = static_cast<int>(i / width);
                icon.SetRGB(px, py, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
                // The mask matters here too, since a 64-bit long may have bits set above the
                // pixel's 32. A pixel of 0x80ff0000 gives alpha 128 and red 255.
                icon.SetAlpha(px, py, (argb >> 24) & 0xff);
            }
            icons.push_back(icon);
            at += width * height;
        }
    }
    if (data)
        XFree(data);
    return icons;
}

std::string ChildProgram::StandardOutput() const {
    return ReadFileBytes(outputFile_);
}

std::string ChildProgram::StandardError() const {
    return ReadFileBytes(errorFile_);
}

} // namespace testing_support
