#pragma once
// The members of the item record by field name, as typed member pointers. The field-code table,
// the field texts, the comparison, the import by code and the member copies reach a member
// through this one list, made from the record's column list.
#include "data/datafile/AssetsColumns.h"
#include "records/items/ItemsSet.h"

#include <string_view>

struct ItemMember {
    const char* name = nullptr; // field name as in the data file, without brackets
    AssetsColumnKind kind = AssetsColumnKind::Text;
    bool joined = false; // one of the eight names of the lookup joins
    wxString CItemsSet::*text = nullptr;
    long CItemsSet::*number = nullptr;
    int CItemsSet::*flag = nullptr;
    COleDateTime CItemsSet::*date = nullptr;
    COleCurrency CItemsSet::*money = nullptr;
    double CItemsSet::*real = nullptr;

    // Copies this member's value (with its status) from one record to another.
    void Copy(CItemsSet& target, const CItemsSet& source) const;
};

// The 228 members in the record's field order.
const ItemMember* ItemMembersBegin();
const ItemMember* ItemMembersEnd();
// The member of a field name (exact spelling, no brackets), or null.
const ItemMember* FindItemMember(std::string_view name);
