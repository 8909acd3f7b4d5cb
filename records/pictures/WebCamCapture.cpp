/*
 * Runs one webcam stream at a time and turns its newest frame into a wxImage, for a live picture
 * or a JPEG file. StartCapture lists the devices, opens the chosen one and takes over its frame
 * size; after that the preview and the snapshot both read through the shared buffer m_frame, until
 * StopCapture empties it. A reported failure goes through SetError, whose code and text stay until
 * the next failure, since a success does not reset them.
 */
#include "records/pictures/WebCamCapture.h"

#include <algorithm>
#include <cerrno>
#include <wx/filefn.h>
#include <wx/log.h>

namespace imaging {

namespace {

// How long a snapshot waits for a first frame of a capture that has just started.
constexpr int kFirstFrameWaitMs = 2000;

const char* const kNoDevice = "No video capture device was detected!";
const char* const kDeviceNotFound = "The chosen video capture device is no longer connected!";
const char* const kCannotAdd = "Couldn't add the capture filter to the graph! If you have a working video "
                               "capture device, please make sure "
                               "that it is connected and is not being used by another application.";
const char* const kCannotSetType = "Couldn't set the SampleGrabber media type!";
const char* const kCannotRender =
    "Couldn't render the video capture stream. The capture device may already be in "
    "use by another application.";
const char* const kCannotRun = "Couldn't run the graph! The capture device may already be in use by another "
                               "application.";
const char* const kNoEncoder = "GdiPlus error: unable to get image/jpeg encoder!";
const char* const kNoBuffer = "GetCurrentBuffer failed!";
const char* const kCannotSave = "GdiPlus error: unable to save bitmap!";

} // namespace

// Errno 16 becomes 0x80070010. The cast through a signed 32-bit type keeps the result negative
// where long has 64 bits, so it still compares as a failure. Even errno 0 gives 0x80070000, a
// failure too.
CaptureResult CaptureResultFromErrno(int error) {
    // As a system error code wraps into a result: the failure bit, the facility 7, the code.
    return static_cast<std::int32_t>(0x80070000u | static_cast<std::uint32_t>(error & 0xFFFF));
}

CWebCamCapture::CWebCamCapture() = default;

CWebCamCapture::~CWebCamCapture() {
    StopCapture();
}

CaptureResult CWebCamCapture::SetError(CaptureResult code, const wxString& text) {
    m_nLastError = code;
    m_strLastError = text;
    wxLogTrace("stowly-webcam", "%s (%lx)", text, static_cast<unsigned long>(code));
    return code;
}

CaptureResult CWebCamCapture::EnumerateDevices() {
    if (m_bDevicesEnumerated)
        return kCaptureOk;
    std::vector<webcam::VideoDeviceEntry> devices = webcam::ListCaptureDevices();
    // An empty list leaves the flag unset, so the next call looks for devices again.
    if (devices.empty())
        return SetError(kCaptureFail, kNoDevice);
    m_devices = std::move(devices);
    m_bDevicesEnumerated = true;
    return kCaptureOk;
}

void CWebCamCapture::GetDeviceList(std::vector<WebCamDeviceEntry>& entries) const {
    if (!m_bDevicesEnumerated)
        return;
    entries.clear();
    for (const webcam::VideoDeviceEntry& device : m_devices)
        entries.push_back({wxString::FromUTF8(device.path), device.friendlyName});
}

CaptureResult CWebCamCapture::StartCapture(const wxString& devicePath) {
    // Every start lists the devices afresh, so a camera plugged in meanwhile is found.
    StopCapture();
    // If the new listing fails, m_devices still holds the old entries, but the cleared flag keeps
    // GetDeviceList from handing them out.
    m_bDevicesEnumerated = false;
    if (CaptureResult listed = EnumerateDevices(); listed != kCaptureOk)
        return listed;
    // GetDeviceList made the path from UTF-8, so it is turned back the same way before the exact
    // comparison.
    const std::string path = devicePath.utf8_string();
    const bool known = std::any_of(m_devices.begin(), m_devices.end(),
                                   [&path](const webcam::VideoDeviceEntry& d) { return d.path == path; });
    if (!known)
        return SetError(kCaptureFail, kDeviceNotFound);
    // The stream stays local until it has opened. An early return below destroys it and leaves the
    // object stopped, as StopCapture set it.
    auto stream = std::make_unique<webcam::VideoStream>();
    webcam::StartFailure failure = webcam::StartFailure::None;
    int error = 0;
    if (!stream->Open(path, failure, error)) {
        const CaptureResult code = CaptureResultFromErrno(error);
        switch (failure) {
        case webcam::StartFailure::Open:
            return SetError(code, kCannotAdd);
        case webcam::StartFailure::Format:
            // A camera that another program streams from refuses its format as busy.
            return SetError(code, error == EBUSY ? kCannotAdd : kCannotSetType);
        case webcam::StartFailure::Buffers:
            return SetError(code, error == EBUSY ? kCannotAdd : kCannotRender);
        default:
            return SetError(code, kCannotRun);
        }
    }
    m_stream = std::move(stream);
    m_nFrameWidth = m_stream->GetWidth();
    m_nFrameHeight = m_stream->GetHeight();
    m_nBytesPerPixel = 3; // every frame is turned into RGB24
    m_frame.clear();
    m_bRunning = true;
    return kCaptureOk;
}

// Also works when nothing runs, as the destructor and StartCapture rely on. The device list is
// kept, so it can still be read after a stop.
void CWebCamCapture::StopCapture() {
    m_bRunning = false;
    m_stream.reset();
    m_frame.clear();
    m_nFrameWidth = m_nFrameHeight = 0;
    m_nBytesPerPixel = 0;
}

bool CWebCamCapture::GetFrameSize(unsigned& width, unsigned& height, unsigned short& bytesPerPixel) const {
    width = m_bRunning ? m_nFrameWidth : 0;
    height = m_bRunning ? m_nFrameHeight : 0;
    bytesPerPixel = m_bRunning ? m_nBytesPerPixel : 0;
    return m_bRunning;
}

bool CWebCamCapture::FindJpegEncoder() {
    if (!m_pJpegEncoder) {
        m_pJpegEncoder = wxImage::FindHandlerMime("image/jpeg");
        if (!m_pJpegEncoder) {
            // wxImage owns the handler it is given and deletes it at clean-up, so it must not be
            // deleted here. It is added only when the lookup found none.
            wxImage::AddHandler(new wxJPEGHandler);
            m_pJpegEncoder = wxImage::FindHandlerMime("image/jpeg");
        }
    }
    return m_pJpegEncoder != nullptr;
}

bool CWebCamCapture::ReadFrame(wxImage& frame, int waitMs) {
    if (!m_bRunning || !m_stream)
        return false;
    // No new frame leaves the last one as the current frame.
    m_stream->TakeLatestFrame(m_frame, waitMs);
    if (m_frame.empty())
        return false;
    // wxImage takes its own copy of the pixels: the buffer keeps serving the next frames.
    frame.Create(static_cast<int>(m_nFrameWidth), static_cast<int>(m_nFrameHeight), false);
    // The copy runs over the whole buffer, so m_frame must match the image just created: 640 by
    // 480 needs 921600 bytes.
    std::copy(m_frame.begin(), m_frame.end(), frame.GetData());
    return true;
}

bool CWebCamCapture::TakePreviewFrame(wxImage& frame) {
    // A wait of 0 keeps the caller from blocking. Unlike in ReadFrame, no new frame means false,
    // so the same picture is not painted twice; the frame taken stays in m_frame for a later
    // snapshot.
    if (!m_bRunning || !m_stream || !m_stream->TakeLatestFrame(m_frame, 0) || m_frame.empty())
        return false;
    frame.Create(static_cast<int>(m_nFrameWidth), static_cast<int>(m_nFrameHeight), false);
    std::copy(m_frame.begin(), m_frame.end(), frame.GetData());
    return true;
}

bool CWebCamCapture::SaveFrameAsJpeg(const wxString& filePath) {
    if (!FindJpegEncoder()) {
        SetError(kCaptureFail, kNoEncoder);
        return false;
    }
    if (!m_bRunning)
        return false;
    wxImage frame;
    if (!ReadFrame(frame, kFirstFrameWaitMs)) {
        // Reached only if no frame has arrived since the start, because ReadFrame otherwise falls
        // back on the last one.
        SetError(kCaptureFail, kNoBuffer);
        return false;
    }
    frame.SetOption(wxIMAGE_OPTION_QUALITY, 75);
    // A failed write leaves no half-written snapshot behind.
    if (!frame.SaveFile(filePath, wxBITMAP_TYPE_JPEG)) {
        wxRemoveFile(filePath);
        SetError(kCaptureFail, kCannotSave);
        return false;
    }
    return true;
}

} // namespace imaging
