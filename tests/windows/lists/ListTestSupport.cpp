/*
 * Fills a data file with a small collection, builds the location, room and category nodes that
 * match its rows, and opens a document over it for the list tests. SetUp shows no window, so a
 * test can still change rows or listServices before it calls ShowListFrame. The list then makes
 * item copies that enter and leave one shared set of live addresses, while the recorder, added to
 * the document as a view, keeps the hints it receives. TearDown goes backwards: the frame with its
 * list, then the document, then the base fixture.
 */
#include "tests/windows/lists/ListTestSupport.h"

#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "platform/dao/DaoRecordset.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupCaches.h"
#include "tests/support/FilledFrame.h"
#include "tests/support/gui/UiInput.h"

#include <wx/app.h>
#include <wx/sizer.h>

namespace lists_test {

CTestItemListView::CTestItemListView(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
    document.SetItemListView(this);
}

namespace {

std::set<const CDisplayRecord*>& LiveRowRecords() {
    static std::set<const CDisplayRecord*> live;
    return live;
}

// An item copy that knows whether it still exists, so that a test sees a view reach a gone one.
class CTrackedItemCopy : public CItemsSet {
public:
    explicit CTrackedItemCopy(CDaoDatabase* database) : CItemsSet(database) { LiveRowRecords().insert(this); }
    ~CTrackedItemCopy() override { LiveRowRecords().erase(this); }
};

} // namespace

// Compares the address without dereferencing it, so a test may ask about a record that is already
// deleted. Null gives false.
bool IsLiveRowRecord(const CDisplayRecord* record) {
    return LiveRowRecords().count(record) != 0;
}

// Gives null when the list has no recordset or one that is not an item set; such calls do not
// count in clones.
std::unique_ptr<CDisplayRecord> CTestItemListView::CloneCurrentRow() {
    auto* items = dynamic_cast<CItemsSet*>(GetRecordset());
    if (!items)
        return nullptr;
    auto row = std::make_unique<CTrackedItemCopy>(items->m_pDatabase);
    row->CopyFrom(*items);
    ++clones;
    return row;
}

bool ScrollSidewaysToSee(wxListCtrl& list, long row, int column) {
    auto inSight = [&] {
        wxRect cell;
        return list.GetSubItemRect(row, column, cell) &&
               wxRect(wxPoint(0, 0), list.GetClientSize()).Contains(cell);
    };
    const wxSize size = list.GetClientSize();
    // Each step clicks 3 pixels above the bottom edge, a fortieth of the width further right: in a
    // width of 760, x runs from 17 to 758. The cell is checked before each click, so one already
    // in sight costs none.
    for (int step = 1; step <= 40 && !inSight(); ++step) {
        testing_support::ClickAt(list, wxPoint(size.x * step / 40 - 2, size.y - 3));
        testing_support::WaitForIdle();
    }
    return inSight();
}

void RecordingView::OnViewEvent(const ViewEvent& event) {
    CDisplayRecord* record = RecordOfViewEvent(event);
    // Keeps the ID and not the pointer, because the record may be gone by the time a test reads
    // the hints.
    hints.push_back({HintOfViewEvent(event), record ? record->GetID() : -1});
}

int RecordingView::Count(int hint) const {
    int count = 0;
    for (const Hint& h : hints)
        count += h.hint == hint;
    return count;
}

// Searches from the newest hint back. The result is also -1 when the latest hint 1 came without a
// record.
long RecordingView::LastShownId() const {
    for (auto h = hints.rbegin(); h != hints.rend(); ++h)
        if (h->hint == 1)
            return h->recordId;
    return -1;
}

long ListDataFileTest::Id(const wxString& table, const wxString& key, const wxString& where) {
    return Scalar("SELECT " + key + " FROM " + table + " WHERE " + where);
}

// The name is quoted here, but the extra values go into the statement as given, so text among them
// brings its own quotes, as in "7, '2'" for "CategoryID, AssetNum". The new ID is looked up by
// name, so names must be unique.
long ListDataFileTest::AddItem(const wxString& name, long locationId, const wxString& columns,
                               const wxString& values) {
    Run("INSERT INTO Assets (DescriptiveName, LocationID" + (columns.empty() ? "" : ", " + columns) + ") VALUES ('" +
        name + "', " + wxString::Format("%ld", locationId) + (values.empty() ? "" : ", " + values) + ")");
    return Id("Assets", "ID", "DescriptiveName = '" + name + "'");
}

std::set<long> ListDataFileTest::Ids(const wxString& sql) {
    std::set<long> ids;
    CItemsSet items(Db());
    items.Open(dbOpenDynaset, sql);
    while (!items.IsEOF()) {
        ids.insert(items.m_ID);
        items.MoveNext();
    }
    return ids;
}

void ListDataFileTest::SetUp() {
    testing_support::ProgramDataFileTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the data file is used.
    if (HasFatalFailure())
        return;
    Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Kitchen', %ld)", ordinaryLocation));
    kitchen = Id("Rooms", "RoomID", "DeptName = 'Kitchen'");
    Run("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
    category = Id("Categories", "CategoryID", "CategoryName = 'Tools'");
    Run("INSERT INTO Manufacturers (CompanyName) VALUES ('Acme')");
    acme = Id("Manufacturers", "CompanyID", "CompanyName = 'Acme'");
    Run("INSERT INTO Customers (CustomerName) VALUES ('Buyer')");
    customer = Id("Customers", "CustomerID", "CustomerName = 'Buyer'");

    auto n = [](long v) { return wxString::Format("%ld", v); };
    // The order of adding (plain, pot, chair), of names (chair, plain, pot) and of asset numbers
    // (pot 1, chair 2, plain 3) all differ, so a sort that did nothing shows up.
    plain = AddItem("plain", ordinaryLocation, "AssetNum", "'3'");
    pot = AddItem("pot", ordinaryLocation, "RoomID, CategoryID, CompanyID, CustomerID, AssetNum",
                  n(kitchen) + ", " + n(category) + ", " + n(acme) + ", " + n(customer) + ", '1'");
    chair = AddItem("chair", ordinaryLocation, "CategoryID, AssetNum", n(category) + ", '2'");
    gone = AddItem("gone", deletedLocation, "CategoryID, CompanyID, AssetNum", n(category) + ", " + n(acme) + ", '4'");
    sold = AddItem("sold", disposedLocation, "CategoryID, CompanyID, CustomerID, AssetNum",
                   n(category) + ", " + n(acme) + ", " + n(customer) + ", '5'");

    home = std::make_unique<CLocation>("Home", wxString(), 0, wxString(), wxString(), ordinaryLocation);
    deletedItems = std::make_unique<CLocation>("Deleted Items", wxString(), CLocation::LOCATION_TYPE_DELETED,
                                               wxString(), wxString(), deletedLocation);
    disposed = std::make_unique<CLocation>("Disposed Assets", wxString(), CLocation::LOCATION_TYPE_DISPOSED,
                                           wxString(), wxString(), disposedLocation);
    kitchenNode = std::make_unique<CRoom>("Kitchen", kitchen, CTreeItemRef(), ordinaryLocation, wxString(),
                                          std::optional<wxString>("Home"));
    kitchenNode->SetLocation(home.get());
    CachedCategory tools;
    tools.id = category;
    tools.name = "Tools";
    toolsNode = std::make_unique<CCategory>(tools);

    // Start-up gives the column manager its default column sets.
    columns.GetHeaderMgr().BuildDefaultColumnSets();
    document = std::make_unique<CCollectDoc>(program);
    document->OnNewDocument();
    // Added after OnNewDocument, so the recorder holds no hints from the opening of the document.
    document->AddView(&recorder);
}

void ListDataFileTest::TearDown() {
    if (frame) {
        frame->Destroy();
        frame = nullptr;
        list = nullptr;
        // Destroy only schedules a top-level window for deletion. Pumping events lets the frame
        // and its child list go while the document they refer to still exists.
        Pump(2);
    }
    // The document is null when SetUp returned early.
    if (document)
        document->OnCloseDocument();
    document.reset();
    testing_support::ProgramDataFileTest::TearDown();
}

void ListDataFileTest::ShowListFrame(wxSize size) {
    frame = new wxFrame(nullptr, wxID_ANY, "Stowly list", wxDefaultPosition, size);
    list = new CTestItemListView(frame, *document);
    list->SetServices(listServices);
    ShowFrameOf(list);
}

void ListDataFileTest::ShowFrameOf(wxWindow* view) {
    testing_support::FillFrame(*frame, *view);
    frame->Layout();
    frame->Show();
    // Gives up quietly after 50 rounds, at least 250 ms of sleep.
    for (int i = 0; i < 50 && !frame->IsShownOnScreen(); ++i) {
        Pump(1);
        wxMilliSleep(5);
    }
    Pump();
}

// Needs the list that ShowListFrame makes; a test that builds another view leaves it null.
int ListDataFileTest::ColumnOf(int fieldCode) const {
    for (int column = 0; column < list->GetColumnCount(); ++column)
        if (list->GetColumnFieldCode(column) == fieldCode)
            return column;
    return -1;
}

std::vector<long> ListDataFileTest::ListedIds() {
    std::vector<long> ids;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (CDisplayRecord* record = list->GetRowRecord(row))
            ids.push_back(record->GetID());
    return ids;
}

} // namespace lists_test
