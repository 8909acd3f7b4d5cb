#pragma once
// Property sheets and pages in the framework's order over wxPropertySheetDialog:
// - a page is set up (OnInitDialog) only when it is first shown, so a page that was never shown
//   stores nothing; its controls are made with the window, to measure it, or (MakePagesWhenShown)
//   when it is first shown: the sheet is then as large as its pages were when they were last
//   made, and a page made for the first time in the run is measured (its controls made, not set
//   up) once its sheet is on the screen;
// - leaving a page asks it (OnKillActive: the data exchange with validation); a page that
//   answers false stays on top;
// - OK asks the page on top, then visits the pages that were shown (OnSheetOK, which sheets
//   may replace); Cancel resets the pages that were shown.
#include "platform/ui/wx/DataExchange.h"

#include <vector>
#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

class CPropertySheet;

// Pages go before their sheet: as members of the derived sheet, or made after it.
class CPropertyPage : public wxPanel {
public:
    explicit CPropertyPage(const wxString& caption = wxString());
    ~CPropertyPage() override;

    const wxString& GetCaption() const { return m_caption; }
    void SetCaption(const wxString& caption) { m_caption = caption; }
    CPropertySheet* GetSheet() const { return m_sheet; }
    // True once the page has been shown: its controls exist.
    bool IsCreated() const { return m_created; }
    // True once the page's controls exist: made with the sheet's window, or when the page is
    // first shown or measured (see CPropertySheet::MakePagesWhenShown).
    bool HasControls() const { return m_controlsMade; }

    // Builds the page's controls (called once, at the first show).
    virtual void CreateControls() {}
    // Runs after the controls exist: loads them through the data exchange.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX) {}
    // Loads (false) or saves and validates (true) the page's controls.
    bool UpdateData(bool saveAndValidate = true);

    // The page comes on top: after the first time its controls are loaded again.
    virtual bool OnSetActive();
    // The page is to be left: false keeps it on top.
    virtual bool OnKillActive();
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // Applies the page: its OnOK; false keeps the sheet open on it.
    virtual bool OnApply();
    // The sheet is cancelled: OnCancel.
    virtual void OnReset();
    virtual bool OnQueryCancel() { return true; }
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

private:
    friend class CPropertySheet;
    void MakeWindow(CPropertySheet* sheet, wxWindow* parent);
    void MakeControls();
    bool EnsureCreated();

    wxString m_caption;
    CPropertySheet* m_sheet = nullptr;
    bool m_created = false;
    bool m_controlsMade = false;
    bool m_firstSetActive = true;
    bool m_modified = false;
};

class CPropertySheet : public wxPropertySheetDialog {
public:
    CPropertySheet(const wxString& caption, wxWindow* parent = nullptr, int startPage = 0);
    ~CPropertySheet() override;

    // Pages are owned by their creator (members of the sheet, as a rule) and added before the
    // sheet's window is made.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Puts a page on top, asking the page on top first; false when it refused.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    // Makes each page's controls when the page is first shown instead of with the window (asked
    // before the window is made), for a sheet of many large pages that is to open at once.
    void MakePagesWhenShown() { m_pagesWhenShown = true; }
    // Without Apply button unless asked for before the window is made.
    void SetShowApply(bool show) { m_showApply = show; }
    const wxString& GetCaption() const { return m_caption; }
    // The caption, also before the window is made (a sheet names its record as it opens it).
    void SetTitle(const wxString& title) override;

    // Makes the window and runs the sheet modally; wxID_OK or wxID_CANCEL.
    int DoModal();
    // Makes the window and shows it without waiting (a modeless sheet).
    bool Create(wxWindow* parent = nullptr);
    bool IsModalSheet() const { return m_modal; }
    void EndDialog(int result);

    // The OK button. The framework's order: the page on top is asked to be left, then every
    // page that was shown is applied, first to last; a modal sheet then ends with wxID_OK.
    virtual void OnSheetOK();
    // Cancel (or closing the window): every page that was shown is reset.
    virtual void OnSheetCancel();
    virtual void OnSheetApply();

    // A modeless sheet ends with Destroy: its wxEVT_DESTROY handlers run at once, while the
    // whole sheet exists, and none of its handlers runs after that.
    bool Destroy() override;

private:
    friend class CPropertyPage;
    bool MakeWindow(wxWindow* parent);
    void ActivatePage(int index);
    void FitToPages();
    // Makes the controls of the pages whose size no sheet of the run has measured yet, and
    // grows the sheet to them.
    void MeasureUnmeasuredPages();
    // Gives the keyboard focus to the first control of the shown page that takes it, as a
    // dialog does when it opens, so that the user can type at once.
    void FocusFirstControl();
    int TabStripWidth() const;
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    wxString m_caption;
    wxWindow* m_parent;
    int m_startPage;
    bool m_showApply = false;
    bool m_pagesWhenShown = false;
    bool m_modal = false;
    bool m_windowMade = false;
    int m_refusedPage = -1;
    bool m_removingPage = false; // a page being destroyed leaves the book
    bool m_destroying = false;
    std::vector<CPropertyPage*> m_pages;
};
