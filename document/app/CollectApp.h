#pragma once
// The application object: the one global object of the program, assembled from the parts its
// subsystems own, side by side. Each part is handed the parts it works with when it is made,
// and the object makes them in the order below, so a part is only ever handed parts that exist:
//   CAppCore        settings, folders, formatters, start-up state, rights     core/app/AppCore.h
//   CDataFileApp    the open data file, its check, repairs, compaction        data/datafile/DataFileApp.h
//   CItemApp        item saves, states, numbers, links, deletion              records/items/ItemApp.h
//   CLookupApp      lookup names, lists, get-or-create, deletes, company      records/lookups/LookupApp.h
//   CNavigationApp  the location manager                                      domain/navigation/NavigationApp.h
//   CColumnsApp     the column manager of the lists                           domain/columns/ColumnsApp.h
// The object attaches every part to the core's table of parts (core/AppParts.h), where
// code of a subsystem finds its own part through that part's accessor (AfxGetDataFileApp() and
// the like); only the code above every subsystem (the document, start-up, the window layer,
// the programs and their tests) includes this header. It also holds what the commands of the
// run reach beside the parts: the list print font, the backup and the merge of data files.
// The data-file and item parts reach the location manager's list through it, the lookup part the
// item part through an adapter (document/app/LookupItemsAdapter.h). The document
// (document/doc/CollectDoc.h) finds its slot and the backup service in the table of parts too.
#include "core/app/AppCore.h"
#include "document/app/LookupItemsAdapter.h"
#include "domain/columns/ColumnsApp.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/LocationList.h"
#include "domain/navigation/LocationManager.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/printing/PrintFontFile.h"
#include "records/items/ItemApp.h"
#include "records/lookups/LookupApp.h"

#include <vector>

class CCoinCollObject;
class CCollectDoc;
class IBackupService;
class IDataFileMerge;

// The lookup part's view of the item part, a base of its own so that it is made before the
// lookup part that is handed it.
struct CLookupItemsHolder {
    explicit CLookupItemsHolder(CItemApp& items) : m_lookupItems(items) {}
    CLookupItemsAdapter m_lookupItems;
};

// The bases are made in the order they are listed, so every part is made after the parts it is
// handed: the location list (an interface of this object, answered once the location manager
// exists) before the data-file and item parts, the adapter of the item part before the lookup part.
class CCollectApp : public CAppCore,
                    private ILocationList,
                    public CDataFileApp,
                    public CItemApp,
                    private CLookupItemsHolder,
                    public CLookupApp,
                    public CNavigationApp,
                    public CColumnsApp {
public:
    // Makes the parts in the order above and attaches each to the core's table of parts; the
    // destructor ends the location manager first, since it may reach any part, then detaches
    // the parts above the core one after the other (document/app/CollectApp.cpp).
    CCollectApp();
    ~CCollectApp() override;

    // The object's own core and data-file part (the parts answer them too, as the ones they were
    // handed: the same objects).
    CAppCore& Core() { return *this; }
    const CAppCore& Core() const { return *this; }
    CDataFileApp& DataFile() { return *this; }
    const CDataFileApp& DataFile() const { return *this; }

    // The item part deletes the attachments of a list of items, the lookup part those of one.
    using CItemApp::DeleteItemAttachments;
    using CLookupApp::DeleteItemAttachments;

    // ---- The location manager (domain/navigation/NavigationApp.h holds it; document/app/CollectApp.cpp) ----
    // Makes the location manager with `make` (none: a CLocationMgr) and loads its locations,
    // then the list print font; false when the locations could not be loaded (the manager
    // stays until shut-down). Start-up calls it once the data file is open.
    bool CreateLocationManager(const LocationManagerFactory& make = {});

    // ---- The list print font (domain/printing/PrintFontFile.h) ----
    // The application's own store, unless another was put in place (null: the own one again);
    // the print dialog and the list printouts find it as the object's part.
    CPrintFontStore& GetPrintFontStore() const { return *m_pPrintFontStore; }
    void SetPrintFontStore(CPrintFontStore* store);
    void LoadPrintFont() { m_pPrintFontStore->LoadPrintFont(); }
    void SavePrintFont() { m_pPrintFontStore->SavePrintFont(); }

    // ---- The backup and the merge of data files (domain/backup/LocalBackup.h, domain/merge/DataFileMerge.h) ----
    // What the document's commands, the drop folder's scan and File > Import reach; start-up
    // puts the program's own in place for the run unless others were. Null: none. The backup
    // service is attached to the table of parts while it is in place.
    IBackupService* GetBackupService() const { return m_pBackup; }
    void SetBackupService(IBackupService* backup);
    IDataFileMerge* GetDataFileMerge() const { return m_pMerge; }
    void SetDataFileMerge(IDataFileMerge* merge) { m_pMerge = merge; }
    // Merges each "*.MDB" file of the IMPORT folder into the open data file and deletes the
    // file once it was merged whole; a file that was not merged stays for the next start.
    void ImportDroppedDataFiles();

    // ---- Start-up state, report job, drag format, document ----
    // Set once the main window is up and the drag clipboard format registered; never cleared.
    bool IsStartupComplete() const { return m_bStartupComplete; }
    void SetStartupComplete(bool complete) { m_bStartupComplete = complete; }
    // The report library's print job of the run, which start-up opens and shut-down closes;
    // below 0 while there is none.
    void SetReportJob(int handle) { m_nReportJob = handle; }
    int GetReportJob() const { return m_nReportJob; }
    bool HasReportJob() const { return m_nReportJob >= 0; }
    // The drag clipboard format's number, registered at the end of start-up.
    void SetDragClipboardFormat(unsigned int format) { m_nDragClipboardFormat = format; }
    unsigned int GetDragClipboardFormat() const { return m_nDragClipboardFormat; }
    // The document, stored by the document when it is created (null before and after) in the
    // slot the object attaches to its table of parts, and the document as the code below it
    // reaches it (the data-file part's slot).
    CCollectDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CCollectDoc* document, IAppDocument* views) {
        m_pDocument = document;
        SetAppDocument(views);
    }

    // The node selected in the Locations tree, whichever tab is active, as the document
    // answers it; null when none.
    CCoinCollObject* GetSelectedNode() const;

    // The column expressions checked at the last checked-columns search of the run (never
    // written to disk); every search empties them first.
    std::vector<wxString>& GetSearchColumns() { return m_searchColumns; }

private:
    // The location manager's list as the data-file and item parts reach it.
    void InsertLocation(const wxString& name, const wxString& description, long type, const wxString& text1,
                        const wxString& text2, long locationId) override;
    long GetDefaultLocationID() const override;

    CPrintFontStore m_printFontStore;
    CPrintFontStore* m_pPrintFontStore = &m_printFontStore;
    IBackupService* m_pBackup = nullptr;
    IDataFileMerge* m_pMerge = nullptr;

    bool m_bStartupComplete = false;
    int m_nReportJob = -1;
    unsigned int m_nDragClipboardFormat = 0;
    CCollectDoc* m_pDocument = nullptr;
    std::vector<wxString> m_searchColumns;
};

// The application object of the run: the most recently constructed one that still exists.
CCollectApp* AfxGetApp();
