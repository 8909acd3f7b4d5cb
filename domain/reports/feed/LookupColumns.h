#pragma once
// The report names of the records an item is assigned to, with the columns their look-ups
// read, and the names a firm, an employee, a vehicle or a location row carries: one list each
// for the list rows (DAO record sets), the designer's samples (ADO bindings) and the labels.
// `textOf` turns a member of the row into its text.
#include "domain/reports/feed/FeedValues.h"

#include <wx/string.h>

namespace feed {

struct NameAndColumn {
    const char* name;
    const char* column;
};

// "Customer." names and their Customers columns.
extern const NameAndColumn kCustomerLookups[14];
// "Employee." text names and their Employees columns (the three dates are apart).
extern const NameAndColumn kEmployeeLookups[19];
// "Vehicle." text names and their Vehicles columns (year, cost and names by ID are apart).
extern const NameAndColumn kVehicleLookups[8];

// "<table>.Image<first>" to "<table>.Image<last>": the row's picture files.
template <typename Row> void RecordPictures(const ReportValues& v, Row& row, const wxString& table, int first, int last) {
    for (int i = first; i <= last; ++i)
        v.IfWanted(wxString::Format("%s.Image%d", table, i),
                   [&] { return Typed(row.GetImagePath(i), type::kPicture); });
}

// The fourteen texts of a firm row (dealer, insurer, manufacturer, customer) under `table`.
// `textOf` turns a member into its text; customers name their e-mail columns differently.
template <typename Row, typename TextOf>
void FirmTexts(const ReportValues& v, const Row& row, const wxString& table, bool customer, TextOf&& textOf) {
    const wxString p = table + ".";
    const auto put = [&](const char* name, const auto& member) {
        v.IfWanted(p + name, [&] { return Text(textOf(member)); });
    };
    put("Name", row.m_Name);
    put("WebSite", row.m_WebSite);
    put(customer ? "Email" : "SalesEmail", row.m_Email1);
    put(customer ? "Email2" : "SupportEmail", row.m_Email2);
    put("Phone", row.m_Phone);
    put("ContactName", row.m_ContactName);
    put("ContactTitle", row.m_ContactTitle);
    put("Address", row.m_Address);
    put("City", row.m_City);
    put("Region", row.m_Region);
    put("PostalCode", row.m_PostalCode);
    put("Country", row.m_Country);
    put("Fax", row.m_Fax);
    put("Notes", row.m_Notes);
}

// A firm row of the report table `table`: its fourteen texts, then its four pictures.
template <typename Row, typename TextOf>
void FirmValues(const ReportValues& v, Row& row, const wxString& table, bool customer, TextOf&& textOf) {
    FirmTexts(v, row, table, customer, textOf);
    RecordPictures(v, row, table, 1, 4);
}

// The seventeen texts of an employee row, Number to Country, under `prefix` ("Beneficiary.",
// "Employee.").
template <typename Row, typename TextOf>
void EmployeeTexts(const ReportValues& v, const Row& row, const wxString& prefix, TextOf&& textOf) {
    const auto put = [&](const char* name, const auto& member) {
        v.IfWanted(prefix + name, [&] { return Text(textOf(member)); });
    };
    put("Number", row.m_EmployeeNumber);
    put("LastName", row.m_LastName);
    put("FirstName", row.m_FirstName);
    put("Middle", row.m_Middle);
    put("Title", row.m_Title);
    put("TitleOf", row.m_TitleOf);
    put("Email", row.m_Email);
    put("HomePhone", row.m_HomePhone);
    put("CellPhone", row.m_CellPhone);
    put("Extension", row.m_Extension);
    put("DirectLine", row.m_DirectLine);
    put("Notes", row.m_Notes);
    put("Address", row.m_Address);
    put("City", row.m_City);
    put("Region", row.m_Region);
    put("PostalCode", row.m_PostalCode);
    put("Country", row.m_Country);
}

// "Vehicle.Make" to "Vehicle.Type": the seven texts of a vehicle row.
template <typename Row, typename TextOf> void VehicleTexts(const ReportValues& v, const Row& row, TextOf&& textOf) {
    const auto put = [&](const char* name, const auto& member) {
        v.IfWanted(name, [&] { return Text(textOf(member)); });
    };
    put("Vehicle.Make", row.m_VehicleMake);
    put("Vehicle.Model", row.m_VehicleModel);
    put("Vehicle.Notes", row.m_VehicleNotes);
    put("Vehicle.VIN", row.m_VIN);
    put("Vehicle.Color", row.m_VehicleColor);
    put("Vehicle.LicenseNumber", row.m_VehicleLicenseNumber);
    put("Vehicle.Type", row.m_TypeStyle);
}

// "Location.Name" to "Location.IsRegularLocation": the texts of a location row and whether it is
// one of the user's own.
template <typename Row, typename TextOf> void LocationTexts(const ReportValues& v, const Row& row, TextOf&& textOf) {
    const auto put = [&](const char* name, const auto& member) {
        v.IfWanted(name, [&] { return Text(textOf(member)); });
    };
    put("Location.Name", row.m_LocationName);
    put("Location.Number", row.m_NumberOrCode);
    put("Location.Barcode", row.m_LocationBarcode);
    put("Location.Comments", row.m_LocationNotes);
    v.IfWanted("Location.IsRegularLocation", [&] { return Boolean(row.IsRegularLocation()); });
}

} // namespace feed
