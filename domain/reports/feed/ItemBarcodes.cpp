// The barcode names of the item rows and labels and the contents each one takes.
#include "domain/reports/feed/ItemFeed.h"

#include "core/Folders.h"

namespace feed {

using C = BarcodeName::Contents;

const BarcodeName kItemBarcodeNames[37] = {
    {"Asset.BarCode_128", 0x0d, C::Chain},
    {"Asset.Barcode_EAN13", 0x00, C::Chain},
    {"Asset.Barcode_EAN128", 0x0c, C::Chain},
    {"Asset.AssetNumber_128", 0x0d, C::AssetNumber},
    {"Asset.SerialNumber_128", 0x0d, C::SerialNumber},
    {"Asset.Barcode_Codabar", 0x0b, C::Chain},
    {"Asset.Barcode_UPCA", 0x02, C::Chain},
    {"Asset.Barcode_UPCE", 0x03, C::Chain},
    {"Asset.AssetNumber_3OF9", 0x04, C::AssetNumberOrId},
    {"Asset.Barcode_3OF9", 0x04, C::Chain},
    {"Asset.Barcode_CODE39", 0x1a, C::Chain},
    {"Asset.Barcode_CODE39_CRC43", 0x1b, C::Chain},
    {"Asset.Barcode_LLXSTART", 0x40, C::Chain},
    {"Asset.Barcode_CODE39_EXT", 0x1d, C::Chain},
    {"Asset.Barcode_AZTEC", 0x45, C::Chain},
    {"Asset.Barcode_EAN8", 0x01, C::Chain},
    {"Asset.Barcode_CODE93", 0x11, C::Chain},
    {"Asset.Barcode_MSI", 0x12, C::Chain},
    {"Asset.Barcode_CODE11", 0x13, C::Chain},
    {"Asset.Barcode_MSI_10_CD", 0x14, C::Chain},
    {"Asset.Barcode_MSI_10_10", 0x15, C::Chain},
    {"Asset.Barcode_MSI_11_10", 0x16, C::Chain},
    {"Asset.Barcode_MSI_PLAIN", 0x17, C::Chain},
    {"Asset.Barcode_PDF417", 0x40, C::Chain},
    {"Asset.Barcode_DATAMATRIX", 0x44, C::Chain},
    {"Asset.Barcode_QRCODE", 0x46, C::Chain},
    {"Asset.Barcode_EAN14", 0x18, C::Chain},
    {"Asset.Barcode_UCC14", 0x19, C::Chain},
    {"Asset.Barcode_ISBN", 0x22, C::Chain},
    {"Asset.Barcode_25IND", 0x05, C::Chain},
    {"Asset.Barcode_25IL", 0x06, C::Chain},
    {"Asset.Barcode_25MAT", 0x08, C::Chain},
    {"Asset.Barcode_25DL", 0x07, C::Chain},
    {"Asset.Barcode_POSTNET5", 0x09, C::Chain},
    {"Asset.Barcode_POSTNET10", 0x09, C::Chain},
    {"Asset.Barcode_POSTNET12", 0x09, C::Chain},
    {"Asset.Barcode_FIM", 0x0a, C::Chain},
};

const BarcodeName kLabelBarcodeNames[38] = {
    {"Asset.Barcode_EAN13", 0x00, C::Chain},         {"Asset.Barcode_EAN8", 0x01, C::Chain},
    {"Asset.Barcode_UPCA", 0x02, C::Chain},          {"Asset.Barcode_UPCE", 0x03, C::Chain},
    {"Asset.Barcode_3OF9", 0x04, C::Chain},          {"Asset.AssetNumber_3OF9", 0x04, C::AssetNumberOrId},
    {"Asset.Barcode_25IND", 0x05, C::Chain},         {"Asset.Barcode_25IL", 0x06, C::Chain},
    {"Asset.Barcode_25DL", 0x07, C::Chain},          {"Asset.Barcode_25MAT", 0x08, C::Chain},
    {"Asset.Barcode_POSTNET5", 0x09, C::Chain},      {"Asset.Barcode_POSTNET10", 0x09, C::Chain},
    {"Asset.Barcode_POSTNET12", 0x09, C::Chain},     {"Asset.Barcode_FIM", 0x0a, C::Chain},
    {"Asset.Barcode_Codabar", 0x0b, C::Chain},       {"Asset.Barcode_EAN128", 0x0c, C::Chain},
    {"Asset.BarCode_128", 0x0d, C::Chain},           {"Asset.Barcode_128", 0x0d, C::Chain},
    {"Asset.AssetNumber_128", 0x0d, C::AssetNumber}, {"Asset.SerialNumber_128", 0x0d, C::SerialNumber},
    {"Asset.Barcode_CODE93", 0x11, C::Chain},        {"Asset.Barcode_MSI", 0x12, C::Chain},
    {"Asset.Barcode_CODE11", 0x13, C::Chain},        {"Asset.Barcode_MSI_10_CD", 0x14, C::Chain},
    {"Asset.Barcode_MSI_10_10", 0x15, C::Chain},     {"Asset.Barcode_MSI_11_10", 0x16, C::Chain},
    {"Asset.Barcode_MSI_PLAIN", 0x17, C::Chain},     {"Asset.Barcode_EAN14", 0x18, C::Chain},
    {"Asset.Barcode_UCC14", 0x19, C::Chain},         {"Asset.Barcode_CODE39", 0x1a, C::Chain},
    {"Asset.Barcode_CODE39_CRC43", 0x1b, C::Chain},  {"Asset.Barcode_CODE39_EXT", 0x1d, C::Chain},
    {"Asset.Barcode_ISBN", 0x22, C::Chain},          {"Asset.Barcode_PDF417", 0x40, C::Chain},
    {"Asset.Barcode_LLXSTART", 0x40, C::Chain},      {"Asset.Barcode_DATAMATRIX", 0x44, C::Chain},
    {"Asset.Barcode_AZTEC", 0x45, C::Chain},         {"Asset.Barcode_QRCODE", 0x46, C::Chain},
};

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
