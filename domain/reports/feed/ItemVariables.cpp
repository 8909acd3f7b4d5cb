// The item variables of a DAO item row of a list project: the table lines of "Asset" in the
// list runs and the inline item printers.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/DaoItemValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ItemReportNames.h"
#include "domain/reports/feed/LookupColumns.h"

#include "records/items/ItemsSet.h"

#include <array>
#include <optional>

namespace feed {

namespace {

// The numbered picture names (captions, vehicle pictures, item pictures), formed once: every
// printed row asks for them.
enum NumberedKind { kCaption, kVehiclePicture, kItemPicture };
using NumberedNameTable = std::array<std::array<wxString, 17>, 3>;
const NumberedNameTable& NumberedNames() {
    static const NumberedNameTable names = [] {
        NumberedNameTable all;
        const char* const patterns[] = {"Asset.Image%dCaption", "Vehicle.Image%d", "Asset.Image%d"};
        for (int k = 0; k < 3; ++k)
            for (int n = 1; n <= 16; ++n)
                all[k][n] = wxString::Format(patterns[k], n);
        return all;
    }();
    return names;
}

// The blocks of a row's questions (ReportValues::Block), in the order a row asks them.
enum class RowBlock {
    Barcodes,
    DatesAndCaptions,
    UserFieldsAndFlags,
    DepreciationAndTexts,
    Assignment,
    VehicleAndEmployee,
    Groups,
    Pictures,
    Html,
    FirstMembers // the blocks of the members' questions (MemberBlocks) from here on
};

} // namespace

void DefineItemVariables(int job, CItemsSet& item, const ReportFeedContext& context) {
    // The values name the members of the row they read, for a caller that reads only those of
    // its next rows (context.reads); a value that names none needs the whole row. The ID is
    // read with every row.
    const ReportValues v(job, ValueKind::Variable, context.itemPlan, context.reads);
    std::optional<CaptionNames> built;
    const CaptionNames& n = RowCaptionNames(context.names, built);
    const DaoItemValues values(item, context);
    const auto text = [](const wxString& member) {
        return Reading([&member] { return Text(member); }, member);
    };
    const auto digits = [](const COleDateTime& member) {
        return Reading([&member] { return DateDigits(member); }, member);
    };
    const auto flag = [](const int& member) {
        return Reading([&member] { return Boolean(member != 0); }, member);
    };
    const long id = item.GetID();
    const NumberedNameTable& numbered = NumberedNames();
    // Every question of a block asks a name of the code or of the captions: with the run's
    // captions, the same names on every row, so a print's plan passes over the blocks it wants
    // nothing of.
    const auto block = [&](RowBlock which, const auto& ask) {
        if (context.names)
            v.Block(static_cast<size_t>(which), ask);
        else
            ask();
    };

    // 1: the members of the names table; the profit before its percentage recomputes it.
    std::optional<size_t> memberBlocks;
    if (context.names)
        memberBlocks = static_cast<size_t>(RowBlock::FirstMembers);
    DefineItemMembers(v, n, ReportNameList::DaoRow, item, DaoMemberForms{}, memberBlocks);

    // 2: barcodes.
    block(RowBlock::Barcodes, [&] {
        for (const BarcodeName& b : kItemBarcodeNames)
            if (UseIn(b.uses, ReportNameList::DaoRow) == 'F')
                v.IfWanted(b.name, Reading(
                                       [&] {
                                           return Typed(BarcodeContents(b, item.m_BarCode, item.m_AssetNum,
                                                                        item.m_SerialNumber, id),
                                                        BarcodeType(b.symbology));
                                       },
                                       item.m_BarCode, item.m_AssetNum, item.m_SerialNumber));
    });

    // 3: record dates, picture captions.
    block(RowBlock::DatesAndCaptions, [&] {
        v.IfWanted(
            "Asset.InsuranceExpires",
            Reading([&] { return PositiveLocalDate(item.m_InsuranceExpire); }, item.m_InsuranceExpire));
        v.IfWanted("Asset.ValuationDate",
                   Reading([&] { return PositiveDateDigits(item.m_ValuationDate); }, item.m_ValuationDate));
        v.IfWanted("Asset.LastModified",
                   Reading([&] { return PositiveLocalDate(item.m_LastModified); }, item.m_LastModified));
        v.IfWanted("Asset.Created",
                   Reading([&] { return PositiveLocalDate(item.m_Created); }, item.m_Created));
        for (int i = 1; i <= 16; ++i)
            v.IfWanted(numbered[kCaption][i], [&] { return Text(item.GetImageCaption(i)); });
    });

    // 4-8: user fields, the flags and the user dates.
    block(RowBlock::UserFieldsAndFlags, [&] {
        const auto userFields = UserFieldsOf(item);
        for (int i = 2; i < 100; ++i)
            v.IfWanted(n.userField[i], text(*userFields[i]));
        v.IfWanted(n.userCurrency[0],
                   Reading([&] { return MoneyZeroAsNull(item.m_UDCurr1); }, item.m_UDCurr1));
        v.IfWanted(n.userCurrency[1],
                   Reading([&] { return MoneyZeroAsNull(item.m_UDCurr2); }, item.m_UDCurr2));
        v.IfWanted(n.userBoolean[0], flag(item.m_UDBool1));
        v.IfWanted(n.userBoolean[1], flag(item.m_UDBool2));
        v.IfWanted("Asset.GetNumImages", [&] { return values.ImageFileCount(); });
        for (const ItemFlag& itemFlag : kItemRowFlags)
            v.IfWanted(itemFlag.name, [&] { return values.Flag(itemFlag); });
        v.IfWanted(n.userBoolean[2], flag(item.m_UDBool3));
        v.IfWanted(n.userDate[0], digits(item.m_UDDate1));
        v.IfWanted(n.userDate[1], digits(item.m_UDDate2));
        v.IfWanted(n.userDate[2], digits(item.m_UDDate3));
    });

    // 9: depreciation of the last depreciation report's period.
    block(RowBlock::DepreciationAndTexts, [&] {
        using D = DaoItemValues::Depreciation;
        v.IfWanted("Asset.DepCarryingValue", [&] { return values.DepreciationAmount(D::CarryingValue); });
        v.IfWanted("Asset.DepCurrentDepreciation", [&] { return values.DepreciationAmount(D::Current); });
        v.IfWanted("Asset.DepAccumulatedDepreciation",
                   [&] { return values.DepreciationAmount(D::Accumulated); });

        // 10: texts.
        v.IfWanted("Asset.UserFieldsData", [&] { return Text(SingleLineFeeds(item.GetUserFieldsText())); });
        v.IfWanted("Asset.Comments",
                   Reading([&] { return Text(SingleLineFeeds(item.m_Comments)); }, item.m_Comments));
        v.IfWanted(
            "Asset.InvoiceNum",
            Reading([&] { return Text(wxString::Format("%ld", item.m_InvoiceNum)); }, item.m_InvoiceNum));

        // 11: the customer the item is assigned to.
        for (const NameAndColumn& field : kCustomerLookups)
            v.IfWanted(field.name, Reading([&] { return Text(values.CustomerField(field.column)); },
                                           item.m_AssignedToCustomer));
    });

    // 12: assignment.
    block(RowBlock::Assignment, [&] {
        v.IfWanted("Asset.AssignedTo", [&] { return Text(values.AssignedTo()); });
        v.IfWanted("Asset.AssignedToBeneficiary",
                   Reading([&] { return Text(values.EmployeeName()); }, item.m_AssignedToEmployee));
    });

    // 13-14: the vehicle and the employee the item is assigned to.
    block(RowBlock::VehicleAndEmployee, [&] {
        for (int i = 1; i <= 16; ++i)
            v.IfWanted(numbered[kVehiclePicture][i],
                       Reading([&] { return Typed(item.GetImagePath(i), type::kPicture); }, item.m_ID));
        DefineAssignedVehicleAndEmployee(v, item, values);
    });

    // 15: groups, the profit's percentage, and the check-out date as local text.
    block(RowBlock::Groups, [&] {
        const auto set = [&](const long& member) {
            return Reading([&values, &member] { return Text(values.SetName(member)); }, member);
        };
        v.IfWanted("Asset.Set1", set(item.m_SetId));
        v.IfWanted("Asset.Set2", set(item.m_SetId2));
        v.IfWanted("Asset.Set3", set(item.m_SetId3));
        v.IfWanted("Asset.ProfitPct", [&] { return values.ProfitPercentage(); });
        v.IfWanted("Asset.CheckOutDate", Reading(
                                             [&] {
                                                 const wxString local = item.m_CheckOutDate.Format(0ul);
                                                 return Typed(local.empty() ? kNullText : local,
                                                              type::kDateText);
                                             },
                                             item.m_CheckOutDate));
    });

    // 17: pictures.
    block(RowBlock::Pictures, [&] {
        v.IfWanted("Asset.Checkbox",
                   Reading([] { return Typed(GetNotCheckedBitmapPath(), type::kPicture); }));
        // A picture's path is made of the folder and the ID.
        for (int i = 1; i <= 16; ++i)
            v.IfWanted(numbered[kItemPicture][i],
                       Reading([&] { return Typed(item.GetImagePath(i), type::kPicture); }, item.m_ID));
    });

    // 18: HTML sections.
    block(RowBlock::Html, [&] { DefineItemHtmlSections(v, values); });
}

} // namespace feed
