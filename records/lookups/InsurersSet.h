#pragma once
// CInsurersSet: the record set of the Insurers table. Items refer to an insurer through
// InsurerID.
#include "records/lookups/ContactSet.h"

class CInsurersSet : public CContactSet {
public:
    static constexpr int kListKind = 4;
    static constexpr int kFieldCount = 16;
    // The caption of the editor: "Insurer Properties".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 59394;

    explicit CInsurersSet(CDaoDatabase* database);
    // Copies the column values of another set (as CopyColumnValues).
    CInsurersSet& operator=(const CInsurersSet& other);
    // The table's names, for the report twin that reads the same table.
    static const ContactTableInfo& TableInfo();

    // The reference-checked delete of the current row; true when it was deleted.
    bool DeleteCurrent() override;
    // Looked for by a query on the name rather than by a search of the table.
    long FindIDByName(const wxString& name) override;
};
