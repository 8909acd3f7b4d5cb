#pragma once
// Drawing a bitmap with one colour left out, as the caption bar control draws its picture
// (black transparent).
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

class wxDC;

namespace ui {

// The picture with every pixel of the transparent colour masked out; a picture with alpha has
// its fully transparent pixels left out too, and its other pixels drawn opaque.
wxImage MaskTransparentColour(const wxImage& picture, const wxColour& transparent);
// Lays the picture onto `area` (of the same size or larger, from its top left corner): every
// pixel but those of the transparent colour replaces the one below it.
void ComposeTransparent(wxImage& area, const wxImage& picture, const wxColour& transparent);

// Draws the whole bitmap at (x, y) leaving the pixels of the transparent colour unpainted.
void DrawTransparentBitmap(const wxBitmap& bitmap, wxDC& dc, int x, int y, const wxColour& transparent);
// The same effect composed in a work bitmap: the target area is copied out, the picture laid
// onto it and the result copied back. False for an invalid bitmap or a device whose area
// cannot be read back.
bool DrawTransparentBitmapEx(wxDC& dc, const wxBitmap& bitmap, int x, int y, const wxColour& transparent);

} // namespace ui
