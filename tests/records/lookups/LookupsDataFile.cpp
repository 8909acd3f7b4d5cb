#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"

#include <cstdlib>
#include <wx/filefn.h>

namespace testing_support {

ScopedEnvironment::ScopedEnvironment(const char* name, const wxString& value) : name_(name)
{
    if (const char* old = std::getenv(name))
        previous_ = old;
    ::setenv(name, value.utf8_string().c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (previous_)
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

RecordingLookupServices::RecordingLookupServices() { previous_ = SetLookupRecordServices(this); }
RecordingLookupServices::~RecordingLookupServices() { SetLookupRecordServices(previous_); }

int RecordingLookupServices::Editor(const wxString& caption, const CDisplayRecord& set)
{
    calls.push_back({"editor", caption, 0, &set});
    return editorAnswer;
}

bool RecordingLookupServices::Delete(long id, const wxString& caption)
{
    calls.push_back({"delete", caption, id, nullptr});
    return deleteAnswer;
}

int RecordingLookupServices::RunCustomerEditor(unsigned int id, CCustomersSet& set)
{
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunDealerEditor(unsigned int id, CDealersSet& set)
{
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunInsurerEditor(unsigned int id, CInsurersSet& set)
{
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunManufacturerEditor(unsigned int id, CManufacturersSet& set)
{
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunEmployeeEditor(const wxString& caption, CEmployeesSet& set)
{
    return Editor(caption, set);
}
int RecordingLookupServices::RunSetEditor(const wxString& caption, CSetsSet& set) { return Editor(caption, set); }

void RecordingLookupServices::UpdateAllViews(int hint, CDisplayRecord* object)
{
    calls.push_back({"views", wxString(), hint, object});
}

LookupsDataFileTest::LookupsDataFileTest()
    : userHive("STOWLY_USER_HIVE", dir.File("registry.user")),
      machineHive("STOWLY_MACHINE_HIVE", dir.File("registry.machine"))
{
    wxMkdir(dir.File("Data"));
    wxMkdir(dir.File("Pictures"));
    app.SetDataDirectory(dir.File("Data") + "/");
    app.SetImagesDirectory(dir.File("Pictures"));
}

LookupsDataFileTest::~LookupsDataFileTest() { app.CloseDatabase(true); }

void LookupsDataFileTest::SetUp()
{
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

CDaoDatabase* LookupsDataFileTest::Db() const { return app.GetDatabase(); }

void LookupsDataFileTest::Run(const wxString& sql) { Db()->Execute(sql, dbFailOnError); }

long LookupsDataFileTest::Scalar(const wxString& sql)
{
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? -1 : rs.GetFieldValue(0).AsLong();
}

wxString LookupsDataFileTest::Text(const wxString& sql)
{
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? wxString("<no row>") : rs.GetFieldValue(0).AsInvariantText();
}

void LookupsDataFileTest::AddItem(long locationId, const wxString& column, long value)
{
    if (column.empty())
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('item', %ld)", locationId));
    else
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID, [%s]) VALUES ('item', %ld, %ld)", column,
                             locationId, value));
}

std::string LookupsDataFileTest::Messages() const
{
    std::string all;
    for (const PromptRecord& m : prompts.messages)
        all += "[" + m.text.utf8_string() + "] ";
    return all;
}

} // namespace testing_support
