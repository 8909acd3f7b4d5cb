#pragma once
// The desktop's unlock prompt of a locked keyring, as the test's display shows it.
#include <wx/gdicmn.h>

// Where the prompt (the keyring's prompter window) is on the screen; empty when none is shown.
wxRect ShownUnlockPrompt();
