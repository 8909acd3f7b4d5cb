#include "widgets/controls/ProgressDlg.h"

#include "platform/ui/StringTable.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The dialog's size in dialog units.
constexpr int kWidthDlu = 186;
constexpr int kHeightDlu = 79;

// The window that a dialog over `parent` belongs to: the top-level window above it, else the
// application's main window.
wxWindow* SafeOwner(wxWindow* parent) {
    wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
    if (!owner && wxTheApp)
        owner = wxTheApp->GetTopWindow();
    return owner;
}

} // namespace

CProgressDlg::CProgressDlg(int captionId) : m_nCaptionId(captionId == 0 ? kDefaultCaptionId : captionId) {}

CProgressDlg::~CProgressDlg() {
    if (m_bWindowAlive)
        Destroy();
}

bool CProgressDlg::Create(wxWindow* parent) {
    m_pOwner = SafeOwner(parent);
    if (m_pOwner && m_pOwner->IsEnabled()) {
        m_pOwner->Disable();
        m_bParentDisabled = true;
    }
    if (m_strCaption.empty())
        m_strCaption = LoadStringResource(static_cast<unsigned>(m_nCaptionId)); // none: empty caption
    if (!wxDialog::Create(m_pOwner, wxID_ANY, m_strCaption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
        ReEnableParent();
        return false;
    }
    m_bWindowAlive = true;
    m_pStatus = new wxStaticText(this, IDC_STATUS, wxString(), wxDefaultPosition,
                                 ConvertDialogToPixels(wxSize(158, 8)), wxST_NO_AUTORESIZE);
    m_pPercent = new wxStaticText(this, IDC_PERCENT, " 0 %");
    m_pGauge = new wxGauge(this, IDC_PROGRESS, std::max(1, m_nUpper - m_nLower), wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(154, 13)));
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    cancel->SetDefault();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pStatus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, ConvertDialogToPixels(wxSize(13, 7)).x);
    sizer->Add(m_pPercent, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, ConvertDialogToPixels(wxSize(0, 7)).y);
    sizer->Add(m_pGauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, ConvertDialogToPixels(wxSize(15, 3)).x);
    sizer->AddStretchSpacer();
    sizer->Add(cancel, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, ConvertDialogToPixels(wxSize(0, 7)).y);
    SetSizer(sizer);
    // The dialog's own size, grown where the theme's controls need more room.
    wxSize size = ConvertDialogToPixels(wxSize(kWidthDlu, kHeightDlu));
    size.IncTo(sizer->GetMinSize());
    SetClientSize(size);
    Layout();

    Bind(wxEVT_BUTTON, &CProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CProgressDlg::OnClose, this);
    m_nPosition = m_nLower;
    m_pGauge->SetValue(0);
    Show();
    return true;
}

std::unique_ptr<ui::IProgress> CProgressDlg::CreateForOperation(const wxString& caption) {
    auto dialog = std::unique_ptr<CProgressDlg>(new CProgressDlg(0));
    dialog->SetCaptionText(caption);
    if (!dialog->Create(nullptr))
        return nullptr;
    dialog->CentreOnParent();
    return dialog;
}

void CProgressDlg::SetStatus(const wxString& text) {
    if (m_pStatus && m_bWindowAlive)
        m_pStatus->SetLabel(text);
}

void CProgressDlg::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
    // The bar takes the full range: long runs of more than 65535 units move it as well.
    if (m_pGauge && m_bWindowAlive) {
        m_pGauge->SetRange(std::max(1, upper - lower));
        m_pGauge->SetValue(std::clamp(m_nPosition - lower, 0, std::max(1, upper - lower)));
    }
}

int CProgressDlg::SetStep(int step) {
    const int previous = m_nStep;
    m_nStep = step;
    return previous;
}

int CProgressDlg::MoveTo(int position) {
    const int previous = m_nPosition;
    m_nPosition = position;
    if (m_pGauge && m_bWindowAlive)
        m_pGauge->SetValue(std::clamp(position - m_nLower, 0, m_pGauge->GetRange()));
    UpdatePercent(position);
    return previous;
}

int CProgressDlg::SetPos(int position) {
    PumpMessages();
    return MoveTo(position);
}

int CProgressDlg::OffsetPos(int offset) {
    PumpMessages();
    return MoveTo(m_nPosition + offset);
}

int CProgressDlg::StepIt() {
    PumpMessages();
    return MoveTo(m_nPosition + m_nStep);
}

void CProgressDlg::UpdatePercent(int position) {
    const long long span = static_cast<long long>(m_nUpper) - m_nLower;
    if (span == 0 || !m_pPercent || !m_bWindowAlive)
        return;
    // A position outside the range shows the nearer end rather than a wrapped-around figure.
    const long long percent = std::clamp((static_cast<long long>(position) - m_nLower) * 100 / span, 0LL, 100LL);
    const wxString text = wxString::Format("%d%c", static_cast<int>(percent), '%');
    if (m_pPercent->GetLabel() != text) {
        m_pPercent->SetLabel(text);
        Layout();
    }
}

void CProgressDlg::PumpMessages() {
    // The waiting events of every window run here, the Cancel button's among them; the
    // disabled owner takes no input meanwhile.
    if (wxTheApp && m_bWindowAlive)
        wxTheApp->Yield(true);
}

void CProgressDlg::OnCancel(wxCommandEvent&) {
    m_bCancelled = true;
}

void CProgressDlg::OnClose(wxCloseEvent& event) {
    // The close box is a cancel too; the operation closes the window.
    if (event.CanVeto())
        event.Veto();
    m_bCancelled = true;
}

void CProgressDlg::ReEnableParent() {
    if (m_bParentDisabled && m_pOwner && !m_pOwner->IsBeingDeleted())
        m_pOwner->Enable();
    m_bParentDisabled = false;
}

bool CProgressDlg::Destroy() {
    ReEnableParent();
    if (!m_bWindowAlive)
        return false;
    m_bWindowAlive = false;
    // The object is owned by the operation, so the window goes now, not at idle time.
    Hide();
    DestroyChildren();
    m_pStatus = nullptr;
    m_pPercent = nullptr;
    m_pGauge = nullptr;
    return true;
}

wxString CProgressDlg::GetPercentText() const {
    return m_pPercent ? m_pPercent->GetLabel() : wxString();
}

wxString CProgressDlg::GetStatusText() const {
    return m_pStatus ? m_pStatus->GetLabel() : wxString();
}

int CProgressDlg::GetGaugeValue() const {
    return m_pGauge ? m_pGauge->GetValue() : 0;
}

int CProgressDlg::GetGaugeRange() const {
    return m_pGauge ? m_pGauge->GetRange() : 0;
}
