// Record copies: a new lookup row whose values come from an already filled record (the merge of
// another data file and the entity editors). The engine gives the new row its own key; copied
// employees and vehicles also get the source's first four pictures and join the cached lists.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"

namespace {

constexpr int kCopiedPictures = 4;

// Adds a row to `target` (open) with the values of `source`, keeping the engine's new key.
template <class Set> void AddCopiedRow(Set& target, Set& source, long Set::*keyMember) {
    target.AddNew();
    const long newKey = target.*keyMember;
    target.CopyColumnValues(source);
    target.*keyMember = newKey;
    target.Update();
    target.SetBookmark(target.GetLastModifiedBookmark());
}

// Writes the source's loaded pictures 1 to 4 as the picture files of the new row.
void WriteCopiedPictures(CLookupSet& newRow, const CDisplayRecord& source) {
    for (int n = 1; n <= kCopiedPictures; ++n) {
        if (const CRecordPicture* picture = source.GetCachedImage(n))
            picture->SaveToFile(newRow.GetImagePath(n));
    }
}

template <class Set>
bool CopyRecord(CDaoDatabase* database, Set& source, long Set::*keyMember, long& id, int options = 0) {
    return db::RunReported([&] {
        Set target(database);
        target.Open(dbOpenDynaset, target.GetDefaultSQL(), options);
        AddCopiedRow(target, source, keyMember);
        id = target.GetID();
        target.Close();
    });
}

} // namespace

bool CLookupApp::AddSetRecord(CSetsSet& source, long& id) {
    return CopyRecord(m_dataFile.GetDatabase(), source, &CSetsSet::m_NameId, id, dbAppendOnly);
}

bool CLookupApp::AddCustomerRecord(CCustomersSet& source, long& id) {
    return CopyRecord<CCustomersSet>(m_dataFile.GetDatabase(), source, &CContactSet::m_ID, id);
}

bool CLookupApp::AddDealerRecord(CDealersSet& source, long& id) {
    return CopyRecord<CDealersSet>(m_dataFile.GetDatabase(), source, &CContactSet::m_ID, id);
}

bool CLookupApp::AddManufacturerRecord(CManufacturersSet& source, long& id) {
    return CopyRecord<CManufacturersSet>(m_dataFile.GetDatabase(), source, &CContactSet::m_ID, id);
}

bool CLookupApp::AddInsurerRecord(CInsurersSet& source, long& id) {
    return CopyRecord<CInsurersSet>(m_dataFile.GetDatabase(), source, &CContactSet::m_ID, id);
}

bool CLookupApp::InsertEmployeeRecord(CEmployeesSet& source, long& id) {
    return db::RunReported([&] {
        CEmployeesSet target(m_dataFile.GetDatabase());
        target.Open(dbOpenDynaset, target.GetSelectSQL());
        AddCopiedRow<CEmployeesSet>(target, source, &CEmployeesSet::m_EmployeeID);
        const long key = target.GetID();
        WriteCopiedPictures(target, source);
        GetLookupCaches().employees.push_back(CachedLookupRow::FromEmployee(target));
        target.Close();
        id = key;
    });
}

bool CLookupApp::AddVehicleRecord(CVehicleSet& source, long& id) {
    return db::RunReported([&] {
        CVehicleSet target(m_dataFile.GetDatabase());
        target.Open(dbOpenDynaset, target.GetDefaultSQL());
        AddCopiedRow<CVehicleSet>(target, source, &CVehicleSet::m_VehicleID);
        const long key = target.GetID();
        WriteCopiedPictures(target, source);
        GetLookupCaches().vehicles.push_back(CachedLookupRow::FromVehicle(target));
        target.Close();
        id = key;
    });
}
