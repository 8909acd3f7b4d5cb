// The item variables of a row of the ADO item record: the report threads' item rows and the
// designer's sample of a real item. Look-ups by ID use the calling thread's connection.
#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ItemReportNames.h"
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

// The Assets column (or joined name) of a member of the item record.
const char* ColumnOfMember(const char* member) {
    static const std::map<std::string, const char*> columns = [] {
        std::map<std::string, const char*> map;
        for (const AssetsColumnInfo& info : kItemsSetColumns)
            map[info.member] = info.name;
        return map;
    }();
    auto it = columns.find(member);
    return it == columns.end() ? "" : it->second;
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

// The values of the ADO item record's members; money and dates take the null flag of their
// column.
struct AdoMemberForms {
    auto TextOf(const char16_t* buffer, const char*) const {
        return [buffer] { return Text(T(buffer)); };
    }
    auto MoneyOf(std::int64_t value, const char* member) const {
        return
            [&row = row, value, column = ColumnOfMember(member)] { return Money(row.Money(column, value)); };
    }
    auto DateOf(double value, const char* member) const {
        return [&row = row, value, column = ColumnOfMember(member)] {
            return DateDigits(row.Date(column, value));
        };
    }
    template <typename Member> auto FlagOf(Member value, const char*) const {
        return [value] { return Boolean(value != 0); };
    }
    template <typename Member> auto CountOf(Member value, const char*) const {
        return [value] { return Count(value); };
    }

    const AdoItemRow& row;
};

} // namespace

void DefineItemVariablesAdo(int job, CADOItemsSet& item, const ReportFeedContext& context) {
    const ReportValues v(job, ValueKind::Variable);
    std::optional<CaptionNames> built;
    const CaptionNames& n = RowCaptionNames(context.names, built);
    const AdoItemRow row(item);
    CADODatabase* ado = context.ado;
    const wxString barcode = T(item.m_BarCode);
    const wxString assetNumber = T(item.m_AssetNum);
    const wxString serialNumber = T(item.m_SerialNumber);
    const long id = item.m_ID;

    // 1: the members of the names table.
    DefineItemMembers(v, n, ReportNameList::AdoRow, item, AdoMemberForms{row});

    // 2: barcodes.
    for (const BarcodeName& b : kItemBarcodeNames)
        if (UseIn(b.uses, ReportNameList::AdoRow) == 'F')
            v.IfWanted(b.name, [&] {
                return Typed(BarcodeContents(b, barcode, assetNumber, serialNumber, id),
                             BarcodeType(b.symbology));
            });

    // 3: record dates.
    v.IfWanted("Asset.InsuranceExpires", [&] {
        return DateWithType(row.Date("InsuranceExpire", item.m_InsuranceExpire), type::kDateText);
    });
    v.IfWanted("Asset.LastModified",
               [&] { return DateWithType(row.Date("LastModified", item.m_LastModified), type::kDateText); });
    v.IfWanted("Asset.Created",
               [&] { return DateWithType(row.Date("Created", item.m_Created), type::kDateText); });

    // 4: picture captions.
    const char16_t* captions[16] = {
        item.m_Image1Caption,  item.m_Image2Caption,  item.m_Image3Caption,  item.m_Image4Caption,
        item.m_Image5Caption,  item.m_Image6Caption,  item.m_Image7Caption,  item.m_Image8Caption,
        item.m_Image9Caption,  item.m_Image10Caption, item.m_Image11Caption, item.m_Image12Caption,
        item.m_Image13Caption, item.m_Image14Caption, item.m_Image15Caption, item.m_Image16Caption,
    };
    for (int i = 0; i < 16; ++i)
        v.IfWanted(wxString::Format("Asset.Image%dCaption", i + 1), [&] { return Text(T(captions[i])); });

    // 5: user-defined fields under their captions' names.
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

    // 6: comments and invoice. The ADO record holds no combined text of the user fields, so
    // "Asset.UserFieldsData" carries the comments as "Asset.Comments" does.
    const auto comments = [&] { return Text(SingleLineFeeds(T(item.m_Comments))); };
    v.IfWanted("Asset.UserFieldsData", comments);
    v.IfWanted("Asset.Comments", comments);
    v.IfWanted("Asset.InvoiceNum", [&] { return Text(wxString::Format("%d", item.m_InvoiceNum)); });

    // 7: the customer the item is assigned to.
    for (const NameAndColumn& field : kCustomerLookups)
        v.IfWanted(field.name, [&] {
            return Text(IsAssigned(item.m_AssignedToCustomer) && ado
                            ? ado_names::GetCustomerFieldTextADO(ado, item.m_AssignedToCustomer, field.column)
                            : wxString());
        });

    // 8: assignment, through this thread's connection.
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

    // 9: the vehicle the item is assigned to.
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

    // 10: the employee the item is assigned to.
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

    // 11: the serial number and the groups.
    v.IfWanted("Asset.SerialNum", [&] {
        return serialNumber.empty() ? Typed(kNullText, type::kEmptySerial) : Text(serialNumber);
    });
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

    // 12: the check-out date.
    v.IfWanted("Asset.CheckOutDate",
               [&] { return DateWithType(row.Date("CheckOutDate", item.m_CheckOutDate), type::kDateText); });

    // 13: pictures.
    v.IfWanted("Asset.Checkbox", [&] { return Typed(GetNotCheckedBitmapPath(), type::kPicture); });
    for (int i = 1; i <= 16; ++i)
        v.IfWanted(wxString::Format("Asset.Image%d", i),
                   [&] { return Typed(item.GetImagePath(i), type::kPicture); });
}

} // namespace feed
