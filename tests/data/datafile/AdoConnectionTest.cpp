// The report path's ADO connection: its connection text, an open on the data file, the new
// connection object of each open, and a missing data file that is reported and never made.
#include "core/app/AppCore.h"
#include "platform/ado/AdoDatabase.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

using testing_support::OpenedDataFileTest;

using AdoConnectionTest = OpenedDataFileTest;

TEST_F(AdoConnectionTest, TheTextNamesTheDataFileWithOneSeparator) {
    const wxString folder = dir.File("Data");
    // The folder is set once bare and once with a trailing slash; both "Data" and "Data/" must end
    // as "Data/ASSETS.MDB", never "Data//ASSETS.MDB".
    for (const wxString& setting : {folder, folder + "/"}) {
        core.SetDataDirectory(setting);
        EXPECT_EQ(app.BuildAdoConnectionString(),
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "/ASSETS.MDB");
    }
}

TEST_F(AdoConnectionTest, EachOpenMakesTheNextConnectionTheCurrentOne) {
    EXPECT_EQ(app.GetAdoDatabase(), nullptr);
    EXPECT_EQ(app.GetAdoConnection(), nullptr) << "a report thread opens one itself then";

    ASSERT_TRUE(app.OpenAdoConnection(true)) << Messages();
    // Kept across the second open and dereferenced after it, so the application must keep the
    // earlier object alive, not merely replace it.
    CADODatabase* first = app.GetAdoDatabase();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsOpen());
    ASSERT_NE(app.GetAdoConnection(), nullptr);
    EXPECT_TRUE(app.GetAdoConnection()->IsOpen());

    ASSERT_TRUE(app.OpenAdoConnection(true)) << Messages();
    // Differing addresses prove a new object only because the first still exists; a freed one's
    // address could be handed out again.
    EXPECT_NE(app.GetAdoDatabase(), first);
    EXPECT_TRUE(first->IsOpen()) << "a thread may still read through the earlier one";
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(AdoConnectionTest, AMissingDataFileIsReportedOnceAndNotCreated) {
    app.CloseDatabase(false);
    // Asserted, since with the file still in place the open below could succeed and the test would
    // show nothing about a missing one.
    ASSERT_TRUE(wxRemoveFile(dir.File("Data/ASSETS.MDB")));
    EXPECT_FALSE(app.OpenAdoConnection(true));
    // Stops the test here when the list is empty, before its first element is read.
    ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_FALSE(prompts.messages[0].text.empty());
    EXPECT_FALSE(wxFileExists(dir.File("Data/ASSETS.MDB")));
    EXPECT_EQ(app.GetAdoConnection(), nullptr);
}
