/*
 * Turns a lookup record, or the All entry of its branch, into the SQL pieces, title and item test
 * that select what belongs to it, and deletes the record on request. CLookupEntityNode holds the
 * shared logic and branches on IsAll(); the derived classes supply columns, field lists, titles
 * and the deletion through small overrides. A row node describes the items linked to one key,
 * while an All node mostly describes the lookup table itself. CSet and CDisposalMethod replace the
 * shared WHERE clause. The in-memory test and the SQL conditions express the same link, so a
 * change to one needs a look at the other.
 */
#include "domain/navigation/LookupNodes.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/NodeLookups.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"

namespace {

using nav_sql::Decimal;

constexpr unsigned int IDS_COMPANY_CAPTION = 723;
constexpr unsigned int IDS_INSURERS = 455;
constexpr unsigned int IDS_CUSTOMERS = 456;
constexpr unsigned int IDS_ASSIGNED_TO_BENEFICIARY = 44;
constexpr unsigned int IDS_ALL_BENEFICIARIES = 645;
constexpr unsigned int IDS_DISPOSAL_METHODS = 57685;

// Fetched anew at each use and possibly null; the DeleteRow overrides test it first and then
// answer false.
INodeLookups* App() {
    return AfxGetNodeLookups();
}

wxString LinkText(long value) {
    return Decimal(value);
}

} // namespace

// ---- The shared behaviour ----

CLookupEntityNode::CLookupEntityNode(long id, const wxString& name, int allKind) {
    m_id = id;
    m_name = name;
    // `allKind` counts only for NODE_ID_ALL. A manufacturer's record node therefore has kRowKind
    // and not the 21 that its constructor passes.
    m_kind = id == NODE_ID_ALL ? allKind : kRowKind;
}

// A row node shows items rather than one lookup table, so its title takes the place of a table
// name.
wxString CLookupEntityNode::GetTableName() const {
    return IsAll() ? AllTableName() : GetTitle();
}

// Branches on the same test as GetFromClause, and the two must stay in step: the item fields need
// the item join chain, and an All node's own fields need its own FROM clause.
wxString CLookupEntityNode::GetFieldList() const {
    return IsAll() ? AllFieldList() : wxString(ITEM_FIELD_LIST);
}

wxString CLookupEntityNode::GetFromClause() const {
    if (IsAll())
        return AllFromClause();
    // The order is fixed: RowFromCondition opens the WHERE, and the location exclusions are
    // appended to that condition. An override that left out the WHERE would break the statement.
    wxString from =
        ITEM_JOIN_CHAIN + RowFromCondition() + nav_sql::NotInLocation(nav_sql::DeletedItemsLocationID());
    // Items in the deleted-items location are left out for every row node, those in the
    // disposed-assets location only for classes that ask for it.
    if (ExcludesDisposedInFrom())
        from += nav_sql::NotInLocation(nav_sql::DisposedLocationID());
    return from;
}

bool CLookupEntityNode::Matches(const CItemsSet& item) const {
    const long value = ItemValue(item);
    if (!IsAll())
        return value == GetID();
    // Under this wider test a negative link counts too, unless it is the sentinel; the plain test
    // below accepts positive links only. A link of 0 matches no All node in either case.
    if (AllMatchesAnyLink())
        return value != 0 && value != LINK_ID_SENTINEL;
    return value > 0;
}

// For an All node, `forItems` decides which table is filtered. For insurers, 1 gives
// [Assets].[InsurerID] > 0 without the sentinel, so items; another value gives
// [Insurers].[InsurerID] > 0, so insurer records. A row node ignores the argument: with ID 7 it
// gives [Assets].[InsurerID] = 7 both times.
wxString CLookupEntityNode::GetWhereClause(int forItems) const {
    const wxString column = ItemColumn();
    if (!IsAll())
        return " WHERE " + column + " = " + Decimal(GetID());
    if (forItems == 1)
        return " WHERE " + column + " > 0 AND " + column + " <> " + LinkText(LINK_ID_SENTINEL);
    return " WHERE " + OwnKeyColumn() + " > 0";
}

// Nothing is put between prefix and name, so each prefix has to bring its own separator. An
// insurer named North becomes "All Items with Insurer: North".
wxString CLookupEntityNode::GetTitle() const {
    return IsAll() ? AllTitle() : RowTitlePrefix() + m_name;
}

// IsAll is tested first, so DeleteRow is not reached for an All node from here and can take GetID
// as the key of a record.
bool CLookupEntityNode::DeleteEntry() {
    return !IsAll() && DeleteRow();
}

// ---- Manufacturers ----

CManufacturer::CManufacturer(const CContactSet& row) : CLookupEntityNode(row.m_ID, row.m_Name, 21) {}
// ItemColumn and ItemValue must stand for the same link: the shared WHERE clause asks the database
// through the first, and Matches tests a loaded item through the second. If they differed, a list
// could hold items that Matches rejects. The other classes pair them the same way.
wxString CManufacturer::ItemColumn() const {
    return "[Assets].[CompanyID]";
}
long CManufacturer::ItemValue(const CItemsSet& item) const {
    return item.m_CompanyID;
}
wxString CManufacturer::OwnKeyColumn() const {
    return "[Manufacturers].[CompanyID]";
}
wxString CManufacturer::AllTableName() const {
    return "Manufacturers";
}
wxString CManufacturer::AllFieldList() const {
    return "CompanyID, CompanyName, ContactName, WebSite, SalesEmail, TechSupportEmail, Phone, ContactTitle, "
           "Address, City, Region, PostalCode, Country, Fax, Notes";
}
// Built from the field caption on each call, not stored. With the caption "Maker" the prefix is
// "All Items with Maker: ".
wxString CManufacturer::RowTitlePrefix() const {
    return "All Items with " + nav_sql::FieldCaption(IDS_COMPANY_CAPTION) + ": ";
}
wxString CManufacturer::AllTitle() const {
    return "All " + nav_sql::FieldCaption(IDS_COMPANY_CAPTION);
}
// The decision and the deletion are left to the application's lookups object; without that object
// nothing is deleted. The insurer, customer, employee, vehicle, dealer and group overrides follow
// the same pattern.
bool CManufacturer::DeleteRow() {
    return App() && App()->DeleteManufacturerIfUnused(GetID(), GetName());
}

// ---- Insurers ----

CInsurer::CInsurer(const CContactSet& row) : CLookupEntityNode(row.m_ID, row.m_Name, 23) {}
wxString CInsurer::ItemColumn() const {
    return "[Assets].[InsurerID]";
}
long CInsurer::ItemValue(const CItemsSet& item) const {
    return item.m_InsurerID;
}
wxString CInsurer::OwnKeyColumn() const {
    return "[Insurers].[InsurerID]";
}
wxString CInsurer::AllTableName() const {
    return LoadStringResource(IDS_INSURERS);
}
wxString CInsurer::AllFieldList() const {
    return "InsurerID, InsurerName, ContactName, WebSite, SalesEmail, TechSupportEmail, Phone, ContactTitle, "
           "Address, City, Region, PostalCode, Country, Fax, Notes";
}
wxString CInsurer::RowTitlePrefix() const {
    return "All Items with Insurer: ";
}
wxString CInsurer::AllTitle() const {
    return "All Insurers";
}
bool CInsurer::DeleteRow() {
    return App() && App()->DeleteInsurerIfUnused(GetID(), GetName());
}

// ---- Customers ----

CCustomer::CCustomer(const CContactSet& row) : CLookupEntityNode(row.m_ID, row.m_Name, 22) {}
// An item has two separate links to customers: CustomerID here and AssignedToCustomer in
// CViewAssignedToCustomer. The same customer can therefore select different items in the two
// branches.
wxString CCustomer::ItemColumn() const {
    return "[Assets].[CustomerID]";
}
long CCustomer::ItemValue(const CItemsSet& item) const {
    return item.m_CustomerID;
}
wxString CCustomer::OwnKeyColumn() const {
    return "[Customers].[CustomerID]";
}
wxString CCustomer::AllTableName() const {
    return LoadStringResource(IDS_CUSTOMERS);
}
wxString CCustomer::AllFieldList() const {
    return "CustomerID, CompanyName, CustomerName, WebSite, Email, Email2, Phone, ContactTitle, Address, "
           "City, "
           "Region, PostalCode, Country, Fax, Notes";
}
wxString CCustomer::RowTitlePrefix() const {
    return "All Items with Customer: ";
}
wxString CCustomer::AllTitle() const {
    return "All Customers";
}
bool CCustomer::DeleteRow() {
    return App() && App()->DeleteCustomerIfUnused(GetID(), GetName());
}

// ---- Employees (beneficiaries) ----

CEmployee::CEmployee(const CEmployeesSet& row)
    : CLookupEntityNode(row.m_EmployeeID, CachedLookupRow::FromEmployee(row).name, 42) {}
wxString CEmployee::ItemColumn() const {
    return "[Assets].[AssignedToEmployee]";
}
long CEmployee::ItemValue(const CItemsSet& item) const {
    return item.m_AssignedToEmployee;
}
wxString CEmployee::OwnKeyColumn() const {
    return "[Employees].[EmployeeID]";
}
wxString CEmployee::AllTableName() const {
    return "Employees";
}
wxString CEmployee::AllFieldList() const {
    return "EmployeeNumber, LastName, FirstName, Middle, Title, TitleOf, BirthDate, HireDate, Address, City, "
           "Region, PostalCode, Country, HomePhone, CellPhone, Extension, DirectLine, Notes, Email";
}
// The whole prefix comes from the string table, so a separator before the name has to be part of
// that resource text.
wxString CEmployee::RowTitlePrefix() const {
    return LoadStringResource(IDS_ASSIGNED_TO_BENEFICIARY);
}
wxString CEmployee::AllTitle() const {
    return LoadStringResource(IDS_ALL_BENEFICIARIES);
}
bool CEmployee::DeleteRow() {
    return App() && App()->DeleteEmployeeIfUnused(GetID(), GetName());
}

// ---- Vehicles ----

CVehicle::CVehicle(const CVehicleSet& row)
    : CLookupEntityNode(row.m_VehicleID, CachedLookupRow::FromVehicle(row).name, 49) {}
wxString CVehicle::ItemColumn() const {
    return "[Assets].[AssignedToVehicle]";
}
long CVehicle::ItemValue(const CItemsSet& item) const {
    return item.m_AssignedToVehicle;
}
wxString CVehicle::OwnKeyColumn() const {
    return "[Vehicles].[VehicleID]";
}
wxString CVehicle::AllTableName() const {
    return "Vehicles";
}
wxString CVehicle::AllFieldList() const {
    return "VehicleID, VIN, VehicleMake, VehicleModel, VehicleYear, VehicleColor, VehicleLicenseNumber, "
           "VehicleNotes, TypeStyle, PurchaseOdometer, CurrentOdometer";
}
wxString CVehicle::RowTitlePrefix() const {
    return "All Items assigned to Vehicle: ";
}
wxString CVehicle::AllTitle() const {
    return "All Vehicles";
}
// GetName is the text that CachedLookupRow made from the vehicle's row in the constructor, the
// same one its tree child shows.
bool CVehicle::DeleteRow() {
    return App() && App()->DeleteVehicleIfUnused(GetID(), GetName());
}

// ---- Dealers ----

CDealer::CDealer(const CContactSet& row) : CLookupEntityNode(row.m_ID, row.m_Name, 20) {}
wxString CDealer::ItemColumn() const {
    return "[Assets].[DealerId]";
}
long CDealer::ItemValue(const CItemsSet& item) const {
    return item.m_DealerId;
}
wxString CDealer::OwnKeyColumn() const {
    return "[Dealers].[DealerId]";
}
wxString CDealer::AllTableName() const {
    return "Dealers";
}
wxString CDealer::AllFieldList() const {
    return "DealerId, DealerName, WebSite, SalesEmail, TechSupportEmail, Phone, ContactName, ContactTitle, "
           "Address, City, Region, PostalCode, Country, Fax, Notes";
}
wxString CDealer::RowTitlePrefix() const {
    return "All Items with Dealer: ";
}
wxString CDealer::AllTitle() const {
    return "All Dealers";
}
bool CDealer::DeleteRow() {
    return App() && App()->DeleteDealerIfUnused(GetID(), GetName());
}

// ---- Customers items are assigned to ----

CViewAssignedToCustomer::CViewAssignedToCustomer(const CContactSet& row)
    : CLookupEntityNode(row.m_ID, row.m_Name, kRowKind) {}
wxString CViewAssignedToCustomer::ItemColumn() const {
    return "[Assets].[AssignedToCustomer]";
}
long CViewAssignedToCustomer::ItemValue(const CItemsSet& item) const {
    return item.m_AssignedToCustomer;
}
// The All node of this class lists items, as its field list shows, so its key filter runs on the
// Assets column as well. Both forms of the shared clause then ask for a positive link, and only
// `forItems` 1 also leaves out the sentinel.
wxString CViewAssignedToCustomer::OwnKeyColumn() const {
    return ItemColumn();
}
wxString CViewAssignedToCustomer::AllTableName() const {
    return GetTitle();
}
wxString CViewAssignedToCustomer::AllFieldList() const {
    return ITEM_FIELD_LIST;
}
wxString CViewAssignedToCustomer::RowTitlePrefix() const {
    return "All Items assigned to Customer: ";
}
wxString CViewAssignedToCustomer::AllTitle() const {
    return "All Customers";
}
// Always refuses: this node stands for an assignment, and a customer's record is deleted through
// CCustomer.
bool CViewAssignedToCustomer::DeleteRow() {
    return false;
}

// ---- Groups ----

CSet::CSet(const CSetsSet& row) : CLookupEntityNode(row.m_NameId, row.m_Name, 28) {}

// The All form filters the groups table whatever the argument is and ends the statement with a
// semicolon, so no text may follow it. The row form looks in all three columns: for group 12, an
// item with SetId 4 and SetId3 12 is found. It must name the same columns as RowFromCondition.
wxString CSet::GetWhereClause(int) const {
    if (IsAll())
        return " WHERE [Sets].[NameId] > 0;";
    const wxString id = Decimal(GetID());
    return " WHERE ([Assets].[SetId] = " + id + " OR [Assets].[SetId2] = " + id +
           " OR [Assets].[SetId3] = " + id + ") ";
}

// The parentheses are needed because GetFromClause appends the location exclusions. AND binds
// tighter than OR, so without them the exclusions would apply to the SetId3 test alone.
wxString CSet::RowFromCondition() const {
    const wxString id = Decimal(GetID());
    return " WHERE ([Assets].[SetId] = " + id + " OR [Assets].[SetId2] = " + id +
           " OR [Assets].[SetId3] = " + id + ")";
}

wxString CSet::ItemColumn() const {
    return "[Assets].[SetId]";
}
long CSet::ItemValue(const CItemsSet& item) const {
    return item.m_SetId;
}
wxString CSet::OwnKeyColumn() const {
    return "[Sets].[NameId]";
}
wxString CSet::AllTableName() const {
    return "Sets";
}
wxString CSet::AllFieldList() const {
    return "NameId, Name, Description";
}
wxString CSet::RowTitlePrefix() const {
    return "All Items with Group: ";
}
wxString CSet::AllTitle() const {
    return "All Groups";
}
// The application's checked delete counts all three group columns and asks first: a group
// that items name only as their second or third group is not deleted under them.
bool CSet::DeleteRow() {
    return App() && App()->DeleteSetIfUnused(GetID(), GetName());
}

// ---- Disposal methods ----

CDisposalMethod::CDisposalMethod()
    : CLookupEntityNode(NODE_ID_ALL, LoadStringResource(IDS_DISPOSAL_METHODS), kKind) {}

CDisposalMethod::CDisposalMethod(const wxString& name, long id) : CLookupEntityNode(id, name, kKind) {
    // The base constructor gives a record node kRowKind, so the kind is set again here; disposal
    // methods carry kKind both for the All node and for single records.
    m_kind = kKind;
}

// The argument makes no difference, because the All node also lists items and both forms filter
// Assets. With ID 3 the clause is [Assets].[DisposalMethod] = 3, for All it is any value above 0.
wxString CDisposalMethod::GetWhereClause(int) const {
    if (IsAll())
        return " WHERE [Assets].[DisposalMethod] > 0";
    return " WHERE [Assets].[DisposalMethod] = " + Decimal(GetID());
}

wxString CDisposalMethod::RowFromCondition() const {
    return " WHERE ([Assets].[DisposalMethod] = " + Decimal(GetID()) + ")";
}

wxString CDisposalMethod::ItemColumn() const {
    return "[Assets].[DisposalMethod]";
}
long CDisposalMethod::ItemValue(const CItemsSet& item) const {
    return item.m_DisposalMethod;
}
wxString CDisposalMethod::OwnKeyColumn() const {
    return ItemColumn();
}
wxString CDisposalMethod::AllTableName() const {
    return "DisposalMethods";
}
wxString CDisposalMethod::AllFieldList() const {
    return ITEM_FIELD_LIST;
}
wxString CDisposalMethod::RowTitlePrefix() const {
    return "All Items with Disposal Method: ";
}
wxString CDisposalMethod::AllTitle() const {
    return "All Items with a Disposal Method";
}

// Works in a fixed order: count the references, ask the user, delete. A method still in use is
// refused before the question, so nobody confirms a deletion that will not take place.
bool CDisposalMethod::DeleteRow() {
    // Each part is found on its own: an object that lacks one (or is being taken down) deletes
    // nothing.
    CDataFileApp* dataFile = AfxGetDataFileApp();
    CItemApp* items = AfxGetItemApp();
    if (!App() || !dataFile || !items)
        return false;
    const wxString id = Decimal(GetID());
    long count = 0;
    // A failed count has to end the deletion here: `count` would still be 0 and the method would
    // pass for unused.
    if (!db::RunReported([&] {
            CDaoRecordset rs(dataFile->GetDatabase());
            // Counts over all of Assets without a location condition. An item in the deleted-items
            // location therefore still blocks the deletion, although the row node's FROM clause
            // leaves that item out.
            rs.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [Assets] WHERE [DisposalMethod] = " + id + ";",
                    dbSeeChanges);
            count = rs.IsEOF() ? 0 : rs.GetFieldValue(0).AsLong();
            rs.Close();
        }))
        return false;
    if (count > 0) {
        AfxMessageBox(wxString::Format("%s cannot be deleted as it is referenced by %ld Asset record(s)",
                                       GetName(), count),
                      MB_OK);
        return false;
    }
    if (!items->ConfirmDelete(GetName()))
        return false;
    // A failure in the statement is reported and answers false, just like a refusal or a declined
    // question, so the caller cannot tell them apart by the result.
    return db::RunReported([&] {
        lookup_support::RunStatement(dataFile->GetDatabase(),
                                     "DELETE * FROM [DisposalMethods] WHERE [DisposalMethodID] = " + id +
                                         ";");
    });
}

// The number comes from the record set class of the same table, so node and list share one
// definition. The overrides below do the same for their tables.
int CManufacturer::GetListKind() const {
    return CManufacturersSet::kListKind;
}
int CInsurer::GetListKind() const {
    return CInsurersSet::kListKind;
}
int CCustomer::GetListKind() const {
    return CCustomersSet::kListKind;
}
int CEmployee::GetListKind() const {
    return CEmployeesSet::kListKind;
}
int CDealer::GetListKind() const {
    return CDealersSet::kListKind;
}
