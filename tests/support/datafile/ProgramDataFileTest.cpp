#include "tests/support/datafile/ProgramDataFileTest.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

#include <wx/filefn.h>

namespace testing_support {

ProgramDataFileTest::ProgramDataFileTest() {
    env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
    env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
    wxMkdir(dir.File("Data"));
    wxMkdir(dir.File("Pictures"));
    pictures = dir.File("Pictures");
    app.SetDataDirectory(dir.File("Data") + "/");
    app.SetImagesDirectory(pictures);
}

ProgramDataFileTest::~ProgramDataFileTest() {
    app.CloseDatabase(true);
}

void ProgramDataFileTest::SetUp() {
    ASSERT_TRUE(app.CreateDataFile(dir.File("Data/ASSETS.MDB"))) << Messages();
    ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
    ASSERT_TRUE(app.EnsureDisposedLocation()) << Messages();
    disposedLocation = app.GetDisposedLocationID();
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Deleted Items', 666)");
    deletedLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    app.SetDeletedItemsLocationID(deletedLocation);
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
    ordinaryLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
    ASSERT_NE(disposedLocation, 0);
    ASSERT_NE(deletedLocation, disposedLocation);
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
}

CDaoDatabase* ProgramDataFileTest::Db() const {
    return app.GetDatabase();
}

void ProgramDataFileTest::Run(const wxString& sql) {
    Db()->Execute(sql, dbFailOnError);
}

long ProgramDataFileTest::Scalar(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? -1 : rs.GetFieldValue(0).AsLong();
}

std::string ProgramDataFileTest::Messages() const {
    std::string all;
    for (const PromptRecord& m : prompts.messages)
        all += "[" + m.text.utf8_string() + "] ";
    return all;
}

} // namespace testing_support
