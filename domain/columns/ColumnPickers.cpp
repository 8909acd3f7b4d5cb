// The column manager's side of the field and column pickers: the print, report, export and
// column settings dialogs list columns with their definitions as item data and store the chosen
// rows back into the arrays.
#include "domain/columns/HeaderMgr.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

// The row carries a bare pointer to the definition, which is how the store methods get it back;
// the box does not own it. The data goes to the index that AddString answers, since a box may
// place a new row elsewhere than last.
void AddEntry(IColumnListBox& listBox, CColumnInfo* column, bool check, ColumnLayoutHost& host) {
    const int index = listBox.AddString(column->GetCaption(host));
    if (index < 0)
        return;
    listBox.SetItemData(index, column);
    if (check)
        listBox.SetCheck(index, true);
}

} // namespace

void CHeaderMgr::FillAvailableFieldsListBox(int listType, IColumnListBox& listBox) {
    listBox.ResetContent();
    // Type 26 stands for the lookup table's own definitions, which are not kept in a column array.
    if (listType == 26) {
        for (auto& [id, column] : m_LookupColumns)
            AddEntry(listBox, column.get(), false, m_host);
        return;
    }
    // This test guards the loop below, which uses FindArray's answer without a null check. A type
    // added here needs an array.
    if (!IsOneOf(listType, {10, 45, 47, 50}))
        return;
    for (CColumnInfo* column : *FindArray(listType)) {
        if (!column)
            continue;
        // The item fields are offered for reports: only those the report library knows by name.
        if (listType == 10 && (column->GetReportVariable().empty() || column->GetCaption(m_host).empty()))
            continue;
        AddEntry(listBox, column, false, m_host);
    }
}

void CHeaderMgr::FillColumnListBox(int listType, IColumnListBox& listBox) {
    listBox.ResetContent();
    // Types outside this set, such as 2, 26 or 39, leave the box empty.
    const bool known = IsOneOf(listType, {1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) ||
                       InRange(listType, 18, 25) || IsOneOf(listType, {27, 28}) ||
                       InRange(listType, 30, 38) || InRange(listType, 40, 45) || InRange(listType, 47, 52);
    if (!known)
        return;
    for (CColumnInfo* column : *FindArray(listType)) {
        if (column)
            AddEntry(listBox, column, false, m_host);
    }
}

bool CHeaderMgr::FillColumnPickerList(int listType, IColumnRowList& list) {
    // The two columns take a third and two thirds of the width, rounded down: 301 gives 100 and
    // 200, so together they do not exceed the client area.
    const int width = list.GetClientWidth();
    if (!list.InsertColumn(0, "Width", width / 3))
        return false;
    if (!list.InsertColumn(1, "Heading", width * 2 / 3))
        return false;
    const bool known = IsOneOf(listType, {1, 3, 4, 5, 7, 8}) || InRange(listType, 10, 13) ||
                       InRange(listType, 18, 25) || IsOneOf(listType, {27, 28, 29, 31, 33, 35}) ||
                       InRange(listType, 37, 44) || IsOneOf(listType, {46, 48, 49, 50});
    // False is kept for a column that could not be inserted; an unlisted type is no error and
    // leaves the headings without rows.
    if (!known)
        return true;
    for (CColumnInfo* column : *FindArray(listType)) {
        if (column)
            column->InsertIntoList(-1, list, m_host);
    }
    return true;
}

// The rows replace the array in their order, and an empty list empties it. Only pointers are
// dropped and added; the definitions stay with their owners.
void CHeaderMgr::StoreSelectedColumns(int listType, IColumnRowList& list) {
    if (!IsOneOf(listType, {30, 31, 32, 33, 35, 45, 47, 50}))
        return;
    ColumnArray& array = *FindArray(listType);
    array.clear();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (CColumnInfo* column = list.GetItemData(row))
            array.push_back(column);
    }
}

// Adds to whatever the box already holds, with every new row ticked. False means that the list
// type has no live array.
bool CHeaderMgr::FillCaptionListBox(int listType, IColumnListBox& listBox) {
    ColumnArray* array = GetColumnArray(listType);
    if (!array)
        return false;
    for (CColumnInfo* column : *array) {
        if (column)
            AddEntry(listBox, column, true, m_host);
    }
    return true;
}

// An empty box is refused, so a list cannot lose all its columns this way. Rows with a definition
// are taken whether ticked or not.
bool CHeaderMgr::SetPendingColumnsFromListBox(int listType, IColumnListBox& listBox) {
    if (listBox.GetCount() == 0)
        return false;
    ColumnArray* target = FindPendingArray(listType);
    // These types have no step in ApplyPendingColumns, so without a pending array the choice goes
    // straight into the live one.
    if (!target && IsOneOf(listType, {11, 18, 19, 25, 28, 31, 33, 46, 48}))
        target = FindArray(listType);
    if (!target)
        return true;
    target->clear();
    for (int i = 0; i < listBox.GetCount(); ++i) {
        if (CColumnInfo* column = listBox.GetItemData(i))
            target->push_back(column);
    }
    return true;
}

bool CHeaderMgr::ApplyPendingColumns() {
    bool applied = false;
    // The item lists take the page's columns themselves.
    for (int listType : {1, 4, 3, 12}) {
        ColumnArray& pending = m_PendingArrays[listType];
        // Empty means that nothing was chosen for this list, so its live columns stay.
        if (pending.empty())
            continue;
        *FindArray(listType) = pending;
        applied = true;
    }
    // These lists own copies of their own.
    for (int listType : {20, 22, 23, 21, 5, 8, 42, 49}) {
        ColumnArray& pending = m_PendingArrays[listType];
        if (pending.empty())
            continue;
        ColumnArray& live = *FindArray(listType);
        // Clearing drops pointers, not definitions, so the pending entries can still be copied
        // when they point at the columns shown until now.
        live.clear();
        for (const CColumnInfo* column : pending) {
            m_Copies.push_back(std::make_unique<CColumnInfo>());
            live.push_back(&m_Copies.back()->CopyFrom(*column));
        }
        applied = true;
    }
    // Applied edits are done with: a later OK must not bring back edits the user has since
    // cancelled or left behind.
    DiscardPendingColumns();
    return applied;
}

// Empties the arrays but keeps their map entries, because SetPendingColumnsFromListBox finds its
// target by entry.
void CHeaderMgr::DiscardPendingColumns() {
    for (auto& [listType, pending] : m_PendingArrays)
        pending.clear();
}
