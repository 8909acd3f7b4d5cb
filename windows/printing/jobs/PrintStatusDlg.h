#pragma once
// CPrintStatus: the modeless window of a running print job (dialog 368, "Printing"): the job
// line (what prints on which printer where), the progress bar of the pages, the percentage, the
// page line with the time left, a busy animation that runs while the window is shown, and
// Cancel, which stops the job before its next page.
#include "domain/printing/jobs/PrinterJob.h"

#include <wx/dialog.h>

class wxActivityIndicator;
class wxGauge;
class wxStaticText;

class CPrintStatus : public wxDialog, public printing::IPrintStatus {
public:
    enum ControlId {
        IDC_PROGRESS = 1009,
        IDC_PERCENT = 1037,
        IDC_JOB_LINE = 1038,
        IDC_PAGE_LINE = 1039,
        IDC_ANIMATE = 1158,
    };

    // Creates and shows the window; the abort flag of the run is cleared.
    explicit CPrintStatus(wxWindow* parent);
    ~CPrintStatus() override;

    void SetCaption(const wxString& caption) override { SetTitle(caption); }
    wxString GetJobLineFormat() const override { return m_jobLineFormat; }
    wxString GetPageLineFormat() const override { return m_pageLineFormat; }
    void SetJobLine(const wxString& text) override;
    void SetPageLine(const wxString& text) override;
    void SetProgressRange(int upper) override;
    void SetProgress(int position) override;
    void SetPercentText(const wxString& text) override;
    bool ContinuePrinting() override;

    // Cancel: the job ends after the page it is printing.
    void OnCancel();
    // The abort flag of the run: one job prints at a time.
    static bool IsAbortRequested();

private:
    void Repaint();

    wxString m_jobLineFormat = "Printing %s on %s on %s  ..";
    wxString m_pageLineFormat = "Page %d of %d, %s left to end ..";
    wxGauge* m_pProgress = nullptr;
    wxActivityIndicator* m_pAnimate = nullptr;
    wxStaticText* m_pPercent = nullptr;
    wxStaticText* m_pJobLine = nullptr;
    wxStaticText* m_pPageLine = nullptr;
};
