#pragma once
// What the lookup part uses of the item part: the picture folder, the asset prefix the company
// record sets, the picture files of deleted items and a record to show a notebook entry's item
// in. The assembled application object hands the lookup part an adapter over its item part
// (document/app/LookupItemsAdapter.h), so the lookups build without the item records.
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/string.h>

class CDaoDatabase;
class CDisplayRecord;

class ILookupItems {
public:
    virtual ~ILookupItems() = default;
    // The item pictures' folder, ending in "/".
    virtual wxString GetImagesFolder() = 0;
    // The prefix of new asset numbers.
    virtual void SetAssetPrefix(const wxString& prefix) = 0;
    // Deletes the picture and thumbnail files of the items; false after a reported failure.
    virtual bool DeleteItemPictureFiles(const std::vector<std::uint32_t>& ids) = 0;
    // A closed item record on the database.
    virtual std::unique_ptr<CDisplayRecord> MakeItemRecord(CDaoDatabase* database) = 0;
};
