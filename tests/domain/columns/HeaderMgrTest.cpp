// The column manager: the master table and its widening, putting columns into list controls,
// header clicks, widths, moves and look-ups.
#include "domain/columns/HeaderMgr.h"
#include "document/app/CollectApp.h"
#include "records/items/ItemsSet.h"
#include "tests/domain/columns/ColumnTestDoubles.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>

namespace {

using columns_test::FakeListControl;
using columns_test::IdsOf;
using columns_test::TestHost;

// Gives the entry MarkedHeaders should hold for a sorted header: its list position with the text
// flag and one arrow flag. Headers marked for owner drawing carry HDF_OWNERDRAW alone, so those
// expectations are written out by hand.
std::pair<int, unsigned> Arrow(int position, unsigned direction) {
    return {position, HDF_STRING | direction};
}

// BuildDefaultColumnSets is not called here, so these checks cover what exists as soon as the
// manager is constructed.
TEST(HeaderMgr, MasterAndLookupTables) {
    TestHost host;
    CHeaderMgr mgr(host);
    int masters = 0;
    // The ids have gaps, so nulls are skipped and the rest are counted. A definition dropped from
    // or added to this range changes the total.
    for (int id = 0; id <= 300; ++id) {
        if (CColumnInfo* c = mgr.GetMasterColumn(id)) {
            ++masters;
            EXPECT_EQ(c->GetColumnId(), id);
            EXPECT_EQ(c->GetDefaultSortOrder(), 1) << id;
        }
    }
    EXPECT_EQ(masters, 225);
    // 122 is among the gaps although lists do show it: it is the id of the Image column, which has
    // no master definition.
    for (int missing : {14, 51, 53, 66, 72, 79, 93, 122, 222, 224, 229, 233})
        EXPECT_EQ(mgr.GetMasterColumn(missing), nullptr) << missing;

    // Heading ids do not keep one distance from column ids. From 154 to 220 the heading and the
    // user field number both advance by 66 (205 to 271, 34 to 100), but from 133 to 153 the field
    // number advances by 20 while the heading goes from 80 to 147.
    struct Case {
        int id;
        int headingId;
        int width;
        const char* field;
        const char* reportVariable;
        const char* heading;
    } cases[] = {
        {1, 700, 85, "LocationName", "", "Location"},
        {3, 702, 95, "CategoryName", "Asset.Category", "Category"},
        {7, 706, 90, "WarrantyExpire", "", "SA/Warranty Expire"},
        {30, 729, 80, "[UD1]", "", "User Field 1"},
        {133, 80, 80, "[UD13]", "", "User Field 13"},
        {153, 147, 80, "[UD33]", "", "User Field 33"},
        {154, 205, 80, "[UD34]", "", "User Field 34"},
        {220, 271, 80, "[UD100]", "", "User Field 100"},
        {61, 755, 80, "AssetNum", "Asset.AssetNum", "Asset Num."},
        {113, 68, 150, "Notes", "Asset.Comments", "Comments"},
        {243, 621, 85, "NumberOrCode", "Location.NumberCode", "Location Number"},
        {248, 60001, 80, "[ASIN]", "Asset.ASIN", "ASIN"},
    };
    for (const Case& c : cases) {
        const CColumnInfo* column = mgr.GetMasterColumn(c.id);
        ASSERT_NE(column, nullptr) << c.id;
        EXPECT_EQ(column->GetHeadingId(), c.headingId) << c.id;
        // These are the widths before widening: 85 for Location is what the widening test expects
        // at factor 1.0.
        EXPECT_EQ(column->GetWidth(), c.width) << c.id;
        EXPECT_EQ(column->GetFieldName(), c.field) << c.id;
        EXPECT_EQ(column->GetReportVariable(), c.reportVariable) << c.id;
        EXPECT_EQ(mgr.GetResourceCaptionById(c.id), c.heading) << c.id;
    }
    // The fixed lists share the master's definitions; four start sorted descending.
    EXPECT_EQ(mgr.GetColumnAt(5, 0), mgr.GetColumnAt(8, 0));
    // Pointers are compared, not contents. A width or sort state set through one list is therefore
    // seen by the others that hold the same definition.
    EXPECT_EQ(mgr.GetColumnAt(5, 0), mgr.GetMasterColumn(61));
    for (int listType : {6, 11, 18, 19})
        EXPECT_EQ(mgr.GetColumnAt(listType, 0)->GetSortState(), 2) << listType;
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(7)), (std::vector<int>{23, 63, 113}));
    EXPECT_EQ(mgr.GetColumnArray(10)->size(), 69u);
    // Both list types answer with the same array, so moving a column in one moves it in the other.
    EXPECT_EQ(mgr.GetColumnArray(2), mgr.GetColumnArray(1));
    EXPECT_EQ(mgr.GetColumnArray(39), mgr.GetColumnArray(27));
    for (int none : {0, 9, 14, 17, 26, 30, 32, 34, 36, 45, 47, 50, 53, -1})
        EXPECT_EQ(mgr.GetColumnArray(none), nullptr) << none;
}

TEST(HeaderMgr, AFirstRunWidensTheColumnsForTheDesktop) {
    struct Case {
        int width, height;
        float factor;
        int locationWidth;
    } cases[] = {
        {1024, 768, 1.0f, 85},   {1920, 1080, 1.15f, 97},  {1280, 720, 1.15f, 97},   {1920, 1200, 1.25f, 106},
        {2560, 1600, 1.5f, 127}, {3440, 1440, 1.75f, 148}, {3840, 2160, 1.75f, 148}, {5120, 2880, 2.0f, 170},
    };
    for (const Case& c : cases) {
        // The screen size has to be set before the manager is constructed, because the widening is
        // already done when the constructor returns.
        TestHost host;
        host.screenWidth = c.width;
        host.screenHeight = c.height;
        CHeaderMgr mgr(host);
        EXPECT_FLOAT_EQ(mgr.GetScaleFactor(), c.factor) << c.width << "x" << c.height;
        EXPECT_EQ(mgr.GetMasterColumn(1)->GetWidth(), c.locationWidth) << c.width << "x" << c.height;
    }
    TestHost host;
    host.screenWidth = 1920;
    host.screenHeight = 1080;
    CHeaderMgr first(host);
    EXPECT_EQ(first.GetMasterColumn(8)->GetWidth(), 92);
    EXPECT_EQ(first.GetMasterColumn(63)->GetWidth(), 316);
    // The product folder is made by the check; with a settings file present nothing widens.
    ASSERT_TRUE(wxDirExists(host.documents.File("Stowly")));
    // One character is enough, since the presence of the file decides. The temporary closes it at
    // the end of the statement, before the next manager looks for it.
    wxFile(host.SettingsFile(), wxFile::write).Write("x", 1);
    CHeaderMgr later(host);
    EXPECT_FLOAT_EQ(later.GetScaleFactor(), 1.0f);
    EXPECT_EQ(later.GetMasterColumn(1)->GetWidth(), 85);
    // The Image column, which the file does not keep, is as wide as on the first run.
    host.thumbnails = true;
    later.BuildDefaultColumnSets();
    FakeListControl list;
    later.SetupListColumns(4, list, false);
    ASSERT_FALSE(list.columns.empty());
    EXPECT_EQ(list.columns[0].text, "Image");
    // The base width of 46 times 1.15 is 52.9, cut to 52, although this manager reports a factor
    // of 1.0. The Image width therefore cannot be derived from GetScaleFactor.
    EXPECT_EQ(list.columns[0].width, 52);
}

TEST(HeaderMgr, SetupPutsTheImageColumnAndTheListTypesColumnsIntoTheList) {
    TestHost host;
    host.screenWidth = 1920;
    host.screenHeight = 1080; // factor 1.15
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    FakeListControl list;
    // A leftover column shows that setup empties the control first; otherwise 40 columns would be
    // counted below instead of 39.
    list.InsertColumn(0, "old", 10, 1);
    mgr.SetupListColumns(4, list, true);
    ASSERT_EQ(list.columns.size(), 39u);
    EXPECT_EQ(list.columns[0].text, "AssetNum.");
    // The sub-item carries the column id rather than a position, so it still names the definition
    // after columns are moved.
    EXPECT_EQ(list.columns[0].subItem, 61);
    // 80 x 1.15 is exactly 92, but 1.15f lies slightly below 1.15. The product rounds to 92 in
    // float, while the same float factor multiplied in double and then truncated would give 91.
    EXPECT_EQ(list.columns[0].width, 92);
    EXPECT_TRUE(list.redrawOn);
    // Copies of 11 and 15 both carry the descending state: the first is the sort column.
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{Arrow(6, HDF_SORTDOWN)}));
    EXPECT_EQ(mgr.GetColumnAt(4, 25)->GetColumnId(), 15);
    // Setup clears the losing column's state in the array itself, not just its arrow, which leaves
    // one sort column.
    EXPECT_EQ(mgr.GetColumnAt(4, 25)->GetSortState(), 0);

    host.thumbnails = true;
    host.captions[755] = "Tag";
    mgr.SetupListColumns(4, list, false);
    EXPECT_EQ(list.columns[0].text, "Image");
    EXPECT_EQ(list.columns[0].subItem, CHeaderMgr::kImageColumnId);
    EXPECT_EQ(list.columns[0].width, 52);
    EXPECT_EQ(list.columns[1].text, "Tag");
    // Array position 6 is list position 7 once the Image column stands in front.
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{Arrow(7, HDF_SORTDOWN)}));
    mgr.SetupListColumnsFixedImage(4, list, true);
    // This variant leaves the Image column at its base width of 46 and marks the sorted header for
    // owner drawing, without an arrow flag.
    EXPECT_EQ(list.columns[0].width, 46);
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{{7, HDF_OWNERDRAW}}));
    mgr.SetupListColumnsFirstN(8, list, true, 3);
    EXPECT_EQ(list.SubItems(), (std::vector<int>{61, 23, 24}));
    // The caption "Tag" is still set for heading 755, yet this list shows the built-in heading:
    // user captions do not reach it.
    EXPECT_EQ(list.columns[0].text, "Asset Num.");
    EXPECT_TRUE(list.MarkedHeaders().empty());
    // The dialog lists never show pictures.
    mgr.SetupListColumns(7, list, true);
    EXPECT_EQ(list.SubItems(), (std::vector<int>{23, 63, 113}));
    // A list type without columns: the Image column alone.
    mgr.SetupListColumns(9, list, true);
    // The array of type 9 is null, so setup has to cope without one.
    EXPECT_EQ(list.SubItems(), (std::vector<int>{122}));
}

TEST(HeaderMgr, ARefusedColumnIsReported) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    CHeaderMgr mgr(host);
    FakeListControl list;
    list.refuseAt = 2;
    mgr.SetupListColumns(8, list, true);
    EXPECT_EQ(list.columns.size(), 2u);
    // A single message means setup stops at the first refusal instead of reporting each remaining
    // column.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Insert Column 2 failed");
    // Redrawing has to be switched on again on the failure path too, or the control would stay
    // frozen.
    EXPECT_TRUE(list.redrawOn);
    host.thumbnails = true;
    // Position 0 is now the Image column. Its refusal adds no message, so the count stays at the
    // one from before.
    list.refuseAt = 0;
    mgr.SetupListColumns(1, list, true);
    EXPECT_TRUE(list.columns.empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST(HeaderMgr, HeaderClicksChooseAndReverseTheSortColumn) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    FakeListControl list;
    mgr.SetupListColumns(20, list, false);
    // The dealers list starts unmarked; its first column is the sort column.
    EXPECT_EQ(mgr.GetSortColumnIndex(20), 0);
    // GetSortColumnIndex already answers 0, but the state of that column is still 0, so the first
    // click sets ascending instead of reversing. Further clicks give 2 and then 1 again.
    EXPECT_EQ(mgr.SetSortColumn(list, 20, 0)->GetColumnId(), 23);
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{Arrow(0, HDF_SORTUP)}));
    EXPECT_EQ(mgr.GetSortOrder(20), 1);
    mgr.SetSortColumn(list, 20, 0);
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{Arrow(0, HDF_SORTDOWN)}));
    EXPECT_EQ(mgr.GetSortOrder(20), 2);
    mgr.SetSortColumn(list, 20, 0);
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{Arrow(0, HDF_SORTUP)}));
    EXPECT_EQ(mgr.GetSortOrder(20), 1);
    // Another header: the old arrow goes, the new column sorts ascending.
    EXPECT_EQ(mgr.SetSortColumn(list, 20, 3)->GetColumnId(), 41);
    EXPECT_EQ(list.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{Arrow(3, HDF_SORTUP)}));
    EXPECT_EQ(mgr.GetColumnAt(20, 0)->GetSortState(), 0);
    EXPECT_EQ(mgr.GetSortColumnIndex(20), 3);
    // The dealers list shares the master definitions with the customers list.
    EXPECT_EQ(mgr.GetSortColumnIndex(22), 3);
    // The dealers list has 13 columns, so position 40 names none and the click is answered with
    // null.
    EXPECT_EQ(mgr.SetSortColumn(list, 20, 40), nullptr);

    // With pictures shown the Image column does not sort, and positions move by one.
    host.thumbnails = true;
    mgr.SetupListColumns(3, list, false);
    EXPECT_EQ(mgr.SetSortColumn(list, 3, 0), nullptr);
    // List position 3 less the Image column is array position 2.
    EXPECT_EQ(mgr.SetSortColumn(list, 3, 3), mgr.GetColumnAt(3, 2));
    EXPECT_EQ(mgr.GetSortColumnIndex(3), 2);
    // The attachments list shows no Image column.
    mgr.SetupListColumns(7, list, false);
    EXPECT_EQ(mgr.SetSortColumn(list, 7, 0), mgr.GetColumnAt(7, 0));

    // The owner-data list draws the state itself.
    FakeListControl owner;
    mgr.SetupListColumnsFirstN(8, owner, false, -1);
    EXPECT_EQ(mgr.SetSortColumnByIndex(owner, 8, 2)->GetColumnId(), 24);
    EXPECT_EQ(owner.MarkedHeaders(), (std::vector<std::pair<int, unsigned>>{{2, HDF_OWNERDRAW}}));
    mgr.SetSortColumnByIndex(owner, 8, 2);
    EXPECT_EQ(mgr.GetSortOrder(8), 2);

    // No columns: nothing to sort.
    EXPECT_EQ(mgr.GetSortColumnIndex(9), -1);
    EXPECT_EQ(mgr.GetSortOrder(9), 0);
    EXPECT_EQ(mgr.GetSortOrder(48), 2); // the last-audited list has the lookup-value columns
    EXPECT_EQ(mgr.GetOrderByClause(9, nullptr), "");
    EXPECT_EQ(mgr.SetSortColumn(list, 9, 0), nullptr);
}

TEST(HeaderMgr, OrderByOfTheListTypes) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    CItemsSet items(nullptr);
    // DESC applies to the first key alone. DescriptiveName and ID follow as tie-breakers, so items
    // bought on the same date keep a fixed order.
    EXPECT_EQ(mgr.GetOrderByClause(1, &items), " ORDER BY [Date Purchased] DESC,DescriptiveName,ID");
    EXPECT_EQ(mgr.GetOrderByClause(2, &items), " ORDER BY [Date Purchased] DESC,DescriptiveName,ID");
    EXPECT_EQ(mgr.GetOrderByClause(6, nullptr), " ORDER BY ItemDate DESC");
    // Asset numbers are ordered by numeric value first and by text second: "9" comes before "10",
    // which plain text order would reverse.
    EXPECT_EQ(mgr.GetOrderByClause(8, &items), " ORDER BY VAL(AssetNum), AssetNum,DescriptiveName,ID");
    // When DescriptiveName is itself the sort key it is not repeated, and ID alone breaks ties.
    EXPECT_EQ(mgr.GetOrderByClause(25, &items), " ORDER BY DescriptiveName,ID");
}

TEST(HeaderMgr, WidthsAndMovesFollowTheList) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    FakeListControl list;
    host.thumbnails = true;
    mgr.SetupListColumns(20, list, false);
    list.columns[2].width = 133; // array position 1, "Street Address"
    // A dragged width exists only in the control until this call copies it into the definitions.
    mgr.StoreColumnWidths(20, list);
    EXPECT_EQ(mgr.GetColumnAt(20, 1)->GetWidth(), 133);
    // Shared with the customers list and the master table.
    EXPECT_EQ(mgr.GetMasterColumn(39)->GetWidth(), 133);
    // A type whose widths are not kept: nothing changes.
    FakeListControl dialog;
    mgr.SetupListColumns(7, dialog, false);
    dialog.columns[0].width = 5;
    mgr.StoreColumnWidths(7, dialog);
    EXPECT_EQ(mgr.GetColumnAt(7, 0)->GetWidth(), 170);

    // A drag of "City" (list position 3) to the front of the columns (position 1).
    list.columns[3].width = 77;
    // The 77 was never stored separately, so the move has to take over the control's widths before
    // it reorders. Column 40 gets its width at array position 2, then goes to 0, and 23 slides to
    // 1.
    mgr.MoveColumn(20, list, 3, 1);
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(20)).at(0), 40);
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(20)).at(1), 23);
    EXPECT_EQ(mgr.GetColumnAt(20, 0)->GetWidth(), 77);
    // From or to the Image column, or outside the array: nothing moves.
    const std::vector<int> before = IdsOf(mgr.GetColumnArray(20));
    mgr.MoveColumn(20, list, 0, 2);
    mgr.MoveColumn(20, list, 2, 99);
    mgr.MoveColumn(5, list, 2, 1);
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(20)), before);
}

// Answers each field with its code in angle brackets, so the formatted row shows which fields were
// asked for and in what order.
class RowRecord : public CDisplayRecord {
public:
    RowRecord() : CDisplayRecord(nullptr) {}
    wxString GetFieldText(FieldCode code) override { return wxString::Format("<%d>", code); }
    wxString GetDisplayTitle() override { return "row"; }
};

TEST(HeaderMgr, LookUps) {
    TestHost host;
    testing_support::RecordingPrompts prompts;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    EXPECT_EQ(mgr.GetFieldNameById(21), "[Serial Number]");
    // The Image column has no field, and asking for it is no error. An unknown id such as 14 also
    // gives an empty name but reports the id in a message.
    EXPECT_EQ(mgr.GetFieldNameById(122), "");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(mgr.GetFieldNameById(14), "");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "14");
    // A failed look-up must not leave an empty entry behind in the master table.
    EXPECT_EQ(mgr.GetMasterColumn(14), nullptr);

    EXPECT_EQ(mgr.GetFieldNameAt(2, 0), "AssetNum");
    EXPECT_EQ(mgr.GetFieldNameAt(8, 1), "DescriptiveName");
    EXPECT_EQ(mgr.GetFieldNameAt(3, 0), "");
    // This list has 31 columns, so 30 is the last valid position and 31 is the first one outside.
    EXPECT_EQ(mgr.GetFieldNameAt(1, 31), "");
    EXPECT_EQ(mgr.GetColumnAt(1, -1), nullptr);
    EXPECT_EQ(mgr.GetColumnAt(1, 31), nullptr);
    EXPECT_NE(mgr.GetColumnAt(1, 30), nullptr);
    EXPECT_EQ(mgr.GetColumnById(22, 241), mgr.GetMasterColumn(241));
    EXPECT_EQ(mgr.GetColumnById(20, 241), nullptr);
    EXPECT_EQ(mgr.GetReportVariableByHeading(702), "Asset.Category");
    EXPECT_EQ(mgr.GetReportVariableByHeading(1), "");
    // Captions are keyed by heading id, here 720, not by column id 21.
    host.captions[720] = "Serial";
    EXPECT_EQ(mgr.GetCaptionForColumnId(21), "Serial");
    EXPECT_EQ(mgr.GetCaptionForColumnId(14), "");
    EXPECT_EQ(mgr.GetMasterColumn(14), nullptr);

    RowRecord row;
    EXPECT_EQ(mgr.FormatRowText(row), "");
    host.selectedKind = 51;
    // The selected kind comes from the host, not from a parameter. Kind 51 yields three fields
    // separated by tabs, with no tab at the end.
    EXPECT_EQ(mgr.FormatRowText(row), "<1>\t<243>\t<22>");
    host.selectedKind = 9;
    EXPECT_EQ(mgr.FormatRowText(row), "");
}

} // namespace

namespace {

// The thumbnail mode is changed between setups of the same manager, and each setup follows the
// value in force at that moment. List type 8 stays without the Image column even while the mode is
// on.
TEST(HeaderMgr, TheApplicationOwnsOneManagerThatFollowsItsThumbnailSetting) {
    CCollectApp app;
    CHeaderMgr& mgr = app.GetHeaderMgr();
    EXPECT_EQ(&app.GetHeaderMgr(), &mgr);
    FakeListControl list;
    app.SetThumbnailMode(1);
    mgr.SetupListColumns(8, list, false);
    EXPECT_EQ(list.SubItems().front(), 61);
    mgr.SetupListColumns(1, list, false);
    EXPECT_EQ(list.SubItems().front(), CHeaderMgr::kImageColumnId);
    app.SetThumbnailMode(0);
    mgr.SetupListColumns(1, list, false);
    EXPECT_TRUE(list.SubItems().empty()); // no defaults until the settings are loaded
}

} // namespace
