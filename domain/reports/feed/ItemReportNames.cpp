/*
 * Declares the report names of items and related records on a report job, as variables for the
 * data model and as fields for any other list. The lines of the item table are checked while
 * compiling, then expanded into an array that is walked once per declaration run. For each line,
 * the letter of the requested list decides whether its fixed name, its caption's name or both are
 * declared, with a type taken from the line's form. The barcode names follow from their own table,
 * and the record names are expanded straight into calls.
 */
#include "domain/reports/feed/ItemReportNames.h"

#include "domain/reports/feed/ItemFeed.h"

#include "platform/reportlib/ReportJobCalls.h"

using namespace reportlib;

namespace feed {

// Recognised by its address, not its text: a table line must name this array to get today's date,
// and a separate "today" literal would not count as the marker.
const char kTodaySample[] = "today";

namespace {

// One line of the table as the declarations read it.
struct ItemName {
    const char* name;
    ItemNameForm form;
    ItemNameCaption caption;
    const char* uses;
    const char* modelSample;
    const char* labelSample;
};

// The letters of a table line: five of them; the designers' letters are F, C, B or -; a name
// that follows no caption has no C or B; a computed name has no row letter but * and -.
constexpr bool IsValidUses(const char* uses, bool computed, bool hasCaption) {
    // Positions 0 and 1 are the designers' letters, 2 to 4 the rows'. "BF*-*" passes for a
    // computed name with a caption; without one it fails at the B. A text that is too short fails
    // at its terminator, before anything behind it is read.
    for (int i = 0; i < 5; ++i) {
        const char c = uses[i];
        const bool row = i >= static_cast<int>(ReportNameList::DaoRow);
        if (c != 'F' && c != 'C' && c != 'B' && c != '-' && !(row && c == '*'))
            return false;
        if ((c == 'C' || c == 'B') && !hasCaption)
            return false;
        if (computed && row && c != '*' && c != '-')
            return false;
    }
    return uses[5] == 0;
}
// Each table line becomes its own compile-time check, with the name as the message, so a malformed
// line stops the build.
#define ITEM_MEMBER(name, member, form, caption, uses, modelSample, labelSample)                             \
    static_assert(IsValidUses(uses, false, ItemNameCaption::caption != ItemNameCaption::None), name);
#define ITEM_COMPUTED(name, form, caption, uses, modelSample, labelSample)                                   \
    static_assert(IsValidUses(uses, true, ItemNameCaption::caption != ItemNameCaption::None), name);
// Barcodes have no caption, so a C or B in their letters is refused; the loops over them need to
// test for F only.
#define ITEM_BARCODE(name, symbology, contents, uses, sample)                                                \
    static_assert(IsValidUses(uses, false, false), name);
#include "domain/reports/feed/ItemReportNames.inc"
#undef ITEM_BARCODE
#undef ITEM_COMPUTED
#undef ITEM_MEMBER

// Barcode lines expand to nothing here because their type comes from a symbology rather than a
// form. The sample pointers are kept as written, which the comparison with kTodaySample depends
// on.
const ItemName kItemNames[] = {
#define ITEM_MEMBER(name, member, form, caption, uses, modelSample, labelSample)                             \
    {name, ItemNameForm::form, ItemNameCaption::caption, uses, modelSample, labelSample},
#define ITEM_COMPUTED(name, form, caption, uses, modelSample, labelSample)                                   \
    {name, ItemNameForm::form, ItemNameCaption::caption, uses, modelSample, labelSample},
#define ITEM_BARCODE(name, symbology, contents, uses, sample)
#include "domain/reports/feed/ItemReportNames.inc"
#undef ITEM_BARCODE
#undef ITEM_COMPUTED
#undef ITEM_MEMBER
};

// A variable of the data model or a field of the label designer.
void Declare(int job, ReportNameList list, const wxString& name, const wxString& sample,
             std::uint32_t typeCode) {
    const bool variable = list == ReportNameList::DataModel;
    // Code 0 stands for "no type" and selects the untyped calls.
    if (typeCode == 0)
        variable ? ReportJobPutVariable(job, name, sample) : ReportJobPutField(job, name, sample);
    else if (variable)
        ReportJobPutTypedVariable(job, name, sample, typeCode, 0);
    else
        ReportJobPutTypedField(job, name, sample, typeCode, 0);
}

} // namespace

// Text ends at 0, the value Declare takes as untyped. A new form without a case here would be
// declared untyped as well.
std::uint32_t DeclaredType(ItemNameForm form) {
    switch (form) {
    case ItemNameForm::Money:
    case ItemNameForm::Number:
        return type::kNumber;
    case ItemNameForm::Date:
        return type::kDate;
    case ItemNameForm::Flag:
        return type::kBoolean;
    case ItemNameForm::Count:
        return type::kCount;
    case ItemNameForm::Html:
        return type::kHtml;
    case ItemNameForm::Picture:
        return type::kPicture;
    case ItemNameForm::Text:
        break;
    }
    return 0;
}

// The result refers into the given names or to a static text, so the names must outlive its use. A
// line without a caption gets the empty text.
const wxString& CaptionNameOf(const CaptionNames& n, ItemNameCaption caption, bool declaring) {
    static const wxString none;
    switch (caption) {
    case ItemNameCaption::Location:
        return n.location;
    case ItemNameCaption::Room:
        return n.room;
    case ItemNameCaption::Company:
        return n.company;
    case ItemNameCaption::Section:
        return n.section;
    case ItemNameCaption::Status:
        return n.status;
    case ItemNameCaption::Year:
        return n.year;
    case ItemNameCaption::MadeOf:
        return n.madeOf;
    case ItemNameCaption::Tax1:
        return n.tax1;
    case ItemNameCaption::Tax2:
        return n.tax2;
    case ItemNameCaption::Color:
        return n.color;
    case ItemNameCaption::NumberMade:
        return n.numberMade;
    case ItemNameCaption::Shape:
        return n.shape;
    case ItemNameCaption::Size:
        return n.size;
    case ItemNameCaption::Warranty: {
        static const wxString fixed = "Asset.WarrantyExpire";
        return declaring && n.warrantyCaptionEmpty ? fixed : n.warranty;
    }
    case ItemNameCaption::UserField1:
        return n.userField[0];
    case ItemNameCaption::UserField2:
        return n.userField[1];
    case ItemNameCaption::None:
        break;
    }
    return none;
}

void DeclareItemNames(int job, ReportNameList list, const CaptionNames& n, const wxString& today) {
    const bool model = list == ReportNameList::DataModel;
    for (const ItemName& line : kItemNames) {
        const char use = UseIn(line.uses, list);
        const char* sampleText = model ? line.modelSample : line.labelSample;
        // This compares pointers, not characters; any other sample is passed on as it stands.
        const wxString sample = sampleText == kTodaySample ? today : wxString(sampleText);
        const std::uint32_t typeCode = DeclaredType(line.form);
        const wxString fixed = line.name;
        if (use == 'F' || use == 'B')
            Declare(job, list, fixed, sample, typeCode);
        // For B the caption's name is added only when it differs from the fixed one: two equal
        // names give one declaration, two different names give two. PairedNames applies the same
        // rule when the rows define their values.
        if (use == 'C' || (use == 'B' && CaptionNameOf(n, line.caption, true) != fixed))
            Declare(job, list, CaptionNameOf(n, line.caption, true), sample, typeCode);
    }
    for (const BarcodeName& b : kItemBarcodeNames)
        if (UseIn(b.uses, list) == 'F')
            Declare(job, list, b.name, b.sample, BarcodeType(b.symbology));
}

void DeclareRecordNames(int job, ReportNameList list) {
    const bool model = list == ReportNameList::DataModel;
// The macro bodies use this function's job, list and model, so those names must stay in step with
// them.
#define RECORD_NAME(name, form, modelSample, labelSample)                                                    \
    Declare(job, list, name, model ? modelSample : labelSample, DeclaredType(ItemNameForm::form));
// A table "Vehicle" with count 2 would declare "Vehicle.Image1" and "Vehicle.Image2", each with an
// empty sample.
#define RECORD_PICTURES(table, count)                                                                        \
    for (int i = 1; i <= count; ++i)                                                                         \
        Declare(job, list, wxString::Format("%s.Image%d", table, i), {}, type::kPicture);
#include "domain/reports/feed/RecordReportNames.inc"
#undef RECORD_PICTURES
#undef RECORD_NAME
}

} // namespace feed
