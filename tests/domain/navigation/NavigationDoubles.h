/*
 * Keeps in memory what the location manager and the lookup code would otherwise do to windows, so
 * a test can read it back. The host hands out its own tree, logs requests in vectors and answers
 * the new-location sheet from a value set beforehand. The combo holds pairs of text and data in
 * insertion order and keeps the selection as a separate index.
 */
#pragma once
// Stand-ins for the main window's side of the location manager and for a combo box.
#include "domain/navigation/LocationMgr.h"
#include "records/lookups/LookupCombo.h"
#include "tests/domain/navigation/FakeNavigationTree.h"

#include <optional>
#include <vector>

namespace testing_support {

class FakeLocationHost : public ILocationMgrHost {
public:
    // Points into this host, so the host must outlive its user. Assigning a new FakeNavigationTree
    // to the member keeps this address valid, but not the old item handles.
    INavigationTree* GetCollectionTree() override { return &tree; }
    // Logs the location alone; the room and category are dropped.
    void SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override {
        selected.push_back(locationId);
    }
    void AddRoomToCollectionTree(long locationId, long roomId) override {
        roomRequests.push_back({locationId, roomId});
    }
    bool IsLocationsViewActive() override { return locationsViewActive; }
    bool RunNewLocationSheet(const wxString& title, NewLocation& entered) override {
        sheetTitles.push_back(title);
        // An unset answer plays Cancel and leaves the entered data untouched. The title is logged
        // either way, and a set answer serves later calls too.
        if (!sheetAnswer)
            return false;
        entered = *sheetAnswer;
        return true;
    }

    FakeNavigationTree tree;
    std::vector<long> selected;
    std::vector<std::pair<long, long>> roomRequests;
    std::vector<wxString> sheetTitles;
    std::optional<NewLocation> sheetAnswer;
    bool locationsViewActive = false;
};

// An unsorted combo box in memory.
class FakeCombo : public ILookupCombo {
public:
    void ResetContent() override { entries.clear(), selection = -1; }
    int AddString(const wxString& text) override { return InsertString(-1, text); }
    // An index below 0 or past the end appends: with two entries, 5 becomes 2, and that real
    // position is returned.
    int InsertString(int index, const wxString& text) override {
        if (index < 0 || index > GetCount())
            index = GetCount();
        entries.insert(entries.begin() + index, {text, 0});
        return index;
    }
    // A bad index throws from at() instead of being ignored.
    void SetItemData(int index, long data) override { entries.at(index).second = data; }
    long GetItemData(int index) const override { return entries.at(index).second; }
    // Case is ignored and the first match wins, so "home" finds "Home".
    int FindStringExact(const wxString& text) const override {
        for (int i = 0; i < GetCount(); ++i)
            if (entries[i].first.CmpNoCase(text) == 0)
                return i;
        return -1;
    }
    int GetCount() const override { return static_cast<int>(entries.size()); }
    wxString GetText(int index) const override { return entries.at(index).first; }
    int GetCurSel() const override { return selection; }
    void SetCurSel(int index) override { selection = index; }

    std::vector<wxString> Texts() const {
        std::vector<wxString> texts;
        for (const auto& e : entries)
            texts.push_back(e.first);
        return texts;
    }

    std::vector<std::pair<wxString, long>> entries;
    int selection = -1;
};

} // namespace testing_support
