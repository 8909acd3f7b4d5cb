// The query builder's conditions for every kind of value and operator, the match modes, and a
// built query run on a data file made by the program, returning exactly the expected items.
#include "domain/search/QueryBuilder.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace search;

namespace {

// Finds a field by its exact column text, brackets included. An unknown one fails the test but
// still yields the first field, so the caller has a valid reference. Rows keep the address of the
// result, so the list must outlive them.
const QueryFieldDesc& Field(const wxString& column) {
    for (const QueryFieldDesc& field : QueryFields())
        if (field.column == column)
            return field;
    ADD_FAILURE() << column;
    return QueryFields().front();
}

// Searches the text operators only, also for number and date fields, so the comparison labels have
// to be in that list too. The label is made a wxString to compare text rather than addresses.
const QueryOperatorDesc& Op(const char* label) {
    for (const QueryOperatorDesc& op : TextOperators())
        if (wxString(op.label) == label)
            return op;
    ADD_FAILURE() << label;
    return TextOperators().front();
}

struct ConditionCase {
    const char* column;
    const char* op;
    const char* value;
    const char* condition; // empty: the row is incomplete
};

TEST(QueryBuilder, ConditionsOfEachKindAndOperator) {
    // Text is quoted with its apostrophes doubled, and dates go between # signs. A whole amount
    // gains two decimals, 100 becoming 100.00, while 99.5 stays as typed and a quantity of -2 gets
    // none.
    const ConditionCase cases[] = {
        {"[Color]", "= (Equals)", "red", "[Color] = 'red'"},
        {"[Color]", "Contains", "red", "[Color] LIKE '*red*'"},
        {"[Color]", "Starts With", "red", "[Color] LIKE 'red*'"},
        {"[Color]", "Ends With", "red", "[Color] LIKE '*red'"},
        {"[Color]", "<> (Not equals)", "O'Brien's", "[Color] <> 'O''Brien''s'"},
        {"[Color]", "= (Equals)", " red ", "[Color] = ' red '"}, // blanks are not trimmed
        {"[Amount Paid]", "> (Greater than)", "100", "[Amount Paid] > 100.00"},
        {"[Amount Paid]", "<= (Less than or equal)", "99.5", "[Amount Paid] <= 99.5"},
        {"[Amount Paid]", "> (Greater than)", "1,000", ""},
        {"[Quantity]", ">= (Greater than or equal)", "-2", "[Quantity] >= -2"},
        {"[Quantity]", "= (Equals)", "2x", ""},
        {"[Quantity]", "= (Equals)", "-", ""},
        {"[Quantity]", "= (Equals)", "1.2.3", ""},
        {"[Date Purchased]", "< (Less than)", "02/29/2024", "[Date Purchased] < #02/29/2024#"},
        // A date is taken only when it is a whole date the calendar has.
        {"[Date Purchased]", "< (Less than)", "02/31/2026", ""},
        {"[Date Purchased]", "< (Less than)", "02/29/2023", ""},
        {"[Date Purchased]", "< (Less than)", "13/01/2026", ""},
        {"[Date Purchased]", "< (Less than)", "01/__/2026", ""},
        {"[Date Purchased]", "< (Less than)", "1/5/2026", ""},
        {"[Color]", "= (Equals)", "", ""},
    };
    for (const ConditionCase& c : cases) {
        wxString condition;
        const bool complete =
            BuildCondition(condition, {&Field(c.column), &Op(c.op), wxString::FromUTF8(c.value)});
        // An incomplete row must also leave the condition empty, not half written.
        EXPECT_EQ(condition, c.condition) << c.column << " " << c.op << " " << c.value;
        EXPECT_EQ(complete, *c.condition != '\0') << c.value;
    }
    wxString condition;
    // A row with no operator or no field chosen counts as incomplete, so null pointers are valid
    // input here.
    EXPECT_FALSE(BuildCondition(condition, {&Field("[Color]"), nullptr, "red"}));
    EXPECT_FALSE(BuildCondition(condition, {nullptr, &Op("Contains"), "red"}));
}

TEST(QueryBuilder, OperatorsAndFieldsOfferedByKind) {
    EXPECT_EQ(TextOperators().size(), 9u);
    EXPECT_EQ(CompareOperators().size(), 6u);
    EXPECT_EQ(QueryFields().size(), 157u);
    // The two positions agree: field number plus 53 gives the index, 66 for 13 and 79 for 26. The
    // first carries the table name and the second doesn't.
    EXPECT_EQ(QueryFields()[66].column, "[Assets].UD13");
    EXPECT_EQ(QueryFields()[79].column, "UD26");
    EXPECT_EQ(QueryFields()[156].column, "LastAudited");
}

TEST(QueryBuilder, MatchModesJoinTheCompleteRows) {
    const QueryRow red{&Field("[Color]"), &Op("= (Equals)"), "red"};
    // Placed between the complete rows, so that skipping it must not leave a second AND or OR
    // behind.
    const QueryRow incomplete{&Field("[Size]"), nullptr, "big"};
    const QueryRow cheap{&Field("[Amount Paid]"), &Op("< (Less than)"), "10"};
    // The parentheses matter for "any": AND binds tighter than OR, so without them the location
    // test would cover only the last condition. "none" negates the OR, which keeps an item only if
    // both conditions fail. The 42 is just the location passed in below.
    struct {
        const char* mode;
        const char* where;
    } modes[] = {
        {"all", " WHERE  ([Color] = 'red' AND [Amount Paid] < 10.00) AND [Assets].[LocationID] <> 42"},
        {"any", " WHERE  ([Color] = 'red' OR [Amount Paid] < 10.00) AND [Assets].[LocationID] <> 42"},
        {"none", " WHERE  NOT ([Color] = 'red' OR [Amount Paid] < 10.00) AND [Assets].[LocationID] <> 42"},
    };
    for (const auto& m : modes) {
        const wxString sql = BuildQuerySQL(m.mode, {red, incomplete, cheap}, 42);
        EXPECT_TRUE(sql.StartsWith("SELECT [Assets].*, BrindleLocations.LocationName")) << sql;
        EXPECT_TRUE(sql.EndsWith(m.where)) << m.mode << ": " << sql;
    }
}

class StoredQueryTest : public testing_support::ProgramDataFileTest {
protected:
    // The texts go into the statement as they are, so they must hold no apostrophe. Returns the
    // highest ID as that of the new item.
    long AddItem(const wxString& description, const wxString& color, double paid, long location) {
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, Color, [Amount Paid], LocationID) "
                             "VALUES ('%s', '%s', %.2f, %ld)",
                             description, color, paid, location));
        return Scalar("SELECT MAX(ID) FROM Assets");
    }

    // Runs the statement as a snapshot and collects the IDs in ascending order. The expected lists
    // can then name the items in the order they were added. A statement without rows gives an
    // empty list, as the set is at its end at once.
    std::vector<long> Ids(const wxString& sql) {
        std::vector<long> ids;
        CDaoRecordset set(Db());
        set.Open(dbOpenSnapshot, sql);
        for (; !set.IsEOF(); set.MoveNext()) {
            COleVariant id;
            set.GetFieldValue("ID", id);
            // Reads the variant's long member directly, which relies on ID being a Long column.
            ids.push_back(id.lVal);
        }
        set.Close();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(StoredQueryTest, TheBuiltQueryReturnsExactlyTheMatchingItems) {
    const long redCheap = AddItem("Red Cup", "red", 5, ordinaryLocation);
    const long redDear = AddItem("Red Chair", "Red", 50, ordinaryLocation);
    const long blueCheap = AddItem("Blue Cup", "blue", 5, ordinaryLocation);
    const long redDisposed = AddItem("Red Lamp", "red", 20, disposedLocation);
    AddItem("Red Bin", "red", 1, deletedLocation);
    const QueryRow red{&Field("[Color]"), &Op("= (Equals)"), "red"};
    const QueryRow cheap{&Field("[Amount Paid]"), &Op("< (Less than)"), "10"};
    // Red Chair fails here because 50 is not below 10, and Red Lamp because 20 is not.
    EXPECT_EQ(Ids(BuildQuerySQL("all", {red, cheap}, deletedLocation)), (std::vector<long>{redCheap}));
    // Red Chair is found by its color alone, stored as "Red", so the comparison ignores letter
    // case. Red Bin meets both conditions and is still left out by its location.
    EXPECT_EQ(Ids(BuildQuerySQL("any", {red, cheap}, deletedLocation)),
              (std::vector<long>{redCheap, redDear, blueCheap, redDisposed}));
    // Nothing is left, since Blue Cup, the only item that isn't red, costs less than 10.
    EXPECT_EQ(Ids(BuildQuerySQL("none", {red, cheap}, deletedLocation)), std::vector<long>{});
    // The blank belongs to the value: "Red C" takes Red Cup and Red Chair but not Red Lamp.
    const QueryRow startsRe{&Field("[DescriptiveName]"), &Op("Starts With"), "Red C"};
    EXPECT_EQ(Ids(BuildQuerySQL("all", {startsRe}, deletedLocation)), (std::vector<long>{redCheap, redDear}));
}

} // namespace
