#pragma once
// CProgressDlg: the modeless progress window of the program's long operations. The operation
// runs on the user-interface thread and drives the dialog step by step; every advance first
// lets the waiting window events run, so the program keeps painting and Cancel stays live,
// while the owner window is disabled for as long as the dialog exists. Cancel closes nothing:
// it only sets the flag that the operation reads.
#include "platform/ui/Progress.h"

#include <memory>
#include <wx/dialog.h>

class wxGauge;
class wxStaticText;

class CProgressDlg : public wxDialog, public ui::IProgress {
public:
    // Control ids of the dialog.
    enum : int { IDC_PROGRESS = 1003, IDC_PERCENT = 1004, IDC_STATUS = 1005 };
    static constexpr int kDefaultCaptionId = 684;

    // The caption is the string of `captionId` (0: the default, which has no string); no
    // window is made yet.
    explicit CProgressDlg(int captionId = 0);
    ~CProgressDlg() override;

    // Disables the owner (the top-level window above `parent`, the main window without one)
    // and makes the window; false when it could not be made (the owner is then enabled again).
    bool Create(wxWindow* parent);
    // The caption of a dialog made from a text rather than a string id.
    void SetCaptionText(const wxString& caption) { m_strCaption = caption; }

    // ui::IProgress
    void SetStatus(const wxString& text) override;
    void SetRange(int lower, int upper) override;
    int SetStep(int step) override;
    int SetPos(int position) override;
    int OffsetPos(int offset) override;
    int StepIt() override;
    bool IsCancelled() const override { return m_bCancelled; }
    bool IsWindowAlive() const override { return m_bWindowAlive; }

    // Enables the owner again, then destroys the window.
    bool Destroy() override;
    bool DestroyWindow() { return Destroy(); }

    // The dialog that the user-interface services hand to an operation: made and shown over
    // the main window, centred on it, with the given caption.
    static std::unique_ptr<ui::IProgress> CreateForOperation(const wxString& caption);

    // Texts for tests and the owner's state.
    wxString GetPercentText() const;
    wxString GetStatusText() const;
    int GetGaugeValue() const;
    int GetGaugeRange() const;

    bool m_bCancelled = false;

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void ReEnableParent();
    void UpdatePercent(int position);
    void PumpMessages();
    int MoveTo(int position);

    int m_nCaptionId;
    wxString m_strCaption;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 1;
    int m_nPosition = 0;
    bool m_bParentDisabled = false;
    bool m_bWindowAlive = false;
    wxWindow* m_pOwner = nullptr;
    wxStaticText* m_pStatus = nullptr;
    wxStaticText* m_pPercent = nullptr;
    wxGauge* m_pGauge = nullptr;
};
