// The ADO report path: tables printed from item rows read through a connection of the caller's
// own (every child table prints all items; a static table prints without data), an abort that
// ends the print, and the designer's sample table of each record kind from its first row.
#include "domain/reports/jobs/AdoReportPath.h"

#include "platform/ado/AdoDatabase.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportLib.h"
#include "domain/reports/feed/AdoItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace reportlib;
using reportruns::ReportRecordKind;

class AdoReportPathTest : public testing_support::ProgramDataFileTest {
protected:
    void SetUp() override {
        testing_support::ProgramDataFileTest::SetUp();
        for (const char* name : {"Armchair", "Bookcase"})
            Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('%s', %ld)", name,
                                 ordinaryLocation));
        connection.SetConnectionString(app.BuildAdoConnectionString());
        ASSERT_TRUE(connection.Open(false));
        context.ado = &connection;
        job = OpenJob(-1);
        ASSERT_GT(job, 0);
    }
    void TearDown() override { CloseJob(job); }

    // The item table with one child table of the name (none when it is empty), printed to the
    // preview through the path.
    std::vector<wxString> PrintItems(const wxString& childName, const wxString& childLine, int& result,
                                     bool abortAfterStart = false,
                                     const wxString& itemLine = "'item ' + Asset.Description") {
        Project project = NewProject(ProjectType::List);
        auto container = report_test::PlacedObject("ReportContainer", 10000, 10000, 190000, 260000);
        auto table = report_test::CellTable("Asset", itemLine);
        if (!childName.empty())
            table->Member("SubTables")->items.push_back(report_test::CellTable(childName, childLine));
        container->Member("SubItems")->items.push_back(std::move(table));
        project.root->Member("Objects")->items.push_back(std::move(container));
        const wxString path = dir.File("Items.lst");
        wxString error;
        EXPECT_TRUE(WriteProjectFile(path, project, error)) << error;

        feed::DefineReportDataModel(job, nullptr, true, context.period);
        EXPECT_EQ(SetPrintOptionString(job, print_option_string::kTarget, "PRV"), kOk);
        EXPECT_EQ(StartPrintSilent(job, 2, path, 0x800, nullptr), kOk);
        EXPECT_EQ(Print(job), kOk);
        if (abortAfterStart)
            AbortPrint(job);
        CADOItemsSet items(&connection);
        EXPECT_TRUE(reportruns::OpenAdoReportSet(&items, connection));
        result = reportruns::PrintAdoReportTable(job, false, &items, "", 0, connection, context);
        reportruns::CloseAdoReportSet(&items);
        EndPrint(job, 0);
        std::vector<wxString> texts;
        if (auto pages = GetPreview(path))
            for (const auto& page : *pages)
                for (const wxString& text : page.Texts())
                    texts.push_back(text);
        DeletePreview(job, path, "");
        return texts;
    }
    wxString Value(const wxString& name) {
        JobContents contents;
        GetJobContents(job, contents);
        for (const JobValue& value : contents.variables)
            if (value.name == name)
                return value.text;
        return "<none>";
    }

    CADODatabase connection;
    feed::ReportFeedContext context;
    int job = 0;
};

TEST_F(AdoReportPathTest, EveryChildTablePrintsAllItemsAndAStaticTablePrintsWithoutData) {
    int result = 1;
    EXPECT_EQ(PrintItems("NotebookItem", "'  child ' + Asset.Description", result),
              (std::vector<wxString>{"item Armchair", "  child Armchair", "  child Bookcase", "item Bookcase",
                                     "  child Armchair", "  child Bookcase"}));
    EXPECT_EQ(result, kOk);

    CloseJob(job);
    job = OpenJob(-1);
    EXPECT_EQ(PrintItems("LLStaticTable", "'  fixed line'", result),
              (std::vector<wxString>{"item Armchair", "  fixed line", "item Bookcase", "  fixed line"}));
    EXPECT_EQ(result, kOk);
}

// A report fed through the ADO rows prints the item's author as the DAO rows do (the shipped
// "Items Grouped by Author/Creator" groups by it).
TEST_F(AdoReportPathTest, TheItemRowsGiveTheAuthor) {
    Run("UPDATE Assets SET Author = 'Ann Author' WHERE DescriptiveName = 'Armchair'");
    Run("UPDATE Assets SET Author = 'Bo Writer' WHERE DescriptiveName = 'Bookcase'");
    int result = 1;
    EXPECT_EQ(PrintItems("", "", result, false, "Asset.Description + ' by ' + Asset.Author"),
              (std::vector<wxString>{"Armchair by Ann Author", "Bookcase by Bo Writer"}));
    EXPECT_EQ(result, kOk);
}

TEST_F(AdoReportPathTest, AnAbortEndsThePrint) {
    int result = 0;
    PrintItems("NotebookItem", "'  child ' + Asset.Description", result, true);
    EXPECT_EQ(result, kErrUserAbort);
}

TEST_F(AdoReportPathTest, TheSampleTableHoldsTheFirstRowOfTheKind) {
    Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel) VALUES (3, 2019, 'Volvo', "
        "'V70')");
    Run("INSERT INTO Vehicles (VehicleID, VehicleYear, VehicleMake, VehicleModel) VALUES (4, 2020, 'Saab', "
        "'95')");
    reportruns::DeclareDesignerSampleTable(job, ReportRecordKind::Vehicle, true, true, connection, context);
    JobContents contents;
    GetJobContents(job, contents);
    ASSERT_FALSE(contents.tables.empty());
    EXPECT_EQ(contents.tables.front().first, "LLStaticTable");
    EXPECT_EQ(Value("Vehicle.Title"), "2019 Volvo V70");

    reportruns::DeclareDesignerSampleTable(job, ReportRecordKind::Asset, false, true, connection, context);
    EXPECT_EQ(Value("Asset.Description"), "Armchair");
    Run("INSERT INTO Categories (CategoryName) VALUES ('Seating')");
    reportruns::DeclareDesignerSampleTable(job, ReportRecordKind::Category, false, true, connection, context);
    EXPECT_EQ(Value("Category.Name"), "Seating");
    // The data file's locations come first: the first of them replaces the data model's sample.
    const wxString modelLocation = Value("Location.Name");
    reportruns::DeclareDesignerSampleTable(job, ReportRecordKind::Location, false, true, connection, context);
    EXPECT_NE(Value("Location.Name"), modelLocation);
    EXPECT_FALSE(Value("Location.Name").empty());
    // No employees: the names keep the samples the data model gave them.
    const wxString before = Value("Employee.LastName");
    reportruns::DeclareDesignerSampleTable(job, ReportRecordKind::Employee, false, true, connection, context);
    EXPECT_EQ(Value("Employee.LastName"), before);
}

} // namespace
