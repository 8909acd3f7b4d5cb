#pragma once
// CImportBarCodesWizard: the asset audit: an intro page, the code list page (typed, pasted, scanned or loaded
// from a text file), then the found, not-found and, for an audit of one location, the
// wrong-location page. Each result page lists its items, shows their number and offers a move to
// a location and room, an assignment and a status for all of them; Finish on the last page
// applies every page's choices in one transaction (document/tracking/AssetAudit.h) and, when that fails,
// keeps the wizard open with a message and the data file as it was.
#include "document/tracking/AssetAudit.h"

#include <functional>
#include <memory>
#include <wx/arrstr.h>
#include <wx/timer.h>
#include <wx/wizard.h>

class CCollectApp;
class CCoinCollObject;
class CItemLst;
class CYearsListCtrl;
class CLookupComboAdapter;
class wxButton;
class wxComboBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace tracking {

class CImportBarCodesWizard;

class CImportBarCodeIntroPage : public wxWizardPageSimple {
public:
    explicit CImportBarCodeIntroPage(CImportBarCodesWizard* wizard);
};

class CImportBarCodeFileSelectPage : public wxWizardPageSimple {
public:
    static constexpr int kMaxTypedLength = 2000;
    enum : int {
        IDC_BARCODE_LIST = 1560,
        IDC_FILE_NAME = 1558,
        IDC_BROWSE = 1559,
        IDC_PASTE = 1561,
        IDC_CLEAR = 1562
    };

    explicit CImportBarCodeFileSelectPage(CImportBarCodesWizard* wizard);
    ~CImportBarCodeFileSelectPage() override;

    wxTextCtrl* GetBarcodeList() const { return m_list; }
    wxTextCtrl* GetFileName() const { return m_fileName; }
    // Loads a text file whole into the list (the typing limit does not apply); false when it
    // cannot be read, the list then unchanged.
    bool LoadFile(const wxString& path);
    // Enables Next exactly while the list holds text.
    void UpdateButtons();

    void OnBnClickedBrowse(wxCommandEvent&);
    void OnBnClickedPaste(wxCommandEvent&);
    void OnBnClickedClear(wxCommandEvent&);

    // Keeps typed and pasted text within the limit and sets the buttons.
    void OnEnChangeBarcodeList();
    static int CountedLength(const wxString& text);

private:
    void OnTimer(wxTimerEvent&);

    bool m_loading = false;
    wxString m_accepted;

    CImportBarCodesWizard* m_wizard;
    wxTextCtrl* m_list = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxButton* m_paste = nullptr;
    wxTimer m_timer;
};

// The report button of the result pages prints a list report the user chooses over the page's
// items, with the page's title: the found and not-found pages their result list's record set,
// the wrong-location page its item rows. The program puts the main window's report runs in
// place as the printers while the window is open; without them the button stays off.
struct AuditResultReports {
    std::function<void(CYearsListCtrl& results, const wxString& title)> printResultList;
    std::function<void(CItemLst& items, const wxString& title)> printItemList;
};
// Puts the printers in place and answers the ones they replace.
AuditResultReports SetAuditResultReports(AuditResultReports reports);

// One of the three result pages; `kind` picks its texts, its list and its Finish differences.
class CAuditResultPage : public wxWizardPageSimple {
public:
    enum : int { IDC_RUN_REPORT = 1576, IDC_RUN_REPORT_NOT_FOUND = 1577 };

    CAuditResultPage(CImportBarCodesWizard* wizard, AuditPageKind kind);
    ~CAuditResultPage() override;

    AuditPageKind GetKind() const { return m_kind; }
    // Runs the page's selection and shows its items and their number.
    void OnSetActive();
    // The page's values for the Finish chain.
    AuditPageActions GetActions();
    // After an undone Finish: the location and room lists again from the data file (a location
    // or room made by the undone Finish is gone), keeping the typed texts.
    void RefillLocationCombos();
    int GetCount() const { return m_count; }
    const wxString& GetPageTitle() const { return m_pageTitle; }
    // The rows of the list (the wrong-location list shows one "No Items Found" row when empty).
    int GetListRowCount() const;

    wxComboBox* GetLocationCombo() const { return m_location; }
    wxComboBox* GetRoomCombo() const { return m_room; }
    wxComboBox* GetAssigneeCombo() const { return m_assignee; }
    wxComboBox* GetStatusCombo() const { return m_status; }
    wxRadioButton* GetChoice(AssigneeChoice choice) const;
    wxStaticText* GetCountLabel() const { return m_countLabel; }
    wxButton* GetReportButton() const { return m_report; }
    // The page's title for its report: the page title, else the page's caption.
    wxString GetReportTitle() const;

    void OnBnClickedAssignBeneficiary(wxCommandEvent&);
    void OnBnClickedAssignCustomer(wxCommandEvent&);
    void OnBnClickedAssignOther(wxCommandEvent&);
    void OnBnClickedRunReport(wxCommandEvent&);

private:
    void OnLocationChanged(wxCommandEvent&);
    void EnableActions();

    CImportBarCodesWizard* m_wizard;
    AuditPageKind m_kind;
    AuditSelection m_selection;
    int m_count = 0;
    wxString m_pageTitle;
    CYearsListCtrl* m_years = nullptr;
    CItemLst* m_items = nullptr;
    wxStaticText* m_countLabel = nullptr;
    wxComboBox* m_location = nullptr;
    wxComboBox* m_room = nullptr;
    wxComboBox* m_assignee = nullptr;
    wxComboBox* m_status = nullptr;
    wxRadioButton* m_beneficiary = nullptr;
    wxRadioButton* m_customer = nullptr;
    wxRadioButton* m_other = nullptr;
    wxButton* m_report = nullptr;
    std::unique_ptr<CLookupComboAdapter> m_locationAdapter, m_roomAdapter, m_assigneeAdapter, m_statusAdapter;
};

class CImportBarCodesWizard : public wxWizard {
public:
    // `node`: the audit scope (not owned); null for all data.
    CImportBarCodesWizard(CCollectApp& app, wxWindow* parent, CCoinCollObject* node);
    ~CImportBarCodesWizard() override;

    CCollectApp& GetApp() const { return m_app; }
    CCoinCollObject* GetAuditNode() const { return m_node; }
    // " Using: " and the node's title; empty for all data.
    const wxString& GetTitleSuffix() const { return m_titleSuffix; }
    wxArrayString& GetCodeList() { return m_codes; }

    CImportBarCodeIntroPage* GetIntroPage() const { return m_intro; }
    CImportBarCodeFileSelectPage* GetFileSelectPage() const { return m_fileSelect; }
    CAuditResultPage* GetFoundPage() const { return m_found; }
    CAuditResultPage* GetNotFoundPage() const { return m_notFound; }
    // Null in an audit that is not of a location.
    CAuditResultPage* GetWrongLocationPage() const { return m_wrongLocation; }
    int GetPageCount() const { return m_wrongLocation ? 5 : 4; }

    // Runs the wizard from its first page; true when it ended with Finish.
    bool Run();
    // Sets the wizard's title to a page caption and the suffix (in an audit of one node).
    void SetPageTitle(const wxString& caption);
    // The Finish chain over the result pages; false (after a message) keeps the wizard open.
    bool ApplyFinish();

private:
    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);

    CCollectApp& m_app;
    CCoinCollObject* m_node;
    wxString m_titleSuffix;
    wxArrayString m_codes;
    CImportBarCodeIntroPage* m_intro = nullptr;
    CImportBarCodeFileSelectPage* m_fileSelect = nullptr;
    CAuditResultPage* m_found = nullptr;
    CAuditResultPage* m_notFound = nullptr;
    CAuditResultPage* m_wrongLocation = nullptr;
};

// Runs the wizard for the scope (null: all data); after Finish the active item list is read
// again. True when it ended with Finish.
bool RunAssetAuditWizard(CCollectApp& app, wxWindow* parent, CCoinCollObject* node);

} // namespace tracking
