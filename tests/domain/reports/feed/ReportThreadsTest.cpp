// The report threads: each has its own job and its own report connection, declares the data
// model (the company record read through its connection) and fills the item variables of every
// row, while the window thread keeps asking the data file its own questions and changes its copy
// of the company record. scripts/tsan-feed.sh runs this under ThreadSanitizer.
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ReportFeed.h"
#include "domain/reports/feed/SubTableQueries.h"
#include "tests/domain/reports/feed/FeedTestSupport.h"

#include "platform/ado/AdoDatabase.h"
#include "platform/dao/DaoTransaction.h"
#include "records/lookups/CompanySet.h"
#include "domain/reports/feed/AdoItemsSet.h"

#include <atomic>
#include <thread>
#include <wx/log.h>

namespace {

using namespace feed_test;

constexpr int kRows = 1000;

struct WorkerResult {
    int rows = 0;
    bool opened = false;
    std::string lastAssignedTo, lastVehicle, lastBarcode, lastSet, company;
};

// One report thread: a connection of its own, a job of its own, every row of the item record.
void FillRows(const wxString& connectionText, WorkerResult& result) {
    CADODatabase connection;
    connection.SetConnectionString(connectionText);
    result.opened = connection.Open(false);
    if (!result.opened)
        return;
    const int job = reportlib::OpenJob(-1);
    feed::DefineReportDataModel(job, nullptr, false, feed::ReportPeriod{}, &connection);
    feed::ReportFeedContext context;
    context.ado = &connection;
    CADOItemsSet items(&connection);
    items.Open(connection.GetActiveConnection(), items.GetSelectSQL() + " ORDER BY [Assets].[ID]");
    items.ClearBuffers();
    items.BindRecord(items);
    for (; !items.IsEOF(); items.MoveNext()) {
        feed::DefineItemVariablesAdo(job, items, context);
        ++result.rows;
    }
    reportlib::JobContents contents;
    reportlib::GetJobContents(job, contents);
    result.lastAssignedTo = Find(contents.variables, "Asset.AssignedTo");
    result.lastVehicle = Find(contents.variables, "Vehicle.Make");
    result.lastBarcode = Find(contents.variables, "Asset.BarCode_128");
    result.lastSet = Find(contents.variables, "Asset.Set1");
    result.company = Find(contents.fields, "Company_Name");
    reportlib::CloseJob(job);
    items.Close();
    connection.Close();
}

using ReportThreadsTest = FeedTest;

} // namespace

TEST_F(ReportThreadsTest, TwoWorkersFillTheirRowsWhileTheWindowThreadQueries) {
    Run("INSERT INTO Vehicles (VehicleID, VehicleMake) VALUES (7, 'Volvo')");
    Run("INSERT INTO Employees (EmployeeID, LastName, FirstName) VALUES (3, 'Smith', 'Ann')");
    Run("INSERT INTO Sets (NameId, Name) VALUES (5, 'Silver')");
    Run("UPDATE CompanyInfo SET CompanyName = 'Acme Stores'");
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM CompanyInfo"), 1);
    {
        CDaoTransaction transaction(Db());
        for (int i = 1; i <= kRows; ++i)
            Run(wxString::Format(
                "INSERT INTO Assets (DescriptiveName, AssetNum, AssignedToEmployee, "
                "AssignedToVehicle, SetId, LocationID) VALUES ('Item %d', 'A-%d', 3, 7, 5, %ld)",
                i, i, ordinaryLocation));
        transaction.Commit();
    }
    const long lastId = Scalar("SELECT MAX(ID) FROM Assets");

    // wx makes the lock of the log records of other threads at its first use, inside its library,
    // where the thread sanitizer does not see that the start is done once; a first record from a
    // thread that is joined makes it before the workers run, as the program's first report thread
    // does long before two run at once.
    std::thread([] { wxLogDebug("report threads start"); }).join();
    WorkerResult first, second;
    const wxString connectionText = app.BuildAdoConnectionString();
    std::atomic<int> running{2};
    std::thread a([&] {
        FillRows(connectionText, first);
        --running;
    });
    std::thread b([&] {
        FillRows(connectionText, second);
        --running;
    });
    int questions = 0;
    while (running > 0) {
        feed::ItemHasNotebookItems(lastId, nullptr);
        feed::VehicleHasAssets(7);
        // As the preferences do when the user changes the owner's name.
        lookups.GetCompanyInfo()->m_CompanyName = wxString::Format("Unsaved name %d", questions);
        ++questions;
    }
    a.join();
    b.join();

    EXPECT_GT(questions, 0);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    const std::string barcode = wxString::Format("A-%d|4000000d", kRows).utf8_string();
    for (const WorkerResult* result : {&first, &second}) {
        ASSERT_TRUE(result->opened);
        EXPECT_EQ(result->rows, kRows);
        EXPECT_EQ(result->lastAssignedTo, "Smith, Ann|0");
        EXPECT_EQ(result->lastVehicle, "Volvo|0");
        EXPECT_EQ(result->lastBarcode, barcode);
        EXPECT_EQ(result->lastSet, "Silver|0");
        EXPECT_EQ(result->company, "Acme Stores|0") << "the data file's company record, not the window's copy";
    }
}
