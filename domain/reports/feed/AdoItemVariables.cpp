// The item variables of a row of the ADO item record: the report threads' item rows and the
// designer's sample of a real item. Look-ups by ID use the calling thread's connection.
#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ItemTexts.h"
#include "domain/reports/feed/LookupColumns.h"

#include "data/datafile/AssetsColumns.h"
#include "platform/ado/AdoException.h"
#include "records/lookups/AdoNamesById.h"

#include <map>
#include <string>

namespace feed {

namespace {

constexpr std::int32_t kPseudoNullLong = 0x4A4D4120;

// The place of each column's status word in the item record's binding table: the joined
// names first, then the Assets columns the record binds; -1 for a column it does not bind.
int StatusIndex(const char* column) {
    static const std::map<std::string, int> indexes = [] {
        std::map<std::string, int> map;
        int next = 0;
        for (const AssetsColumnInfo& info : kItemsSetColumns)
            if (info.IsJoined())
                map[info.name] = next++;
        for (const AssetsColumnInfo& info : kItemsSetColumns)
            if (!info.IsJoined() && ado_items::IsBoundColumn(info.name, info.filePosition))
                map[info.name] = next++;
        return map;
    }();
    auto it = indexes.find(column);
    return it == indexes.end() ? -1 : it->second;
}

// Reads the bound row by column name, with the null flag of each column. A column that the
// record does not bind reads as null.
class AdoItemRow {
public:
    explicit AdoItemRow(const CADOItemsSet& item) : item(item) {}

    bool IsNull(const char* column) const {
        const int index = StatusIndex(column);
        return index < 0 || item.m_FieldStatus[index] == adFldNull;
    }
    COleDateTime Date(const char* column, double value) const {
        COleDateTime date(value);
        if (IsNull(column))
            date.SetStatus(COleDateTime::null);
        return date;
    }
    COleCurrency Money(const char* column, std::int64_t value) const {
        COleCurrency amount;
        amount.m_cur = value;
        amount.SetStatus(IsNull(column) ? COleCurrency::null : COleCurrency::valid);
        return amount;
    }

    const CADOItemsSet& item;
};

wxString T(const char16_t* buffer) {
    return AdoBufferText(buffer);
}

bool IsAssigned(std::int32_t id) {
    return id != 0 && id != kPseudoNullLong;
}

// Dates as digits with the type code of their name; "(NULL)" with kDateText for none.
Value DateWithType(const COleDateTime& date, std::uint32_t typeCode) {
    Value value = DateDigits(date);
    if (value.type == type::kDate)
        value.type = typeCode;
    return value;
}

} // namespace

void DefineItemVariablesAdo(int job, CADOItemsSet& item, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    const CaptionNames built = context.names ? CaptionNames{} : CaptionNames::Build();
    const CaptionNames& n = context.names ? *context.names : built;
    const AdoItemRow row(item);
    CADODatabase* ado = context.ado;
    const wxString barcode = T(item.m_BarCode);
    const wxString assetNumber = T(item.m_AssetNum);
    const wxString serialNumber = T(item.m_SerialNumber);
    const long id = item.m_ID;

    // 1: barcodes.
    v.IfWanted("Asset.BarCode", [&] { return Text(barcode); });
    for (const BarcodeName& b : kItemBarcodeNames)
        v.IfWanted(b.name, [&] {
            return Typed(BarcodeContents(b, barcode, assetNumber, serialNumber, id),
                         BarcodeType(b.symbology));
        });

    // 2: record keeping, insurance and appraisal.
    v.IfWanted("Asset.CreatedBy", [&] { return Text(T(item.m_CreatedBy)); });
    v.IfWanted("Asset.LastModifiedBy", [&] { return Text(T(item.m_LastModifiedBy)); });
    v.IfWanted("Asset.InsuranceExpires", [&] {
        return DateWithType(row.Date("InsuranceExpire", item.m_InsuranceExpire), type::kDateText);
    });
    v.IfWanted("Asset.ValuationDate",
               [&] { return DateWithType(row.Date("ValuationDate", item.m_ValuationDate), type::kDate); });
    v.IfWanted("Asset.AppraisedBy", [&] { return Text(T(item.m_AppraisedBy)); });
    v.IfWanted("Asset.LastModified",
               [&] { return DateWithType(row.Date("LastModified", item.m_LastModified), type::kDateText); });
    v.IfWanted("Asset.Created",
               [&] { return DateWithType(row.Date("Created", item.m_Created), type::kDateText); });

    // 3: picture captions and names.
    const char16_t* captions[16] = {
        item.m_Image1Caption,  item.m_Image2Caption,  item.m_Image3Caption,  item.m_Image4Caption,
        item.m_Image5Caption,  item.m_Image6Caption,  item.m_Image7Caption,  item.m_Image8Caption,
        item.m_Image9Caption,  item.m_Image10Caption, item.m_Image11Caption, item.m_Image12Caption,
        item.m_Image13Caption, item.m_Image14Caption, item.m_Image15Caption, item.m_Image16Caption,
    };
    for (int i = 0; i < 16; ++i)
        v.IfWanted(wxString::Format("Asset.Image%dCaption", i + 1), [&] { return Text(T(captions[i])); });
    v.IfWanted("Asset.Description", [&] { return Text(T(item.m_DescriptiveName)); });
    v.IfWanted("Asset.BrandName", [&] { return Text(T(item.m_BrandName)); });

    // 4: user-defined fields under their captions' names.
    const auto userFields = UserFieldsOf(item);
    for (int i = 2; i < 100; ++i)
        v.IfWanted(n.userField[i], [&] { return Text(T(userFields[i])); });
    v.IfWanted(n.userCurrency[0], [&] { return Money(row.Money("UDCurr1", item.m_UDCurr1)); });
    v.IfWanted(n.userCurrency[1], [&] { return Money(row.Money("UDCurr2", item.m_UDCurr2)); });
    v.IfWanted(n.userBoolean[0], [&] { return Boolean(item.m_UDBool1 != 0); });
    v.IfWanted(n.userBoolean[1], [&] { return Boolean(item.m_UDBool2 != 0); });
    v.IfWanted(n.userBoolean[2], [&] { return Boolean(item.m_UDBool3 != 0); });
    v.IfWanted(n.userDate[0], [&] { return DateWithType(row.Date("UDDate1", item.m_UDDate1), type::kDate); });
    v.IfWanted(n.userDate[1], [&] { return DateWithType(row.Date("UDDate2", item.m_UDDate2), type::kDate); });
    v.IfWanted(n.userDate[2], [&] { return DateWithType(row.Date("UDDate3", item.m_UDDate3), type::kDate); });

    // 5: comments and invoice. The ADO record holds no combined text of the user fields, so
    // "Asset.UserFieldsData" carries the comments as "Asset.Comments" does.
    const auto comments = [&] { return Text(SingleLineFeeds(T(item.m_Comments))); };
    v.IfWanted("Asset.UserFieldsData", comments);
    v.IfWanted("Asset.Comments", comments);
    v.IfWanted("Asset.InvoiceNum", [&] { return Text(wxString::Format("%d", item.m_InvoiceNum)); });
    v.IfWanted("Asset.ModelNum", [&] { return Text(T(item.m_ModelNum)); });

    // 6: renamable texts.
    const auto text = [](const char16_t* buffer) { return [buffer] { return Text(T(buffer)); }; };
    const auto bufferText = [](const char16_t* buffer) { return T(buffer); };
    ItemRenamableTexts(v, n, item, bufferText);
    ItemDescriptionTexts(v, n, item, bufferText);
    v.IfWanted("Asset.DisposalMethod", text(item.m_DisposalMethodName));
    ItemMakerTexts(v, n, item, bufferText);

    // 8: the customer the item is assigned to.
    for (const NameAndColumn& field : kCustomerLookups)
        v.IfWanted(field.name, [&] {
            return Text(IsAssigned(item.m_AssignedToCustomer) && ado
                            ? ado_names::GetCustomerFieldTextADO(ado, item.m_AssignedToCustomer, field.column)
                            : wxString());
        });

    // 9: assignment, through this thread's connection.
    v.IfWanted("Asset.AssignedTo", [&] {
        wxString name;
        if (IsAssigned(item.m_AssignedToEmployee)) {
            if (ado)
                ado_names::GetEmployeeNameADO(ado, item.m_AssignedToEmployee, name);
        } else if (IsAssigned(item.m_AssignedToCustomer)) {
            if (ado)
                ado_names::GetCustomerNameADO(ado, item.m_AssignedToCustomer, name);
        } else {
            name = T(item.m_PresentLocation);
        }
        return Text(name);
    });
    v.IfWanted("Asset.AssignedToBeneficiary", [&] {
        wxString name;
        if (IsAssigned(item.m_AssignedToEmployee) && ado)
            ado_names::GetEmployeeNameADO(ado, item.m_AssignedToEmployee, name);
        return Text(name);
    });

    // 10: the vehicle the item is assigned to.
    const auto vehicle = [&](const char* column) {
        return IsAssigned(item.m_AssignedToVehicle) && ado
                   ? ado_names::GetVehicleFieldTextADO(ado, item.m_AssignedToVehicle, column)
                   : wxString();
    };
    v.IfWanted("Vehicle.Year", [&] { return Typed(vehicle("VehicleYear"), type::kCount); });
    for (const NameAndColumn& field : kVehicleLookups)
        v.IfWanted(field.name, [&] { return Text(vehicle(field.column)); });
    v.IfWanted("Vehicle.PurchaseCost", [&] { return Typed(vehicle("PurchaseCost"), type::kNumber); });
    v.IfWanted("Vehicle.Vendor", [&] { return Text(vehicle("VendorID")); });
    v.IfWanted("Vehicle.Insurer", [&] { return Text(vehicle("InsurerID")); });
    v.IfWanted("Vehicle.Location", [&] {
        wxString name;
        if (ado)
            ado_names::GetLocationNameADO(ado, item.m_LocationID, name);
        return Text(name);
    });
    for (int i = 1; i <= 16; ++i)
        v.IfWanted(wxString::Format("Vehicle.Image%d", i),
                   [&] { return Typed(item.GetImagePath(i), type::kPicture); });

    // 11: the employee the item is assigned to.
    const auto employee = [&](const char* column) {
        return IsAssigned(item.m_AssignedToEmployee) && ado
                   ? ado_names::GetEmployeeFieldTextADO(ado, item.m_AssignedToEmployee, column)
                   : wxString();
    };
    for (const NameAndColumn& field : kEmployeeLookups)
        v.IfWanted(field.name, [&] { return Text(employee(field.column)); });
    // The look-up gives these dates as local text, which is the date-text type's form.
    for (const char* column : {"ReleaseDate", "BirthDate", "HireDate"})
        v.IfWanted(wxString("Employee.") + column, [&] {
            const wxString date = employee(column);
            return Typed(date.empty() ? kNullText : date, type::kDateText);
        });

    // 12: numbers of the item.
    v.IfWanted("Asset.AccountCode", text(item.m_AccountCode));
    v.IfWanted("Asset.SerialNum", [&] {
        return serialNumber.empty() ? Typed(kNullText, type::kEmptySerial) : Text(serialNumber);
    });
    v.IfWanted("Asset.AssetNum", [&] { return Text(assetNumber); });
    const std::int32_t sets[3] = {item.m_SetId, item.m_SetId2, item.m_SetId3};
    for (int i = 0; i < 3; ++i)
        v.IfWanted(wxString::Format("Asset.Set%d", i + 1), [&] {
            wxString name;
            if (ado) {
                try {
                    name = ado_names::GetSetNameADO(ado, sets[i]);
                } catch (const CADOException&) {
                    name.clear();
                }
            }
            return Text(name);
        });

    // 13: money.
    const auto money = [&](const char* column, std::int64_t value) {
        return [&row, column, value] { return Money(row.Money(column, value)); };
    };
    v.IfWanted("Asset.BaseCost", money("BaseCost", item.m_BaseCost));
    v.IfWanted("Asset.Value", money("Current Value", item.m_CurrentValue));
    v.IfWanted("Asset.TotalCost", money("Amount Paid", item.m_AmountPaid));
    v.IfWanted("Asset.ReplacementCost", money("ReplacementCost", item.m_ReplacementCost));
    v.IfWanted("Asset.SellingPrice", money("Sold For", item.m_SoldFor));
    v.IfWanted("Asset.AskingPrice", money("AskingPrice", item.m_AskingPrice));
    v.IfWanted("Asset.Profit", money("Profit", item.m_Profit));
    PairedNames(v, "Asset.Tax1", n.tax1, money("Tax1", item.m_Tax1));
    PairedNames(v, "Asset.Tax2", n.tax2, money("Tax2", item.m_Tax2));

    // 14: quantity and tracking.
    v.IfWanted("Asset.Quantity", [&] { return Count(item.m_Quantity); });
    v.IfWanted("Asset.TrackLocation", [&] { return Boolean(item.m_TrackLocation != 0); });
    v.IfWanted("Asset.TrackStatus", [&] { return Boolean(item.m_TrackStatus != 0); });

    // 15: dates.
    const auto date = [&](const char* column, double value, std::uint32_t typeCode) {
        return [&row, column, value, typeCode] { return DateWithType(row.Date(column, value), typeCode); };
    };
    v.IfWanted("Asset.DatePurchased", date("Date Purchased", item.m_DatePurchased, type::kDate));
    v.IfWanted("Asset.CheckOutDate", date("CheckOutDate", item.m_CheckOutDate, type::kDateText));
    v.IfWanted("Asset.CheckOutDueDate", date("CheckOutDueDate", item.m_CheckOutDueDate, type::kDate));
    v.IfWanted("Asset.LastAudited", date("LastAudited", item.m_LastAudited, type::kDate));
    v.IfWanted("Asset.DateSold", date("Date Sold", item.m_DateSold, type::kDate));
    PairedNames(v, "Asset.WarrantyExpire", n.warranty,
                date("WarrantyExpire", item.m_WarrantyExpire, type::kDate));
    v.IfWanted("Asset.PlacedIntoService", date("PlacedIntoService", item.m_PlacedIntoService, type::kDate));
    v.IfWanted("Asset.LeaseBegin", date("LeaseBegin", item.m_LeaseBegin, type::kDate));
    v.IfWanted("Asset.LeaseEnd", date("LeaseEnd", item.m_LeaseEnd, type::kDate));

    // 16: pictures.
    v.IfWanted("Asset.Checkbox", [&] { return Typed(GetNotCheckedBitmapPath(), type::kPicture); });
    for (int i = 1; i <= 16; ++i)
        v.IfWanted(wxString::Format("Asset.Image%d", i),
                   [&] { return Typed(item.GetImagePath(i), type::kPicture); });
}

} // namespace feed
