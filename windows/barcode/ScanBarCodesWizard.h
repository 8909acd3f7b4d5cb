#pragma once
// The barcode scan wizard ("Import Bar Codes"): the list page takes the product codes (typed,
// scanned, pasted or loaded from a text file) and the location and room of the new items; its
// Next looks every code up in the product-data web service, one a second, and makes an item of
// each product found, with the page showing the progress and Cancel answering meanwhile; the
// results page counts the codes with and without a product and lists the latter. After Finish
// the main window shows the location and selects the last new item.
#include "document/barcode/BarcodeScanRun.h"

#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/timer.h>
#include <wx/wizard.h>

class CCollectApp;
class CLookupComboAdapter;
class wxButton;
class wxComboBox;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace barcode {

class CScanBarCodesWizard;
class CScannedCodeList;

class CBarCodeScanWizardPage1 : public wxWizardPageSimple {
public:
    enum ControlId : int {
        IDC_BARCODE_LIST = 1560,
        IDC_FILE_NAME = 1558,
        IDC_BROWSE = 1559,
        IDC_PASTE = 1561,
        IDC_CLEAR = 1562,
        IDC_LOCATION = 1568,
        IDC_ROOM = 1569,
    };

    explicit CBarCodeScanWizardPage1(CScanBarCodesWizard* wizard);
    ~CBarCodeScanWizardPage1() override;

    wxTextCtrl* GetBarcodeList() const { return m_list; }
    wxComboBox* GetLocationCombo() const { return m_location; }
    wxComboBox* GetRoomCombo() const { return m_room; }
    CScannedCodeList& GetCodeListHelper() const { return *m_codes; }
    long GetLastItemId() const { return m_lastItemId; }
    long GetLocationId() const { return m_locationId; }
    long GetRoomId() const { return m_roomId; }

    // Next is offered only once the list changed, and then while it holds text.
    void OnSetActive();
    // Next: true once the lookups of every line are done and the wizard may go on; else they
    // start (one line now, the next a second later on a timer) and the wizard stays here.
    bool OnWizardNext();
    bool IsLookingUp() const { return m_run != nullptr; }
    // Cancel: no further lookups (the items made stay).
    void StopLookups();
    wxGauge* GetProgress() const { return m_progress; }
    wxStaticText* GetProgressText() const { return m_progressText; }

private:
    void StartLookups();
    void LookUpNextLine();
    void OnStepTimer(wxTimerEvent&);
    void EndLookups();
    void EnableInput(bool enable);
    void OnEnChangeBarcodeList();
    void OnCbnSelchangeLocation();
    void OnCbnSelchangeRoom();
    void EnableNext(bool enable);

    CScanBarCodesWizard* m_wizard;
    wxTextCtrl* m_list = nullptr;
    wxComboBox* m_location = nullptr;
    wxComboBox* m_room = nullptr;
    std::unique_ptr<CScannedCodeList> m_codes;
    std::unique_ptr<CLookupComboAdapter> m_locationAdapter, m_roomAdapter;
    wxStaticText* m_progressText = nullptr;
    wxGauge* m_progress = nullptr;
    std::unique_ptr<BarcodeScanSteps> m_run;
    wxTimer m_stepTimer;
    // The page's controls that took input before the lookups started.
    std::vector<wxWindow*> m_disabled;
    bool m_lookupsDone = false;
    bool m_changed = false;
    long m_lastItemId = 0;
    long m_locationId = 0;
    long m_roomId = 0;
};

class CBarCodeScanNotFoundPage : public wxWizardPageSimple {
public:
    enum ControlId : int { IDC_FOUND_COUNT = 1574, IDC_NOT_FOUND_COUNT = 1573, IDC_NOT_FOUND_LIST = 1772 };

    explicit CBarCodeScanNotFoundPage(CScanBarCodesWizard* wizard);

    wxStaticText* GetFoundCount() const { return m_found; }
    wxStaticText* GetNotFoundCount() const { return m_notFound; }
    wxTextCtrl* GetNotFoundList() const { return m_list; }
    // Finish only; the counts and the codes without a product.
    void OnSetActive();

private:
    CScanBarCodesWizard* m_wizard;
    wxStaticText* m_found = nullptr;
    wxStaticText* m_notFound = nullptr;
    wxTextCtrl* m_list = nullptr;
};

class CScanBarCodesWizard : public wxWizard {
public:
    CScanBarCodesWizard(CCollectApp& app, wxWindow* parent);
    ~CScanBarCodesWizard() override;

    CCollectApp& GetApp() const { return m_app; }
    CBarCodeScanWizardPage1* GetListPage() const { return m_listPage; }
    CBarCodeScanNotFoundPage* GetResultsPage() const { return m_resultsPage; }
    // The last run of the list page's Next.
    BarcodeScanResult& GetResult() { return m_result; }

    // The lookups of a run; the real product service unless a test set its own (the wizard
    // waits a second between lines on a timer and calls no pause hook).
    BarcodeScanHooks& GetHooks() { return m_hooks; }

    // True when it ended with Finish.
    bool Run();

private:
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnCancel(wxWizardEvent& event);

    CCollectApp& m_app;
    CBarCodeScanWizardPage1* m_listPage = nullptr;
    CBarCodeScanNotFoundPage* m_resultsPage = nullptr;
    BarcodeScanResult m_result;
    BarcodeScanHooks m_hooks;
};

// Command 33191: the wizard; after Finish the list is sorted again, the Locations view shows
// the chosen location (and room) and the last new item is selected in it.
bool RunBarcodeScanWizard(CCollectApp& app, wxWindow* parent);

} // namespace barcode
