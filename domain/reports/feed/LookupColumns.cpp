/*
 * Holds constant tables that pair a report name with the column a look-up reads for it. Each array
 * size here is repeated in the extern declaration in the header, so a new row needs both counts
 * raised. An extra row without that does not compile, and a count above the number of rows leaves
 * null name and column pointers at the end.
 */
#include "domain/reports/feed/LookupColumns.h"

namespace feed {

// The same fourteen names, in the same order, that FirmTexts defines from a row when its customer
// flag is set.
const NameAndColumn kCustomerLookups[14] = {
    {"Customer.Name", "CustomerName"},
    {"Customer.WebSite", "WebSite"},
    {"Customer.Email", "Email"},
    {"Customer.Email2", "Email2"},
    {"Customer.Phone", "Phone"},
    {"Customer.ContactName", "ContactName"},
    {"Customer.ContactTitle", "ContactTitle"},
    {"Customer.Address", "Address"},
    {"Customer.City", "City"},
    {"Customer.Region", "Region"},
    {"Customer.PostalCode", "PostalCode"},
    {"Customer.Country", "Country"},
    {"Customer.Fax", "Fax"},
    {"Customer.Notes", "Notes"},
};

// ReportsTo and DeptID are keys in the row: the row definers turn them into names through
// GetEmployeeName and GetRoomName.
const NameAndColumn kEmployeeLookups[19] = {
    {"Employee.Number", "EmployeeNumber"}, {"Employee.LastName", "LastName"},
    {"Employee.FirstName", "FirstName"},   {"Employee.Middle", "Middle"},
    {"Employee.Title", "Title"},           {"Employee.TitleOf", "TitleOf"},
    {"Employee.Email", "Email"},           {"Employee.HomePhone", "HomePhone"},
    {"Employee.CellPhone", "CellPhone"},   {"Employee.Extension", "Extension"},
    {"Employee.DirectLine", "DirectLine"}, {"Employee.Notes", "Notes"},
    {"Employee.Address", "Address"},       {"Employee.City", "City"},
    {"Employee.Region", "Region"},         {"Employee.PostalCode", "PostalCode"},
    {"Employee.Country", "Country"},       {"Employee.ReportsTo", "ReportsTo"},
    {"Employee.Department", "DeptID"},
};

// The first seven names match VehicleTexts; the row definers format PurchaseDate apart.
const NameAndColumn kVehicleLookups[8] = {
    {"Vehicle.Make", "VehicleMake"},   {"Vehicle.Model", "VehicleModel"},
    {"Vehicle.Notes", "VehicleNotes"}, {"Vehicle.VIN", "VIN"},
    {"Vehicle.Color", "VehicleColor"}, {"Vehicle.LicenseNumber", "VehicleLicenseNumber"},
    {"Vehicle.Type", "TypeStyle"},     {"Vehicle.PurchaseDate", "PurchaseDate"},
};

} // namespace feed
