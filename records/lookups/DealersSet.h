#pragma once
// CDealersSet: the record set of the Dealers (vendors) table. Items refer to a dealer through
// DealerId.
#include "records/lookups/ContactSet.h"

class CDealersSet : public CContactSet {
public:
    static constexpr int kListKind = 2;
    static constexpr int kFieldCount = 16;
    // The caption of the editor: "Dealer Properties".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 167;

    explicit CDealersSet(CDaoDatabase* database);
    // Copies the column values of another set (as CopyColumnValues).
    CDealersSet& operator=(const CDealersSet& other);
    // The table's names, for the report twin that reads the same table.
    static const ContactTableInfo& TableInfo();

    // The reference-checked delete of the current row; true when it was deleted.
    bool DeleteCurrent() override;
};
