/*
 * Stands in for the list windows and the surrounding program, so that column code runs without
 * real controls. TestHost answers from public fields that a test sets, while the list fakes keep
 * what the column code writes in public vectors, which tests read or change directly. Column
 * pointers are stored as given and never deleted here, so the columns must outlive the fake's use
 * of them. Where columns are reduced to ids for comparison, a null pointer shows up as -1.
 */
#pragma once
// Doubles for the column layout tests: a host with chosen captions, thumbnail mode, desktop and
// documents folder, which the tests make their column managers with, and recording list
// controls and list boxes.
#include "domain/columns/ColumnControls.h"
#include "domain/columns/ColumnInfo.h"
#include "domain/columns/ColumnLayoutHost.h"
#include "tests/support/TempDir.h"

#include <map>
#include <optional>
#include <vector>

namespace columns_test {

class TestHost : public ColumnLayoutHost {
public:
    // A caption in the map wins even when it is empty, which is how a test blanks a field; other
    // ids get the base class's answer.
    wxString GetFieldCaption(unsigned int captionId, int flag) override {
        const auto it = captions.find(captionId);
        if (it != captions.end())
            return it->second;
        return ColumnLayoutHost::GetFieldCaption(captionId, flag);
    }
    // Types 5 to 8 report 0 even with thumbnails on: type 4 gives 1, 5 and 8 give 0, 9 gives 1.
    int GetListDisplayMode(int listType) override {
        return thumbnails && (listType < 5 || listType > 8) ? 1 : 0;
    }
    void GetScreenSize(int& width, int& height) override {
        width = screenWidth;
        height = screenHeight;
    }
    int GetSelectedNodeKind() override { return selectedKind; }
    wxString GetDocumentsFolder() override { return documents.Path(); }

    // The settings file's place for this host.
    wxString SettingsFile() const { return documents.File("Stowly/Headers.QJV"); }

    std::map<unsigned int, wxString> captions;
    bool thumbnails = false;
    int screenWidth = 1024;
    int screenHeight = 768;
    int selectedKind = -1;
    // Managers made with the same host share this folder, so a second one can load what the first
    // saved.
    testing_support::TempDir documents;
};

struct ListColumn {
    wxString text;
    int width;
    int subItem;
};

// columns and formats run in parallel, one entry per position. Insertions and deletions must
// change both, or header formats would belong to the wrong columns.
class FakeListControl : public IColumnListControl {
public:
    bool HasWindow() const override { return true; }
    void SetRedraw(bool redraw) override { redrawOn = redraw; }
    int GetColumnCount() const override { return static_cast<int>(columns.size()); }
    // The position must be an existing one; erase has no range check.
    bool DeleteColumn(int position) override {
        columns.erase(columns.begin() + position);
        formats.erase(formats.begin() + position);
        return true;
    }
    // The refusal comes before either vector is touched, so a failed insertion leaves the list as
    // it was. refuseAt stays set, so later insertions at that position fail too until the test
    // clears it.
    bool InsertColumn(int position, const wxString& text, int width, int subItem) override {
        if (refuseAt && *refuseAt == position)
            return false;
        columns.insert(columns.begin() + position, {text, width, subItem});
        formats.insert(formats.begin() + position, HDF_STRING);
        return true;
    }
    // A position out of range returns false and leaves width untouched.
    bool GetColumnWidth(int position, int& width) const override {
        if (position < 0 || position >= GetColumnCount())
            return false;
        width = columns[static_cast<size_t>(position)].width;
        return true;
    }
    int GetItemCount() const override { return 0; }
    // Counts the calls, not the rows in the range.
    void RedrawItems(int, int) override { ++rowRedraws; }
    void UpdateWindow() override {}
    bool HasHeader() const override { return true; }
    int GetHeaderItemCount() const override { return GetColumnCount(); }
    // Columns are never dragged here, so display order and index are the same.
    int OrderToIndex(int displayPosition) const override { return displayPosition; }
    unsigned GetHeaderFormat(int index) const override { return formats.at(static_cast<size_t>(index)); }
    void SetHeaderFormat(int index, unsigned format) override {
        formats.at(static_cast<size_t>(index)) = format;
    }
    void RedrawHeader() override {}

    // The header items that show an arrow or draw themselves: (position, format).
    std::vector<std::pair<int, unsigned>> MarkedHeaders() const {
        std::vector<std::pair<int, unsigned>> marked;
        for (size_t i = 0; i < formats.size(); ++i) {
            // Every column starts as plain HDF_STRING, so any other format counts as a mark,
            // including one with HDF_STRING plus further bits.
            if (formats[i] != HDF_STRING)
                marked.emplace_back(static_cast<int>(i), formats[i]);
        }
        return marked;
    }
    std::vector<int> SubItems() const {
        std::vector<int> ids;
        for (const ListColumn& c : columns)
            ids.push_back(c.subItem);
        return ids;
    }

    std::vector<ListColumn> columns;
    std::vector<unsigned> formats;
    std::optional<int> refuseAt;
    bool redrawOn = true;
    int rowRedraws = 0;
};

class FakeRowList : public IColumnRowList {
public:
    struct Row {
        wxString text;
        wxString caption;
        CColumnInfo* column = nullptr;
    };
    int GetClientWidth() const override { return clientWidth; }
    // The position is ignored, so headerColumns records the order of the calls.
    bool InsertColumn(int, const wxString& text, int width) override {
        headerColumns.emplace_back(text, width);
        return true;
    }
    int GetItemCount() const override { return static_cast<int>(rows.size()); }
    // The index must lie between 0 and the row count; -1 is not taken as the end.
    int InsertItem(int index, const wxString& text, int) override {
        rows.insert(rows.begin() + index, Row{text, wxString(), nullptr});
        return index;
    }
    // The sub-item is ignored: text set for any of them becomes the caption, and the last one
    // stays.
    void SetItemText(int index, int, const wxString& text) override {
        rows.at(static_cast<size_t>(index)).caption = text;
    }
    void SetItemData(int index, CColumnInfo* column) override {
        rows.at(static_cast<size_t>(index)).column = column;
    }
    CColumnInfo* GetItemData(int index) const override { return rows.at(static_cast<size_t>(index)).column; }

    int clientWidth = 300;
    std::vector<std::pair<wxString, int>> headerColumns;
    std::vector<Row> rows;
};

class FakeListBox : public IColumnListBox {
public:
    struct Entry {
        wxString text;
        CColumnInfo* column = nullptr;
        bool checked = false;
    };
    void ResetContent() override { entries.clear(); }
    int AddString(const wxString& text) override {
        // The new entry has no column and is unchecked until SetItemData and SetCheck are called
        // with the returned index.
        entries.push_back({text});
        return static_cast<int>(entries.size()) - 1;
    }
    void SetItemData(int index, CColumnInfo* column) override {
        entries.at(static_cast<size_t>(index)).column = column;
    }
    int GetCount() const override { return static_cast<int>(entries.size()); }
    CColumnInfo* GetItemData(int index) const override {
        return entries.at(static_cast<size_t>(index)).column;
    }
    void SetCheck(int index, bool checked) override {
        entries.at(static_cast<size_t>(index)).checked = checked;
    }

    std::vector<int> ColumnIds() const {
        std::vector<int> ids;
        for (const Entry& e : entries)
            ids.push_back(e.column ? e.column->GetColumnId() : -1);
        return ids;
    }
    std::vector<Entry> entries;
};

// The column ids of an array, in order.
inline std::vector<int> IdsOf(const std::vector<CColumnInfo*>* array) {
    std::vector<int> ids;
    // A null array gives an empty result, just as an empty array does, so a test that must tell
    // them apart has to check the pointer.
    if (array) {
        for (const CColumnInfo* c : *array)
            ids.push_back(c ? c->GetColumnId() : -1);
    }
    return ids;
}

} // namespace columns_test
