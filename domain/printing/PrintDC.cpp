/*
 * Holds the mapping state of a printed page and converts coordinates with it, one axis at a time.
 * In MM_TEXT logical units are device pixels and the window and viewport are ignored. In
 * MM_ANISOTROPIC a conversion uses the origins and extents set last, so they must be set before
 * converting.
 */
#include "domain/printing/PrintDC.h"

#include <cmath>

// The resolution is kept at 1 or more because the millimetre conversions divide by it.
CPrintDC::CPrintDC(pagedevice::PageDevice& device, double dotsPerInchX, double dotsPerInchY,
                   double originLeftMm, double originTopMm, bool printing)
    : m_device(device), m_dpiX(std::max(1, int(std::lround(dotsPerInchX)))),
      m_dpiY(std::max(1, int(std::lround(dotsPerInchY)))), m_originLeftMm(originLeftMm),
      m_originTopMm(originTopMm), m_printing(printing) {}

int CPrintDC::SetMapMode(int mode) {
    const int previous = m_mapMode;
    m_mapMode = mode == MM_ANISOTROPIC ? MM_ANISOTROPIC : MM_TEXT;
    return previous;
}

void CPrintDC::SetWindowOrg(int x, int y) {
    m_windowOrgX = x;
    m_windowOrgY = y;
}

void CPrintDC::SetWindowExt(int w, int h) {
    // The extent is a divisor in LogicalToDeviceX and LogicalToDeviceY, so 0 is replaced by 1.
    m_windowExtX = w ? w : 1;
    m_windowExtY = h ? h : 1;
}

void CPrintDC::SetViewportOrg(int x, int y) {
    m_viewportOrgX = x;
    m_viewportOrgY = y;
}

void CPrintDC::SetViewportExt(int w, int h) {
    m_viewportExtX = w;
    m_viewportExtY = h;
}

double CPrintDC::LogicalToDeviceX(double x) const {
    if (m_mapMode == MM_TEXT)
        return x;
    // With window origin 0 and extent 1000, viewport origin 20 and extent 500, x = 200 gives 200 *
    // 500 / 1000 + 20 = 120.
    return (x - m_windowOrgX) * m_viewportExtX / m_windowExtX + m_viewportOrgX;
}

double CPrintDC::LogicalToDeviceY(double y) const {
    if (m_mapMode == MM_TEXT)
        return y;
    return (y - m_windowOrgY) * m_viewportExtY / m_windowExtY + m_viewportOrgY;
}

double CPrintDC::DeviceToLogicalX(double x) const {
    // A viewport extent of 0 has no inverse, so x comes back unchanged instead of being divided by
    // zero.
    if (m_mapMode == MM_TEXT || m_viewportExtX == 0)
        return x;
    return (x - m_viewportOrgX) * m_windowExtX / m_viewportExtX + m_windowOrgX;
}

double CPrintDC::DeviceToLogicalY(double y) const {
    if (m_mapMode == MM_TEXT || m_viewportExtY == 0)
        return y;
    return (y - m_viewportOrgY) * m_windowExtY / m_viewportExtY + m_windowOrgY;
}

double CPrintDC::LogicalLengthToPixels(double length) const {
    if (m_mapMode == MM_TEXT)
        return length;
    // Origins play no part in a length, and extents of opposite sign, which flip the axis, still
    // give a positive result.
    return std::fabs(length * m_viewportExtX / m_windowExtX);
}

PrintColour CPrintDC::SetTextColor(PrintColour colour) {
    const PrintColour previous = m_textColour;
    m_textColour = colour;
    return previous;
}

int CPrintDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

pagedevice::Color CPrintDC::ToDeviceColour(PrintColour colour) {
    return pagedevice::Color::FromRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
