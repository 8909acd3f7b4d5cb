// The folders the application keeps: the exports folder beside the product folder and the data
// file's path in the data folder; the other folders (core/Folders.h) under the
// application's name.
#include "core/app/AppCore.h"

#include "core/app/Paths.h"
#include "core/Folders.h"

#include <sys/stat.h>

namespace {

// The data file's name. A file of another spelling (Assets.MDB) is the same file.
const char kDataFileName[] = "ASSETS.MDB";

} // namespace

wxString CAppCore::MakeProductFolder(const wxString& sub) {
    return folders::MakeProductFolder(sub);
}

wxString CAppCore::GetProgramFolder() {
    return folders::GetProgramFolder();
}

int CAppCore::FolderExists(const wxString& path) {
    return folders::FolderExists(path);
}

bool CAppCore::BrowseForFolder(wxString& folder, const wxString& title, wxWindow* owner,
                               const wxString& initialFolder) {
    return folders::BrowseForFolder(folder, title, owner, initialFolder);
}

wxString CAppCore::GetDocumentsFolder() {
    return folders::GetDocumentsFolder();
}

void CAppCore::CreateExportsFolder() {
    m_ExportsFolder = paths::Join(GetDocumentsFolder(), "Stowly Exports");
    if (!FolderExists(m_ExportsFolder))
        ::mkdir(m_ExportsFolder.fn_str(), 0777); // a failure is not reported
}

wxString CAppCore::GetDataFilePath() {
    // Both completions go into the stored text, so later readers of the data folder see it.
    wxString& dataDirectory = DataDirectoryText();
    if (dataDirectory.empty())
        dataDirectory = MakeProductFolder("Data");
    if (!dataDirectory.EndsWith("/"))
        dataDirectory += paths::kSeparator;
    return paths::FindNoCase(dataDirectory, kDataFileName);
}
