/*
 * Runs inside the print's own calls: the constructor shows the box and disables the other windows,
 * and each Step updates the texts and then handles waiting events through ShowProgress. A press of
 * Abort only sets a flag during that handling, and Step reports the flag to the print as its
 * result. The window disabler is held until Dismiss or the destructor drops it.
 */
#include "platform/reportlib/wx/ReportProgressBox.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace reportwx {

CReportProgressBox::CReportProgressBox(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title.empty() ? wxString("Printing") : title, wxDefaultPosition,
               wxDefaultSize, wxCAPTION) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_text = new wxStaticText(this, wxID_ANY, "Preparing the report...", wxDefaultPosition, wxSize(340, -1),
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(340, -1));
    m_page =
        new wxStaticText(this, wxID_ANY, "Page 1", wxDefaultPosition, wxSize(340, -1), wxST_NO_AUTORESIZE);
    m_abort = new wxButton(this, wxID_CANCEL, "&Abort");
    top->Add(m_text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
    top->Add(m_gauge, 0, wxEXPAND | wxALL, 12);
    top->Add(m_page, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    top->Add(m_abort, 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizerAndFit(top);
    CentreOnParent();
    m_abort->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_aborted = true;
        m_abort->Disable();
        m_text->SetLabel("Aborting the print...");
    });
    // Closing the box is aborting the print; the box itself goes when the print has ended.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that can be refused is refused, because later Step calls still write to the
        // controls; the abort flag is set either way.
        if (event.CanVeto())
            event.Veto();
        m_aborted = true;
    });
    Show();
    // Only the box answers its user while the print runs.
    m_disabler = std::make_unique<wxWindowDisabler>(this);
    ShowProgress();
}

CReportProgressBox::~CReportProgressBox() {
    m_disabler.reset();
}

void CReportProgressBox::Dismiss() {
    // The other windows are enabled before the box hides, so that one of them can take the focus
    // back. Destroy leaves the deletion of the box to wxWidgets.
    m_disabler.reset();
    Hide();
    Destroy();
}

bool CReportProgressBox::Step(const wxString& text, int percent, int page) {
    // Each call counts as one row, even after an abort. From then on the text line keeps its abort
    // message.
    ++m_rows;
    if (!m_aborted)
        m_text->SetLabel(text);
    m_gauge->SetValue(std::clamp(percent, 0, 100));
    m_page->SetLabel(wxString::Format("Page %d, %d rows printed", std::max(1, page), m_rows));
    ShowProgress();
    return !m_aborted;
}

void CReportProgressBox::ShowProgress() {
    // Lets the box draw itself and take a click on Abort; the rest of the program is disabled.
    Update();
    // Events of other categories, such as timers, stay queued until later. Without an active loop
    // the application yields, and true keeps a nested yield from raising an error.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    else if (wxTheApp)
        wxTheApp->Yield(true);
}

} // namespace reportwx
