#pragma once
// CNotebookItemList: the list of the notebook entries of one owner record, on the notebook
// pages of the item sheet and of the entity sheets. Each row holds (and owns) a detached copy
// of one entry, drawn through the entry's field texts in the columns of list type 6; a click
// on a heading sorts the rows by that column's field and remembers the column.
#include "windows/lists/itemlist/ItemLst.h"
#include "records/lookups/RecordRowList.h"

#include <memory>
#include <vector>

class CNotebookItemSet;

class CNotebookItemList : public CItemLst, public IRecordRowList {
public:
    // The column set of the notebook lists of the editor pages.
    static constexpr int kListType = 6;

    CNotebookItemList() = default;
    ~CNotebookItemList() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    // The columns of list type 6 with the column manager's headings, widths and sort mark.
    void SetupColumns();

    // Appends a row for the entry, which the list then owns.
    void AddEntry(std::unique_ptr<CNotebookItemSet> entry);
    CNotebookItemSet* GetEntry(int row) const;
    // Every row's entry, in row order.
    std::vector<const CNotebookItemSet*> GetEntries() const;
    // Takes the row out; its entry goes back to the caller.
    std::unique_ptr<CNotebookItemSet> TakeEntry(int row);
    // Selects and focuses the first row whose entry has that ItemID; nothing without one.
    void SelectByItemID(long itemId);
    // The first selected row, or -1.
    int GetFirstSelectedRow() const;
    void SelectRow(int row);
    // Sorts the rows by the field of the column at that position (-1: nothing). With
    // `remember` the column becomes the list type's sort column, or reverses its order.
    void SortByColumn(int column, bool remember);

    // IRecordRowList: the application's list filler hands in one entry copy per row.
    void DeleteAllRows() override { DeleteAllItemsAndData(); }
    void AppendRow(std::unique_ptr<CDisplayRecord> record) override;

private:
    void OnColumnClick(wxListEvent& event);
};
