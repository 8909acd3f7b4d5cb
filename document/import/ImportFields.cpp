/*
 * Builds the tables that describe the fields an import can fill, and matches source column names
 * to them. The item tables are assembled on each call, because some captions come from the
 * caller's CaptionSource: CommonItemRows lists codes and captions, and MakeItemDesc adds kind,
 * length and alias by code. The contact, employee and notebook tables are fixed and built once.
 * MatchTableFor and PickTableFor choose a table by destination, while AutoMatch and LongestLength
 * search whichever table they are given. A field code has meaning only together with its
 * destination: 23 is the description of an item but the name of a contact.
 */
#include "document/import/ImportFields.h"

#include <algorithm>
#include <map>

namespace import_fields {
namespace {

// One row of an item table before its kind, length and alias are looked up by its code: a
// fixed caption, or the caption id of a renamable row.
struct ItemRow {
    // Null for a renamable row; MakeItemDesc then asks the CaptionSource for captionId, which is 0
    // in rows with a fixed caption.
    const char* caption;
    int captionId;
    FieldCode code;
    // Handed on to the CaptionSource with the caption id; only the rows of the user fields 13 to
    // 100 set it.
    bool userCaptionOnly;
};

// The caption ids of the user fields 13 to 100 (codes 133 to 220).
std::vector<int> UserFieldCaptionIds() {
    // The position decides the code, so the order must not change: 80 belongs to code 133, 147 to
    // 153, 205 to 154 and 271 to 220. The 21 ids listed and the 67 of the loop make 88, one for
    // each code from 133 to 220.
    std::vector<int> ids = {80, 82,  90,  91,  92,  93,  94,  95,  96,  97, 98,
                            99, 915, 101, 918, 919, 920, 921, 929, 922, 147};
    for (int id = 205; id <= 271; ++id)
        ids.push_back(id);
    return ids;
}

// The three lists share no code, so the order of the searches does not matter. A code that is in
// none of them is text, so a new date, number or currency code has to be entered here.
int KindOfItemCode(FieldCode code) {
    static const FieldCode dates[] = {7, 11, 15, 56, 57, 94, 95, 107, 108, 117, 225, 226, 227, 230, 231};
    static const FieldCode numbers[] = {20, 55, 59, 60, 66, 121};
    static const FieldCode currencies[] = {10, 12, 13, 17, 33, 58, 68, 69, 70, 109, 110, 116, 118, 119, 120};
    if (std::find(std::begin(dates), std::end(dates), code) != std::end(dates))
        return kDate;
    if (std::find(std::begin(numbers), std::end(numbers), code) != std::end(numbers))
        return kNumber;
    if (std::find(std::begin(currencies), std::end(currencies), code) != std::end(currencies))
        return kCurrency;
    return kText;
}

// MakeItemDesc asks for text codes only; for the other kinds it sets 0. Codes without a case get
// 49 characters.
int MaxLengthOfItemCode(FieldCode code) {
    switch (code) {
    case 21:
    case 22:
    case 30:
    case 31:
    case 96:
    case 247:
    case 248:
        return 254;
    case 72:
    case 73:
    case 74:
    case 75:
        return 260;
    case 44:
        return 150;
    case 222:
    case 229:
    case 232:
        return 100;
    case 8:
    case 23:
        return 99;
    case 51:
    case 52:
    case 53:
        return 63;
    case 83:
    case 224:
        return 50;
    case 19:
        return 47;
    default:
        return 49;
    }
}

// The alias is a second name under which AutoMatch recognises a source column. Codes without one
// answer an empty string, which AutoMatch passes over.
wxString AliasOfItemCode(FieldCode code) {
    static const std::map<FieldCode, const char*> aliases = {{1, "LocationName"},
                                                             {2, "DeptName"},
                                                             {3, "CategoryName"},
                                                             {4, "BrandName"},
                                                             {5, "ModelNum"},
                                                             {6, "WarrantyType"},
                                                             {7, "WarrantyExpire"},
                                                             {9, "NumberMade"},
                                                             {16, "CustomerName"},
                                                             {17, "Sold For"},
                                                             {18, "DealerName"},
                                                             {19, "PresentLocation"},
                                                             {23, "DescriptiveName"},
                                                             {24, "CompanyName"},
                                                             {26, "MadeOf"},
                                                             {28, "Invoice"},
                                                             {29, "YearMade"},
                                                             {30, "UD1"},
                                                             {31, "UD2"},
                                                             {33, "ReplacementCost"},
                                                             {37, "InsurerName"},
                                                             {56, "PlacedIntoService"},
                                                             {57, "PlacedOutService"},
                                                             {58, "SalvageValue"},
                                                             {59, "LifeInYears"},
                                                             {60, "BusinessUsePct"},
                                                             {61, "AssetNum"},
                                                             {66, "NewDepPercent"},
                                                             {68, "Tax1"},
                                                             {69, "Tax2"},
                                                             {70, "BaseCost"},
                                                             {71, "Section"},
                                                             {76, "BarCode"},
                                                             {94, "LeaseBegin"},
                                                             {95, "LeaseEnd"},
                                                             {107, "UDDate1"},
                                                             {108, "UDDate2"},
                                                             {109, "UDCurr1"},
                                                             {110, "UDCurr2"},
                                                             {116, "PriorDepreciation"},
                                                             {117, "PriorEndingPeriod"},
                                                             {118, "DisposalAccumDepr"},
                                                             {119, "DisposalBV"},
                                                             {120, "DisposalGainLoss"},
                                                             {121, "DisposalMethod"},
                                                             {225, "CheckOutDate"},
                                                             {226, "CheckOutDueDate"},
                                                             {227, "LastAudited"},
                                                             {230, "InsuranceExpire"},
                                                             {231, "ValuationDate"},
                                                             {247, "Author"},
                                                             {248, "ASIN"}};
    // UD1 and UD2 are in the map under codes 30 and 31; this range continues with UD3 for 97 up to
    // UD12 for 106, and the next one with UD13 for 133 up to UD100 for 220.
    if (code >= 97 && code <= 106)
        return wxString::Format("UD%d", code - 94);
    if (code >= 133 && code <= 220)
        return wxString::Format("UD%d", code - 120);
    const auto found = aliases.find(code);
    return found == aliases.end() ? wxString() : wxString(found->second);
}

// Positions 0 to 164, shared by both item tables.
std::vector<ItemRow> CommonItemRows() {
    // Both item tables keep the order of these rows, and AutoMatch answers a position, so a row
    // inserted here shifts all later positions in both.
    std::vector<ItemRow> rows = {
        {"Quantity", 0, 20, false},
        {"Comments", 0, 22, false},
        {"Dealer", 0, 18, false},
        {"Customer", 0, 16, false},
        {"Profit", 0, 13, false},
        {"Selling Price", 0, 17, false},
        {"Current Value", 0, 10, false},
        {"Total Cost", 0, 12, false},
        {"Date Purchased", 0, 11, false},
        {"Date Sold", 0, 15, false},
        {nullptr, 729, 30, false},
        {nullptr, 730, 31, false},
        {nullptr, 728, 29, false},
        {nullptr, 725, 26, false},
        {nullptr, 724, 25, false},
        {"Insurer", 0, 37, false},
        {nullptr, 723, 24, false},
        {nullptr, 708, 9, false},
        {"Invoice", 0, 28, false},
        {nullptr, 706, 7, false},
        {"Warranty Type", 0, 6, false},
        {nullptr, 726, 27, false},
        {"Model", 0, 5, false},
        {"Brand Name", 0, 4, false},
        {"Description", 0, 23, false},
        {"Condition", 0, 8, false},
        {"Replacement Cost", 0, 33, false},
        {"Assigned To", 0, 19, false},
        {nullptr, 7, 32, false},
        {nullptr, 453, 68, false},
        {nullptr, 454, 69, false},
        {"Base Cost", 0, 70, false},
        {nullptr, 30, 71, false},
        {nullptr, 700, 1, false},
        {nullptr, 701, 2, false},
        {"Policy", 0, 38, false},
        {"Category", 0, 3, false},
        {"Serial Number", 0, 21, false},
        {nullptr, 749, 54, false},
        {"Placed Into Service", 0, 56, false},
        {"Placed Out Service", 0, 57, false},
        {"Salvage Value", 0, 58, false},
        {"Life In Years", 0, 59, false},
        {"Business Use %", 0, 60, false},
        {"Asset #", 0, 61, false},
        {"Bar Code", 0, 76, false},
        {"Image 1 (URL or Path of Image)", 0, 72, false},
        {"Image 2 (URL or Path of Image)", 0, 73, false},
        {"Image 3 (URL or Path of Image)", 0, 74, false},
        {"Image 4 (URL or Path of Image)", 0, 75, false},
        {"Lease Begin", 0, 94, false},
        {"Lease End", 0, 95, false},
        {"Lease Description", 0, 96, false},
    };
    // Pairs caption ids 904 to 913 with codes 97 to 106; the next row goes on with 914 and 107,
    // after which the caption ids no longer follow the codes.
    for (int k = 0; k < 10; ++k)
        rows.push_back({nullptr, 904 + k, 97 + k, false});
    rows.push_back({nullptr, 914, 107, false});
    rows.push_back({nullptr, 62, 108, false});
    rows.push_back({nullptr, 63, 109, false});
    rows.push_back({nullptr, 64, 110, false});
    rows.push_back({"Disposal Accum. Depr.", 0, 118, false});
    rows.push_back({"Disposal Book Value", 0, 119, false});
    rows.push_back({"Disposal +/-", 0, 120, false});
    rows.push_back({"Disposal Method", 0, 121, false});
    rows.push_back({"Depr. Method", 0, 55, false});
    rows.push_back({"Group 1", 0, 51, false});
    rows.push_back({"Group 2", 0, 52, false});
    rows.push_back({"Group 3", 0, 53, false});
    rows.push_back({"Prior Depreciation", 0, 116, false});
    rows.push_back({"Prior Ending", 0, 117, false});
    const std::vector<int> userIds = UserFieldCaptionIds();
    // These 88 rows take positions 77 to 164, starting with code 133 and caption id 80; the row
    // added after them is at 165.
    for (size_t k = 0; k < userIds.size(); ++k)
        rows.push_back({nullptr, userIds[k], FieldCode(133 + k), true});
    rows.push_back({"Depr. % Per Year", 0, 66, false});
    return rows;
}

ImportFieldDesc MakeItemDesc(const ItemRow& row, const CaptionSource& captions) {
    ImportFieldDesc desc;
    desc.code = row.code;
    desc.kind = KindOfItemCode(row.code);
    // Zero for dates, numbers and currencies, where no text length applies. LongestLength answers
    // 50 for those kinds without reading it.
    desc.maxLength = desc.kind == kText ? MaxLengthOfItemCode(row.code) : 0;
    desc.alias = AliasOfItemCode(row.code);
    desc.userCaptionOnly = row.userCaptionOnly;
    if (row.caption) {
        desc.caption = wxString::FromUTF8(row.caption);
    } else {
        desc.renamable = true;
        desc.captionId = row.captionId;
        // Without a CaptionSource the caption stays empty, and AutoMatch can then find the row by
        // its alias only.
        desc.caption = captions ? captions(row.captionId, row.userCaptionOnly) : wxString();
    }
    return desc;
}

// Takes kind and length from the caller instead of the item lookups, because the same code differs
// between destinations: code 44 allows 150 characters in the item table and 49 for contacts. The
// members for renamable captions keep their defaults.
ImportFieldDesc Fixed(const char* caption, FieldCode code, int kind, int maxLength, const char* alias) {
    ImportFieldDesc desc;
    desc.caption = wxString::FromUTF8(caption);
    desc.code = code;
    desc.kind = kind;
    desc.maxLength = maxLength;
    desc.alias = wxString::FromUTF8(alias);
    return desc;
}

} // namespace

// Appends 13 rows to the 166 common ones, 179 in all. The first 166 positions hold the same codes
// as in ItemPickListFields; from 166 on the two tables differ, so a position found in one must not
// be used in the other.
FieldTable ItemImportFields(const CaptionSource& captions) {
    FieldTable table;
    for (const ItemRow& row : CommonItemRows())
        table.push_back(MakeItemDesc(row, captions));
    const ItemRow tail[] = {{"Assign to Employee - Email", 0, 44, false},
                            {"Assign to Employee", 0, 222, false},
                            {"Assign to Customer", 0, 224, false},
                            {"Assign to Employee - Employee ID", 0, 83, false},
                            {"Checked Out", 0, 225, false},
                            {"Checkout Due", 0, 226, false},
                            {"Last Audited", 0, 227, false},
                            {"Audited By (Employee)", 0, 229, false},
                            {"Insurance Expires", 0, 230, false},
                            {"Valuation Date", 0, 231, false},
                            {"Appraised By", 0, 232, false},
                            {"Author", 0, 247, false},
                            {"ASIN", 0, 248, false}};
    for (const ItemRow& row : tail)
        table.push_back(MakeItemDesc(row, captions));
    return table;
}

FieldTable ItemPickListFields(const CaptionSource& captions) {
    FieldTable table;
    for (const ItemRow& row : CommonItemRows()) {
        ImportFieldDesc desc = MakeItemDesc(row, captions);
        switch (desc.code) {
        case 28:
            desc.caption = "Invoice/PO#";
            desc.maxLength = 0;
            // Without the alias a column named "Invoice" does not match this row in the pick
            // table; only the full caption does.
            desc.alias.clear();
            break;
        case 57:
            desc.caption = "Disposal Date";
            break;
        case 72:
        case 73:
        case 74:
        case 75:
            // Codes 72 to 75 give "Image 1" to "Image 4".
            desc.caption = wxString::Format("Image %d", desc.code - 71);
            break;
        case 30:
        case 31:
            desc.maxLength = 99;
            break;
        case 118:
            desc.alias = "SalvageValue";
            break;
        case 121:
            // KindOfItemCode makes code 121 a number, for which MakeItemDesc sets length 0;
            // turning it into text therefore needs a length as well.
            desc.kind = kText;
            desc.maxLength = 49;
            break;
        default:
            break;
        }
        table.push_back(desc);
    }
    const ItemRow tail[] = {{"Insurance Expires", 0, 230, false},
                            {"Valuation Date", 0, 231, false},
                            {"Appraised By", 0, 232, false},
                            {"Assign to Beneficiary", 0, 222, false},
                            {"Author", 0, 247, false},
                            {"ASIN", 0, 248, false}};
    for (const ItemRow& row : tail) {
        ImportFieldDesc desc = MakeItemDesc(row, captions);
        if (desc.code == 232)
            desc.alias = "AppraisedBy";
        // The lookup by code gives 100, which is what the import table keeps for 222.
        if (desc.code == 222)
            desc.maxLength = 50;
        table.push_back(desc);
    }
    return table;
}

// Built on the first call and shared from then on, so the reference stays valid after the call.
// Rows with an empty alias match by caption alone.
const FieldTable& ContactImportFields() {
    static const FieldTable table = {
        Fixed("Name", 23, kText, 49, ""),
        Fixed("Web-Site", 43, kText, 49, "WebSite"),
        Fixed("Email 1", 44, kText, 49, ""),
        Fixed("Email 2", 45, kText, 49, ""),
        Fixed("Address", 39, kText, 49, ""),
        Fixed("City", 40, kText, 49, ""),
        Fixed("Zip/Postal Code", 41, kText, 49, "PostalCode"),
        Fixed("State/Province", 42, kText, 49, "Region"),
        Fixed("Contact Name", 46, kText, 49, "ContactName"),
        Fixed("Contact Title", 47, kText, 49, "ContactTitle"),
        Fixed("Phone", 48, kText, 49, ""),
        Fixed("Fax", 49, kText, 49, ""),
        Fixed("Country", 50, kText, 49, ""),
        Fixed("Comments", 22, kText, 255, ""),
    };
    return table;
}

// "Title" is the alias of the Relation row and the caption of the row after it. AutoMatch keeps
// the last match, so a source column named Title goes to code 84; swapping the two rows would send
// it to 85.
const FieldTable& EmployeeImportFields() {
    static const FieldTable table = {
        Fixed("Employee Number", 83, kText, 49, "EmployeeNumber"),
        Fixed("Last Name", 82, kText, 49, "LastName"),
        Fixed("First Name", 81, kText, 49, "FirstName"),
        Fixed("Middle", 80, kText, 49, "Middle"),
        Fixed("Email", 44, kText, 49, "Email"),
        Fixed("Address", 39, kText, 49, "Address"),
        Fixed("City", 40, kText, 49, "City"),
        Fixed("Zip/Postal Code", 41, kText, 49, "PostalCode"),
        Fixed("State/Province", 42, kText, 49, "Region"),
        Fixed("Home Phone", 88, kText, 49, "HomePhone"),
        Fixed("Cell Phone", 89, kText, 49, "CellPhone"),
        Fixed("Extension", 90, kText, 49, "Extension"),
        Fixed("Direct Line", 91, kText, 49, "DirectLine"),
        Fixed("Relation", 85, kText, 49, "Title"),
        Fixed("Title", 84, kText, 49, "TitleOf"),
        Fixed("Birth Date", 92, kDate, 0, "BirthDate"),
        Fixed("Release Date", 86, kDate, 0, "ReleaseDate"),
        Fixed("Hire Date", 93, kDate, 0, "HireDate"),
        Fixed("Country", 50, kText, 49, "Country"),
        Fixed("Comments", 22, kText, 255, "Notes"),
    };
    return table;
}

// "(Required)" is nothing but caption text; Fixed sets no flag for it. A source column matches by
// caption only with the full text, brackets included.
const FieldTable& NotebookImportFields() {
    static const FieldTable table = {
        Fixed("Parent Asset # (Required)", 61, kText, 49, "EmployeeNumber"),
        Fixed("Type", 62, kText, 49, "Type"),
        Fixed("Description", 35, kText, 254, "Description"),
    };
    return table;
}

// Answers a copy, so the caller may alter it without touching the shared static tables. The
// captions matter for items only, and a kind not named in a case gets the contact table.
FieldTable MatchTableFor(DestinationKind kind, const CaptionSource& captions) {
    switch (kind) {
    case kItems:
        return ItemImportFields(captions);
    case kEmployees:
        return EmployeeImportFields();
    case kNotebookEntries:
        return NotebookImportFields();
    default:
        return ContactImportFields();
    }
}

// Items alone have a separate pick table; for the other kinds a position means the same row in the
// pick table and the match table.
FieldTable PickTableFor(DestinationKind kind, const CaptionSource& captions) {
    return kind == kItems ? ItemPickListFields(captions) : MatchTableFor(kind, captions);
}

// Answers for the first row with the code. From the item import table code 23 gives 99, the date
// code 11 gives 50, and a code that is not in the table gives 50 too.
int LongestLength(const FieldTable& table, FieldCode code) {
    for (const ImportFieldDesc& row : table)
        if (row.code == code)
            return row.kind == kText ? row.maxLength : 50;
    return 50;
}

// Answers a position in the table, or -1 for an empty name or no match. Case does not count, but
// the whole name must be equal: in the employee table "hire date" and "HIREDATE" both find the
// Hire Date row, while "Hired" finds nothing.
int AutoMatch(const FieldTable& table, const wxString& sourceName) {
    if (sourceName.empty())
        return -1;
    int match = -1;
    // The loop runs to the end without a break, so with several matches the last row wins, for
    // instance when a renamable field carries the caption of another row.
    for (size_t k = 0; k < table.size(); ++k) {
        const ImportFieldDesc& row = table[k];
        if ((!row.caption.empty() && sourceName.CmpNoCase(row.caption) == 0) ||
            (!row.alias.empty() && sourceName.CmpNoCase(row.alias) == 0))
            match = int(k);
    }
    return match;
}

} // namespace import_fields
