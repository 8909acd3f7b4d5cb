#pragma once
// Putting a .bmp file or a packed DIB onto a print page. This code turns the DIB into a page
// image of the size it takes on the page; the printing subsystem's page draws it, through the
// small interface below (its device context, the printer's bounds escape and resolution).
#include "records/pictures/PackedDib.h"
#include "platform/ui/Rect.h"

#include <wx/image.h>
#include <wx/string.h>

namespace imaging {

class IDibPrintPage {
public:
    virtual ~IDibPrintPage() = default;
    // The printer's bounds escape for the rectangle the picture goes into.
    virtual void SetBounds(const CRect& bounds) {}
    // The device's vertical resolution in dots per inch.
    virtual int GetLogPixelsY() const = 0;
    // Draws a page image, already scaled to the target's size, at the target's top left corner.
    virtual void DrawPageImage(const wxImage& image, const CRect& target) = 0;
};

// What the print page hands over: its page, the target rectangle in device units and, for the
// file variants, the file.
struct DibPrintRecord {
    IDibPrintPage* page = nullptr;
    CRect rect;
    wxString path;
};

// The DIB stretched to the target's size, or drawn at its own size.
wxImage MakeDibPageImage(const PackedDib& dib, int width, int height);

// Prints the .bmp file (with or without its file header) stretched into the rectangle; false
// when it cannot be read.
bool PrintDibFile(const DibPrintRecord& record);
// Prints the DIB letterboxed into the rectangle and answers the bottom edge of the printed
// picture in inches (0 when nothing was printed). The DIB is the function's to drop.
double PrintDibFitted(const DibPrintRecord& record, PackedDib dib);
// Prints the .bmp file at its own size at the rectangle's top left corner.
bool PrintDibFileActualSize(const DibPrintRecord& record);

// A picture of a x b fitted into a frame of c x d keeping its aspect ratio, centred; a side
// larger than the frame's is cut to the frame.
CRect FitRectIntoFrame(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight);

// The folder part of a path, without its trailing separator.
wxString GetFolderOfPath(const wxString& path);

} // namespace imaging
