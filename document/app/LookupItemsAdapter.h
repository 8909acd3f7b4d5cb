/*
 * Lets the lookup part work with items through the ILookupItems interface alone, each call being
 * answered by the item part behind it.
 */
#pragma once
// The item part as the lookup part reaches it (records/lookups/LookupItems.h).
#include "records/lookups/LookupItems.h"

class CItemApp;

class CLookupItemsAdapter : public ILookupItems {
public:
    explicit CLookupItemsAdapter(CItemApp& items) : m_items(items) {}

    wxString GetImagesFolder() override;
    void SetAssetPrefix(const wxString& prefix) override;
    bool DeleteItemPictureFiles(const std::vector<std::uint32_t>& ids) override;
    std::unique_ptr<CDisplayRecord> MakeItemRecord(CDaoDatabase* database) override;

private:
    // Held by reference, so the item part must outlive the adapter.
    CItemApp& m_items;
};
