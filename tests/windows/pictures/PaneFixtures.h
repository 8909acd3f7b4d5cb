#pragma once
// What the picture window tests share: solid pictures whose colour tells them apart, pixel
// probes of a window rendered offscreen, and a picture-cache input that the test fills.
#include "records/pictures/RecordPictures.h"
#include "widgets/pictures/PreviewFileDialog.h"
#include "tests/support/EventPump.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <wx/app.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace testing_support {

inline wxImage SolidPicture(int width, int height, const wxColour& colour) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// What `draw` paints into a white bitmap of the size.
inline wxImage RenderOffscreen(const wxSize& size, const std::function<void(wxDC&)>& draw) {
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

inline wxColour Pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline bool Near(const wxColour& a, const wxColour& b, int tolerance = 40) {
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

inline std::string Describe(const wxColour& colour) {
    return "(" + std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," +
           std::to_string(colour.Blue()) + ")";
}

// Pixels of a row span that are not white: text and frames show up as these.
inline int InkPixels(const wxImage& image, const wxRect& area) {
    int ink = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (!Near(Pixel(image, x, y), *wxWHITE, 30))
                ++ink;
    return ink;
}

// Answers the next picture file dialog: `path` and OK, or Cancel for an empty path.
inline void AnswerPictureDialog(const wxString& path) {
    wxTheApp->CallAfter([path] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CPreviewFileDialog*>(window);
            if (!dialog || !dialog->IsModal())
                continue;
            if (!path.empty())
                dialog->SetPath(path);
            dialog->EndModal(path.empty() ? wxID_CANCEL : wxID_OK);
        }
    });
}

class FakePictureInputs : public imaging::IPictureInputs {
public:
    std::unique_ptr<imaging::RecordImage> TakeClipboardPicture() override {
        return clipboard.IsOk() ? std::make_unique<imaging::RecordImage>(clipboard) : nullptr;
    }
    std::unique_ptr<imaging::RecordImage> PickImageFile() override {
        ++picks;
        return picked.IsOk() ? std::make_unique<imaging::RecordImage>(picked) : nullptr;
    }
    wxImage clipboard;
    wxImage picked;
    int picks = 0;
};

} // namespace testing_support
