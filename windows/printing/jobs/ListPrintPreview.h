#pragma once
// CPhonePreviewView: the print preview window of the lists. It is the toolkit's preview frame
// with its control bar ("Print...", next and previous page, zoom, "Close"), and one change: when
// the preview is activated the keyboard focus goes to the bar's "Print..." button unless it is
// already on the bar. The window owns the previewed job and ends it when it closes.
#include "domain/printing/jobs/PrinterJob.h"

#include <memory>
#include <wx/prntbase.h>

class CPhonePreviewView : public wxPreviewFrame {
public:
    // Takes the job; `preview` is the toolkit's preview over the job's printouts.
    CPhonePreviewView(wxPrintPreview* preview, wxWindow* parent, const wxString& title,
                      std::unique_ptr<printing::CPrinterJob> job);
    ~CPhonePreviewView() override;

    // The focus rule of the activation (nothing when deactivating).
    void OnActivateView(bool activating);
    wxPreviewControlBar* GetControlBar() const { return m_controlBar; }
    wxPrintPreviewBase* GetPrintPreview() const { return m_printPreview; }

private:
    std::unique_ptr<printing::CPrinterJob> m_pJob;
};
