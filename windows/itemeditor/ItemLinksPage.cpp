/*
 * Shows an item's parent and children in two lists and turns the page's buttons into link
 * operations on the application object. Those operations reach the lists and the main window's
 * selection through two small adapters. A stored item's links go to the data file at once, while a
 * new item keeps its children as ids in the item set's m_IDList and its parent in its own values.
 * After adding a link the handlers refill the list and then recompute the buttons, whose state
 * depends on the row counts. CreateControls must run before OnInitDialog and the handlers, since
 * it makes the lists and their adapters.
 */
#include "windows/itemeditor/ItemLinksPage.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/lists/TesselListView.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemLinkLists.h"
#include "records/items/ItemStatements.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The page's lists as the link operations fill and read them.
class CItemLinkList : public IItemLinkList {
public:
    explicit CItemLinkList(CItemLst& list) : m_list(list) {}
    void DeleteAllItems() override { m_list.DeleteAllItemsAndData(); }
    void AppendItem(std::unique_ptr<CItemsSet> item) override {
        // The record goes in as a new last row, and release() hands its ownership to the list,
        // which frees it with its rows.
        m_list.InsertRecord(m_list.GetItemCount(), item.release());
    }
    wxString GetSelectedIdList() override { return m_list.GetSelectedIdList(); }
    // Gives -1 when no row is selected, which is what ends the unlink loops below.
    int GetFirstSelectedRow() override {
        return static_cast<int>(m_list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    void DeleteRow(int row) override { m_list.DeleteRecordRow(row); }

private:
    CItemLst& m_list;
};

namespace {

// The main window's item list as the link operations read its selection.
class ListViewSelection : public IItemSelection {
public:
    explicit ListViewSelection(CTesselListView& view) : m_view(view) {}
    wxString GetSelectedIdText(long excludedId) override { return m_view.GetSelectedIdText(excludedId); }
    // Appends to ids without clearing it, so a caller that wants only the selection passes an
    // empty list.
    void GetSelectedIds(long excludedId, ItemIdList& ids) override {
        std::vector<long> selected;
        m_view.GetSelectedIds(selected, excludedId);
        for (long id : selected)
            ids.push_back(static_cast<std::uint32_t>(id));
    }

private:
    CTesselListView& m_view;
};

// Null when no document is open or its item list view is of another class; GetMainList then
// reports no selection.
CTesselListView* MainItemList(CCollectApp& app) {
    CCollectDoc* document = app.GetDocument();
    return document ? dynamic_cast<CTesselListView*>(document->GetItemListView()) : nullptr;
}

wxButton* Button(wxWindow* parent, int id, const wxString& label) {
    return new wxButton(parent, id, label);
}

} // namespace

// Reads the selection with 0 as the excluded id: excluding the item's own id here would hide the
// very match that OnAddSelectedAsParent looks for.
bool CItemLinksPage::MainList::IsSelected(long id) const {
    if (!selection)
        return false;
    ItemIdList all;
    selection->GetSelectedIds(0, all);
    return items::ListHoldsId(all, id);
}

CItemLinksPage::CItemLinksPage(CCoinFormSheet& sheet) : CPropertyPage("Linked Assets"), m_sheet(sheet) {}

// The rows' records are freed here, while the list windows still exist; the base class destroys
// the child windows only after this body. The pointers are null if CreateControls never ran.
CItemLinksPage::~CItemLinksPage() {
    if (m_parentList)
        m_parentList->DeleteAllItemsAndData();
    if (m_childList)
        m_childList->DeleteAllItemsAndData();
}

void CItemLinksPage::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* hint =
        new wxStaticText(this, wxID_ANY,
                         "Select the parent or child asset from the Stowly main window asset list and then "
                         "press the appropriate 'Add Selected' button.  An asset can have 1 parent asset OR "
                         "be a parent to unlimited child assets.");
    hint->Wrap(FromDIP(560));
    top->Add(hint, 0, wxALL, 8);

    // Builds one group and hands its list back through the reference parameter, so m_parentList
    // and m_childList are set only once their call has returned. The controls are children of the
    // static box, not of the page; FindWindow on the page still finds them because it searches
    // nested windows.
    auto makeGroup = [&](const wxString& title, int listId, int numberId, int addId, int addSelectedId,
                         const wxString& addSelectedLabel, int unlinkId, int listHeight, CItemLst*& list) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxWindow* parent = box->GetStaticBox();
        list = new CItemLst;
        list->Create(parent, listId, wxDefaultPosition, FromDIP(wxSize(-1, listHeight)),
                     wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(parent, wxID_ANY, "Asset #:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(new wxTextCtrl(parent, numberId), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(Button(parent, addId, "Add"), 0, wxRIGHT, 12);
        row->Add(Button(parent, addSelectedId, addSelectedLabel), 0, wxRIGHT, 4);
        row->Add(Button(parent, unlinkId, "Unlink"), 0);
        box->Add(row, 0, wxEXPAND | wxALL, 4);
        box->Add(list, 1, wxEXPAND | wxALL, 4);
        return box;
    };
    top->Add(makeGroup("Parent Asset with this item as a child", IDC_PARENT_LIST, IDC_PARENT_NUMBER,
                       IDC_ADD_PARENT, IDC_ADD_SELECTED_PARENT, "Add Selected as a Parent", IDC_UNLINK_PARENT,
                       60, m_parentList),
             0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(makeGroup("Children Assets with this item as the Parent:", IDC_CHILD_LIST, IDC_CHILD_NUMBER,
                       IDC_ADD_CHILD, IDC_ADD_SELECTED_CHILDREN, "Add Selected as Children",
                       IDC_UNLINK_CHILDREN, 160, m_childList),
             1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);

    // The adapters keep references to the lists, so they can be made only after both groups exist.
    m_parentRows = std::make_unique<CItemLinkList>(*m_parentList);
    m_childRows = std::make_unique<CItemLinkList>(*m_childList);
    // Button clicks are command events and travel up from the static box to the page, so binding
    // here with the control's id is enough.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddSelectedAsParent(); }, IDC_ADD_SELECTED_PARENT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnUnlinkParent(); }, IDC_UNLINK_PARENT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddSelectedAsChildren(); }, IDC_ADD_SELECTED_CHILDREN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnUnlinkChildren(); }, IDC_UNLINK_CHILDREN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddParentByNumber(); }, IDC_ADD_PARENT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddChildByNumber(); }, IDC_ADD_CHILD);
    for (CItemLst* list : {m_parentList, m_childList}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    for (int id : {IDC_PARENT_NUMBER, IDC_CHILD_NUMBER})
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); }, id);
}

// The columns are set up before any row goes in, and the buttons come last because they are worked
// out from the filled lists.
bool CItemLinksPage::OnInitDialog() {
    m_sheet.App().GetHeaderMgr().SetupListColumns(kListType, *m_parentList, true);
    m_sheet.App().GetHeaderMgr().SetupListColumns(kListType, *m_childList, true);
    RefillParentList();
    RefillChildList();
    UpdateButtons();
    return true;
}

// Does nothing for an item that is not stored yet or whose set is closed. The handlers call it
// right after a link operation, before the lists are refilled.
void CItemLinksPage::KeepStoredParentMark() {
    // The links of a stored item are written at once, its own mark too: the sheet's save takes
    // that column as stored now, so that it is not taken for a change made elsewhere.
    if (CItemsSet* set = m_sheet.GetItemSet(); set && m_sheet.IsExistingRecord() && set->IsOpen())
        db::RunReported([&] { set->KeepFieldAsStored("ParentItem"); });
}

void CItemLinksPage::RefillParentList() {
    m_sheet.App().FillParentItemList(&m_sheet.GetItemTarget(), *m_parentRows);
}

void CItemLinksPage::RefillChildList() {
    CItemsSet& item = m_sheet.GetItemTarget();
    if (m_sheet.IsExistingRecord()) {
        m_sheet.App().FillChildItemList(&item, *m_childRows);
        return;
    }
    // An item not stored yet has only its pending children.
    m_childRows->DeleteAllItems();
    // With no pending ids the list stays empty and no query is run.
    CItemsSet* set = m_sheet.GetItemSet();
    if (!set || set->m_IDList.empty())
        return;
    CItemsSet pending(set->m_pDatabase);
    if (!pending.OpenByIDList(set->m_IDList))
        return;
    for (; !pending.IsEOF(); pending.MoveNext()) {
        // The set walks its rows with one cursor, so each list row needs a record of its own that
        // keeps its values after MoveNext.
        auto copy = std::make_unique<CItemsSet>(pending.m_pDatabase);
        copy->CopyFrom(pending);
        m_childRows->AppendItem(std::move(copy));
    }
    pending.Close();
}

// A selection set through SetMainSelection wins over the main window and counts as showing items.
// Otherwise the adapter is made anew on each call, which destroys the previous one: a MainList
// taken earlier must not be used after the next call, and UpdateButtons makes such a call.
CItemLinksPage::MainList CItemLinksPage::GetMainList() {
    MainList main;
    if (m_mainSelection) {
        main.selection = m_mainSelection;
        main.showsItems = true;
        ItemIdList ids;
        m_mainSelection->GetSelectedIds(0, ids);
        main.selectedCount = static_cast<long>(ids.size());
        return main;
    }
    CTesselListView* view = MainItemList(m_sheet.App());
    if (!view)
        return main;
    m_viewSelection = std::make_unique<ListViewSelection>(*view);
    main.selection = m_viewSelection.get();
    // Only list type 0 counts as showing items; with another type on view both Add Selected
    // buttons stay disabled.
    main.showsItems = view->GetListType() == 0;
    main.selectedCount = view->GetSelectedCount();
    return main;
}

// Keeps the rule of one parent or many children by disabling the parent controls while children
// are listed and the child controls while a parent is listed. With both lists empty and two items
// selected in the main list, Add Selected as Children is enabled but Add Selected as a Parent is
// not, as it needs exactly one. A parent already listed does not disable the parent controls.
void CItemLinksPage::UpdateButtons() {
    const MainList main = GetMainList();
    const bool noParent = m_parentList->GetItemCount() == 0;
    const bool noChildren = m_childList->GetItemCount() == 0;
    auto enable = [this](int id, bool on) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(on);
    };
    auto hasText = [this](int id) {
        auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
        return edit && !edit->GetValue().empty();
    };
    enable(IDC_ADD_SELECTED_PARENT,
           main.selection && main.showsItems && main.selectedCount == 1 && noChildren);
    enable(IDC_ADD_SELECTED_CHILDREN,
           main.selection && main.showsItems && main.selectedCount >= 1 && noParent);
    enable(IDC_UNLINK_PARENT, m_parentList->GetSelectedItemCount() > 0);
    enable(IDC_UNLINK_CHILDREN, m_childList->GetSelectedItemCount() > 0);
    enable(IDC_PARENT_NUMBER, noChildren);
    enable(IDC_ADD_PARENT, noChildren && hasText(IDC_PARENT_NUMBER));
    enable(IDC_CHILD_NUMBER, noParent);
    enable(IDC_ADD_CHILD, noParent && hasText(IDC_CHILD_NUMBER));
}

void CItemLinksPage::OnAddSelectedAsParent() {
    const MainList main = GetMainList();
    if (!main.selection)
        return;
    CItemsSet& item = m_sheet.GetItemTarget();
    // The check comes before the link operation, so a refused choice leaves the links and the list
    // untouched.
    if (main.IsSelected(item.m_ID)) {
        AfxMessageBox(IDS_NOT_OWN_PARENT, MB_OK);
        return;
    }
    m_sheet.App().PickParentItem(*main.selection, &item);
    KeepStoredParentMark();
    RefillParentList();
    UpdateButtons();
}

// Takes the typed number as it stands; the button is enabled only while the field holds text and
// no child is listed.
void CItemLinksPage::OnAddParentByNumber() {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_PARENT_NUMBER));
    if (!edit)
        return;
    m_sheet.App().LinkToParentByAssetNumber(edit->GetValue(), &m_sheet.GetItemTarget());
    KeepStoredParentMark();
    RefillParentList();
    UpdateButtons();
}

void CItemLinksPage::OnUnlinkParent() {
    CItemsSet& item = m_sheet.GetItemTarget();
    if (m_sheet.IsExistingRecord()) {
        m_sheet.App().UnlinkFromParent(&item, *m_parentRows);
        KeepStoredParentMark();
    } else {
        // The new item's row is not stored: its parent lives in its values only.
        for (int row = m_parentRows->GetFirstSelectedRow(); row >= 0;
             row = m_parentRows->GetFirstSelectedRow())
            m_parentRows->DeleteRow(row);
    }
    // Runs in both cases, so the item's values agree with the unlinked state at the next save. It
    // does not look at the selection: the handler relies on Unlink being disabled while no parent
    // row is selected.
    item.m_ParentItem = 0;
    UpdateButtons();
}

void CItemLinksPage::OnAddSelectedAsChildren() {
    const MainList main = GetMainList();
    CItemsSet* set = m_sheet.GetItemSet();
    if (!main.selection || !set)
        return;
    CItemsSet& item = m_sheet.GetItemTarget();
    if (!m_sheet.IsExistingRecord()) {
        // The children wait for the new item's key; the save links them.
        ItemIdList ids;
        // The item's own id is left out, so the result is also empty when the item itself was the
        // only one selected.
        main.selection->GetSelectedIds(item.m_ID, ids);
        if (ids.empty()) {
            AfxMessageBox("Cannot link an asset as a child of itself.", MB_OK);
            return;
        }
        // Ids already waiting are skipped, so repeated clicks add nothing twice: with 5 and 7
        // pending and 7 and 9 selected, the list becomes 5, 7, 9.
        for (std::uint32_t id : ids)
            if (!items::ListHoldsId(set->m_IDList, static_cast<long>(id)))
                set->m_IDList.push_back(id);
    } else {
        // The row count before and after the refill tells whether a child was really linked. If it
        // did not grow, m_ParentItem is left alone and the item is not marked as a parent.
        const int before = m_childList->GetItemCount();
        m_sheet.App().LinkChildItems(*main.selection, &item);
        KeepStoredParentMark();
        RefillChildList();
        // The item is a parent now, in the data file and in what the save writes.
        if (m_childList->GetItemCount() > before)
            item.m_ParentItem = item.m_ID;
    }
    // The branch for a new item only changed the pending ids; this refill is what brings them into
    // the list.
    RefillChildList();
    UpdateButtons();
}

void CItemLinksPage::OnAddChildByNumber() {
    CCollectApp& app = m_sheet.App();
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_CHILD_NUMBER));
    CItemsSet* set = m_sheet.GetItemSet();
    if (!edit || !set)
        return;
    CItemsSet& item = m_sheet.GetItemTarget();
    const wxString number = edit->GetValue();
    if (!m_sheet.IsExistingRecord()) {
        // Nothing is written for an item without a stored row: the found item waits among the
        // pending children.
        long childId = 0;
        // An unknown number shows the message and adds nothing, while an id that is already
        // pending is passed over silently.
        if (!app.FindItemIdByAssetNumber(number, childId)) {
            AfxMessageBox("Asset Number: " + number + " Not Found", MB_OK);
        } else if (!items::ListHoldsId(set->m_IDList, childId)) {
            set->m_IDList.push_back(static_cast<std::uint32_t>(childId));
        }
    } else {
        // As with the selected children, only a grown list makes the item its own m_ParentItem,
        // the mark of a parent.
        const int before = m_childList->GetItemCount();
        app.AddChildByAssetNumber(number, &item);
        KeepStoredParentMark();
        RefillChildList();
        if (m_childList->GetItemCount() > before)
            item.m_ParentItem = item.m_ID;
    }
    RefillChildList();
    UpdateButtons();
}

void CItemLinksPage::OnUnlinkChildren() {
    CItemsSet* set = m_sheet.GetItemSet();
    if (m_sheet.IsExistingRecord()) {
        m_sheet.App().UnlinkSelectedChildren(*m_childRows);
        KeepStoredParentMark();
    } else if (set) {
        // Pending children of a new item were never written: they only leave its list.
        for (int row = m_childRows->GetFirstSelectedRow(); row >= 0;
             row = m_childRows->GetFirstSelectedRow()) {
            // The id is read before DeleteRow, because the record goes with its row. Taking it out
            // of m_IDList keeps a later refill from showing the child again and the save from
            // linking it.
            if (CDisplayRecord* record = m_childList->GetRecord(row)) {
                const long id = record->GetID();
                std::erase_if(set->m_IDList,
                              [id](std::uint32_t pending) { return static_cast<long>(pending) == id; });
            }
            m_childRows->DeleteRow(row);
        }
    }
    UpdateButtons();
}
