// What the program's services put in place around its application object, and take away again
// when they go: the panes' record printer, the record printouts, the decoder of pictures on
// printed pages, and the parts of every run (the item editor and the user store's file).
#include "program/services/ProgramServices.h"
#include "data/datafile/RecordKinds.h"
#include "data/users/UserStore.h"
#include "platform/pagedevice/CairoDrawing.h"
#include "records/items/ItemsSet.h"
#include "records/pictures/RecordImage.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/pictures/DibView.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/image.h>

namespace {

using testing_support::EnvScope;
using testing_support::TempDir;

// A 4 x 2 picture written in the format `type` under `name`.
wxString WritePicture(const TempDir& dir, const wxString& name, wxBitmapType type) {
    wxImage image(4, 2);
    image.SetRGB(wxRect(0, 0, 4, 2), 200, 40, 40);
    const wxString path = dir.File(name);
    EXPECT_TRUE(image.SaveFile(path, type)) << path;
    return path;
}

TEST(ProgramServicesTest, ThePanesPrintAndTheRecordsHavePrintoutsWhileTheServicesLive) {
    TempDir dir;
    EnvScope env("STOWLY_USER_HIVE", dir.File("registry.user"));
    {
        const CProgramServices services;
        EXPECT_NE(details::CDetailsHtmlView::GetPrinter(), nullptr);
        EXPECT_NE(CDibView::GetPrinter(), nullptr);
        EXPECT_TRUE(RecordKinds().HasOwnPrintouts(CItemsSet::kListKind));
        EXPECT_TRUE(RecordKinds().HasEditor(CItemsSet::kListKind));
        EXPECT_TRUE(RecordKinds().HasNewRecordEditor(CItemsSet::kListKind));
        // The user accounts are kept beside the user's settings.
        EXPECT_EQ(GetStoreFileName(), dir.File("users.store"));
    }
    EXPECT_EQ(details::CDetailsHtmlView::GetPrinter(), nullptr);
    EXPECT_EQ(CDibView::GetPrinter(), nullptr);
    EXPECT_FALSE(RecordKinds().HasOwnPrintouts(CItemsSet::kListKind));
    SetStoreFileName(wxString());
}

// Pictures on printed pages go through the picture code's decoder while the services live: a BMP
// is read by the program's own reader, and a file whose name claims another kind than its bytes
// is refused. Without the services only PNG and JPEG by their first bytes are decoded.
TEST(ProgramServicesTest, PrintedPicturesAreDecodedByThePictureCodeWhileTheServicesLive) {
    TempDir dir;
    EnvScope env("STOWLY_USER_HIVE", dir.File("registry.user"));
    imaging::EnsureImageHandlers();
    const struct {
        const char* name;
        wxBitmapType type;
        bool withServices, without;
    } cases[] = {
        {"plain.png", wxBITMAP_TYPE_PNG, true, true},
        {"plain.bmp", wxBITMAP_TYPE_BMP, true, false},
        {"png-named.jpg", wxBITMAP_TYPE_PNG, false, true},
    };
    for (const auto& c : cases) {
        const wxString path = WritePicture(dir, c.name, c.type);
        {
            const CProgramServices services;
            EXPECT_EQ(pagedevice::LoadPictureImage(path).IsOk(), c.withServices) << c.name;
        }
        EXPECT_EQ(pagedevice::LoadPictureImage(path).IsOk(), c.without) << c.name;
    }
    SetStoreFileName(wxString());
}

} // namespace
