#pragma once
// The location scan dialog: the scanned lines (a location's barcode, then the asset numbers of
// the items found there, then the next location's barcode...) typed, scanned, pasted or read
// from a text file; OK moves each group's items to its location and shows a result block per
// group, and the dialog stays open for the next round.
#include <memory>
#include <wx/arrstr.h>
#include <wx/dialog.h>

class CCollectApp;
class wxButton;
class wxTextCtrl;

namespace barcode {

class CScannedCodeList;

class CBarcodeLocationDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_BARCODE_LIST = 1560,
        IDC_RESULTS = 1633,
        IDC_FILE_NAME = 1558,
        IDC_BROWSE = 1559,
        IDC_PASTE = 1561,
        IDC_CLEAR = 1562,
    };

    CBarcodeLocationDlg(CCollectApp& app, wxWindow* parent);
    ~CBarcodeLocationDlg() override;

    wxTextCtrl* GetCodeList() const { return m_list; }
    wxTextCtrl* GetResults() const { return m_results; }
    CScannedCodeList& GetCodeListHelper() const { return *m_codes; }
    const wxArrayString& GetLastCodes() const { return m_lastCodes; }

    void OnBnClickedOk();

private:
    void CreateControls();
    void OnEnChangeBarcodeList();

    CCollectApp& m_app;
    wxTextCtrl* m_list = nullptr;
    wxTextCtrl* m_results = nullptr;
    wxButton* m_ok = nullptr;
    std::unique_ptr<CScannedCodeList> m_codes;
    wxArrayString m_lastCodes;
};

// Command 32925: the dialog, modal; afterwards the item list and the document's data are read
// again so that the moves show.
void RunLocationScanCommand(CCollectApp& app, wxWindow* parent);

} // namespace barcode
