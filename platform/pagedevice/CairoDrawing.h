#pragma once
// Drawing on a Cairo context whose user space is millimetres: the Cairo device (PDF, PNG) and
// the device over a window-system context (printer, preview) both draw through these, so that
// a page looks the same on each of them.
#include "platform/pagedevice/PageDevice.h"

class wxImage;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace pagedevice {

void DrawLineOn(cairo_t* cr, double x1, double y1, double x2, double y2, const Color& color, double widthMm);
void DrawDashedLineOn(cairo_t* cr, double x1, double y1, double x2, double y2, const Color& color,
                      double widthMm, LineDash dash);
void DrawRectOn(cairo_t* cr, const Rect& box, const Color* fill, const Color* stroke, double strokeMm);
// The picture file scaled into the box keeping its proportions; false when it cannot be read.
bool DrawPictureOn(cairo_t* cr, const wxString& path, const Rect& box);
// RGB rows stretched over the box; false for an empty picture.
bool DrawPixelsOn(cairo_t* cr, const unsigned char* rgb, int width, int height, const Rect& box);
// Starts a clipping region; ended by PopClipOn.
void PushClipOn(cairo_t* cr, const Rect& box);
void PopClipOn(cairo_t* cr);

// Registers the wxImage handlers of the picture formats read and written here (PNG, JPEG, BMP).
void AddPictureHandlers();
// A picture file (PNG, JPEG, BMP) decoded, or an image that is not IsOk() when it cannot be read
// or is refused.
wxImage LoadPictureImage(const wxString& path);
// The same as an ARGB surface, or null.
cairo_surface_t* LoadPictureSurface(const wxString& path);

// The decoder of picture files; the program installs its picture code's (which tells kinds by
// their content, checks sizes before decoding and runs only its own decoders). Until one is
// installed, only PNG and JPEG files that say so in their first bytes are decoded here.
using PictureFileDecoder = wxImage (*)(const wxString& path);
// Installs a decoder (null: none) and answers the one it replaces.
PictureFileDecoder SetPictureFileDecoder(PictureFileDecoder decoder);

} // namespace pagedevice
