/*
 * Two tables, built on first use and kept until the program ends, answer lookups about item
 * fields. One lists the CItemsSet members by field name, each with a typed pointer that lets code
 * read or copy the field without naming it. The other turns a numeric field code into a row of
 * rules for text, sorting, import and caption, joining the fixed rows with rows generated for the
 * numbered user fields. The tables share no pointers: a code's row gives its field as text, and
 * FindItemMember is the lookup that goes from a name to a member. Both hand out pointers into
 * static storage, so callers neither free them nor see them move.
 */
#include "records/items/ItemFieldCodes.h"

#include "records/items/ItemMembers.h"

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

// ---- The members by name ----

namespace {

// The type of the member pointer picks the overload, so a field's kind follows from how CItemsSet
// declares it. A member of a type with no overload here does not compile. Exactly one of the typed
// pointers is set, the one that belongs to the kind, and Copy relies on that pairing.
ItemMember MakeMember(const char* name, bool joined, wxString CItemsSet::*p) {
    ItemMember m;
    m.name = name;
    m.kind = AssetsColumnKind::Text;
    m.joined = joined;
    m.text = p;
    return m;
}
// The joined argument is unnamed here and in the overloads below: only a text member records it.
ItemMember MakeMember(const char* name, bool, long CItemsSet::*p) {
    ItemMember m;
    m.name = name;
    m.kind = AssetsColumnKind::Long;
    m.number = p;
    return m;
}
// An int member is taken as a flag, while whole numbers are long members. Changing a member in
// CItemsSet from long to int would therefore change its kind here without any error.
ItemMember MakeMember(const char* name, bool, int CItemsSet::*p) {
    ItemMember m;
    m.name = name;
    m.kind = AssetsColumnKind::Bool;
    m.flag = p;
    return m;
}
ItemMember MakeMember(const char* name, bool, COleDateTime CItemsSet::*p) {
    ItemMember m;
    m.name = name;
    m.kind = AssetsColumnKind::DateTime;
    m.date = p;
    return m;
}
// Money has a kind and a pointer of its own, apart from double, so Copy assigns the COleCurrency
// object whole and never passes through a floating-point value.
ItemMember MakeMember(const char* name, bool, COleCurrency CItemsSet::*p) {
    ItemMember m;
    m.name = name;
    m.kind = AssetsColumnKind::Currency;
    m.money = p;
    return m;
}
ItemMember MakeMember(const char* name, bool, double CItemsSet::*p) {
    ItemMember m;
    m.name = name;
    m.kind = AssetsColumnKind::Double;
    m.real = p;
    return m;
}

// The included list is expanded twice over by the two macros, one entry per column or joined name,
// in the order of the list. The macros drop the list's own kind, type, position and initial value,
// as the overloads work from the member alone. The vector must stay unchanged once built, because
// FindItemMember keeps the addresses of its elements.
const std::vector<ItemMember>& Members() {
    static const std::vector<ItemMember> members = {
#define ASSETS_JOINED(member, name, table) MakeMember(name, true, &CItemsSet::m_##member),
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial)                                        \
    MakeMember(name, false, &CItemsSet::m_##member),
#include "data/datafile/AssetsColumns.inc"
#undef ASSETS_COLUMN
#undef ASSETS_JOINED
    };
    return members;
}

} // namespace

// Copies this one field from source to target, the same member in both. The kind decides which
// pointer may be used, since the others were not set by MakeMember. There is no default branch, so
// a kind added to the enum copies nothing until it gets a case here.
void ItemMember::Copy(CItemsSet& target, const CItemsSet& source) const {
    switch (kind) {
    case AssetsColumnKind::Text:
        target.*text = source.*text;
        break;
    case AssetsColumnKind::Long:
        target.*number = source.*number;
        break;
    // The int is copied as it stands and is not reduced to 0 or 1.
    case AssetsColumnKind::Bool:
        target.*flag = source.*flag;
        break;
    case AssetsColumnKind::DateTime:
        target.*date = source.*date;
        break;
    case AssetsColumnKind::Currency:
        target.*money = source.*money;
        break;
    case AssetsColumnKind::Double:
        target.*real = source.*real;
        break;
    }
}

// Together with ItemMembersEnd this gives a half-open range over the members in list order, so
// callers can loop without seeing the vector.
const ItemMember* ItemMembersBegin() {
    return Members().data();
}
// One past the last member: a bound to compare with, not to read through.
const ItemMember* ItemMembersEnd() {
    return Members().data() + Members().size();
}

// The match is exact, letter case and spaces included, so "Date Sold" is found only in that
// spelling. An unknown name gives null, which callers must check for. A pointer that is returned
// stays valid for the rest of the run.
const ItemMember* FindItemMember(std::string_view name) {
    // Sorting calls this for every comparison, so the names are hashed once.
    static const std::unordered_map<std::string_view, const ItemMember*> byName = [] {
        std::unordered_map<std::string_view, const ItemMember*> map;
        // The reference matters: the map stores the address of the element in the static vector,
        // and a copy made by the loop would be gone after each pass. If a name occurred twice,
        // emplace would keep the first entry.
        for (const ItemMember& member : Members())
            map.emplace(member.name, &member);
        return map;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// ---- The field codes ----

namespace {

using T = ItemFieldText;
using S = ItemFieldSort;
using I = ItemFieldImport;

// One row per code, in the order of the codes. sortField and importField are null where the
// code sorts or imports its own field.
const ItemFieldCodeInfo kItemFieldCodes[] = {
    {1, "LocationName", T::Text, S::Text, nullptr, I::LocationByName, "LocationID", "Location"},
    {2, "DeptName", T::Text, S::Text, nullptr, I::RoomByName, "RoomID", "Room"},
    {3, "CategoryName", T::Text, S::Text, nullptr, I::CategoryByName, "CategoryID", "Category"},
    {4, "BrandName", T::Text, S::Text, nullptr, I::Column, nullptr, "Brand Name"},
    {5, "ModelNum", T::Text, S::Text, nullptr, I::Column, nullptr, "Model"},
    {6, "WarrantyType", T::Text, S::Text, nullptr, I::Column, nullptr, "SA/Warranty Type"},
    {7, "WarrantyExpire", T::Date, S::Date, nullptr, I::Column, nullptr, "SA/Warranty Expire"},
    {8, "Condition", T::Text, S::Text, nullptr, I::Column, nullptr, "Condition"},
    {9, "NumberMade", T::Text, S::Text, nullptr, I::Column, nullptr, "Number Made"},
    {10, "Current Value", T::Money, S::Money, nullptr, I::Column, nullptr, "Current Value"},
    {11, "Date Purchased", T::Date, S::Date, nullptr, I::Column, nullptr, "Date Purchased"},
    {12, "Amount Paid", T::Money, S::Money, nullptr, I::Column, nullptr, "Total Cost"},
    {13, "Profit", T::Money, S::Money, nullptr, I::Column, nullptr, "Profit"},
    {15, "Date Sold", T::Date, S::Date, nullptr, I::Column, nullptr, "Date Sold"},
    {16, "CustomerName", T::Text, S::Text, nullptr, I::CustomerByName, "CustomerID", "Sold To"},
    {17, "Sold For", T::Money, S::Money, nullptr, I::Column, nullptr, "Sold For"},
    {18, "DealerName", T::Text, S::Text, nullptr, I::DealerByName, "DealerId", "Vendor"},
    {19, "PresentLocation", T::AssignedTo, S::Text, nullptr, I::Column, nullptr, "Assigned To"},
    {20, "Quantity", T::Number, S::Number, nullptr, I::Column, nullptr, "Quantity"},
    {21, "Serial Number", T::Text, S::Text, nullptr, I::Column, nullptr, "Serial Number"},
    {22, "Comments", T::Text, S::Text, nullptr, I::Column, nullptr, "Comments"},
    {23, "DescriptiveName", T::Text, S::Text, nullptr, I::Column, nullptr, "Description"},
    {24, "CompanyName", T::Text, S::Text, nullptr, I::ManufacturerByName, "CompanyID", "Company"},
    {25, "Color", T::Text, S::Text, nullptr, I::Column, nullptr, "Color"},
    {26, "MadeOf", T::Text, S::Text, nullptr, I::Column, nullptr, "Made of"},
    {27, "Size", T::Text, S::Text, nullptr, I::Column, nullptr, "Size"},
    {28, "Invoice", T::Text, S::Text, nullptr, I::Column, nullptr, "Invoice #"},
    {29, "YearMade", T::Text, S::Text, nullptr, I::Column, nullptr, "Year Made"},
    {30, "UD1", T::Text, S::Text, nullptr, I::Column, nullptr, "User Field 1"},
    {31, "UD2", T::Text, S::Text, nullptr, I::Column, nullptr, "User Field 2"},
    {32, "Shape", T::Text, S::Text, nullptr, I::Column, nullptr, "Shape"},
    {33, "ReplacementCost", T::Money, S::Money, nullptr, I::Column, nullptr, "Replacement Cost"},
    {37, "InsurerName", T::Text, S::Text, nullptr, I::InsurerByName, "InsurerID", "Insured By"},
    {38, "Policy", T::Text, S::Text, nullptr, I::Column, nullptr, "Policy"},
    {51, "SetId", T::SetName, S::None, nullptr, I::SetByName, nullptr, nullptr},
    {52, "SetId2", T::SetName, S::None, nullptr, I::SetByName, nullptr, nullptr},
    {53, "SetId3", T::SetName, S::None, nullptr, I::SetByName, nullptr, nullptr},
    {54, "Status", T::Text, S::None, nullptr, I::Column, nullptr, "Status"},
    {55, "DepMethod", T::MethodName, S::Number, nullptr, I::Column, nullptr, "Depreciation Method"},
    {56, "PlacedIntoService", T::Date, S::Date, nullptr, I::Column, nullptr, "Placed into Service"},
    {57, "PlacedOutService", T::Date, S::None, nullptr, I::Column, nullptr, "Out of Service Date"},
    {58, "SalvageValue", T::MoneyIfValid, S::Money, nullptr, I::Column, nullptr, "Salvage Value"},
    {59, "LifeInYears", T::NumberEmptyForZero, S::Number, nullptr, I::Column, nullptr, "Life in Years"},
    {60, "BusinessUsePct", T::Number, S::Number, nullptr, I::Column, nullptr, "Business Use (%)"},
    {61, "AssetNum", T::Text, S::None, nullptr, I::Column, nullptr, "Asset Num."},
    {64, "Sell", T::YesOrEmpty, S::Flag, nullptr, I::None, nullptr, "Taxable"},
    {65, "Want", T::YesOrEmpty, S::Flag, nullptr, I::None, nullptr, "Insured"},
    {66, "NewDepPercent", T::RealG, S::Number, "DepPercent", I::Column, nullptr, nullptr},
    {67, "DepFirstYear", T::YesOrEmpty, S::None, nullptr, I::None, nullptr, nullptr},
    {68, "Tax1", T::Money, S::None, nullptr, I::Column, nullptr, "Sales Tax 1"},
    {69, "Tax2", T::Money, S::None, nullptr, I::Column, nullptr, "Sales Tax 2"},
    {70, "BaseCost", T::Money, S::None, nullptr, I::Column, nullptr, "Base Cost"},
    {71, "Section", T::Text, S::None, nullptr, I::Column, nullptr, "Dept. Section"},
    {76, "BarCode", T::Text, S::AssetNumber, nullptr, I::Column, nullptr, "Bar Code"},
    {94, "LeaseBegin", T::Date, S::None, nullptr, I::Column, nullptr, "Lease Begin"},
    {95, "LeaseEnd", T::Date, S::None, nullptr, I::Column, nullptr, "Lease End"},
    {96, "LeaseDesc", T::Text, S::None, nullptr, I::Column, nullptr, "Lease Desc."},
    // 97 to 106: user fields 3 to 12 (kUserFieldRanges)
    {107, "UDDate1", T::DateIfPositive, S::None, nullptr, I::Column, nullptr, "User Date Field 1"},
    {108, "UDDate2", T::DateIfPositive, S::None, nullptr, I::Column, nullptr, "User Date Field 2"},
    {109, "UDCurr1", T::MoneyIfPositive, S::None, nullptr, I::Column, nullptr, "User Currency Field 1"},
    {110, "UDCurr2", T::MoneyIfPositive, S::None, nullptr, I::Column, nullptr, "User Currency Field 2"},
    {111, "UDBool1", T::YesOrNo, S::None, nullptr, I::Column, nullptr, "User Boolean Field 1"},
    {112, "UDBool2", T::YesOrNo, S::None, nullptr, I::Column, nullptr, "User Boolean Field 2"},
    {114, "UDBool3", T::YesOrNo, S::None, nullptr, I::Column, nullptr, "User Boolean Field 3"},
    {115, "LifeInMonths", T::NumberEmptyForZero, S::Number, nullptr, I::Column, nullptr, "Life in Months"},
    {116, "PriorDepreciation", T::Money, S::None, nullptr, I::PriorDepreciation, nullptr,
     "Prior Depreciation"},
    {117, "PriorEndingPeriod", T::Text, S::None, nullptr, I::PriorEndingPeriod, nullptr,
     "Prior Depreciation End Period"},
    {118, "DisposalAccumDepr", T::None, S::None, nullptr, I::Column, nullptr, "Disp. Accum. Depr."},
    {119, "DisposalBV", T::None, S::None, nullptr, I::Column, nullptr, "Disp. BV"},
    {120, "DisposalGainLoss", T::None, S::None, nullptr, I::Column, nullptr, "Disp. +/-"},
    {128, "Created", T::DateTimeIfPositive, S::None, nullptr, I::None, nullptr, "Created"},
    {129, "CreatedBy", T::Text, S::None, nullptr, I::None, nullptr, "Created By"},
    {130, "LastModified", T::DateTimeIfPositive, S::None, nullptr, I::None, nullptr, "Modified"},
    {131, "LastModifiedBy", T::Text, S::None, nullptr, I::None, nullptr, "Modified By"},
    {132, "UsePrior", T::YesOrEmpty, S::None, nullptr, I::None, nullptr, "Use Prior"},
    // 133 to 220: user fields 13 to 100 (kUserFieldRanges)
    {221, "ParentItem", T::NumberEmptyForZero, S::Number, nullptr, I::Column, nullptr, "Parent"},
    {222, "AssignedToEmployee", T::None, S::None, nullptr, I::EmployeeByName, nullptr, nullptr},
    {224, "AssignedToCustomer", T::None, S::None, nullptr, I::CustomerByName, nullptr, nullptr},
    {225, "CheckOutDate", T::Date, S::None, nullptr, I::Column, nullptr, nullptr},
    {226, "CheckOutDueDate", T::Date, S::None, nullptr, I::Column, nullptr, nullptr},
    {227, "LastAudited", T::DateIfPositive, S::None, nullptr, I::Column, nullptr, nullptr},
    {228, "AccountCode", T::Text, S::None, nullptr, I::Column, nullptr, nullptr},
    {229, "LastAuditedByEmployee", T::EmployeeName, S::None, nullptr, I::None, nullptr, nullptr},
    {230, "InsuranceExpire", T::DateIfPositive, S::None, nullptr, I::Column, nullptr, "Insurance Expires"},
    {231, "ValuationDate", T::DateIfPositive, S::None, nullptr, I::Column, nullptr, "Valuation Date"},
    {232, "AppraisedBy", T::Text, S::None, nullptr, I::Column, nullptr, "Appraised By"},
    {247, "Author", T::Text, S::Text, nullptr, I::Column, nullptr, "Author/Creator"},
    {248, "ASIN", T::Text, S::Text, nullptr, I::Column, nullptr, "ASIN"},
    {249, "UDDate3", T::DateIfPositive, S::None, nullptr, I::None, nullptr, "User Date Field 3"},
};

// The user text fields whose codes run in blocks: user field n has code n + (first - firstField).
// They give their text and take an import, and do not sort.
struct UserFieldRange {
    // Both ends belong to the block, so a block holds last - first + 1 codes.
    FieldCode first;
    FieldCode last;
    // The number of the user field that the code in `first` stands for.
    int firstField;
};
// Code 140 lies in the second block and is user field 13 + (140 - 133) = 20. User fields 1 and 2
// are not here, as codes 30 and 31 have rows of their own in the table above. A block must not
// cover a code that has a row there, because Index would let the generated row replace it.
const UserFieldRange kUserFieldRanges[] = {
    {97, 106, 3},
    {133, 220, 13},
};

// The user-field rows made from the ranges, with their names and captions kept alive here.
struct UserFieldRows {
    // Owns the characters that the `field` pointers in `rows` refer to, as `captions` does for
    // `defaultCaption`. Neither list may grow or change once the rows exist.
    std::vector<std::string> names;
    std::vector<std::string> captions;
    std::vector<ItemFieldCodeInfo> rows;
};

// Builds the rows once and returns the same object each time. Callers should hold the reference:
// the rows in a copy would still point at the strings of the original.
const UserFieldRows& MakeUserFieldRows() {
    static const UserFieldRows made = [] {
        UserFieldRows r;
        std::size_t count = 0;
        // Counts both ends of each block: 106 - 97 + 1 = 10 and 220 - 133 + 1 = 88, so 98 strings
        // are reserved in each list.
        for (const UserFieldRange& range : kUserFieldRanges)
            count += static_cast<std::size_t>(range.last - range.first + 1);
        // Reserved first: the rows keep pointers into the two name lists.
        r.names.reserve(count);
        // Growth would move the strings, and a short one such as "UD3" can keep its characters
        // inside the string object itself, so a pointer taken earlier would be left dangling. The
        // rows need no such care, as their addresses are taken only after the list is complete.
        r.captions.reserve(count);
        for (const UserFieldRange& range : kUserFieldRanges) {
            for (FieldCode code = range.first; code <= range.last; ++code) {
                // For code 105 this is 3 + (105 - 97) = 11, which gives the name "UD11" and the
                // caption "User Field 11".
                const int field = range.firstField + (code - range.first);
                r.names.push_back("UD" + std::to_string(field));
                r.captions.push_back("User Field " + std::to_string(field));
                // back() is the string pushed just above, so the name and caption have to be added
                // before their row.
                r.rows.push_back({code, r.names.back().c_str(), T::Text, S::None, nullptr, I::Column, nullptr,
                                  r.captions.back().c_str()});
            }
        }
        // Leaving the lambda moves the vectors at most, and a moved vector keeps its buffer, so
        // the pointers in the rows remain good.
        return r;
    }();
    return made;
}

using CodeIndex = std::array<const ItemFieldCodeInfo*, kLastItemFieldCode + 1>;

// A direct table with one slot for each number from 0 to 249, so finding a code is a single array
// access. Codes without a row, such as 14 or 223, keep a null slot.
const CodeIndex& Index() {
    static const CodeIndex index = [] {
        // The braces set every slot to null, and the gaps between codes depend on it.
        CodeIndex result{};
        // The row's code is used as the array position without a check, so a new row must keep its
        // code within 0 to kLastItemFieldCode, or the constant has to be raised with it. Of two
        // rows with the same code, the later one stays.
        for (const ItemFieldCodeInfo& row : kItemFieldCodes)
            result[static_cast<std::size_t>(row.code)] = &row;
        // Binds to the static rows, so the stored addresses outlive this function.
        for (const ItemFieldCodeInfo& row : MakeUserFieldRows().rows)
            result[static_cast<std::size_t>(row.code)] = &row;
        return result;
    }();
    return index;
}

} // namespace

// Null has two causes that callers cannot tell apart: a number outside the item range, and a gap
// inside it.
const ItemFieldCodeInfo* FindItemFieldCode(FieldCode code) {
    // Has to come before the cast below, where a negative code would turn into a huge position far
    // outside the array.
    if (code < kFirstItemFieldCode || code > kLastItemFieldCode)
        return nullptr;
    return Index()[static_cast<std::size_t>(code)];
}

// Gives an empty string, not null, both for a code without a row, such as 14, and for a row
// without a caption, such as 51 or 225. The text belongs to the tables and must not be freed.
const char* GetItemFieldDefaultCaption(FieldCode code) {
    const ItemFieldCodeInfo* info = FindItemFieldCode(code);
    return info && info->defaultCaption ? info->defaultCaption : "";
}
