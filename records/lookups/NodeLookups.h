#pragma once
// What the navigation's nodes and location manager ask of the lookup part: the names of
// locations and rooms, a room by name, the reference-checked deletes behind a node's Delete,
// and the helpers' state its nodes are registered in. The lookup part (records/lookups/
// LookupApp.h) implements it; code that needs no more includes only this header, so a change
// of the lookup part rebuilds none of it.
#include <wx/string.h>

struct LookupCaches;

class INodeLookups {
public:
    // ---- Names by key; see CLookupApp ----
    virtual wxString GetRoomName(long roomId) = 0;
    virtual bool GetLocationName(long locationId, wxString& text) = 0;
    virtual bool GetRoomLocationName(long roomId, wxString& text) = 0;
    // `id` when a room of that name was found in the location or added; false otherwise.
    virtual bool GetOrCreateRoomID(const wxString& name, long& id, long locationId, bool importMark) = 0;

    // ---- Deletes; true when the row was deleted ----
    virtual bool DeleteDealerIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteCustomerIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteManufacturerIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteInsurerIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteSetIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteEmployeeIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteVehicleIfUnused(long id, const wxString& caption) = 0;
    virtual bool DeleteLocationAndAssets(long locationId, const wxString& caption) = 0;
    virtual bool DeleteRoom(long locationId, long roomId) = 0;
    virtual bool DeleteCategory(long categoryId) = 0;

    // The helpers' state (records/lookups/LookupCaches.h), made on first use.
    virtual LookupCaches& GetLookupCaches() = 0;

protected:
    ~INodeLookups() = default;
};

// The lookup part of the running application object as the nodes reach it; null without one.
INodeLookups* AfxGetNodeLookups();
