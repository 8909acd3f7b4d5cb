// The picture pane in the real main window, beside the detail page: the item the list
// broadcasts shows its pictures there (screenshot of the window), and the clear hint empties
// the pane.
#include "data/datafile/views/ViewHint.h"
#include "document/doc/CollectDoc.h"
#include "records/pictures/RecordPictures.h"
#include "records/pictures/Thumbnails.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/pictures/DibView.h"
#include "records/items/ItemsSet.h"
#include "tests/windows/pictures/PaneFixtures.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

// Seeds the data file with one location and one asset, starts the program, and follows that
// asset's pictures into the pane. The rows go in before Start, and the two picture files exist
// before the broadcast, so the pane can find both when the hint arrives. The record then travels
// by address through the document's UpdateAllViews to the pane, whose drawing is checked
// offscreen, and a second hint takes it away again.
class MainWindowPicturesTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Study', 0)");
        // Selecting LocationID from the row inserted just before links the asset without assuming
        // which ID that row received.
        file.Exec("INSERT INTO Assets (DescriptiveName, BrandName, Image1Caption, Image2Caption, LocationID) "
                  "SELECT 'Reading Lamp', 'Lumen', 'Lamp on the desk', 'The switch', LocationID FROM "
                  "BrindleLocations WHERE LocationName = 'Study'");
        lamp = static_cast<long>(file.Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Reading Lamp'"));
    }

    imaging::PictureServices pictures{RecordKinds()};
    long lamp = 0;
};

TEST_F(MainWindowPicturesTest, TheBroadcastRecordsPicturesShowBesideTheDetailPage) {
    Start();
    CDibView* pane = frame->GetPicturePane();
    ASSERT_NE(pane, nullptr);
    CItemsSet record(app->GetDatabase());
    ASSERT_TRUE(record.OpenByID(lamp));
    const wxColour warm(240, 190, 60), dark(40, 60, 120);
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(400, 300, warm), record.GetImagePath(1)));
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(300, 400, dark), record.GetImagePath(2)));
    for (int n : {1, 2})
        ASSERT_TRUE(imaging::CreateThumbnail(record.GetImagePath(n)));

    app->GetDocument()->UpdateAllViews(view_hint::kShowRecord, &record);
    RunningProgramTest::Pump();
    EXPECT_EQ(pane->GetShownRecord(), &record);
    EXPECT_EQ(pane->GetCellCount(), 2);
    EXPECT_EQ(record.GetImageCaption(1), "Lamp on the desk");
    const wxImage image = RenderOffscreen(pane->GetClientSize(), [&](wxDC& dc) { pane->OnDraw(dc); });
    // Cells count from 0 while image slots count from 1, so cell 1 holds slot 2, the dark picture.
    // Its red of 40 against 240 in the other picture is far outside the tolerance of 40.
    const CRect& second = pane->GetCell(1);
    EXPECT_TRUE(Near(Pixel(image, (second.left + second.right) / 2, (second.top + second.bottom) / 2), dark));
    SaveClientAreaPng(*frame, "imaging-main-window-pictures.png");

    // The pane held the address of the local record, so it is told to let go while that record
    // still exists.
    app->GetDocument()->UpdateAllViews(view_hint::kClearDetails);
    RunningProgramTest::Pump();
    EXPECT_EQ(pane->GetShownRecord(), nullptr);
}

} // namespace
