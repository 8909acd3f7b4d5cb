/*
 * Passes a backup transfer's percentages and status texts to a dialog and carries the user's
 * Cancel back through the abort flag. The dialog is optional: without one, the shared base class
 * turns each call into a no-op.
 */
#include "domain/backup/ZipProgress.h"

#include "core/app/AppCore.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

namespace backup {

CTransferProgress::CTransferProgress(unsigned int captionId, bool showDialog) {
    if (!showDialog)
        return;
    m_pDialog = ui::UserInterface().CreateProgress(LoadStringResource(captionId));
    // The range matches the percentages, so MoveTo can pass them on unscaled.
    if (m_pDialog)
        m_pDialog->SetRange(0, 100);
}

CTransferProgress::~CTransferProgress() = default;

bool CTransferProgress::IsCancelPressed() const {
    return m_pDialog && m_pDialog->IsCancelled();
}

void CTransferProgress::MoveTo(int percent) {
    if (m_pDialog)
        m_pDialog->SetPos(percent);
}

void CTransferProgress::ShowInfo(const wxString& name, const wxString& value) {
    if (m_pDialog && !value.empty())
        m_pDialog->SetStatus(name + " : " + value);
}

MyZipProgress::MyZipProgress(CAppCore& app, bool showDialog)
    : CTransferProgress(IDS_BACKING_UP_FILES, showDialog), m_app(app) {}

// Always writes the flag: without a dialog it becomes false.
void MyZipProgress::AbortCheck(bool& abort) {
    abort = IsCancelPressed();
}

// The status bar moves even without a dialog, but abort then keeps the value the caller gave it.
void MyZipProgress::PercentDone(int percent, bool& abort) {
    m_app.SetStatusBarProgress(percent);
    if (GetDialog()) {
        MoveTo(percent);
        abort = IsCancelPressed();
    }
}

MyZipEntryProgress::MyZipEntryProgress(bool showDialog)
    : CTransferProgress(IDS_BACKING_UP_FILES, showDialog) {}

void MyZipEntryProgress::AbortCheck(bool& abort) {
    abort = IsCancelPressed();
}

// Leaves the status bar alone, so one entry's percentage doesn't overwrite the whole archive's.
void MyZipEntryProgress::PercentDone(int percent, bool& abort) {
    if (GetDialog()) {
        MoveTo(percent);
        abort = IsCancelPressed();
    }
}

} // namespace backup
