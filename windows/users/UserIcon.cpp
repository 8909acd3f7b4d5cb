#include "windows/users/UserIcon.h"

#include <memory>
#include <wx/dcmemory.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace users {

wxBitmap UserAccountsBitmap(int size) {
    wxImage image(size, size);
    image.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, 0);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc) {
        const double s = size / 32.0;
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        // The figure: a head over rounded shoulders, in the blue of the program's bars.
        const wxColour figure(46, 84, 150);
        gc->SetPen(wxPen(figure.ChangeLightness(70), std::max(1, int(s))));
        gc->SetBrush(wxBrush(figure));
        gc->DrawEllipse(7 * s, 3 * s, 12 * s, 12 * s);
        wxGraphicsPath shoulders = gc->CreatePath();
        shoulders.MoveToPoint(2 * s, 29 * s);
        shoulders.AddCurveToPoint(2 * s, 18 * s, 8 * s, 16 * s, 13 * s, 16 * s);
        shoulders.AddCurveToPoint(18 * s, 16 * s, 24 * s, 18 * s, 24 * s, 29 * s);
        shoulders.CloseSubpath();
        gc->FillPath(shoulders);
        gc->StrokePath(shoulders);
        // The key before the lower right: a ring and a bit, in gold.
        const wxColour key(214, 166, 38);
        gc->SetPen(wxPen(key.ChangeLightness(60), std::max(1, int(s))));
        gc->SetBrush(wxBrush(key));
        gc->DrawEllipse(19 * s, 15 * s, 9 * s, 9 * s);
        gc->DrawRectangle(22.5 * s, 23 * s, 2.5 * s, 8 * s);
        gc->DrawRectangle(25 * s, 27 * s, 3 * s, 2 * s);
        gc->SetBrush(wxBrush(figure));
        gc->DrawEllipse(22 * s, 17.5 * s, 3 * s, 3 * s);
        gc.reset(); // the drawing reaches the image when the context goes
    }
    return wxBitmap(image);
}

wxIconBundle UserAccountsIcon() {
    wxIconBundle icons;
    for (int size : {16, 24, 32, 48}) {
        wxIcon icon;
        icon.CopyFromBitmap(UserAccountsBitmap(size));
        icons.AddIcon(icon);
    }
    return icons;
}

} // namespace users
