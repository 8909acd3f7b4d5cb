// The record printouts under Xvfb: the print preview of an item's printout in its own frame, drawn
// through the printout on the preview's drawing context, and the printer settings it publishes.
#include "core/app/AppCore.h"
#include "domain/printing/PageJobs.h"
#include "domain/printing/PagePictures.h"
#include "domain/printing/PrinterDefaults.h"
#include "domain/printing/records/RecordPrintoutService.h"
#include "platform/pagedevice/wx/PagedPrintout.h"
#include "records/items/ItemsSet.h"
#include "records/pictures/RecordPictures.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "windows/printing/PagedJobPrinting.h"
#include "windows/printing/jobs/RunPrintData.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/print.h>

namespace {

class RecordPrintingTest : public testing_support::ProgramDataFileTest {
protected:
    // The record printouts and the pictures on their pages, as the program installs them.
    RecordPrintingTest() {
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
        pictures.Service().SetPage(&pagePictures);
    }
    ~RecordPrintingTest() override { pictures.Service().SetPage(nullptr); }
    imaging::PictureServices pictures{RecordKinds()};
    CPagePictures pagePictures;
    printouts::RecordPrintoutsScope printouts{RecordKinds()};
};

TEST_F(RecordPrintingTest, PreviewsTheItemsPrintoutInItsFrame) {
    core.SetPageMargin({1800, 1440, 1800, 1440});
    const auto margins = printing::PageMarginsFromSettings();
    EXPECT_NEAR(margins.left, 31.75, 1e-9) << "1.25 inches";
    EXPECT_NEAR(margins.top, 25.4, 1e-9);

    Run("INSERT INTO Assets (DescriptiveName, Quantity, BrandName) VALUES ('Preview lamp', 1, 'Lumo')");
    CItemsSet item(Db());
    ASSERT_TRUE(item.OpenByID(Scalar("SELECT MAX(ID) FROM Assets")));
    wxFrame owner(nullptr, wxID_ANY, "Owner");
    owner.Show();
    // The default margins would leave less than the card's 8-inch tables: a narrow margin here.
    core.SetPageMargin({360, 360, 360, 360});
    std::shared_ptr<pagedevice::PagedJob> job(MakeRecordPrintJob(item));
    printing::CPagedPreviewFrame* frame = printing::PreviewPagedJob(&owner, job, "Preview lamp");
    ASSERT_NE(frame, nullptr);
    wxPrintPreviewBase* preview = frame->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMaxPage(), 1);
    frame->SetSize(700, 900);
    preview->SetZoom(70);
    for (int round = 0; round < 5; ++round)
        wxTheApp->Yield(true);
    testing_support::SaveClientAreaPng(*frame, "printing-record-preview.png");
    frame->Close(true);
    for (int round = 0; round < 3; ++round)
        wxTheApp->Yield(true);
}

// Each print publishes the run's print settings into the source the program installed, where the
// page engine reads them; before the first print, and without a source, there are none.
TEST_F(RecordPrintingTest, APreviewPublishesTheRunsPrinterSettingsForThePageEngine) {
    Run("INSERT INTO Assets (DescriptiveName, Quantity) VALUES ('Wide lamp', 1)");
    CItemsSet item(Db());
    ASSERT_TRUE(item.OpenByID(Scalar("SELECT MAX(ID) FROM Assets")));
    core.SetPageMargin({360, 360, 360, 360});
    wxFrame owner(nullptr, wxID_ANY, "Owner");
    owner.Show();
    const wxPrintData saved = printing::RunPrintData();
    const auto preview = [&] {
        std::shared_ptr<pagedevice::PagedJob> job(MakeRecordPrintJob(item));
        printing::CPagedPreviewFrame* frame = printing::PreviewPagedJob(&owner, job, "Wide lamp");
        ASSERT_NE(frame, nullptr);
        frame->Close(true);
        for (int round = 0; round < 3; ++round)
            wxTheApp->Yield(true);
    };
    const struct {
        wxPrintOrientation orientation;
        int published;
    } cases[] = {{wxPORTRAIT, 1}, {wxLANDSCAPE, 2}};
    for (const auto& c : cases) {
        printing::RunPrintData().SetOrientation(c.orientation);
        CPrinterDefaultsSource source;
        CPrinterDefaultsSource* previous = InstallPrinterDefaults(&source);
        EXPECT_EQ(PrinterDefaults::Get(), nullptr) << "nothing printed yet";
        preview();
        const PrinterDefaults* defaults = PrinterDefaults::Get();
        ASSERT_NE(defaults, nullptr) << c.published;
        EXPECT_EQ(defaults, source.Current());
        EXPECT_EQ(defaults->orientation, c.published);
        EXPECT_EQ(defaults->deviceName, printing::RunPrintData().GetPrinterName());
        InstallPrinterDefaults(previous);
    }
    // With no source installed the preview still works, and the page engine has no settings.
    ASSERT_EQ(InstalledPrinterDefaults(), nullptr);
    preview();
    EXPECT_EQ(PrinterDefaults::Get(), nullptr);
    printing::RunPrintData() = saved;
}

} // namespace
