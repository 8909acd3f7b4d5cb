/*
 * Builds the SELECT statement for the query dialog's rows of field, operator and value. The field
 * table gives each column a value kind, and that kind decides how BuildCondition checks the value
 * and which delimiters it puts around it. BuildQuerySQL joins the accepted conditions according to
 * the match mode and adds the test that leaves out deleted items. Rows that are incomplete or fail
 * their check are skipped without a message.
 */
#include "domain/search/QueryBuilder.h"

#include "data/datafile/DataFileApp.h"
#include "platform/ui/StringTable.h"

#include <wx/datetime.h>
#include <wx/log.h>

namespace search {

namespace {

using K = QueryValueKind;
// Marks a row that has no string-table caption and takes its name from the application's field
// captions.
constexpr unsigned kNone = QueryFieldDesc::kNoString;

// The value kind must fit the column's type in the database, since it decides between quotes, date
// signs and a bare number in the SQL.
std::vector<QueryFieldDesc> MakeQueryFields() {
    std::vector<QueryFieldDesc> f = {
        {374, 0, false, "[Quantity]", K::Number},
        {368, 0, false, "[Assets].[Comments]", K::Text},
        {369, 0, false, "[Dealers].[DealerName]", K::Text},
        {370, 0, false, "[Customers].[CustomerName]", K::Text},
        {375, 0, false, "[Profit]", K::Currency},
        {376, 0, false, "[Sold For]", K::Currency},
        {377, 0, false, "[Current Value]", K::Currency},
        {378, 0, false, "[Amount Paid]", K::Currency},
        {379, 0, false, "[Date Purchased]", K::Date},
        {683, 0, false, "[Date Sold]", K::Date},
        {kNone, 729, false, "[Assets].[UD1]", K::Text},
        {kNone, 730, false, "[Assets].[UD2]", K::Text},
        {kNone, 728, false, "[YearMade]", K::Text},
        {kNone, 725, false, "[MadeOf]", K::Text},
        {kNone, 724, false, "[Color]", K::Text},
        {371, 0, false, "[InsurerName]", K::Text},
        {kNone, 723, false, "[Manufacturers].[CompanyName]", K::Text},
        {kNone, 708, false, "[NumberMade]", K::Text},
        {403, 0, false, "[Invoice]", K::Text},
        {kNone, 706, false, "[WarrantyExpire]", K::Date},
        {373, 0, false, "[WarrantyType]", K::Text},
        {kNone, 726, false, "[Size]", K::Text},
        {358, 0, false, "[ModelNum]", K::Text},
        {351, 0, false, "[BrandName]", K::Text},
        {349, 0, false, "[DescriptiveName]", K::Text},
        {350, 0, false, "[Condition]", K::Text},
        {382, 0, false, "[ReplacementCost]", K::Currency},
        {357, 0, false, "[PresentLocation]", K::Text},
        {kNone, 7, false, "[Shape]", K::Text},
        {kNone, 453, false, "[Tax1]", K::Currency},
        {kNone, 454, false, "[Tax2]", K::Currency},
        {383, 0, false, "[BaseCost]", K::Currency},
        {kNone, 30, false, "[Section]", K::Text},
        {kNone, 0, false, "[BrindleLocations].[LocationName]", K::Text}, // never offered
        {384, 0, false, "[Rooms].[DeptName]", K::Text},
        {61204, 0, false, "[Policy]", K::Text},
        {kNone, 749, false, "[Status]", K::Text},
        {317, 0, false, "[Categories].[CategoryName]", K::Text},
        {386, 0, false, "PlacedIntoService", K::Date},
        {387, 0, false, "PlacedOutService", K::Date},
        {61205, 0, false, "SalvageValue", K::Currency},
        {61206, 0, false, "LifeInYears", K::Number},
        {388, 0, false, "BusinessUsePct", K::Number},
        {389, 0, false, "AssetNum", K::Text},
        {319, 0, false, "LeaseBegin", K::Date},
        {320, 0, false, "LeaseEnd", K::Date},
        {396, 0, false, "LeaseDesc", K::Text},
    };
    // Caption 904 belongs to UD3 and 913 to UD12. The flag limits these rows to captions the user
    // has set.
    for (unsigned i = 0; i < 10; ++i)
        f.push_back({kNone, 904 + i, true, wxString::Format("[Assets].[UD%u]", 3 + i), K::Text});
    f.push_back({kNone, 914, true, "[UDDate1]", K::Date});
    f.push_back({kNone, 62, true, "[UDDate2]", K::Date});
    f.push_back({kNone, 63, true, "[UDCurr1]", K::Currency});
    f.push_back({kNone, 64, true, "[UDCurr2]", K::Currency});
    f.push_back({404, 0, false, "DisposalAccumDepr", K::Currency});
    f.push_back({405, 0, false, "DisposalBV", K::Currency});
    f.push_back({407, 0, false, "DisposalGainLoss", K::Currency});
    f.push_back({72, 0, false, "DisposalMethod", K::Text});
    f.push_back({385, 0, false, "[Serial Number]", K::Text});
    // The position gives the field number, starting at 13: these 21 captions cover UD13 to UD33,
    // then 205 falls on UD34 and 271 on UD100. Inserting or dropping a number would put the later
    // captions on the wrong columns.
    std::vector<unsigned> userCaptions = {80, 82,  90,  91,  92,  93,  94,  95,  96,  97, 98,
                                          99, 915, 101, 918, 919, 920, 921, 929, 922, 147};
    for (unsigned id = 205; id <= 271; ++id)
        userCaptions.push_back(id);
    for (unsigned i = 0; i < userCaptions.size(); ++i) {
        // Up to UD25 the column carries its table name, so index 12 gives [Assets].UD25 and index
        // 13 plain UD26.
        const unsigned number = 13 + i;
        f.push_back(
            {kNone, userCaptions[i], true,
             number <= 25 ? wxString::Format("[Assets].UD%u", number) : wxString::Format("UD%u", number),
             K::Text});
    }
    f.push_back({397, 0, false, "CheckOutDate", K::Date});
    f.push_back({325, 0, false, "CheckOutDueDate", K::Date});
    f.push_back({323, 0, false, "LastAudited", K::Date});
    return f;
}

// A plain decimal number: an optional leading minus, digits, at most one point.
bool IsPlainNumber(const wxString& text) {
    // The value goes into the SQL without quotes, so nothing but a number may pass. -12.5 and 5.
    // are accepted; 1,000 and 1.2.3 are not, and a lone minus or point fails because no digit was
    // seen.
    bool digit = false, point = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '-' && i == 0)
            continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        digit = true;
    }
    return digit;
}

// A whole mm/dd/yyyy date that the calendar has (02/31/2026 is none).
bool IsCompleteDate(const wxString& text) {
    // The length is tested first, so the fixed positions read below exist. One-digit months or
    // days such as 2/3/2026 are refused.
    if (text.length() != 10 || text[2] != '/' || text[5] != '/')
        return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    long month = 0, day = 0, year = 0;
    text.substr(0, 2).ToLong(&month);
    text.substr(3, 2).ToLong(&day);
    text.substr(6, 4).ToLong(&year);
    // The month must be in range before it is turned into wxDateTime's month, which counts from 0.
    // Years below 100 are refused, so 0026 does not pass as a year.
    if (month < 1 || month > 12 || day < 1 || year < 100)
        return false;
    // The length of the month depends on the year: 02/29/2024 passes, 02/29/2023 does not.
    return day <=
           wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
}

} // namespace

// The last three entries share the operator LIKE and differ only in their label. BuildCondition
// compares that label to place the wildcards, so a changed label must be changed there as well.
const std::vector<QueryOperatorDesc>& TextOperators() {
    static const std::vector<QueryOperatorDesc> operators = {
        {"= (Equals)", "="},
        {"> (Greater than)", ">"},
        {"< (Less than)", "<"},
        {">= (Greater than or equal)", ">="},
        {"<= (Less than or equal)", "<="},
        {"<> (Not equals)", "<>"},
        {"Contains", "LIKE"},
        {"Starts With", "LIKE"},
        {"Ends With", "LIKE"},
    };
    return operators;
}

const std::vector<QueryOperatorDesc>& CompareOperators() {
    // Takes the first six entries, the plain comparisons, and leaves out the three LIKE ones. A
    // new operator placed among the first six would push the last comparison out of this list.
    static const std::vector<QueryOperatorDesc> operators(TextOperators().begin(),
                                                          TextOperators().begin() + 6);
    return operators;
}

const std::vector<QueryFieldDesc>& QueryFields() {
    static const std::vector<QueryFieldDesc> fields = MakeQueryFields();
    return fields;
}

wxString QueryFieldCaption(CDataFileApp& app, const QueryFieldDesc& field) {
    wxString caption;
    // The application's field caption comes first, and the string table is asked only when that
    // gives nothing. A row with neither returns an empty caption.
    if (field.fieldCaption != 0)
        app.GetFieldCaption(caption, static_cast<long>(field.fieldCaption), field.userCaptionOnly);
    if (caption.empty() && field.captionId != QueryFieldDesc::kNoString)
        caption = LoadStringResource(field.captionId);
    return caption;
}

// Writes one condition, or returns false with the condition empty when a part is missing or the
// value does not fit the field's kind. The caller can then leave the row out.
bool BuildCondition(wxString& condition, const QueryRow& row) {
    condition.clear();
    if (!row.field || !row.op || row.value.empty())
        return false;
    const QueryValueKind kind = row.field->kind;
    wxString value = row.value;
    switch (kind) {
    case K::Text:
        // Doubling the quote keeps it inside the SQL string: O'Neil becomes 'O''Neil' and does not
        // end the text early.
        value.Replace("'", "''");
        break;
    case K::Date:
        if (!IsCompleteDate(value))
            return false;
        break;
    case K::Number:
    case K::Currency:
        if (!IsPlainNumber(value))
            return false;
        // A whole amount gets decimals, so 12 becomes 12.00, while 12.5 stays as it is. Number
        // fields are left unchanged.
        if (kind == K::Currency && !value.Contains("."))
            value += ".00";
        break;
    }
    // Text goes in single quotes and dates between # signs, as Access SQL writes them; numbers and
    // amounts stand bare.
    const wxString delimiter = kind == K::Text ? "'" : kind == K::Date ? "#" : "";
    const wxString label = row.op->label;
    // The label decides where the * wildcard goes. Contains with oak on [MadeOf] gives [MadeOf]
    // LIKE '*oak*', Starts With gives 'oak*' and Ends With gives '*oak'.
    const bool before = label.IsSameAs("Contains", false) || label.IsSameAs("Ends With", false);
    const bool after = label.IsSameAs("Contains", false) || label.IsSameAs("Starts With", false);
    condition = row.field->column + " " + row.op->sqlOperator + " " + delimiter + (before ? "*" : "") +
                value + (after ? "*" : "") + delimiter;
    return true;
}

// None joins with OR because BuildQuerySQL puts NOT before the bracket: NOT (a OR b) keeps the
// items that meet neither. A mode other than any or none joins with AND.
wxString GetConditionJoiner(const wxString& matchMode) {
    return matchMode.IsSameAs("any", false) || matchMode.IsSameAs("none", false) ? " OR " : " AND ";
}

// Needs at least one row that BuildCondition accepts, since the bracket after WHERE gets its
// content only from such rows.
wxString BuildQuerySQL(const wxString& matchMode, const std::vector<QueryRow>& rows, long deletedLocationId) {
    wxString sql =
        "SELECT [Assets].*, BrindleLocations.LocationName, Dealers.DealerName, Customers.CustomerName, "
        "Manufacturers.CompanyName, Insurers.InsurerName, Rooms.DeptName, "
        "DisposalMethods.DisposalMethodName, Categories.CategoryName FROM ";
    // Access SQL wants several joins nested in brackets. The eight opened here match the eight
    // joins below, each of which closes one, so adding a join means adding a bracket. The joins
    // are LEFT JOINs, so an item without a room, dealer or the like stays in the result.
    sql += "((((((((";
    sql += "[Assets] LEFT JOIN Rooms ON [Assets].RoomID = Rooms.RoomID)"
           " LEFT JOIN Categories ON [Assets].[CategoryID] = [Categories].[CategoryID])"
           " LEFT JOIN BrindleLocations ON [Assets].[LocationID] = [BrindleLocations].[LocationID])"
           " LEFT JOIN Dealers ON [Assets].[DealerId] = [Dealers].[DealerId])"
           " LEFT JOIN Customers ON [Assets].[CustomerID] = [Customers].[CustomerID])"
           " LEFT JOIN Manufacturers ON [Assets].[CompanyID] = [Manufacturers].[CompanyID])"
           " LEFT JOIN Insurers ON [Assets].[InsurerID] = [Insurers].[InsurerID])"
           " LEFT JOIN DisposalMethods ON [Assets].[DisposalMethod] = [DisposalMethods].[DisposalMethodID])";
    sql += " WHERE ";
    sql += matchMode.IsSameAs("none", false) ? " NOT (" : " (";
    const wxString joiner = GetConditionJoiner(matchMode);
    bool first = true;
    for (const QueryRow& row : rows) {
        wxString condition;
        if (!BuildCondition(condition, row))
            continue;
        // A flag is used instead of the row index, because the first rows may have been skipped
        // and the joiner must not come before the first condition written.
        if (!first)
            sql += joiner;
        sql += condition;
        first = false;
    }
    sql += ")";
    // Stands outside the bracket, so neither NOT nor OR reaches it and deleted items stay out in
    // each match mode.
    sql += wxString::Format(" AND [Assets].[LocationID] <> %ld", deletedLocationId);
    wxLogDebug("\n%s\n", sql);
    return sql;
}

} // namespace search
