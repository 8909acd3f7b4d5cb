#pragma once
// A fixture for the item operations that write the data file: the shared program data file
// fixture with recording stand-ins for what the operations tell the windows and the progress
// dialog.
#include "data/datafile/views/DataViews.h"
#include "data/datafile/views/ViewHint.h"
#include "domain/navigation/LocationManager.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/datafile/ScopedDataViews.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class CDaoDatabase;

namespace item_ops_testing {

// What the item operations tell the windows (data/datafile/views/DataViews.h), written down as the hints of
// the view broadcast they become, and the default location of the location manager
// (ItemOperationsTest gives the application a manager that answers it).
class RecordingOperationServices : public IDataViews {
public:
    void DeletedItemsEmptied() override {
        hints.push_back(view_hint::kDeletedItemsEmptied);
        emptyingAtHint.push_back(AfxGetItemApp() && AfxGetItemApp()->IsEmptyingDeletedItems());
    }

    long defaultLocation = 0;

    std::vector<int> hints;
    // Emptying flag seen by the views when the hint arrives.
    std::vector<bool> emptyingAtHint;
};

class ItemOperationsTest : public testing_support::ProgramDataFileTest {
protected:
    // The first column of the first row as text; "<null>" for Null, "<no row>" without a row.
    wxString Text(const wxString& sql);
    // Adds an item with the given column list and values (SQL texts) and answers its ID.
    long AddItem(const wxString& columns = "DescriptiveName", const wxString& values = "'item'");
    long AddItemIn(long locationId, const wxString& name = "item");
    // Items' column as text, for one ID.
    wxString ItemText(long id, const wxString& column);
    long ItemLong(long id, const wxString& column);
    long CountRows(const wxString& table, const wxString& where = wxString());

    ItemOperationsTest();
    ~ItemOperationsTest() override;

    RecordingOperationServices services;

private:
    testing_support::ScopedDataViews listening_{services};
};

} // namespace item_ops_testing
