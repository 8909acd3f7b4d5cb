/*
 * Binds the columns of DepreciationInfo to members and finds a single row by its key. The base
 * record set calls the SQL, field exchange and filter overrides; opening or moving the set fills
 * the members through DoFieldExchange. FindByID relies on that binding: it takes the wanted key
 * from m_ID and leaves the found row's values in the members.
 */
#include "records/items/DepreciationInfoSet.h"

#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoFieldExchange.h"

#include <new>

CDepreciationInfoSet::CDepreciationInfoSet(CDaoDatabase* database) : CDisplayRecord(database) {
    // Must equal the number of DFX calls in DoFieldExchange; a column added there raises it too.
    m_nFields = 7;
    m_nDefaultType = dbOpenDynaset;
}

CDepreciationInfoSet::~CDepreciationInfoSet() = default;

wxString CDepreciationInfoSet::GetDefaultSQL() {
    return "[DepreciationInfo]";
}

void CDepreciationInfoSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Long(pFX, "[AssetID]", m_AssetID);
    DFX_Bool(pFX, "[Monthly]", m_Monthly);
    DFX_DateTime(pFX, "[EndDate]", m_EndDate);
    DFX_Currency(pFX, "[CurrentDepreciation]", m_CurrentDepreciation);
    DFX_Currency(pFX, "[AccumulatedDepreciation]", m_AccumulatedDepreciation);
    DFX_Currency(pFX, "[CarryingValue]", m_CarryingValue);
}

wxString CDepreciationInfoSet::GetSelectSQL(bool) {
    return "SELECT * FROM DepreciationInfo";
}

// Parent 12 with "Asset" and "MonthlyDepreciation" gives " [AssetID] = 12 AND Monthly = true".
wxString CDepreciationInfoSet::GetParentFilter(long parentId, const wxString& relation,
                                               const wxString& childTable) {
    wxString filter;
    if (relation == "Asset")
        filter = " [AssetID] = " + wxString::Format("%ld", parentId);
    if (childTable == "Depreciation")
        filter += " AND Monthly = false";
    else if (childTable == "MonthlyDepreciation")
        filter += " AND Monthly = true";
    return filter;
}

wxString CDepreciationInfoSet::GetFieldText(FieldCode) {
    return wxString();
}

wxString CDepreciationInfoSet::GetDisplayTitle() {
    return wxString();
}

wxString CDepreciationInfoSet::GetColumnName(FieldCode code) {
    return code == -1 || code == -2 ? wxString("ID") : wxString();
}

void CDepreciationInfoSet::CopyColumnValues(const CDisplayRecord& other) {
    // A record of another type leaves this one unchanged.
    const auto* row = dynamic_cast<const CDepreciationInfoSet*>(&other);
    if (!row)
        return;
    m_EndDate = row->m_EndDate;
    m_CurrentDepreciation = row->m_CurrentDepreciation;
    m_AccumulatedDepreciation = row->m_AccumulatedDepreciation;
    m_CarryingValue = row->m_CarryingValue;
    m_AssetID = row->m_AssetID;
}

bool CDepreciationInfoSet::FindByID() {
    try {
        // Saved before Open, which loads the first row into the bound members and so overwrites
        // m_ID.
        const long id = m_ID;
        if (!IsOpen())
            Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        if (IsEOF() && IsBOF())
            return false;
        if (FindFirst("[ID] = " + wxString::Format("%ld", id)))
            return true;
        Close();
    } catch (const CDaoException& e) {
        ReportDepreciationDaoError(e);
    } catch (const std::bad_alloc&) {
        // Wrapped as a DAO error so that one reporter serves both kinds of failure.
        ReportDepreciationDaoError(CDaoException(7, "Out of memory."));
    }
    return false;
}
