#pragma once
// The device context of a printed page: the page device it draws on, the resolution of its
// device pixels, the mapping from logical units to those pixels (device pixels, or a window of
// logical units stretched over a viewport), and the text colour and background mode that the
// drawing primitives read. Device pixel (0, 0) is the top left corner of the printable area.
#include "platform/pagedevice/PageDevice.h"

#include <cstdint>

// A colour as red in the low byte, then green, then blue.
using PrintColour = std::uint32_t;
constexpr PrintColour MakePrintColour(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

class CPrintDC {
public:
    static constexpr int MM_TEXT = 1;
    static constexpr int MM_ANISOTROPIC = 8;
    static constexpr int TRANSPARENT = 1;
    static constexpr int OPAQUE = 2;

    // The printable area lies `originLeftMm`, `originTopMm` from the paper's corner. `printing`
    // tells a printer's (or preview's) context from a screen's.
    CPrintDC(pagedevice::PageDevice& device, double dotsPerInchX, double dotsPerInchY,
             double originLeftMm = 0, double originTopMm = 0, bool printing = true);

    pagedevice::PageDevice& GetDevice() const { return m_device; }
    int GetLogPixelsX() const { return m_dpiX; }
    int GetLogPixelsY() const { return m_dpiY; }
    bool IsPrinting() const { return m_printing; }

    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    void SetWindowOrg(int x, int y);
    void SetWindowExt(int w, int h);
    void SetViewportOrg(int x, int y);
    void SetViewportExt(int w, int h);

    // Logical units to device pixels and back, along one axis.
    double LogicalToDeviceX(double x) const;
    double LogicalToDeviceY(double y) const;
    double DeviceToLogicalX(double x) const;
    double DeviceToLogicalY(double y) const;
    // Device pixels as millimetres on the paper, and lengths in device pixels as millimetres.
    double DeviceToMmX(double x) const { return m_originLeftMm + x * 25.4 / m_dpiX; }
    double DeviceToMmY(double y) const { return m_originTopMm + y * 25.4 / m_dpiY; }
    double PixelsToMm(double pixels) const { return pixels * 25.4 / m_dpiY; }
    double MmToPixelsX(double mm) const { return mm * m_dpiX / 25.4; }
    double MmToPixelsY(double mm) const { return mm * m_dpiY / 25.4; }
    // A length of logical units along x as device pixels.
    double LogicalLengthToPixels(double length) const;

    PrintColour SetTextColor(PrintColour colour);
    PrintColour GetTextColor() const { return m_textColour; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    static pagedevice::Color ToDeviceColour(PrintColour colour);

private:
    pagedevice::PageDevice& m_device;
    int m_dpiX, m_dpiY;
    double m_originLeftMm, m_originTopMm;
    bool m_printing;
    int m_mapMode = MM_TEXT;
    int m_windowOrgX = 0, m_windowOrgY = 0, m_windowExtX = 1, m_windowExtY = 1;
    int m_viewportOrgX = 0, m_viewportOrgY = 0, m_viewportExtX = 1, m_viewportExtY = 1;
    PrintColour m_textColour = MakePrintColour(0, 0, 0);
    int m_bkMode = OPAQUE;
};
