#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

namespace item_ops_testing {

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

} // namespace item_ops_testing
