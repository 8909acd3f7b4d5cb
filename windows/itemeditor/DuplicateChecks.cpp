// The Check buttons of the General page: is the typed serial or asset number already an
// item's (outside the deleted-items and disposed-assets locations)? The checks are advice only;
// the save does not run them.
#include "document/app/CollectApp.h"
#include "records/items/ItemApp.h"
#include "windows/itemeditor/DuplicateCheckDlg.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/ItemSheet.h"

#include <wx/textctrl.h>

namespace {

using Lookup = bool (CItemApp::*)(const wxString&, long&, long&, long&, long&);

void CheckNumber(CCollectApp& app, wxWindow& page, int editId, Lookup lookup, const wxString& message) {
    auto* edit = wxDynamicCast(page.FindWindow(editId), wxTextCtrl);
    if (!edit)
        return;
    long id = 0, locationId = 0, roomId = 0, categoryId = 0;
    // What the field shows now, not what was last stored from it.
    if (!(static_cast<CItemApp&>(app).*lookup)(edit->GetValue(), id, locationId, roomId, categoryId)) {
        edit->SetFocus();
        return;
    }
    CSupportedFormatsDlg dialog(app, &page);
    dialog.SetFoundItem(message, id, locationId, roomId, categoryId);
    dialog.DoModal();
    edit->SelectAll();
    edit->ShowPosition(edit->GetLastPosition());
    edit->SetFocus();
}

} // namespace

void CCoin1Page::CheckSerialNumber() {
    CheckNumber(m_sheet.App(), *this, IDC_SERIAL, &CItemApp::FindItemBySerialNumber,
                "An Item with this Serial Number is already in Stowly");
}

void CCoin1Page::CheckAssetNumber() {
    CheckNumber(m_sheet.App(), *this, IDC_ASSET_NUMBER, &CItemApp::FindItemByAssetNumber,
                "An Item with this Asset Number is already in Stowly");
}
