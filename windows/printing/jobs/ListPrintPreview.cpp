/*
 * Keeps a print job alive for as long as its preview window is open, and steers the keyboard focus
 * on activation. The destructor calls EndPreview while the job still exists; the job itself is
 * freed afterwards with the members.
 */
#include "windows/printing/jobs/ListPrintPreview.h"

CPhonePreviewView::CPhonePreviewView(wxPrintPreview* preview, wxWindow* parent, const wxString& title,
                                     std::unique_ptr<printing::CPrinterJob> job)
    : wxPreviewFrame(preview, parent, title, wxDefaultPosition, wxSize(900, 760)), m_pJob(std::move(job)) {
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        OnActivateView(event.GetActive());
        // Lets the frame's own activation handling run too.
        event.Skip();
    });
}

CPhonePreviewView::~CPhonePreviewView() {
    if (m_pJob)
        m_pJob->EndPreview();
}

void CPhonePreviewView::OnActivateView(bool activating) {
    if (!activating)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    if (!m_controlBar)
        return;
    // The focus already on a button of the bar stays there.
    if (focus && m_controlBar->IsDescendant(focus))
        return;
    if (wxWindow* print = m_controlBar->FindWindow(wxID_PREVIEW_PRINT))
        print->SetFocus();
}
