// The program's folders: the user's documents folder, the product folder under it with its fixed
// sub-folders, the program's own folder and the data installed with it, the folder test and the
// folder choice.
#include "core/Folders.h"

#include "core/AppSettings.h"
#include "core/Paths.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {

// Creates one folder level. A folder that exists (or a file of that name) answers EEXIST and
// shows nothing; any other failure is shown and the caller goes on.
void MakeFolderLevel(const wxString& path) {
    if (::mkdir(path.fn_str(), 0777) != 0 && errno != EEXIST)
        AfxMessageBox("mkdir failed:\r\n" + path, MB_OK);
}

} // namespace

namespace folders {

wxString GetDocumentsFolder() {
    // The XDG variable wins (as the user-dirs rules say); otherwise the user-dirs file, and the
    // home folder when that names none.
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents && *documents)
        return wxString::FromUTF8(documents);
    return wxStandardPaths::Get().GetDocumentsDir();
}

wxString MakeProductFolder(const wxString& sub) {
    wxString path = GetDocumentsFolder();
    MakeFolderLevel(path);
    path = paths::WithTrailingSeparator(path) + "Stowly/";
    MakeFolderLevel(path);
    if (!sub.empty())
        path += sub + paths::kSeparator;
    MakeFolderLevel(path);
    return path;
}

wxString GetImagesFolder(AppSettings& settings) {
    if (settings.GetImagesDirectory().empty())
        settings.SetImagesDirectoryForRun(MakeProductFolder("AssetImages"));
    return paths::WithTrailingSeparator(settings.GetImagesDirectory());
}

wxString GetProgramFolder() {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString GetInstalledDataFolder() {
    wxFileName beside(GetProgramFolder(), "");
    beside.RemoveLastDir();
    beside.AppendDir("share");
    if (wxFileName::DirExists(paths::Join(beside.GetPath(), "stowly")))
        return beside.GetPath();
#ifdef STOWLY_BUILD_SHARE_DIR
    return wxString::FromUTF8(STOWLY_BUILD_SHARE_DIR);
#else
    return beside.GetPath();
#endif
}

wxString GetResourceFolder() {
    return paths::Join(GetInstalledDataFolder(), "stowly");
}

int FolderExists(const wxString& path) {
    struct stat st {};
    return ::stat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

bool BrowseForFolder(wxString& folder, const wxString& title, wxWindow* owner,
                     const wxString& initialFolder) {
    wxString chosen;
    if (!ui::UserInterface().ChooseFolder(title, initialFolder, chosen)) {
        folder.clear();
        return false;
    }
    // A confirmed choice without a path leaves the text as it was.
    if (chosen.empty())
        return false;
    folder = chosen;
    return true;
}

} // namespace folders
