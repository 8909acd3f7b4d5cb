#pragma once
// A current data file made by the program's own create-and-upgrade code in a temporary folder,
// with a DAO database open on it for writing the rows a test reads back through the ADO layer.
#include "app/CollectApp.h"
#include "platform/ado/AdoDatabase.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace testing_support {

class AdoTestFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.File("ASSETS.MDB");
        ASSERT_TRUE(app.CreateDataFile(path));
        dao.Open(path);
    }
    void TearDown() override { dao.Close(); }

    wxString ConnectionText() const { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path; }
    void Run(const wxString& sql) { dao.Execute(sql, dbFailOnError); }

    TempDir dir;
    RecordingPrompts prompts;
    CCollectApp app;
    CDaoDatabase dao;
    wxString path;
};

} // namespace testing_support
