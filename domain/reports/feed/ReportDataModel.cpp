// The data model of list projects: declared on every list job before a print, the designer,
// the new-report wizard and the quick report. Row variables get samples here; the row
// definers replace them record by record under the same names.
#include "core/app/FieldName.h"
#include "records/lookups/CompanySet.h"
#include "records/lookups/LookupApp.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ReportFeed.h"

#include "data/datafile/DataFileApp.h"
#include "platform/ado/AdoException.h"
#include "platform/ado/AdoRecordset.h"
#include "platform/reportlib/ReportJobCalls.h"
#include "platform/ui/StringTable.h"

#include <iterator>
#include <wx/log.h>

using namespace reportlib;

namespace feed {

namespace {

// The declaring calls on one job, with the samples' common forms.
class Declarer {
public:
    explicit Declarer(int job) : job(job) {}

    void Variable(const wxString& name, const wxString& sample = {}) {
        ReportJobPutVariable(job, name, sample);
    }
    void Typed(const wxString& name, const wxString& sample, std::uint32_t type) {
        ReportJobPutTypedVariable(job, name, sample, type, 0);
    }
    void Variables(std::initializer_list<const char*> names, const wxString& sample = {}) {
        for (const char* name : names)
            Variable(name, sample);
    }
    void TypedAll(std::initializer_list<const char*> names, const wxString& sample, std::uint32_t type) {
        for (const char* name : names)
            Typed(name, sample, type);
    }
    void Sort(const wxString& id, const wxString& text) { ReportJobPutSortOrder(job, id, text); }
    void Sort(const wxString& id) { Sort(id, id); }
    void TableSort(const wxString& table, const wxString& id, const wxString& text) {
        ReportJobPutTableSortOrder(job, table, id, text);
    }
    void TableSort(const wxString& table, const wxString& id) { TableSort(table, id, id); }

    const int job;
};

void DeclareTablesAndRelations(Declarer& d) {
    const int job = d.job;
    ReportJobPutTableWithOptions(job, "Asset", {}, 1);
    ReportJobPutTableWithOptions(job, "NotebookItem", {}, 1);
    ReportJobPutTableWithOptions(job, "Attachment", {}, 1);
    ReportJobPutTableWithOptions(job, "Dealer", {}, 1);
    ReportJobPutTableWithOptions(job, "Vehicle", {}, 1);
    ReportJobPutTable(job, "Room", {});
    ReportJobPutTableWithOptions(job, "Beneficiary", {}, 1);
    for (const char* table : {"Manufacturer", "Insurer", "Location", "Category"})
        ReportJobPutTable(job, table, {});

    struct Relation {
        const char *id, *parent, *child;
    };
    static const Relation relations[] = {
        {"Asset2Attachments", "Asset", "Attachment"},
        {"Asset2NotebookItems", "Asset", "NotebookItem"},
        {"Vehicle2NotebookItems", "Vehicle", "NotebookItem"},
        {"Vehicle2Asset", "Vehicle", "Asset"},
        {"Category2NotebookItems", "Category", "NotebookItem"},
        {"Location2NotebookItems", "Location", "NotebookItem"},
        {"Location2Rooms", "Location", "Room"},
        {"NotebookItems2Asset", "NotebookItem", "Asset"},
        {"Beneficiary2Assets", "Beneficiary", "Asset"},
        {"Dealers2Assets", "Dealer", "Asset"},
        {"Assets2Assets", "Asset", "Asset"},
        {"Manufacturer2Assets", "Manufacturer", "Asset"},
        {"Insurer2Assets", "Insurer", "Asset"},
    };
    for (const Relation& r : relations)
        ReportJobPutRelation(job, r.child, r.parent, r.id, {});
}

// The company record's first row (in table order) through a report connection; empty texts when
// the table has no row or cannot be read.
CCompanyInfo CompanyRowOf(CADODatabase& connection) {
    CCompanyInfo company;
    try {
        CADORecordset set(&connection);
        set.Open(connection.GetActiveConnection(),
                 "SELECT [CompanyName], [Address1], [Address2], [City], [Region], [PostalCode], [Country], "
                 "[Phone], [Fax], [Email], [LogoPath] FROM [CompanyInfo]",
                 CADORecordset::openQuery);
        if (!set.IsEOF()) {
            wxString* const texts[] = {&company.m_CompanyName, &company.m_Address1, &company.m_Address2,
                                       &company.m_City,        &company.m_Region,   &company.m_PostalCode,
                                       &company.m_Country,     &company.m_Phone,    &company.m_Fax,
                                       &company.m_Email,       &company.m_LogoPath};
            for (int i = 0; i < int(std::size(texts)); ++i)
                set.GetTextByIndex(i, *texts[i]);
        }
        set.Close();
    } catch (const CADOException& e) {
        wxLogTrace("stowly-reports", "The company record cannot be read: %s", e.FormatError());
        company = CCompanyInfo();
    }
    return company;
}

void DeclareJobFields(int job, const wxString* title, bool useReportDates, const ReportPeriod& period,
                      CADODatabase* connection) {
    ReportJobResetFields(job);
    ReportJobPutField(job, "Trovella_Report_Title", title ? *title : wxString("Trovella Report Title"));
    const auto reportDate = [&](const COleDateTime& date) {
        return useReportDates && date.GetStatus() != COleDateTime::null ? date.Format("%Y%m%d") : wxString();
    };
    ReportJobPutTypedField(job, "Start_Date", reportDate(period.start), type::kDate, 0);
    ReportJobPutTypedField(job, "End_Date", reportDate(period.end), type::kDate, 0);
    CCompanyInfo c;
    if (connection) {
        c = CompanyRowOf(*connection);
    } else if (CLookupApp* app = AfxGetLookupApp()) {
        c = *app->GetCompanyInfo();
    }
    ReportJobPutField(job, "Company_Name", c.m_CompanyName);
    ReportJobPutField(job, "Company_Address1", c.m_Address1);
    ReportJobPutField(job, "Company_Address2", c.m_Address2);
    ReportJobPutField(job, "Company_City", c.m_City);
    ReportJobPutField(job, "Company_State_Province", c.m_Region);
    ReportJobPutField(job, "Company_Zip_Postal", c.m_PostalCode);
    ReportJobPutField(job, "Company_Country", c.m_Country);
    ReportJobPutField(job, "Company_Phone", c.m_Phone);
    ReportJobPutField(job, "Company_Fax", c.m_Fax);
    ReportJobPutField(job, "Company_Email", c.m_Email);
    ReportJobPutTypedField(job, "Company_Logo", c.m_LogoPath, type::kPicture, 0);
}

void DeclareGeneralSortOrders(Declarer& d, const CaptionNames& n) {
    const wxString warranty = n.DeclaredWarranty();
    for (const char* id :
         {"Asset.AssetNum", "Asset.AssignedTo", "Asset.AssignedToBeneficiary", "Asset.AssignedToVehicle"})
        d.Sort(id);
    d.Sort("Asset.Location", n.location);
    if (n.location != "Asset.Location")
        d.Sort(n.location);
    for (const char* id :
         {"Asset.Dealer", "Asset.Insurer", "Asset.Section", "Asset.CreatedBy", "Asset.BrandName",
          "Asset.Category", "Asset.Author", "Asset.Description", "Asset.Manufacturer"})
        d.Sort(id);
    if (n.company != "Asset.Manufacturer")
        d.Sort(n.company);
    d.Sort("Asset.DatePurchased ASC", "Asset.DatePurchased [+]");
    d.Sort("Asset.DatePurchased DESC", "Asset.DatePurchased [-]");
    d.Sort("Asset.DateSold ASC", "Asset.DateSold [+]");
    d.Sort("Asset.DateSold DESC", "Asset.DateSold [-]");
    for (const char* id : {"Asset.Quantity", "Asset.AccountCode", "Asset.Invoice"})
        d.Sort(id);
    d.Sort(n.status);
    d.Sort(n.section);
    d.Sort(warranty + " (Descending)", warranty + " [-]");
    d.Sort(warranty, warranty + " [+]");
    d.Sort("Asset.SerialNum");
    d.Sort("Asset.LeaseBegin DESC", "Asset.LeaseBegin [-]");
    d.Sort("Asset.LeaseBegin ASC", "Asset.LeaseBegin [+]");
    d.Sort("Asset.LeaseEnd DESC", "Asset.LeaseEnd [-]");
    d.Sort("Asset.LeaseEnd ASC", "Asset.LeaseEnd [+]");
    for (const char* id : {"Category.Name", "Location.Name", "Room.Name"})
        d.Sort(id);
}

// The fourteen text variables of a firm: manufacturers, insurers and dealers.
void DeclareFirm(Declarer& d, const wxString& table) {
    static const char* const fields[][2] = {
        {"Name", "Name"},
        {"WebSite", "Web-Site"},
        {"SalesEmail", "Sales Email"},
        {"SupportEmail", "Support Email"},
        {"Phone", "Phone"},
        {"ContactName", "Contact Name"},
        {"ContactTitle", "Contact Title"},
        {"Address", "Address"},
        {"City", "City"},
        {"Region", "Region"},
        {"PostalCode", "Postal Code"},
        {"Country", "Country"},
        {"Fax", "Fax"},
        {"Notes", "Notes"},
    };
    for (const auto& field : fields)
        d.Variable(table + "." + field[0], field[1]);
}

void DeclarePictures(Declarer& d, const wxString& table, int count) {
    for (int n = 1; n <= count; ++n)
        d.Typed(wxString::Format("%s.Image%d", table, n), {}, type::kPicture);
}

void DeclareVariables(Declarer& d, const CaptionNames& n, const wxString& today) {
    // 1-3: item amounts, insurance dates, record keeping.
    d.TypedAll({"Asset.BaseCost", "Asset.Profit", "Asset.ProfitPct", "Asset.ReplacementCost",
                "Asset.SellingPrice", "Asset.AskingPrice", "Asset.TotalCost", "Asset.Value"},
               {}, type::kNumber);
    d.Typed("Asset.Quantity", {}, type::kCount);
    // The depreciation of the period the depreciation report chose, so that its projects can
    // name it.
    d.TypedAll({"Asset.DepCurrentDepreciation", "Asset.DepAccumulatedDepreciation", "Asset.DepCarryingValue"},
               {}, type::kNumber);
    d.TypedAll({"Asset.InsuranceExpires", "Asset.ValuationDate"}, today, type::kDate);
    d.Variable("Asset.CreatedBy", "Created By");
    d.Variable("Asset.AppraisedBy", "Appraised By");

    // 4-5: notebook entries and attachments.
    const wxString description = LoadStringResource(349);
    d.Typed("NotebookItem.Cost", "100", type::kNumber);
    d.Typed("NotebookItem.ItemDate", today, type::kDateSample);
    d.TypedAll({"NotebookItem.DueDate", "NotebookItem.InvoiceDate", "NotebookItem.CompletionDate"}, today,
               type::kDate);
    d.TypedAll(
        {"NotebookItem.ParentIsAsset", "NotebookItem.ParentIsVehicle", "NotebookItem.ParentIsLocation"}, "F",
        type::kBoolean);
    d.Variable("NotebookItem.Type", "Type");
    d.Variable("NotebookItem.Quantity", "Qty");
    d.Variable("NotebookItem.Odometer", "Odometer");
    d.Variable("NotebookItem.AssignedTo", "Assigned To");
    d.Variable("NotebookItem.Description", description);
    d.Variable("NotebookItem.User", "User");
    d.Variable("NotebookItem.Invoice", "Invoice");
    d.Variable("NotebookItem.Vendor", "Vendor");
    d.Variable("Attachment.Description", description);
    d.Variable("Attachment.Notes", "Notes");
    d.Variable("Attachment.Path", "Path");

    // 6-7: locations and categories.
    d.Variables({"Location.Name", "Location.Number", "Location.Barcode", "Location.Comments"});
    d.Typed("Location.GetNumImages", "0", type::kCount);
    d.Typed("Location.IsRegularLocation", "T", type::kBoolean);
    d.TypedAll({"Location.HasNotebookItems", "Location.HasExpenses", "Location.HasMaintenance",
                "Location.HasRenovations"},
               "F", type::kBoolean);
    d.Typed("Category.GetNumImages", "0", type::kCount);
    d.TypedAll({"Category.HasNotebookItems", "Category.HasExpenses", "Category.HasMaintenance",
                "Category.HasRenovations"},
               "F", type::kBoolean);
    d.Variable("Category.Name", "Name");
    d.Variable("Category.Number", "Number");
    d.Variable("Category.Comments", "Comments");

    // 8-10: manufacturers, insurers, customers, vehicles, then dealers.
    DeclareFirm(d, "Manufacturer");
    DeclareFirm(d, "Insurer");
    static const char* const customer[][2] = {
        {"Customer.Name", "Name"},
        {"Customer.WebSite", "Web-Site"},
        {"Customer.Email", "Email"},
        {"Customer.Email2", "Email 2"},
        {"Customer.Phone", "Phone"},
        {"Customer.ContactName", "Contact Name"},
        {"Customer.ContactTitle", "Contact Title"},
        {"Customer.Address", "Address"},
        {"Customer.City", "City"},
        {"Customer.Region", "Region"},
        {"Customer.PostalCode", "Postal Code"},
        {"Customer.Country", "Country"},
        {"Customer.Fax", "Fax"},
        {"Customer.Notes", "Notes"},
    };
    for (const auto& field : customer)
        d.Variable(field[0], field[1]);
    d.Variable("Vehicle.Title", "Title");
    d.Typed("Vehicle.Year", "0", type::kCount);
    d.Variable("Vehicle.Make", "Make");
    d.Variable("Vehicle.Model", "Model");
    d.Variable("Vehicle.Notes", "Notes");
    d.Variable("Vehicle.VIN", "VIN");
    d.Variable("Vehicle.Color", "Color");
    d.Variable("Vehicle.LicenseNumber");
    d.Variable("Vehicle.Type", "Type");
    d.Variable("Vehicle.PurchaseDate", "Purchase Date");
    d.Typed("Vehicle.PurchaseCost", {}, type::kNumber);
    d.Variable("Vehicle.Vendor", "Vendor");
    d.Variables({"Vehicle.Insurer", "Vehicle.Location"});
    d.Typed("Vehicle.GetNumImages", "0", type::kCount);
    d.TypedAll({"Vehicle.PurchaseOdometer", "Vehicle.CurrentOdometer"}, kNullText, type::kCount);
    d.TypedAll(
        {"Vehicle.HasNotebookItems", "Vehicle.HasExpenses", "Vehicle.HasMaintenance", "Vehicle.HasAssets"},
        "F", type::kBoolean);
    DeclareFirm(d, "Dealer");

    // 11-13: pictures, rooms, beneficiaries.
    DeclarePictures(d, "Dealer", 4);
    DeclarePictures(d, "Insurer", 4);
    DeclarePictures(d, "Manufacturer", 4);
    for (int i = 1; i <= 16; ++i)
        for (const char* table : {"Location", "Category", "Vehicle"})
            d.Typed(wxString::Format("%s.Image%d", table, i), {}, type::kPicture);
    d.Variable("Room.Name");
    d.Typed("Room.GetNumImages", "0", type::kCount);
    d.TypedAll({"Room.HasNotebookItems", "Room.HasExpenses", "Room.HasMaintenance"}, "F", type::kBoolean);
    DeclarePictures(d, "Room", 16);
    static const char* const beneficiary[][2] = {
        {"Beneficiary.LastName", "Last Name"},   {"Beneficiary.FirstName", "First Name"},
        {"Beneficiary.Middle", "Middle"},        {"Beneficiary.Title", "Title"},
        {"Beneficiary.TitleOf", "Title Of"},     {"Beneficiary.Email", "Email"},
        {"Beneficiary.HomePhone", "Home Phone"}, {"Beneficiary.CellPhone", "Cell Phone"},
        {"Beneficiary.Extension", "Ext."},       {"Beneficiary.DirectLine", "Direct Line"},
        {"Beneficiary.Notes", "Notes"},          {"Beneficiary.Department", "Department"},
        {"Beneficiary.Address", "Address"},      {"Beneficiary.City", "City"},
        {"Beneficiary.Region", "Region"},        {"Beneficiary.PostalCode", "Zip/Postal Code"},
    };
    for (const auto& field : beneficiary)
        d.Variable(field[0], field[1]);
    d.Typed("Beneficiary.HasAssets", "F", type::kBoolean);
    DeclarePictures(d, "Beneficiary", 4);

    // 14: item texts.
    d.Variables({"Asset.InvoiceNum", "Asset.SoldTo", "Asset.Policy", "Asset.Location"});
    if (n.location != "Asset.Location")
        d.Variable(n.location);
    d.Variables({"Asset.Dealer", "Asset.Category", "Asset.Insurer", "Asset.Room"});
    if (n.room != "Asset.Room")
        d.Variable(n.room);
    d.Variable("Asset.Manufacturer");
    if (n.company != "Asset.Manufacturer")
        d.Variable(n.company);
    d.Variables({"Asset.Condition", "Asset.AssignedTo", "Asset.AssignedToVehicle",
                 "Asset.AssignedToBeneficiary", "Asset.AccountCode", "Asset.SerialNum", "Asset.Comments",
                 "Asset.UserFieldsData", "Asset.AssetNum", "Asset.BarCode"});

    // 15: barcodes.
    struct Barcode {
        const char* name;
        int symbology;
        const char* sample;
    };
    static const Barcode barcodes[] = {
        {"Asset.Barcode_EAN13", 0x00, "44|44444|44444"},
        {"Asset.Barcode_EAN13P2", 0x00, "44|44444|44444|44"},
        {"Asset.Barcode_EAN13P5", 0x00, "44|44444|44444|44444"},
        {"Asset.Barcode_EAN128", 0x0C, "EAN128ean1288"},
        {"Asset.BarCode_128", 0x0D, "Code 128"},
        {"Asset.AssetNumber_128", 0x0D, "Code 128"},
        {"Asset.AssetNumber_3OF9", 0x04, "*TEST*"},
        {"Asset.SerialNumber_128", 0x0D, "Code 128"},
        {"Asset.Barcode_Codabar", 0x0B, "A123456A"},
        {"Asset.Barcode_UPCA", 0x02, "44|44444"},
        {"Asset.Barcode_UPCE", 0x03, "4|44444|44444"},
        {"Asset.Barcode_3OF9", 0x04, "*TEST*"},
        {"Asset.Barcode_25IND", 0x05, "44444"},
        {"Asset.Barcode_25IL", 0x06, "444444"},
        {"Asset.Barcode_25MAT", 0x08, "44444"},
        {"Asset.Barcode_25DL", 0x07, "44444"},
        {"Asset.Barcode_FIM", 0x0A, "A"},
        {"Asset.Barcode_CODE39", 0x1A, "1234567890"},
        {"Asset.Barcode_CODE39_CRC43", 0x1B, "1234567890"},
        {"Asset.Barcode_CODE39_EXT", 0x1D, "CODE39EXT"},
        {"Asset.Barcode_LLXSTART", 0x40, "12345"},
        {"Asset.Barcode_AZTEC", 0x45, "AZTEC"},
        {"Asset.Barcode_EAN8", 0x01, "44|44444"},
        {"Asset.Barcode_CODE93", 0x11, "1234567890"},
        {"Asset.Barcode_MSI", 0x12, "1234567890"},
        {"Asset.Barcode_CODE11", 0x13, "1234567890"},
        {"Asset.Barcode_MSI_10_CD", 0x14, "1234567890"},
        {"Asset.Barcode_MSI_10_10", 0x15, "1234567890"},
        {"Asset.Barcode_MSI_11_10", 0x16, "1234567890"},
        {"Asset.Barcode_MSI_PLAIN", 0x17, "1234567890"},
        {"Asset.Barcode_PDF417", 0x40, "1234567890"},
        {"Asset.Barcode_DATAMATRIX", 0x44, "44444444444"},
        {"Asset.Barcode_QRCODE", 0x46, "44444444444"},
        {"Asset.Barcode_EAN14", 0x18, "12345678901234"},
        {"Asset.Barcode_UCC14", 0x19, "12345678901234"},
        {"Asset.Barcode_ISBN", 0x22, "1234567890123"},
    };
    for (const Barcode& b : barcodes)
        d.Typed(b.name, b.sample, BarcodeType(b.symbology));

    // 16: the fields the user named, by their kind.
    CDataFileApp* app = AfxGetDataFileApp();
    if (app) {
        for (const CFieldName& entry : app->GetFieldCaptionList()) {
            const wxString name = "Asset." + entry.m_strNewFieldName;
            switch (entry.m_FieldType) {
            case 1:
                d.Variable(name);
                break;
            case 2:
                d.Typed(name, today, type::kDate);
                break;
            case 3:
                d.Typed(name, {}, type::kNumber);
                break;
            case 4:
                d.Typed(name, {}, type::kBoolean);
                break;
            default:
                break;
            }
            if (!entry.m_strNewFieldName.empty())
                d.TableSort("Asset", name);
        }
    }

    // 17: fields with user captions, each beside its fixed twin.
    const auto withTwin = [&](const char* fixed, const wxString& named, std::uint32_t typeCode) {
        if (typeCode == 0) {
            d.Variable(fixed);
            if (named != fixed)
                d.Variable(named);
        } else {
            d.Typed(fixed, {}, typeCode);
            if (named != fixed)
                d.Typed(named, {}, typeCode);
        }
    };
    d.Variable(n.userField[0]);
    d.Variable(n.userField[1]);
    withTwin("Asset.Year", n.year, 0);
    withTwin("Asset.Made Of", n.madeOf, 0);
    withTwin("Asset.Tax1", n.tax1, type::kNumber);
    withTwin("Asset.Tax2", n.tax2, type::kNumber);
    withTwin("Asset.Color", n.color, 0);
    d.Variable(n.numberMade);
    withTwin("Asset.Shape", n.shape, 0);
    withTwin("Asset.Size", n.size, 0);
    withTwin("Asset.Section", n.section, 0);

    // 18-22: more item texts, HTML, flags, dates, pictures.
    d.Variables({"Asset.LeaseDesc", "Asset.Author"});
    withTwin("Asset.Status", n.status, 0);
    d.Variables({"Asset.Invoice", "Asset.WarrantyType", "Asset.ModelNum", "Asset.BrandName",
                 "Asset.Description", "Asset.Set1", "Asset.Set2", "Asset.Set3"});
    for (int i = 1; i <= 16; ++i)
        d.Variable(wxString::Format("Asset.Image%dCaption", i));
    d.Typed("Asset.ItemDetail", "<html><body>Item Detail</body></html>", type::kHtml);
    d.Typed("Asset.NotebookItemsTable", "<html><body>Notebook Items Table</body></html>", type::kHtml);
    // The item rows fill the purchase information under "Asset.PurchasingInfoTable"; both
    // names are offered, so that projects made with either one print it.
    d.Typed("Asset.PurchaseInfoTable", "<html><body>Purchasing Info Table</body></html>", type::kHtml);
    d.Typed("Asset.PurchasingInfoTable", "<html><body>Purchasing Info Table</body></html>", type::kHtml);
    d.Typed("Asset.SaleInfoTable", "<html><body>Sale Info Table</body></html>", type::kHtml);
    d.TypedAll({"Asset.Taxable", "Asset.TrackStatus", "Asset.TrackLocation", "Asset.Insured"}, "F",
               type::kBoolean);
    d.Typed("Asset.GetNumImages", "0", type::kCount);
    d.TypedAll({"Asset.HasAttachments",
                "Asset.HasNotebookItems",
                "Asset.HasNotebookItemsDueDate",
                "Asset.HasNotebookItemsInvoiceDate",
                "Asset.HasNotebookItemsCompletionDate",
                "Asset.HasSoftwareLicense",
                "Asset.HasMaintenance",
                "Asset.HasMaintenanceInvoiceDate",
                "Asset.HasMaintenanceCompletionDate",
                "Asset.HasMaintenanceDueDate",
                "Asset.HasExpenses",
                "Asset.HasExpensesInvoiceDate",
                "Asset.HasExpensesCompletionDate",
                "Asset.HasExpensesDueDate",
                "Asset.HasReminders",
                "Asset.HasBeenCompleted",
                "Asset.HasWarranty",
                "Asset.HasLease",
                "Asset.HasInsurance",
                "Asset.HasImage",
                "Asset.HasUserFields"},
               "F", type::kBoolean);
    d.TypedAll({"Asset.DatePurchased", "Asset.DateSold"}, today, type::kDate);
    d.Typed(n.DeclaredWarranty(), today, type::kDate);
    d.TypedAll({"Asset.LeaseBegin", "Asset.LeaseEnd"}, today, type::kDate);
    // The check-out receipt prints the due date.
    d.Typed("Asset.CheckOutDueDate", today, type::kDate);
    d.Typed("Asset.Checkbox", {}, type::kPicture);
    DeclarePictures(d, "Asset", 16);
}

void DeclareTableSortOrders(Declarer& d, const CaptionNames& n) {
    const wxString warranty = n.DeclaredWarranty();
    for (const char* id : {"Asset.SerialNum", "Asset.AssignedTo", "Asset.AssignedToVehicle",
                           "Asset.AssignedToBeneficiary", "Asset.AssetNum", "Asset.Section",
                           "Asset.CreatedBy", "Asset.BrandName", "Asset.Quantity", "Asset.Description"})
        d.TableSort("Asset", id);
    d.TableSort("Asset", n.location, "Asset.Location");
    if (n.location != "Asset.Location")
        d.TableSort("Asset", n.location);
    for (const char* id : {"Asset.Dealer", "Asset.Insurer", "Asset.Category", "Asset.AccountCode",
                           "Asset.Invoice", "Asset.Author"})
        d.TableSort("Asset", id);
    if (n.room != "Asset.Room")
        d.TableSort("Asset", n.room);
    d.TableSort("Asset", "Asset.Room", n.room);
    d.TableSort("Asset", "Asset.Location > Room");
    const wxString locationRoom = n.location + " > " + n.room;
    if (locationRoom != "Asset.Location > Room")
        d.TableSort("Asset", locationRoom);
    if (n.company != "Asset.Manufacturer")
        d.TableSort("Asset", n.company);
    d.TableSort("Asset", "Asset.Manufacturer", n.company);
    d.TableSort("Asset", "Asset.DatePurchased ASC", "Asset.DatePurchased [+]");
    d.TableSort("Asset", "Asset.DatePurchased DESC", "Asset.DatePurchased [-]");
    d.TableSort("Asset", "Asset.DateSold ASC", "Asset.DateSold [+]");
    d.TableSort("Asset", "Asset.DateSold DESC", "Asset.DateSold [-]");
    d.TableSort("Asset", warranty + " DESC", warranty + " [-]");
    d.TableSort("Asset", warranty + " ASC", warranty + " [+]");
    for (const wxString* id : {&n.tax1, &n.tax2, &n.userField[0], &n.userField[1], &n.year, &n.madeOf,
                               &n.size, &n.shape, &n.color, &n.numberMade, &n.status})
        d.TableSort("Asset", *id);
    d.TableSort("Asset", "Asset.LeaseBegin DESC", "Asset.LeaseBegin [-]");
    d.TableSort("Asset", "Asset.LeaseBegin ASC", "Asset.LeaseBegin [+]");
    d.TableSort("Asset", "Asset.LeaseEnd DESC", "Asset.LeaseEnd [-]");
    d.TableSort("Asset", "Asset.LeaseEnd ASC", "Asset.LeaseEnd [+]");
    d.TableSort("Asset", "Asset.TotalCost");
    d.TableSort("Asset", "Asset.Value");
    d.TableSort("Manufacturer", "Manufacturer.Name");
    d.TableSort("Manufacturer", "Manufacturer.Country");
    d.TableSort("Insurer", "Insurer.Name");
    d.TableSort("Insurer", "Insurer.Country");
    for (const char* id : {"Vehicle.Year", "Vehicle.Make", "Vehicle.Title", "Vehicle.Location"})
        d.TableSort("Vehicle", id);
    d.TableSort("Dealer", "Dealer.Name");
    d.TableSort("Dealer", "Dealer.Country");
    d.TableSort("Beneficiary", "Beneficiary.LastName");
    d.TableSort("Beneficiary", "Beneficiary.FirstName");
    d.TableSort("NotebookItem", "NotebookItem.Type");
    d.TableSort("NotebookItem", "NotebookItem.Cost");
    for (const char* column : {"ItemDate", "DueDate", "InvoiceDate", "CompletionDate"}) {
        const wxString id = wxString("NotebookItem.") + column;
        d.TableSort("NotebookItem", id + " DESC", id + " [-]");
        d.TableSort("NotebookItem", id + " ASC", id + " [+]");
    }
    d.TableSort("Attachment", "Attachment.Description");
    d.TableSort("Category", "Category.Name");
    d.TableSort("Location", "Location.Name");
}

} // namespace

void DefineReportDataModel(int job, const wxString* title, bool useReportDates, const ReportPeriod& period,
                           CADODatabase* connection) {
    const wxString today = TodayDigits();
    const CaptionNames names = CaptionNames::Build();
    Declarer d(job);
    DeclareTablesAndRelations(d);
    DeclareJobFields(job, title, useReportDates, period, connection);
    ReportJobResetVariables(job);
    ReportJobResetSortOrders(job);
    DeclareGeneralSortOrders(d, names);
    DeclareVariables(d, names, today);
    DeclareTableSortOrders(d, names);
}

int CountUsedReportIdentifiers(int job, int& assetCount, int& attachmentCount, int& notebookCount,
                               int& depreciationCount) {
    constexpr std::uint32_t kMask = 0x7FFF0000;
    wchar_t name[512];
    wchar_t second[512];
    for (int handle = ReportJobFirstIdentifier(job, kMask); handle > 0;
         handle = ReportJobNextIdentifier(job, handle, kMask)) {
        name[0] = 0;
        ReportJobIdentifierText(job, handle, name, 512, second, 512);
        const wxString text(name);
        if (text.Contains("Attachment."))
            ++attachmentCount;
        else if (text.Contains("Depreciation."))
            ++depreciationCount;
        // The notebook table is named "NotebookItem", so its identifiers read "NotebookItem.".
        else if (text.Contains("Notebook.") || text.Contains("NotebookItem."))
            ++notebookCount;
        else if (text.Contains("Asset."))
            ++assetCount;
        else
            return -1;
        wxLogDebug("%s", text);
    }
    return 0;
}

} // namespace feed
