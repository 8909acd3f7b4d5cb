/*
 * Drives a scanner through numbered states and hands the scanned pages to OnImage. State 1 holds
 * nothing, 2 holds the scan session, 3 is ready to choose a device, 4 holds an open device, 5 is
 * enabled, 6 has a page started and 7 has a page read. Acquire climbs to 5, runs scan events until
 * the state falls below 5, then drops back to where it began. Steps record a failure through Fail,
 * and the acquiring, selecting and transferring code reports it through OnError.
 */
#include "records/pictures/Twain.h"

#include "platform/ui/UserInterface.h"

#include <algorithm>
#include <wx/log.h>

namespace imaging {

// OnStateChange reaches only the base here, since a derived class is not yet built.
CTwain::CTwain() {
    SetState(1);
}

CTwain::~CTwain() {
    // Runs on the base's own steps: the receiving side of a derived class is gone by now.
    m_device.reset();
    // The device was opened on the session, so it is released first.
    m_session.reset();
}

// Only records and announces the state; the caller acquires or releases the device or session
// beforehand. The new number is stored first, so the handler already sees it.
void CTwain::SetState(int state) {
    m_nState = state;
    OnStateChange(state);
}

// Records the failure without telling the user; callers raise OnError themselves, which lets them
// add the step that failed.
void CTwain::Fail(scan::ScanStatus status, const wxString& text) {
    m_rc = status;
    m_strLastError = text;
    wxLogTrace("stowly-scan", "%s", text);
}

bool CTwain::IsTwainAvailable() {
    // A negative value means not tried yet. The answer is kept, so the trial session is started at
    // most once, and not at all while a session is already loaded.
    if (m_nAvailable < 0) {
        if (m_nState >= 2)
            m_nAvailable = 1;
        else {
            scan::ScanSession probe;
            m_nAvailable = probe.IsOk() ? 1 : 0;
        }
    }
    return m_nAvailable == 1;
}

// ---- Steps between the states ----

bool CTwain::LoadSourceManager() {
    if (m_nState < 2) {
        m_session = std::make_unique<scan::ScanSession>();
        if (m_session->IsOk()) {
            m_nAvailable = 1;
            SetState(2);
        } else {
            m_session.reset();
            Fail(scan::ScanStatus::Failed, "The scanner library could not be started.");
        }
    }
    return m_nState >= 2;
}

// State 3 holds nothing beyond the session; at a higher state the call changes nothing and
// succeeds.
bool CTwain::OpenSourceManager() {
    if (LoadSourceManager() && m_nState == 2)
        SetState(3);
    return m_nState >= 3;
}

// Works only from state 3 and succeeds unchanged at 4. When the open fails the state stays 3, so
// the caller can still drop back normally.
bool CTwain::OpenDefaultSource() {
    if (m_nState != 3)
        return m_nState == 4;
    const std::vector<scan::ScanDeviceInfo> devices = m_session->ListDevices();
    if (devices.empty()) {
        Fail(scan::ScanStatus::NotFound, "No scanner was found.");
        return false;
    }
    // The remembered source when it is still there, else the first scanner.
    const wxString remembered = LoadDefaultSource();
    auto chosen = std::find_if(devices.begin(), devices.end(),
                               [&remembered](const scan::ScanDeviceInfo& d) { return d.name == remembered; });
    const wxString name = chosen != devices.end() ? chosen->name : devices.front().name;
    scan::ScanStatus status = scan::ScanStatus::Good;
    wxString error;
    m_device = scan::ScanDevice::Open(*m_session, name, status, error);
    if (!m_device) {
        Fail(status, error);
        return false;
    }
    m_rc = scan::ScanStatus::Good;
    SetState(4);
    return true;
}

bool CTwain::EnableSource() {
    if (m_nState != 4)
        return m_nState == 5;
    // Checked here so that Acquire can count on the dialogs being there whenever the scanner's own
    // dialog is wanted.
    if (m_bShowUI && !m_pDialogs) {
        Fail(scan::ScanStatus::Failed, "The scanner's dialog is not available.");
        return false;
    }
    SetState(5);
    return true;
}

// At 6 or 7 this does nothing and returns false: a transfer has to be ended first.
bool CTwain::DisableSource() {
    if (m_nState == 5)
        SetState(4);
    return m_nState < 5;
}

bool CTwain::CloseSource() {
    m_rc = scan::ScanStatus::Good;
    if (m_nState == 5)
        DisableSource();
    if (m_nState == 4) {
        m_device.reset();
        SetState(3);
    }
    return m_nState < 4;
}

bool CTwain::CloseSourceManager() {
    CloseSource();
    if (m_nState > 2)
        SetState(2);
    return m_nState <= 2;
}

bool CTwain::UnloadSourceManager() {
    m_rc = scan::ScanStatus::Good;
    if (m_nState == 2) {
        m_session.reset();
        SetState(1);
    }
    return m_nState == 1;
}

// Leaves state 7 for 6 when the feeder has started another page, otherwise for 5. An empty feeder
// is the normal end and records no failure. Outside state 7 nothing happens.
bool CTwain::EndTransfer() {
    if (m_nState == 7) {
        m_pending = 0;
        // A feeder gives its next page until it is empty; a flatbed gives one.
        if (!m_bPageCancelled && FeedsDocuments()) {
            wxString error;
            const scan::ScanStatus next = m_device->Start(error);
            if (next == scan::ScanStatus::Good)
                m_pending = 1;
            else if (next != scan::ScanStatus::NoDocuments)
                Fail(next, error); // reported by the transfer loop
        } else {
            m_device->Cancel();
        }
        SetState(m_pending != 0 ? 6 : 5);
    }
    return m_nState < 7;
}

// Ending a page at state 7 may already start the next one, so the test for state 6 comes
// afterwards and cancels that page as well.
bool CTwain::CancelTransfers() {
    EndTransfer();
    if (m_nState == 6) {
        m_device->Cancel();
        m_pending = 0;
        SetState(5);
    }
    return m_nState < 6;
}

// Walks down one step at a time, so that transfers end before the device closes and the device
// closes before the session. It never climbs, and a step may pass the target: 7 can go straight to
// 5. A step that reports failure ends the loop, which would otherwise repeat it for ever.
bool CTwain::DropToState(int target) {
    while (m_nState > target) {
        bool stepped = false;
        switch (m_nState) {
        case 7:
            stepped = EndTransfer();
            break;
        case 6:
            stepped = CancelTransfers();
            break;
        case 5:
            stepped = DisableSource();
            break;
        case 4:
            stepped = CloseSource();
            break;
        case 3:
            stepped = CloseSourceManager();
            break;
        case 2:
            stepped = UnloadSourceManager();
            break;
        default:
            return false;
        }
        if (!stepped)
            return false;
    }
    return true;
}

// Goes by the text of the device's "source" option in any case: "ADF Duplex" feeds, "Flatbed" does
// not. Without a device or that option the answer is no, so one page is taken.
bool CTwain::FeedsDocuments() const {
    wxString source;
    if (!m_device || !m_device->GetStringOption("source", source))
        return false;
    source.MakeLower();
    return source.Contains("adf") || source.Contains("feeder") || source.Contains("duplex");
}

// ---- Selection ----

bool CTwain::SelectSource() {
    const int saved = m_nState;
    bool chosen = false;
    if (!OpenSourceManager()) {
        OnError(ScanStep::OpenManager);
    } else {
        std::vector<scan::ScanDeviceInfo> devices;
        {
            ui::WaitCursor wait; // a device search can take seconds
            devices = m_session->ListDevices();
        }
        if (devices.empty()) {
            Fail(scan::ScanStatus::NotFound, "No scanner was found.");
            OnError(ScanStep::OpenSource);
        } else if (m_pDialogs) {
            const wxString remembered = LoadDefaultSource();
            // Stays -1 when the remembered scanner is not in the list.
            int current = -1;
            for (std::size_t i = 0; i < devices.size(); ++i)
                if (devices[i].name == remembered)
                    current = static_cast<int>(i);
            const int index = m_pDialogs->ChooseSource(devices, current);
            if (index >= 0 && index < static_cast<int>(devices.size())) {
                SaveDefaultSource(devices[static_cast<std::size_t>(index)].name);
                chosen = true;
            }
        }
    }
    DropToState(saved);
    return chosen;
}

// ---- Acquisition ----

bool CTwain::BeginAcquire() {
    m_nSavedState = m_nState;
    if (m_nState < 3 && !OpenSourceManager()) {
        OnError(ScanStep::OpenManager);
        DropToState(m_nSavedState);
        return false;
    }
    if (m_nState < 4) {
        bool opened;
        {
            ui::WaitCursor wait;
            opened = OpenDefaultSource();
        }
        if (!opened) {
            OnError(ScanStep::OpenSource);
            DropToState(m_nSavedState);
            return false;
        }
    }
    if (m_nState < 5 && !EnableSource()) {
        OnError(ScanStep::EnableSource);
        DropToState(m_nSavedState);
        return false;
    }
    return true;
}

void CTwain::Acquire() {
    if (!BeginAcquire())
        return;
    // The scanner's dialog stays until the user closes it; without it, one scan.
    bool scanned = false;
    // A close request only calls OnCloseDSRequest, so that handler must bring the state to 4 or
    // below for this loop to end. Without the dialog the first pass scans and the second asks to
    // close.
    while (m_nState > 4) {
        SourceEvent event;
        if (m_bShowUI && m_pDialogs)
            event = m_pDialogs->RunSourceDialog(*m_device);
        else
            event = scanned ? SourceEvent::CloseRequest : SourceEvent::TransferReady;
        scanned = true;
        ProcessSourceEvent(event);
    }
    DropToState(m_nSavedState);
}

void CTwain::ProcessSourceEvent(SourceEvent event) {
    if (m_nState < 5)
        return;
    if (event == SourceEvent::CloseRequest) {
        OnCloseDSRequest();
        return;
    }
    // A failed start leaves the state at 5, so with the scanner's dialog the user gets it again.
    wxString error;
    const scan::ScanStatus started = m_device->Start(error);
    if (started == scan::ScanStatus::Good) {
        m_rc = started;
        m_bPageCancelled = false;
        SetState(6);
        TransferImages();
    } else {
        Fail(started, error);
        OnError(started == scan::ScanStatus::NoDocuments ? ScanStep::FeederEmpty : ScanStep::Transfer);
    }
}

// Entered at state 6 with the first page started. A feeder with three pages goes 6, 7, 6, 7, 6, 7,
// 5 and gives three pictures.
void CTwain::TransferImages() {
    std::unique_ptr<ui::IProgress> progress = ui::UserInterface().CreateProgress("Scanning");
    int page = 0;
    do {
        ++page;
        if (progress) {
            progress->SetStatus(wxString::Format("Page %d", page));
            progress->SetRange(0, 100);
            progress->SetPos(0);
        }
        wxImage picture;
        wxString error;
        const scan::ScanStatus status = m_device->ReadPage(
            picture,
            [&progress](int percent) {
                if (!progress)
                    return true;
                // A negative percentage leaves the bar where it is, but cancelling still works.
                if (percent >= 0)
                    progress->SetPos(percent);
                return progress->ShouldContinue();
            },
            error);
        if (status != scan::ScanStatus::Good && status != scan::ScanStatus::Cancelled) {
            // A failed page gives no picture and ends the pages still to come: the loop must
            // not ask a jammed feeder again and again.
            Fail(status, error);
            CancelTransfers();
            OnError(status == scan::ScanStatus::NoDocuments ? ScanStep::FeederEmpty : ScanStep::Transfer);
            break;
        }
        // Both values are set before EndTransfer: it reads the cancel flag to decide on another
        // page, and a failure to start that page must overwrite this status, not be overwritten by
        // it.
        m_rc = status;
        m_bPageCancelled = status == scan::ScanStatus::Cancelled;
        SetState(7);
        EndTransfer();
        // The page just read is good even when the next one failed to start, so it is delivered
        // before that failure is reported.
        if (status == scan::ScanStatus::Good)
            OnImage(std::move(picture));
        if (m_bPageCancelled) {
            Fail(scan::ScanStatus::Cancelled, "The scan was cancelled.");
            OnError(ScanStep::Cancelled);
            break;
        }
        if (m_rc != scan::ScanStatus::Good) {
            // The feeder failed to give its next page.
            OnError(m_rc == scan::ScanStatus::NoDocuments ? ScanStep::FeederEmpty : ScanStep::Transfer);
            break;
        }
    } while (m_nState == 6);
}

} // namespace imaging
