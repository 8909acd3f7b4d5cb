#pragma once
// The item's report names of ItemReportNames.inc: which lists name each one, under which name,
// with which type and sample. The data model and the label designer declare them from here;
// the row definers give the members' values through DefineItemMember.
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemTexts.h"

#include <cstdint>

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

// Defines the members' values of the table for one list of rows. `forms` makes the value of a
// member by its form: TextOf, MoneyOf, DateOf, FlagOf and CountOf, each given the member and its
// name in the table.
template <typename Row, typename Forms>
void DefineItemMembers(const ReportValues& v, const CaptionNames& n, ReportNameList list, const Row& item,
                       const Forms& forms) {
#define ITEM_COMPUTED(name, form, caption, uses, modelSample, labelSample)
#define ITEM_MEMBER(name, member, form, caption, uses, modelSample, labelSample)                             \
    DefineItemMember(v, n, UseIn(uses, list), name, ItemNameCaption::caption,                                \
                     forms.form##Of(item.m_##member, #member));
#define ITEM_BARCODE(name, symbology, contents, uses, sample)
#include "domain/reports/feed/ItemReportNames.inc"
#undef ITEM_BARCODE
#undef ITEM_MEMBER
#undef ITEM_COMPUTED
}

} // namespace feed
