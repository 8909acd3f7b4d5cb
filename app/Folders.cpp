// The folders the application keeps: the exports folder beside the product folder and the data
// file's path in the data folder (the other folders are in app/core/Folders.h).
#include "app/AppCore.h"
#include "app/Paths.h"

#include <sys/stat.h>

namespace {

// The data file's name. A file of another spelling (Assets.MDB) is the same file.
const char kDataFileName[] = "ASSETS.MDB";

} // namespace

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
