#include "tests/support/datafile/ProgramDataFileTest.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

#include <wx/filefn.h>

namespace testing_support {

ProgramDataFileTest::ProgramDataFileTest() {
    wxMkdir(dir.File("Pictures"));
    pictures = dir.File("Pictures");
    app.SetImagesDirectory(pictures);
}

void ProgramDataFileTest::SetUp() {
    CreateCurrentFile();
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

long ProgramDataFileTest::Scalar(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? -1 : rs.GetFieldValue(0).AsLong();
}

} // namespace testing_support
