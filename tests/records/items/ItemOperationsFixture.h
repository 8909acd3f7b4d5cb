#pragma once
// A fixture for the item operations that write the data file: the shared program data file
// fixture with recording stand-ins for the document's broadcast and the progress dialog.
#include "app/AppDocument.h"
#include "app/CollectApp.h"
#include "app/Subsystems.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class CDaoDatabase;

namespace item_ops_testing {

// The document as the item operations reach it, recording what it is asked, and the default
// location of the location manager (ItemOperationsTest gives the application a manager that
// answers it).
class RecordingOperationServices : public IAppDocument {
public:
    void UpdateAllViews(int hint, CDisplayRecord*) override {
        hints.push_back(hint);
        emptyingAtHint.push_back(AfxGetApp() && AfxGetApp()->IsEmptyingDeletedItems());
    }
    void ReloadAll() override { ++reloads; }
    void ResortActiveList() override { ++resorts; }
    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override {
        selectedNodeLocation = locationId;
        return true;
    }
    void SelectRecordInActiveList(long itemId) override { selectedItem = itemId; }

    long defaultLocation = 0;
    int resorts = 0;
    long selectedNodeLocation = -1;
    long selectedItem = -1;

    std::vector<int> hints;
    int reloads = 0;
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
};

} // namespace item_ops_testing
