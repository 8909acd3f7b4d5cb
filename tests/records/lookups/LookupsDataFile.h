#pragma once
// A fixture for the lookup record sets: the shared program data file fixture with recording
// stand-ins for the editors, the document and the deletes.
#include "app/CollectApp.h"
#include "records/lookups/LookupServices.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class CDaoDatabase;

namespace testing_support {

// Records what the lookup sets ask of the subsystems above them, and answers as scripted.
class RecordingLookupServices : public LookupRecordServices {
public:
    RecordingLookupServices();
    ~RecordingLookupServices() override;

    struct Call {
        std::string what; // "editor", "views", "delete"
        wxString caption; // editor caption (or its string id) / delete caption
        long id = 0;      // the key of a delete; the hint of a broadcast
        const CDisplayRecord* object = nullptr;
    };

    int RunCustomerEditor(unsigned int captionId, CCustomersSet& set) override;
    int RunDealerEditor(unsigned int captionId, CDealersSet& set) override;
    int RunInsurerEditor(unsigned int captionId, CInsurersSet& set) override;
    int RunManufacturerEditor(unsigned int captionId, CManufacturersSet& set) override;
    int RunEmployeeEditor(const wxString& caption, CEmployeesSet& set) override;
    int RunSetEditor(const wxString& caption, CSetsSet& set) override;
    void UpdateAllViews(int hint, CDisplayRecord* object) override;
    int GetSelectedListSortOrder() override { return sortOrder; }
    bool DeleteCustomerIfUnused(long id, const wxString& caption) override { return Delete(id, caption); }
    bool DeleteDealerIfUnused(long id, const wxString& caption) override { return Delete(id, caption); }
    bool DeleteInsurerIfUnused(long id, const wxString& caption) override { return Delete(id, caption); }
    bool DeleteManufacturerIfUnused(long id, const wxString& caption) override { return Delete(id, caption); }
    bool DeleteEmployeeIfUnused(long id, const wxString& caption) override { return Delete(id, caption); }
    bool DeleteSetIfUnused(long id, const wxString& caption) override { return Delete(id, caption); }

    int editorAnswer = 1; // IDOK
    bool deleteAnswer = true;
    int sortOrder = 1;
    std::vector<Call> calls;

private:
    int Editor(const wxString& caption, const CDisplayRecord& set);
    bool Delete(long id, const wxString& caption);
    LookupRecordServices* previous_ = nullptr;
};

class LookupsDataFileTest : public ProgramDataFileTest {
protected:
    // The first column of the first row as text; "<no row>" without a row.
    wxString Text(const wxString& sql);
    // Adds an item in a location with one reference column set (an empty column: none).
    void AddItem(long locationId, const wxString& column = wxString(), long value = 0);

    RecordingLookupServices services;
};

} // namespace testing_support
