/*
 * Binds the rows of the Rooms table to members and opens, updates and deletes them by key. One
 * column table drives both the field exchange and the text lookup by field code, so a column is
 * described in a single place. The display title is put together from the room's own members and,
 * when it has a location, a second query for that location's name. Reads and deletes run inside
 * the reporting wrappers, with false as the result handed over for a failure.
 */
#include "records/lookups/RoomsSet.h"

#include "data/datafile/ReportedOperations.h"
#include "records/lookups/KeyedOpen.h"
#include "records/lookups/LookupColumns.h"
#include "records/lookups/NamesById.h"

namespace {

// The columns in the set's field order; the name and the notes carry their codes.
using R = CRoomsSet;
// The keys and the number or code carry no field code. Giving one of them a text in GetFieldText
// takes a code in its entry here, not a new case there.
const LookupColumn<CRoomsSet> kRoomColumns[] = {
    {"[RoomID]", &R::m_RoomID},
    {"[LocationID]", &R::m_LocationID},
    {"[ImportID]", &R::m_ImportID},
    {"[DeptName]", &R::m_DeptName, R::kFieldName},
    {"[NumberOrCode]", &R::m_NumberOrCode},
    {"[RoomNotes]", &R::m_RoomNotes, R::kFieldNotes},
};
static_assert(std::size(kRoomColumns) == CRoomsSet::kFieldCount, "one entry per bound column");

} // namespace

CRoomsSet::CRoomsSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CRoomsSet::~CRoomsSet() = default;

void CRoomsSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    // The field type must be set before the columns are exchanged, because the exchange calls act
    // on the type set last.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kRoomColumns);
}

wxString CRoomsSet::GetParentFilter(long parentId, const wxString& relation, const wxString&) {
    return relation == "Location" ? " [LocationID] = " + LookupKeyText(parentId) : wxString();
}

wxString CRoomsSet::GetFieldText(FieldCode code) {
    return LookupColumnText(*this, code, kRoomColumns, kUnknownFieldText);
}

// A room "Store" with the code "12" in a location named "Main" reads "Store {12} [Main]"; with
// neither code nor location it reads just "Store".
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
        // Open needs a closed recordset, so a set still open from an earlier call is closed first;
        // one object can thus serve several lookups in turn.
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
    return WriteLookupRowAtKey(*this, KeyCriterion(id), [&] {
        m_DeptName = name;
        m_RoomNotes = notes;
        m_NumberOrCode = numberOrCode;
    });
}

bool CRoomsSet::DeleteByID(long id) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!OpenTableAtKey(*this, KeyCriterion(id)))
                return false;
            // After Delete the removed row is still the current one but its values can no longer
            // be read, so the set is closed at once.
            Delete();
            Close();
            return true;
        },
        [&] { CloseQuietly(); });
}
