#pragma once
// The program's one wrapper around the webcams: it lists the video capture devices, runs a
// capture from one of them, gives the newest frame for the live picture that a window paints,
// and writes the current frame as a JPEG file. It never shows a message: every failure keeps
// a code and a text that the caller shows in its "Error!" box.
#include "platform/webcam/VideoCapture.h"

#include <cstdint>
#include <memory>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace imaging {

// Results in the form the windows compare: 0 for success, negative for a failure.
using CaptureResult = long;
inline constexpr CaptureResult kCaptureOk = 0;
inline constexpr CaptureResult kCaptureFail = static_cast<std::int32_t>(0x80004005u);
// A failure of the system with errno `error`.
CaptureResult CaptureResultFromErrno(int error);

struct WebCamDeviceEntry {
    wxString devicePath;
    wxString friendlyName;
};

class CWebCamCapture {
public:
    CWebCamCapture();
    ~CWebCamCapture();
    CWebCamCapture(const CWebCamCapture&) = delete;
    CWebCamCapture& operator=(const CWebCamCapture&) = delete;

    // Lists the devices once; again only after the list was dropped by a start.
    CaptureResult EnumerateDevices();
    // The listed devices in list order; `entries` unchanged when none were listed.
    void GetDeviceList(std::vector<WebCamDeviceEntry>& entries) const;
    // Stops, lists the devices again and starts the capture of the one with that path.
    CaptureResult StartCapture(const wxString& devicePath);
    void StopCapture();
    bool IsRunning() const { return m_bRunning; }
    // Writes the current frame, upright, as a JPEG file; false (with the error kept) when it
    // could not, and false with no error while not running.
    bool SaveFrameAsJpeg(const wxString& filePath);
    // The newest frame for the live picture; false when none arrived since the last one.
    bool TakePreviewFrame(wxImage& frame);
    const wxString& GetLastErrorText() const { return m_strLastError; }
    CaptureResult GetLastErrorCode() const { return m_nLastError; }
    // The running flag; the frame size and bytes per pixel while running, zeros otherwise.
    bool GetFrameSize(unsigned& width, unsigned& height, unsigned short& bytesPerPixel) const;

private:
    CaptureResult SetError(CaptureResult code, const wxString& text);
    bool FindJpegEncoder();
    bool ReadFrame(wxImage& frame, int waitMs);

    std::unique_ptr<webcam::VideoStream> m_stream;
    std::vector<webcam::VideoDeviceEntry> m_devices;
    bool m_bDevicesEnumerated = false;
    bool m_bRunning = false;
    unsigned m_nFrameWidth = 0;
    unsigned m_nFrameHeight = 0;
    unsigned short m_nBytesPerPixel = 0;
    wxImageHandler* m_pJpegEncoder = nullptr;
    std::vector<std::uint8_t> m_frame; // the newest frame, top-down RGB
    wxString m_strLastError;
    CaptureResult m_nLastError = 0;
};

} // namespace imaging
