/*
 * Turns a toolbar arrangement into its settings text and back, and paints a picture for a button
 * that has none. Format writes the layout just as it is given, while Parse does the tidying, so a
 * layout read back can be shorter than the one written.
 */
#include "windows/mainframe/ToolbarLayout.h"

#include <memory>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/tokenzr.h>

namespace toolbar_layout {

wxString Format(const std::vector<int>& layout) {
    wxString text;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (i > 0)
            text += ",";
        text += wxString::Format("%d", layout[i]);
    }
    return text;
}

// Tidies as it reads: with 5 and 7 known, "0,5,0,0,x,7,0" gives 5, 0, 7. The first 0 meets an
// empty layout, the third piece repeats a separator and "x" is no number.
std::vector<int> Parse(const wxString& text, const std::function<bool(int)>& known) {
    std::vector<int> layout;
    wxStringTokenizer pieces(text, ",");
    while (pieces.HasMoreTokens()) {
        long id = 0;
        if (!pieces.GetNextToken().Trim().Trim(false).ToLong(&id) || id < 0)
            continue;
        if (id == 0) {
            if (!layout.empty() && layout.back() != 0)
                layout.push_back(0);
        } else if (known(int(id))) {
            layout.push_back(int(id));
        }
    }
    // Separators are not doubled above, so one removal clears the end.
    if (!layout.empty() && layout.back() == 0)
        layout.pop_back();
    return layout;
}

wxBitmap LetterTile(const wxString& text, int size) {
    wxImage image(size, size);
    image.InitAlpha();
    // InitAlpha leaves the image opaque; clearing it keeps the corners outside the rounded tile
    // transparent.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, 0);
    wxString letter;
    // A text without a letter or digit leaves a plain tile.
    for (wxUniChar c : text)
        if (wxIsalnum(c)) {
            letter = wxString(c).Upper();
            break;
        }
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc) {
        const wxColour tile(70, 110, 170);
        gc->SetPen(wxPen(tile.ChangeLightness(70)));
        gc->SetBrush(wxBrush(tile));
        gc->DrawRoundedRectangle(0.5, 0.5, size - 1.5, size - 1.5, size / 5.0);
        if (!letter.empty()) {
            // Three quarters of the tile's height: 12 pixels on a tile of 16.
            wxFont font(wxFontInfo(wxSize(0, size * 3 / 4)).Bold());
            gc->SetFont(font, *wxWHITE);
            double width = 0, height = 0;
            gc->GetTextExtent(letter, &width, &height);
            gc->DrawText(letter, (size - width) / 2, (size - height) / 2);
        }
        gc.reset(); // the drawing reaches the image when the context goes
    }
    return wxBitmap(image);
}

} // namespace toolbar_layout
