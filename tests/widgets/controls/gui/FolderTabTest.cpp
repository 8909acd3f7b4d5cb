// The folder tab control: three picture tabs named after the navigation areas.
#include "widgets/controls/FolderTab.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

using namespace controls_test;

TEST(FolderTab, ThreeTabsWithPictures) {
    TestFrame f("Folder tabs", wxSize(360, 120));
    auto* tabs = new CFolderTab;
    tabs->Create(f.panel, wxID_ANY, wxDefaultPosition, wxSize(340, 80));
    ASSERT_TRUE(tabs->SetupTabs());
    f.Add(tabs, 1);
    f.Show();
    ASSERT_EQ(tabs->GetPageCount(), 3u);
    EXPECT_EQ(tabs->GetPageText(0), "Location"); // the caption of the location field
    EXPECT_EQ(tabs->GetPageText(1), "Category");
    EXPECT_EQ(tabs->GetPageText(2), "View");
    EXPECT_EQ(tabs->GetPageImage(2), 2);
    SaveScreenshot(*f.frame, "folder-tab.png");
}
