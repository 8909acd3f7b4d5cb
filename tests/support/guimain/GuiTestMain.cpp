// main() of the GUI test programs: a real wx application on the display (Xvfb under the test
// script), so tests can open frames and dialogs and drive them.
#include "platform/ui/wx/FieldLabels.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

// The verdict is in once the tests have run. What follows is the toolkit's teardown and the
// static destructors of the desktop's libraries, which have been seen to hang on a loaded machine;
// a hang there must not turn a finished run into a timeout. After a minute the process says so,
// shows where its threads stand (when a debugger can attach), and ends with the verdict.
void EndWithVerdictIfTeardownHangs(int verdict) {
    std::thread([verdict] {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        std::fprintf(stderr, "the test program's teardown did not end within a minute of its last test; "
                             "its threads:\n");
        std::fflush(nullptr);
        const std::string backtrace = "timeout 20 gdb -p " + std::to_string(::getpid()) +
                                      " -batch -nx -ex 'thread apply all bt' 1>&2 2>/dev/null";
        if (std::system(backtrace.c_str()) != 0)
            std::fprintf(stderr, "(no debugger could attach)\n");
        std::fflush(nullptr);
        ::_exit(verdict);
    }).detach();
}

} // namespace

int main(int argc, char** argv) {
    // Test discovery only lists the tests; it needs no display. (Looked for before gtest takes
    // its own flags out of argv.)
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--gtest_list_tests", 0) == 0)
            listOnly = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listOnly)
        return RUN_ALL_TESTS();
    // The toolkit's own per-user state stays out of the real home and starts the same on every
    // run: a file chosen in a file dialog goes into the recent-files list under the data folder,
    // and the chooser keeps its view in the settings store. Set before the toolkit reads them.
    testing_support::TempDir sandbox;
    setenv("XDG_DATA_HOME", sandbox.File("data").utf8_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot open the display: run the GUI tests under xvfb-run\n");
        return 2;
    }
    if (!wxTheApp->CallOnInit())
        return 2;
    std::setlocale(LC_ALL, "C");
    // As in the program: every dialog's labels are looked after as it opens.
    ui::DialogLabels dialogLabels;
    const int result = RUN_ALL_TESTS();
    EndWithVerdictIfTeardownHangs(result);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
