/*
 * Loads item rows of [Assets], with eight looked-up names, into members and answers small
 * questions about them. One column list, AssetsColumns.inc, is expanded both to set start values
 * and to exchange fields, which keeps the two in step. The OpenBy methods differ in their WHERE
 * clause and meet in OpenWhere, which appends it to the item SELECT. As each row is read,
 * LoadFromItem hands its depreciation columns to the set's own calculator.
 */
#include "records/items/ItemsSet.h"

#include "data/datafile/AssetsColumns.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"

#include <wx/log.h>

namespace {

// The text exchange binds with 255-character buffers whatever the column's width.
constexpr int kTextBufferChars = 255;

// The suffix must spell a kind from the column list, since DoFieldExchange builds the call as
// Exchange_##kind. The field cache keeps a second copy of each value, which lets Update find
// changed fields without SetFieldDirty calls.
void Exchange_Text(CDaoFieldExchange* pFX, const char* name, wxString& value) {
    DFX_Text(pFX, name, value, kTextBufferChars, AFX_DAO_ENABLE_FIELD_CACHE);
}
void Exchange_Long(CDaoFieldExchange* pFX, const char* name, long& value) {
    DFX_Long(pFX, name, value, AFX_DAO_ENABLE_FIELD_CACHE);
}
void Exchange_Bool(CDaoFieldExchange* pFX, const char* name, int& value) {
    DFX_Bool(pFX, name, value, AFX_DAO_ENABLE_FIELD_CACHE);
}
void Exchange_DateTime(CDaoFieldExchange* pFX, const char* name, COleDateTime& value) {
    DFX_DateTime(pFX, name, value, AFX_DAO_ENABLE_FIELD_CACHE);
}
void Exchange_Currency(CDaoFieldExchange* pFX, const char* name, COleCurrency& value) {
    DFX_Currency(pFX, name, value, AFX_DAO_ENABLE_FIELD_CACHE);
}
void Exchange_Double(CDaoFieldExchange* pFX, const char* name, double& value) {
    DFX_Double(pFX, name, value, AFX_DAO_ENABLE_FIELD_CACHE);
}

// The column list gives each start value as a double, and the member's type picks the overload
// that converts it. Text ignores the number and starts empty.
void SetInitial(wxString& member, double) {
    member.clear();
}
void SetInitial(long& member, double value) {
    member = static_cast<long>(value);
}
void SetInitial(int& member, double value) {
    member = static_cast<int>(value);
}
void SetInitial(double& member, double value) {
    member = value;
}
void SetInitial(COleDateTime& member, double value) {
    member = COleDateTime(value);
}
void SetInitial(COleCurrency& member, double value) {
    member = COleCurrency::FromDouble(value);
}

bool IsNoValue(long value) {
    return value == 0 || value == AFX_DAO_LONG_PSEUDO_NULL;
}

// The text of a signed 32-bit ID as the SQL of the opens writes it.
wxString IdText(long id) {
    return wxString::Format("%ld", id);
}

} // namespace

CItemsSet::CItemsSet(CDaoDatabase* database, ItemRecordServices& services)
    : CDisplayRecord(database), m_services(services) {
    m_nListKind = kListKind;
    m_DepreciationCalc.SetDatabase(database);
    InitialiseMembers();
    m_bImageChanged.fill(false);
    // The count must equal the number of fields DoFieldExchange binds, so a column added to the
    // list needs kFieldCount raised with it.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CItemsSet::~CItemsSet() {
    if (IsOpen()) {
        wxLogTrace("records", "CItemsSet destroyed while open: closing it");
        // Destructors are noexcept by default, so a CDaoException leaving this one would end the
        // program.
        try {
            Close();
        } catch (const CDaoException&) {
            // A record set that cannot close cleanly is dropped with the object.
        }
    }
    FreeImageBitmaps();
}

// Expands the column list into one assignment per member. The list's word Unset becomes a tag that
// InitialOf turns into a start value; DoFieldExchange ignores that argument and needs no such
// macro.
void CItemsSet::InitialiseMembers() {
#define ASSETS_JOINED(member, name, table) m_##member.clear();
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial)                                        \
    SetInitial(m_##member, assets_columns_detail::InitialOf(initial));
#define Unset                                                                                                \
    assets_columns_detail::UnsetTag {}
#include "data/datafile/AssetsColumns.inc"
#undef Unset
#undef ASSETS_COLUMN
#undef ASSETS_JOINED
}

wxString CItemsSet::GetDefaultSQL() {
    return "[Assets],[Rooms],[Categories],[BrindleLocations]";
}

void CItemsSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    // A print that reads a few fields of each row has set them already.
    if (!pFX->m_bMembersSet) {
#define ASSETS_JOINED(member, name, table) Exchange_Text(pFX, "[" name "]", m_##member);
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial)                                        \
    Exchange_##kind(pFX, "[" name "]", m_##member);
#include "data/datafile/AssetsColumns.inc"
#undef ASSETS_COLUMN
#undef ASSETS_JOINED
    }

    // The item's life is kept in years; the months column is never used.
    m_LifeInMonths = 0;
    // LoadFromItem copies the life unchecked, so the pseudo-null has to go before the Fixup step
    // below; 0 also makes HasDepreciationData answer false.
    if (m_LifeInYears == AFX_DAO_LONG_PSEUDO_NULL)
        m_LifeInYears = 0;
    if (m_ParentItem == AFX_DAO_LONG_PSEUDO_NULL)
        m_ParentItem = 0;
    // Fixup is the operation in which a row's values have reached the members, so the calculator
    // is refilled for the row just read.
    if (pFX->m_nOperation == CDaoFieldExchange::Fixup)
        LoadFromItem(m_DepreciationCalc, *this);
}

void CItemsSet::AddNew() {
    CDisplayRecord::AddNew();
    // The life in years and the parent link get 0 from the exchange above; "assigned to no
    // customer" is 0 as well.
    if (m_AssignedToCustomer == AFX_DAO_LONG_PSEUDO_NULL)
        m_AssignedToCustomer = 0;
}

wxString CItemsSet::GetSelectSQL(bool) {
    return ItemsSelectSQL();
}

wxString ItemsSelectSQL() {
    wxString sql =
        "SELECT [Assets].*, BrindleLocations.LocationName, Dealers.DealerName, Customers.CustomerName, "
        "Manufacturers.CompanyName, Insurers.InsurerName, Rooms.DeptName, "
        "DisposalMethods.DisposalMethodName, Categories.CategoryName FROM ";
    // Jet takes a chain of joins only when nested, so each of the eight parentheses is closed by
    // one ON condition below; another join needs another one here. LEFT JOIN keeps an item whose
    // lookup row is missing, with a Null name.
    sql += "((((((((";
    sql += "[Assets] LEFT JOIN Rooms ON ";
    sql += "[Assets].RoomID = Rooms.RoomID)";
    sql += " LEFT JOIN Categories ON ";
    sql += "[Assets].[CategoryID] = [Categories].[CategoryID])";
    sql += " LEFT JOIN BrindleLocations ON ";
    sql += "[Assets].[LocationID] = [BrindleLocations].[LocationID])";
    sql += " LEFT JOIN Dealers ON ";
    sql += "[Assets].[DealerId] = [Dealers].[DealerId])";
    sql += " LEFT JOIN Customers ON ";
    sql += "[Assets].[CustomerID] = [Customers].[CustomerID])";
    sql += " LEFT JOIN Manufacturers ON ";
    sql += "[Assets].[CompanyID] = [Manufacturers].[CompanyID])";
    sql += " LEFT JOIN Insurers ON ";
    sql += "[Assets].[InsurerID] = [Insurers].[InsurerID])";
    sql += " LEFT JOIN DisposalMethods ON ";
    sql += "[Assets].[DisposalMethod] = [DisposalMethods].[DisposalMethodID])";
    // The text ends without a blank or semicolon, so an appended clause must start with a blank,
    // as in " WHERE [ID] = 5".
    return sql;
}

// Gives a condition without the word WHERE: "Customer" with 12 makes " [Assets].[CustomerID] =
// 12". The names must match exactly, case included, and an unlisted relation gives an empty text.
wxString CItemsSet::GetParentFilter(long parentId, const wxString& relation, const wxString&) {
    struct RelationCondition {
        const char* relation;
        const char* condition;
    };
    // CustomerID, DealerId, CompanyID and InsurerID also exist in the joined tables, so without
    // the [Assets] prefix Jet would refuse them as ambiguous.
    static const RelationCondition kConditions[] = {
        {"Depreciation", " [ID] = "},
        {"NotebookItem", " [ID] = "},
        {"Attachment", " [ID] = "},
        {"Employee", " [AssignedToEmployee] = "},
        {"Beneficiary", " [AssignedToEmployee] = "},
        {"Customer", " [Assets].[CustomerID] = "},
        {"Dealer", " [Assets].[DealerId] = "},
        {"Manufacturer", " [Assets].[CompanyID] = "},
        {"Insurer", " [Assets].[InsurerID] = "},
        {"Vehicle", " [Assets].[AssignedToVehicle] = "},
    };
    for (const RelationCondition& entry : kConditions)
        if (relation == entry.relation)
            return entry.condition + IdText(parentId);
    return wxString();
}

// `where` takes effect only when the set is closed on entry; an open set keeps its rows. After a
// fresh Open the set is on its first row, so IsEOF then means that nothing matched.
bool CItemsSet::OpenWhere(const wxString& where) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!IsOpen())
                Open(dbOpenDynaset, GetSelectSQL(false) + where, dbSeeChanges);
            if (IsEOF()) {
                Close();
                return false;
            }
            return true;
        },
        [&] { db::CloseQuietly(*this); });
}

bool CItemsSet::OpenByID(long id) {
    return OpenWhere(" WHERE [ID] = " + IdText(id));
}

// The IDs 5 and 9 give " WHERE [ID] IN (5, 9 );". An unsigned 4294967295 is written as -1.
bool CItemsSet::OpenByIDList(const ItemIdList& ids) {
    wxString where = " WHERE [ID] IN (";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The list holds the IDs as unsigned 32-bit values; SQL gets them signed.
        where += IdText(static_cast<std::int32_t>(ids[i]));
        where += (i + 1 < ids.size()) ? ", " : " ";
    }
    where += ");";
    return OpenWhere(where);
}

bool CItemsSet::OpenByAssetNum(const wxString& assetNumber) {
    return OpenWhere(" WHERE [AssetNum] = " + jet::QuoteSqlText(assetNumber));
}

bool CItemsSet::ReloadCurrent() {
    const wxString sql = GetSelectSQL(false) + "  WHERE [Assets]" + ".[ID] = " + IdText(m_ID) + ";";
    return db::RunReported([&] {
        // The row's ID is read before the set closes; the reopened set stands on that row.
        if (IsOpen())
            Close();
        Open(dbOpenDynaset, sql, dbSeeChanges);
    });
}

bool CItemsSet::HasParentItem() const {
    return !IsNoValue(m_ParentItem);
}

bool CItemsSet::HasDepreciationData() const {
    // Validity is tested first so that only valid amounts are compared. Cost 1000, salvage 100, 5
    // years and 80 percent pass; salvage 1000 fails, since nothing is left to write off.
    return m_AmountPaid.IsValid() && m_SalvageValue.IsValid() && m_PlacedIntoService.IsValid() &&
           m_SalvageValue < m_AmountPaid && m_LifeInYears > 0 && m_BusinessUsePct >= 1 &&
           m_BusinessUsePct <= 100;
}

long CItemsSet::CountNotebookEntries() {
    // The parentheses matter: AND binds tighter than OR, so without them every entry with a Null
    // type would count, whatever its parent.
    const wxString sql =
        "SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = " + IdText(m_ID) +
        " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL);";
    return db::ReadReported(0L, [&]() -> long {
        CDaoRecordset entries(m_pDatabase);
        entries.Open(dbOpenDynaset, sql, dbReadOnly);
        // MoveLast fails on an empty set, hence the early return. DAO counts only the dynaset rows
        // visited so far, so GetRecordCount is complete only after that move.
        if (entries.IsEOF())
            return 0;
        entries.MoveLast();
        return entries.GetRecordCount();
    });
}

int CItemsSet::GetPrintPageCount() {
    // The notebook query runs only for an item without depreciation data. If it fails it counts as
    // 0, which gives one page.
    return (HasDepreciationData() || CountNotebookEntries() > 0) ? 2 : 1;
}

wxString* CItemsSet::ImageCaptionMember(int pictureNumber) {
    // Picture numbers start at 1, so 7 reads captions[6]. A kPictureSlots raised without new
    // entries would leave null pointers here, which both callers treat as no caption.
    wxString* const captions[kPictureSlots] = {
        &m_Image1Caption,  &m_Image2Caption,  &m_Image3Caption,  &m_Image4Caption,
        &m_Image5Caption,  &m_Image6Caption,  &m_Image7Caption,  &m_Image8Caption,
        &m_Image9Caption,  &m_Image10Caption, &m_Image11Caption, &m_Image12Caption,
        &m_Image13Caption, &m_Image14Caption, &m_Image15Caption, &m_Image16Caption,
    };
    if (pictureNumber < 1 || pictureNumber > kPictureSlots)
        return nullptr;
    return captions[pictureNumber - 1];
}

void CItemsSet::SetImageCaption(int pictureNumber, const wxString& caption) {
    if (wxString* member = ImageCaptionMember(pictureNumber))
        *member = caption;
}

wxString CItemsSet::GetImageCaption(int pictureNumber) {
    const wxString* member = ImageCaptionMember(pictureNumber);
    return member ? *member : wxString();
}

// Name "Desk", company "Maker" and model "X1" give "Desk   - Maker  X1"; without a descriptive
// name the dash goes too. Every part but the model brings two trailing blanks.
wxString CItemsSet::GetDisplayTitle() {
    wxString title;
    if (!m_DescriptiveName.empty())
        title << m_DescriptiveName << "  ";
    if (!m_CompanyName.empty()) {
        if (!m_DescriptiveName.empty())
            title << " - ";
        title << m_CompanyName << "  ";
    }
    if (!m_BrandName.empty())
        title << m_BrandName << "  ";
    if (!m_ModelNum.empty())
        title << m_ModelNum;
    return title;
}

// The calculator knows nothing of the record set; the item hands it its depreciation columns.
void LoadFromItem(CDepreciationCalc& calc, const CItemsSet& item) {
    DepreciationInputs inputs;
    inputs.PlacedOutService = item.m_PlacedOutService;
    inputs.PlacedIntoService = item.m_PlacedIntoService;
    inputs.DepMethod = item.m_DepMethod;
    inputs.LifeInYears = item.m_LifeInYears;
    inputs.LifeInMonths = item.m_LifeInMonths;
    inputs.BusinessUsePct = item.m_BusinessUsePct;
    inputs.SalvageValue = item.m_SalvageValue;
    inputs.AmountPaid = item.m_AmountPaid;
    // DoFieldExchange leaves a Null here as the pseudo-null, so it is turned into 0 before the
    // calculator gets it.
    inputs.PriorEndingOffset =
        item.m_PriorEndingOffset == AFX_DAO_LONG_PSEUDO_NULL ? 0 : item.m_PriorEndingOffset;
    inputs.PriorDepreciation = item.m_PriorDepreciation;
    inputs.UsePrior = item.m_UsePrior != 0;
    inputs.DepFirstYear = item.m_DepFirstYear != 0;
    inputs.PriorEndingPeriod = item.m_PriorEndingPeriod;
    inputs.NewDepPercent = item.m_NewDepPercent;
    inputs.DepPercent = item.m_DepPercent;
    inputs.ID = item.m_ID;
    inputs.DisposalAccumDepr = item.m_DisposalAccumDepr;
    inputs.DisposalBV = item.m_DisposalBV;
    inputs.DisposalGainLoss = item.m_DisposalGainLoss;
    inputs.SoldFor = item.m_SoldFor;
    calc.LoadInputs(inputs);
}
