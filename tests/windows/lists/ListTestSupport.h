#pragma once
// What the list tests share: a data file with a small collection (a location with a room, a
// category, the special locations, a manufacturer and a customer, and items placed so that each
// node kind takes some and leaves others), the document over the fixture's application object,
// an item list view in a frame (a test subclass whose row records are item copies) and a view
// that records the document's broadcast.
#include "document/doc/CollectDoc.h"
#include "windows/lists/TesselListView.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <memory>
#include <set>
#include <vector>
#include <wx/frame.h>

namespace lists_test {

using testing_support::Pump;

// Whether a row record that CTestItemListView made still exists.
bool IsLiveRowRecord(const CDisplayRecord* record);

// Clicks along the list's horizontal scroll bar (at its bottom edge), as a user scrolls it
// sideways, until the cell of that row and column is wholly in sight; false when it never is.
bool ScrollSidewaysToSee(wxListCtrl& list, long row, int column);

// An item list: its row records are copies of the item set's current row.
class CTestItemListView : public CTesselListView {
public:
    CTestItemListView(wxWindow* parent, CCollectDoc& document);
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override;
    int GetColumnListType() const override { return 1; }
    long clones = 0;
};

// Records every hint of the broadcast with the ID of its record (-1 for none).
class RecordingView : public IDocumentView {
public:
    struct Hint {
        int hint;
        long recordId;
    };
    void OnViewEvent(const ViewEvent& event) override;
    std::vector<Hint> hints;
    int Count(int hint) const;
    long LastShownId() const;
};

class ListDataFileTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override;
    void TearDown() override;

    long AddItem(const wxString& name, long locationId, const wxString& columns = wxString(),
                 const wxString& values = wxString());
    long Id(const wxString& table, const wxString& key, const wxString& where);
    // The IDs of the rows of a statement (its ID column), sorted.
    std::set<long> Ids(const wxString& sql);
    // Makes the frame with the item list and shows it.
    void ShowListFrame(wxSize size = wxSize(760, 420));
    // Lays the view (a child of `frame`) over the whole frame, shows the frame and waits until it
    // is on the screen.
    void ShowFrameOf(wxWindow* view);
    // The IDs of the list's rows, in row order, read from the data file through the list.
    std::vector<long> ListedIds();
    // The list's column that shows a field code; -1 for none.
    int ColumnOf(int fieldCode) const;

    std::unique_ptr<CCollectDoc> document;
    RecordingView recorder;
    wxFrame* frame = nullptr;
    CTestItemListView* list = nullptr;
    // What ShowListFrame gives the list it makes.
    ListServices listServices;

    long kitchen = 0, category = 0, acme = 0, customer = 0;
    long plain = 0, pot = 0, chair = 0, gone = 0, sold = 0, bin = 0;
    std::unique_ptr<CLocation> home, deletedItems, disposed;
    std::unique_ptr<CRoom> kitchenNode;
    std::unique_ptr<CCategory> toolsNode;
};

} // namespace lists_test
