#pragma once
// A fixture for the lookup record sets: the shared program data file fixture with recording
// stand-ins for the editors and for what the sets tell the windows.
#include "data/datafile/RecordKinds.h"
#include "data/datafile/views/DataViews.h"
#include "platform/ado/AdoDatabase.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/datafile/ScopedDataViews.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCollectApp;
class CDaoDatabase;

namespace testing_support {

// Records what the lookup sets ask of the windows above them: the editor of every lookup kind
// (registered for its lifetime, on the running application object or on one of its own when
// there is none) and what they tell the windows after a save (data/datafile/views/DataViews.h), written down
// as the hint of the broadcast it becomes; answers as scripted.
class RecordingLookupServices : public IDataViews {
public:
    RecordingLookupServices();
    ~RecordingLookupServices() override;

    struct Call {
        std::string what; // "editor", "views"
        wxString caption; // editor caption (or its string id)
        long id = 0;      // the hint of a broadcast
        const CDisplayRecord* object = nullptr;
    };

    void RecordSaved(CDisplayRecord* shown) override;

    int editorAnswer = 1; // IDOK
    // The order of the list shown, which a caller passes to the comparison.
    int sortOrder = 1;
    std::vector<Call> calls;

private:
    std::unique_ptr<CCollectApp> ownApp_;
    CCollectApp* app_ = nullptr;
    std::unique_ptr<ScopedDataViews> listening_;
    std::map<int, RecordEditor> previousEditors_;
};

class LookupsDataFileTest : public ProgramDataFileTest {
protected:
    // The first column of the first row as text; "<no row>" without a row.
    wxString Text(const wxString& sql);
    // Adds an item in a location with one reference column set (an empty column: none).
    void AddItem(long locationId, const wxString& column = wxString(), long value = 0);

    RecordingLookupServices services;
};

// The lookups fixture with the report path's ADO connection open on the data file.
class AdoLookupsDataFileTest : public LookupsDataFileTest {
protected:
    void SetUp() override {
        LookupsDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            ado.Open(false, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.File("Data/ASSETS.MDB")))
            << ado.GetLastErrorString();
    }
    void TearDown() override { ado.Close(); }

    // The report path's order: open on the set's own SELECT (and `tail`), clear, bind.
    template <class AdoSet> void OpenAndBind(AdoSet& set, const wxString& tail = wxString()) {
        set.Open(ado.GetActiveConnection(), set.GetSelectSQL(false) + tail);
        set.ClearBuffers();
        set.BindRecord(set);
    }

    CADODatabase ado;
};

} // namespace testing_support
