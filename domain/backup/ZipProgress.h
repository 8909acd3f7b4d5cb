#pragma once
// The progress objects of the backup transfers: each owns one progress dialog, made when the
// object is and closed when it goes, which shows the percentage and a status line and whose
// Cancel asks the running transfer to stop. The ZIP-wide object also mirrors the percentage in
// the status-bar progress pane. A transfer that the user is not to see (the backup at exit)
// makes its objects without a dialog; every notice then only answers "go on".
#include "domain/backup/BackupZip.h"
#include "platform/ui/Progress.h"

#include <memory>

class CAppCore;

namespace backup {

// The dialog part shared by the ZIP progress objects here and the transfer progress of the
// internet backup.
class CTransferProgress {
public:
    // The caption of the ZIP dialogs: "Backing Up Files...".
    static constexpr unsigned int IDS_BACKING_UP_FILES = 18;

    CTransferProgress(unsigned int captionId, bool showDialog);
    virtual ~CTransferProgress();
    CTransferProgress(const CTransferProgress&) = delete;
    CTransferProgress& operator=(const CTransferProgress&) = delete;

    // The dialog; null when none is shown.
    ui::IProgress* GetDialog() const { return m_pDialog.get(); }

protected:
    // True when the dialog exists and its Cancel was pressed (it stays pressed).
    bool IsCancelPressed() const;
    void MoveTo(int percent);
    // "<name> : <value>" in the status line; an empty value changes nothing.
    void ShowInfo(const wxString& name, const wxString& value);

private:
    std::unique_ptr<ui::IProgress> m_pDialog;
};

// Attached to the ZIP component for the whole of a backup or a restore.
class MyZipProgress : public CTransferProgress, public IZipProgress {
public:
    explicit MyZipProgress(CAppCore& app, bool showDialog = true);
    void AbortCheck(bool& abort) override;
    void PercentDone(int percent, bool& abort) override;
    void ProgressInfo(const wxString& name, const wxString& value) override { ShowInfo(name, value); }

private:
    CAppCore& m_app;
};

// Attached to one entry while a restore extracts it.
class MyZipEntryProgress : public CTransferProgress, public IZipProgress {
public:
    explicit MyZipEntryProgress(bool showDialog = true);
    void AbortCheck(bool& abort) override;
    void PercentDone(int percent, bool& abort) override;
    void ProgressInfo(const wxString& name, const wxString& value) override { ShowInfo(name, value); }
};

} // namespace backup
