/*
 * Recognises web and mail addresses by their prefix alone.
 */
#include "core/app/DesktopAddresses.h"

namespace desktop {

bool IsDesktopAddress(const wxString& address) {
    const wxString lower = address.Lower();
    for (const char* prefix : {"http://", "https://", "ftp://", "mailto:", "www."})
        if (lower.StartsWith(prefix))
            return true;
    return false;
}

} // namespace desktop
