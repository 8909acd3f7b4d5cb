#pragma once
// The item field codes: the item part (1 to 249) of the shared FieldCode numbering. The column
// layouts, the import mapping, the detail page and the item record's field texts, sorting and
// import all use these numbers. The table of codes is data (ItemFieldCodes.cpp): for each code
// the field it stands for, the form of its text, how a list sorts by it, what an imported text
// sets, and the caption the column definitions show before the user renames the field. A code
// that is not in the table has no item field.
#include "data/datafile/FieldCode.h"

// How CItemsSet::GetFieldText writes a code's field.
enum class ItemFieldText {
    None,               // no text (the code has a field, but no text form)
    Text,               // a text or joined name, unchanged
    Date,               // date part in the user's locale; null empty
    DateIfPositive,     // as Date for a valid date after day 0, else empty
    DateTimeIfPositive, // date and time for a value after day 0, else empty
    Money,              // the display amount; null empty
    MoneyIfValid,       // as Money, empty unless valid
    MoneyIfPositive,    // as Money for a valid amount above zero, else empty
    Number,             // the long in decimal
    NumberEmptyForZero, // as Number, empty for 0
    RealG,              // the double with "%g"
    YesOrEmpty,         // "Yes" for a set flag, else empty
    YesOrNo,            // "Yes" or "No"
    SetName,            // the name of the set whose ID the field holds
    MethodName,         // the depreciation method's name
    EmployeeName,       // the employee's name, empty for no employee
    AssignedTo,         // the item's assignee text
};

// How CItemsSet::CompareField orders two items by a code.
enum class ItemFieldSort {
    None,        // the code does not sort: every pair is equal
    Text,        // without regard to letter case
    Number,      // as whole numbers
    Money,       // amounts; amounts without a valid value come first
    Date,        // dates; dates without a valid value come first
    Flag,        // 0 before 1
    AssetNumber, // the natural order of asset numbers
};

// What CItemsSet::SetFieldFromText sets from an imported text.
enum class ItemFieldImport {
    None,              // nothing
    Column,            // the field itself, parsed by its kind (text, date, money, number, flag)
    PriorDepreciation, // money; marks the prior depreciation as used when its period is known
    PriorEndingPeriod, // a date stored as its locale text; the same mark
    LocationByName,    // the ID of the named row, the row made when it is new
    RoomByName,
    CategoryByName,
    CustomerByName,
    DealerByName,
    ManufacturerByName,
    InsurerByName,
    SetByName,
    EmployeeByName,
};

struct ItemFieldCodeInfo {
    FieldCode code;
    const char* field; // the field's name in the data file (an Assets column or joined name)
    ItemFieldText text;
    ItemFieldSort sort;
    const char* sortField; // the field compared, when it is not `field`
    ItemFieldImport import;
    const char* importField;    // the field an import sets, when it is not `field`
    const char* defaultCaption; // null when the column definitions give the code no caption
};

inline constexpr FieldCode kFirstItemFieldCode = 1;
inline constexpr FieldCode kLastItemFieldCode = 249;

// The entry of a code, or null for a code without an item field (also outside 1..249).
const ItemFieldCodeInfo* FindItemFieldCode(FieldCode code);
// The caption of a code before the user renames the field; empty when it has none.
const char* GetItemFieldDefaultCaption(FieldCode code);
