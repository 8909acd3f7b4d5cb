/*
 * Runs the check-out and check-in dialogs and passes their results on to CheckOutItems or
 * CheckInItems. RunListCheckOutInCommand turns the list's selection into presets and picks one of
 * the four Run functions, which can also be called directly. Each of these returns without
 * changing items unless its dialog ends with wxID_OK; the dialog object outlives its window, so
 * its results are still readable then.
 */
#include "windows/tracking/CheckOutCommands.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "document/tracking/CheckOut.h"
#include "platform/ui/UserInterface.h"
#include "resources/menus/CommandIds.h"
#include "windows/lists/TesselListView.h"
#include "windows/tracking/CheckInDlg.h"
#include "windows/tracking/CheckOutDlg.h"
#include "windows/tracking/EmployeeCheckDlgs.h"

#include <wx/toplevel.h>

namespace tracking {

void RunCheckOutDialog(CCollectApp& app, wxWindow* parent, const wxArrayString& assetNumbers) {
    CCheckOutDlg dialog(app, assetNumbers, parent);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Created after the modal dialog has ended, so it spans the check-out and not the time the
    // user spends choosing.
    ui::WaitCursor wait;
    CheckOutItems(app, dialog.GetRequest());
}

void RunCheckInDialog(CCollectApp& app, wxWindow* parent, const wxArrayString& assetNumbers) {
    CCheckInDlg dialog(app, assetNumbers, parent);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ui::WaitCursor wait;
    CheckInItems(app, dialog.GetAssetNumbers(), dialog.GetAssetIDs(), dialog.GetNote());
}

void RunEmployeeCheckOutDialog(CCollectApp& app, wxWindow* parent, const wxString& employeeNumber) {
    CEmployeeCheckOutDlg dialog(app, employeeNumber, parent);
    if (dialog.ShowModal() != wxID_OK)
        return;
    CheckOutItems(app, dialog.GetRequest());
}

void RunEmployeeCheckInDialog(CCollectApp& app, wxWindow* parent, const wxString& employeeNumber) {
    CEmployeeCheckInDlg dialog(app, employeeNumber, parent);
    if (dialog.ShowModal() != wxID_OK)
        return;
    CheckInItems(app, dialog.GetAssetNumbers(), dialog.GetAssetIDs(), dialog.GetNote());
}

void RunListCheckOutInCommand(CTesselListView& list, int commandId) {
    CCollectApp& app = list.GetDocument().GetApp();
    wxWindow* parent = wxGetTopLevelParent(&list);
    wxArrayString numbers;
    wxString employeeNumber;
    switch (commandId) {
    case cmd::ID_CHECK_OUT_SELECTED:
        list.GetSelectedAssetNumbers(numbers);
        RunCheckOutDialog(app, parent, numbers);
        break;
    case cmd::ID_CHECK_IN_SELECTED:
        // The array is not tested: with no item rows selected the dialog still opens, just without
        // presets.
        list.GetSelectedAssetNumbers(numbers);
        RunCheckInDialog(app, parent, numbers);
        break;
    case cmd::ID_CHECK_OUT_TO_EMPLOYEE:
        // Unlike the item commands, this one opens no dialog when the selection yields no employee
        // number.
        if (list.GetSelectedEmployeeNumber(employeeNumber))
            RunEmployeeCheckOutDialog(app, parent, employeeNumber);
        break;
    case cmd::ID_CHECK_IN_FROM_EMPLOYEE:
        if (list.GetSelectedEmployeeNumber(employeeNumber))
            RunEmployeeCheckInDialog(app, parent, employeeNumber);
        break;
    default:
        break;
    }
}

} // namespace tracking
