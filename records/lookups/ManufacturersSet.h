#pragma once
// CManufacturersSet: the record set of the Manufacturers table, keyed by CompanyID. Items refer
// to a manufacturer through CompanyID.
#include "records/lookups/ContactSet.h"

class CManufacturersSet : public CContactSet {
public:
    static constexpr int kListKind = 3;
    static constexpr int kFieldCount = 16;
    // The caption of the editor: "Edit %1".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 177;

    explicit CManufacturersSet(CDaoDatabase* database);
    // Copies the column values of another set (as CopyColumnValues).
    CManufacturersSet& operator=(const CManufacturersSet& other);
    // The table's names, for the report twin that reads the same table.
    static const ContactTableInfo& TableInfo();

    // The reference-checked delete of the current row; true when it was deleted.
    bool DeleteCurrent() override;
    // The manufacturers' own list has no joined manufacturer to sort the company column by.
    bool SortsCompanyByManufacturer() const override { return false; }

protected:
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;
};
