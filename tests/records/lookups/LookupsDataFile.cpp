#include "tests/records/lookups/LookupsDataFile.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"

namespace testing_support {

RecordingLookupServices::RecordingLookupServices() {
    previous_ = SetLookupRecordServices(this);
}
RecordingLookupServices::~RecordingLookupServices() {
    SetLookupRecordServices(previous_);
}

int RecordingLookupServices::Editor(const wxString& caption, const CDisplayRecord& set) {
    calls.push_back({"editor", caption, 0, &set});
    return editorAnswer;
}

bool RecordingLookupServices::Delete(long id, const wxString& caption) {
    calls.push_back({"delete", caption, id, nullptr});
    return deleteAnswer;
}

int RecordingLookupServices::RunCustomerEditor(unsigned int id, CCustomersSet& set) {
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunDealerEditor(unsigned int id, CDealersSet& set) {
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunInsurerEditor(unsigned int id, CInsurersSet& set) {
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunManufacturerEditor(unsigned int id, CManufacturersSet& set) {
    return Editor(wxString::Format("%u", id), set);
}
int RecordingLookupServices::RunEmployeeEditor(const wxString& caption, CEmployeesSet& set) {
    return Editor(caption, set);
}
int RecordingLookupServices::RunSetEditor(const wxString& caption, CSetsSet& set) {
    return Editor(caption, set);
}

void RecordingLookupServices::UpdateAllViews(int hint, CDisplayRecord* object) {
    calls.push_back({"views", wxString(), hint, object});
}

wxString LookupsDataFileTest::Text(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    return rs.IsEOF() ? wxString("<no row>") : rs.GetFieldValue(0).AsInvariantText();
}

void LookupsDataFileTest::AddItem(long locationId, const wxString& column, long value) {
    if (column.empty())
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('item', %ld)",
                             locationId));
    else
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, [%s]) VALUES ('item', %ld, %ld)", column,
            locationId, value));
}

} // namespace testing_support
