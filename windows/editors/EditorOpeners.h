#pragma once
// The add commands of the record editors as the menus and trees run them: the dialog of a new
// row, then a copy of the stored row handed to the document, which tells the View By list to
// reload when it shows that kind. Each answers true when a row was stored.
class wxWindow;

namespace editors {

// A customer, dealer, insurer or manufacturer (by the record set's list kind: 1, 2, 4 or 3).
bool AddContactRecord(int listKind, wxWindow* parent);
// A set (group of items).
bool AddSetRecord(wxWindow* parent);
// A person ("New Beneficiary Record") and a vehicle ("New Vehicle") in their sheets.
bool AddEmployeeRecord(wxWindow* parent);
bool AddVehicleRecord(wxWindow* parent);

} // namespace editors
