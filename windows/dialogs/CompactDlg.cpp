/*
 * Puts up a small box with a busy indicator while a long operation runs on the same thread, and
 * takes it down again. CreateForOperation makes the object and calls CreateModeless, which
 * disables the owner, builds the window and finishes in OnInitDialog, where the box is shown and
 * events run once so that it appears. Destroy reverses this, called by the operation or by the
 * destructor. Two flags, one for the window and one for the disabled owner, keep each part of the
 * teardown from running twice.
 */
#include "windows/dialogs/CompactDlg.h"

#include "platform/ui/StringTable.h"

#include <wx/activityindicator.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The box's size in dialog units.
constexpr int kWidthDlu = 239;
constexpr int kHeightDlu = 78;

} // namespace

CCompactDlg::CCompactDlg(unsigned int captionStringId) : m_nCaptionId(captionStringId) {}

CCompactDlg::~CCompactDlg() {
    if (m_bWindowAlive)
        Destroy();
}

bool CCompactDlg::CreateModeless(wxWindow* parent) {
    m_pOwner = parent ? wxGetTopLevelParent(parent) : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // An owner that is already disabled is left alone and not remembered, so the teardown does not
    // enable a window that something else had disabled.
    if (m_pOwner && m_pOwner->IsEnabled()) {
        m_pOwner->Disable();
        m_bOwnerDisabled = true;
    }
    if (!wxDialog::Create(m_pOwner, wxID_ANY, "Compact Database", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION)) {
        ReenableOwner();
        return false;
    }
    m_bWindowAlive = true;
    // Neither Enter nor Esc ends the box: the operation does.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE && event.GetKeyCode() != WXK_RETURN)
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
    });

    auto* text = new wxStaticText(this, wxID_ANY, "Compacting the Stowly Database...");
    m_pAnimation = new wxActivityIndicator(this, IDC_ANIMATION);
    const wxSize margin = ConvertDialogToPixels(wxSize(14, 10));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pAnimation, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, margin.x);
    sizer->Add(text, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, margin.x);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->AddStretchSpacer();
    outer->Add(sizer, 0, wxEXPAND | wxTOP | wxBOTTOM, margin.y);
    outer->AddStretchSpacer();
    SetSizer(outer);
    SetClientSize(ConvertDialogToPixels(wxSize(kWidthDlu, kHeightDlu - 14)));
    CentreOnParent();
    OnInitDialog();
    return true;
}

void CCompactDlg::OnInitDialog() {
    SetTitle(LoadStringResource(m_nCaptionId));
    Show();
    m_pAnimation->Start();
    PumpMessages();
}

// Update paints this box at once; Yield then handles the waiting events, and its true argument
// makes a nested call return quietly instead of raising an error.
void CCompactDlg::PumpMessages() {
    Update();
    if (wxTheApp)
        wxTheApp->Yield(true);
}

void CCompactDlg::ReenableOwner() {
    if (m_bOwnerDisabled && m_pOwner && !m_pOwner->IsBeingDeleted())
        m_pOwner->Enable();
    m_bOwnerDisabled = false;
}

bool CCompactDlg::Destroy() {
    // The owner is enabled while the box is still visible: a disabled window cannot take the
    // activation when the box is hidden, and another program's window could come to the front.
    ReenableOwner();
    if (!m_bWindowAlive)
        return false;
    m_bWindowAlive = false;
    // The operation owns the object, so the window goes now rather than at idle time.
    if (m_pAnimation)
        m_pAnimation->Stop();
    Hide();
    DestroyChildren();
    m_pAnimation = nullptr;
    return true;
}

std::unique_ptr<ui::ICompactBox> CCompactDlg::CreateForOperation(unsigned int captionStringId) {
    auto box = std::make_unique<CCompactDlg>(captionStringId);
    if (!box->CreateModeless(nullptr))
        return nullptr;
    return box;
}
