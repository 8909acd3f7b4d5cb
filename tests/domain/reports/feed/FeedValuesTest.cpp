// The value forms the row definers hand to the report library.
#include "domain/reports/feed/FeedValues.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>

namespace {

using namespace feed;
using NamePlanTest = feed_test::FeedTest;

COleDateTime Date(int year, int month, int day) {
    COleDateTime date;
    date.SetDate(year, month, day);
    return date;
}

COleDateTime WithStatus(COleDateTime::DateTimeStatus status) {
    COleDateTime date = Date(2024, 3, 15);
    date.SetStatus(status);
    return date;
}

// The digits of a date are those its formatter writes, at the ends of the four-digit years too,
// and a null date is the null text.
TEST(FeedValues, DateDigitsAreTheFormattersDigits) {
    const struct {
        COleDateTime date;
        const char* text;
        std::uint32_t type;
    } cases[] = {
        {Date(2024, 3, 15), "20240315", type::kDate},  {Date(1999, 12, 31), "19991231", type::kDate},
        {Date(1000, 1, 1), "10000101", type::kDate},   {Date(9999, 12, 31), "99991231", type::kDate},
        {Date(1899, 12, 30), "18991230", type::kDate}, {WithStatus(COleDateTime::null), "(NULL)", type::kDateText},
    };
    for (const auto& c : cases) {
        const Value value = DateDigits(c.date);
        EXPECT_EQ(value.text, c.text);
        EXPECT_EQ(value.type, c.type) << c.text;
    }
    // Outside the four-digit years, and for an invalid date, the formatter's own text.
    for (const COleDateTime& date : {Date(999, 6, 1), Date(100, 1, 1), WithStatus(COleDateTime::invalid)}) {
        const Value value = DateDigits(date);
        EXPECT_EQ(value.text, date.Format(wxString("%Y%m%d")));
        EXPECT_EQ(value.type, type::kDate);
    }
}

// A kept name is known by where it lives; any other formed name by its characters, so that a
// string that holds another name at the same place is asked of the job again.
TEST_F(NamePlanTest, KeptNamesAreKnownByAddressOthersByTheirCharacters) {
    ASSERT_TRUE(feed_test::StartPrintUsing(job, dir.File("Plan.lst"), {"Asset.Description"}));
    const struct {
        wxString used = "Asset.Description";
    } kept;
    NamePlan plan;
    plan.KeepNamesIn(&kept, &kept + 1);
    wxString formed = "Asset.Description";
    const auto row = [&] {
        plan.StartRow(job, ValueKind::Variable);
        const bool keptWanted = plan.Ask(kept.used).wanted;
        return std::pair{keptWanted, plan.Ask(formed).wanted};
    };
    EXPECT_EQ(row(), std::pair(true, true));
    EXPECT_EQ(row(), std::pair(true, true));
    formed = "Asset.AssetNum";
    EXPECT_EQ(row(), std::pair(true, false));
    formed = "Asset.Description";
    EXPECT_EQ(row(), std::pair(true, true));
}

// A block of questions the job wants nothing of is passed over from the next row on, where the
// row reaches it at the place it was learned; a block with a wanted name is asked on every row,
// and a row whose questions before a block moved it asks the block again.
TEST_F(NamePlanTest, BlocksOfUnwantedNamesArePassedOverWhereTheyWereLearned) {
    ASSERT_TRUE(feed_test::StartPrintUsing(job, dir.File("Plan.lst"), {"Asset.Description"}));
    NamePlan plan;
    const auto row = [&](bool questionFirst) {
        const ReportValues v(job, ValueKind::Variable, &plan);
        std::string asked;
        if (questionFirst)
            EXPECT_FALSE(v.Wants("Asset.Room"));
        v.Block(0, [&] {
            asked += "0";
            EXPECT_FALSE(v.Wants("Asset.AssetNum"));
            EXPECT_FALSE(v.Wants("Asset.Comments"));
        });
        v.Block(1, [&] {
            asked += "1";
            EXPECT_TRUE(v.Wants("Asset.Description"));
        });
        v.Block(2, [&] { asked += "2"; });
        return asked;
    };
    const struct {
        bool questionFirst;
        const char* asked;
    } rows[] = {{false, "012"}, {false, "1"}, {false, "1"}, {true, "012"}, {true, "1"}, {false, "012"}};
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(row(rows[i].questionFirst), rows[i].asked) << "row " << i + 1;
}

// A value that reads one member of the row is formed and defined again only when the member
// holds something else, or when anything but the plan defined a value of the plan's kind, or
// reset values, on the job since its last row; the job holds the row's value after every row.
TEST_F(NamePlanTest, AValueIsFormedAgainOnlyWhenItsMemberChangesOrTheJobTookAnotherDefinition) {
    ASSERT_TRUE(
        feed_test::StartPrintUsing(job, dir.File("Plan.lst"), {"Asset.Description", "Asset.Location"}));
    NamePlan plan;
    wxString room;
    long cost = 0;
    int formed = 0;
    const auto row = [&] {
        const ReportValues v(job, ValueKind::Variable, &plan);
        EXPECT_FALSE(v.IfWanted("Asset.Comments", Reading([&] { return Text(room); }, room)));
        v.IfWanted("Asset.Location", Reading(
                                         [&] {
                                             ++formed;
                                             return Text(room);
                                         },
                                         room));
        v.IfWanted("Asset.Description", Reading(
                                            [&] {
                                                ++formed;
                                                return Count(cost);
                                            },
                                            cost));
    };
    enum class Between { Nothing, OtherDefinition, FieldDefinition, FieldReset, Reset };
    const struct {
        const char* room;
        long cost;
        Between before;
        int formed;
    } rows[] = {
        {"Attic", 1, Between::Nothing, 2},
        {"Attic", 1, Between::Nothing, 0},
        {"Cellar", 1, Between::Nothing, 1},
        {"Cellar", 2, Between::Nothing, 1},
        {"Cellar", 2, Between::OtherDefinition, 2},
        {"Cellar", 2, Between::Nothing, 0},
        {"Cellar", 2, Between::FieldDefinition, 0},
        {"Cellar", 2, Between::FieldReset, 2},
        {"Cellar", 2, Between::Reset, 2},
        {"Cellar", 2, Between::Nothing, 0},
        {"", 2, Between::Nothing, 1},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].before == Between::OtherDefinition)
            reportlib::DefineVariable(job, "Asset.Location", "Garage");
        else if (rows[i].before == Between::FieldDefinition)
            reportlib::DefineField(job, "Asset.Location", "Garage");
        else if (rows[i].before == Between::FieldReset)
            reportlib::ResetFields(job);
        else if (rows[i].before == Between::Reset)
            reportlib::ResetVariables(job);
        room = rows[i].room;
        cost = rows[i].cost;
        formed = 0;
        row();
        EXPECT_EQ(formed, rows[i].formed) << "row " << i + 1;
        EXPECT_EQ(VariableOf("Asset.Location"), std::string(rows[i].room) + "|0") << "row " << i + 1;
        EXPECT_EQ(VariableOf("Asset.Description"),
                  wxString::Format("%ld|%x", cost, type::kCount).utf8_string())
            << "row " << i + 1;
    }
}

// Two places of a row that define the same name: the later one's value is the row's on every
// row, whichever of their members changed.
TEST_F(NamePlanTest, ANameDefinedAtTwoPlacesOfARowHoldsTheLaterOnesValue) {
    ASSERT_TRUE(feed_test::StartPrintUsing(job, dir.File("Plan.lst"), {"Asset.Location"}));
    NamePlan plan;
    wxString first, second;
    const struct {
        const char* first;
        const char* second;
    } rows[] = {{"Attic", "Cellar"},
                {"Garage", "Cellar"},
                {"Garage", "Cellar"},
                {"Garage", "Shed"},
                {"Attic", "Shed"}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        first = rows[i].first;
        second = rows[i].second;
        const ReportValues v(job, ValueKind::Variable, &plan);
        v.IfWanted("Asset.Location", Reading([&] { return Text(first); }, first));
        v.IfWanted(wxString("Asset.Location"), Reading([&] { return Text(second); }, second));
        EXPECT_EQ(VariableOf("Asset.Location"), std::string(rows[i].second) + "|0") << "row " << i + 1;
    }
}

} // namespace
