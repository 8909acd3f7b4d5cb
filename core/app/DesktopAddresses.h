#pragma once
// Which stored addresses may be handed to the desktop's browser: pages and attachments keep
// addresses that can arrive from imports and merges, and only web and mail addresses go on.
#include <wx/string.h>

namespace desktop {

// True for http, https and ftp addresses, "www." names and mail addresses.
bool IsDesktopAddress(const wxString& address);

} // namespace desktop
