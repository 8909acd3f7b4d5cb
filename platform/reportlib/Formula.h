#pragma once
// The formula language of report projects: the expressions of "Contents", "Condition", "Filter",
// "GroupBy" and the other formula properties.
//
//   literals   'text', "text", 12, 12.5, True, False. A literal ends at a quote that the end, an
//              operator, a comma or a closing parenthesis follows; other quotes belong to the text,
//              so a user's text between two quotes stays as typed ('Bob's items'). A doubled quote
//              inside stands for one ('Bob''s').
//   names      Asset.Value, Asset.Made Of, Asset.SalesTax(GST) (blanks and parenthesised parts
//              inside a name are allowed when the whole name is known), @TotalValue (a sum
//              variable), Trovella_Report_Title (a field)
//   operators  + - * / % ; = == != <> < > <= >= ; and or not (also && || !) ; parentheses
//   functions  Sum, FStr$, Str$, Atrim$, LTrim$, RTrim$, Left$, Right$, Mid$, Upper$, Lower$, Len,
//              Empty, Val, IsNull, If, LocCurr$, LocCurrL$, Date$, Today, Now, Year, Month, Day,
//              Page, LastPage, ProjectPath$, RGB (names are case-insensitive; a blank may stand
//              before the opening parenthesis, as in "Date$ (Today ())")
//
// "+" joins texts when either side is a text, otherwise it adds. A null value is an empty text in
// comparisons with texts and 0 in arithmetic.
#include "platform/reportlib/ReportValue.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <wx/string.h>

namespace reportlib {

struct FormulaNode;

// What a name of a formula was last found as, kept with the formula for a context that looks its
// names up once rather than on every evaluation (a print evaluates the same formulas row after row).
struct NameEntry {
    const void* source = nullptr; // where the name was looked up; null: not yet
    long long stamp = -1;         // the source's state then
    const void* entry = nullptr;  // what the source found
};

// Where a formula reads its names and page state while it is evaluated.
class FormulaContext {
public:
    virtual ~FormulaContext() = default;
    // The value of a variable, field or sum variable (null when it has none).
    virtual Value NameValue(const wxString& name) = 0;
    // The same for a name of the formula, which keeps `found` for the context's own use.
    virtual Value NameValue(const wxString& name, NameEntry& found) { return NameValue(name); }
    virtual int Page() { return 1; }
    virtual bool LastPage() { return false; }
    // The folder of the project, ending in a path separator.
    virtual wxString ProjectFolder() { return {}; }
    // The running total of a Sum() argument; without a layout that keeps totals the argument's
    // own value.
    virtual Value SumOf(const FormulaNode& argument);
};

// The most levels a formula may be nested (parentheses, operators, function calls): a deeper
// one does not parse.
constexpr int kMaxFormulaNesting = 256;

class Formula {
public:
    // Whether a name is known (variables, fields and sum variables); decides how far a name with
    // blanks reaches and which names are errors.
    using NameCheck = std::function<bool(const wxString&)>;

    Formula();
    ~Formula();
    Formula(Formula&&) noexcept;
    Formula& operator=(Formula&&) noexcept;

    // Parses the text; false with a message that says what and where when it cannot. An empty
    // text parses to a formula whose value is null.
    bool Parse(const wxString& text, const NameCheck& isKnown, wxString& error);

    Value Evaluate(FormulaContext& context) const;

    // The names the formula reads.
    const std::set<wxString>& Names() const { return names_; }
    // The functions it calls, in upper case ("LASTPAGE").
    const std::set<wxString>& Calls() const { return calls_; }
    // The argument nodes of its Sum() calls, which a layout keeps running totals of.
    const std::vector<const FormulaNode*>& SumArguments() const { return sums_; }
    bool Empty() const { return !root_; }

    // Evaluates one node (a Sum() argument) on its own.
    static Value EvaluateNode(const FormulaNode& node, FormulaContext& context);

private:
    std::unique_ptr<FormulaNode> root_;
    std::set<wxString> names_, calls_;
    std::vector<const FormulaNode*> sums_;
};

// Parses and evaluates in one step, for callers that evaluate a text once. False with the
// message when it does not parse.
bool EvaluateText(const wxString& text, FormulaContext& context, const Formula::NameCheck& isKnown,
                  Value& result, wxString& error);

// FStr$: a number laid out by a picture of "#" (digit or blank), "0" (digit or zero), "," (group)
// and "." (decimal point); other characters are copied. A number too wide for the picture gives
// "*" in every place.
wxString FormatPicture(double value, const wxString& picture);

// An amount as the user's locale writes money (LocCurrL$).
wxString LocaleCurrency(double value);

} // namespace reportlib
