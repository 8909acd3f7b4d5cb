/*
 * Puts a recorder between the lookup record sets and the windows: it takes over the editor of each
 * listed kind and listens for saves, and both end up in one list of calls in the order they
 * happen. The fixture part adds short SQL helpers for reading a text and seeding items.
 */
#include "tests/records/lookups/LookupsDataFile.h"

#include "document/app/CollectApp.h"
#include "data/datafile/views/ViewHint.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"

namespace testing_support {

namespace {

// The list kinds of the lookup record sets.
constexpr int kLookupKinds[] = {
    CCustomersSet::kListKind, CDealersSet::kListKind,       CManufacturersSet::kListKind,
    CInsurersSet::kListKind,  CSetsSet::kListKind,          CEmployeesSet::kListKind,
    CVehicleSet::kListKind,   CLocationTableSet::kListKind, CCategoriesSet::kListKind};

} // namespace

RecordingLookupServices::RecordingLookupServices() {
    app_ = AfxGetApp();
    if (!app_) {
        ownApp_ = std::make_unique<CCollectApp>();
        app_ = ownApp_.get();
    }
    listening_ = std::make_unique<ScopedDataViews>(*this);
    // PutEditor hands back the editor it replaces, which is kept by kind for the destructor.
    for (int kind : kLookupKinds)
        previousEditors_[kind] = RecordKinds().PutEditor(
            kind, [this](CDisplayRecord& set, const RecordEditorRequest& request) {
                // A request without a caption text is recorded by its string id in digits, so id
                // 120 reads "120".
                const wxString caption =
                    request.caption.empty() ? wxString::Format("%u", request.captionId) : request.caption;
                calls.push_back({"editor", caption, 0, &set});
                return editorAnswer;
            });
}

// The registered editors capture this object, so the former ones must be back in place before it
// is gone.
RecordingLookupServices::~RecordingLookupServices() {
    for (auto& [kind, editor] : previousEditors_)
        RecordKinds().PutEditor(kind, std::move(editor));
    listening_.reset();
}

void RecordingLookupServices::RecordSaved(CDisplayRecord* shown) {
    // A null record is noted as the hint to show the current record again.
    calls.push_back({"views", wxString(), shown ? view_hint::kShowRecord : view_hint::kShowCurrentAgain, shown});
}

wxString LookupsDataFileTest::Text(const wxString& sql) {
    CDaoRecordset rs(Db());
    rs.Open(dbOpenSnapshot, sql);
    // The marker keeps a missing row apart from a row with an empty text.
    return rs.IsEOF() ? wxString("<no row>") : rs.GetFieldValue(0).AsInvariantText();
}

void LookupsDataFileTest::AddItem(long locationId, const wxString& column, long value) {
    // Without a column, the reference columns keep the table's defaults.
    if (column.empty())
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('item', %ld)",
                             locationId));
    else
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, [%s]) VALUES ('item', %ld, %ld)", column,
            locationId, value));
}

} // namespace testing_support
