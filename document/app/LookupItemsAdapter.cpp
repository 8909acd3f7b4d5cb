/*
 * Passes the lookup part's requests about items on to the item part, arguments and results
 * unchanged, and makes the items recordset for it.
 */
#include "document/app/LookupItemsAdapter.h"

#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

wxString CLookupItemsAdapter::GetImagesFolder() {
    return m_items.GetImagesFolder();
}

void CLookupItemsAdapter::SetAssetPrefix(const wxString& prefix) {
    m_items.SetAssetPrefix(prefix);
}

bool CLookupItemsAdapter::DeleteItemPictureFiles(const std::vector<std::uint32_t>& ids) {
    return m_items.DeleteItemPictureFiles(ids);
}

// The caller owns the returned record, made on the database it passes.
std::unique_ptr<CDisplayRecord> CLookupItemsAdapter::MakeItemRecord(CDaoDatabase* database) {
    return std::make_unique<CItemsSet>(database);
}
