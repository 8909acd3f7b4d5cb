// The fields of label and card projects, declared with samples before their designer opens
// and before they print. They read no data: only the captions and today's date.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ReportFeed.h"

#include "platform/reportlib/ReportJobCalls.h"

using namespace reportlib;

namespace feed {

namespace {

class FieldDeclarer {
public:
    explicit FieldDeclarer(int job) : m_job(job) {}
    void Text(const wxString& name, const wxString& sample = {}) { ReportJobPutField(m_job, name, sample); }
    void Typed(const wxString& name, const wxString& sample, std::uint32_t type) {
        ReportJobPutTypedField(m_job, name, sample, type, 0);
    }
    void Texts(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Text(name);
    }
    void TypedAll(std::initializer_list<const char*> names, const wxString& sample, std::uint32_t type) {
        for (const char* name : names)
            Typed(name, sample, type);
    }

private:
    int m_job;
};

} // namespace

void DefineLabelDesignFields(int job) {
    const wxString today = TodayDigits();
    const CaptionNames n = CaptionNames::Build();
    FieldDeclarer d(job);
    ReportJobResetFields(job);

    // 2: amounts.
    d.Typed("Asset.BaseCost", "10.00", type::kNumber);
    d.Typed("Asset.Value", "20.00", type::kNumber);
    d.TypedAll({"Asset.TotalCost", "Asset.Profit", "Asset.ReplacementCost", "Asset.SellingPrice",
                "Asset.AskingPrice"},
               "10.00", type::kNumber);
    d.Typed("Asset.ProfitPct", "50", type::kNumber);
    d.Typed("Asset.Quantity", "1", type::kCount);

    // 3: texts.
    d.Texts({"Asset.InvoiceNum", "Asset.Policy"});
    d.Text(n.location);
    d.Texts({"Asset.Dealer", "Asset.SoldTo", "Asset.Category", "Asset.Status", "Asset.Author",
             "Asset.Insurer", "Asset.Department", "Asset.Manufacturer"});
    d.Text(n.room);
    d.Text(n.company);
    d.Texts({"Asset.Condition", "Asset.AssignedTo", "Asset.AssignedToVehicle", "Asset.AssignedToBeneficiary",
             "Asset.AccountCode", "Asset.SerialNum", "Asset.Comments", "Asset.UserFieldsData",
             "Asset.AssetNum", "Asset.BarCode"});
    d.Text(n.userField[0]);
    d.Text(n.userField[1]);

    // 4: renamable fields under their fixed name and, when it differs, their caption's.
    const auto withTwin = [&](const char* fixed, const wxString& named, std::uint32_t typeCode) {
        if (typeCode == 0)
            d.Text(fixed);
        else
            d.Typed(fixed, {}, typeCode);
        if (named != fixed) {
            if (typeCode == 0)
                d.Text(named);
            else
                d.Typed(named, {}, typeCode);
        }
    };
    withTwin("Asset.Year", n.year, 0);
    withTwin("Asset.Made Of", n.madeOf, 0);
    withTwin("Asset.Tax1", n.tax1, type::kNumber);
    withTwin("Asset.Tax2", n.tax2, type::kNumber);
    withTwin("Asset.Color", n.color, 0);
    withTwin("Asset.Number Made", n.numberMade, 0);
    withTwin("Asset.Shape", n.shape, 0);
    withTwin("Asset.Size", n.size, 0);

    // 5-6: the other user fields.
    for (size_t i = 2; i < n.userField.size(); ++i)
        d.Text(n.userField[i]);
    for (const wxString& name : n.userDate)
        d.Typed(name, today, type::kDate);
    for (const wxString& name : n.userCurrency)
        d.Typed(name, "100.00", type::kNumber);
    for (const wxString& name : n.userBoolean)
        d.Typed(name, {}, type::kBoolean);

    // 7: barcodes.
    struct Barcode {
        const char* name;
        int symbology;
        const char* sample;
    };
    static const Barcode barcodes[] = {
        {"Asset.Barcode_EAN13", 0, "44|44444|44444"},
        {"Asset.Barcode_EAN13P2", 0, "44|44444|44444|44"},
        {"Asset.Barcode_EAN13P5", 0, "44|44444|44444|44444"},
        {"Asset.Barcode_EAN128", 12, "EAN128ean1288"},
        {"Asset.BarCode_128", 13, "Code 128"},
        {"Asset.SerialNumber_128", 13, "Code 128"},
        {"Asset.AssetNumber_128", 13, "Code 128"},
        {"Asset.AssetNumber_3OF9", 4, "*TEST*"},
        {"Asset.Barcode_Codabar", 11, "A123456A"},
        {"Asset.Barcode_UPCA", 2, "44|44444"},
        {"Asset.Barcode_UPCE", 3, "4|44444|44444"},
        {"Asset.Barcode_3OF9", 4, "*TEST*"},
        {"Asset.Barcode_25IND", 5, "44444"},
        {"Asset.Barcode_25IL", 6, "444444"},
        {"Asset.Barcode_25MAT", 8, "44444"},
        {"Asset.Barcode_25DL", 7, "44444"},
        {"Asset.Barcode_FIM", 10, "A"},
        {"Asset.Barcode_CODE39", 26, "1234567890"},
        {"Asset.Barcode_CODE39_CRC43", 27, "1234567890"},
        {"Asset.Barcode_CODE39_EXT", 29, "CODE39EXT"},
        {"Asset.Barcode_LLXSTART", 64, "12345"},
        {"Asset.Barcode_AZTEC", 69, "AZTEC"},
        {"Asset.Barcode_EAN8", 1, "44|44444"},
        {"Asset.Barcode_CODE93", 17, "1234567890"},
        {"Asset.Barcode_MSI", 18, "1234567890"},
        {"Asset.Barcode_CODE11", 19, "1234567890"},
        {"Asset.Barcode_MSI_10_CD", 20, "1234567890"},
        {"Asset.Barcode_MSI_10_10", 21, "1234567890"},
        {"Asset.Barcode_MSI_11_10", 22, "1234567890"},
        {"Asset.Barcode_MSI_PLAIN", 23, "1234567890"},
        {"Asset.Barcode_PDF417", 64, "1234567890"},
        {"Asset.Barcode_DATAMATRIX", 68, "44444444444"},
        {"Asset.Barcode_QRCODE", 70, "44444444444"},
        {"Asset.Barcode_EAN14", 24, "12345678901234"},
        {"Asset.Barcode_UCC14", 25, "12345678901234"},
        {"Asset.Barcode_ISBN", 34, "1234567890123"},
    };
    for (const Barcode& b : barcodes)
        d.Typed(b.name, b.sample, BarcodeType(b.symbology));

    // 8: more texts.
    d.Text("Asset.LeaseDesc");
    d.Text(n.section);
    d.Text(n.status);
    d.Texts({"Asset.Invoice", "Asset.WarrantyType", "Asset.ModelNum", "Asset.BrandName", "Asset.Description",
             "Asset.Set1", "Asset.Set2", "Asset.Set3"});
    for (int i = 1; i <= 16; ++i)
        d.Text(wxString::Format("Asset.Image%dCaption", i));

    // 9: HTML. The label printers fill the purchase information as "Asset.PurchasingInfoTable";
    // both names are offered so that a project made with either one shows it.
    d.Typed("Asset.ItemDetail", "<html><body>Item Detail</body></html>", type::kHtml);
    d.Typed("Asset.NotebookItemsTable", "<html><body>Notebook Items</body></html>", type::kHtml);
    d.Typed("Asset.PurchaseInfoTable", "<html><body>Purchasing Info Table</body></html>", type::kHtml);
    d.Typed("Asset.PurchasingInfoTable", "<html><body>Purchasing Info Table</body></html>", type::kHtml);
    d.Typed("Asset.SaleInfoTable", "<html><body>Sale Info Table</body></html>", type::kHtml);

    // 10: flags.
    d.TypedAll({"Asset.Taxable", "Asset.TrackStatus", "Asset.TrackLocation", "Asset.Insured",
                "Asset.HasAttachments", "Asset.HasNotebookItems", "Asset.HasNotebookItemsDueDate",
                "Asset.HasNotebookItemsInvoiceDate", "Asset.HasNotebookItemsCompletionDate"},
               "F", type::kBoolean);
    d.Typed("Asset.GetNumImages", "0", type::kCount);
    d.TypedAll({"Asset.HasExpenses", "Asset.HasExpensesInvoiceDate", "Asset.HasExpensesCompletionDate",
                "Asset.HasExpensesDueDate", "Asset.HasReminders", "Asset.HasBeenCompleted",
                "Asset.HasSoftwareLicense", "Asset.HasMaintenance", "Asset.HasMaintenanceInvoiceDate",
                "Asset.HasMaintenanceCompletionDate", "Asset.HasMaintenanceDueDate", "Asset.HasWarranty",
                "Asset.HasLease", "Asset.HasInsurance", "Asset.HasImage", "Asset.HasUserFields"},
               "F", type::kBoolean);

    // 11: dates.
    d.TypedAll({"Asset.InsuranceExpires", "Asset.ValuationDate"}, today, type::kDate);
    d.Text("Asset.AppraisedBy", "Appraised By");
    d.TypedAll({"Asset.Created", "Asset.LastModified", "Asset.DatePurchased", "Asset.DateSold",
                "Asset.WarrantyExpire"},
               today, type::kDate);
    if (!n.warrantyCaptionEmpty && n.warranty != "Asset.WarrantyExpire")
        d.Typed(n.warranty, today, type::kDate);
    d.TypedAll({"Asset.LeaseBegin", "Asset.LeaseEnd"}, today, type::kDate);

    // 12: pictures.
    d.Typed("Asset.Checkbox", {}, type::kPicture);
    for (int i = 1; i <= 16; ++i)
        d.Typed(wxString::Format("Asset.Image%d", i), {}, type::kPicture);

    // 13: vehicles.
    d.TypedAll({"Vehicle.PurchaseOdometer", "Vehicle.CurrentOdometer"}, kNullText, type::kCount);
    d.Text("Vehicle.Title", "Title");
    d.Typed("Vehicle.Year", "0", type::kCount);
    d.Text("Vehicle.Make", "Make");
    d.Text("Vehicle.Model", "Model");
    d.Text("Vehicle.Notes", "Notes");
    d.Text("Vehicle.VIN", "VIN");
    d.Text("Vehicle.Color", "Color");
    d.Text("Vehicle.LicenseNumber");
    d.Text("Vehicle.Type", "Type");
    d.Text("Vehicle.PurchaseDate", "Purchase Date");
    d.Typed("Vehicle.PurchaseCost", {}, type::kNumber);
    d.Text("Vehicle.Vendor", "Vendor");
    d.Texts({"Vehicle.Insurer", "Vehicle.Location"});
    d.Typed("Vehicle.GetNumImages", "0", type::kCount);
    d.TypedAll(
        {"Vehicle.HasNotebookItems", "Vehicle.HasExpenses", "Vehicle.HasMaintenance", "Vehicle.HasAssets"},
        "F", type::kBoolean);

    // 14: locations.
    d.Text("Location.Name", "Name");
    d.Texts({"Location.Number", "Location.Barcode", "Location.Comments"});
    d.Typed("Location.IsRegularLocation", "T", type::kBoolean);
    d.Typed("Location.GetNumImages", "0", type::kCount);
    d.TypedAll({"Location.HasNotebookItems", "Location.HasExpenses", "Location.HasMaintenance",
                "Location.HasRenovations"},
               "F", type::kBoolean);

    // 15: pictures of the other records.
    for (const char* table : {"Dealer", "Insurer", "Manufacturer"})
        for (int i = 1; i <= 4; ++i)
            d.Typed(wxString::Format("%s.Image%d", table, i), {}, type::kPicture);
    for (int i = 1; i <= 16; ++i)
        for (const char* table : {"Location", "Category", "Vehicle"})
            d.Typed(wxString::Format("%s.Image%d", table, i), {}, type::kPicture);

    // 16: categories.
    d.TypedAll({"Category.HasNotebookItems", "Category.HasExpenses", "Category.HasMaintenance",
                "Category.HasRenovations"},
               "F", type::kBoolean);
    d.Typed("Category.GetNumImages", "0", type::kCount);
    d.Text("Category.Name", "Name");
    d.Text("Category.Number", "Number");
    d.Text("Category.Comments", "Comments");

    // 17: the employee of an item, and the employee of a badge (the employee label printer
    // defines the same names of each row): without them no label could show one.
    d.Texts({"Employee.Number", "Employee.LastName", "Employee.FirstName", "Employee.Middle",
             "Employee.Title", "Employee.TitleOf", "Employee.Email", "Employee.HomePhone",
             "Employee.CellPhone", "Employee.Extension", "Employee.DirectLine", "Employee.Notes",
             "Employee.Address", "Employee.City", "Employee.Region", "Employee.PostalCode",
             "Employee.Country", "Employee.ReportsTo", "Employee.Department"});
    d.TypedAll({"Employee.ReleaseDate", "Employee.BirthDate", "Employee.HireDate"}, today, type::kDate);
    d.Typed("Employee.HasAssets", "F", type::kBoolean);
    for (int i = 1; i <= 4; ++i)
        d.Typed(wxString::Format("Employee.Image%d", i), {}, type::kPicture);
}

} // namespace feed
