// What the assembled application object does beside its parts: the location manager's making
// and its list as the lower parts reach it, the list print font store in place, and the scan
// of the drop folder.
#include "application/CollectApp.h"

#include "app/Paths.h"
#include "merge/DataFileMerge.h"
#include "navigation/LocationMgr.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>

bool CCollectApp::CreateLocationManager(const LocationManagerFactory& make) {
    SetLocationManager(make ? make() : CLocationMgr::CreateForApp(*this));
    if (ILocationManager* manager = GetLocationManager(); manager && !manager->LoadLocations())
        return false;
    LoadPrintFont();
    return true;
}

void CCollectApp::InsertLocation(const wxString& name, const wxString& description, long type,
                                 const wxString& text1, const wxString& text2, long locationId) {
    if (ILocationManager* manager = GetLocationManager())
        manager->InsertLocation(name, description, type, text1, text2, locationId);
}

long CCollectApp::GetDefaultLocationID() const {
    const ILocationManager* manager = GetLocationManager();
    return manager ? manager->GetDefaultLocationID() : 0;
}

void CCollectApp::SetPrintFontStore(CPrintFontStore* store) {
    m_pPrintFontStore = store ? store : &m_printFontStore;
    GetParts().Attach<CPrintFontStore>(*m_pPrintFontStore);
}

void CCollectApp::ImportDroppedDataFiles() {
    // Without the merge there is nothing to do with the files, and they must not be lost.
    if (!m_pMerge)
        return;
    const wxString folder = MakeProductFolder("IMPORT");
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    // The extension is matched without case: "data.mdb" waits there as well as "DATA.MDB".
    std::vector<wxString> files;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        if (name.Lower().EndsWith(".mdb"))
            files.push_back(paths::Join(folder, name));
    std::sort(files.begin(), files.end());
    for (const wxString& path : files) {
        if (!m_pMerge->MergeDataFile(path))
            continue;
        if (!wxRemoveFile(path))
            wxLogWarning("The merged data file \"%s\" could not be deleted.", path);
    }
}
