// The document on a real data file: the view broadcast as an observer list, the list views and
// selections of the three tabs, the row commands with the user's rights, the record sets of the
// lists around a compaction, and the thumbnail switch.
#include "document/doc/CollectDoc.h"

#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/views/ViewHint.h"
#include "document/doc/CmdUI.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::ProgramDataFileTest;

namespace {

// Holds one call to the view, reduced to the values the tests compare. A view event fills hint and
// record, a command being carried out fills hint alone, and a command being updated fills hint and
// commandUI. A command id with a null commandUI therefore means that the command was run, not
// asked about.
struct Broadcast {
    int hint;
    CDisplayRecord* record;
    CCmdUI* commandUI;
};

// A view that writes down every broadcast it receives.
class RecordingView : public IListView {
public:
    void OnViewEvent(const ViewEvent& event) override {
        Receive(HintOfViewEvent(event), RecordOfViewEvent(event), nullptr);
    }
    // The row commands come as broadcasts did: the command id as the hint.
    bool RunRowCommand(int id) override {
        Receive(id, nullptr, nullptr);
        return true;
    }
    // Answers true whatever the id; whether the command ends up enabled is settled in Receive.
    bool UpdateRowCommand(CCmdUI& commandUI) override {
        Receive(commandUI.m_nID, nullptr, &commandUI);
        return true;
    }
    // All three entry points end here. The call is written down before onUpdate runs, so a
    // callback that takes the view out of the document still finds its last event in received. A
    // command update is enabled by the selection count: with selected at 0 the command is
    // disabled, with 1 or 2 it is enabled.
    void Receive(int hint, CDisplayRecord* record, CCmdUI* commandUI) {
        received.push_back({hint, record, commandUI});
        if (commandUI && enableWhenAsked)
            commandUI->Enable(selected > 0);
        if (onUpdate)
            onUpdate();
    }
    int GetListType() const override { return listType; }
    long GetRowCount() const override { return rows; }
    long GetSelectedCount() const override { return selected; }
    void Requery() override { events.push_back("Requery"); }
    void OnRecordsetReleased() override { events.push_back("Released"); }
    void SetRedraw(bool redraw) override { events.push_back(redraw ? "RedrawOn" : "RedrawOff"); }
    void CreateThumbnailImageLists() override { events.push_back("ThumbnailsOn"); }
    void RemoveThumbnails() override { events.push_back("ThumbnailsOff"); }
    void SetListKind(int kind) override { listKind = kind; }
    void Resort() override { events.push_back("Resort"); }
    void SelectRecordById(long id) override {
        events.push_back(wxString::Format("Select %ld", id).ToStdString());
    }

    std::vector<Broadcast> received;
    // The calls that are not broadcasts, as words in the order they came, so that one comparison
    // of vectors checks both which calls were made and their sequence.
    std::vector<std::string> events;
    std::function<void()> onUpdate;
    bool enableWhenAsked = true;
    // The value 0 passes for the item list; tests set 14 or 22 to play a list of another kind.
    int listType = 0;
    // Stays at -1 until the document passes a kind on.
    int listKind = -1;
    long rows = 3;
    long selected = 1;
};

// Plays the windows around the document. The field active decides which of the three tab questions
// is answered with true, so switching tabs in a test is one assignment; the requests to refill,
// rebuild or select are recorded or counted.
class FakeWindows : public IDocumentWindows {
public:
    bool IsLocationsViewActive() override { return active == NavigationTab::Locations; }
    bool IsCategoriesViewActive() override { return active == NavigationTab::Categories; }
    bool IsViewByActive() override { return active == NavigationTab::ViewBy; }
    void ShowLocationsView(bool) override {}
    void ShowListForNode(NavigationTab tab, CCoinCollObject* node) override {
        refilled.push_back({tab, node});
    }
    void OpenItemSheet(CItemsSet*, int mode) override { sheetModes.push_back(mode); }
    void RebuildTrees() override { ++treeRebuilds; }
    void RefreshViewByTree() override { ++viewByRefreshes; }
    // Records the three IDs whatever the outcome, then gives back nodeFound, so a test can play
    // both a found and a missing node.
    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override {
        selectedNodes.push_back({locationId, roomId, categoryId});
        return nodeFound;
    }

    NavigationTab active = NavigationTab::Locations;
    std::vector<std::pair<NavigationTab, CCoinCollObject*>> refilled;
    std::vector<int> sheetModes;
    int treeRebuilds = 0;
    int viewByRefreshes = 0;
    std::vector<std::vector<long>> selectedNodes;
    bool nodeFound = true;
};

// Nodes are only compared by address here.
CCoinCollObject* Node(int n) {
    // The static array gives three distinct addresses that stay valid for the whole run, so n must
    // be 0 to 2. No object lies behind them: use them just where the document stores, compares or
    // passes on the pointer, and take a real node where its kind is read.
    static char nodes[3];
    return reinterpret_cast<CCoinCollObject*>(&nodes[n]);
}

class CollectDocTest : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        // The document was constructed with the fixture; this call is what makes it the program's
        // document, and it comes after the base class has done its own set-up.
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetWindows(&windows);
    }
    CCollectDoc doc{program};
    FakeWindows windows;
};

} // namespace

TEST_F(CollectDocTest, TheBroadcastReachesEveryRegisteredViewOnce) {
    EXPECT_EQ(program.GetDocument(), &doc);
    RecordingView first, second, leaving;
    doc.AddView(&first);
    doc.AddView(&second);
    doc.AddView(&first); // registered once only
    doc.AddView(&leaving);
    // The view takes itself out from inside its own broadcast, so UpdateAllViews must bear a
    // change to the list of views while it is walking it. The first hint is already written down
    // by then, which is why the count below is 1 after two broadcasts.
    leaving.onUpdate = [&] { doc.RemoveView(&leaving); };
    CItemsSet record(Db());
    doc.UpdateAllViews(view_hint::kShowRecord, &record);
    doc.UpdateAllViews(view_hint::kClearDetails);
    // Two broadcasts give two entries; a second registration of the same view would have made it
    // four.
    ASSERT_EQ(first.received.size(), 2u);
    EXPECT_EQ(first.received[0].hint, view_hint::kShowRecord);
    EXPECT_EQ(first.received[0].record, &record);
    EXPECT_EQ(first.received[1].hint, view_hint::kClearDetails);
    EXPECT_EQ(second.received.size(), 2u);
    EXPECT_EQ(leaving.received.size(), 1u) << "a view that left hears no more";
    doc.RemoveView(&second);
    doc.UpdateAllViews(view_hint::kRedraw);
    EXPECT_EQ(second.received.size(), 2u);
}

TEST_F(CollectDocTest, TheLastListViewSetIsActiveAndSelectionsFollowTheTab) {
    RecordingView items, others, values;
    EXPECT_EQ(doc.GetActiveListView(), nullptr);
    doc.SetItemListView(&items);
    doc.SetOtherListView(&others);
    EXPECT_EQ(doc.GetActiveListView(), &others);
    doc.SetValueListView(nullptr);
    EXPECT_EQ(doc.GetActiveListView(), &others) << "a null view changes nothing";
    doc.SetValueListView(&values);
    EXPECT_EQ(doc.GetActiveListView(), &values);
    // The kind reaches the view set as the other list although the value list is the active one,
    // and the document keeps it for later questions.
    doc.SetOtherListKind(14);
    EXPECT_EQ(others.listKind, 14);
    EXPECT_EQ(doc.GetOtherListKind(), 14);

    doc.SetSelection(NavigationTab::Locations, Node(0));
    doc.SetSelection(NavigationTab::Categories, Node(1));
    doc.SetSelection(NavigationTab::ViewBy, Node(2));
    const std::pair<NavigationTab, CCoinCollObject*> cases[] = {{NavigationTab::Locations, Node(0)},
                                                                {NavigationTab::Categories, Node(1)},
                                                                {NavigationTab::ViewBy, Node(2)}};
    // The same three selections are stored throughout and just the active tab changes. The
    // document's answer follows the tab, while the program's node stays Node(0) in all three
    // rounds.
    for (const auto& [tab, node] : cases) {
        windows.active = tab;
        EXPECT_EQ(doc.GetActiveSelection(), node);
        EXPECT_EQ(program.GetSelectedNode(), Node(0)) << "the application's node is the Locations one";
    }
    // The tab is asked of the windows, so without them there is no active selection, even though
    // the three nodes are still stored.
    doc.SetWindows(nullptr);
    EXPECT_EQ(doc.GetActiveSelection(), nullptr);
}

// Two gates in a fixed order: the user's right first, then the list view, which looks at its
// selection. The delete command with the delete right is enabled for one selected row and disabled
// for none, but the list is asked both times; with the edit right alone the list is not asked at
// all.
TEST_F(CollectDocTest, RowCommandsAskTheRightThenTheListView) {
    RecordingView list;
    doc.SetItemListView(&list);
    struct Case {
        int command;
        unsigned int rights; // of the logged-in user
        long selected;
        bool enabled;
        bool askedTheList;
    } const cases[] = {
        {CCollectDoc::ID_EDIT_DELETE, CCollectApp::kRightDeleteRecords, 1, true, true},
        {CCollectDoc::ID_EDIT_DELETE, CCollectApp::kRightDeleteRecords, 0, false, true},
        {CCollectDoc::ID_EDIT_DELETE, CCollectApp::kRightEditRecords, 1, false, false},
        {CCollectDoc::ID_PROPERTIES, CCollectApp::kRightEditRecords, 2, true, true},
        {CCollectDoc::ID_ADD_IMAGE, 0, 1, false, false},
        {CCollectDoc::ID_FILE_PRINT, 0, 1, true, true}, // no right asked
        {CCollectDoc::ID_OUTPUT_REPORT_USING, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        // Turns the login on and replaces the rights of the case before: the third case has the
        // edit right alone and must find delete disabled, although the two before it granted
        // delete.
        core.SetUserRights(true, c.rights);
        list.selected = c.selected;
        // Emptied for each case, so that a non-empty list below means asked in this case.
        list.received.clear();
        CCmdUI ui(c.command);
        // The document answers true even where the right is missing: it knows the command, and the
        // refusal shows in m_bEnabled instead.
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.command;
        EXPECT_EQ(!list.received.empty(), c.askedTheList) << c.command;
        if (c.askedTheList) {
            EXPECT_EQ(list.received[0].commandUI, &ui);
        }
    }
    // Carrying the command out is the list's: the document hands it the command id.
    list.received.clear();
    EXPECT_TRUE(doc.OnCommand(CCollectDoc::ID_MOVE_COPY_ITEMS));
    ASSERT_EQ(list.received.size(), 1u);
    EXPECT_EQ(list.received[0].hint, CCollectDoc::ID_MOVE_COPY_ITEMS);
    EXPECT_EQ(list.received[0].commandUI, nullptr);
    // The recording view would accept any id, so the false comes from the document, which decides
    // by itself which ids it knows.
    EXPECT_FALSE(doc.OnCommand(12345));
}

TEST_F(CollectDocTest, WithTheLoginOffEveryRightIsGranted) {
    RecordingView list;
    doc.SetItemListView(&list);
    // No rights have been set at this point, so the login is still off. The list reports one
    // selected row and type 0, which keeps the selection and the kind of list from disabling a
    // command here.
    const int commands[] = {CCollectDoc::ID_NEW_LOCATION,
                            CCollectDoc::ID_DISPOSE,
                            CCollectDoc::ID_CHECK_OUT,
                            32881,
                            33068,
                            32863,
                            CCollectDoc::ID_GENERATE_ASSET_NUMBERS,
                            32889};
    for (int command : commands) {
        CCmdUI ui(command);
        EXPECT_TRUE(doc.OnUpdateCommand(ui));
        EXPECT_TRUE(ui.m_bEnabled) << command;
    }
    // With the login on and the audit right alone, 32889 stays enabled and 32881 does not, which
    // shows that the two ask for different rights.
    core.SetUserRights(true, CCollectApp::kRightAudit);
    CCmdUI audit(32889), backup(32881);
    doc.OnUpdateCommand(audit);
    doc.OnUpdateCommand(backup);
    EXPECT_TRUE(audit.m_bEnabled);
    EXPECT_FALSE(backup.m_bEnabled);
    // The rights stay as they were and just the kind of list changes, so the refusal that follows
    // comes from the list.
    list.listType = 14;
    CCmdUI auditOfOthers(32889);
    doc.OnUpdateCommand(auditOfOthers);
    EXPECT_FALSE(auditOfOthers.m_bEnabled) << "audits need the item list";
}

TEST_F(CollectDocTest, CompactionReleasesTheListRecordsetsAndReloadsAfterwards) {
    RecordingView list, detail;
    doc.SetItemListView(&list);
    doc.AddView(&detail);
    doc.AttachListRecordset(NavigationTab::Locations, std::make_unique<CItemsSet>(Db()));
    ASSERT_NE(doc.GetListRecordset(NavigationTab::Locations), nullptr);
    core.SetBackupDirectory(dir.File("Backup"));

    ASSERT_TRUE(app.CompactDataFile(wxString(), false, true)) << Messages();
    // The document held the record set through a unique_ptr, so a null here means it was given up
    // and not carried across the compaction.
    EXPECT_EQ(doc.GetListRecordset(NavigationTab::Locations), nullptr);
    // The order is the point: drawing stops before the record set goes, so the list cannot paint
    // rows from it, and the rows are read again once drawing is back on.
    EXPECT_EQ(list.events, (std::vector<std::string>{"RedrawOff", "Released", "RedrawOn", "Requery"}));
    // Fixes the first hint alone and leaves the later ones open: the details must be cleared
    // before anything else is announced.
    ASSERT_GE(detail.received.size(), 2u);
    EXPECT_EQ(detail.received.front().hint, view_hint::kClearDetails);
    EXPECT_EQ(windows.treeRebuilds, 1);
    EXPECT_TRUE(app.GetDatabase()->IsOpen());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(CollectDocTest, AMoveOfItemsSharingANumberReadsEverythingAgain) {
    RecordingView list;
    doc.SetItemListView(&list);
    for (const int command :
         {CCollectDoc::ID_MOVE_DUPLICATE_ASSET_NUMBERS, CCollectDoc::ID_MOVE_DUPLICATE_SERIAL_NUMBERS}) {
        list.events.clear();
        windows.treeRebuilds = 0;
        // The answer has to be queued before the command, because the question is asked inside
        // OnCommand.
        prompts.QueueAnswer(IDNO);
        EXPECT_TRUE(doc.OnCommand(command));
        EXPECT_EQ(windows.treeRebuilds, 0) << "declined: nothing is read again";
        prompts.QueueAnswer(IDYES);
        EXPECT_TRUE(doc.OnCommand(command));
        // The events were last cleared before the declined run, so a single Requery also shows
        // that answering no touched nothing in the list.
        EXPECT_EQ(list.events, (std::vector<std::string>{"Requery"})) << command;
        EXPECT_EQ(windows.treeRebuilds, 1) << command;
    }
    // Two commands, each asked once with no and once with yes.
    EXPECT_EQ(prompts.messages.size(), 4u) << Messages();
}

TEST_F(CollectDocTest, ShowThumbnailsTogglesTheSettingAndRefillsTheActiveList) {
    RecordingView list;
    doc.SetItemListView(&list);
    doc.SetSelection(NavigationTab::Locations, Node(0));
    // The node is selected under Locations while Categories is the active tab, which has no
    // selection of its own. The refill checked below must name the Categories tab together with
    // the Locations node.
    windows.active = NavigationTab::Categories;
    // Thumbnails start switched on, so the first command gives mode 0 and the second brings back
    // 1; the tick is read from the same setting.
    for (int expected : {0, 1}) {
        ASSERT_TRUE(doc.OnCommand(CCollectDoc::ID_SHOW_THUMBNAILS));
        EXPECT_EQ(core.GetListDisplayMode(0), expected);
        CCmdUI tick(CCollectDoc::ID_SHOW_THUMBNAILS);
        doc.OnUpdateCommand(tick);
        EXPECT_EQ(tick.m_nCheck, expected);
    }
    EXPECT_EQ(list.events, (std::vector<std::string>{"ThumbnailsOff", "ThumbnailsOn"}));
    ASSERT_EQ(windows.refilled.size(), 2u);
    EXPECT_EQ(windows.refilled[0].first, NavigationTab::Categories);
    EXPECT_EQ(windows.refilled[0].second, Node(0));
    EXPECT_EQ(list.received.front().hint, view_hint::kClearDetails);
}

TEST_F(CollectDocTest, TheItemListLeavesOutTheDeletedAndDisposedItems) {
    CItemsSet items(Db());
    EXPECT_EQ(doc.BuildItemListSQL(),
              items.GetSelectSQL(false) +
                  wxString::Format(" WHERE [Assets].[LocationID] <> %ld AND [Assets].[LocationID] <> %ld",
                                   deletedLocation, disposedLocation));
}

TEST_F(CollectDocTest, TheCoreReachesTheDocumentThroughTheApplication) {
    EXPECT_EQ(&app.GetAppDocument(), static_cast<IAppDocument*>(&doc));
    EXPECT_EQ(&AppDocument(), static_cast<IAppDocument*>(&doc));
    RecordingView list;
    doc.SetItemListView(&list);
    app.GetAppDocument().UpdateAllViews(view_hint::kRedraw);
    ASSERT_EQ(list.received.size(), 1u);
    EXPECT_EQ(list.received[0].hint, view_hint::kRedraw);

    // A database error has the active item list read again; another kind of list is left.
    app.GetAppDocument().RequeryActiveList();
    // Of the two requery requests just the one made with list type 0 gets through. Resorting and
    // selecting a record do not depend on the type and reach the list with type 22 as well.
    list.listType = 22;
    app.GetAppDocument().RequeryActiveList();
    app.GetAppDocument().ResortActiveList();
    app.GetAppDocument().SelectRecordInActiveList(17);
    EXPECT_EQ(list.events, (std::vector<std::string>{"Requery", "Resort", "Select 17"}));
    EXPECT_TRUE(app.GetAppDocument().SelectLocationOrCategoryNode(3, 4, 5));
    windows.nodeFound = false;
    EXPECT_FALSE(app.GetAppDocument().SelectLocationOrCategoryNode(6, 0, 0));
    EXPECT_EQ(windows.selectedNodes, (std::vector<std::vector<long>>{{3, 4, 5}, {6, 0, 0}}));

    windows.active = NavigationTab::Locations;
    app.RefreshViewByListIfActive();
    EXPECT_EQ(windows.viewByRefreshes, 0);
    windows.active = NavigationTab::ViewBy;
    app.RefreshViewByListIfActive();
    EXPECT_EQ(windows.viewByRefreshes, 1);

    {
        // Constructing a second document changes nothing; OnNewDocument puts it in the place of
        // the first. When it is destroyed the first one is not put back.
        CCollectDoc other(program);
        EXPECT_EQ(&app.GetAppDocument(), static_cast<IAppDocument*>(&doc))
            << "only a new document installs itself";
        ASSERT_TRUE(other.OnNewDocument());
        EXPECT_EQ(&app.GetAppDocument(), static_cast<IAppDocument*>(&other));
    }
    // The document that went took itself away: the core finds the null document.
    EXPECT_NE(&app.GetAppDocument(), static_cast<IAppDocument*>(&doc));
    // The list is still registered with the first document, so its unchanged count shows that this
    // broadcast reached neither that document nor its views.
    app.GetAppDocument().UpdateAllViews(view_hint::kRedraw);
    EXPECT_EQ(list.received.size(), 1u);
}

TEST_F(CollectDocTest, ListsSortInTheOrderTheColumnManagerKeepsForTheSelectedNode) {
    columns.GetHeaderMgr().BuildDefaultColumnSets();
    CItemsSet a(Db()), b(Db());
    // The two records are told apart by this one field, so the sign of CompareField comes from it
    // and from the sort order: order 1 puts "a" before "b", order 2 turns the result round.
    a.m_BrandName = "a";
    b.m_BrandName = "b";
    // No node selected: ascending.
    EXPECT_EQ(doc.GetSelectedNodeKind(), -1);
    EXPECT_EQ(doc.GetSelectedListSortOrder(), 1);
    EXPECT_LT(a.CompareField(b, 4, doc.GetSelectedListSortOrder()), 0);
    // A location's list starts sorted descending.
    CLocation shed("Shed", "", 0, "", "", ordinaryLocation);
    doc.SetSelection(NavigationTab::Locations, &shed);
    EXPECT_EQ(doc.GetSelectedNodeKind(), CLocation::kKind);
    EXPECT_EQ(doc.GetSelectedListSortOrder(), columns.GetHeaderMgr().GetSortOrder(CLocation::kKind));
    EXPECT_EQ(doc.GetSelectedListSortOrder(), 2);
    EXPECT_GT(a.CompareField(b, 4, doc.GetSelectedListSortOrder()), 0);
    // The document keeps the bare address of a local variable, so the selection is cleared before
    // shed goes out of scope.
    doc.SetSelection(NavigationTab::Locations, nullptr);
}
