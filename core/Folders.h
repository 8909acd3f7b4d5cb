#pragma once
// The program's folders (core/Folders.cpp). Folder texts end in "/" where they stand for a
// folder to put files in (the product folder and its sub-folders); the program folder has none.
#include <wx/string.h>

class AppSettings;
class wxWindow;

namespace folders {

// The user's documents folder ($XDG_DOCUMENTS_DIR, else the XDG user directory).
wxString GetDocumentsFolder();
// The product folder "Stowly/" in the documents folder, or its sub-folder `sub`, made when
// missing (a failure is shown and the caller goes on).
wxString MakeProductFolder(const wxString& sub);
// The picture folder, ending in "/": the one the settings name, else "AssetImages" in the
// product folder, which the settings then keep for the run.
wxString GetImagesFolder(AppSettings& settings);
// The folder of the program's executable.
wxString GetProgramFolder();
// The shared data installed with the program, the "share" folder of its prefix: the one beside
// the executable's folder when that holds the program's own part ("P/bin/stowly" reads
// "P/share"), else the one the build wrote. No "/" at its end.
wxString GetInstalledDataFolder();
// The program's own part of it ("share/stowly"): the shipped report projects and the defaults
// of a new user's settings.
wxString GetResourceFolder();
// 1 when `path` is a folder, else 0.
int FolderExists(const wxString& path);
// Asks for a folder. Cancel empties `folder` and answers false.
bool BrowseForFolder(wxString& folder, const wxString& title, wxWindow* owner, const wxString& initialFolder);

} // namespace folders
