/*
 * Shows a modeless progress window while a job prints and notes whether the user has cancelled. It
 * runs no event loop of its own, so a click on the button is noticed when ContinuePrinting lets
 * waiting events through. The cancel flag belongs to the program, not to the window: it can still
 * be read after the window is gone, and it is shared by all windows of this class.
 */
#include "windows/printing/jobs/PrintStatusDlg.h"

#include <wx/activityindicator.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

bool g_printAbort = false;

} // namespace

CPrintStatus::CPrintStatus(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Printing", wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    // Without this reset, a cancel from an earlier job would stop the new one at its first check.
    g_printAbort = false;
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    const int width = ConvertDialogToPixels(wxSize(220, -1)).x;
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_pAnimate = new wxActivityIndicator(this, IDC_ANIMATE);
    column->Add(m_pAnimate, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, gap * 2);
    m_pJobLine = new wxStaticText(this, IDC_JOB_LINE, m_jobLineFormat, wxDefaultPosition, wxSize(width, -1),
                                  wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    column->Add(m_pJobLine, 0, wxEXPAND | wxALL, gap * 2);
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_pProgress = new wxGauge(this, IDC_PROGRESS, 100);
    bar->Add(m_pProgress, 1, wxALIGN_CENTRE_VERTICAL);
    m_pPercent = new wxStaticText(this, IDC_PERCENT, "100 %", wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(30, -1)).x, -1),
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    bar->Add(m_pPercent, 0, wxLEFT | wxALIGN_CENTRE_VERTICAL, gap);
    column->Add(bar, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    m_pPageLine = new wxStaticText(this, IDC_PAGE_LINE, m_pageLineFormat, wxDefaultPosition,
                                   wxSize(width, -1), wxST_NO_AUTORESIZE);
    column->Add(m_pPageLine, 0, wxEXPAND | wxALL, gap * 2);
    auto* cancel = new wxButton(this, wxID_CANCEL, "cancel");
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    column->Add(cancel, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, gap * 2);
    SetSizerAndFit(column);
    CentreOnParent();
    Show();
    // The animation runs from the first frame to the last, over and over, while the job prints.
    m_pAnimate->Start();
    Update();
}

CPrintStatus::~CPrintStatus() {
    m_pAnimate->Stop();
}

void CPrintStatus::Repaint() {
    // Refresh only marks the window for painting; Update paints it now, without waiting for the
    // event loop.
    Refresh();
    Update();
}

void CPrintStatus::SetJobLine(const wxString& text) {
    m_pJobLine->SetLabel(text);
    Repaint();
}

void CPrintStatus::SetPageLine(const wxString& text) {
    m_pPageLine->SetLabel(text);
    Repaint();
}

void CPrintStatus::SetProgressRange(int upper) {
    // A range of 0 is raised to 1, so the gauge has a valid range even for an empty job.
    m_pProgress->SetRange(std::max(1, upper));
}

void CPrintStatus::SetProgress(int position) {
    // Capped at the current range, so the range has to be set first: position 12 in a range of 10
    // shows as 10.
    m_pProgress->SetValue(std::min(position, m_pProgress->GetRange()));
    m_pProgress->Update();
}

void CPrintStatus::SetPercentText(const wxString& text) {
    m_pPercent->SetLabel(text);
    Repaint();
}

// Once cancelled, no more events are let through, and the answer stays false until the next window
// is created. The true passed to Yield makes a nested call return quietly.
bool CPrintStatus::ContinuePrinting() {
    // The waiting messages go through, so that the window paints and Cancel is answered.
    if (wxTheApp && !g_printAbort)
        wxTheApp->Yield(true);
    return !g_printAbort;
}

// Only raises the flag; the window stays up until its owner destroys it.
void CPrintStatus::OnCancel() {
    g_printAbort = true;
}

bool CPrintStatus::IsAbortRequested() {
    return g_printAbort;
}
