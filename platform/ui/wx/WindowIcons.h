#pragma once
// WindowIcons: the program's icon on every window of the process, from the PNG sizes of an icon
// theme folder ("<theme>/<n>x<n>/apps/<name>.png"), the same files the desktop shows.
#include <wx/iconbndl.h>
#include <wx/string.h>

namespace ui {

// The sizes of the icon `name` that the theme folder holds; empty when it holds none.
wxIconBundle LoadThemeIcons(const wxString& themeFolder, const wxString& name);

// Gives every window of the process that has no icon of its own these icons, windows made
// before as well as after; an empty bundle changes nothing.
void SetDefaultWindowIcons(const wxIconBundle& icons);

} // namespace ui
