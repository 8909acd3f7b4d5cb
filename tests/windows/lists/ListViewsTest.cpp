// The three list views of the upper pane on a real data file in a real frame: the item list of
// the Locations tab sorted by a heading click with its sort mark, columns moved by their
// headings and kept through the column-settings file, the context menu's enable rules and its
// commands reaching the data file through the document, the View By list's kinds and the
// Categories list. Writes a screenshot of each list into build/screenshots/.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/GlyphMenu.h"
#include "document/doc/CmdUI.h"
#include "windows/lists/CoinListView.h"
#include "windows/lists/MyHeaderCtrl.h"
#include "windows/lists/OtherListView.h"
#include "windows/lists/ValueListView.h"
#include "platform/ui/wx/CommandIds.h"
#include "records/lookups/CustomersSet.h"
#include "tests/windows/lists/ListTestSupport.h"

#include <map>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace lists_test {
namespace {

constexpr int kDescription = 23;
constexpr int kAssetNumber = 61;
constexpr int kDelete = 32776, kProperties = 32777, kDuplicate = 406, kAddImage = 414, kMoveCopy = 32780;

// The item list with its cell colours in reach.
class ProbedCoinListView : public CCoinListView {
public:
    using CCoinListView::CCoinListView;
    using CCoinListView::OnGetItemColumnAttr;
};

class ListViewsTest : public ListDataFileTest {
protected:
    void TearDown() override {
        GlyphMenu::SetTracker(nullptr);
        ListDataFileTest::TearDown();
    }

    // A frame with one list view, first-updated as the main frame does.
    template <typename View> View* ShowView() {
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly list", wxDefaultPosition, wxSize(820, 360));
        auto* view = new View(frame, *document);
        view->OnInitialUpdate();
        ShowFrameOf(view);
        return view;
    }

    static int ColumnOf(const CTesselListView& view, int fieldCode) {
        for (int column = 0; column < view.GetColumnCount(); ++column)
            if (view.GetColumnFieldCode(column) == fieldCode)
                return column;
        return -1;
    }
    static std::vector<int> FieldCodes(const CTesselListView& view) {
        std::vector<int> codes;
        for (int column = 0; column < view.GetColumnCount(); ++column)
            codes.push_back(view.GetColumnFieldCode(column));
        return codes;
    }
    // The middle of a heading, in the header's coordinates.
    static wxPoint HeadingPoint(const CTesselListView& view, int column) {
        int left = 0;
        for (int i = 0; i < column; ++i)
            left += view.GetColumnWidth(i);
        return wxPoint(left + view.GetColumnWidth(column) / 2, 5);
    }
    static void ClickHeading(CTesselListView& view, int column) {
        CMyHeaderCtrl& header = view.GetHeaderCtrl();
        ASSERT_TRUE(header.OnLeftDown(HeadingPoint(view, column)));
        ASSERT_TRUE(header.OnLeftUp(HeadingPoint(view, column)));
        Pump(2);
    }
    static void SelectRows(CTesselListView& view, std::initializer_list<long> rows) {
        view.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            view.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Pump(2);
    }

    // Shows the view's context menu; the tracker records each entry's enabled state and
    // chooses `choice` (0: dismisses the menu).
    std::map<int, bool> RunContextMenu(CTesselListView& view, int choice) {
        std::map<int, bool> entries;
        GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
            Record(menu, entries);
            return choice;
        });
        view.ShowContextMenu();
        GlyphMenu::SetTracker(nullptr);
        return entries;
    }
    static void Record(wxMenu& menu, std::map<int, bool>& entries) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (item->GetSubMenu())
                Record(*item->GetSubMenu(), entries);
            else if (!item->IsSeparator())
                entries[command_ids::FromToolkit(item->GetId())] = item->IsEnabled();
        }
    }
    bool Enabled(int command) {
        CCmdUI update(command);
        document->OnUpdateCommand(update);
        return update.m_bEnabled;
    }
    long LocationOf(long item) { return Scalar(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", item)); }
};

TEST_F(ListViewsTest, HeadingClicksSortTheItemListAndShowTheSortMark) {
    auto* view = ShowView<CCoinListView>();
    EXPECT_EQ(document->GetItemListView(), view);
    EXPECT_EQ(document->GetActiveListView(), view);
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_EQ(view->GetItemCount(), 3);
    const int description = ColumnOf(*view, kDescription);
    ASSERT_GE(description, 0);

    ClickHeading(*view, description);
    EXPECT_EQ(view->GetSortIndicator(), description);
    EXPECT_TRUE(view->IsAscendingSortIndicator());
    EXPECT_EQ(view->GetItemText(0, description), "chair");
    EXPECT_EQ(view->GetItemText(2, description), "pot");
    ClickHeading(*view, description);
    EXPECT_EQ(view->GetSortIndicator(), description);
    EXPECT_FALSE(view->IsAscendingSortIndicator()) << "a second click reverses the order";
    EXPECT_EQ(view->GetItemText(0, description), "pot");

    // A press on a divider is the toolkit's resize, not a click.
    int right = 0;
    for (int column = 0; column <= description; ++column)
        right += view->GetColumnWidth(column);
    EXPECT_FALSE(view->GetHeaderCtrl().OnLeftDown(wxPoint(right, 5)));
    testing_support::SaveClientAreaPng(*frame, "list-locations.png");
}

TEST_F(ListViewsTest, MovedColumnsAreKeptInTheColumnFileAndRestored) {
    auto* view = ShowView<CCoinListView>();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    const std::vector<int> before = FieldCodes(*view);
    ASSERT_GE(before.size(), 3u);
    CMyHeaderCtrl& header = view->GetHeaderCtrl();

    // Column 0 is the picture column, which stays first; the item columns follow it.
    ASSERT_EQ(before[0], CTesselListView::kImageColumnId);
    // Dropping a heading on its own right boundary changes nothing.
    ASSERT_TRUE(header.OnLeftDown(HeadingPoint(*view, 2)));
    ASSERT_TRUE(header.OnMotion(HeadingPoint(*view, 2), true));
    ASSERT_TRUE(header.OnMotion(HeadingPoint(*view, 3) - wxPoint(view->GetColumnWidth(3) / 2 - 1, 0), true));
    EXPECT_EQ(header.GetTarget(), 3);
    ASSERT_TRUE(header.OnLeftUp(HeadingPoint(*view, 3)));
    EXPECT_EQ(FieldCodes(*view), before);

    // The first item heading dragged onto the third column lands after the second.
    ASSERT_TRUE(header.OnLeftDown(HeadingPoint(*view, 1)));
    ASSERT_TRUE(header.OnMotion(HeadingPoint(*view, 1), true));
    EXPECT_TRUE(header.IsDragging());
    ASSERT_TRUE(header.OnMotion(HeadingPoint(*view, 3), true));
    EXPECT_EQ(header.GetTarget(), 3);
    ASSERT_TRUE(header.OnLeftUp(HeadingPoint(*view, 3)));
    std::vector<int> expected = before;
    std::swap(expected[1], expected[2]);
    EXPECT_EQ(FieldCodes(*view), expected);
    EXPECT_EQ(view->GetItemCount(), 3) << "the rows stay";

    // Kept in the column file and back at the next start.
    ASSERT_TRUE(columns.GetHeaderMgr().SaveColumnSettings()) << Messages();
    CHeaderMgr restored;
    ASSERT_TRUE(restored.LoadColumnSettings()) << Messages();
    const ColumnArray* columns = restored.GetColumnArray(view->GetColumnsListType());
    ASSERT_NE(columns, nullptr);
    ASSERT_GE(columns->size(), 2u);
    EXPECT_EQ((*columns)[0]->GetColumnId(), expected[1]);
    EXPECT_EQ((*columns)[1]->GetColumnId(), expected[2]);
}

TEST_F(ListViewsTest, HeaderTargetsFollowTheHeadingsWidths) {
    const std::vector<int> widths = {50, 80, 30};
    EXPECT_EQ(CMyHeaderCtrl::TargetAt(widths, -5), 0);
    EXPECT_EQ(CMyHeaderCtrl::TargetAt(widths, 0), 0);
    EXPECT_EQ(CMyHeaderCtrl::TargetAt(widths, 49), 0);
    EXPECT_EQ(CMyHeaderCtrl::TargetAt(widths, 50), 1);
    EXPECT_EQ(CMyHeaderCtrl::TargetAt(widths, 159), 2);
    EXPECT_EQ(CMyHeaderCtrl::TargetAt(widths, 400), 3) << "past the last heading: the heading count";
    EXPECT_EQ(CMyHeaderCtrl::HeadingAt(widths, 20), 0);
    EXPECT_EQ(CMyHeaderCtrl::HeadingAt(widths, 51), -1) << "on a divider";
    EXPECT_EQ(CMyHeaderCtrl::HeadingAt(widths, 300), -1);

    // Press and release without moving is a click, never a move.
    int moves = 0, clicks = 0;
    CMyHeaderCtrl header([&](int, int) { ++moves; }, [&](int) { ++clicks; });
    EXPECT_FALSE(header.OnLeftUp(wxPoint(10, 5)));
    EXPECT_EQ(moves + clicks, 0);
}

TEST_F(ListViewsTest, ContextMenuFollowsTheSelectionAndRightsAndRunsItsCommands) {
    auto* view = ShowView<CCoinListView>();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));

    // Nothing selected: every row command is greyed.
    view->DeselectAll();
    std::map<int, bool> entries = RunContextMenu(*view, 0);
    ASSERT_TRUE(entries.count(kDelete));
    for (int command : {kDelete, kProperties, kDuplicate, kAddImage, 422, 465, 32859, 32862})
        EXPECT_FALSE(entries[command]) << command;

    // One row: Delete, Properties and Duplicate; the commands whose windows are not built stay
    // greyed, the report commands of the submenu too.
    SelectRows(*view, {0});
    entries = RunContextMenu(*view, 0);
    EXPECT_TRUE(entries[kDelete]);
    EXPECT_TRUE(entries[kProperties]);
    EXPECT_TRUE(entries[kDuplicate]);
    EXPECT_FALSE(entries[kAddImage]);
    EXPECT_FALSE(entries[32773]);
    EXPECT_FALSE(entries[32944]) << "List of Assets";
    // Two rows: no Properties.
    SelectRows(*view, {0, 1});
    entries = RunContextMenu(*view, 0);
    EXPECT_TRUE(entries[kDelete]);
    EXPECT_FALSE(entries[kProperties]);

    // Add Item(s) runs the command the main window puts in place, and only with the add right.
    int addItemsRuns = 0;
    ListServices services;
    services.addItems = [&addItemsRuns] { ++addItemsRuns; };
    view->SetServices(services);
    entries = RunContextMenu(*view, 32773);
    EXPECT_TRUE(entries[32773]);
    core.SetUserRights(true, ~CCollectApp::kRightAddRecords);
    entries = RunContextMenu(*view, 32773);
    EXPECT_FALSE(entries[32773]);
    core.SetUserRights(false, 0);
    view->SetServices({});
    EXPECT_EQ(addItemsRuns, 1);

    // Files dropped on the list go to the item editor's opener, in order, and only with the
    // add right; without an opener a drop is refused.
    std::vector<wxString> dropped;
    EXPECT_FALSE(view->DropFiles({"a.png"}));
    services = {};
    services.pictureFilesDrop = [&dropped](CTesselListView&, const std::vector<wxString>& files) {
        dropped = files;
    };
    view->SetServices(services);
    EXPECT_TRUE(view->DropFiles({"a.png", "b.jpg"}));
    EXPECT_EQ(dropped, (std::vector<wxString>{"a.png", "b.jpg"}));
    core.SetUserRights(true, ~CCollectApp::kRightAddRecords);
    EXPECT_FALSE(view->DropFiles({"c.png"}));
    core.SetUserRights(false, 0);
    view->SetServices({});
    EXPECT_EQ(dropped.size(), 2u);

    // Without the delete right the entry is greyed and choosing it anyway does nothing.
    const long first = view->GetRowRecord(0)->GetID();
    SelectRows(*view, {0});
    core.SetUserRights(true, ~CCollectApp::kRightDeleteRecords);
    entries = RunContextMenu(*view, kDelete);
    EXPECT_FALSE(entries[kDelete]);
    EXPECT_EQ(LocationOf(first), ordinaryLocation);
    core.SetUserRights(false, 0);

    // Delete from the menu: the item goes to the deleted-items location.
    prompts.QueueAnswer(IDYES);
    RunContextMenu(*view, kDelete);
    EXPECT_EQ(LocationOf(first), deletedLocation) << Messages();
    EXPECT_EQ(view->GetItemCount(), 2);

    // The document's Delete command reaches the active list the same way.
    SelectRows(*view, {0});
    const long second = view->GetRowRecord(0)->GetID();
    EXPECT_TRUE(Enabled(kDelete));
    EXPECT_FALSE(Enabled(kMoveCopy)) << "the move-or-copy dialog is not built";
    prompts.QueueAnswer(IDYES);
    document->OnCommand(kDelete);
    EXPECT_EQ(LocationOf(second), deletedLocation) << Messages();
    EXPECT_EQ(view->GetItemCount(), 1);

    // Duplicate from the menu adds a copy.
    SelectRows(*view, {0});
    RunContextMenu(*view, kDuplicate);
    EXPECT_EQ(view->GetItemCount(), 2) << Messages();
}

TEST_F(ListViewsTest, AssetNumbersAreBlueWhileThumbnailsShow) {
    auto* view = ShowView<ProbedCoinListView>();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    const int assetNumber = ColumnOf(*view, kAssetNumber);
    const int description = ColumnOf(*view, kDescription);
    ASSERT_GE(assetNumber, 0);
    SelectRows(*view, {0});
    core.SetThumbnailMode(0);
    EXPECT_EQ(view->OnGetItemColumnAttr(1, assetNumber), nullptr) << "no colours without thumbnails";
    core.SetThumbnailMode(1);
    const wxItemAttr* attr = view->OnGetItemColumnAttr(1, assetNumber);
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->GetTextColour(), wxColour(0, 0, 0xFF));
    EXPECT_EQ(view->OnGetItemColumnAttr(1, description), nullptr);
    EXPECT_EQ(view->OnGetItemColumnAttr(0, assetNumber), nullptr) << "a selected row keeps the selection colours";
}

TEST_F(ListViewsTest, ViewByListSwitchesKindsWithTheirColumnsMenusAndRows) {
    auto* view = ShowView<COtherListView>();
    EXPECT_EQ(document->GetOtherListView(), view);
    EXPECT_EQ(view->GetColumnsListType(), 3);

    document->SetOtherListKind(1);
    EXPECT_EQ(view->GetListKind(), 1);
    EXPECT_EQ(view->GetColumnsListType(), 22);
    ASSERT_TRUE(document->ShowRecordList(1)) << Messages();
    ASSERT_EQ(view->GetItemCount(), 1);
    EXPECT_NE(dynamic_cast<CCustomersSet*>(view->GetRowRecord(0)), nullptr);
    // The same kind again keeps the set.
    document->SetOtherListKind(1);
    EXPECT_NE(view->GetRecordset(), nullptr);
    EXPECT_TRUE(view->UpdateTotals()) << "a record list counts its own rows (and shows no money totals)";
    EXPECT_FALSE(view->CanDuplicateSelected());

    // The customers' menu.
    SelectRows(*view, {0});
    std::map<int, bool> entries = RunContextMenu(*view, 0);
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[kProperties]);
    EXPECT_TRUE(entries[kDelete]);
    EXPECT_FALSE(entries[422]);

    // A customer saved elsewhere shows up selected.
    Run("INSERT INTO Customers (CustomerName) VALUES ('Another')");
    CCustomersSet added(Db());
    added.Open(dbOpenDynaset, "SELECT * FROM Customers WHERE CustomerName = 'Another'");
    document->UpdateAllViews(15, &added);
    EXPECT_EQ(view->GetItemCount(), 2);
    ASSERT_NE(view->GetSelectedRecord(), nullptr);
    EXPECT_EQ(view->GetSelectedRecord()->GetID(), added.GetID());
    testing_support::SaveClientAreaPng(*frame, "list-view-by.png");

    // Another kind lets the set go until the document fills the list again.
    document->SetOtherListKind(0);
    EXPECT_EQ(view->GetRecordset(), nullptr);
    EXPECT_EQ(view->GetColumnsListType(), 3);
}

TEST_F(ListViewsTest, CategoriesListShowsTheCategorysItems) {
    Run(wxString::Format("UPDATE Assets SET Quantity = 3, [Current Value] = 10 WHERE ID = %ld", pot));
    Run(wxString::Format("UPDATE Assets SET Quantity = 1, [Amount Paid] = 5 WHERE ID = %ld", chair));
    auto* view = ShowView<CValueListView>();
    EXPECT_EQ(document->GetValueListView(), view);
    ASSERT_TRUE(document->ShowCategoryItems(toolsNode.get())) << Messages();
    ASSERT_EQ(view->GetItemCount(), 2) << "neither the deleted nor the disposed item";
    const std::vector<int> columns = FieldCodes(*view);
    document->UpdateAllViews(1, view->GetRowRecord(1));
    EXPECT_EQ(FieldCodes(*view), columns) << "showing a row leaves the columns";
    SelectRows(*view, {0, 1});
    EXPECT_TRUE(Enabled(kDelete));
    EXPECT_FALSE(Enabled(kMoveCopy));
    ASSERT_TRUE(view->UpdateTotals());
    EXPECT_EQ(view->GetTotals().itemCount, 4);
    EXPECT_EQ(view->GetTotals().value, COleCurrency(30, 0)) << "value times quantity; a null value adds nothing";
    EXPECT_EQ(view->GetTotals().cost, COleCurrency(5, 0)) << "a null cost adds nothing";
    std::map<int, bool> entries = RunContextMenu(*view, 0);
    EXPECT_TRUE(entries.count(32944)) << "the item menu with its report submenu";
    testing_support::SaveClientAreaPng(*frame, "list-categories.png");
}

} // namespace
} // namespace lists_test
