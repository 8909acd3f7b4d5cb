#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

#include <cstdlib>
#include <wx/filefn.h>

namespace item_ops_testing {

ScopedEnv::ScopedEnv(const char* name, const wxString& value) : name_(name) {
    if (const char* old = std::getenv(name))
        previous_ = old;
    ::setenv(name, value.utf8_string().c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (previous_)
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

class RecordingProgress : public IItemProgress {
public:
    explicit RecordingProgress(RecordingOperationServices& owner) : owner_(owner) {}
    bool IsWindowAlive() override { return true; }
    void SetStatus(const wxString& text) override { owner_.progressStatus.push_back(text); }
    void StepIt() override { ++owner_.progressSteps; }

private:
    RecordingOperationServices& owner_;
};

RecordingOperationServices::RecordingOperationServices() {
    previous_ = SetItemOperationServices(this);
}
RecordingOperationServices::~RecordingOperationServices() {
    SetItemOperationServices(previous_);
}

std::unique_ptr<IItemProgress> RecordingOperationServices::CreateProgress(const wxString& caption,
                                                                          int range) {
    progressCaption = caption;
    progressRange = range;
    return std::make_unique<RecordingProgress>(*this);
}

ItemOperationsTest::ItemOperationsTest()
    : userHive("STOWLY_USER_HIVE", dir.File("registry.user")),
      machineHive("STOWLY_MACHINE_HIVE", dir.File("registry.machine")) {
    wxMkdir(dir.File("Data"));
    wxMkdir(dir.File("Pictures"));
    pictures = dir.File("Pictures");
    app.SetDataDirectory(dir.File("Data") + "/");
    app.SetImagesDirectory(pictures);
}

ItemOperationsTest::~ItemOperationsTest() {
    app.CloseDatabase(true);
}

void ItemOperationsTest::SetUp() {
    ASSERT_TRUE(app.CreateDataFile(dir.File("Data/ASSETS.MDB"))) << Messages();
    ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
    ASSERT_TRUE(app.EnsureDisposedLocation()) << Messages();
    disposedLocation = app.GetDisposedLocationID();
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Deleted Items', 666)");
    deletedLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    app.SetDeletedItemsLocationID(deletedLocation);
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
    homeLocation = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
    ASSERT_NE(disposedLocation, 0);
    ASSERT_NE(deletedLocation, disposedLocation);
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
}

CDaoDatabase* ItemOperationsTest::Db() const {
    return app.GetDatabase();
}

void ItemOperationsTest::Run(const wxString& sql) {
    Db()->Execute(sql, dbFailOnError);
}

long ItemOperationsTest::Scalar(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? -1 : rs.GetFieldValue(0).AsLong();
}

wxString ItemOperationsTest::Text(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    if (rs.IsEOF())
        return "<no row>";
    const COleVariant value = rs.GetFieldValue(0);
    return value.IsNull() ? wxString("<null>") : value.AsInvariantText();
}

long ItemOperationsTest::AddItem(const wxString& columns, const wxString& values) {
    Run("INSERT INTO Assets (" + columns + ") VALUES (" + values + ")");
    return Scalar("SELECT MAX(ID) FROM Assets");
}

long ItemOperationsTest::AddItemIn(long locationId, const wxString& name) {
    return AddItem("DescriptiveName, LocationID", wxString::Format("'%s', %ld", name, locationId));
}

wxString ItemOperationsTest::ItemText(long id, const wxString& column) {
    return Text(wxString::Format("SELECT %s FROM Assets WHERE ID = %ld", column, id));
}

long ItemOperationsTest::ItemLong(long id, const wxString& column) {
    return Scalar(wxString::Format("SELECT %s FROM Assets WHERE ID = %ld", column, id));
}

long ItemOperationsTest::CountRows(const wxString& table, const wxString& where) {
    return Scalar("SELECT COUNT(*) FROM " + table + (where.empty() ? wxString() : " WHERE " + where));
}

std::string ItemOperationsTest::Messages() const {
    std::string all;
    for (const testing_support::PromptRecord& m : prompts.messages)
        all += "[" + m.text.utf8_string() + "] ";
    return all;
}

} // namespace item_ops_testing
