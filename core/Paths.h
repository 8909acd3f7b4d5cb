#pragma once
// Building file paths. Every path the program builds joins its parts with "/".
#include <wx/string.h>

namespace paths {

inline constexpr char kSeparator = '/';

// `folder` and `name` with one "/" between them (none added when the folder already ends in
// one or is empty).
wxString Join(const wxString& folder, const wxString& name);
// The folder with a "/" at its end (an empty text stays empty).
wxString WithTrailingSeparator(const wxString& folder);
// The path of the entry of `folder` whose name equals `name` without regard to case (the
// first in name order when several do), or Join(folder, name) when there is none. File names
// that the program's files have kept since they lived on a case-blind file system are looked
// up this way.
wxString FindNoCase(const wxString& folder, const wxString& name);

} // namespace paths
