#pragma once
// MyFtpProgress: the progress object of an internet backup transfer: its dialog (captioned "Uploading Backup
// file to Internet" or "Downloading Backup File") shows the percentage and the transfer rate,
// the status-bar pane mirrors the percentage, and the dialog's Cancel stops the transfer at the
// client's next abort check.
#include "domain/backup/ZipProgress.h"
#include "platform/net/FtpClient.h"

#include <cstdint>

class CAppCore;

namespace backup {

class MyFtpProgress : public CTransferProgress, public net::IFtpProgress {
public:
    static constexpr unsigned int IDS_DOWNLOADING_BACKUP = 15;
    static constexpr unsigned int IDS_UPLOADING_BACKUP = 16;

    explicit MyFtpProgress(CAppCore& app, unsigned int captionId = IDS_UPLOADING_BACKUP,
                           bool showDialog = true);

    void AbortCheck(bool& abort) override;
    void PercentDone(int percent, bool& abort) override;
    void ProgressInfo(const wxString& name, const wxString& value) override { ShowInfo(name, value); }
    void UploadRate(std::int64_t byteCount, std::uint32_t bytesPerSecond) override;
    void DownloadRate(std::int64_t byteCount, std::uint32_t bytesPerSecond) override;

    // "<verb>: <bytes / 1024>kb at: <rate / 1024>kb per second", both truncated.
    static wxString RateText(const wxString& verb, std::int64_t byteCount, std::uint32_t bytesPerSecond);

private:
    CAppCore& m_app;
};

} // namespace backup
