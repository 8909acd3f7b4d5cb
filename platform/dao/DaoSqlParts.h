#pragma once
// Splits a SELECT statement into its clauses at the top level (outside parentheses, quotes and
// brackets), so that the record set can build its key query, its fetch by key and its finds
// from the caller's statement. Works on Jet and SQLite text alike. Internal to platform/dao.
#include <cstdint>
#include <string>
#include <vector>

namespace dao {

struct SelectParts {
    bool ok = false; // a single SELECT with a FROM clause
    bool distinct = false;
    bool compound = false;  // UNION, INTERSECT or EXCEPT
    bool aggregate = false; // an aggregate function in the column list
    std::string selectList;
    std::string from;
    std::string where;
    std::string groupBy;
    std::string having;
    std::string orderBy;
    std::string limit;
    std::string baseTable;     // the first table of FROM, without quotes
    std::string baseQualifier; // how columns of that table are qualified (alias or quoted name)

    // Whether rows of the statement can be named by the first table's row ids.
    bool KeysetCapable() const {
        return ok && !distinct && !compound && !aggregate && groupBy.empty() && having.empty() &&
               limit.empty();
    }
};

// The statement without its trailing blanks and semicolons.
std::string TrimStatement(const std::string& sql);
SelectParts SplitSelect(const std::string& sql);
// The statement of the parts (SELECT list FROM ... WHERE ... ORDER BY ...).
std::string JoinSelect(const SelectParts& parts);
// The items of a SELECT list, split at its top-level commas (outside parentheses, quotes and
// brackets), each trimmed.
std::vector<std::string> SplitSelectList(const std::string& list);
// Whether a SELECT list item is "*" or "qualifier.*"; `qualifier` receives the qualifier as
// written (empty for a bare "*").
bool IsStarItem(const std::string& item, std::string& qualifier);
// A bare table name ("[Assets]", "Assets") or a comma list of them: the SELECT reading it.
// Other texts come back unchanged.
std::string ExpandTableSource(const std::string& sql);
// Takes the whole-number literals of a WHERE clause out as parameters ?1, ?2... (their values in
// `values`), so that the clause reads the same whatever the numbers. Only a plain clause is
// changed: one with texts, dates, parameters of its own or a nested ORDER BY, GROUP BY, TOP or
// LIMIT (where a number is no value) stays as it is, and the answer is false.
bool LiftWholeNumbers(std::string& where, std::vector<int64_t>& values);
// The name without brackets, quotes or back-quotes, and lower-cased (ASCII) for comparison.
std::string UnquoteName(const std::string& name);
std::string LowerAscii(std::string text);

} // namespace dao
