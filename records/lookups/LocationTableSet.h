#pragma once
// CLocationTableSet: the record set of the BrindleLocations table, the places where items are
// kept (the Locations tab of the navigation, and each item's LocationID). Besides the user's
// own locations (Type 0) the table holds the special ones the program makes: the deleted-items
// location (666), "Disposed Assets" (7777) and "NO LOCATION" (8888). A location has its own
// notebook entries (RecordKind 1), attachments (owner type 19) and pictures ("Location" files).
// A list of locations is not reordered by column clicks, and its delete of listed rows neither
// asks (the list asks first) nor looks at the items.
#include "platform/ole/OleDateTime.h"
#include "records/lookups/LookupSet.h"

#include <optional>

class CLocationTableSet : public CLookupSet {
public:
    static constexpr int kListKind = 19;
    static constexpr int kFieldCount = 9;
    // The editor's caption, "Edit Location".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 380;
    enum : FieldCode { kFieldName = 1, kFieldNotes = 22, kFieldNumberOrCode = 243 };
    enum : long {
        LOCATION_TYPE_REGULAR = 0,
        LOCATION_TYPE_DELETED = 666,
        LOCATION_TYPE_DISPOSED = 7777,
        LOCATION_TYPE_NO_LOCATION = 8888,
    };

    explicit CLocationTableSet(CDaoDatabase* database);
    ~CLocationTableSet() override;
    CLocationTableSet& operator=(const CLocationTableSet& other);

    wxString GetTableName() const override { return "BrindleLocations"; }
    wxString GetKeyColumn() const override { return "LocationID"; }
    static constexpr const char* kPicturePrefix = "Location";
    wxString GetPicturePrefix() const override { return kPicturePrefix; }

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Copies all nine bound values (the date with its status).
    void CopyColumnValues(const CDisplayRecord& other) override;
    long GetID() override { return m_LocationID; }
    // 1 the name, 22 the notes, 243 the number or code; other codes "NYI".
    wxString GetFieldText(FieldCode code) override;
    // The name, with " {" code "}" when the location has a number or code.
    wxString GetDisplayTitle() override;
    // -1 "LocationID", 1 "LocationName"; other codes an empty text.
    wxString GetColumnName(FieldCode code) override;
    void EditRecord(int startPage = 0, long entryId = 0) override;

    // Makes the location with that ID current (see OpenLookupSetOnKey).
    bool OpenByID(long id);
    // Writes the name, notes, number or code and barcode into the row with that ID; Type,
    // Author, CompanyClientID and DateCreated stay. False (nothing changed) when there is no
    // such row or the write fails. The set is closed afterwards.
    bool UpdateLocation(long id, const wxString& name, const wxString& notes, const wxString& numberOrCode,
                        const wxString& barcode);
    // True for an ordinary location (Type 0); a Null type is not one.
    bool IsRegularLocation() const { return m_Type == LOCATION_TYPE_REGULAR; }
    // Adds an ordinary location stamped with the application's current company; the author and
    // the notes are written only when given. The set is closed afterwards.
    bool AddLocation(const wxString& name, const wxString& numberOrCode,
                     const std::optional<wxString>& author = std::nullopt,
                     const std::optional<wxString>& notes = std::nullopt);
    // Writes the row being edited or added and closes the set.
    bool SaveAndClose();
    // Writes a location's type into its row; false (the set closed) when there is no such row.
    bool SaveLocationType(long locationId, long type);

    long m_LocationID = 0;
    wxString m_LocationName;
    wxString m_NumberOrCode;
    wxString m_LocationNotes;
    long m_Type = 0;
    long m_CompanyClientID = 0;
    wxString m_Author;
    wxString m_LocationBarcode;
    COleDateTime m_DateCreated;

protected:
    // "Location.Name".
    wxString SortKeyColumns(const wxString& key) const override;
    bool AsksBeforeDeletingUnused() const override { return false; }
    // Every listed location goes, also one that still holds items.
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;
};
