// The item fields of a label or card project, defined by the label and card printers for each
// label right before it prints.
#include "data/datafile/ItemPictureNames.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/DaoItemValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ItemReportNames.h"

#include "records/items/ItemsSet.h"

#include <functional>
#include <optional>

namespace feed {

namespace {

// "Asset.Image1Caption" to "Asset.Image16Caption" and "Asset.Image1" to "Asset.Image16", by the
// picture's number, formed once rather than for every label.
struct PictureNames {
    PictureNames() {
        for (int i = 1; i <= 16; ++i) {
            caption[i] = wxString::Format("Asset.Image%dCaption", i);
            picture[i] = wxString::Format("Asset.Image%d", i);
        }
    }
    wxString caption[17], picture[17];
};

const PictureNames& Pictures() {
    static const PictureNames names;
    return names;
}

// The blocks of a label's questions (ReportValues::Block).
enum class LabelBlock { Members, UserFields, RecordTexts, Assignment, GroupsAndTests, NotebookFlags, Html };

// Asks the questions of a block (`ask`) as that block of the label's plan.
using InBlock = std::function<void(LabelBlock, const std::function<void()>& ask)>;

// The fields of the item's own record, the lookups it names, its groups and its own "Asset.Has"
// tests, in their blocks.
void DefineRecordFields(const ReportValues& f, const CaptionNames& n, CItemsSet& item, const DaoItemValues& values,
                        const InBlock& block) {
    const PictureNames& pictures = Pictures();
    const auto text = [](const wxString& member) { return [&member] { return Text(member); }; };
    const auto date = [](const COleDateTime& member) { return [&member] { return DateDigits(member); }; };
    const auto positiveDate = [](const COleDateTime& member) {
        return [&member] { return PositiveDateDigits(member); };
    };
    const long id = item.GetID();

    // The members of the names table, but the profit: it follows its percentage below.
    block(LabelBlock::Members, [&] {
        DefineItemMembers(f, n, ReportNameList::LabelRow, item, DaoMemberForms{});
    });

    // User fields.
    block(LabelBlock::UserFields, [&] {
        const auto userFields = UserFieldsOf(item);
        for (int i = 2; i < 100; ++i)
            f.IfWanted(n.userField[i], text(*userFields[i]));
        f.IfWanted(n.userCurrency[0], [&] { return MoneyZeroAsNull(item.m_UDCurr1); });
        f.IfWanted(n.userCurrency[1], [&] { return MoneyZeroAsNull(item.m_UDCurr2); });
        f.IfWanted(n.userBoolean[0], [&] { return Boolean(item.m_UDBool1 != 0); });
        f.IfWanted(n.userBoolean[1], [&] { return Boolean(item.m_UDBool2 != 0); });
        f.IfWanted(n.userBoolean[2], [&] { return Boolean(item.m_UDBool3 != 0); });
        f.IfWanted(n.userDate[0], date(item.m_UDDate1));
        f.IfWanted(n.userDate[1], date(item.m_UDDate2));
        f.IfWanted(n.userDate[2], date(item.m_UDDate3));
    });

    // Record dates and texts.
    block(LabelBlock::RecordTexts, [&] {
        f.IfWanted("Asset.InsuranceExpires", positiveDate(item.m_InsuranceExpire));
        f.IfWanted("Asset.ValuationDate", positiveDate(item.m_ValuationDate));
        f.IfWanted("Asset.LastModified", positiveDate(item.m_LastModified));
        f.IfWanted("Asset.Created", positiveDate(item.m_Created));
        f.IfWanted("Asset.UserFieldsData", [&] { return Text(SingleLineFeeds(item.GetUserFieldsText())); });
        f.IfWanted("Asset.Comments", [&] { return Text(SingleLineFeeds(item.m_Comments)); });
        f.IfWanted("Asset.InvoiceNum", [&] { return Text(wxString::Format("%ld", item.m_InvoiceNum)); });
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 9})
            f.IfWanted(pictures.caption[i], [&] { return Text(item.GetImageCaption(i)); });
        // Barcodes.
        for (const BarcodeName& b : kItemBarcodeNames)
            if (UseIn(b.uses, ReportNameList::LabelRow) == 'F')
                f.IfWanted(b.name, [&] {
                    return Typed(BarcodeContents(b, item.m_BarCode, item.m_AssetNum, item.m_SerialNumber, id),
                                 BarcodeType(b.symbology));
                });
    });

    // Assignment.
    block(LabelBlock::Assignment, [&] {
        f.IfWanted("Asset.AssignedTo", [&] {
            if (IsAssignedKey(item.m_AssignedToEmployee))
                return Text(values.EmployeeName());
            if (IsAssignedKey(item.m_AssignedToCustomer))
                return Text(values.CustomerName());
            return Text(item.m_PresentLocation);
        });
        f.IfWanted("Asset.AssignedToBeneficiary", [&] { return Text(values.EmployeeName()); });
        f.IfWanted("Asset.AssignedToCustomer", [&] { return Text(values.CustomerName()); });
        f.IfWanted("Asset.AssignedToCustomerEmail", [&] { return Text(values.CustomerField("Email")); });
        f.IfWanted("Asset.AssignedToCustomerPhone", [&] { return Text(values.CustomerField("Phone")); });

        // The vehicle and the employee the item is assigned to.
        DefineAssignedVehicleAndEmployee(f, item, values);
    });

    // Groups and the profit.
    block(LabelBlock::GroupsAndTests, [&] {
        f.IfWanted("Asset.Set1", [&] { return Text(values.SetName(item.m_SetId)); });
        f.IfWanted("Asset.Set2", [&] { return Text(values.SetName(item.m_SetId2)); });
        f.IfWanted("Asset.Set3", [&] { return Text(values.SetName(item.m_SetId3)); });
        // The percentage first: it recomputes the profit that "Asset.Profit" then shows.
        f.IfWanted("Asset.ProfitPct", [&] { return values.ProfitPercentage(); });
        f.IfWanted("Asset.Profit", [&] { return Money(item.m_Profit); });

        // The "Asset.Has" fields: the record's own tests, then the notebook flags.
        for (const ItemFlag& flag : kItemRowFlags)
            if (flag.check != ItemFlag::Check::Notebook && flag.check != ItemFlag::Check::Reminders &&
                flag.check != ItemFlag::Check::Completed)
                f.IfWanted(flag.name, [&] { return values.Flag(flag); });
    });
}

} // namespace

LabelPicturePaths::LabelPicturePaths(const wxString& picturesFolder) : m_shown(std::make_shared<Shown>()) {
    m_shown->folder = picturesFolder;
}

void LabelPicturePaths::DefineFor(const ReportValues& fields, long id) {
    m_shown->id.store(id, std::memory_order_relaxed);
    if (fields.Job() == m_definedOn)
        return;
    const PictureNames& pictures = Pictures();
    for (int i = 1; i <= 16; ++i)
        fields.DefineFormedField(pictures.picture[i], type::kPicture, [shown = m_shown, i] {
            return items::ItemPicturePath(shown->folder, shown->id.load(std::memory_order_relaxed), i);
        });
    m_definedOn = fields.Job();
}

void DefineItemLabelFields(int job, CItemsSet& item, const ReportFeedContext& context) {
    const ReportValues f(job, ValueKind::Field, context.itemPlan, context.reads);
    std::optional<CaptionNames> built;
    const CaptionNames& n = RowCaptionNames(context.names, built);
    const DaoItemValues values(item, context);
    // Every question of a block asks a name of the code or of the captions: with the run's
    // captions, the same names on every label, so a print's plan passes over the blocks it wants
    // nothing of.
    const InBlock block = [&](LabelBlock which, const std::function<void()>& ask) {
        if (context.names)
            f.Block(static_cast<size_t>(which), ask);
        else
            ask();
    };

    DefineRecordFields(f, n, item, values, block);
    const ReportValues variables(job, ValueKind::Variable, nullptr, context.reads);
    variables.IfWanted("Asset.GetNumImages", [&] { return values.ImageFileCount(); });
    f.IfWanted("Asset.GetNumImages", [&] { return values.ImageFileCount(); });
    block(LabelBlock::NotebookFlags, [&] {
        for (const ItemFlag& flag : kItemLabelNotebookFlags)
            f.IfWanted(flag.name, [&] { return values.Flag(flag); });
        f.IfWanted("Asset.Checkbox", [&] { return Typed(GetNotCheckedBitmapPath(), type::kPicture); });
    });

    // Pictures: the sixteen paths go to every label without a question.
    if (context.picturePaths) {
        context.picturePaths->DefineFor(f, item.GetID());
    } else {
        for (int i = 1; i <= 16; ++i)
            f.Define(Pictures().picture[i], Typed(item.GetImagePath(i), type::kPicture));
    }

    // HTML.
    block(LabelBlock::Html, [&] { DefineItemHtmlSections(f, values); });
}

} // namespace feed
