#pragma once
// The pictures of the navigation pane: the image strip of the trees (68 images of 16 by 16;
// an even number is an entry's normal image, the odd one after it its selected image) and the
// three tab images (0 Categories, 1 Locations, 2 View By). They come from the desktop's stock
// images.
class wxImageList;

namespace navigation_images {

inline constexpr int kTreeImageCount = 68;
inline constexpr int kPlaceholderImage = 10;

wxImageList* CreateTreeImages();
wxImageList* CreateTabImages();

} // namespace navigation_images
