#pragma once
// CCustomersSet: the record set of the Customers table. Beyond the common contact columns a
// customer has a company name (field code 241). Items refer to customers through CustomerID
// (sold to) and AssignedToCustomer (assigned to).
#include "records/lookups/ContactSet.h"

class CCustomersSet : public CContactSet {
public:
    static constexpr int kListKind = 1;
    static constexpr int kFieldCount = 17;
    // The caption of the editor: "Customer Properties".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 175;

    explicit CCustomersSet(CDaoDatabase* database);
    // Copies the column values of another set (as CopyColumnValues).
    CCustomersSet& operator=(const CCustomersSet& other);

    // Copies the common contact columns and the company name.
    void CopyColumnValues(const CDisplayRecord& other) override;
    // The table's names, for the report twin that reads the same table.
    static const ContactTableInfo& TableInfo();

    // The reference-checked delete of the current row; true when it was deleted.
    bool DeleteCurrent() override;
    // An open set (the one a list passes to its editor) seeks the key; a closed one opens on the
    // row of that key alone.
    bool OpenByID(long id) override;

    static constexpr FieldCode kFieldCompanyName = 241;
    wxString m_CompanyName;

protected:
    wxString* FieldTextMember(FieldCode code) override;
    void ExchangeExtraColumns(CDaoFieldExchange* pFX) override;
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;
    bool ShowsWaitCursorWhileDeleting() const override { return true; }
};
