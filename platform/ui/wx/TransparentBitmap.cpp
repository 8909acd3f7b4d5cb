/*
 * Leaves one colour of a picture unpainted in two ways. DrawTransparentBitmap turns the colour
 * into an image mask and lets the device skip it; DrawTransparentBitmapEx reads the target area
 * back, mixes the pixels through ComposeTransparent and draws the result. Colours match only when
 * all three channels are equal.
 */
#include "platform/ui/wx/TransparentBitmap.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/dcmemory.h>

namespace ui {

namespace {

bool IsTransparent(const unsigned char* rgb, const wxColour& transparent) {
    return rgb[0] == transparent.Red() && rgb[1] == transparent.Green() && rgb[2] == transparent.Blue();
}

} // namespace

wxImage MaskTransparentColour(const wxImage& picture, const wxColour& transparent) {
    if (!picture.IsOk())
        return wxImage();
    // Copies of a wxImage share their pixels, so the writes below need a real copy to leave the
    // caller's picture unchanged.
    wxImage masked = picture.Copy();
    if (masked.HasAlpha()) {
        // A pixel with no coverage at all is left out too: a themed icon keeps no colour there.
        unsigned char* rgb = masked.GetData();
        const unsigned char* alpha = masked.GetAlpha();
        for (std::size_t i = 0, n = std::size_t(masked.GetWidth()) * masked.GetHeight(); i < n; ++i, rgb += 3)
            if (alpha[i] == 0) {
                rgb[0] = transparent.Red();
                rgb[1] = transparent.Green();
                rgb[2] = transparent.Blue();
            }
        // Cleared only after the loop, which reads the alpha bytes.
        masked.ClearAlpha();
    }
    masked.SetMaskColour(transparent.Red(), transparent.Green(), transparent.Blue());
    return masked;
}

void ComposeTransparent(wxImage& area, const wxImage& picture, const wxColour& transparent) {
    if (!area.IsOk() || !picture.IsOk())
        return;
    const int width = std::min(area.GetWidth(), picture.GetWidth());
    const int height = std::min(area.GetHeight(), picture.GetHeight());
    for (int y = 0; y < height; ++y) {
        // Rows are packed at three bytes a pixel, and the two widths may differ, so each image
        // uses its own: in one 10 pixels wide, row 2 starts at byte 60.
        const unsigned char* in = picture.GetData() + std::size_t(y) * picture.GetWidth() * 3;
        unsigned char* out = area.GetData() + std::size_t(y) * area.GetWidth() * 3;
        for (int x = 0; x < width; ++x, in += 3, out += 3)
            if (!IsTransparent(in, transparent))
                std::copy(in, in + 3, out);
    }
}

void DrawTransparentBitmap(const wxBitmap& bitmap, wxDC& dc, int x, int y, const wxColour& transparent) {
    if (!bitmap.IsOk())
        return;
    const wxBitmap masked(MaskTransparentColour(bitmap.ConvertToImage(), transparent));
    dc.DrawBitmap(masked, x, y, true);
}

bool DrawTransparentBitmapEx(wxDC& dc, const wxBitmap& bitmap, int x, int y, const wxColour& transparent) {
    if (!bitmap.IsOk())
        return false;
    wxBitmap work(bitmap.GetWidth(), bitmap.GetHeight(), 24);
    {
        // The inner block ends the memory device, which releases the work bitmap before it is
        // converted.
        wxMemoryDC workDc(work);
        if (!workDc.Blit(0, 0, bitmap.GetWidth(), bitmap.GetHeight(), &dc, x, y))
            return false;
    }
    wxImage area = work.ConvertToImage();
    ComposeTransparent(area, bitmap.ConvertToImage(), transparent);
    dc.DrawBitmap(wxBitmap(area), x, y);
    return true;
}

} // namespace ui
