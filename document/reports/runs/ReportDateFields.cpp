/*
 * Keeps the fixed tables of date columns and report titles behind the parameter dialogs, and works
 * out the dates and project names their choices lead to. The column tables are function-local
 * statics holding caption ids, and the entry functions pair each caption, looked up at every call,
 * with a pointer into those tables. The remaining functions are pure rules on their arguments,
 * apart from the type query on the database and the string table lookups.
 */
#include "document/reports/runs/ReportDateFields.h"

#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

namespace report_dates {

namespace {
// The captions of the user date fields 1 and 2.
constexpr long kUserDate1Caption = 914, kUserDate2Caption = 62;
} // namespace

const std::vector<ReportDateField>& AssetReportDateFields() {
    // The order matters: AssetDateFieldEntries takes indexes 0 to 5 as the fixed fields and 6 and
    // 7 as the user date fields, so a new column here means changing those numbers too.
    static const std::vector<ReportDateField> fields = {
        {683, "[Date Sold]"},      {2318, "[WarrantyExpire]"}, {319, "[LeaseBegin]"},
        {320, "[LeaseEnd]"},       {321, "[ValuationDate]"},   {322, "[InsuranceExpire]"},
        {kNoCaption, "[UDDate1]"}, {kNoCaption, "[UDDate2]"},
    };
    return fields;
}

const std::vector<ReportDateField>& NotebookReportDateFields() {
    static const std::vector<ReportDateField> fields = {
        {692, "[ItemDate]"}, {325, "[DueDate]"}, {326, "[CompletionDate]"}, {327, "[InvoiceDate]"}};
    return fields;
}

const ReportDateField& HistoryDateField() {
    static const ReportDateField field{692, "[ItemDate]"};
    return field;
}

const ReportDateField& AuditDueDateField() {
    static const ReportDateField field{323, "[LastAudited]"};
    return field;
}

wxString CaptionOf(const ReportDateField& field) {
    // kNoCaption is tested first, so that id never reaches the string table.
    return field.captionId == kNoCaption ? wxString() : LoadStringResource(unsigned(field.captionId));
}

std::vector<DateFieldEntry> AssetDateFieldEntries(CDataFileApp& app) {
    const std::vector<ReportDateField>& fields = AssetReportDateFields();
    std::vector<DateFieldEntry> entries;
    // The entries point into the static table, not into a copy, so they stay valid after this
    // function returns.
    for (size_t i = 0; i < 6; ++i)
        entries.push_back({CaptionOf(fields[i]), &fields[i]});
    // A user date field is offered only under a caption the user gave it.
    const long userCaptions[] = {kUserDate1Caption, kUserDate2Caption};
    for (size_t i = 0; i < 2; ++i) {
        wxString caption;
        app.GetFieldCaption(caption, userCaptions[i], true);
        // An empty caption drops the field, and the offset keeps caption and column paired: with
        // only the second caption set, the list ends with fields[7], "[UDDate2]".
        if (!caption.empty())
            entries.push_back({caption, &fields[6 + i]});
    }
    return entries;
}

std::vector<DateFieldEntry> NotebookDateFieldEntries(int kind) {
    // These are the kinds for which ChoiceForNotebookType asks to select the first field; here
    // that is also the only one.
    if (kind == 3 || kind == 4 || kind == 6)
        return {{CaptionOf(HistoryDateField()), &HistoryDateField()}};
    std::vector<DateFieldEntry> entries;
    for (const ReportDateField& field : NotebookReportDateFields())
        entries.push_back({CaptionOf(field), &field});
    return entries;
}

// Appends to `types` without clearing it, so a caller that fills the list again must empty it
// first.
bool NotebookTypes(CDaoDatabase* database, std::vector<wxString>& types) {
    const bool done = db::RunReported([&] {
        CDaoRecordset rs(database);
        rs.Open(dbOpenSnapshot, "SELECT DISTINCT [Type] FROM [NotebookItems];", dbForwardOnly | dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const COleVariant value = rs.GetFieldValue(0);
            // DISTINCT still returns a row for null and one for empty text; both become empty here
            // and are skipped.
            const wxString text = value.IsNullOrEmpty() ? wxString() : DaoVariantToText(value);
            if (!text.empty())
                types.push_back(text);
        }
        rs.Close();
    });
    // Added after the query, so it comes last, and its presence shows that the types were read to
    // the end.
    if (done)
        types.push_back("Any Type");
    return done;
}

std::vector<ReportEntry> AssetReportEntries() {
    const std::pair<unsigned, const char*> reports[] = {
        {38, "AssetList.lst"},
        {57682, "AssetsByCategory.lst"},
        {1719, "AssetsByVendor.lst"},
        {39, "AssetsAlbumPage.lst"},
        {40, "InsuranceReport.lst"},
        {41, "AssetsByBeneficiary.lst"},
        {42, "AssetsByManufacturer.lst"},
        {61123, "AssetsByLocation.lst"},
        {61124, "AssetsByLocationAndCategory.lst"},
        {61125, "AssetWarrantyInfo.lst"},
        {61126, "AssetLeasingInfo.lst"},
        {61128, "AssetsByLocationAndRoom.lst"},
    };
    std::vector<ReportEntry> entries;
    for (const auto& [title, project] : reports)
        entries.emplace_back(LoadStringResource(title), project);
    return entries;
}

// The titles are literals that must stay equal to the report titles in ChoiceForNotebookType,
// which selects one of these entries by its title.
std::vector<ReportEntry> HistoryReportEntries() {
    return {
        {"Asset Movements", "AssetMovement.lst"},     {"Asset Expenses", "Expenses.lst"},
        {"Asset Maintenance", "Maintenance.lst"},     {"Assignment Changes", "AssetAssignmentChanges.lst"},
        {"Status Changes", "AssetStatusChanges.lst"}, {"Asset Notebook", "AssetListWithNotebookItems.lst"}};
}

std::vector<ReportEntry> AuditReportEntries() {
    return {{"Audit Checklist", "AuditChecklist.lst"}};
}

// For example, "Expenses.lst" with "[DueDate]" gives "ExpensesDueDate.lst".
wxString HistoryProjectName(const wxString& project, const ReportDateField& field) {
    if (field.column == "[ItemDate]")
        return project;
    wxString column = field.column;
    column.Replace("[", "");
    column.Replace("]", "");
    wxString base = project;
    // The ending is matched in any case, and the result always gets a lower-case one. A project
    // without it simply has the column name and ".lst" appended.
    if (base.Lower().EndsWith(".lst"))
        base.Truncate(base.length() - 4);
    return base + column + ".lst";
}

namespace {
// `month` runs from 1 to 12 and is used as an index unchecked. Century years are leap years only
// when divisible by 400: February has 29 days in 2000 but 28 in 1900.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
} // namespace

void ApplyRangeButton(int button, COleDateTime& start, COleDateTime& end) {
    switch (button) {
    case kShowAll:
        start = COleDateTime(1899, 12, 31, 0, 0, 0);
        end = COleDateTime(2100, 12, 31, 0, 0, 0);
        break;
    case kThisYear:
        // Only the start moves: 2023-05-10 to 2024-02-01 becomes 2023-01-01 to 2024-02-01.
        start = COleDateTime(start.GetYear(), 1, 1, 0, 0, 0);
        break;
    case kThisMonth: {
        const int year = start.GetYear(), month = start.GetMonth();
        start = COleDateTime(year, month, 1, 0, 0, 0);
        // The previous end is ignored; a start of 2024-02-15 gives 2024-02-01 to 2024-02-29,
        // whatever the end was.
        end = COleDateTime(year, month, DaysInMonth(year, month), 0, 0, 0);
        break;
    }
    // kBetweenDates lands here and keeps both dates.
    default:
        break;
    }
}

NotebookTypeChoice ChoiceForNotebookType(const wxString& type) {
    // The first type that equals the text, in this order.
    const struct {
        unsigned typeString;
        const char* report;
        int kind;
        bool selectFirst;
    } kTypes[] = {
        {515, "Assignment Changes", 6, true}, {36, "Asset Movements", 3, true},
        {35, "Status Changes", 4, true},      {615, "Asset Expenses", 1, false},
        {901, "Asset Maintenance", 2, false},
    };
    // The type is compared with the string table's text, while the title returned is a fixed
    // literal. A type that matches none of the five gets the general notebook report.
    for (const auto& t : kTypes)
        if (type == LoadStringResource(t.typeString))
            return {t.report, t.kind, t.selectFirst};
    return {"Asset Notebook", 5, false};
}

COleDateTime AuditDueCutOff(const COleDateTime& opened, bool byYears, int years, int days) {
    // Subtracting from the day number keeps the time of day: 2024-03-10 15:00 less 30 days is
    // 2024-02-09 15:00. The branch by years returns midnight instead.
    if (!byYears)
        return COleDateTime(double(opened) - days);
    // With 2024-02-29 opened, one year back gives 2023-02-28 and four years back 2020-02-29.
    const int year = opened.GetYear() - years, month = opened.GetMonth();
    // The same day and month that many years back; a 29 February lands on the 28th.
    const int day = std::min(opened.GetDay(), DaysInMonth(year, month));
    return COleDateTime(year, month, day, 0, 0, 0);
}

} // namespace report_dates
