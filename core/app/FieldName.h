#pragma once
// One loaded row of the FieldNames table: a field the user may give a name of their own,
// identified by its caption ID (the string-table number of its built-in caption).
#include <wx/string.h>

struct CFieldName {
    // FieldType values.
    enum : long {
        kBuiltInField = 0,
        kUserTextField = 1,
        kUserDateField = 2,
        kUserCurrencyField = 3,
        kUserYesNoField = 4,
        kUserFieldsTabTitle = 100,
    };

    long m_ID = 0;
    wxString m_strOriginalFieldName; // the built-in caption
    wxString m_strNewFieldName;      // the caption the user gave; empty when none
    long m_FieldType = kBuiltInField;
};
