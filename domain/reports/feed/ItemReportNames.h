#pragma once
// The item's report names of ItemReportNames.inc: which lists name each one, under which name,
// with which type and sample. The data model and the label designer declare them from here;
// the row definers give the members' values through DefineItemMember.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemTexts.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace feed {

enum class ItemNameForm { Text, Money, Date, Flag, Count, Number, Html, Picture };

enum class ItemNameCaption {
    None,
    Location,
    Room,
    Company,
    Section,
    Status,
    Year,
    MadeOf,
    Tax1,
    Tax2,
    Color,
    NumberMade,
    Shape,
    Size,
    Warranty,
    UserField1,
    UserField2,
};

// The lists of report names, in the order of the letters of an item table line's uses.
enum class ReportNameList { DataModel, LabelDesign, DaoRow, AdoRow, LabelRow };

// A sample of the table that stands for today's date.
extern const char kTodaySample[];

// The type a name of the form is declared with.
std::uint32_t DeclaredType(ItemNameForm form);

// The caption's name of a table line. For the declarations the warranty date is
// "Asset.WarrantyExpire" while the user gave it no caption; the rows use the caption's name
// as CaptionNames holds it.
const wxString& CaptionNameOf(const CaptionNames& names, ItemNameCaption caption, bool declaring = false);

// The letter of a list in a table line's uses.
constexpr char UseIn(const char* uses, ReportNameList list) {
    return uses[static_cast<int>(list)];
}

// Declares the item names of the data model (as variables) or of the label designer (as
// fields) on the job, the barcode names last.
void DeclareItemNames(int job, ReportNameList list, const CaptionNames& names, const wxString& today);

// Declares the names of vehicles, locations and categories of RecordReportNames.inc that the
// data model and the label designer share.
void DeclareRecordNames(int job, ReportNameList list);

// Defines a member's value under the names its letter gives (F, C, B); nothing for the other
// letters.
template <typename Compute>
void DefineItemMember(const ReportValues& v, const CaptionNames& names, char use, const char* fixed,
                      ItemNameCaption caption, Compute&& compute) {
    switch (use) {
    case 'F':
        v.IfWanted(fixed, compute);
        break;
    case 'C':
        v.IfWanted(CaptionNameOf(names, caption), compute);
        break;
    case 'B':
        PairedNames(v, fixed, CaptionNameOf(names, caption), compute);
        break;
    default:
        break;
    }
}

// The members that define values, in runs of a few as blocks of the row's plan from block `first`
// on (ReportValues::StartBlock), or all asked when there is no first block.
class MemberBlocks {
public:
    MemberBlocks(const ReportValues& v, std::optional<size_t> first) : v_(v), first_(first) {}
    ~MemberBlocks() { End(); }
    // Whether the next member with that letter asks its questions.
    bool Asks(char use) {
        if (!first_)
            return true;
        if (use != 'F' && use != 'C' && use != 'B')
            return false; // it asks nothing
        if (asked_++ % kMembersInABlock == 0) {
            End();
            block_ = *first_ + blocks_++;
            passing_ = v_.StartBlock(block_);
            open_ = !passing_;
        }
        return !passing_;
    }

private:
    static constexpr size_t kMembersInABlock = 8;
    void End() {
        if (open_)
            v_.EndBlock(block_);
        open_ = false;
    }
    const ReportValues& v_;
    std::optional<size_t> first_;
    size_t asked_ = 0, blocks_ = 0, block_ = 0;
    bool passing_ = false, open_ = false;
};

// Defines the members' values of the table for one list of rows. `forms` makes the value of a
// member by its form: TextOf, MoneyOf, DateOf, FlagOf and CountOf, each given the member and its
// name in the table. With `firstBlock` the members are asked in blocks of the plan from that
// block on: only where the caption names are the same on every row.
template <typename Row, typename Forms>
void DefineItemMembers(const ReportValues& v, const CaptionNames& n, ReportNameList list, const Row& item,
                       const Forms& forms, std::optional<size_t> firstBlock = std::nullopt) {
    MemberBlocks blocks(v, firstBlock);
#define ITEM_COMPUTED(name, form, caption, uses, modelSample, labelSample)
#define ITEM_MEMBER(name, member, form, caption, uses, modelSample, labelSample)                             \
    if (blocks.Asks(UseIn(uses, list)))                                                                      \
        DefineItemMember(v, n, UseIn(uses, list), name, ItemNameCaption::caption,                            \
                         forms.form##Of(item.m_##member, #member));
#define ITEM_BARCODE(name, symbology, contents, uses, sample)
#include "domain/reports/feed/ItemReportNames.inc"
#undef ITEM_BARCODE
#undef ITEM_MEMBER
#undef ITEM_COMPUTED
}

} // namespace feed
