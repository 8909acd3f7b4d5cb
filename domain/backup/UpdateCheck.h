#pragma once
// The update check: the search for a newer version is the separate updater program's. The
// program only starts it, without arguments, and neither waits for it nor hears from it. Where
// the updater is, is the setting UpdaterProgram; unset, it is "CheckForUpdate_Stowly2022"
// beside the program file.
#include <wx/string.h>

class CAppCore;

namespace backup {

constexpr const char* kUpdaterProgramValue = "UpdaterProgram";
constexpr const char* kUpdaterFileName = "CheckForUpdate_Stowly2022";

// The updater's path: the setting, else the program folder and the updater's file name.
wxString UpdaterPath(const CAppCore& app);

// Starts the updater as a process of its own; true when it started, false (and nothing shown)
// when it is missing, is no program, or could not be started.
bool CheckForUpdates(const CAppCore& app);

// Starts the program at `path` (no shell, no arguments) as a process of its own that the
// program does not wait for; true when it started.
bool StartDetachedProgram(const wxString& path);

} // namespace backup
