/*
 * Binds the location rows to members through one column table, which drives the field exchange,
 * the copying and the field texts alike. Changes to an existing row go by key through
 * WriteLookupRowAtKey, which opens, edits, updates and closes the set. Adding a row does its own
 * open and close, and SaveAndClose finishes an edit that the caller has begun. After these writes
 * the set is closed, whether they succeed or fail, so a caller must open it again before reading
 * rows.
 */
#include "records/lookups/LocationTableSet.h"

#include "records/lookups/LookupApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/KeyedOpen.h"
#include "records/lookups/LookupColumns.h"

#include <typeinfo>

namespace {

// The columns in the set's field order; the three texts that the lists show carry their codes.
using L = CLocationTableSet;
// An entry without a code is still exchanged and copied, but GetFieldText cannot reach it by a
// code of its own. A new column needs an entry here and a higher kFieldCount.
const LookupColumn<CLocationTableSet> kLocationColumns[] = {
    {"[LocationID]", &L::m_LocationID},
    {"[LocationName]", &L::m_LocationName, L::kFieldName},
    {"[NumberOrCode]", &L::m_NumberOrCode, L::kFieldNumberOrCode},
    {"[LocationNotes]", &L::m_LocationNotes, L::kFieldNotes},
    {"[Type]", &L::m_Type},
    {"[CompanyClientID]", &L::m_CompanyClientID},
    {"[Author]", &L::m_Author},
    {"[LocationBarcode]", &L::m_LocationBarcode},
    {"[DateCreated]", &L::m_DateCreated},
};
static_assert(std::size(kLocationColumns) == CLocationTableSet::kFieldCount, "one entry per bound column");

} // namespace

CLocationTableSet::CLocationTableSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
    // Until a row is read or a date assigned, the creation date counts as null rather than as a
    // real date.
    m_DateCreated.SetStatus(COleDateTime::null);
}

CLocationTableSet::~CLocationTableSet() = default;

CLocationTableSet& CLocationTableSet::operator=(const CLocationTableSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CLocationTableSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    // The field type has to be set before the columns are exchanged, as it tells the exchange that
    // they are output columns and not parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kLocationColumns);
}

void CLocationTableSet::CopyColumnValues(const CDisplayRecord& other) {
    // The exact type match makes the cast below valid; a record of any other class is ignored and
    // the members stay as they were. LocationID is in the column table too, so the copy takes over
    // the source's key.
    if (typeid(other) == typeid(*this))
        CopyLookupColumns(*this, static_cast<const CLocationTableSet&>(other), kLocationColumns);
}

wxString CLocationTableSet::GetFieldText(FieldCode code) {
    return LookupColumnText(*this, code, kLocationColumns, kUnknownFieldText);
}

wxString CLocationTableSet::GetDisplayTitle() {
    // "Garage" with the code "G1" gives "Garage {G1}"; without a code it is just "Garage".
    return m_NumberOrCode.empty() ? m_LocationName : m_LocationName + " {" + m_NumberOrCode + "}";
}

wxString CLocationTableSet::GetColumnName(FieldCode code) {
    switch (code) {
    case -1:
        return "LocationID";
    case kFieldName:
        return "LocationName";
    default:
        return wxString();
    }
}

wxString CLocationTableSet::SortKeyColumns(const wxString& key) const {
    return key == "Location.Name" ? wxString("[LocationName]") : wxString();
}

void CLocationTableSet::EditRecord(int, long) {
    const wxString caption = LoadStringResource(IDS_EDITOR_CAPTION);
    ReleaseImages();
    RunKindEditor({caption}, nullptr);
}

wxString CLocationTableSet::DeleteUnusedStatement(const wxString& listedKeys) {
    // The keys must arrive with their parentheses, since none are added here: "(3,7)" gives "In
    // (3,7);".
    return "DELETE * FROM [BrindleLocations] WHERE [LocationID] In " + listedKeys + ";";
}

bool CLocationTableSet::OpenByID(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), KeyCriterion(id));
}

bool CLocationTableSet::UpdateLocation(long id, const wxString& name, const wxString& notes,
                                       const wxString& numberOrCode, const wxString& barcode) {
    // The assignments run inside the helper, once the row has been found and Edit called. The
    // members left out keep the values just read from that row.
    return WriteLookupRowAtKey(*this, KeyCriterion(id), [&] {
        m_LocationName = name;
        m_LocationNotes = notes;
        m_NumberOrCode = numberOrCode;
        m_LocationBarcode = barcode;
    });
}

bool CLocationTableSet::SaveLocationType(long locationId, long type) {
    return WriteLookupRowAtKey(*this, KeyCriterion(locationId), [&] { m_Type = type; });
}

bool CLocationTableSet::AddLocation(const wxString& name, const wxString& numberOrCode,
                                    const std::optional<wxString>& author,
                                    const std::optional<wxString>& notes) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            // An open set may stand on a query for a single row, so it is closed and reopened on
            // the whole table before the new row is begun.
            if (IsOpen())
                Close();
            Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
            AddNew();
            m_LocationName = name;
            m_NumberOrCode = numberOrCode;
            // An author or notes not given are left as AddNew set them, which differs from passing
            // an empty text: that one is assigned.
            if (author)
                m_Author = *author;
            if (notes)
                m_LocationNotes = *notes;
            // A location added here is one of the user's own; without a type it would pass for a
            // special one.
            m_Type = LOCATION_TYPE_REGULAR;
            CLookupApp* app = AfxGetLookupApp();
            // The company is 0 when there is no application object or no company has been set yet.
            m_CompanyClientID = app ? app->GetCurrentCompanyID() : 0;
            Update();
            Close();
            return true;
        },
        [&] { CloseQuietly(); });
}

// The caller must have called Edit or AddNew and filled the members first, because Update needs a
// pending row. A failure is reported, gives false and drops the pending change with the close.
bool CLocationTableSet::SaveAndClose() {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            Update();
            Close();
            return true;
        },
        [&] { CloseQuietly(); });
}

