#pragma once
// The two dialogs of the barcode label runs: "Print Sequential Barcode Labels" asks for a prefix,
// a starting and an ending number and a suffix (one label for each number of the range);
// "Print Location Barcode Labels" asks which locations get a label with their barcode. After
// OK the commands hand the values to the label runs.
#include <vector>
#include <wx/dialog.h>

class CCollectApp;
class CDataExchange;
class CLocation;
class CLocationMgr;
class wxCheckListBox;

namespace barcode {

class CBarCodeLabelsDlg : public wxDialog {
public:
    enum ControlId : int { IDC_PREFIX = 1588, IDC_START = 1589, IDC_END = 1591, IDC_SUFFIX = 1590 };

    explicit CBarCodeLabelsDlg(wxWindow* parent = nullptr);
    int DoModal();
    void DoDataExchange(CDataExchange* pDX);
    // The numbers must be whole numbers; otherwise the dialog stays open with a message.
    void OnBnClickedOk();

    wxString m_strPrefix;
    int m_nStart = 1;
    int m_nEnd = 100;
    wxString m_strSuffix;

private:
    void CreateControls();
    bool m_bCreated = false;
};

class CPrintLocationBarcodesDlg : public wxDialog {
public:
    enum ControlId : int { IDC_LOCATIONS = 1636 };

    CPrintLocationBarcodesDlg(CLocationMgr* locations, wxWindow* parent = nullptr);
    int DoModal();
    // The ticked locations in list order.
    void OnOK();

    wxCheckListBox* GetList() const { return m_list; }
    std::vector<CLocation*> m_chosen;

private:
    void CreateControls();
    CLocationMgr* m_locations;
    wxCheckListBox* m_list = nullptr;
    bool m_bCreated = false;
};

} // namespace barcode
