#pragma once
// The small modeless box shown while the data file is compacted or repaired: a line of text
// and a busy indicator over the disabled main window. Enter and Esc do not close it; the
// operation that made it takes it down.
#include "platform/ui/UserInterface.h"

#include <wx/dialog.h>

class wxActivityIndicator;

class CCompactDlg : public wxDialog, public ui::ICompactBox {
public:
    explicit CCompactDlg(unsigned int captionStringId);
    ~CCompactDlg() override;

    // Disables the owner (the main window when `parent` is null) and shows the box; false when
    // the window could not be made (the owner is enabled again).
    bool CreateModeless(wxWindow* parent);
    // Enables the owner it disabled, then destroys the window at once.
    bool Destroy() override;
    bool IsOwnerDisabled() const { return m_bOwnerDisabled; }

    // The maker that the compaction and repair use (ui::WxUserInterface::SetCompactBoxFactory).
    static std::unique_ptr<ui::ICompactBox> CreateForOperation(unsigned int captionStringId);

    static constexpr int IDC_ANIMATION = 1158;

private:
    void OnInitDialog();
    // Lets the waiting events run, so the box paints before the operation holds the thread.
    void PumpMessages();
    void ReenableOwner();

    unsigned int m_nCaptionId;
    wxWindow* m_pOwner = nullptr;
    bool m_bOwnerDisabled = false;
    bool m_bWindowAlive = false;
    wxActivityIndicator* m_pAnimation = nullptr;
};
