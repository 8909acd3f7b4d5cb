#pragma once
// The commands of the main window whose subsystem is not part of the program yet. They keep
// their places in the menus and on the toolbar, shown disabled, so that no entry looks as if
// it did something and then does nothing. When a subsystem lands, its commands' lines go from
// here (and its handler is added to CMainFrameCommands or the document).
#include <algorithm>
#include <iterator>

namespace pending_commands {

inline constexpr int kNotBuiltYet[] = {
    // The audit wizard's pages lay out wrongly after the first page change: the audit stays
    // off until they are mended.
    32889, // Tools > Asset Audit Using All Data...
    33081, // the Locations tree's Audit this Location
};

// Item rows dropped on the "Disposed Assets" location open the disposal of the items.
inline constexpr bool kDropOnDisposedAssetsBuilt = true;

inline bool IsNotBuiltYet(int commandId) {
    return std::find(std::begin(kNotBuiltYet), std::end(kNotBuiltYet), commandId) != std::end(kNotBuiltYet);
}

} // namespace pending_commands
