#pragma once
// BackgroundQuickCheck: SQLite's quick check of every page of a data file, run on a read
// connection of its own in a thread of its own. A file too large to be read whole at its open is
// checked this way while the session goes on: the open is not held up, and damage made while the
// program was closed is still found soon after the start. The check reads a snapshot of the file
// and takes no lock that keeps the session's writes out. Ending the object stops the check.
#include "platform/jet/BackgroundWork.h"

#include <wx/string.h>

namespace jet {

class BackgroundQuickCheck {
public:
    enum class Verdict {
        Running,
        Sound,
        Damaged,
        NotChecked, // the file could not be read for the check, or the check was stopped
    };

    // Starts the check of the file at `path`, opened with `password` (empty: none). Ending the
    // object stops a check that still runs and waits for its thread.
    BackgroundQuickCheck(const wxString& path, const wxString& password);

    Verdict Result() const { return work_.ResultOr(Verdict::Running); }

private:
    BackgroundWork<Verdict> work_;
};

} // namespace jet
