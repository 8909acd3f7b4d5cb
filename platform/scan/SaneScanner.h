#pragma once
// The program's scanners through SANE. A ScanSession keeps the SANE library initialised while
// it lives (sessions nest; the last one to end releases it, and the next one reads the
// configuration again, SANE_CONFIG_DIR included). A ScanDevice is one opened scanner: its
// options by name, and the acquisition of one page at a time. Calls block; the reads report
// progress through a callback that can cancel.
#include "platform/scan/ScanFrames.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace scan {

struct ScanDeviceInfo {
    wxString name; // what Open takes, such as "test:0"
    wxString vendor;
    wxString model;
    wxString type;
    // "vendor model (name)" for lists.
    wxString DisplayName() const;
};

// The outcome of an operation, as the device reports it.
enum class ScanStatus {
    Good,
    Cancelled,   // the user or the program cancelled
    NoDocuments, // the document feeder is empty
    Busy,        // another program uses the device
    Jammed,      // the paper jammed in the feeder
    CoverOpen,
    NotFound, // no device of that name
    Failed,   // any other failure, with its text
};

class ScanSession {
public:
    ScanSession();
    ~ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;
    // False when SANE could not be initialised.
    bool IsOk() const { return m_ok; }
    // The scanners of this machine (network scanners left out); empty when there are none.
    std::vector<ScanDeviceInfo> ListDevices() const;

private:
    bool m_ok = false;
};

// The choices of an option with a list of values.
struct ScanOptionChoices {
    std::vector<wxString> texts;
    std::vector<double> numbers;
    // A range instead of a list (numbers), quant 0 for any step.
    bool isRange = false;
    double min = 0, max = 0, quant = 0;
};

// Progress of a page in per cent (-1 when the length is not known); false cancels the page.
using ScanProgress = std::function<bool(int percent)>;

class ScanDevice {
public:
    ~ScanDevice();
    ScanDevice(const ScanDevice&) = delete;
    ScanDevice& operator=(const ScanDevice&) = delete;

    // Opens a scanner of a live session; null with the status and its text when it cannot.
    static std::unique_ptr<ScanDevice> Open(const ScanSession& session, const wxString& name,
                                            ScanStatus& status, wxString& error);

    const wxString& GetName() const { return m_name; }
    // Whether the device has an active option of that name (SANE's names: "mode", "source",
    // "resolution").
    bool HasOption(const wxString& name) const;
    bool GetStringOption(const wxString& name, wxString& value) const;
    bool SetStringOption(const wxString& name, const wxString& value);
    bool SetBoolOption(const wxString& name, bool value);
    bool GetNumberOption(const wxString& name, double& value) const;
    bool SetNumberOption(const wxString& name, double value);
    ScanOptionChoices GetChoices(const wxString& name) const;

    // Starts the next page: Good when one is coming, NoDocuments when the feeder is empty.
    ScanStatus Start(wxString& error);
    // Reads the page started last; Good with the picture, else the status and its text. After
    // anything but Good the acquisition is cancelled and a new Start is needed.
    ScanStatus ReadPage(wxImage& image, const ScanProgress& progress, wxString& error);
    // Ends the acquisition (after the last page or to give up the pages still to come).
    void Cancel();

private:
    ScanDevice(void* handle, const wxString& name) : m_handle(handle), m_name(name) {}
    int FindOption(const wxString& name) const;

    void* m_handle;
    wxString m_name;
};

// The status of a SANE status code, and its text.
ScanStatus StatusFromSane(int saneStatus);
wxString SaneStatusText(int saneStatus);

} // namespace scan
