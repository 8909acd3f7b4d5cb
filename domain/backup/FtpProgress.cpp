/*
 * Turns the FTP client's callbacks into what the user sees: the percentage moves the dialog's bar
 * and the status-bar pane, the rates become the dialog's text, and a pressed Cancel is handed back
 * when the client asks.
 */
#include "domain/backup/FtpProgress.h"

#include "core/app/AppCore.h"

namespace backup {

MyFtpProgress::MyFtpProgress(CAppCore& app, unsigned int captionId, bool showDialog)
    : CTransferProgress(captionId, showDialog), m_app(app) {}

void MyFtpProgress::AbortCheck(bool& abort) {
    abort = IsCancelPressed();
}

void MyFtpProgress::PercentDone(int percent, bool& abort) {
    // Moving the bar lets the windows paint and the Cancel button answer; the abort itself is
    // the client's next abort check.
    MoveTo(percent);
    m_app.SetStatusBarProgress(percent);
    (void)abort;
}

wxString MyFtpProgress::RateText(const wxString& verb, std::int64_t byteCount, std::uint32_t bytesPerSecond) {
    // 1536000 bytes at 204900 per second give "Uploaded: 1500kb at: 200kb per second"; the casts
    // make the arguments fit the format letters.
    return verb + ": " + wxString::Format("%lld", static_cast<long long>(byteCount / 1024)) +
           "kb at: " + wxString::Format("%u", static_cast<unsigned>(bytesPerSecond / 1024u)) +
           "kb per second";
}

void MyFtpProgress::UploadRate(std::int64_t byteCount, std::uint32_t bytesPerSecond) {
    // Without a dialog the rate is dropped.
    if (GetDialog())
        GetDialog()->SetStatus(RateText("Uploaded", byteCount, bytesPerSecond));
}

void MyFtpProgress::DownloadRate(std::int64_t byteCount, std::uint32_t bytesPerSecond) {
    if (GetDialog())
        GetDialog()->SetStatus(RateText("Downloaded", byteCount, bytesPerSecond));
}

} // namespace backup
