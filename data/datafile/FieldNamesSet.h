#pragma once
// CFieldNamesSet: the record set over FieldNames that the Field Names settings page edits: one
// row per field the user may name, with its built-in caption, the user's caption and its kind.
#include "platform/dao/DaoRecordset.h"

#include <wx/string.h>

class CFieldNamesSet : public CDaoRecordset {
public:
    static constexpr int kFieldCount = 4;

    explicit CFieldNamesSet(CDaoDatabase* database);

    wxString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_ID = 0;
    wxString m_OriginalFieldName;
    wxString m_NewFieldName;
    long m_FieldType = 0;
};
