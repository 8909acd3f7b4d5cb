/*
 * Builds the image lists of the navigation trees and tabs from wxWidgets stock art, asking for
 * each bitmap at the size of its list; each list is returned as a new object that nothing here
 * keeps or frees.
 */
#include "windows/mainframe/NavigationImages.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>

namespace navigation_images {

namespace {

constexpr int kSize = 16;

wxBitmap Art(const wxArtID& id) {
    return wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(kSize, kSize));
}

} // namespace

wxImageList* CreateTreeImages() {
    auto* images = new wxImageList(kSize, kSize, true, kTreeImageCount);
    for (int index = 0; index < kTreeImageCount; ++index) {
        // Images 10 and 11 are the placeholder pair; around them, 12 is a closed folder and 13 an
        // open one.
        if (index == kPlaceholderImage || index == kPlaceholderImage + 1)
            images->Add(Art(wxART_INFORMATION));
        else
            images->Add(Art(index % 2 == 0 ? wxART_FOLDER : wxART_FOLDER_OPEN));
    }
    return images;
}

wxImageList* CreateTabImages() {
    auto* images = new wxImageList(kSize, kSize, true, 3);
    images->Add(Art(wxART_LIST_VIEW));
    images->Add(Art(wxART_GO_HOME));
    images->Add(Art(wxART_REPORT_VIEW));
    return images;
}

} // namespace navigation_images
