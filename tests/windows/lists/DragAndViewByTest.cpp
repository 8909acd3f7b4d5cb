// Drops of dragged item rows on location, room and category nodes, and the View By fills.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "data/datafile/views/ViewHint.h"
#include "windows/lists/CoinRecDragItem.h"
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LookupNodes.h"
#include "platform/archive/Archive.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/ManufacturersSet.h"
#include "tests/windows/lists/ListTestSupport.h"

#include <wx/sizer.h>

namespace lists_test {
namespace {

class DragAndViewByTest : public ListDataFileTest {
protected:
    long LocationOf(long item) { return Scalar(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", item)); }
    long Count(const wxString& where) { return Scalar("SELECT COUNT(*) FROM Assets WHERE " + where); }
};

TEST_F(DragAndViewByTest, PayloadCarriesTheFormatAndAnArchiveWithoutFields) {
    ShowListFrame();
    CCoinRecDragItem payload(*document);
    ASSERT_TRUE(payload.SetSource(list, "[Assets]"));
    std::unique_ptr<wxDataObject> data = payload.MakeDataObject();
    EXPECT_TRUE(data->IsSupported(CCoinRecDragItem::GetFormat()));
    EXPECT_EQ(CCoinRecDragItem::GetFormat().GetId(), "CF_TrovellaDrag");
    std::vector<std::uint8_t> bytes(data->GetDataSize(CCoinRecDragItem::GetFormat()));
    ASSERT_FALSE(bytes.empty());
    data->GetDataHere(CCoinRecDragItem::GetFormat(), bytes.data());
    // A class record of the payload's class and nothing after it.
    std::vector<std::uint8_t> expected;
    {
        archive::Archive ar(expected);
        ar.WriteObject(&payload);
    }
    EXPECT_EQ(bytes, expected);
}

TEST_F(DragAndViewByTest, DropsMoveOrCopyTheActiveListsSelection) {
    ShowListFrame();
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
    const long atticId = Id("BrindleLocations", "LocationID", "LocationName = 'Attic'");
    CLocation attic("Attic", wxString(), 0, wxString(), wxString(), atticId);
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(chair, true));

    CCoinRecDragItem payload(*document);
    // Copy: the original stays, a copy arrives.
    EXPECT_TRUE(payload.DropOnLocation(attic, true)) << Messages();
    EXPECT_EQ(payload.GetSource(), list);
    EXPECT_EQ(LocationOf(chair), ordinaryLocation);
    EXPECT_EQ(Count(wxString::Format("LocationID = %ld AND DescriptiveName = 'chair'", atticId)), 1);
    // Move: the item itself goes.
    ASSERT_TRUE(list->SelectRecordById(plain, true));
    EXPECT_TRUE(payload.DropOnLocation(attic, false)) << Messages();
    EXPECT_EQ(LocationOf(plain), atticId);

    // A drop on the disposed-assets location moves nothing by itself.
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(pot, true));
    EXPECT_FALSE(payload.DropOnLocation(*disposed, false));
    EXPECT_EQ(LocationOf(pot), ordinaryLocation);

    // A room of another location, and a category.
    ASSERT_TRUE(list->SelectRecordById(chair, true));
    EXPECT_TRUE(payload.DropOnRoom(*kitchenNode, false)) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT RoomID FROM Assets WHERE ID = %ld", chair)), kitchen);
    Run("INSERT INTO Categories (CategoryName) VALUES ('Garden')");
    CachedCategory garden;
    garden.id = Id("Categories", "CategoryID", "CategoryName = 'Garden'");
    garden.name = "Garden";
    CCategory gardenNode(garden);
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(chair, true));
    EXPECT_TRUE(payload.DropOnCategory(gardenNode, false)) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT CategoryID FROM Assets WHERE ID = %ld", chair)), garden.id);
}

// The View By list: a test subclass that shows whatever the document gives it.
class CTestOtherListView : public CTesselListView {
public:
    CTestOtherListView(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
        document.SetOtherListView(this);
    }
};

TEST_F(DragAndViewByTest, ViewByNodesChooseTheirListKind) {
    ShowListFrame();
    auto* other = new CTestOtherListView(frame, *document);
    frame->GetSizer()->Add(other, 1, wxEXPAND);
    frame->Layout();
    Pump();

    // The "All" node of a lookup branch lists the lookup table.
    CManufacturer allMakers(NODE_ID_ALL);
    ASSERT_TRUE(document->ShowViewByItems(&allMakers)) << Messages();
    EXPECT_EQ(document->GetOtherListKind(), 3);
    EXPECT_EQ(other->GetListType(), 3);
    EXPECT_EQ(other->GetItemCount(), 1);
    EXPECT_EQ(program.GetSelectedNode(), &allMakers);

    // A node of the same class with its own ID lists the items that refer to it.
    CManufacturer maker(acme);
    ASSERT_TRUE(document->ShowViewByItems(&maker)) << Messages();
    EXPECT_EQ(document->GetOtherListKind(), 0);
    EXPECT_EQ(other->GetItemCount(), 1) << "pot only: gone and sold are in the special locations";

    // A customer's items keep the disposed ones.
    CCustomer buyer(customer);
    ASSERT_TRUE(document->ShowViewByItems(&buyer)) << Messages();
    EXPECT_EQ(other->GetItemCount(), 2);

    // An empty lookup table: no rows, nothing selected, the details cleared.
    CDealer allDealers(NODE_ID_ALL);
    recorder.hints.clear();
    ASSERT_TRUE(document->ShowViewByItems(&allDealers)) << Messages();
    EXPECT_EQ(document->GetOtherListKind(), 2);
    EXPECT_EQ(other->GetItemCount(), 0);
    EXPECT_GE(recorder.Count(view_hint::kClearDetails), 1);

    // Without the beneficiaries right no employee rows are read.
    Run("INSERT INTO Employees (LastName, FirstName) VALUES ('Smith', 'Ann')");
    core.SetUserRights(true, 0);
    CEmployee allEmployees(NODE_ID_ALL);
    ASSERT_TRUE(document->ShowViewByItems(&allEmployees));
    EXPECT_EQ(document->GetOtherListKind(), 14);
    EXPECT_EQ(other->GetItemCount(), 0);
    core.SetUserRights(false, 0);
    ASSERT_TRUE(document->ShowViewByItems(&allEmployees));
    EXPECT_EQ(other->GetItemCount(), 1);

    // Lookup saves reach the View By list only while it is active (no main window here).
    recorder.hints.clear();
    CManufacturersSet makers(Db());
    document->NotifyLookupSetChanged(makers);
    EXPECT_EQ(recorder.Count(18), 0);
}

} // namespace
} // namespace lists_test
