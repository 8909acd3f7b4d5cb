/*
 * Binds the four FieldNames columns to members, read by default as a dynaset sorted by built-in
 * caption.
 */
#include "data/datafile/FieldNamesSet.h"

#include "platform/dao/DaoFieldExchange.h"

CFieldNamesSet::CFieldNamesSet(CDaoDatabase* database) : CDaoRecordset(database) {
    // Must equal the number of DFX calls in DoFieldExchange, so a new column changes both.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

wxString CFieldNamesSet::GetDefaultSQL() {
    return "SELECT * FROM [FieldNames] ORDER BY OriginalFieldName";
}

void CFieldNamesSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Text(pFX, "[OriginalFieldName]", m_OriginalFieldName);
    DFX_Text(pFX, "[NewFieldName]", m_NewFieldName);
    DFX_Long(pFX, "[FieldType]", m_FieldType);
}
