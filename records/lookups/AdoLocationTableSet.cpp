/*
 * Holds one row at a time of the BrindleLocations table in fixed buffers for the reports. The
 * constructor's list ties the 10 columns to their members and status words, and ClearBuffers walks
 * that same list to reset the statuses.
 */
#include "records/lookups/AdoLocationTableSet.h"

#include "records/lookups/LocationTableSet.h"

#include <wx/log.h>

// The list fills m_entries exactly, 10 columns and the closing empty entry making 11, so a further
// column needs a larger array.
CADOLocationTableSet::CADOLocationTableSet(CADODatabase* database)
    : CADORecordset(database),
      m_entries{
          AdoBindVarWChar("LocationName", m_LocationName, m_LocationNameStatus, true),
          AdoBindVarWChar("LocationNotes", m_LocationNotes, m_LocationNotesStatus, true),
          AdoBindInteger("Type", m_Type, m_TypeStatus, false),
          AdoBindVarWChar("Author", m_Author, m_AuthorStatus, true),
          AdoBindDate("DateCreated", m_DateCreated, m_DateCreatedStatus, true),
          AdoBindInteger("LocationID", m_LocationID, m_LocationIDStatus, false),
          AdoBindLongVarWChar("NumberOrCode", m_NumberOrCode, m_NumberOrCodeStatus, true),
          AdoBindInteger("CompanyClientID", m_CompanyClientID, m_CompanyClientIDStatus, false),
          AdoBindLongVarWChar("LocationBarcode", m_LocationBarcode, m_LocationBarcodeStatus, true),
          AdoBindInteger("ImportID", m_ImportID, m_ImportIDStatus, false),
          ADO_BINDING_ENTRY(),
      } {
    wxLogDebug("New CADOLocationTableSet Set");
}

CADOLocationTableSet::~CADOLocationTableSet() = default;

wxString CADOLocationTableSet::GetSelectSQL(bool) const {
    return LookupListSelect("BrindleLocations");
}

void CADOLocationTableSet::ClearBuffers() {
    for (char16_t* text : {m_LocationName, m_LocationNotes, m_Author, m_NumberOrCode, m_LocationBarcode})
        text[0] = 0;
    m_DateCreated = 0;
    // With m_Type at 0, IsRegularLocation answers true even before a row is bound, so ask it only
    // after a read.
    m_Type = m_LocationID = m_CompanyClientID = m_ImportID = 0;
    // The loop stops at the entry without a column name; without that closing entry it would run
    // past the array.
    for (const ADO_BINDING_ENTRY* entry = m_entries; entry->columnName; ++entry)
        *entry->status = adFldOK;
}

wxString CADOLocationTableSet::GetImagePath(int pictureNumber) const {
    return LookupImagePath(CLocationTableSet::kPicturePrefix, m_LocationID, pictureNumber);
}
