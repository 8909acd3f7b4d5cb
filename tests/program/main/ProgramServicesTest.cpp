// What the program's services put in place around its application object, and take away again
// when they go: the panes' record printer, the record printouts, the decoder of pictures on
// printed pages, and the parts of every run (the item editor and the user store's file); each
// slot gets back what it held before them.
#include "program/services/ProgramServices.h"
#include "data/datafile/RecordKinds.h"
#include "data/users/UserStore.h"
#include "document/reports/runs/LabelRunHost.h"
#include "domain/printing/PrinterDefaults.h"
#include "domain/printing/jobs/PrinterJob.h"
#include "domain/search/QueryDisplaySet.h"
#include "platform/pagedevice/CairoDrawing.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/ui/DepreciationExportPrompt.h"
#include "platform/webcam/FakeVideoDevices.h"
#include "program/services/SlotRestores.h"
#include "records/items/ItemsSet.h"
#include "records/pictures/RecordImage.h"
#include "tests/support/EnvScope.h"
#include "tests/support/TempDir.h"
#include "tests/support/webcam/VideoDevicesScope.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/pictures/DibView.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>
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

// Services that follow a test's own install, or nest in other services, put back what each slot
// held when they end: the test's devices, the outer services' printers and dialogs.
TEST(ProgramServicesTest, EachSlotGetsBackWhatItHeldBeforeTheServices) {
    TempDir dir;
    EnvScope env("STOWLY_USER_HIVE", dir.File("registry.user"));
    webcam::FakeVideoDevices testDevices;
    const testing_support::ScopedVideoDeviceSystem testInstall(testDevices);
    const struct {
        const char* slot;
        std::function<const void*()> held;
        bool ownedByTheServices; // false: the same object whichever services installed it
    } slots[] = {
        {"the detail pane's printer",
         [] { return static_cast<const void*>(details::CDetailsHtmlView::GetPrinter()); }, true},
        {"the picture pane's printer", [] { return static_cast<const void*>(CDibView::GetPrinter()); }, true},
        {"the depreciation export dialog",
         [] { return static_cast<const void*>(GetDepreciationExportDialog()); }, true},
        {"the label fields", [] { return static_cast<const void*>(GetLabelFieldDefiner()); }, true},
        {"the printer settings' source", [] { return static_cast<const void*>(InstalledPrinterDefaults()); },
         true},
        {"the report windows", [] { return static_cast<const void*>(reportlib::GetReportUi()); }, false},
        {"the print dialogs", [] { return static_cast<const void*>(printing::PrintServices()); }, false},
        {"the video devices", [] { return static_cast<const void*>(&webcam::VideoDevices()); }, false},
    };
    const auto heldNow = [&] {
        std::vector<const void*> held;
        for (const auto& s : slots)
            held.push_back(s.held());
        return held;
    };
    const std::vector<const void*> before = heldNow();
    const bool queryDialogBefore = CQueryDisplaySet::HasPropertiesDialog();
    EXPECT_EQ(before.back(), &testDevices);
    {
        const CProgramServices outer;
        const std::vector<const void*> outers = heldNow();
        EXPECT_EQ(outers.back(), &webcam::MachineVideoDevices());
        EXPECT_EQ(PrinterDefaults::Get(), nullptr) << "nothing printed yet";
        {
            const CProgramServices inner;
            for (std::size_t i = 0; i < std::size(slots); ++i) {
                if (slots[i].ownedByTheServices) {
                    EXPECT_NE(slots[i].held(), outers[i]) << slots[i].slot << ": the inner services' own";
                }
            }
        }
        for (std::size_t i = 0; i < std::size(slots); ++i) {
            EXPECT_NE(outers[i], nullptr) << slots[i].slot;
            EXPECT_EQ(slots[i].held(), outers[i]) << slots[i].slot << ": the outer services' again";
        }
        EXPECT_TRUE(CQueryDisplaySet::HasPropertiesDialog()) << "the outer services' again";
    }
    for (std::size_t i = 0; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i].held(), before[i]) << slots[i].slot << ": what the test had";
    EXPECT_EQ(CQueryDisplaySet::HasPropertiesDialog(), queryDialogBefore);
    SetStoreFileName(wxString());
}

// An owner of program slots that installs into one slot twice, its members' devices, and then
// fails before its constructor ends, as the services would if an install threw part way.
class FailingInstaller {
public:
    explicit FailingInstaller(std::vector<const char*>& restored) {
        for (const auto& [devices, name] : {std::pair{&m_first, "first"}, std::pair{&m_second, "second"}}) {
            webcam::IVideoDeviceSystem* previous = webcam::SetVideoDeviceSystem(devices);
            m_restores.Add([previous, name = name, &restored] {
                restored.push_back(name);
                webcam::SetVideoDeviceSystem(previous);
            });
        }
        throw std::runtime_error("an install failed");
    }

private:
    CSlotRestores m_restores;
    webcam::FakeVideoDevices m_first, m_second;
};

// A constructor that fails after some installs still puts back, the last install first, what
// the slot held before, so that it no longer names the owner's members once they are gone. The
// owner that ends well runs each restore once, when it asks.
TEST(ProgramServicesTest, AnOwnerThatFailsPartWayGetsItsSlotsBackLastInstallFirst) {
    webcam::FakeVideoDevices testDevices;
    const testing_support::ScopedVideoDeviceSystem testInstall(testDevices);
    std::vector<const char*> restored;
    EXPECT_THROW(FailingInstaller{restored}, std::runtime_error);
    EXPECT_EQ(&webcam::VideoDevices(), &testDevices);
    EXPECT_EQ(restored, (std::vector<const char*>{"second", "first"}));

    int runs = 0;
    {
        CSlotRestores restores;
        restores.Add([&] { ++runs; });
        restores.RunAll();
        EXPECT_EQ(runs, 1);
        restores.RunAll();
    }
    EXPECT_EQ(runs, 1) << "a restore runs once, whether asked for again or at the end";
}

} // namespace
