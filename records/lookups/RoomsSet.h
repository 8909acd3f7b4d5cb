#pragma once
// CRoomsSet: the record set of the Rooms table, the rooms (departments) into which a location
// is divided, and each item's RoomID. A room belongs to the location of its LocationID (0 or
// Null: to none). Rooms have no list, editor, detail page or printout of their own; their
// attachments carry owner type 21 and their pictures are "Room" files (room and location keys
// are numbered apart, so the two kinds never share a picture word).
#include "records/lookups/LookupSet.h"

class CRoomsSet : public CLookupSet {
public:
    static constexpr int kListKind = 21;
    static constexpr int kFieldCount = 6;
    enum : FieldCode { kFieldName = 2, kFieldNotes = 22 };

    explicit CRoomsSet(CDaoDatabase* database);
    ~CRoomsSet() override;

    wxString GetTableName() const override { return "Rooms"; }
    wxString GetKeyColumn() const override { return "RoomID"; }
    wxString GetPicturePrefix() const override { return "Room"; }

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // " [LocationID] = id" for the relation "Location"; an empty text for any other.
    wxString GetParentFilter(long parentId, const wxString& relation, const wxString& childTable) override;
    long GetID() override { return m_RoomID; }
    // 2 the name, 22 the notes; other codes "NYI".
    wxString GetFieldText(FieldCode code) override;
    // The name, " {" code "}" when there is a code, and " [" location "]" when the room's
    // location exists and has a name.
    wxString GetDisplayTitle() override;

    // Opens the set (again) on the room with that ID; true when it exists. The set stays open
    // either way.
    bool OpenByID(long id);
    // Makes the room with that ID current (see OpenLookupSetOnKey).
    bool OpenByIDForEdit(long id);
    // Writes the name, notes and number or code into the row with that ID; the location and
    // ImportID stay. False (nothing changed) when there is no such row or the write fails.
    bool UpdateRoom(long id, const wxString& name, const wxString& notes, const wxString& numberOrCode);
    // Deletes the row with that ID (its items, attachments, notebook entries and pictures are
    // not touched); false when there is none.
    bool DeleteByID(long id);
    // Rooms are deleted only through DeleteByID.
    bool DeleteUnused(const wxString& idList) override { return true; }

    long m_RoomID = 0;
    long m_LocationID = 0;
    long m_ImportID = 0;
    wxString m_DeptName;
    wxString m_NumberOrCode;
    wxString m_RoomNotes;

protected:
    // Rooms have no delete of listed rows (DeleteUnused answers true and deletes nothing).
    bool AsksBeforeDeletingUnused() const override { return false; }
    wxString DeleteUnusedStatement(const wxString& listedKeys) override { return wxString(); }
};
