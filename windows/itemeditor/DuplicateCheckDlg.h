#pragma once
// CSupportedFormatsDlg: "Asset Already In Inventory", shown when the asset or serial number
// typed on the General page is already an item's. "&Select Found Asset" shows the found item
// in the main window; "&Close", Esc and the close box only close.
#include <wx/dialog.h>

class CCollectApp;
class wxStaticText;

class CSupportedFormatsDlg : public wxDialog {
public:
    static constexpr int IDC_MESSAGE = 1765;
    static constexpr int IDC_SELECT_FOUND = 2002; // the template's button 2

    // The found item is shown in the application's main window.
    CSupportedFormatsDlg(CCollectApp& app, wxWindow* parent);
    void SetFoundItem(const wxString& message, long itemId, long locationId, long roomId, long categoryId);
    int DoModal();
    void OnSelectFoundAsset();

    const wxString& GetMessage() const { return m_strMessage; }

private:
    CCollectApp& m_app;
    long m_itemId = 0;
    long m_locationId = 0;
    long m_categoryId = 0;
    long m_roomId = 0;
    wxStaticText* m_message = nullptr;
    wxString m_strMessage;
};
