#pragma once
// The record set over DepreciationInfo, the table in which each item's computed periods are
// stored: yearly rows (Monthly false) followed by monthly rows (Monthly true). The report
// feed reads it for the tables "Depreciation" and "MonthlyDepreciation".
#include "data/datafile/DisplayRecord.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

class CDepreciationInfoSet : public CDisplayRecord {
public:
    explicit CDepreciationInfoSet(CDaoDatabase* database);
    ~CDepreciationInfoSet() override;

    wxString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    wxString GetSelectSQL(bool flag) override;
    // " [AssetID] = <id>" for an "Asset" parent, then " AND Monthly = false" for the table
    // "Depreciation" or " AND Monthly = true" for "MonthlyDepreciation".
    wxString GetParentFilter(long parentId, const wxString& relation, const wxString& childTable) override;
    long GetID() override { return m_ID; }
    wxString GetFieldText(FieldCode code) override;
    wxString GetDisplayTitle() override;
    // "ID" for the key codes -1 and -2, empty otherwise.
    wxString GetColumnName(FieldCode code) override;
    // Copies the end date, the three amounts and the item (not the key or the Monthly flag).
    void CopyColumnValues(const CDisplayRecord& other) override;

    // Opens the set when it is closed and makes the row of the current [ID] current; false when
    // the set is empty or no row has that ID (the set is then closed). DAO errors are reported.
    bool FindByID();

    long m_ID = 0;
    long m_AssetID = 0;
    bool m_Monthly = false;
    COleDateTime m_EndDate;
    COleCurrency m_CurrentDepreciation;
    COleCurrency m_AccumulatedDepreciation;
    COleCurrency m_CarryingValue;
};
