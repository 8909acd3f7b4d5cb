/*
 * Saves a top-level window's rectangle and maximised state as one binary settings value and gives
 * them to a window again later. Both directions share one fixed record, so they must agree on its
 * layout and on right and bottom edges that lie one past the window. Restoring checks the record
 * before touching the window, so a refused one changes nothing.
 */
#include "widgets/controls/DialogPlacement.h"

#include "core/app/AppCore.h"
#include "platform/ui/wx/ScreenFit.h"

#include <cstdint>
#include <cstring>
#include <vector>
#include <wx/display.h>
#include <wx/toplevel.h>

namespace controls {

namespace {

constexpr const char* kEntry = "WP";
constexpr std::int32_t kShowNormal = 1, kShowMaximized = 3;

struct StoredPlacement {
    std::int32_t length, flags, showCmd;
    std::int32_t minX, minY, maxX, maxY;
    std::int32_t left, top, right, bottom;
};
static_assert(sizeof(StoredPlacement) == 44);

} // namespace

bool RestoreDialogPlacement(wxTopLevelWindow& window, const wxString& section) {
    CAppCore* app = AfxGetAppCore();
    std::vector<std::uint8_t> data;
    // The length must match before the bytes are copied into the record below; a shorter value
    // would be read past its end.
    if (!app || !app->GetProfileBinary(section, kEntry, data) || data.size() != sizeof(StoredPlacement))
        return false;
    StoredPlacement placement;
    std::memcpy(&placement, data.data(), sizeof placement);
    // wxRect counts both corners as inside, so a stored left of 100 and right of 500 become 100
    // and 499, a width of 400.
    const wxRect rect(wxPoint(placement.left, placement.top),
                      wxPoint(placement.right - 1, placement.bottom - 1));
    if (placement.length != sizeof placement || rect.width <= 0 || rect.height <= 0 ||
        wxDisplay::GetFromPoint(rect.GetTopLeft()) == wxNOT_FOUND)
        return false;
    // The size goes in before maximising, so that the window has this rectangle to return to.
    window.SetSize(rect);
    KeepPlaceWhenFirstActive(window);
    if (placement.showCmd == kShowMaximized)
        window.Maximize();
    return true;
}

void SaveDialogPlacement(const wxTopLevelWindow& window, const wxString& section) {
    CAppCore* app = AfxGetAppCore();
    if (!app || !window.GetHandle())
        return;
    const wxRect rect = window.GetRect();
    const StoredPlacement placement{sizeof(StoredPlacement),
                                    0,
                                    window.IsMaximized() ? kShowMaximized : kShowNormal,
                                    -1,
                                    -1,
                                    -1,
                                    -1,
                                    rect.x,
                                    rect.y,
                                    rect.GetRight() + 1,
                                    rect.GetBottom() + 1};
    app->WriteProfileBinary(section, kEntry, &placement, sizeof placement);
}

} // namespace controls
