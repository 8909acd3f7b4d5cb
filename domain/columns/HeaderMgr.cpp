// The column arrays, list-control setup, sorting, widths, column moves and look-ups of the
// column manager.
#include "domain/columns/HeaderMgr.h"

#include "domain/columns/ColumnLayoutHost.h"
#include "data/datafile/DisplayRecord.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The list types that GetColumnArray answers: every type with an array but those only the
// pickers reach (30, 32, 34, 36, 45, 47 and 50).
bool HasLiveArray(int listType) {
    if (listType < 1 || listType > 52)
        return false;
    return !IsOneOf(listType, {9, 14, 15, 16, 17, 26, 30, 32, 34, 36, 45, 47, 50});
}

} // namespace

// ---- Column arrays ----

ColumnArray* CHeaderMgr::FindArray(int listType) {
    // Type 2 shares the array of type 1, and 39 that of 27, so a change made through one shows in
    // the other.
    if (listType == 2)
        listType = 1;
    else if (listType == 39)
        listType = 27;
    const auto it = m_Arrays.find(listType);
    return it == m_Arrays.end() ? nullptr : &it->second;
}

ColumnArray* CHeaderMgr::FindPendingArray(int listType) {
    const auto it = m_PendingArrays.find(listType);
    return it == m_PendingArrays.end() ? nullptr : &it->second;
}

ColumnArray* CHeaderMgr::GetColumnArray(int listType) {
    return HasLiveArray(listType) ? FindArray(listType) : nullptr;
}

// The index counts array entries without the image column. A click on that column becomes -1 after
// the offset is taken off and gets null.
CColumnInfo* CHeaderMgr::GetColumnAt(int listType, int index) {
    const ColumnArray* array = GetColumnArray(listType);
    if (!array || index < 0 || index >= static_cast<int>(array->size()))
        return nullptr;
    return (*array)[static_cast<size_t>(index)];
}

// Answers the list's own entry, which may be a copy whose width and sort state differ from those
// of GetMasterColumn.
CColumnInfo* CHeaderMgr::GetColumnById(int listType, int columnId) {
    const ColumnArray* array = GetColumnArray(listType);
    if (!array)
        return nullptr;
    for (CColumnInfo* column : *array) {
        if (column && column->GetColumnId() == columnId)
            return column;
    }
    return nullptr;
}

CColumnInfo* CHeaderMgr::GetMasterColumn(int columnId) {
    const auto it = m_MasterColumns.find(columnId);
    return it == m_MasterColumns.end() ? nullptr : it->second.get();
}

// The manager owns the copy through m_Copies. Later additions move the owning pointers, not the
// definitions, so the address handed out stays good.
CColumnInfo* CHeaderMgr::MakeCopy(const CColumnInfo& source) {
    m_Copies.push_back(std::make_unique<CColumnInfo>(source));
    return m_Copies.back().get();
}

// Control position is array index plus this offset: with pictures shown, array entry 2 stands at
// position 3.
int CHeaderMgr::ImageOffset(int listType) {
    return m_host.GetListDisplayMode(listType) != 0 ? 1 : 0;
}

// ---- Putting columns into list controls ----

void CHeaderMgr::SetupColumns(int listType, IColumnListControl& list, bool redraw, bool showImage,
                              bool scaledImage, bool userCaptions, bool skipEmpty, int count, bool arrows) {
    // Drawing stays off while the columns are rebuilt, so every way out of this method has to turn
    // it on again.
    list.SetRedraw(false);
    // Column 0 is deleted repeatedly because the rest move down. The break keeps a refused
    // deletion from looping without end.
    while (list.GetColumnCount() > 0) {
        if (!list.DeleteColumn(0))
            break;
    }
    int start = 0;
    if (showImage) {
        const int width = scaledImage
                              ? static_cast<int>(static_cast<float>(kImageColumnWidth) * m_fImageScaleFactor)
                              : kImageColumnWidth;
        if (!list.InsertColumn(0, "Image", width, kImageColumnId)) {
            list.SetRedraw(true);
            return;
        }
        start = 1;
    }
    ColumnArray* array = GetColumnArray(listType);
    if (!array) {
        list.SetRedraw(true);
        return;
    }
    bool arrowShown = false;
    int inserted = 0;
    for (size_t i = 0; i < array->size(); ++i) {
        CColumnInfo* column = (*array)[i];
        // A null entry is either passed over or taken as the end of the columns.
        if (!column) {
            if (skipEmpty)
                continue;
            break;
        }
        // A negative count sets no limit. Inserted columns are counted, not entries, so skipped
        // nulls do not use up the count.
        if (count >= 0 && inserted >= count)
            break;
        const wxString text =
            userCaptions ? column->GetCaption(m_host) : LoadStringResource(column->GetHeadingId());
        // Counting from the inserted columns leaves no gaps: with an image column and the entries
        // A, null, B, skipping puts A at 1 and B at 2.
        const int position = start + inserted;
        if (!list.InsertColumn(position, text, column->GetWidth(), column->GetColumnId())) {
            AfxMessageBox(wxString::Format("Insert Column %d failed", static_cast<int>(i)), MB_OK);
            list.SetRedraw(true);
            return;
        }
        ++inserted;
        if (!arrows)
            continue;
        const int state = column->GetSortState();
        if (state != 1 && state != 2)
            continue;
        // The first sorted column keeps its state and later ones lose theirs. States 0, 2, 1 end
        // as 0, 2, 0 with a down arrow on the second column.
        if (arrowShown) {
            column->SetSortState(0);
        } else {
            SetHeaderSortArrow(list, position, HDF_STRING | (state == 1 ? HDF_SORTUP : HDF_SORTDOWN));
            arrowShown = true;
        }
    }
    if (redraw) {
        if (arrows)
            list.RedrawHeader();
        list.RedrawItems(0, list.GetItemCount());
    }
    list.SetRedraw(true);
}

// Shows the whole array under the user's captions, with a scaled image column where the list has
// pictures; a null entry ends the columns.
void CHeaderMgr::SetupListColumns(int listType, IColumnListControl& list, bool redraw) {
    SetupColumns(listType, list, redraw, ImageOffset(listType) != 0, true, true, false, -1, true);
}

// Uses the string-table headings and neither image column nor arrows; null entries are skipped.
void CHeaderMgr::SetupListColumnsFirstN(int listType, IColumnListControl& list, bool redraw, int count) {
    if (!list.HasWindow())
        return;
    SetupColumns(listType, list, redraw, false, true, false, true, count, false);
}

void CHeaderMgr::SetupListColumnsFixedImage(int listType, IColumnListControl& list, bool redraw) {
    const int offset = ImageOffset(listType);
    SetupColumns(listType, list, redraw, offset != 0, false, true, false, -1, false);
    int position = 0;
    // SetupColumns was told to draw no arrows, so the sort column is marked here. GetSortColumn
    // falls back to the first column, which gets the mark when none is sorted.
    if (GetSortColumn(listType, position))
        SetHeaderSortArrow(list, position + offset, HDF_OWNERDRAW);
}

// ---- Sort column ----

CColumnInfo* CHeaderMgr::GetSortColumn(int listType, int& position) {
    ColumnArray* array = GetColumnArray(listType);
    if (!array || array->empty())
        return nullptr;
    // Besides searching, the loop restores the rule that a list has at most one sorted column: the
    // first one found wins and the others are reset to 0.
    CColumnInfo* sortColumn = nullptr;
    for (size_t i = 0; i < array->size(); ++i) {
        CColumnInfo* column = (*array)[i];
        if (!column || column->GetSortState() == 0)
            continue;
        if (sortColumn) {
            column->SetSortState(0);
        } else {
            sortColumn = column;
            position = static_cast<int>(i);
        }
    }
    // An unsorted list sorts by its first entry, whose state stays 0. That entry may be null, so
    // callers test the answer.
    if (!sortColumn) {
        position = 0;
        sortColumn = array->front();
    }
    return sortColumn;
}

int CHeaderMgr::GetSortOrder(int listType) {
    int position = 0;
    CColumnInfo* column = GetSortColumn(listType, position);
    if (!column)
        return 0;
    // The fallback column becomes ascending for good here, so asking for the order can change a
    // definition.
    if (column->GetSortState() == 0)
        column->SetSortState(1);
    return column->GetSortState();
}

// Gives 0, not -1, for a list that has columns but no sorted one.
int CHeaderMgr::GetSortColumnIndex(int listType) {
    int position = -1;
    return GetSortColumn(listType, position) ? position : -1;
}

// A shared definition loses its sort state in every list that holds it.
void CHeaderMgr::ClearSortStates(int listType) {
    ColumnArray* array = GetColumnArray(listType);
    if (!array)
        return;
    for (CColumnInfo* column : *array) {
        if (column)
            column->SetSortState(0);
    }
}

CColumnInfo* CHeaderMgr::SetSortColumn(IColumnListControl& list, int listType, int column) {
    const int offset = ImageOffset(listType);
    // The image column has no definition and cannot be sorted by.
    if (offset == 1 && column == 0)
        return nullptr;
    int position = 0;
    CColumnInfo* sortColumn = GetSortColumn(listType, position);
    if (!sortColumn)
        return nullptr;
    CColumnInfo* clicked = GetColumnAt(listType, column - offset);
    if (!clicked)
        return nullptr;
    // The clicked position includes the image column and the stored one does not: with pictures
    // shown, a click on 3 meets sort position 2 and reverses the order instead of choosing a new
    // column.
    if (column != position + offset) {
        sortColumn->SetSortState(0);
        if (list.HasHeader()) {
            for (int i = 0; i < list.GetHeaderItemCount(); ++i)
                list.SetHeaderFormat(i, HDF_STRING);
        }
        // Clearing has to come before the new state is set, or it would wipe that state too.
        ClearSortStates(listType);
        clicked->SetSortState(clicked->GetDefaultSortOrder());
        SetHeaderSortArrow(list, column, HDF_STRING | HDF_SORTUP);
    } else {
        // The present arrow is read before the next call overwrites it; the header's direction is
        // flipped and the definition's state toggled separately.
        const bool ascending =
            list.HasHeader() && (list.GetHeaderFormat(list.OrderToIndex(column)) & HDF_SORTUP) != 0;
        SetHeaderSortArrow(list, column, HDF_STRING | (ascending ? HDF_SORTDOWN : HDF_SORTUP));
        clicked->ToggleSortOrder();
    }
    return clicked;
}

// Here the position is an array index, not a control position as in SetSortColumn. Choosing the
// present sort column swaps 1 and 2 and leaves state 0 alone.
CColumnInfo* CHeaderMgr::SetSortColumnByIndex(IColumnListControl& list, int listType, int position) {
    int sortPosition = 0;
    CColumnInfo* sortColumn = GetSortColumn(listType, sortPosition);
    if (!sortColumn)
        return nullptr;
    CColumnInfo* chosen = GetColumnAt(listType, position);
    if (!chosen)
        return nullptr;
    if (position != sortPosition) {
        sortColumn->SetSortState(0);
        SetHeaderSortArrow(list, sortPosition, HDF_STRING);
        ClearSortStates(listType);
        chosen->SetSortState(chosen->GetDefaultSortOrder());
        SetHeaderSortArrow(list, position, HDF_OWNERDRAW);
    } else if (chosen->GetSortState() == 1) {
        chosen->SetSortState(2);
    } else if (chosen->GetSortState() == 2) {
        chosen->SetSortState(1);
    }
    return chosen;
}

// Header formats are set by item index, while callers count in display order, which differs once
// the user has dragged a column. A list without a header counts as success.
bool CHeaderMgr::SetHeaderSortArrow(IColumnListControl& list, int displayPosition, unsigned format) {
    if (!list.HasHeader())
        return true;
    list.SetHeaderFormat(list.OrderToIndex(displayPosition), format);
    return true;
}

// A fallback column in state 0 gives an ascending clause, since GetOrderBy adds DESC for state 2
// alone. A list without columns gives an empty text.
wxString CHeaderMgr::GetOrderByClause(int listType, CDisplayRecord* record) {
    int position = 0;
    const CColumnInfo* column = GetSortColumn(listType, position);
    return column ? column->GetOrderBy(record) : wxString();
}

// ---- Widths and order ----

void CHeaderMgr::StoreColumnWidths(int listType, IColumnListControl& list) {
    if (!IsOneOf(listType,
                 {1, 2, 3, 4, 5, 8, 11, 12, 18, 19, 20, 21, 22, 23, 25, 27, 28, 29, 42, 46, 48, 49, 51, 52}))
        return;
    ColumnArray* array = GetColumnArray(listType);
    if (!array)
        return;
    // The offset steps over the image column, whose width is not stored.
    const int offset = ImageOffset(listType);
    for (size_t i = 0; i < array->size(); ++i) {
        int width = 0;
        // Stops at the first column that the control does not have; the remaining definitions keep
        // their widths.
        if (!list.GetColumnWidth(static_cast<int>(i) + offset, width))
            break;
        // Clamping keeps the width within 16 bits instead of letting it wrap: 70000 is stored as
        // 65535 and -5 as 0.
        if ((*array)[i])
            (*array)[i]->SetWidth(static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF)));
    }
}

void CHeaderMgr::MoveColumn(int listType, IColumnListControl& list, int from, int to) {
    if (!IsOneOf(listType, {1, 2, 3, 4, 11, 12, 18, 19, 20, 21, 22, 23, 25, 27, 28, 46, 48}))
        return;
    ColumnArray* array = GetColumnArray(listType);
    if (!array)
        return;
    const int offset = ImageOffset(listType);
    // With an image column, a move from 3 to 1 becomes 2 to 0 and turns A, B, C into C, A, B. A
    // move that touches the image column itself gives -1 and is refused below.
    const int source = from - offset;
    const int target = to - offset;
    const int size = static_cast<int>(array->size());
    if (source < 0 || target < 0 || source >= size || target >= size)
        return;
    // The control's columns still stand in the array's old order (a header drag changes only
    // their display order), so the widths are taken before the array follows the drag.
    StoreColumnWidths(listType, list);
    CColumnInfo* moved = (*array)[static_cast<size_t>(source)];
    array->erase(array->begin() + source);
    // The target counts positions after the removal. Moving A from 0 to 2 in A, B, C leaves B, C
    // and inserts at the end, giving B, C, A.
    array->insert(array->begin() + target, moved);
    list.RedrawItems(0, list.GetItemCount());
    list.UpdateWindow();
}

// ---- Look-ups ----

wxString CHeaderMgr::GetFieldNameById(int columnId) {
    if (const CColumnInfo* column = GetMasterColumn(columnId))
        return column->GetFieldName();
    // The image column is known to have no definition, so its id passes quietly; other unknown ids
    // are shown to the user.
    if (columnId != kImageColumnId)
        AfxMessageBox(wxString::Format("%d", columnId), MB_OK);
    return wxString();
}

wxString CHeaderMgr::GetFieldNameAt(int listType, int index) {
    // Other list types get an empty text even when they have columns.
    if (!IsOneOf(listType, {1, 2, 5, 8}))
        return wxString();
    const CColumnInfo* column = GetColumnAt(listType, index);
    return column ? column->GetFieldName() : wxString();
}

wxString CHeaderMgr::GetReportVariableByHeading(int headingId) {
    // The first column with the heading decides, even if its report variable is empty.
    for (const auto& [id, column] : m_MasterColumns) {
        if (column->GetHeadingId() == headingId)
            return column->GetReportVariable();
    }
    return wxString();
}

// Gives the string-table label with its blanks, ignoring any name the user gave the field;
// GetCaptionForColumnId asks the host for that name.
wxString CHeaderMgr::GetResourceCaptionById(int columnId) {
    const CColumnInfo* column = GetMasterColumn(columnId);
    return column ? LoadStringResource(column->GetHeadingId()) : wxString();
}

wxString CHeaderMgr::GetCaptionForColumnId(int columnId) {
    const CColumnInfo* column = GetMasterColumn(columnId);
    return column ? column->GetCaption(m_host) : wxString();
}

wxString CHeaderMgr::FormatRowText(CDisplayRecord& record) {
    const int kind = m_host.GetSelectedNodeKind();
    // The selected node's kind serves as the list type below, and a negative one means that no
    // node is selected.
    if (kind < 0)
        return wxString();
    const ColumnArray* array = GetColumnArray(kind);
    if (!array)
        return wxString();
    wxString row;
    bool first = true;
    for (const CColumnInfo* column : *array) {
        if (!column)
            continue;
        // A flag is used because the row can still be empty after the first field: the texts "",
        // "b" must give a tab and then b, or the values would shift one column.
        if (!first)
            row += '\t';
        row += record.GetFieldText(column->GetColumnId());
        first = false;
    }
    return row;
}

void CHeaderMgr::FillItemColumnsListBox(IColumnListBox& listBox) {
    listBox.ResetContent();
    for (const auto& [id, column] : m_MasterColumns) {
        // These ids are the ones that the default contact sets list beside 23, so they are not
        // offered as item columns.
        if (id >= 39 && id <= 50)
            continue;
        const int index = listBox.AddString(column->GetCaption(m_host));
        if (index >= 0)
            listBox.SetItemData(index, column.get());
    }
}

void CHeaderMgr::SetColumnsFromListCtrl(IColumnRowList& list, int listType) {
    ColumnArray* array = GetColumnArray(listType);
    if (!array)
        return;
    // The chosen rows become the live array in row order, and rows without a definition are
    // dropped. A control showing this list keeps its old columns until it is set up again.
    array->clear();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (CColumnInfo* column = list.GetItemData(row))
            array->push_back(column);
    }
}
