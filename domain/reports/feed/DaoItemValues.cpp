/*
 * Computes the report values of an item that need more than one of its fields: yes/no flags,
 * depreciation amounts, names behind assigned keys and HTML tables. Flags are described by rows of
 * two tables and answered by Flag, which turns to the DAO queries or to the item record. The
 * period in the context decides whether notebook flags look at a date range and which depreciation
 * period is read. The two Define functions at the end tie report names to these values through
 * callables.
 */
#include "domain/reports/feed/DaoItemValues.h"

#include "domain/reports/feed/LookupColumns.h"
#include "domain/reports/feed/SubTableQueries.h"

#include "data/datafile/RecordKinds.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupApp.h"

namespace feed {

namespace {

// A long column can hold this number in place of Null. IsAssignedKey treats it like 0, so it is
// never used as a key in a look-up.
constexpr long kPseudoNullLong = 0x4A4D4120;
// String resource IDs, not record keys: Flag loads the text behind them and passes it to the
// notebook queries as the entry type.
constexpr unsigned kLocationChange = 36, kStatusChange = 35, kAssignmentChange = 515, kSoftwareLicense = 19,
                   kMaintenance = 901, kExpense = 615;

using Check = ItemFlag::Check;

wxString WholePage(const wxString& body) {
    return "<html><body>" + body + "</body></html>";
}

// The schedule period that a period end selects: the first period ending on or after it, when
// the date lies within the schedule; null otherwise.
const DepreciationPeriod* PeriodOf(const std::vector<DepreciationPeriod>& periods,
                                   const COleDateTime& inService, const COleDateTime& date) {
    // The status is tested before the comparison, so an item without a valid in-service date has
    // no period. The caller must pass a valid date, as this is not checked here.
    if (inService.GetStatus() != COleDateTime::valid || date < inService)
        return nullptr;
    // The search relies on ascending end dates. With ends at days 100 and 200, day 150 and day 200
    // both select the second period, and day 201 selects none.
    for (const DepreciationPeriod& period : periods) {
        // The first period without a usable end closes the list; periods behind it are not looked
        // at.
        if (period.EndDate.GetStatus() != COleDateTime::valid || double(period.EndDate) <= 0)
            break;
        // The pointer leads into the caller's vector, so it holds only until that vector is
        // changed or computed anew.
        if (!(period.EndDate < date))
            return &period;
    }
    return nullptr;
}

} // namespace

bool IsAssignedKey(long id) {
    return id != 0 && id != kPseudoNullLong;
}

// The fields are the report name, the check, the resource ID of the entry type (0 for no type) and
// the date column for a range. Flag reads the column for Check::Notebook alone; the columns given
// for Reminders and Completed have no effect there.
const std::vector<ItemFlag> kItemRowFlags = {
    {"Asset.HasNotebookItems", Check::Notebook, 0, "ItemDate"},
    {"Asset.HasNotebookItemsCompletionDate", Check::Notebook, 0, "CompletionDate"},
    {"Asset.HasNotebookItemsInvoiceDate", Check::Notebook, 0, "InvoiceDate"},
    {"Asset.HasNotebookItemsDueDate", Check::Notebook, 0, "DueDate"},
    {"Asset.HasUserFields", Check::UserFields, 0, nullptr},
    {"Asset.HasImage", Check::Image, 0, nullptr},
    {"Asset.HasWarranty", Check::Warranty, 0, nullptr},
    {"Asset.HasLease", Check::Lease, 0, nullptr},
    {"Asset.HasInsurance", Check::Insurance, 0, nullptr},
    {"Asset.HasDepreciation", Check::Depreciation, 0, nullptr},
    {"Asset.HasMovement", Check::Notebook, kLocationChange, "ItemDate"},
    {"Asset.HasStatusChange", Check::Notebook, kStatusChange, "ItemDate"},
    {"Asset.HasAttachments", Check::Attachments, 0, nullptr},
    {"Asset.HasAssignmentChange", Check::Notebook, kAssignmentChange, "ItemDate"},
    {"Asset.HasSoftwareLicense", Check::Notebook, kSoftwareLicense, "ItemDate"},
    {"Asset.HasMaintenance", Check::Notebook, kMaintenance, "ItemDate"},
    {"Asset.HasMaintenanceInvoiceDate", Check::Notebook, kMaintenance, "InvoiceDate"},
    {"Asset.HasMaintenanceCompletionDate", Check::Notebook, kMaintenance, "CompletionDate"},
    {"Asset.HasMaintenanceDueDate", Check::Notebook, kMaintenance, "DueDate"},
    {"Asset.HasReminders", Check::Reminders, 0, "DueDate"},
    {"Asset.HasBeenCompleted", Check::Completed, 0, "CompletionDate"},
    {"Asset.HasExpenses", Check::Notebook, kExpense, "ItemDate"},
    {"Asset.HasExpensesInvoiceDate", Check::Notebook, kExpense, "InvoiceDate"},
    {"Asset.HasExpensesCompletionDate", Check::Notebook, kExpense, "CompletionDate"},
    {"Asset.HasExpensesDueDate", Check::Notebook, kExpense, "DueDate"},
};

// The notebook, reminder and completion rows of kItemRowFlags with the same settings; the checks
// on item fields, depreciation and attachments are left out. A change to a shared row has to be
// made in both tables to keep them alike.
const std::vector<ItemFlag> kItemLabelNotebookFlags = {
    {"Asset.HasNotebookItems", Check::Notebook, 0, "ItemDate"},
    {"Asset.HasNotebookItemsCompletionDate", Check::Notebook, 0, "CompletionDate"},
    {"Asset.HasNotebookItemsInvoiceDate", Check::Notebook, 0, "InvoiceDate"},
    {"Asset.HasNotebookItemsDueDate", Check::Notebook, 0, "DueDate"},
    {"Asset.HasMovement", Check::Notebook, kLocationChange, "ItemDate"},
    {"Asset.HasStatusChange", Check::Notebook, kStatusChange, "ItemDate"},
    {"Asset.HasAssignmentChange", Check::Notebook, kAssignmentChange, "ItemDate"},
    {"Asset.HasMaintenance", Check::Notebook, kMaintenance, "ItemDate"},
    {"Asset.HasMaintenanceInvoiceDate", Check::Notebook, kMaintenance, "InvoiceDate"},
    {"Asset.HasMaintenanceCompletionDate", Check::Notebook, kMaintenance, "CompletionDate"},
    {"Asset.HasMaintenanceDueDate", Check::Notebook, kMaintenance, "DueDate"},
    {"Asset.HasSoftwareLicense", Check::Notebook, kSoftwareLicense, "ItemDate"},
    {"Asset.HasExpenses", Check::Notebook, kExpense, "ItemDate"},
    {"Asset.HasExpensesInvoiceDate", Check::Notebook, kExpense, "InvoiceDate"},
    {"Asset.HasExpensesCompletionDate", Check::Notebook, kExpense, "CompletionDate"},
    {"Asset.HasExpensesDueDate", Check::Notebook, kExpense, "DueDate"},
    {"Asset.HasReminders", Check::Reminders, 0, "DueDate"},
    {"Asset.HasBeenCompleted", Check::Completed, 0, "CompletionDate"},
};

Value DaoItemValues::Flag(const ItemFlag& flag) const {
    const long id = m_item.GetID();
    const ReportPeriod& p = m_context.period;
    CDaoDatabase* db = m_context.dao;
    switch (flag.check) {
    case Check::Notebook: {
        // A type ID of 0 passes a null pointer and not an empty text, which keeps "no type given"
        // apart from a type. typeText points to the local text, so that text has to live until the
        // query has returned.
        const wxString type = flag.typeId ? LoadStringResource(flag.typeId) : wxString();
        const wxString* typeText = flag.typeId ? &type : nullptr;
        // The date column counts only with a range. Without one, Asset.HasExpenses and
        // Asset.HasExpensesDueDate ask the same question and give the same answer.
        return Boolean(p.HasRange()
                           ? ItemHasNotebookItemsInRange(id, typeText, p.start, p.end, flag.column, db)
                           : ItemHasNotebookItems(id, typeText, db));
    }
    // With a range the due entries within it are asked for, otherwise due entries without any date
    // limit from the period.
    case Check::Reminders:
        return Boolean(p.HasRange() ? ItemHasDueNotebookItemsInRange(id, p.start, p.end, db)
                                    : ItemHasDueNotebookItems(id, db));
    case Check::Completed:
        return Boolean(p.HasRange() ? ItemHasCompletedNotebookItemsInRange(id, p.start, p.end, db)
                                    : ItemHasCompletedNotebookItems(id, db));
    // From here to the insurance check the answer comes from the item record itself, with neither
    // the database nor the period passed along.
    case Check::UserFields:
        return Boolean(m_item.HasUserFields());
    case Check::Image:
        return Boolean(m_item.HasImageFile());
    case Check::Warranty:
        return Boolean(m_item.HasWarranty());
    case Check::Lease:
        return Boolean(m_item.HasLease());
    case Check::Insurance:
        return Boolean(m_item.HasInsurance());
    case Check::Depreciation:
        // Depreciation rows and attachments are asked for by item ID alone, so a report period
        // does not narrow them.
        return Boolean(ItemHasDepreciationRows(id, db));
    case Check::Attachments:
        return Boolean(ItemHasAttachments(id, db));
    }
    // Reached only by a check value that the switch does not list.
    return Boolean(false);
}

Value DaoItemValues::ImageFileCount() const {
    return Typed(m_item.GetImageFileCountText(), type::kCount);
}

// Takes one of three amounts from the schedule period that the report's period end selects. With
// neither a yearly nor a monthly end no schedule is computed, and the default amounts are passed
// on.
Value DaoItemValues::DepreciationAmount(Depreciation which) const {
    const ReportPeriod& p = m_context.period;
    COleCurrency current, accumulated, bookValue;
    const bool yearly = p.yearlyPeriodEnd.GetStatus() == COleDateTime::valid;
    // The yearly end wins when both are set, so at most one of the two flags is true.
    const bool monthly = !yearly && p.monthlyPeriodEnd.GetStatus() == COleDateTime::valid;
    const DepreciationPeriod* period = nullptr;
    if (yearly || monthly) {
        // The order matters: the calculator takes its input from the item, ComputeDepreciation is
        // run, and only then are the period lists read. This happens anew on each call that has a
        // period end, and it changes the item's own calculator.
        LoadFromItem(m_item.m_DepreciationCalc, m_item);
        m_item.ComputeDepreciation(false, false);
        // This has to stay a reference. The period found below points into the calculator's lists
        // and is read again after this block, where a copy would be gone.
        const CDepreciationCalc& calc = m_item.m_DepreciationCalc;
        period = yearly ? PeriodOf(calc.m_YearlyPeriods, m_item.m_PlacedIntoService, p.yearlyPeriodEnd)
                        : PeriodOf(calc.m_MonthlyPeriods, m_item.m_PlacedIntoService, p.monthlyPeriodEnd);
        // No period is found for a date before the in-service date or after the last end; the
        // three amounts then keep their default values.
        if (period) {
            current = period->CurrentDepreciation;
            accumulated = period->AccumulatedDepreciation;
            bookValue = period->CarryingValue;
        }
    }
    // Example: with a yearly end, an accumulated amount of 0 and a current one of 120, Accumulated
    // gives 120. With a monthly end the 0 stays and goes to MoneyZeroAsNull.
    COleCurrency amount = which == Depreciation::CarryingValue ? bookValue
                          : which == Depreciation::Current     ? current
                                                               : accumulated;
    // An accumulated amount of zero takes the depreciation of the schedule year of the date.
    if (which == Depreciation::Accumulated && amount.m_cur == 0 && yearly && period)
        amount = period->CurrentDepreciation;
    return MoneyZeroAsNull(amount);
}

Value DaoItemValues::ProfitPercentage() const {
    wxString text;
    // The text comes from the amounts paid and sold for, but whether it is shown depends on
    // m_Profit. An invalid or exactly zero profit gives kNullText, still typed as a number.
    CItemApp::CalcItemProfit(m_item, m_item.m_AmountPaid, m_item.m_SoldFor, text);
    if (m_item.m_Profit.GetStatus() == COleCurrency::valid && m_item.m_Profit.m_cur != 0)
        return Typed(text, type::kNumber);
    return Typed(kNullText, type::kNumber);
}

wxString DaoItemValues::AssignedTo() const {
    return m_item.GetAssignedToText();
}

wxString DaoItemValues::EmployeeName() const {
    CLookupApp* app = AfxGetLookupApp();
    // The key is tested before the look-up, so an unassigned item gives an empty text without a
    // query. The other look-ups by key below follow the same pattern.
    return app && IsAssignedKey(m_item.m_AssignedToEmployee)
               ? app->GetEmployeeName(m_item.m_AssignedToEmployee)
               : wxString();
}

wxString DaoItemValues::CustomerName() const {
    CLookupApp* app = AfxGetLookupApp();
    return app && IsAssignedKey(m_item.m_AssignedToCustomer)
               ? app->GetCustomerName(m_item.m_AssignedToCustomer)
               : wxString();
}

wxString DaoItemValues::CustomerField(const char* column) const {
    CLookupApp* app = AfxGetLookupApp();
    // The column name is handed to the look-up as it stands, so it must be a column of the
    // customer table and not a report name.
    return app && IsAssignedKey(m_item.m_AssignedToCustomer)
               ? app->GetCustomerFieldText(m_item.m_AssignedToCustomer, column)
               : wxString();
}

wxString DaoItemValues::EmployeeField(const char* column) const {
    CLookupApp* app = AfxGetLookupApp();
    return app && IsAssignedKey(m_item.m_AssignedToEmployee)
               ? app->GetEmployeeFieldText(m_item.m_AssignedToEmployee, column)
               : wxString();
}

wxString DaoItemValues::VehicleField(const char* column) const {
    CLookupApp* app = AfxGetLookupApp();
    return app && IsAssignedKey(m_item.m_AssignedToVehicle)
               ? app->GetVehicleFieldText(m_item.m_AssignedToVehicle, column)
               : wxString();
}

wxString DaoItemValues::ItemLocationName() const {
    wxString name;
    // GetLocationName fills a reference, so the name starts empty and stays so when there is no
    // application or no assigned location.
    if (CLookupApp* app = AfxGetLookupApp(); app && IsAssignedKey(m_item.m_LocationID))
        app->GetLocationName(m_item.m_LocationID, name);
    return name;
}

// The key comes from the caller and not from the item, so one method serves whichever set ID it is
// given.
wxString DaoItemValues::SetName(long setId) const {
    CLookupApp* app = AfxGetLookupApp();
    return app && IsAssignedKey(setId) ? app->GetSetName(setId) : wxString();
}

Value DaoItemValues::ItemDetail() const {
    wxString page;
    m_item.WriteHtmlFile(page);
    // An empty page gives an undefined value, unlike the tables below, which fall back to
    // kEmptyHtml.
    return page.empty() ? Undefined() : Typed(page, type::kHtml);
}

Value DaoItemValues::AttachmentsTable() const {
    bool found = false;
    // The page is picked by the item's list kind. Its HTML is passed on as it is, without the
    // WholePage wrapping that the other tables get.
    const wxString html =
        RecordKinds().Page(m_item.GetListKind()).BuildAttachmentsHtml(m_item, found, 0, m_item.GetID());
    return Typed(found ? html : kEmptyHtml, type::kHtml);
}

Value DaoItemValues::DepreciationTable() const {
    int found = 0;
    const wxString html = m_item.BuildDepreciationInfoHtml(found);
    // Here found is a number and any value but 0 counts as found. The flag decides and not the
    // HTML, which may hold text even when there are no rows.
    return Typed(found ? WholePage(html) : kEmptyHtml, type::kHtml);
}

Value DaoItemValues::NotebookItemsTable() const {
    bool found = false;
    // Builds a fragment through the page of the item's list kind, so it is wrapped before it is
    // handed on as a document.
    const wxString html = RecordKinds()
                              .Page(m_item.GetListKind())
                              .BuildNotebookTableHtml(m_item, m_item.GetID(), 0, true, found);
    return Typed(found ? WholePage(html) : kEmptyHtml, type::kHtml);
}

Value DaoItemValues::PurchasingInfoTable() const {
    int found = 0;
    const wxString html = m_item.BuildPurchasingInfoHtml(found);
    return Typed(found ? WholePage(html) : kEmptyHtml, type::kHtml);
}

Value DaoItemValues::SaleInfoTable() const {
    int found = 0;
    const wxString html = m_item.BuildSellingInfoHtml(found);
    return Typed(found ? WholePage(html) : kEmptyHtml, type::kHtml);
}

// Ties the vehicle and employee names to look-ups through the item's keys. Each reader goes to
// Reading together with the key it depends on, so a changed reader needs its key changed with it.
void DefineAssignedVehicleAndEmployee(const ReportValues& v, const CItemsSet& item,
                                      const DaoItemValues& values) {
    const auto vehicle = [&](const char* column, std::uint32_t type) {
        // column and type are captured by value because they are parameters of the outer lambda
        // and end when it returns, before the reader runs. values is captured by reference and
        // must outlive the reader.
        return Reading([&values, column, type] { return Typed(values.VehicleField(column), type); },
                       item.m_AssignedToVehicle);
    };
    // The look-up gives text for all vehicle columns, so the type is stated here: a count for the
    // year, a number for the cost and 0 for the others.
    v.IfWanted("Vehicle.Year", vehicle("VehicleYear", type::kCount));
    for (const NameAndColumn& field : kVehicleLookups)
        v.IfWanted(field.name, vehicle(field.column, 0));
    v.IfWanted("Vehicle.PurchaseCost", vehicle("PurchaseCost", type::kNumber));
    v.IfWanted("Vehicle.Vendor", vehicle("VendorID", 0));
    v.IfWanted("Vehicle.Insurer", vehicle("InsurerID", 0));
    // The location is that of the item and not of the assigned vehicle, which is why the key is
    // m_LocationID. An item without a vehicle can still give this name.
    v.IfWanted("Vehicle.Location",
               Reading([&] { return Text(values.ItemLocationName()); }, item.m_LocationID));

    for (const NameAndColumn& field : kEmployeeLookups)
        v.IfWanted(field.name, Reading([&] { return Text(values.EmployeeField(field.column)); },
                                       item.m_AssignedToEmployee));
    // The look-up gives these dates as local text, the form of the date-text type.
    static const NameAndColumn employeeDates[] = {{"Employee.ReleaseDate", "ReleaseDate"},
                                                  {"Employee.BirthDate", "BirthDate"},
                                                  {"Employee.HireDate", "HireDate"}};
    for (const NameAndColumn& field : employeeDates)
        v.IfWanted(field.name, Reading(
                                   [&] {
                                       // Kept in a local because the text is both tested and
                                       // returned; a second call would repeat the look-up.
                                       const wxString date = values.EmployeeField(field.column);
                                       // An empty date becomes kNullText, so the date type never
                                       // comes with an empty text.
                                       return Typed(date.empty() ? kNullText : date, type::kDateText);
                                   },
                                   item.m_AssignedToEmployee));
}

// The sections are built inside the callables, so the HTML of a section is formed only when its
// callable is called. The values object is captured by reference and has to live until then.
void DefineItemHtmlSections(const ReportValues& v, const DaoItemValues& values) {
    v.IfWanted("Asset.ItemDetail", [&] { return values.ItemDetail(); });
    v.IfWanted("Asset.AttachmentsTable", [&] { return values.AttachmentsTable(); });
    v.IfWanted("Asset.DepreciationTable", [&] { return values.DepreciationTable(); });
    v.IfWanted("Asset.NotebookItemsTable", [&] { return values.NotebookItemsTable(); });
    v.IfWanted("Asset.PurchasingInfoTable", [&] { return values.PurchasingInfoTable(); });
    // A second name for the table above: a report that uses both has it built once for each.
    v.IfWanted("Asset.PurchaseInfoTable", [&] { return values.PurchasingInfoTable(); });
    v.IfWanted("Asset.SaleInfoTable", [&] { return values.SaleInfoTable(); });
}

} // namespace feed
