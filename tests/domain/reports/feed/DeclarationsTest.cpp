// The declarations of the data model of list projects and of the label and card fields, on a
// real job, against golden lists checked in beside the tests (made with the captions of a new
// data file), and the names that follow the user's captions.
#include "domain/reports/feed/ReportFeed.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include <algorithm>
#include <map>

namespace {

using namespace feed_test;

// Looks for the complete line, tabs included, so a name declared with another type or value does
// not count as found.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using DeclarationsTest = FeedTest;

} // namespace

TEST_F(DeclarationsTest, TheDataModelOfANewDataFileIsTheGoldenList) {
    // No title, no report dates and a default period: the list then depends only on the captions
    // of the new data file.
    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});
    ExpectGolden("DataModel.golden", DeclarationLines(Contents()));
}

TEST_F(DeclarationsTest, TheLabelFieldsOfANewDataFileAreTheGoldenList) {
    feed::DefineLabelDesignFields(job);
    ExpectGolden("LabelDesignFields.golden", DeclarationLines(Contents()));
}

TEST_F(DeclarationsTest, ReportDatesAndTitleFollowTheCall) {
    feed::ReportPeriod period;
    period.start = COleDateTime(2021, 1, 1, 0, 0, 0);
    // The start is a real date and the end is null, so one call covers both forms of a report
    // date.
    period.end.SetStatus(COleDateTime::null);
    const wxString title = "Items of the Attic";
    feed::DefineReportDataModel(job, &title, true, period);
    // FieldOf gives the value and the type number with a bar between them, so each check covers
    // both.
    EXPECT_EQ(FieldOf("Trovella_Report_Title"), "Items of the Attic|0");
    EXPECT_EQ(FieldOf("Start_Date"), "20210101|4000007");
    EXPECT_EQ(FieldOf("End_Date"), "|4000007") << "a null report date stays empty, still a date";
    // The same job is declared a second time with the same period. The title and dates of the
    // first call must not remain: a null title brings the default text back, and the false flag
    // empties the start date although the period still holds one.
    feed::DefineReportDataModel(job, nullptr, false, period);
    EXPECT_EQ(FieldOf("Trovella_Report_Title"), "Trovella Report Title|0");
    EXPECT_EQ(FieldOf("Start_Date"), "|4000007") << "without report dates";
}

TEST_F(DeclarationsTest, UserCaptionsAddTheirNamesBesideTheFixedOnes) {
    // The new captions must turn up in the names below. "Storage Place" and "Year Built" keep
    // their space, while "Sales Tax" becomes Asset.SalesTax, and the fixed names Asset.Location,
    // Asset.Tax1 and Asset.Year stay beside them.
    Rename(700, "Storage Place");
    Rename(453, "Sales Tax");
    Rename(706, "Guarantee");
    Rename(728, "Year Built");
    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});
    const auto lines = DeclarationLines(Contents());
    for (const char* line : {
             "variable\tAsset.Location\t0\t",
             "variable\tAsset.Storage Place\t0\t",
             "sort\t\tAsset.Location\tAsset.Storage Place",
             "sort\tAsset\tAsset.Storage Place\tAsset.Location",
             "sort\tAsset\tAsset.Storage Place\tAsset.Storage Place",
             "variable\tAsset.Tax1\t8000000\t",
             "variable\tAsset.SalesTax\t8000000\t",
             "variable\tAsset.Guarantee\t4000007\t<today>",
             "sort\t\tAsset.Guarantee (Descending)\tAsset.Guarantee [-]",
             "sort\tAsset\tAsset.Guarantee ASC\tAsset.Guarantee [+]",
             "variable\tAsset.Year\t0\t",
             "variable\tAsset.Year Built\t0\t",
         })
        EXPECT_TRUE(HasLine(lines, line)) << line;
    EXPECT_FALSE(HasLine(lines, "variable\tAsset.WarrantyExpire\t4000007\t<today>"))
        << "the warranty date is declared under the user's caption";

    // The job still holds the data model. It is emptied first, so that the lines read next come
    // from the label fields alone.
    reportlib::ResetFields(job);
    feed::DefineLabelDesignFields(job);
    const auto fields = DeclarationLines(Contents());
    // The label fields follow other rules than the data model: here the warranty date has both its
    // fixed name and the caption's, while the location has only the caption's.
    for (const char* line :
         {"field\tAsset.Storage Place\t0\t", "field\tAsset.Tax1\t8000000\t",
          "field\tAsset.SalesTax\t8000000\t", "field\tAsset.WarrantyExpire\t4000007\t<today>",
          "field\tAsset.Guarantee\t4000007\t<today>", "field\tAsset.Year Built\t0\t"})
        EXPECT_TRUE(HasLine(fields, line)) << line;
    EXPECT_FALSE(HasLine(fields, "field\tAsset.Location\t0\t")) << "the location field is the caption's only";
}

TEST_F(DeclarationsTest, TheDataModelDeclaresEveryTablesNamesOnce) {
    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{});
    std::map<wxString, int> perTable;
    // Counts the variables by the part of their name before the first dot. A name without a dot
    // would be counted under itself and so show up as a table of its own.
    for (const reportlib::JobValue& v : Contents().variables)
        ++perTable[v.name.BeforeFirst('.')];
    // The item table: its 158 fixed names, the purchase information's second name, and the
    // caption names without a fixed twin (Asset.UserField1, Asset.UserField2, Asset.Number Made).
    const std::map<wxString, int> expected = {
        {"Asset", 163},  {"Vehicle", 37},      {"Location", 26},     {"Category", 24},
        {"Room", 21},    {"Beneficiary", 21},  {"Manufacturer", 18}, {"Dealer", 18},
        {"Insurer", 18}, {"NotebookItem", 16}, {"Customer", 14},     {"Attachment", 3},
    };
    // Comparing the whole maps also catches a table that is missing or not listed here, besides a
    // wrong count. A name added to the data model needs its count raised above.
    EXPECT_EQ(perTable, expected);
}
