#pragma once
// The commands of the main window whose subsystem is not part of the program yet. They keep
// their places in the menus and on the toolbar, shown disabled, so that no entry looks as if
// it did something and then does nothing. When a subsystem lands, its commands' lines go from
// here (and its handler is added to CMainFrameCommands or the document).
#include <algorithm>
#include <array>

namespace pending_commands {

// Every command is built at present; a command whose subsystem is missing gets a line here.
inline constexpr std::array<int, 0> kNotBuiltYet{};

// Item rows dropped on the "Disposed Assets" location open the disposal of the items.
inline constexpr bool kDropOnDisposedAssetsBuilt = true;

inline bool IsNotBuiltYet(int commandId) {
    return std::find(kNotBuiltYet.begin(), kNotBuiltYet.end(), commandId) != kNotBuiltYet.end();
}

} // namespace pending_commands
