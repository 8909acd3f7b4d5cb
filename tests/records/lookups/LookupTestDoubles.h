#pragma once
// In-memory stand-ins for the controls and window parts that the application's lookup helpers
// fill and keep in step: a combo box, a record row list, the Categories tree and the location
// nodes.
#include "data/datafile/DisplayRecord.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/LookupCombo.h"
#include "records/lookups/RecordRowList.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class FakeCombo : public ILookupCombo {
public:
    struct Entry {
        wxString text;
        long data = 0;
        int image = -1;
    };
    explicit FakeCombo(bool sorted = false) : sorted_(sorted) {}

    void ResetContent() override;
    int AddString(const wxString& text) override;
    int InsertString(int index, const wxString& text) override;
    void SetItemData(int index, long data) override { entries[index].data = data; }
    long GetItemData(int index) const override { return entries[index].data; }
    int FindStringExact(const wxString& text) const override;
    int GetCount() const override { return static_cast<int>(entries.size()); }
    wxString GetText(int index) const override { return entries[index].text; }
    int GetCurSel() const override { return selection; }
    void SetCurSel(int index) override { selection = index; }
    int InsertItemWithImages(const wxString& text, long data, int image, int selectedImage,
                             int indent) override;

    std::vector<wxString> Texts() const;
    // The entry's data by text, -2 when not listed.
    long DataOf(const wxString& text) const;

    std::vector<Entry> entries;
    int selection = -1;

private:
    bool sorted_;
};

class FakeRowList : public IRecordRowList {
public:
    void DeleteAllRows() override { rows.clear(); }
    void AppendRow(std::unique_ptr<CDisplayRecord> record) override { rows.push_back(std::move(record)); }
    std::vector<std::unique_ptr<CDisplayRecord>> rows;
};

class FakeCategoryTree : public ICategoryTree {
public:
    Item InsertCategory(const CachedCategory& category) override;
    void MapCategoryItem(long categoryId, Item item) override;
    void SortRoot() override { ++sorts; }
    void RemoveCategoryNode(long categoryId) override { removed.push_back(categoryId); }

    // The names of the nodes, in insertion order; the map from ID to node index.
    std::vector<wxString> names;
    std::vector<std::pair<long, long>> map;
    std::vector<long> removed;
    int sorts = 0;
};

class FakeLocationNodes : public ILocationNodes {
public:
    void AddLocation(const wxString& name, long locationId, const wxString&, bool select) override {
        added.push_back({name, locationId});
    }
    bool DeleteLocation(long locationId) override {
        deleted.push_back(locationId);
        return true;
    }
    void FillLocationCombo(ILookupCombo& combo, bool) override {}
    void RemoveRoomNode(long roomId) override { removedRooms.push_back(roomId); }

    std::vector<std::pair<wxString, long>> added;
    std::vector<long> deleted;
    std::vector<long> removedRooms;
};

} // namespace testing_support
