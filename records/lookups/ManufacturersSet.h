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
    ~CManufacturersSet() override;
    // Copies the column values of another set (as CopyColumnValues).
    CManufacturersSet& operator=(const CManufacturersSet& other);

    const ContactTableInfo& GetContactTable() const override;
    // The manufacturers' own list has no joined manufacturer to sort the company column by.
    bool SortsCompanyByManufacturer() const override { return false; }
    // The table's names, for the report twin that reads the same table.
    static const ContactTableInfo& TableInfo();

    // Opens the editor on the current row; after OK the views show the record again.
    void EditRecord(int startPage = 0, long entryId = 0) override;
    // The reference-checked delete of the current row; true when it was deleted.
    bool DeleteCurrent() override;

    // Makes the row with that key current; false (the set closed) when no row has it.
    bool OpenByID(long id);
    // The key of the first row of that name (letter case aside), or 0.
    long FindIDByName(const wxString& name);

protected:
    wxString DeleteUnusedStatement(const wxString& keyList) override;
};
