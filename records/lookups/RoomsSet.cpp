#include "records/lookups/RoomsSet.h"

#include "db/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "records/lookups/KeyedOpen.h"
#include "records/lookups/NamesById.h"

CRoomsSet::CRoomsSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CRoomsSet::~CRoomsSet() = default;

void CRoomsSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[RoomID]", m_RoomID);
    DFX_Long(pFX, "[LocationID]", m_LocationID);
    DFX_Long(pFX, "[ImportID]", m_ImportID);
    DFX_Text(pFX, "[DeptName]", m_DeptName);
    DFX_Text(pFX, "[NumberOrCode]", m_NumberOrCode);
    DFX_Text(pFX, "[RoomNotes]", m_RoomNotes);
}

wxString CRoomsSet::GetParentFilter(long parentId, const wxString& relation, const wxString&) {
    return relation == "Location" ? " [LocationID] = " + LookupKeyText(parentId) : wxString();
}

wxString CRoomsSet::GetFieldText(FieldCode code) {
    switch (code) {
    case kFieldName:
        return m_DeptName;
    case kFieldNotes:
        return m_RoomNotes;
    default:
        return kUnknownFieldText;
    }
}

wxString CRoomsSet::GetDisplayTitle() {
    wxString title = m_DeptName;
    if (!m_NumberOrCode.empty())
        title += " {" + m_NumberOrCode + "}";
    // A Null location reads as the pseudo-null, which names no row either.
    if (m_LocationID != 0 && m_LocationID != AFX_DAO_LONG_PSEUDO_NULL) {
        DaoNameQueryConnection connection(m_pDatabase);
        wxString location;
        if (names_by_id::LocationName(connection, m_LocationID, location) && !location.empty())
            title += " [" + location + "]";
    }
    return title;
}

bool CRoomsSet::OpenByID(long id) {
    return db::ReadReported(false, [&] {
        if (IsOpen())
            Close();
        Open(dbOpenDynaset, "SELECT * FROM Rooms WHERE RoomID = " + LookupKeyText(id), dbSeeChanges);
        return !IsEOF();
    });
}

bool CRoomsSet::OpenByIDForEdit(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), "[RoomId] = " + LookupKeyText(id));
}

bool CRoomsSet::UpdateRoom(long id, const wxString& name, const wxString& notes,
                           const wxString& numberOrCode) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!OpenTableAtKey(*this, KeyCriterion(id)))
                return false;
            Edit();
            m_DeptName = name;
            m_RoomNotes = notes;
            m_NumberOrCode = numberOrCode;
            Update();
            Close();
            return true;
        },
        [&] { CloseQuietly(); });
}

bool CRoomsSet::DeleteByID(long id) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!OpenTableAtKey(*this, KeyCriterion(id)))
                return false;
            Delete();
            Close();
            return true;
        },
        [&] { CloseQuietly(); });
}
