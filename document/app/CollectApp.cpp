// What the assembled application object does beside its parts: the location manager's making
// and its list as the lower parts reach it, the list print font store in place, and the scan
// of the drop folder.
#include "document/app/CollectApp.h"

#include "core/app/Paths.h"
#include "core/AppParts.h"
#include "domain/backup/LocalBackup.h"
#include "data/datafile/views/AppDocument.h"
#include "domain/merge/DataFileMerge.h"
#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/LocationMgr.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>

// Each part is handed only bases made before it, reached by conversion alone: no member function of
// this object may run before all its bases are made.
CCollectApp::CCollectApp()
    : CDataFileApp(static_cast<CAppCore&>(*this), static_cast<ILocationList&>(*this)),
      CItemApp(static_cast<CAppCore&>(*this), static_cast<CDataFileApp&>(*this),
               static_cast<ILocationList&>(*this)),
      CLookupItemsHolder(static_cast<CItemApp&>(*this)),
      CLookupApp(static_cast<CAppCore&>(*this), static_cast<CDataFileApp&>(*this),
                 static_cast<CLookupItemsHolder&>(*this).m_lookupItems),
      CNavigationApp(static_cast<CDataFileApp&>(*this), static_cast<CItemApp&>(*this),
                     static_cast<CLookupApp&>(*this)),
      CColumnsApp(static_cast<AppSettings&>(static_cast<CAppCore&>(*this))) {
    AppParts& parts = GetParts();
    parts.Attach<CDataFileApp>(*this);
    parts.Attach<IDaoErrorReporter>(*this);
    parts.Attach<CAppDocumentSlot>(*this);
    parts.Attach<CItemApp>(*this);
    parts.Attach<CLookupApp>(*this);
    parts.Attach<CNavigationApp>(*this);
    parts.Attach<CColumnsApp>(*this);
    parts.Attach<CPrintFontStore>(*m_pPrintFontStore);
    // The slot where a new document puts itself.
    parts.Attach<CCollectDoc*>(m_pDocument);
    parts.Attach<CCollectApp>(*this);
}

// The location manager may reach any part, so it goes before them; then the parts above the core
// are no longer found, as they end one after the other.
CCollectApp::~CCollectApp() {
    DeleteLocationManager();
    AppParts& parts = GetParts();
    parts.Detach<CCollectApp>();
    parts.Detach<CCollectDoc*>();
    parts.Detach<IBackupService>();
    parts.Detach<CPrintFontStore>();
    parts.Detach<CColumnsApp>();
    parts.Detach<CNavigationApp>();
    parts.Detach<CLookupApp>();
    parts.Detach<CItemApp>();
    parts.Detach<CAppDocumentSlot>();
    parts.Detach<IDaoErrorReporter>();
    parts.Detach<CDataFileApp>();
}

CCollectApp* AfxGetApp() {
    return CurrentAppPart<CCollectApp>();
}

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

void CCollectApp::SetBackupService(IBackupService* backup) {
    m_pBackup = backup;
    if (backup)
        GetParts().Attach<IBackupService>(*backup);
    else
        GetParts().Detach<IBackupService>();
}

CCoinCollObject* CCollectApp::GetSelectedNode() const {
    return static_cast<CCoinCollObject*>(GetAppDocument().GetSelectedNode());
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
