// The file names of an item's pictures and thumbnails, which the picture folder holds and the
// reports and labels print: the same names for every item number and picture number.
#include "data/datafile/ItemPictureNames.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(ItemPictureNamesTest, NamesAndPathsFollowTheItemAndPictureNumbers) {
    const struct {
        long item;
        int picture;
    } cases[] = {{7, 1}, {0, 3}, {10, 10}, {1234567, 16}, {LONG_MAX, 9}, {-5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%ld %d", c.item, c.picture).utf8_string());
        const wxString picture = wxString::Format("Asset%ld(%d).jpg", c.item, c.picture);
        EXPECT_EQ(items::ItemPictureName(c.item, c.picture), picture);
        EXPECT_EQ(items::ItemThumbnailName(c.item, c.picture),
                  wxString::Format("Asset%ld(%d)THUMB.jpg", c.item, c.picture));
        for (const char* folder : {"/data/AssetImages", "/data/AssetImages/"})
            EXPECT_EQ(items::ItemPicturePath(folder, c.item, c.picture), "/data/AssetImages/" + picture)
                << folder;
        EXPECT_EQ(items::ItemPicturePath("", c.item, c.picture), picture);
    }
}

} // namespace
