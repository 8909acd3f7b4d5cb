// The item list control: cells drawn from the rows' records, the ID list of the selected rows,
// the "No Items Found" row and the context menu's browser command.
#include "windows/lists/itemlist/ItemLst.h"
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"
#include "tests/support/RecordingPrompts.h"

#include <wx/menu.h>

using namespace controls_test;

namespace {

// The list kind of the items, whose records write a page file.
constexpr int kItemKind = 0;

class ItemRecord : public CDisplayRecord {
public:
    ItemRecord(long id, const wxString& name, int* deleted = nullptr, int listKind = kItemKind)
        : CDisplayRecord(nullptr), m_id(id), m_name(name), m_deleted(deleted) {
        m_nListKind = listKind;
    }
    ~ItemRecord() override {
        if (m_deleted)
            ++*m_deleted;
    }
    long GetID() override { return m_id; }
    wxString GetFieldText(FieldCode code) override {
        return code == 1 ? wxString::Format("A-%04ld", m_id) : m_name;
    }
    wxString GetDisplayTitle() override { return m_name; }

private:
    long m_id;
    wxString m_name;
    int* m_deleted;
};

// The item kind's page service for the test's lifetime: notes whose pages were written and
// answers a page file named by the record's ID; the launches reach the recording prompts.
struct RecordingPages : RecordPageBuilder {
    RecordingPages() : previous(RecordKinds().PutPage(kItemKind, this)) {}
    ~RecordingPages() override { RecordKinds().PutPage(kItemKind, previous); }
    bool HasPageFile() const override { return true; }
    wxString WriteHtmlFile(CDisplayRecord& record, wxString& page) override {
        written.push_back(record.GetID());
        page = record.GetDisplayTitle();
        return wxString::Format("/pages/Item_%ld.htm", record.GetID());
    }
    RecordPageBuilder* previous;
    std::vector<long> written;
    testing_support::RecordingPrompts prompts;
};

struct ListFrame : TestFrame {
    ListFrame() : TestFrame("Items", wxSize(420, 220)) {
        list = new CItemLst;
        list->Create(panel, wxID_ANY, wxDefaultPosition, wxSize(400, 180));
        list->InsertColumn(0, "Asset Number", 110, 1);
        list->InsertColumn(1, "Description", 260, 2);
        Add(list, 1);
    }
    void Select(std::initializer_list<long> rows) {
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // Opens the context menu and answers with a command; records whether it was enabled.
    int RightClick(int answer) {
        list->SetMenuTracker([this, answer](wxMenu& menu) {
            enabled = menu.IsEnabled(CItemLst::kViewInBrowserCommand);
            label = menu.GetLabel(CItemLst::kViewInBrowserCommand);
            return answer;
        });
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, list->GetId());
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
        return answer;
    }
    CItemLst* list;
    bool enabled = false;
    wxString label;
};

} // namespace

TEST(ItemLst, CellsComeFromTheRecordsAndSelectedIdsJoin) {
    int deleted = 0;
    ListFrame f;
    f.list->InsertRecord(0, new ItemRecord(4, "Armchair", &deleted));
    f.list->InsertRecord(1, new ItemRecord(17, "Bookcase, oak, with a very long description text", &deleted));
    f.list->InsertRecord(2, new ItemRecord(230, "Clock", &deleted));
    f.list->InsertRecord(3, nullptr);
    f.Show();
    EXPECT_EQ(f.list->GetItemText(1, 0), "A-0017");
    EXPECT_EQ(f.list->GetItemText(2, 1), "Clock");
    EXPECT_EQ(f.list->GetItemText(3, 0), "No Items Found");
    EXPECT_EQ(f.list->GetSelectedIdList(), "");

    f.Select({0, 1, 2});
    EXPECT_EQ(f.list->GetSelectedIdList(), "4, 17, 230");
    // A selection that ends on the row without a record leaves no separator behind.
    f.Select({3});
    EXPECT_EQ(f.list->GetSelectedIdList(), "4, 17, 230");
    SaveScreenshot(*f.frame, "item-list.png");

    f.list->DeleteAllItemsAndData();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(f.list->GetItemCount(), 0);
}

TEST(ItemLst, NoItemsFoundRowAndTheBrowserCommand) {
    RecordingPages pages;
    ListFrame f;
    f.Show();
    f.RightClick(0);
    EXPECT_EQ(f.label, "&View in Browser...");
    EXPECT_FALSE(f.enabled); // nothing to open in an empty list

    f.list->InsertRecord(0, nullptr);
    f.Select({0});
    EXPECT_EQ(f.list->GetSelectedIdList(), "");
    SaveScreenshot(*f.frame, "item-list-empty.png");
    f.list->DeleteAllItemsAndData();

    f.list->InsertRecord(0, new ItemRecord(8, "Desk"));
    f.list->InsertRecord(1, new ItemRecord(9, "Lamp"));
    f.list->InsertRecord(2, new ItemRecord(10, "Receipt", nullptr, CDisplayRecord::kNoListKind));
    // Rows but none selected, and a selected row whose kind has no page: nothing to open.
    f.RightClick(0);
    EXPECT_FALSE(f.enabled);
    f.Select({2});
    f.RightClick(0);
    EXPECT_FALSE(f.enabled);

    // Of the selected rows, the ones whose kind writes a page are opened.
    f.Select({1});
    f.RightClick(CItemLst::kViewInBrowserCommand);
    EXPECT_TRUE(f.enabled);
    EXPECT_EQ(pages.written, std::vector<long>{9});
    EXPECT_EQ(pages.prompts.launched, std::vector<wxString>{"/pages/Item_9.htm"});
    f.list->DeleteAllItemsAndData();
}
