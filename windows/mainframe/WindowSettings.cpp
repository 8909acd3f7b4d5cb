/*
 * Works out the splitter rows, the placement text and the toolbar resource from plain numbers,
 * keeping no state between calls. Unusable stored values fall back to a default or an empty
 * result.
 */
#include "windows/mainframe/WindowSettings.h"

#include <cstdio>

namespace window_settings {

// With a height of 900 and nothing stored, the list row is 300 and the detail row 225. A stored
// detail row of 1000 exceeds the height and gives 225 too.
SplitterRows ReloadSplitterRows(int clientHeight, std::optional<int> storedListRow, std::optional<int> storedDetailRow,
                                int currentListRow) {
    SplitterRows rows;
    const int quarter = clientHeight / 4;
    rows.detailRow = quarter;
    if (storedDetailRow && *storedDetailRow != 0 && *storedDetailRow <= clientHeight && *storedDetailRow >= 1)
        rows.detailRow = *storedDetailRow;
    if (!storedListRow)
        rows.listRow = clientHeight / 3;
    else if (*storedListRow != 0)
        rows.listRow = *storedListRow;
    else
        rows.listRow = currentListRow;
    return rows;
}

wxString FormatWindowPlacement(const WindowPlacement& p) {
    return wxString::Format("%u, %u, %d, %d, %d, %d, %d, %d %d %d", p.flags, p.showCommand, p.minX, p.minY, p.maxX,
                            p.maxY, p.left, p.top, p.right, p.bottom);
}

std::optional<WindowPlacement> ParseWindowPlacement(const wxString& text) {
    if (text.empty())
        return std::nullopt;
    WindowPlacement p;
    const std::string utf8 = text.ToStdString();
    const int read = std::sscanf(utf8.c_str(), "%u, %u, %d, %d, %d, %d, %d, %d %d %d", &p.flags, &p.showCommand,
                                 &p.minX, &p.minY, &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom);
    // sscanf answers how many numbers it read, so a text cut short is refused whole.
    if (read != 10)
        return std::nullopt;
    return p;
}

int ToolbarResourceForScreen(int width, int height, bool highColourIcons) {
    if (!highColourIcons)
        return 1;
    // Both sides must exceed the limit: 3840 by 2160 gets 591, and so does 5120 by 1440.
    if (width > 3840 && height > 2160)
        return 602;
    if (width >= 2560 && height >= 1440)
        return 591;
    return 561;
}

} // namespace window_settings
