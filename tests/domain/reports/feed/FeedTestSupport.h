#pragma once
// What the tests of the report data feed share: a current data file opened by the whole
// application object with its captions loaded and the report connection open, a job of the
// report engine, and the job's contents as readable lines.
#include "platform/reportlib/ReportLib.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <string>
#include <vector>

namespace feed_test {

// The value of a name among a job's values as "text|type" (type in hex, 0 for plain), or "-"
// when it is not defined.
inline std::string Find(const std::vector<reportlib::JobValue>& values, const wxString& name) {
    for (const reportlib::JobValue& v : values)
        if (v.name == name)
            return (v.text + wxString::Format("|%x", v.type)).utf8_string();
    return "-";
}

class FeedTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(app.LoadFieldCaptions()) << Messages();
        ASSERT_TRUE(app.OpenAdoConnection(true)) << Messages();
        job = reportlib::OpenJob(-1);
        ASSERT_GT(job, 0);
    }
    void TearDown() override {
        if (job > 0)
            reportlib::CloseJob(job);
        testing_support::ProgramDataFileTest::TearDown();
    }
    // Gives a FieldNames row a caption of the user's and loads the captions again.
    void Rename(long captionId, const wxString& caption) {
        Run(wxString::Format("UPDATE FieldNames SET NewFieldName = '%s' WHERE ID = %ld", caption, captionId));
        if (Scalar(wxString::Format("SELECT COUNT(*) FROM FieldNames WHERE ID = %ld", captionId)) == 0)
            Run(wxString::Format("INSERT INTO FieldNames (ID, OriginalFieldName, NewFieldName, FieldType) "
                                 "VALUES (%ld, '', '%s', 1)",
                                 captionId, caption));
        ASSERT_TRUE(app.LoadFieldCaptions()) << Messages();
    }
    reportlib::JobContents Contents() const {
        reportlib::JobContents contents;
        EXPECT_EQ(reportlib::GetJobContents(job, contents), reportlib::kOk);
        return contents;
    }
    // The value a name holds on the job.
    std::string VariableOf(const wxString& name) const { return Find(Contents().variables, name); }
    std::string FieldOf(const wxString& name) const { return Find(Contents().fields, name); }
    // Defines the variables of the ADO item row of `id` as the report threads do; false when
    // the item SELECT gives no such row.
    bool DefineAdoItemRow(long id);

    int job = 0;
};

// Writes a list project into `path` whose item table shows the names, and starts its print on
// `job`, so that the job answers is-used for exactly those names. The names are defined empty
// first (a project may use only names the job knows). False when the print did not start.
bool StartPrintUsing(int job, const wxString& path, const std::vector<wxString>& names);

// Every declaration of a job as one line each: "table\tname\toptions", "relation\t...",
// "sort\t...", "variable\tname\ttype\tsample" and "field\t...", today's date shown as <today>.
std::vector<std::string> DeclarationLines(const reportlib::JobContents& contents);
// The lines of a golden file of the fixtures folder; empty when it does not exist.
std::vector<std::string> ReadGolden(const std::string& file);
// Writes the lines when STOWLY_UPDATE_GOLDEN is set (to make a golden file anew).
void UpdateGoldenIfAsked(const std::string& file, const std::vector<std::string>& lines);
// Checks the lines against a golden file line by line (made anew when asked).
void ExpectGolden(const std::string& file, const std::vector<std::string>& lines);

} // namespace feed_test
