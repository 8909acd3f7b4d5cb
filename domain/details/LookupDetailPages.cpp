// The pages of employees, vehicles, categories and locations: a title bar, the record's fields
// two to a row (empty ones left out), the comments, and the sections of each kind (attachments,
// assigned items, notebook entries) in the kind's order.
#include "domain/details/LookupDetailPages.h"

#include "core/Formatters.h"
#include "domain/details/HtmlBuildingBlocks.h"
#include "domain/details/RecordSections.h"
#include "platform/markup/HtmlEscape.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/VehicleSet.h"

#include <wx/log.h>

using markup::HtmlEscaped;

namespace details {

namespace {

// String table ids. The first two head the comments section. The other two title the
// assigned-items table, and its builder appends the item count to them.
constexpr unsigned int IDS_COMMENTS = 431;
constexpr unsigned int IDS_COMMENTS_TITLE = 368;
constexpr unsigned int IDS_ASSIGNED_TO_BENEFICIARY = 20;
constexpr unsigned int IDS_ASSIGNED_TO_VEHICLE = 23;
constexpr char kFieldTableStart[] = "<TABLE cellpadding=\"1\" cellspacing=\"1\" border=\"0\" width=\"100%\">\r\n";
constexpr char kFieldTableEnd[] = "</TABLE>\r\n<br>";

using record_sections::IsKeySet;

// Gives an empty text for an invalid date and for a serial value of zero or less. The type counts
// days from 30 December 1899, so a stored 0 would otherwise print as that day. Other dates print
// without their time of day.
wxString PositiveDate(const COleDateTime& date) {
    if (!date.IsValid() || static_cast<double>(date) <= 0)
        return wxString();
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

wxString Escaped(const wxString& text) {
    return HtmlEscaped(text);
}

// Zero and the DAO null both give an empty text, so a vehicle year of 0 leaves no field on the
// page while 1998 prints as it is. An odometer reading of 0 is treated as not set in the same way.
wxString NumberIfSet(long value) {
    return IsKeySet(value) ? wxString::Format("%ld", value) : wxString();
}

// The builder returns its heading row even when the owner has no attachments, so `found` and not
// the text decides whether the section is shown. It must start as false, because the builder only
// ever sets it to true.
wxString Attachments(CDisplayRecord& record, long ownerType) {
    bool found = false;
    const wxString table =
        record_sections::BuildAttachmentsTable(record, "Attachments", found, ownerType, record.GetID(), true);
    return found ? table + "<br>" : wxString();
}

// `kind` goes into the query beside the ID, because records of different kinds can have the same
// ID. The false in the owner marks it as a lookup record and not an item, which selects the test
// on that kind.
wxString Notebook(CDisplayRecord& record, long kind, std::size_t pageLength, bool withOdometer = true) {
    bool found = false;
    const record_sections::NotebookOwner owner{record.GetID(), kind, false, withOdometer};
    const wxString table = record_sections::NotebookTableHtml(record, owner, pageLength, found);
    return found ? table + "<br>" : wxString();
}

// `column` is placed in the SQL as written, so it must be a fixed column name of the Assets table,
// the one that holds this record's ID.
wxString AssignedAssets(CDisplayRecord& record, unsigned int titleId, const char* column) {
    bool found = false;
    const wxString table = record_sections::AssignedAssetsTableHtml(record, titleId, column, record.GetID(), found);
    return found ? table + "<br>" : wxString();
}

// Callers test the result for null before they use it, so without the application object the names
// come out empty and the rest of the page is still built.
CLookupApp* Lookups() {
    return AfxGetLookupApp();
}

wxString EmployeeName(long id) {
    return Lookups() && IsKeySet(id) ? Lookups()->GetEmployeeName(id) : wxString();
}

} // namespace

// Collects the values into a local table of label id and plain text, then writes them in one loop.
// The order of the rows is the order on the page, and escaping happens in the loop, so a new row
// must hold unescaped text.
wxString BuildEmployeePageHtml(CEmployeesSet& employee) {
    const wxString title = employee.GetDisplayTitle();
    wxString page = PageHeadHtml(title);
    page_html::AppendPageTitle("#3C6478", page, title);
    page += kFieldTableStart;
    const wxString department = Lookups() && IsKeySet(employee.m_DeptID) ? Lookups()->GetRoomName(employee.m_DeptID)
                                                                          : wxString();
    const struct {
        unsigned int labelId;
        wxString value;
    } fields[] = {{53, employee.m_TitleOf},       {413, employee.m_FirstName},
                  {49, employee.m_Middle},        {412, employee.m_LastName},
                  {411, employee.m_EmployeeNumber}, {769, employee.m_Title},
                  {434, department},              {54, EmployeeName(employee.m_ReportsTo)},
                  {742, employee.m_Email},        {432, employee.m_Address},
                  {430, employee.m_City},         {429, employee.m_Region},
                  {428, employee.m_Country},      {427, employee.m_PostalCode},
                  {55, employee.m_HomePhone},     {56, employee.m_CellPhone},
                  {433, employee.m_Extension},    {58, employee.m_DirectLine},
                  {59, PositiveDate(employee.m_BirthDate)}, {60, PositiveDate(employee.m_HireDate)},
                  {770, PositiveDate(employee.m_ReleaseDate)}};
    int counter = 0;
    for (const auto& field : fields)
        page += page_html::AppendTwoColumnFieldById(employee, counter, field.labelId, Escaped(field.value));
    page += kFieldTableEnd;
    if (!employee.m_Notes.empty())
        page_html::AppendTextSectionById(employee, page, IDS_COMMENTS, employee.m_Notes);
    // The list kind serves as the attachment type, which keeps the attachments of another kind of
    // record with the same ID off this page.
    page += Attachments(employee, CEmployeesSet::kListKind);
    page += AssignedAssets(employee, IDS_ASSIGNED_TO_BENEFICIARY, "AssignedToEmployee");
    // A length of 0 turns the length limit off, so only the row limit cuts this notebook. The
    // vehicle, category and location pages pass their current length instead.
    page += Notebook(employee, kRecordKindEmployee, 0);
    page += "</BODY></HTML>";
    // The page is passed as an argument and not as the format, because its table widths contain
    // percent signs that would be read as format codes.
    wxLogTrace("stowly-details", "%s", page);
    return page;
}

wxString BuildVehiclePageHtml(CVehicleSet& vehicle) {
    const wxString title = vehicle.GetDisplayTitle();
    wxString page = PageHeadHtml(title);
    page_html::AppendPageTitle("#107896", page, title);
    page += kFieldTableStart;
    CLookupApp* lookups = Lookups();
    // Filled through the second argument of the lookup, and left empty when the vehicle has no
    // location key.
    wxString location;
    if (lookups && IsKeySet(vehicle.m_LocationID))
        lookups->GetLocationName(vehicle.m_LocationID, location);
    // An invalid cost is handled like a zero one: the formatter is not called and the text stays
    // empty.
    wxString cost;
    // A cost of zero is not shown.
    if (vehicle.m_PurchaseCost.IsValid() && vehicle.m_PurchaseCost.m_cur != 0)
        formatters::FormatCurrency(vehicle.m_PurchaseCost, cost, 1);
    // A row has either a literal label or a string id. The loop tests `label` first, so the 0
    // beside a literal is not looked up, while a row with a null label needs a real id.
    const struct {
        unsigned int labelId;
        const char* label;
        wxString value;
    } fields[] = {
        {0, "Driver (Employee", EmployeeName(vehicle.m_EmployeeDriverID)},
        {2100, nullptr, location},
        {366, nullptr, NumberIfSet(vehicle.m_VehicleYear)},
        {359, nullptr, vehicle.m_VehicleMake},
        {358, nullptr, vehicle.m_VehicleModel},
        {360, nullptr, NumberIfSet(vehicle.m_PurchaseOdometer)},
        {361, nullptr, NumberIfSet(vehicle.m_CurrentOdometer)},
        {363, nullptr, vehicle.m_TypeStyle},
        {364, nullptr, vehicle.m_VehicleColor},
        {365, nullptr, vehicle.m_VehicleLicenseNumber},
        {362, nullptr, vehicle.m_VIN},
        {735, nullptr, lookups && IsKeySet(vehicle.m_InsurerID) ? lookups->GetInsurerName(vehicle.m_InsurerID) : wxString()},
        {379, nullptr, PositiveDate(vehicle.m_PurchaseDate)},
        {734, nullptr, cost},
        {0, "Vendor", lookups && IsKeySet(vehicle.m_VendorID) ? lookups->GetDealerName(vehicle.m_VendorID) : wxString()},
    };
    int counter = 0;
    for (const auto& field : fields)
        page += field.label ? page_html::AppendTwoColumnField(vehicle, counter, field.label, Escaped(field.value))
                            : page_html::AppendTwoColumnFieldById(vehicle, counter, field.labelId,
                                                                  Escaped(field.value));
    page += kFieldTableEnd;
    if (!vehicle.m_VehicleNotes.empty())
        page_html::AppendTextSectionById(vehicle, page, IDS_COMMENTS, vehicle.m_VehicleNotes);
    // The vehicle page lists its notebook before its attachments.
    page += Notebook(vehicle, kRecordKindVehicle, page.length());
    page += Attachments(vehicle, CVehicleSet::kListKind);
    page += AssignedAssets(vehicle, IDS_ASSIGNED_TO_VEHICLE, "AssignedToVehicle");
    page += "</BODY></HTML>";
    wxLogTrace("stowly-details", "%s", page);
    return page;
}

wxString BuildCategoryPageHtml(CCategoriesSet& category) {
    const wxString title = category.GetDisplayTitle();
    wxString page = PageHeadHtml(title);
    page_html::AppendPageTitle("#AD2A1A", page, title);
    page += kFieldTableStart;
    int counter = 0;
    page += page_html::AppendTwoColumnFieldById(category, counter, 463, Escaped(category.m_NumberOrCode));
    // The ID is formatted without the test for zero, so this field has a value on every category
    // page, even when the code above it is empty.
    page += page_html::AppendTwoColumnField(category, counter, "ID", wxString::Format("%ld", category.m_CategoryID));
    page += kFieldTableEnd;
    if (!category.m_Description.empty())
        page_html::AppendTextSection(category, page, LoadStringResource(IDS_COMMENTS_TITLE), category.m_Description);
    page += Attachments(category, CCategoriesSet::kListKind);
    // The length is taken before the notebook is added, so it counts the head, fields, comments
    // and attachments already written. The longer those are, the sooner the notebook may be cut.
    page += Notebook(category, kRecordKindCategory, page.length());
    page += "</BODY></HTML>";
    wxLogTrace("stowly-details", "%s", page);
    return page;
}

wxString BuildLocationPageHtml(CLocationTableSet& location) {
    const wxString title = location.GetDisplayTitle();
    wxString page = PageHeadHtml(title);
    page_html::AppendPageTitle("#107896", page, title);
    page += kFieldTableStart;
    int counter = 0;
    page += page_html::AppendTwoColumnField(location, counter, "Number", Escaped(location.m_NumberOrCode));
    page += page_html::AppendTwoColumnField(location, counter, "Barcode", Escaped(location.m_LocationBarcode));
    // The date text comes from the formatter and not from a stored string, so it goes in without
    // escaping, unlike the two fields above.
    page += page_html::AppendTwoColumnField(location, counter, "Created", PositiveDate(location.m_DateCreated));
    page += kFieldTableEnd;
    if (!location.m_LocationNotes.empty())
        page_html::AppendTextSectionById(location, page, IDS_COMMENTS_TITLE, location.m_LocationNotes);
    page += Attachments(location, CLocationTableSet::kListKind);
    // The location pages have no Odometer column.
    page += Notebook(location, kRecordKindLocation, page.length(), false);
    page += "</BODY></HTML>";
    wxLogTrace("stowly-details", "%s", page);
    return page;
}

} // namespace details
