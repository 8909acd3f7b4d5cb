// The data model of list projects: declared on every list job before a print, the designer,
// the new-report wizard and the quick report. Row variables get samples here; the row
// definers replace them record by record under the same names.
#include "core/app/FieldName.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemReportNames.h"
#include "domain/reports/feed/ReportFeed.h"
#include "records/lookups/CompanySet.h"
#include "records/lookups/LookupApp.h"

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

    // An omitted sample declares the name with an empty text, as "Room.Name" below does.
    void Variable(const wxString& name, const wxString& sample = {}) {
        ReportJobPutVariable(job, name, sample);
    }
    void Typed(const wxString& name, const wxString& sample, std::uint32_t type) {
        ReportJobPutTypedVariable(job, name, sample, type, 0);
    }
    // One sample serves the whole list, so names that need different samples go in separate calls.
    void Variables(std::initializer_list<const char*> names, const wxString& sample = {}) {
        for (const char* name : names)
            Variable(name, sample);
    }
    void TypedAll(std::initializer_list<const char*> names, const wxString& sample, std::uint32_t type) {
        for (const char* name : names)
            Typed(name, sample, type);
    }
    // The id comes first and the text second. The two differ where a direction or a user's caption
    // is involved; the one-argument form uses the name for both.
    void Sort(const wxString& id, const wxString& text) { ReportJobPutSortOrder(job, id, text); }
    void Sort(const wxString& id) { Sort(id, id); }
    // Unlike Sort, this ties the order to one table of the model, so `table` must be spelled as
    // DeclareTablesAndRelations declares it.
    void TableSort(const wxString& table, const wxString& id, const wxString& text) {
        ReportJobPutTableSortOrder(job, table, id, text);
    }
    void TableSort(const wxString& table, const wxString& id) { TableSort(table, id, id); }

    // Public because the table, relation and name-list helpers take the bare job number. The
    // declarer only borrows it: nothing here opens or closes the job.
    const int job;
};

// Declares the tables first and the relations after them, since a relation refers to its two
// tables by name. A new table therefore goes above the relation list.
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

    // The rows read id, parent, child, but the library call takes child, parent, id. The loop
    // below does the swap: {"Location2Rooms", "Location", "Room"} is put as child "Room", parent
    // "Location", id "Location2Rooms".
    struct Relation {
        const char *id, *parent, *child;
    };
    // The same two tables may be related both ways: "Asset2NotebookItems" has the item as parent,
    // "NotebookItems2Asset" has the entry as parent, and "Assets2Assets" relates items to items.
    // The ids mix singular and plural, so copy them from here and do not form them from the table
    // names.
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
        // An empty table skips the reading and leaves the record as constructed.
        if (!set.IsEOF()) {
            // Columns are read by position, so this array must keep the order and length of the
            // SELECT list: index 0 is CompanyName, index 3 City and index 10 LogoPath. A column
            // added in one place and not in the other shifts the texts after it into the wrong
            // members.
            wxString* const texts[] = {&company.m_CompanyName, &company.m_Address1, &company.m_Address2,
                                       &company.m_City,        &company.m_Region,   &company.m_PostalCode,
                                       &company.m_Country,     &company.m_Phone,    &company.m_Fax,
                                       &company.m_Email,       &company.m_LogoPath};
            for (int i = 0; i < int(std::size(texts)); ++i)
                set.GetTextByIndex(i, *texts[i]);
        }
        // Closing stays inside the try block, so a CADOException raised here also ends in the
        // handler and discards the texts already read.
        set.Close();
    } catch (const CADOException& e) {
        wxLogTrace("stowly-reports", "The company record cannot be read: %s", e.FormatError());
        // The error may come after some columns were filled. Assigning a fresh record drops them,
        // so the caller gets a whole row or none of it.
        company = CCompanyInfo();
    }
    return company;
}

// Puts the fields that hold one value for the whole job, as opposed to the row variables. The
// reset comes first, so that fields of an earlier declaration on the same job do not remain beside
// the new ones.
void DeclareJobFields(int job, const wxString* title, bool useReportDates, const ReportPeriod& period,
                      CADODatabase* connection) {
    ReportJobResetFields(job);
    // Only a null title gives the default text; a title that is present but empty is declared
    // empty.
    ReportJobPutField(job, "Trovella_Report_Title", title ? *title : wxString("Trovella Report Title"));
    // Gives the date as eight digits, year first, so 5 March 2024 becomes "20240305". Without
    // report dates, or for a null date, the text is empty. A zero date is not null and is
    // formatted like any other.
    const auto reportDate = [&](const COleDateTime& date) {
        return useReportDates && date.GetStatus() != COleDateTime::null ? date.Format("%Y%m%d") : wxString();
    };
    // Both dates are declared even when their text is empty, so a project that names them still
    // finds the fields.
    ReportJobPutTypedField(job, "Start_Date", reportDate(period.start), type::kDate, 0);
    ReportJobPutTypedField(job, "End_Date", reportDate(period.end), type::kDate, 0);
    DeclareCompanyFields(job, connection);
}

// Puts the sort orders that belong to the job as a whole; DeclareTableSortOrders puts those tied
// to a table. Fixed names stand beside the names formed from the user's captions.
void DeclareGeneralSortOrders(Declarer& d, const CaptionNames& n) {
    const wxString warranty = n.DeclaredWarranty();
    for (const char* id :
         {"Asset.AssetNum", "Asset.AssignedTo", "Asset.AssignedToBeneficiary", "Asset.AssignedToVehicle"})
        d.Sort(id);
    // The fixed id stays and carries the user's caption as its text. A differing caption then
    // becomes an id of its own: with n.location "Asset.Site" the ids are "Asset.Location", with
    // text "Asset.Site", and "Asset.Site". With the default caption the test keeps the id from
    // being put twice.
    d.Sort("Asset.Location", n.location);
    if (n.location != "Asset.Location")
        d.Sort(n.location);
    for (const char* id :
         {"Asset.Dealer", "Asset.Insurer", "Asset.Section", "Asset.CreatedBy", "Asset.BrandName",
          "Asset.Category", "Asset.Author", "Asset.Description", "Asset.Manufacturer"})
        d.Sort(id);
    // "Asset.Manufacturer" is already in the loop above, so only a caption that differs from it
    // adds an order.
    if (n.company != "Asset.Manufacturer")
        d.Sort(n.company);
    // A date gets two orders, whose ids end in ASC or DESC while their texts end in [+] or [-].
    d.Sort("Asset.DatePurchased ASC", "Asset.DatePurchased [+]");
    d.Sort("Asset.DatePurchased DESC", "Asset.DatePurchased [-]");
    d.Sort("Asset.DateSold ASC", "Asset.DateSold [+]");
    d.Sort("Asset.DateSold DESC", "Asset.DateSold [-]");
    for (const char* id : {"Asset.Quantity", "Asset.AccountCode", "Asset.Invoice"})
        d.Sort(id);
    d.Sort(n.status);
    d.Sort(n.section);
    // The warranty ids do not follow the date pattern here: descending ends in " (Descending)" and
    // ascending is the bare name. The table orders use " DESC" and " ASC", so an id of one list is
    // not found in the other.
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
    // Each pair is the part of the name after the dot, then its sample. With table "Dealer" the
    // second pair declares "Dealer.WebSite" with the sample "Web-Site".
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

// Numbers start at 1 and include `count`, so ("Beneficiary", 4) declares "Beneficiary.Image1" to
// "Beneficiary.Image4". Pictures get an empty sample.
void DeclarePictures(Declarer& d, const wxString& table, int count) {
    for (int n = 1; n <= count; ++n)
        d.Typed(wxString::Format("%s.Image%d", table, n), {}, type::kPicture);
}

// Declares the row variables group by group. Text samples are mostly readable labels, dates take
// `today`, and yes-or-no names take "F" where they have a sample. It also puts the table sort
// orders of the user's own fields, so the job's sort orders must be reset before this runs.
void DeclareVariables(Declarer& d, const CaptionNames& n, const wxString& today) {
    // 4-5: notebook entries and attachments.
    const wxString description = LoadStringResource(349);
    d.Typed("NotebookItem.Cost", "100", type::kNumber);
    d.Typed("NotebookItem.ItemDate", today, type::kDateSample);
    // These three dates are plain kDate, while ItemDate above is declared as kDateSample with the
    // same text.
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

    // 6-7: locations, categories, vehicles and the pictures of the other records.
    DeclareRecordNames(d.job, ReportNameList::DataModel);

    // 8-10: manufacturers, insurers, customers, then dealers.
    DeclareFirm(d, "Manufacturer");
    DeclareFirm(d, "Insurer");
    // Customers do not fit DeclareFirm: they have Email and Email2 where a firm has SalesEmail and
    // SupportEmail. The names here are complete, with no table prefix added in the loop.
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
    DeclareFirm(d, "Dealer");

    // 11-13: rooms, beneficiaries.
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

    // 14-15: the item's names of the table, its barcodes last.
    DeclareItemNames(d.job, ReportNameList::DataModel, n, today);

    // 16: the fields the user named, by their kind.
    CDataFileApp* app = AfxGetDataFileApp();
    // Without the application object the user's own fields are left out, and the rest of the model
    // is still declared.
    if (app) {
        for (const CFieldName& entry : app->GetFieldCaptionList()) {
            const wxString name = "Asset." + entry.m_strNewFieldName;
            // The kind decides the type and the sample: 1 is text, 2 a date with today's digits, 3
            // a number and 4 a yes-or-no value, the last two with empty samples. A field named
            // "Shelf" of kind 2 becomes the date variable "Asset.Shelf". Another kind declares no
            // variable.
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
            // The sort order is put here, in the same walk over the captions, and so comes before
            // the fixed table orders, which DeclareTableSortOrders adds afterwards.
            if (!entry.m_strNewFieldName.empty())
                d.TableSort("Asset", name);
        }
    }

    // 17: the numbered names of the item's pictures.
    for (int i = 1; i <= 16; ++i)
        d.Variable(wxString::Format("Asset.Image%dCaption", i));
    // The count matches the caption loop above, so that "Asset.Image7" has its
    // "Asset.Image7Caption". Change both together.
    DeclarePictures(d, "Asset", 16);
}

// Puts the orders by which the rows of a single table can be sorted. The ids are full names with
// the table's prefix, although the table is passed as well.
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
    // Two ids may lead to the room: a differing caption is put as an id of its own, then the fixed
    // "Asset.Room" follows with the caption as its text. With n.room "Asset.Bay" the ids are
    // "Asset.Bay" and "Asset.Room", both with the text "Asset.Bay".
    if (n.room != "Asset.Room")
        d.TableSort("Asset", n.room);
    d.TableSort("Asset", "Asset.Room", n.room);
    d.TableSort("Asset", "Asset.Location > Room");
    const wxString locationRoom = n.location + " > " + n.room;
    if (locationRoom != "Asset.Location > Room")
        d.TableSort("Asset", locationRoom);
    // Same pattern as the room: the caption only when it differs, then the fixed id under the
    // caption's text.
    if (n.company != "Asset.Manufacturer")
        d.TableSort("Asset", n.company);
    d.TableSort("Asset", "Asset.Manufacturer", n.company);
    d.TableSort("Asset", "Asset.DatePurchased ASC", "Asset.DatePurchased [+]");
    d.TableSort("Asset", "Asset.DatePurchased DESC", "Asset.DatePurchased [-]");
    d.TableSort("Asset", "Asset.DateSold ASC", "Asset.DateSold [+]");
    d.TableSort("Asset", "Asset.DateSold DESC", "Asset.DateSold [-]");
    d.TableSort("Asset", warranty + " DESC", warranty + " [-]");
    d.TableSort("Asset", warranty + " ASC", warranty + " [+]");
    // The list holds pointers, so the caption texts are not copied. They point into `n`, which
    // outlives the loop.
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
    // One pass puts both directions of a column: "DueDate" gives "NotebookItem.DueDate DESC" with
    // text "NotebookItem.DueDate [-]", then the ASC and [+] pair.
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

void DeclareCompanyFields(int job, CADODatabase* connection) {
    CCompanyInfo c;
    // The connection alone decides the source. When the read through it fails, the fields stay
    // empty and the application's copy is not tried, because a caller with a connection may be on
    // a report thread. With neither source the fields are declared empty too.
    if (connection) {
        c = CompanyRowOf(*connection);
    } else if (CLookupApp* app = AfxGetLookupApp()) {
        c = *app->GetCompanyInfo();
    }
    ReportJobPutField(job, "Company_Name", c.m_CompanyName);
    ReportJobPutField(job, "Company_Address1", c.m_Address1);
    ReportJobPutField(job, "Company_Address2", c.m_Address2);
    ReportJobPutField(job, "Company_City", c.m_City);
    // The field names are what projects refer to, and they differ from the members: Region is put
    // as "Company_State_Province" and PostalCode as "Company_Zip_Postal".
    ReportJobPutField(job, "Company_State_Province", c.m_Region);
    ReportJobPutField(job, "Company_Zip_Postal", c.m_PostalCode);
    ReportJobPutField(job, "Company_Country", c.m_Country);
    ReportJobPutField(job, "Company_Phone", c.m_Phone);
    ReportJobPutField(job, "Company_Fax", c.m_Fax);
    ReportJobPutField(job, "Company_Email", c.m_Email);
    // The logo's value is its path, declared as a picture and not as text.
    ReportJobPutTypedField(job, "Company_Logo", c.m_LogoPath, type::kPicture, 0);
}

void DefineReportDataModel(int job, const wxString* title, bool useReportDates, const ReportPeriod& period,
                           CADODatabase* connection) {
    // The date and the caption names are formed once and shared by the steps below, so the samples
    // agree on one day and the sort orders use the same captions as the variables.
    const wxString today = TodayDigits();
    const CaptionNames names = CaptionNames::Build();
    Declarer d(job);
    DeclareTablesAndRelations(d);
    DeclareJobFields(job, title, useReportDates, period, connection);
    // Both resets must come before the three calls below. DeclareVariables puts sort orders as
    // well as variables, so a reset of the sort orders placed after it would lose the user's
    // fields.
    ReportJobResetVariables(job);
    ReportJobResetSortOrders(job);
    DeclareGeneralSortOrders(d, names);
    DeclareVariables(d, names, today);
    DeclareTableSortOrders(d, names);
}

// Adds to the four counts without clearing them, so the caller sets them to zero first or
// deliberately sums over several jobs.
int CountUsedReportIdentifiers(int job, int& assetCount, int& attachmentCount, int& notebookCount,
                               int& depreciationCount) {
    constexpr std::uint32_t kMask = 0x7FFF0000;
    wchar_t name[512];
    wchar_t second[512];
    // A handle of zero or less ends the walk, so a job without matching identifiers returns 0 with
    // the counts unchanged.
    for (int handle = ReportJobFirstIdentifier(job, kMask); handle > 0;
         handle = ReportJobNextIdentifier(job, handle, kMask)) {
        // Cleared on each pass, so that a call that writes nothing cannot leave the previous
        // identifier to be counted again. An empty text matches no table and returns -1.
        name[0] = 0;
        ReportJobIdentifierText(job, handle, name, 512, second, 512);
        const wxString text(name);
        // The tests look for the table name and its dot anywhere in the text, and the first match
        // takes the identifier, so none is counted twice. The dot matters:
        // "NotebookItem.ParentIsAsset" does not contain "Asset." and counts as a notebook name.
        // "Room.Name" matches nothing and ends the walk.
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
