// The barcode names of the item rows and labels and the contents each one takes.
#include "domain/reports/feed/ItemFeed.h"

#include "core/Folders.h"

namespace feed {

using C = BarcodeName::Contents;

// The same .inc lines are expanded with the item macros empty, so only barcode lines leave a row
// here. The header counts those lines the same way, which keeps the array's size equal to its
// rows.
const BarcodeName kItemBarcodeNames[kItemBarcodeNameCount] = {
#define ITEM_MEMBER(name, member, form, caption, uses, modelSample, labelSample)
#define ITEM_COMPUTED(name, form, caption, uses, modelSample, labelSample)
#define ITEM_BARCODE(name, symbology, contents, uses, sample) {name, symbology, C::contents, uses, sample},
#include "domain/reports/feed/ItemReportNames.inc"
#undef ITEM_BARCODE
#undef ITEM_COMPUTED
#undef ITEM_MEMBER
};

// With no bar code, asset number "A-7" and ID 42 this gives "A-7"; with both texts empty it gives
// "42". The ID as last resort means the code text is never empty.
wxString BarcodeChain(const wxString& barcode, const wxString& assetNumber, long id) {
    if (!barcode.empty())
        return barcode;
    return AssetNumberChain(assetNumber, id);
}

wxString AssetNumberChain(const wxString& assetNumber, long id) {
    return assetNumber.empty() ? wxString::Format("%ld", id) : assetNumber;
}

wxString BarcodeContents(const BarcodeName& name, const wxString& barcode, const wxString& assetNumber,
                         const wxString& serialNumber, long id) {
    // Unlike the two chains, a plain asset or serial number is returned even when empty.
    // SerialNumber leaves the switch, so every path ends in a return.
    switch (name.contents) {
    case BarcodeName::Contents::Chain:
        return BarcodeChain(barcode, assetNumber, id);
    case BarcodeName::Contents::AssetNumberOrId:
        return AssetNumberChain(assetNumber, id);
    case BarcodeName::Contents::AssetNumber:
        return assetNumber;
    case BarcodeName::Contents::SerialNumber:
        break;
    }
    return serialNumber;
}

wxString GetNotCheckedBitmapPath() {
    return folders::GetProgramFolder() + "/NotChecked.BMP";
}

} // namespace feed
