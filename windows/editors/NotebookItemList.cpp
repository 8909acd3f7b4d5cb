/*
 * Shows notebook entries as list rows and gives typed access to them. The base list stores plain
 * CDisplayRecord pointers, so entries go in through AddEntry or AppendRow and are cast back to
 * CNotebookItemSet on the way out. Headings, the sort column and its order come from the
 * application's header manager, which both SetupColumns and SortByColumn ask by list type.
 */
#include "windows/editors/NotebookItemList.h"

#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "windows/editors/model/NotebookEntryRules.h"
#include "records/lookups/NotebookItemSet.h"

namespace {

CHeaderMgr* HeaderMgr() {
    CColumnsApp* app = AfxGetColumnsApp();
    return app ? &app->GetHeaderMgr() : nullptr;
}

} // namespace

// The rows own their entries through raw pointers, so they are deleted here.
CNotebookItemList::~CNotebookItemList() {
    DeleteAllItemsAndData();
}

bool CNotebookItemList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style) {
    SetListType(kListType);
    if (!CItemLst::Create(parent, id, pos, size, style | wxLC_HRULES | wxLC_VRULES))
        return false;
    Bind(wxEVT_LIST_COL_CLICK, &CNotebookItemList::OnColumnClick, this);
    return true;
}

void CNotebookItemList::SetupColumns() {
    if (CHeaderMgr* headers = HeaderMgr())
        headers->SetupListColumns(kListType, *this, true);
}

void CNotebookItemList::AddEntry(std::unique_ptr<CNotebookItemSet> entry) {
    InsertRecord(GetItemCount(), entry.release());
}

// Null when the row's record is not a notebook entry; callers have to check.
CNotebookItemSet* CNotebookItemList::GetEntry(int row) const {
    return dynamic_cast<CNotebookItemSet*>(GetRecord(row));
}

// The pointers stay owned by the rows and must not outlive them. Records of another kind are
// skipped, so an index here need not equal the row number.
std::vector<const CNotebookItemSet*> CNotebookItemList::GetEntries() const {
    std::vector<const CNotebookItemSet*> entries;
    for (int row = 0; row < GetItemCount(); ++row)
        if (const CNotebookItemSet* entry = GetEntry(row))
            entries.push_back(entry);
    return entries;
}

std::unique_ptr<CNotebookItemSet> CNotebookItemList::TakeEntry(int row) {
    CDisplayRecord* record = RemoveRow(row);
    auto* entry = dynamic_cast<CNotebookItemSet*>(record);
    // A record of another kind cannot be handed back as an entry, and the row that owned it is
    // gone, so it is deleted here and the caller gets null.
    if (!entry)
        delete record;
    return std::unique_ptr<CNotebookItemSet>(entry);
}

void CNotebookItemList::AppendRow(std::unique_ptr<CDisplayRecord> record) {
    if (auto* entry = dynamic_cast<CNotebookItemSet*>(record.get())) {
        // Ownership is let go before AddEntry wraps the same pointer; otherwise two owners would
        // delete it. A record of another kind stays in `record` and dies with it.
        record.release();
        AddEntry(std::unique_ptr<CNotebookItemSet>(entry));
    }
}

int CNotebookItemList::GetFirstSelectedRow() const {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CNotebookItemList::SelectRow(int row) {
    for (long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected != -1;
         selected = GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    // The old selection is already cleared here, so SelectRow(-1) serves to leave nothing
    // selected.
    if (row < 0 || row >= GetItemCount())
        return;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

void CNotebookItemList::SelectByItemID(long itemId) {
    for (int row = 0; row < GetItemCount(); ++row) {
        if (const CNotebookItemSet* entry = GetEntry(row); entry && entry->m_ItemID == itemId) {
            SelectRow(row);
            return;
        }
    }
}

void CNotebookItemList::SortByColumn(int column, bool remember) {
    if (column < 0)
        return;
    const FieldCode field = GetColumnSubItem(column);
    CHeaderMgr* headers = HeaderMgr();
    // This comes before the order is read: a second click on the same heading reverses the order,
    // and GetSortOrder must return the reversed one. Without a header manager the rows sort
    // ascending.
    if (remember && headers)
        headers->SetSortColumn(*this, kListType, column);
    const int order = headers ? headers->GetSortOrder(kListType) : notebook_rules::kAscending;
    const long parameter = notebook_rules::SortParameter(order, field);
    const int direction = notebook_rules::SortParameterDirection(parameter);
    // Two entries without a date both claim the first place; asking both ways keeps the
    // order strict, so such rows stay as they were.
    const auto compare = [&](CDisplayRecord* a, CDisplayRecord* b) {
        return notebook_rules::CompareEntries(dynamic_cast<CNotebookItemSet*>(a),
                                              dynamic_cast<CNotebookItemSet*>(b), field, direction);
    };
    SortRows([&](CDisplayRecord* a, CDisplayRecord* b) { return compare(a, b) < 0 && !(compare(b, a) < 0); });
}

void CNotebookItemList::OnColumnClick(wxListEvent& event) {
    SortByColumn(event.GetColumn(), true);
}
