#pragma once
// The program's scanner connection. It keeps the seven states of the scanner protocol the
// program was built on (1 nothing loaded, 2 scanner library loaded, 3 device list open,
// 4 scanner open, 5 scanner's own dialog enabled, 6 a page ready, 7 a page transferring), each
// step between them, and the rule that every selection and every acquisition drops back to
// the state it started from. The scanners are reached through SANE (platform/scan); the
// windows give the source choice and the scanner's own dialog through IScanSourceDialogs.
// Everything runs on the user-interface thread.
#include "platform/scan/SaneScanner.h"

#include <memory>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace imaging {

// What the scanner's own dialog answers.
enum class SourceEvent {
    TransferReady, // the user asked for the scan
    CloseRequest,  // the user closed the dialog
};

class IScanSourceDialogs {
public:
    virtual ~IScanSourceDialogs() = default;
    // The source selection: the index of the chosen device, or -1 when cancelled. `current`
    // is the index of the remembered source, -1 when none.
    virtual int ChooseSource(const std::vector<scan::ScanDeviceInfo>& devices, int current) = 0;
    // The scanner's own dialog over the open device (mode, resolution, document source).
    virtual SourceEvent RunSourceDialog(scan::ScanDevice& device) = 0;
};

// The steps that OnError names.
enum class ScanStep {
    OpenManager = 0,  // the scanner library did not start
    OpenSource = 1,   // no scanner, a busy one, or one that would not open
    EnableSource = 2, // the scanner's dialog could not be shown
    Transfer = 3,     // a page failed (a jam, a cover open, an I/O error)
    FeederEmpty = 4,  // a scan was asked for with no document in the feeder
    Cancelled = 5,    // the user cancelled a page
};

class CTwain {
public:
    CTwain();
    virtual ~CTwain();
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;

    int GetState() const { return m_nState; }
    // Lets the user choose the scanner and remembers it as the default source; true when one
    // was chosen.
    bool SelectSource();
    // Scans with the scanner's own dialog until the user closes it; each page goes to OnImage.
    void Acquire();
    // True when the scanner library can be loaded (the answer is remembered).
    bool IsTwainAvailable();

    void SetDialogs(IScanSourceDialogs* dialogs) { m_pDialogs = dialogs; }
    // Without the scanner's dialog an acquisition scans once (every page of the feeder) and ends.
    void SetShowUI(bool show) { m_bShowUI = show; }
    bool GetShowUI() const { return m_bShowUI; }
    // The status of the last scanner call and its text.
    scan::ScanStatus GetLastReturnCode() const { return m_rc; }
    const wxString& GetLastErrorText() const { return m_strLastError; }

protected:
    // The receiving side.
    virtual void TransferImages();
    virtual void OnCloseDSRequest() { CloseSource(); }
    // A scanned page; the base drops it.
    virtual void OnImage(wxImage picture) {}
    virtual void OnStateChange(int state) {}
    virtual void OnError(ScanStep step) {}
    // The remembered default source: the name of the scanner the user chose last.
    virtual wxString LoadDefaultSource() { return m_strDefaultSource; }
    virtual void SaveDefaultSource(const wxString& name) { m_strDefaultSource = name; }

    // The steps between the states; each answers whether it reached the state it aims at.
    bool LoadSourceManager();
    bool OpenSourceManager();
    bool OpenDefaultSource();
    bool EnableSource();
    bool DisableSource();
    bool CloseSource();
    bool CloseSourceManager();
    bool UnloadSourceManager();
    bool EndTransfer();
    bool CancelTransfers();
    bool DropToState(int target);

    void SetState(int state);
    scan::ScanDevice* GetDevice() { return m_device.get(); }

private:
    bool BeginAcquire();
    void ProcessSourceEvent(SourceEvent event);
    bool FeedsDocuments() const;
    void Fail(scan::ScanStatus status, const wxString& text);

    int m_nState = 1;
    int m_nSavedState = 1;
    scan::ScanStatus m_rc = scan::ScanStatus::Good;
    wxString m_strLastError;
    bool m_bShowUI = true;
    int m_pending = 0; // pages still to come after the current one
    bool m_bPageCancelled = false;
    int m_nAvailable = -1; // not known yet, 1 available, 0 not
    IScanSourceDialogs* m_pDialogs = nullptr;
    std::unique_ptr<scan::ScanSession> m_session;
    std::unique_ptr<scan::ScanDevice> m_device;
    wxString m_strDefaultSource;
};

} // namespace imaging
