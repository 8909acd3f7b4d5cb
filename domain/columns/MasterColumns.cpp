// Construction of the column manager: the master and lookup column tables, the starting columns
// of the list types whose columns are not kept in the settings file (or are until it is read),
// and the widening of every column for the desktop on a first run.
#include "domain/columns/ColumnLayoutHost.h"
#include "domain/columns/HeaderMgr.h"

#include <vector>
#include <wx/log.h>

namespace {

// The column id tells definitions apart, not the field text: "NumberOrCode" belongs to both 242
// and 243, and "[CompanyName]" to both 24 and 241.
struct MasterColumn {
    // Must be unique across this table and the user field runs, because AddMaster replaces an
    // earlier definition that has the same id.
    std::uint16_t columnId;
    std::uint16_t headingId;
    std::uint16_t width;
    const char* field;
    // Empty when the column has no report variable. Two columns may name the same one, as 22 and
    // 113 do with "Asset.Comments".
    const char* reportVariable;
};

// The definitions other than the hundred user text fields. The heading of each is the
// string-table text of its heading id.
constexpr MasterColumn kMasterColumns[] = {
    {1, 700, 85, "LocationName", ""},
    {2, 701, 85, "DeptName", ""},
    {3, 702, 95, "CategoryName", "Asset.Category"},
    {4, 703, 95, "BrandName", "Asset.BrandName"},
    {5, 704, 90, "ModelNum", "Asset.ModelNum"},
    {6, 705, 95, "WarrantyType", "Asset.WarrantyType"},
    {7, 706, 90, "WarrantyExpire", ""},
    {8, 707, 80, "Condition", "Asset.Condition"},
    {9, 708, 70, "NumberMade", ""},
    {10, 709, 80, "[Current Value]", "Asset.Value"},
    {11, 710, 90, "[Date Purchased]", "Asset.DatePurchased"},
    {12, 711, 90, "[Amount Paid]", "Asset.TotalCost"},
    {13, 712, 80, "[Profit]", "Asset.Profit"},
    {15, 714, 90, "[Date Sold]", "Asset.DateSold"},
    {16, 715, 90, "CustomerName", "Asset.SoldTo"},
    {17, 716, 80, "[Sold For]", "Asset.SellingPrice"},
    {18, 717, 80, "DealerName", "Asset.Dealer"},
    {19, 718, 95, "PresentLocation", "Asset.AssignedTo"},
    {20, 719, 40, "Quantity", "Asset.Quantity"},
    {21, 720, 90, "[Serial Number]", "Asset.SerialNum"},
    {22, 721, 220, "Comments", "Asset.Comments"},
    {23, 722, 170, "DescriptiveName", "Asset.Description"},
    {24, 723, 100, "[CompanyName]", ""},
    {25, 724, 70, "[Color]", ""},
    {26, 725, 70, "[MadeOf]", ""},
    {27, 726, 80, "[Size]", ""},
    {28, 727, 80, "[Invoice]", "Asset.Invoice"},
    {29, 728, 70, "[YearMade]", ""},
    {32, 7, 85, "Shape", ""},
    {33, 731, 60, "[ReplacementCost]", "Asset.ReplacementCost"},
    {34, 732, 75, "ItemDate", ""},
    {35, 733, 145, "Description", ""},
    {36, 734, 75, "Cost", ""},
    {37, 735, 80, "[InsurerName]", "Asset.Insurer"},
    {38, 736, 90, "Policy", "Asset.Policy"},
    {39, 737, 80, "Address", ""},
    {40, 738, 80, "City", ""},
    {41, 739, 80, "PostalCode", ""},
    {42, 740, 80, "Region", ""},
    {43, 741, 80, "WebSite", ""},
    {44, 742, 100, "", ""},
    {45, 743, 100, "", ""},
    {46, 744, 80, "ContactName", ""},
    {47, 745, 80, "ContactTitle", ""},
    {48, 746, 80, "Phone", ""},
    {49, 747, 80, "Fax", ""},
    {50, 748, 80, "Country", ""},
    {54, 749, 80, "Status", ""},
    {55, 750, 80, "DepMethod", "Asset.DepreciationMethod"},
    {56, 751, 80, "PlacedIntoService", "Asset.PlacedIntoService"},
    {57, 764, 80, "PlacedOutService", "Asset.PlacedOutService"},
    {58, 752, 80, "SalvageValue", "Asset.SalvageValue"},
    {59, 753, 80, "LifeInYears", "Asset.LifeInYears"},
    {60, 754, 80, "[BusinessUsePct]", "Asset.BusinessUsePct"},
    {61, 755, 80, "AssetNum", "Asset.AssetNum"},
    {62, 756, 75, "Type", ""},
    {63, 2, 275, "", ""},
    {64, 8, 55, "Sell", ""},
    {65, 9, 55, "Want", ""},
    {68, 453, 60, "[Tax1]", ""},
    {69, 454, 60, "[Tax2]", ""},
    {70, 29, 60, "[BaseCost]", "Asset.BaseCost"},
    {71, 30, 80, "[Section]", ""},
    {76, 765, 90, "BarCode", "Asset.BarCode"},
    {77, 31, 75, "DueDate", ""},
    {78, 32, 75, "CompletionDate", ""},
    {80, 49, 70, "[Middle]", ""},
    {81, 50, 90, "[FirstName]", ""},
    {82, 51, 110, "[LastName]", ""},
    {84, 53, 50, "[TitleOf]", ""},
    {85, 769, 120, "[Title]", ""},
    {88, 55, 90, "[HomePhone]", ""},
    {89, 56, 90, "[CellPhone]", ""},
    {90, 57, 80, "[Extension]", ""},
    {91, 58, 90, "[DirectLine]", ""},
    {92, 59, 90, "[BirthDate]", ""},
    {94, 46, 80, "[LeaseBegin]", "Asset.LeaseBegin"},
    {95, 47, 80, "[LeaseEnd]", "Asset.LeaseEnd"},
    {96, 48, 80, "[LeaseDesc]", "Asset.LeaseDesc"},
    {107, 914, 80, "[UDDate1]", ""},
    {108, 62, 80, "[UDDate2]", ""},
    {109, 63, 80, "[UDCurr1]", ""},
    {110, 64, 80, "[UDCurr2]", ""},
    {111, 65, 80, "[UDBool1]", ""},
    {112, 66, 80, "[UDBool2]", ""},
    {113, 68, 150, "Notes", "Asset.Comments"},
    {114, 67, 80, "[UDBool3]", ""},
    {115, 772, 80, "LifeInMonths", "Asset.LifeInMonths"},
    {116, 88, 55, "PriorDepreciation", "Asset.PriorDepreciation"},
    {117, 89, 65, "PriorEndingPeriod", ""},
    {118, 69, 80, "DisposalAccumDepr", "Asset.DisposalAccumDepreciation"},
    {119, 70, 80, "DisposalBV", "Asset.DisposalBookValue"},
    {120, 71, 80, "DisposalGainLoss", "Asset.DisposalGainLoss"},
    {121, 72, 80, "DisposalMethodName", "Asset.DisposalMethod"},
    {123, 75, 75, "Vendor", ""},
    {124, 76, 75, "Invoice", ""},
    {125, 77, 75, "InvoiceDate", ""},
    {126, 78, 75, "Quantity", ""},
    {127, 79, 75, "Odometer", ""},
    {128, 83, 75, "Created", "Asset.Created"},
    {129, 84, 75, "CreatedBy", "Asset.CreatedBy"},
    {130, 85, 75, "LastModified", "Asset.LastModified"},
    {131, 86, 75, "LastModifiedBy", "Asset.LastModifiedBy"},
    {132, 87, 55, "UsePrior", "Asset.UsePrior"},
    {221, 285, 80, "ParentItem", ""},
    {223, 290, 75, "", ""},
    {230, 299, 94, "InsuranceExpire", "Asset.InsuranceExpires"},
    {231, 300, 75, "ValuationDate", "Asset.ValuationDate"},
    {232, 11, 94, "AppraisedBy", "Asset.AppraisedBy"},
    {234, 796, 70, "[VehicleYear]", ""},
    {235, 795, 110, "[VehicleMake]", ""},
    {236, 12, 110, "[VehicleModel]", ""},
    {237, 301, 110, "[VehicleColor]", ""},
    {238, 302, 110, "[VehicleLicenseNumber]", ""},
    {239, 2313, 145, "ChangedByUser", ""},
    {240, 13, 80, "[AskingPrice]", "Asset.AskingPrice"},
    {241, 902, 110, "[CompanyName]", ""},
    {242, 620, 85, "NumberOrCode", "Category.NumberCode"},
    {243, 621, 85, "NumberOrCode", "Location.NumberCode"},
    {244, 362, 110, "[VIN]", ""},
    {245, 363, 110, "[TypeStyle]", ""},
    {246, 379, 110, "[PurchaseDate]", ""},
    {247, 989, 80, "[Author]", "Asset.Author"},
    {248, 60001, 80, "[ASIN]", "Asset.ASIN"},
    {249, 45, 80, "[UDDate3]", ""},
};

// The user text fields UD1 to UD100: width 80, field "[UDn]", no report variable. Each run of
// fields has consecutive column ids and heading ids.
struct UserFieldRun {
    int firstField;
    // Inclusive, so a run of a single field has equal first and last numbers.
    int lastField;
    std::uint16_t firstColumnId;
    std::uint16_t firstHeadingId;
};
// A new run starts wherever the column ids or the heading ids stop being consecutive. The column
// ids must stay clear of those in kMasterColumns: the last run ends at 154 + 66 = 220, just below
// the 221 used there.
constexpr UserFieldRun kUserFieldRuns[] = {
    {1, 2, 30, 729},    {3, 12, 97, 904},   {13, 13, 133, 80},  {14, 14, 134, 82},
    {15, 24, 135, 90},  {25, 25, 145, 915}, {26, 26, 146, 101}, {27, 30, 147, 918},
    {31, 31, 151, 929}, {32, 32, 152, 922}, {33, 33, 153, 147}, {34, 100, 154, 205},
};
constexpr std::uint16_t kUserFieldWidth = 80;

// These ids also exist in the master table, but the definitions are separate objects with their
// own widths: column 23 starts at 170 there and at 120 here.
struct LookupColumn {
    std::uint16_t columnId;
    std::uint16_t headingId;
    std::uint16_t width;
};
constexpr LookupColumn kLookupColumns[] = {
    {23, 722, 120}, {24, 723, 120}, {39, 737, 125}, {40, 738, 75},  {41, 739, 45},
    {42, 740, 45},  {43, 741, 105}, {44, 742, 105}, {45, 743, 105}, {46, 744, 105},
    {47, 745, 105}, {48, 746, 105}, {49, 747, 105}, {50, 748, 85},
};

struct StartingColumns {
    int listType;
    std::vector<int> columnIds;
    // Marks the first column of the list as its descending sort column.
    bool firstDescending;
};
// Each id must be defined in the master table, since the arrays take what GetMasterColumn returns
// for it. The vectors are filled during the program's static initialization, so no other file's
// static initializer may construct a CHeaderMgr.
const StartingColumns kStartingColumns[] = {
    {5, {61, 23, 24, 4, 5, 7, 6, 1, 54, 2}, false},
    {6, {34, 62, 35, 19, 77, 36, 78, 123, 125, 124, 126, 127, 223, 239}, true},
    {7, {23, 63, 113}, false},
    {8, {61, 23, 24, 4, 5, 54, 1, 2, 19}, false},
    {11, {15, 17, 16, 1, 2, 3, 23, 118, 119, 121, 120}, true},
    {18, {11, 12, 18, 1, 2, 3, 61, 23, 4, 5}, true},
    {19, {15, 17, 16, 240, 1, 2, 3, 23, 4, 5}, true},
    {40, {61, 23, 24, 4, 5, 94, 95, 96, 1, 2}, false},
    {41, {61, 23, 24, 4, 5, 7, 6, 1, 2}, false},
    {42, {82, 81, 85, 88, 89, 90, 91}, false},
    {49, {234, 235, 236, 237, 238, 244, 245, 18, 246, 12, 37}, false},
    {51, {1, 243, 22}, false},
    {52, {3, 242, 22}, false},
};

// The item columns the pickers offer (list type 10).
constexpr int kPickerItemColumns[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   248, 247, 10, 11, 12, 13, 15, 16, 17, 18, 20,  230, 231, 232,
    21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  37, 38, 54, 61, 76, 97, 98, 99, 100, 101, 102, 103,
    104, 105, 106, 107, 108, 249, 109, 110, 111, 112, 114, 32, 64, 65, 19, 33, 68, 69, 70, 71,  94,  95,  96,
};

// Every list type with an array of its own (2 shares that of 1, 39 that of 27).
constexpr int kArrayListTypes[] = {
    1,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
};
// List types that get a second array for edits waiting for ApplyPendingColumns or
// DiscardPendingColumns. Each of them is in kArrayListTypes as well.
constexpr int kPendingListTypes[] = {1, 3, 4, 5, 8, 12, 20, 21, 22, 23, 42, 49};

// The widening factor of a first run for the desktop size: the first row that fits.
float ScaleFactorFor(int width, int height) {
    struct Row {
        int maxWidth;
        int maxHeight;
        float factor;
    };
    // Both limits are inclusive and both must hold, and the order of the rows decides. A 1920 x
    // 1200 desktop is too high for the second row and gets 1.25 from the third; an upright 1080 x
    // 1920 one fits only the last row and gets 1.75.
    static constexpr Row kRows[] = {
        {1024, 768, 1.0f},  {1920, 1080, 1.15f}, {2560, 1440, 1.25f},
        {2560, 1600, 1.5f}, {3440, 1440, 1.75f}, {3840, 2160, 1.75f},
    };
    for (const Row& row : kRows) {
        if (width <= row.maxWidth && height <= row.maxHeight)
            return row.factor;
    }
    // Reached as soon as one dimension is beyond the last row, for example 5120 x 1440.
    return 2.0f;
}

} // namespace

// The order matters: the tables must be complete before the arrays can point into them, and the
// widening changes the definitions in place, so arrays filled earlier see the new widths. The
// settings file is only tested for existence here; LoadColumnSettings reads it.
CHeaderMgr::CHeaderMgr(ColumnLayoutHost& host) : m_host(host) {
    // Indexing the map creates an empty array for each type. A std::map never moves its elements,
    // so a pointer to one of these arrays stays valid while others are added.
    for (int listType : kArrayListTypes)
        m_Arrays[listType];
    for (int listType : kPendingListTypes)
        m_PendingArrays[listType];

    for (const MasterColumn& c : kMasterColumns)
        AddMaster(c.headingId, c.width, c.columnId, c.field, c.reportVariable);
    for (const UserFieldRun& run : kUserFieldRuns) {
        for (int field = run.firstField; field <= run.lastField; ++field) {
            // For field 17 in the run that starts at 15 the offset is 2, which gives column id
            // 137, heading id 92 and the field "[UD17]".
            const int offset = field - run.firstField;
            AddMaster(static_cast<std::uint16_t>(run.firstHeadingId + offset), kUserFieldWidth,
                      static_cast<std::uint16_t>(run.firstColumnId + offset),
                      wxString::Format("[UD%d]", field), wxString());
        }
    }
    // These go straight into their own map; AddMaster would replace the master definitions that
    // have the same ids.
    for (const LookupColumn& c : kLookupColumns)
        m_LookupColumns[c.columnId] =
            std::make_unique<CColumnInfo>(c.headingId, c.width, c.columnId, wxString(), wxString(), 1, 0);

    FillStartingColumns();

    m_host.GetScreenSize(m_nDesktopWidth, m_nDesktopHeight);
    // Stays 1 when a settings file exists, so GetScaleFactor then reports no widening even on a
    // large desktop.
    m_fScaleFactor = 1.0f;
    // The Image column is no column of the settings file: it follows the screen on every run.
    m_fImageScaleFactor = ScaleFactorFor(m_nDesktopWidth, m_nDesktopHeight);
    if (!SettingsFileExists()) {
        m_fScaleFactor = ScaleFactorFor(m_nDesktopWidth, m_nDesktopHeight);
        ApplyScaleFactor();
    }
    FillPickerItemColumns();
}

// Takes the heading id first, whereas the table rows begin with the column id. Both have the same
// type, so the compiler does not notice swapped arguments. The map keeps ownership of the returned
// definition.
CColumnInfo* CHeaderMgr::AddMaster(std::uint16_t headingId, std::uint16_t width, std::uint16_t columnId,
                                   const wxString& field, const wxString& reportVariable) {
    auto& slot = m_MasterColumns[columnId];
    // Assigning to a slot already in use destroys the old definition and leaves array entries
    // pointing at it dangling, so definitions are added before any array is filled.
    slot = std::make_unique<CColumnInfo>(headingId, width, columnId, field, reportVariable, 1, 0);
    return slot.get();
}

void CHeaderMgr::FillStartingColumns() {
    for (const StartingColumns& s : kStartingColumns) {
        ColumnArray& array = m_Arrays[s.listType];
        array.clear();
        // The entries are the master's own definitions, not copies: list types 5 and 8 both hold
        // column 61 and so share its width and sort state.
        for (int id : s.columnIds)
            array.push_back(GetMasterColumn(id));
        // The empty test protects front(), which is undefined on an empty vector. The mark sits on
        // the shared definition, so column 15, marked for list types 11 and 19, is also marked in
        // the picker array of type 10.
        if (s.firstDescending && !array.empty())
            array.front()->SetSortState(2);
    }
}

// List type 10 has no row in kStartingColumns and is filled here alone. Its entries are shared
// master definitions, so they show the widened widths without any scaling of their own.
void CHeaderMgr::FillPickerItemColumns() {
    ColumnArray& array = m_Arrays[10];
    array.clear();
    for (int id : kPickerItemColumns)
        array.push_back(GetMasterColumn(id));
}

// Walks the tables rather than the arrays, so a definition held by several lists is widened once.
// A second call would widen the already widened widths again.
void CHeaderMgr::ApplyScaleFactor() {
    for (auto& [id, column] : m_MasterColumns) {
        // Kept only for the trace line, because SetWidth overwrites it.
        const std::uint16_t oldWidth = column->GetWidth();
        column->SetWidth(column->GetScaledWidth(m_fScaleFactor));
        wxLogTrace("columns", "Column %s: width %d -> %d", column->GetFieldName(), int(oldWidth),
                   int(column->GetWidth()));
    }
    for (auto& [id, column] : m_LookupColumns)
        column->SetWidth(column->GetScaledWidth(m_fScaleFactor));
}

CHeaderMgr::~CHeaderMgr() {
    // The arrays only refer to definitions; the tables and the copies own them.
    m_MasterColumns.clear();
    m_LookupColumns.clear();
    // At this point the arrays still hold pointers to definitions already freed, so anything added
    // to Uninitialize must not follow them.
    Uninitialize();
    // Destroys only the pointers; clearing the arrays runs no destructor of a definition.
    m_Arrays.clear();
    m_PendingArrays.clear();
    m_UnusedArray.clear();
    m_Copies.clear();
}

const archive::RuntimeClass& CHeaderMgr::GetThisClass() {
    // Constructed once, on the first call, so every caller gets a reference to the same object.
    static const archive::RuntimeClass runtimeClass{"CHeaderMgr", kSchema, &CHeaderMgr::CreateObject};
    return runtimeClass;
}

// The new object is a complete manager on the default host: its constructor has already built the
// tables and starting columns before anything is read into it.
std::unique_ptr<archive::Serializable> CHeaderMgr::CreateObject() {
    return std::make_unique<CHeaderMgr>();
}

// Gives the class through an object's virtual call, while GetThisClass needs no object.
const archive::RuntimeClass& CHeaderMgr::GetRuntimeClass() const {
    return GetThisClass();
}
