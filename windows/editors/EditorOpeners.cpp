/*
 * Runs the add dialogs and sheets and passes each stored row on to the document. Every add
 * function takes the same path: a modal editor opens without a record, any result but wxID_OK
 * returns false with nobody notified, and after OK a record set with the stored values goes to
 * NotifyStoredRow. Contacts and sets fill a fresh record set for this, while employees and
 * vehicles hand over the sheet's own.
 */
#include "windows/editors/EditorOpeners.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/AppDocument.h"
#include "document/doc/CollectDoc.h"
#include "windows/editors/ContactDlg.h"
#include "windows/editors/EmployeeSheet.h"
#include "windows/editors/SetDlg.h"
#include "windows/editors/VehicleSheet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/SetsSet.h"

namespace editors {

namespace {

// The copy of the stored row goes to the document, which tells the views that show its kind.
void NotifyStoredRow(CDisplayRecord& copy) {
    // With a document of another class nobody is told, yet the callers still return true, since
    // the row is stored by then.
    if (auto* document = dynamic_cast<CCollectDoc*>(&AppDocument()))
        document->NotifyLookupSetChanged(copy);
}

const ContactDialogInfo* ContactInfoOf(int listKind) {
    for (const ContactDialogInfo* info :
         {&CCustomerDlg::Info(), &CDealerDlg::Info(), &CInsurerDlg::Info(), &CManufacturerDlg::Info()})
        if (info->listKind == listKind)
            return info;
    return nullptr;
}

} // namespace

bool AddContactRecord(int listKind, wxWindow* parent) {
    const ContactDialogInfo* info = ContactInfoOf(listKind);
    if (!info)
        return false;
    std::unique_ptr<CContactDlg> dialog = CContactDlg::CreateForAdd(*info, parent);
    if (dialog->DoModal() != wxID_OK)
        return false;
    CLookupApp* app = AfxGetLookupApp();
    std::unique_ptr<CContactSet> copy = info->makeSet(app ? app->DataFile().GetDatabase() : nullptr);
    copy->CopyColumnValues(*dialog->GetRecordSet());
    NotifyStoredRow(*copy);
    return true;
}

bool AddSetRecord(wxWindow* parent) {
    CSetDlg dialog(CSetDlg::IDS_ADD_GROUP, static_cast<CSet*>(nullptr), parent);
    if (dialog.DoModal() != wxID_OK)
        return false;
    CLookupApp* app = AfxGetLookupApp();
    CSetsSet copy(app ? app->DataFile().GetDatabase() : nullptr);
    copy.CopyColumnValues(*dialog.GetRecordSet());
    NotifyStoredRow(copy);
    return true;
}

bool AddEmployeeRecord(wxWindow* parent) {
    // A bare nullptr would fit both the node and the record set constructor, so the cast chooses.
    CEmployeeSheet sheet("New Beneficiary Record", static_cast<CEmployeesSet*>(nullptr), parent);
    if (sheet.DoModal() != wxID_OK)
        return false;
    NotifyStoredRow(*sheet.GetEmployeeSet());
    return true;
}

bool AddVehicleRecord(wxWindow* parent) {
    CVehicleSheet sheet("New Vehicle", static_cast<CVehicleSet*>(nullptr), parent);
    if (sheet.DoModal() != wxID_OK)
        return false;
    // The new key is put into the set before the document sees it; for a person, the General
    // page's OnOK has already done so.
    sheet.GetVehicleSet()->m_VehicleID = sheet.m_newVehicleID;
    NotifyStoredRow(*sheet.GetVehicleSet());
    return true;
}

} // namespace editors
