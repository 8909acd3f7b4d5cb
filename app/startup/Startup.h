#pragma once
// The start-up and shut-down sequence of the application object, for the part of the program
// that exists so far: the settings, the data file with its check, upgrade and repairs. The
// steps that belong to subsystems still to come (field captions, column layouts, the location
// manager, the lookup lists, the company record, the main window, the report job) join this
// sequence in their places as those subsystems land.
class CCollectApp;

namespace startup {

// Runs start-up on `app`; false when a step that ends the program failed (the user has been
// told why).
bool InitInstance(CCollectApp& app);
// Runs shut-down; only a completed start-up saves anything.
void ExitInstance(CCollectApp& app, bool startupCompleted);

} // namespace startup
