#pragma once
// The application object: the one global object of the program, assembled from the parts its
// subsystems own, each derived from the one below it but the column part, which stands beside
// them and is given the settings it reads:
//   CAppCore        settings, folders, formatters, start-up state, rights     app/AppCore.h
//   CDataFileApp    the open data file, its check, repairs, compaction        db/DataFileApp.h
//   CItemApp        item saves, states, numbers, links, deletion              records/items/ItemApp.h
//   CLookupApp      lookup names, lists, get-or-create, deletes, company      records/lookups/LookupApp.h
//   CNavigationApp  the location manager                                      navigation/NavigationApp.h
//   CColumnsApp     the column manager of the lists                           columns/ColumnsApp.h
// Code of a subsystem includes its own part's header and reaches the running object through
// that part's accessor (AfxGetDataFileApp() and the like); only the code above every subsystem
// (the document, start-up, the window layer, the programs and their tests) includes this header.
#include "columns/ColumnsApp.h"
#include "navigation/NavigationApp.h"

#include <vector>

class CCoinCollObject;
class IListView;

class CCollectApp : public CNavigationApp, public CColumnsApp {
public:
    // The parts below the navigation's are constructed first, so the column part is handed
    // settings that already exist.
    CCollectApp() : CColumnsApp(static_cast<AppSettings&>(*this)) {}
    // The location manager may reach any part, so it goes before them.
    ~CCollectApp() override { DeleteLocationManager(); }

    // The node selected in the Locations tree, whichever tab is active; null when none
    // (app/document/CollectDoc.cpp).
    CCoinCollObject* GetSelectedNode() const;

    // Gives the selected rows of an item list the numbers prefix + counter + suffix in list
    // order, the counter running on across rows; with `verify`, numbers already in use are
    // skipped. A database error is reported and ends the walk; the rows numbered keep their
    // numbers (app/document/AssetNumberAssignment.cpp).
    void AssignAssetNumbersToSelection(IListView& list, const wxString& prefix, long startNumber,
                                       const wxString& suffix, bool verify);

    // The column expressions checked at the last checked-columns search of the run (never
    // written to disk); every search empties them first.
    std::vector<wxString>& GetSearchColumns() { return m_searchColumns; }

private:
    std::vector<wxString> m_searchColumns;
};

// The application object of the run: the most recently constructed one that still exists.
inline CCollectApp* AfxGetApp() {
    return dynamic_cast<CCollectApp*>(AfxGetAppCore());
}
