#pragma once
// A fixture for the item operations that write the data file: a current data file made by the
// program's own create code in a temporary data folder, opened by an application object with
// private settings hives and a picture folder, the recording prompt layer, the deleted-items,
// disposed and an ordinary location known to the application, and recording stand-ins for the
// document's broadcast and the progress dialog.
#include "app/CollectApp.h"
#include "records/items/ItemOperationServices.h"
#include "records/items/ItemsSet.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

class CDaoDatabase;

namespace item_ops_testing {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const wxString& value);
    ~ScopedEnv();

private:
    std::string name_;
    std::optional<std::string> previous_;
};

class RecordingProgress;

class RecordingOperationServices : public ItemOperationServices {
public:
    RecordingOperationServices();
    ~RecordingOperationServices() override;

    void UpdateAllViews(int hint) override {
        hints.push_back(hint);
        emptyingAtHint.push_back(AfxGetApp() && AfxGetApp()->IsEmptyingDeletedItems());
    }
    bool HasDocument() override { return true; }
    void ReloadAll() override { ++reloads; }
    std::unique_ptr<IItemProgress> CreateProgress(const wxString& caption, int range) override;
    long GetDefaultLocationID() override { return defaultLocation; }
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
    wxString progressCaption;
    int progressRange = -1;
    std::vector<wxString> progressStatus;
    int progressSteps = 0;
    // Emptying flag seen by the views when the hint arrives.
    std::vector<bool> emptyingAtHint;

private:
    ItemOperationServices* previous_ = nullptr;
};

class ItemOperationsTest : public ::testing::Test {
protected:
    ItemOperationsTest();
    ~ItemOperationsTest() override;
    void SetUp() override;

    CDaoDatabase* Db() const;
    void Run(const wxString& sql);
    long Scalar(const wxString& sql);
    // The first column of the first row as text; "<null>" for Null, "<no row>" without a row.
    wxString Text(const wxString& sql);
    // Adds an item with the given column list and values (SQL texts) and answers its ID.
    long AddItem(const wxString& columns = "DescriptiveName", const wxString& values = "'item'");
    long AddItemIn(long locationId, const wxString& name = "item");
    // Items' column as text, for one ID.
    wxString ItemText(long id, const wxString& column);
    long ItemLong(long id, const wxString& column);
    long CountRows(const wxString& table, const wxString& where = wxString());
    std::string Messages() const;

    testing_support::TempDir dir;
    ScopedEnv userHive;
    ScopedEnv machineHive;
    testing_support::RecordingPrompts prompts;
    RecordingOperationServices services;
    CCollectApp app;
    wxString pictures;
    long homeLocation = 0;
    long deletedLocation = 0;
    long disposedLocation = 0;
};

} // namespace item_ops_testing
