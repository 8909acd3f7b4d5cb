/*
 * Backs the combo and category tree fakes with plain vectors, so tests can read the results
 * directly. Additions to the combo all pass through InsertString, and the returned position is the
 * index for later data access. The tree gives out handles that count from 1, which MapCategoryItem
 * turns back into indexes into the names.
 */
#include "tests/records/lookups/LookupTestDoubles.h"

namespace testing_support {

void FakeCombo::ResetContent() {
    entries.clear();
    selection = -1;
}

int FakeCombo::AddString(const wxString& text) {
    if (!sorted_)
        return InsertString(-1, text);
    int index = 0;
    // Equal texts are passed over, so a new one lands behind them: adding "b" to "a", "B" gives
    // index 2.
    while (index < GetCount() && entries[index].text.CmpNoCase(text) <= 0)
        ++index;
    return InsertString(index, text);
}

int FakeCombo::InsertString(int index, const wxString& text) {
    // An index out of range, -1 included, means the end.
    if (index < 0 || index > GetCount())
        index = GetCount();
    entries.insert(entries.begin() + index, Entry{text, 0});
    return index;
}

int FakeCombo::FindStringExact(const wxString& text) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (entries[i].text.CmpNoCase(text) == 0)
            return i;
    }
    return -1;
}

int FakeCombo::InsertItemWithImages(const wxString& text, long data, int image, int, int) {
    const int index = InsertString(-1, text);
    entries[index].data = data;
    entries[index].image = image;
    return index;
}

std::vector<wxString> FakeCombo::Texts() const {
    std::vector<wxString> texts;
    for (const Entry& e : entries)
        texts.push_back(e.text);
    return texts;
}

long FakeCombo::DataOf(const wxString& text) const {
    const int index = FindStringExact(text);
    return index == -1 ? -2 : entries[index].data;
}

ICategoryTree::Item FakeCategoryTree::InsertCategory(const CachedCategory& category) {
    names.push_back(category.name);
    // The size after the push is the handle, so the first node gets 1 and no handle is null.
    return reinterpret_cast<Item>(static_cast<intptr_t>(names.size()));
}

void FakeCategoryTree::MapCategoryItem(long categoryId, Item item) {
    map.push_back({categoryId, static_cast<long>(reinterpret_cast<intptr_t>(item)) - 1});
}

} // namespace testing_support
