#pragma once
// The main window's layout as the settings keep it: the heights of the list row and the detail
// row of the splitters, the window placement text, and the choice of the toolbar's picture size
// by the screen's size. Plain values and texts, without windows, so that the rules are tested
// alone.
#include <optional>
#include <wx/string.h>

namespace window_settings {

struct SplitterRows {
    int listRow = 0;
    int detailRow = 0;
};

// The rows for a client height: the stored list row height (`Row0Y`; missing: a third of the
// height, 0: the current list row kept) and detail row height (`DetailSplitterY`; missing, 0,
// below 1 or above the height: a quarter of it). Integer divisions.
SplitterRows ReloadSplitterRows(int clientHeight, std::optional<int> storedListRow, std::optional<int> storedDetailRow,
                                int currentListRow);

// The window placement: flags, show command, minimised and maximised positions, normal rectangle.
struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCommand = 1;
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The settings text "%u, %u, %d, %d, %d, %d, %d, %d %d %d" (no commas between the last three).
wxString FormatWindowPlacement(const WindowPlacement& placement);
// Empty when the text is empty or does not hold all ten numbers in that form.
std::optional<WindowPlacement> ParseWindowPlacement(const wxString& text);

// The show commands of a placement.
inline constexpr unsigned kShowNormal = 1;
inline constexpr unsigned kShowMinimized = 2;
inline constexpr unsigned kShowMaximized = 3;

// The toolbar resource for the screen: 602 above 3840 by 2160, 591 from 2560 by 1440, else 561;
// 1 in every case without high-colour icons.
int ToolbarResourceForScreen(int width, int height, bool highColourIcons);

} // namespace window_settings
