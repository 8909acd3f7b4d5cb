// The detail view on the display: in the real main window, a broadcast item shows its page in
// the detail pane (screenshot), a click on a record link moves the navigation, and the clear
// hint blanks the pane; on its own, the view refuses pages that are too large, turns dropped
// files into attachments of the shown record, greys the commands that have no handler yet,
// offers the depreciation export only for items with a schedule and cleans the status text of
// file links.
#include "document/app/CollectApp.h"
#include "data/datafile/RecordKinds.h"
#include "data/datafile/views/ViewHint.h"
#include "windows/details/DetailsHtmlView.h"
#include "document/doc/CollectDoc.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/DetailPane.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "windows/pictures/DibView.h"
#include "domain/navigation/CoinCollObject.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentToRecord.h"
#include "tests/domain/details/support/DetailsDataFile.h"
#include "tests/domain/details/support/RecordingNavigator.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/datafile/ScriptedDepreciationExport.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace testing_support;

namespace {

// The real program on a data file made by the setup program, with one furnished item.
class DetailPaneTest : public RunningProgramTest {
protected:
    // The rows are written to the data file before the test body calls Start(), so the program
    // finds them when it comes up. The parents go first, because the item row needs the ids of its
    // location, category and manufacturer, and the notebook and attachment rows need the id of the
    // item.
    void SetUp() override {
        RunningProgramTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the code below would go on with a data file that may not be there.
        if (HasFatalFailure())
            return;
        RawFile file(dataFile);
        // Ids are read back by name instead of being assumed, so the tests don't depend on which
        // rows the file holds already.
        auto id = [&](const std::string& sql) { return static_cast<long>(file.Scalar(sql)); };
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        garage = id("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        file.Exec("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
        tools = id("SELECT CategoryID FROM Categories WHERE CategoryName = 'Tools'");
        // The angle brackets are deliberate: the page source must hold them escaped, as "Acme
        // &lt;Tools&gt;", while the visible text must show them as typed.
        file.Exec("INSERT INTO Manufacturers (CompanyName) VALUES ('Acme <Tools>')");
        // There is no WHERE here, so this counts on the row just inserted being the only
        // manufacturer in the file.
        const long acme = id("SELECT CompanyID FROM Manufacturers");
        file.Exec("INSERT INTO Assets (DescriptiveName, BrandName, ModelNum, AssetNum, [Serial Number], Status, "
                  "Condition, Quantity, [Current Value], Comments, LocationID, CategoryID, CompanyID) VALUES "
                  "('Cordless Drill', 'Acme', 'D-18', 'A-0042', 'SN 7731', 'In Use', 'Good', 1, 129.5, "
                  "'Bought for the garage shelves.\r\nBattery replaced in May.', " +
                  std::to_string(garage) + ", " + std::to_string(tools) + ", " + std::to_string(acme) + ")");
        drill = id("SELECT ID FROM Assets WHERE DescriptiveName = 'Cordless Drill'");
        file.Exec("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description, Type, ItemDate, Cost) "
                  "VALUES (" + std::to_string(drill) + ", 0, 'New battery', 'Maintenance', 45400, 24.99)");
        // The path has a space in it, which the link clicked in the first test writes as %20.
        file.Exec("INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path) VALUES (" +
                  std::to_string(drill) + ", 0, 'Manual', '/home/user/Documents/drill manual.pdf')");
    }

    // Set by SetUp for each test; GoogleTest builds a new fixture object for every case, so no id
    // carries over from one to the next.
    long garage = 0, tools = 0, drill = 0;
};

// Drives the pane from outside, through the document's broadcast, and then follows the links by
// calling the view's click handler directly, so no mouse position on the page is needed.
TEST_F(DetailPaneTest, BroadcastItemShowsItsPageAndItsLinksMoveTheNavigation) {
    Start();
    ASSERT_NE(frame->GetDetailPane(), nullptr);
    details::CDetailsHtmlView& view = *frame->GetDetailPane()->GetView();
    // The view keeps the address of this very object, as the GetShownRecord check below proves, so
    // the record has to stay alive for as long as it is shown.
    CItemsSet record(app->GetDatabase());
    ASSERT_TRUE(record.OpenByID(drill));
    app->GetDocument()->UpdateAllViews(view_hint::kShowRecord, &record);
    Pump();
    EXPECT_EQ(view.GetShownRecord(), &record);
    EXPECT_NE(view.GetShownPage().Find("Cordless Drill"), wxNOT_FOUND);
    // The page source is checked for the escaped name and ToText for the plain one. Together they
    // show that the name is escaped once: without escaping the first check fails, and with double
    // escaping the second does.
    EXPECT_NE(view.GetShownPage().Find("Acme &lt;Tools&gt;"), wxNOT_FOUND);
    EXPECT_NE(view.ToText().Find("Acme <Tools>"), wxNOT_FOUND);
    SaveClientAreaPng(*frame, "details-item-page.png");

    // A category link on the page: the Categories tab shows the item's category node.
    view.OnLinkClicked(wxHtmlLinkInfo(wxString::Format("categorylink:%ld", drill)));
    Pump();
    EXPECT_TRUE(frame->IsCategoriesViewActive());
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    // The link carried the id of the item, not of the category. The selected node must therefore
    // be the result of looking up the item's category, here "Tools".
    const wxTreeItemId selected = categories.GetSelection();
    ASSERT_TRUE(selected.IsOk());
    ASSERT_NE(categories.NodeOf(selected.GetID()), nullptr);
    EXPECT_EQ(categories.NodeOf(selected.GetID())->GetTitle(), "Tools");

    // The file link opens the attached file through the desktop (here: it does not exist).
    view.OnLinkClicked(wxHtmlLinkInfo("trovellalink:/home/user/Documents/drill%20manual.pdf"));
    // The attached file is missing, so nothing may be handed to the desktop.
    EXPECT_TRUE(prompts.launched.empty());

    // This hint goes out without a record. Afterwards the record pointer, the page and the
    // selected text must all be empty, so nothing of the old item is left behind.
    app->GetDocument()->UpdateAllViews(view_hint::kClearDetails);
    Pump();
    EXPECT_EQ(view.GetShownRecord(), nullptr);
    EXPECT_TRUE(view.GetShownPage().empty());
    EXPECT_TRUE(view.GetSelectedText().empty());
}

// Brightness from 0 to 255 in whole numbers; the weights add up to 1000. The value cell colour E3
// F0 FF gives (227*299 + 240*587 + 255*114) / 1000 = 237, far above the limit of 80 used for dark
// text.
int Luma(const wxImage& image, int x, int y) {
    return (image.GetRed(x, y) * 299 + image.GetGreen(x, y) * 587 + image.GetBlue(x, y) * 114) / 1000;
}

// What a window shows in its client area.
wxImage ClientImage(wxWindow& window) {
    // Refresh only marks the window as needing paint; Update has the painting done now. Without
    // the pair, the copy below could pick up an older picture.
    window.Refresh();
    window.Update();
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(&window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    // The bitmap is taken out of the memory context before it is read, so that no drawing context
    // still holds it during the conversion.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Under a dark desktop theme the page's own background and text and the picture pane take the
// theme's colours, while the headings and cells keep the colours the page gives them, their
// text dark on their light backgrounds. The theme is read when the toolkit starts, so the case
// runs again in a program of its own under GTK_THEME=Adwaita:dark.
TEST_F(DetailPaneTest, TheDetailPageAndThePicturePaneFollowADarkTheme) {
    // The test plays two parts. Started normally, it runs this same program again with the
    // variable set and judges the result; in that child the variable matches, so the block is
    // skipped and the real checks run. That match is also what stops the child from starting
    // another child.
    const char* theme = std::getenv("GTK_THEME");
    if (!theme || std::string(theme) != "Adwaita:dark") {
        char self[4096] = {0};
        // readlink doesn't write a closing zero. The buffer is zeroed and one byte is held back,
        // so the path always ends properly.
        ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
        // The filter limits the child to this one case, and 2>&1 brings its error output into the
        // pipe, so that a failure message here can show everything it wrote.
        const std::string command = std::string("GTK_THEME=Adwaita:dark '") + self +
                                    "' --gtest_filter=DetailPaneTest.TheDetailPageAndThePicturePaneFollowADarkTheme 2>&1";
        FILE* child = ::popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[512];
        // The output is read to its end before pclose, so the child can't get stuck writing to a
        // full pipe.
        while (std::fgets(buffer, sizeof buffer, child))
            output += buffer;
        EXPECT_EQ(::pclose(child), 0) << output;
        // An exit code of 0 isn't enough, since a filter that matches nothing also ends without
        // failure. If the test is renamed but the filter text isn't, this line catches it.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    // This colour is the yardstick for the pixel counts below. The assertion after it makes sure
    // the theme was really applied; with a light window colour the later checks would say nothing
    // about a dark theme.
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    ASSERT_LT((window.Red() * 299 + window.Green() * 587 + window.Blue() * 114) / 1000, 100)
        << "the dark theme gives no dark window colour";
    Start();
    CItemsSet record(app->GetDatabase());
    ASSERT_TRUE(record.OpenByID(drill));
    app->GetDocument()->UpdateAllViews(view_hint::kShowRecord, &record);
    Pump(10);
    SaveClientAreaPng(*frame, "details-dark-theme.png");

    details::CDetailsHtmlView& view = *frame->GetDetailPane()->GetView();
    const wxImage page = ClientImage(view);
    ASSERT_GT(page.GetHeight(), 40);
    // The page's own background, between and beside its tables, is the theme's; the value cells
    // keep their light blue, and what is written in them stays dark.
    int themed = 0, valueCell = 0, darkInValueCells = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x) {
            // Only an exact match in all three channels counts, so blended pixels at the edges of
            // letters are left out.
            themed += page.GetRed(x, y) == window.Red() && page.GetGreen(x, y) == window.Green() &&
                      page.GetBlue(x, y) == window.Blue();
            // The cell colour the page sets itself. The dark text test below looks only at the
            // pixel to the right, so it counts the right-hand edge of a stroke and not its whole
            // width.
            const bool blue = page.GetRed(x, y) == 0xE3 && page.GetGreen(x, y) == 0xF0 && page.GetBlue(x, y) == 0xFF;
            valueCell += blue;
            // A dark pixel with the value cell's colour beside it: its text.
            if (!blue && Luma(page, x, y) < 80 && x + 1 < page.GetWidth() && page.GetRed(x + 1, y) == 0xE3 &&
                page.GetBlue(x + 1, y) == 0xFF)
                ++darkInValueCells;
        }
    // At least a fiftieth of the page must have the theme's colour: for a page of 400 by 300
    // pixels that is more than 2400 of 120000. The limits are loose on purpose, as fonts and
    // layout vary between machines.
    EXPECT_GT(themed, page.GetWidth() * page.GetHeight() / 50);
    EXPECT_GT(valueCell, 500);
    EXPECT_GT(darkInValueCells, 20);

    // The picture pane of an item without pictures: the theme's colour around the framed message.
    CDibView* pictures = frame->GetPicturePane();
    ASSERT_NE(pictures, nullptr);
    const wxImage pane = ClientImage(*pictures);
    ASSERT_GT(pane.GetWidth(), 60);
    // Two points a few pixels in from opposite corners, outside the framed message, stand for the
    // background of the pane.
    EXPECT_LT(Luma(pane, 5, 5), 100);
    EXPECT_LT(Luma(pane, pane.GetWidth() - 6, pane.GetHeight() - 6), 100);
}

// The view on its own in a frame, on a data file.
class DetailsViewTest : public DetailsDataFileTest {
protected:
    // The view is created as a child of the frame, so the frame owns it and both pointers are
    // plain ones that must not be deleted here.
    void SetUp() override {
        DetailsDataFileTest::SetUp();
        window = new wxFrame(nullptr, wxID_ANY, "Details", wxDefaultPosition, wxSize(700, 500));
        view = new details::CDetailsHtmlView(window, navigator);
        window->Show();
        Pump();
    }
    void TearDown() override {
        // Destroy on a frame is carried out later, from the event loop. The pump lets that happen
        // while the navigator, which the view was given, still exists.
        window->Destroy();
        Pump(2);
    }

    RecordingNavigator navigator;
    wxFrame* window = nullptr;
    details::CDetailsHtmlView* view = nullptr;
};

// Walks one view through its states: empty, shown, changed, cleared. A change event or a null
// record on an empty view must leave it empty.
TEST_F(DetailsViewTest, HintsShowClearAndShowAgain) {
    const long id = AddItem("DescriptiveName, LocationID", wxString::Format("'Kettle', %ld", ordinaryLocation));
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(id));
    view->OnViewEvent(view_event::CurrentRecordChanged{}); // nothing shown: nothing happens
    EXPECT_TRUE(view->GetShownPage().empty());
    view->OnViewEvent(view_event::RecordShown{nullptr});
    EXPECT_EQ(view->GetShownRecord(), nullptr);
    view->OnViewEvent(view_event::RecordShown{&record});
    EXPECT_NE(view->GetShownPage().Find("Kettle"), wxNOT_FOUND);
    // Changing the row doesn't touch the record already loaded. It takes ReloadCurrent to fetch
    // the new name and then the event to build the page again, in that order.
    Run(wxString::Format("UPDATE Assets SET DescriptiveName = 'Teapot' WHERE ID = %ld", id));
    ASSERT_TRUE(record.ReloadCurrent());
    view->OnViewEvent(view_event::CurrentRecordChanged{});
    EXPECT_NE(view->GetShownPage().Find("Teapot"), wxNOT_FOUND);
    view->SelectAllText();
    EXPECT_NE(view->GetSelectedText().Find("Teapot"), wxNOT_FOUND);
    view->OnViewEvent(view_event::DetailsCleared{});
    EXPECT_TRUE(view->GetShownPage().empty());
    EXPECT_EQ(view->GetShownRecord(), nullptr);
}

// Checks both sides of the limit: 31999 characters are shown, 32000 are refused with one message.
// The refusal also removes the page that was there before.
TEST_F(DetailsViewTest, PagesOf32000CharactersAreRefused) {
    view->ShowHtml(wxString('x', 31999));
    EXPECT_EQ(view->GetShownPage().length(), 31999u);
    EXPECT_TRUE(prompts.messages.empty());
    view->ShowHtml(wxString('y', 32000));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "TOO LARGE");
    EXPECT_TRUE(view->GetShownPage().empty()); // the pane stays blank
    EXPECT_TRUE(view->ToText().empty());
}

TEST_F(DetailsViewTest, DroppedFilesBecomeAttachmentsOfTheShownRecord) {
    const long id = AddItem("DescriptiveName, LocationID", wxString::Format("'Radio', %ld", ordinaryLocation));
    wxArrayString files;
    for (const char* name : {"a.txt", "b.pdf", "c d.png"}) {
        files.Add(dir.File(name));
        // The temporary file object closes at the end of the statement, so the file is complete on
        // disk before it is dropped.
        wxFFile(files.Last(), "w").Write("x");
    }
    view->AddDroppedFiles(files); // no record shown: ignored
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), 0);
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(id));
    view->OnViewEvent(view_event::RecordShown{&record});
    view->AddDroppedFiles(files);
    // Checks the stored rows, tied to the item's id; the link count below then checks that the
    // page was built again without another event.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = %ld AND "
                                      "AttachmentType = 0",
                                      id)),
              3);
    EXPECT_EQ(DetailsDataFileTest::Count(view->GetShownPage(), "href=\"trovellalink:"), 3);
    SaveClientAreaPng(*window, "details-item-with-attachments.png");
}

TEST_F(DetailsViewTest, ContextMenuGreysWhatHasNoHandlerAndLinksDispatch) {
    // Neither a printer nor an attachment editor is registered and no record is shown, so the
    // entries must exist but be greyed.
    std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
    ASSERT_NE(menu->FindItem(wxID_PRINT), nullptr);
    ASSERT_NE(menu->FindItem(details::CDetailsHtmlView::kAddAttachmentId), nullptr);
    EXPECT_FALSE(menu->IsEnabled(wxID_PRINT));
    EXPECT_FALSE(menu->IsEnabled(wxID_PREVIEW));
    EXPECT_FALSE(menu->IsEnabled(details::CDetailsHtmlView::kAddAttachmentId));

    // The item is never shown in the view, yet its link works: the id in the link is enough to
    // find category 4. The navigator is told the category first and the row second.
    const long id = AddItem("DescriptiveName, LocationID, CategoryID", wxString::Format("'Fan', %ld, 4", ordinaryLocation));
    view->OnLinkClicked(wxHtmlLinkInfo(wxString::Format("categorylink:%ld", id)));
    EXPECT_EQ(navigator.calls, (std::vector<wxString>{"Category 4", wxString::Format("Row %ld", id)}));
    // The script link must launch nothing. The check after the next click proves it, as the list
    // then holds the web address alone.
    view->OnLinkClicked(wxHtmlLinkInfo("javascript:alert(1)"));
    view->OnLinkClicked(wxHtmlLinkInfo("https://example.com/"));
    EXPECT_EQ(prompts.launched, std::vector<wxString>{"https://example.com/"});

    // Three cases: the prefix of a file link is cut off, about:blank becomes empty, and other
    // links stay as they are.
    EXPECT_EQ(details::CDetailsHtmlView::CleanStatusText("trovellalink:/tmp/a b.pdf"), "/tmp/a b.pdf");
    EXPECT_EQ(details::CDetailsHtmlView::CleanStatusText("about:blank"), "");
    EXPECT_EQ(details::CDetailsHtmlView::CleanStatusText("categorylink:4"), "categorylink:4");
}

// A printer that keeps what it was asked to print.
class RecordingDetailPrinter : public details::IDetailPagePrinter {
public:
    // Keeps the command and the record id in one string, such as "Preview 7" for record 7, so that
    // one comparison covers kind, record and order.
    void PrintDetailPage(wxWindow&, CDisplayRecord& record, bool preview) override {
        calls.push_back(wxString::Format("%s %ld", preview ? "Preview" : "Print", record.GetID()));
    }
    std::vector<wxString> calls;
};

TEST_F(DetailsViewTest, PrintCommandsReachTheRegisteredPrinterForTheShownRecord) {
    RecordingDetailPrinter printer;
    // The printer is set on the class, not on this view, and it is a local object here. It has to
    // be taken back at the end, or later tests would meet a pointer to something gone.
    details::CDetailsHtmlView::SetPrinter(&printer);
    std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
    EXPECT_FALSE(menu->IsEnabled(wxID_PRINT)) << "no record shown";
    const long id = AddItem("DescriptiveName, LocationID", wxString::Format("'Clock', %ld", ordinaryLocation));
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(id));
    view->OnViewEvent(view_event::RecordShown{&record});
    // The menu is built anew because the entries get their state when it is created; the earlier
    // menu would still show them greyed.
    menu = view->CreateContextMenu();
    EXPECT_TRUE(menu->IsEnabled(wxID_PRINT));
    EXPECT_TRUE(menu->IsEnabled(wxID_PREVIEW));
    view->RunCommand(wxID_PREVIEW);
    view->RunCommand(wxID_PRINT);
    const std::vector<wxString> expected{wxString::Format("Preview %ld", id), wxString::Format("Print %ld", id)};
    EXPECT_EQ(printer.calls, expected);
    details::CDetailsHtmlView::SetPrinter(nullptr);
}

} // namespace

TEST_F(DetailsViewTest, AddAnAttachmentRunsTheInstalledDialogAndShowsThePageAgain) {
    const long id = AddItem("DescriptiveName, LocationID", wxString::Format("'Heater', %ld", ordinaryLocation));
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(id));
    view->OnViewEvent(view_event::RecordShown{&record});
    // The record editors' dialog, as the user fills it: one row for the record shown.
    std::vector<long> asked;
    // The lambda refers to local variables of this test, so it must be out of the shared table
    // before the test ends.
    RecordKinds().PutAttachmentEditor(RecordKindTable::kEveryKind, [&](CDisplayRecord& shown) {
        asked.push_back(shown.GetID());
        Run(wxString::Format("INSERT INTO Attachments (ParentItemID, AttachmentType, Description, Path) VALUES "
                             "(%ld, %d, 'Guarantee', '/tmp/guarantee.pdf')",
                             shown.GetID(), shown.GetListKind()));
        return true;
    });
    // The state is stored now and checked further down, after the editor has been removed, because
    // removing it changes what a new menu would show.
    std::unique_ptr<wxMenu> menu = view->CreateContextMenu();
    const bool enabled = menu->IsEnabled(details::CDetailsHtmlView::kAddAttachmentId);
    view->RunCommand(details::CDetailsHtmlView::kAddAttachmentId);
    RecordKinds().PutAttachmentEditor(RecordKindTable::kEveryKind, nullptr);

    EXPECT_TRUE(enabled);
    // One entry with this id means the editor ran exactly once, and for the record on show.
    EXPECT_EQ(asked, std::vector<long>{id});
    EXPECT_NE(view->GetShownPage().Find("Guarantee"), wxNOT_FOUND);
    // Without the dialog the command is greyed again.
    menu = view->CreateContextMenu();
    EXPECT_FALSE(menu->IsEnabled(details::CDetailsHtmlView::kAddAttachmentId));
}

TEST_F(DetailsViewTest, TheDepreciationExportIsOfferedForItemsWithASchedule) {
    testing_support::ScriptedDepreciationExport dialog;
    constexpr int kExport = details::CDetailsHtmlView::kExportDepreciationId;
    wxMenu menu;
    menu.Append(kExport, "Export Depreciation Table...");
    // Here an existing menu is brought up to date in place, so the same object can be followed
    // through all three states: no record, an item without a schedule, and one with it.
    view->UpdateContextMenuItems(menu);
    EXPECT_FALSE(menu.IsEnabled(kExport)) << "no record shown";

    const long plain =
        AddItem("DescriptiveName, LocationID", wxString::Format("'Lamp', %ld", ordinaryLocation));
    CItemsSet lamp(Db());
    ASSERT_TRUE(lamp.OpenByID(plain));
    view->OnViewEvent(view_event::RecordShown{&lamp});
    view->UpdateContextMenuItems(menu);
    EXPECT_FALSE(menu.IsEnabled(kExport)) << "no depreciation data";
    // The command is run although its entry is greyed. It has to check the record itself, so the
    // dialog is never asked.
    view->RunCommand(kExport);
    EXPECT_TRUE(dialog.asked.empty());

    // Unlike the lamp, this item has its cost, salvage value, life, method and service date filled
    // in, which is what makes the export available.
    const long depreciated = AddItem(
        "DescriptiveName, AssetNum, LocationID, [Amount Paid], SalvageValue, LifeInYears, BusinessUsePct, "
        "DepMethod, PlacedIntoService",
        wxString::Format("'Drill', 'A-9', %ld, 1000, 100, 3, 100, 1, 44296", ordinaryLocation));
    CItemsSet drill(Db());
    ASSERT_TRUE(drill.OpenByID(depreciated));
    view->OnViewEvent(view_event::RecordShown{&drill});
    view->UpdateContextMenuItems(menu);
    EXPECT_TRUE(menu.IsEnabled(kExport));
    view->RunCommand(kExport); // the user cancels: nothing is written
    // The size is asserted first, since the next line reads element 0.
    ASSERT_EQ(dialog.asked.size(), 1u);
    // The suggested sheet name joins the asset number and the record's display title, so here it
    // starts with "Asset#: A-9 ".
    EXPECT_EQ(dialog.asked[0].worksheetName, "Asset#: A-9 " + drill.GetDisplayTitle());
    EXPECT_TRUE(prompts.messages.empty());
}
