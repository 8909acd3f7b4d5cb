// The program's folders: the product folder under the user's documents folder with its fixed
// sub-folders, the exports folder beside it, the data file's path and the program's own folder.
#include "app/AppCore.h"
#include "app/Paths.h"
#include "platform/ui/Prompt.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <wx/stdpaths.h>

namespace {

// The data file's name. A file of another spelling (Assets.MDB) is the same file.
const char kDataFileName[] = "ASSETS.MDB";

// Creates one folder level. A folder that exists (or a file of that name) answers EEXIST and
// shows nothing; any other failure is shown and the caller goes on.
void MakeFolderLevel(const wxString& path) {
    if (::mkdir(path.fn_str(), 0777) != 0 && errno != EEXIST)
        AfxMessageBox("mkdir failed:\r\n" + path, MB_OK);
}

} // namespace

wxString CAppCore::GetDocumentsFolder() {
    // The XDG variable wins (as the user-dirs rules say); otherwise the user-dirs file, and the
    // home folder when that names none.
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents && *documents)
        return wxString::FromUTF8(documents);
    return wxStandardPaths::Get().GetDocumentsDir();
}

wxString CAppCore::MakeProductFolder(const wxString& sub) {
    wxString path = GetDocumentsFolder();
    MakeFolderLevel(path);
    path = paths::WithTrailingSeparator(path) + "Stowly/";
    MakeFolderLevel(path);
    if (!sub.empty())
        path += sub + paths::kSeparator;
    MakeFolderLevel(path);
    return path;
}

void CAppCore::CreateExportsFolder() {
    m_ExportsFolder = paths::Join(GetDocumentsFolder(), "Stowly Exports");
    if (!FolderExists(m_ExportsFolder))
        ::mkdir(m_ExportsFolder.fn_str(), 0777); // a failure is not reported
}

wxString CAppCore::GetDataFilePath() {
    // Both completions go into the stored text, so later readers of the data folder see it.
    if (m_DataDirectory.empty())
        m_DataDirectory = MakeProductFolder("Data");
    if (!m_DataDirectory.EndsWith("/"))
        m_DataDirectory += paths::kSeparator;
    return paths::FindNoCase(m_DataDirectory, kDataFileName);
}

wxString CAppCore::GetProgramFolder() {
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

int CAppCore::FolderExists(const wxString& path) {
    struct stat st {};
    return ::stat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

bool CAppCore::BrowseForFolder(wxString& folder, const wxString& title, wxWindow* owner,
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
