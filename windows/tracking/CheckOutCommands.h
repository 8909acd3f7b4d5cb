#pragma once
// The eight check-out and check-in commands: the document's four open their dialog with nothing
// preset, the item list's four with the asset numbers of the selected item rows or the employee
// number of the selected employee row. After OK with items chosen, the items are checked out or
// in and the views show the current record again.
#include <wx/arrstr.h>
#include <wx/string.h>

class CCollectApp;
class CTesselListView;
class wxWindow;

namespace tracking {

void RunCheckOutDialog(CCollectApp& app, wxWindow* parent, const wxArrayString& assetNumbers);
void RunCheckInDialog(CCollectApp& app, wxWindow* parent, const wxArrayString& assetNumbers);
void RunEmployeeCheckOutDialog(CCollectApp& app, wxWindow* parent, const wxString& employeeNumber);
void RunEmployeeCheckInDialog(CCollectApp& app, wxWindow* parent, const wxString& employeeNumber);

// The item list's command (32997, 32998, 33139 or 33138) on its selection.
void RunListCheckOutInCommand(CTesselListView& list, int commandId);

} // namespace tracking
