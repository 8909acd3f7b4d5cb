#pragma once
// BackgroundQuickCheck: SQLite's quick check of every page of a data file, run on a read
// connection of its own in a thread of its own. A file too large to be read whole at its open is
// checked this way while the session goes on: the open is not held up, and damage made while the
// program was closed is still found soon after the start. The check reads a snapshot of the file
// and takes no lock that keeps the session's writes out. Ending the object stops the check.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <wx/string.h>

struct sqlite3;

namespace jet {

class BackgroundQuickCheck {
public:
    enum class Verdict {
        Running,
        Sound,
        Damaged,
        NotChecked, // the file could not be read for the check, or the check was stopped
    };

    // Starts the check of the file at `path`, opened with `password` (empty: none).
    BackgroundQuickCheck(const wxString& path, const wxString& password);
    // Stops a check that still runs and waits for its thread.
    ~BackgroundQuickCheck();
    BackgroundQuickCheck(const BackgroundQuickCheck&) = delete;
    BackgroundQuickCheck& operator=(const BackgroundQuickCheck&) = delete;

    Verdict Result() const { return verdict_.load(); }

private:
    void Run(const std::string& path, const std::string& password);

    std::atomic<Verdict> verdict_{Verdict::Running};
    // The check's connection while it is open, so that the destructor can interrupt it.
    std::mutex mutex_;
    sqlite3* checking_ = nullptr;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace jet
