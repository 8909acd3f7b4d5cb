// Fills the Categories tab's tree: one node per category, in the table's order (the tree sorts
// its children afterwards), each mapped from its CategoryID so the tree can find it again.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"

bool CLookupApp::LoadCategoryTree(ICategoryTree& tree) {
    CCategoriesSet set(m_dataFile.GetDatabase());
    if (!db::RunReported([&] {
            set.Open(dbOpenSnapshot, set.GetDefaultSQL(), dbForwardOnly | dbReadOnly | dbSeeChanges);
        }))
        return false;
    return db::RunReported([&] {
        while (!set.IsEOF()) {
            const CachedCategory category = CachedCategory::FromRow(set);
            tree.MapCategoryItem(category.id, tree.InsertCategory(category));
            set.MoveNext();
        }
        set.Close();
    });
}
