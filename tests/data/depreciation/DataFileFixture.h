#pragma once
// A data file in a temporary folder with the tables the stored schedules touch: Assets (its
// full column list), DepreciationInfo and CompanyInfo, made from the schema statements of the
// database layer.
#include "data/datafile/Schema.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace deptest {

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.Create(dir.File("ASSETS.MDB"));
        database.Execute(schema::CreateTableStatement("Assets", schema::AssetsFileColumns()));
        database.Execute(schema::PrimaryKeyStatement("Assets", "ID"));
        for (const schema::TableCreation* table : {&schema::kDepreciationInfo, &schema::kCompanyInfo}) {
            database.Execute(table->create);
            database.Execute(table->primaryKey);
        }
    }
    void TearDown() override { database.Close(); }

    // Adds an item row and answers its ID.
    long AddItem(const wxString& assetNumber) {
        database.Execute("INSERT INTO [Assets] ([AssetNum]) VALUES ('" + assetNumber + "')");
        CDaoRecordset rs(&database);
        rs.Open(dbOpenSnapshot, "SELECT MAX([ID]) AS NewID FROM [Assets]");
        const long id = rs.GetFieldValue(0).AsLong();
        rs.Close();
        return id;
    }

    // One value of a single-row query.
    COleVariant Value(const wxString& sql) {
        CDaoRecordset rs(&database);
        rs.Open(dbOpenSnapshot, sql);
        COleVariant value = rs.IsEOF() ? COleVariant() : rs.GetFieldValue(0);
        rs.Close();
        return value;
    }

    // The database errors reported so far: without an application object each shows itself
    // in a message box.
    const std::vector<testing_support::PromptRecord>& reportedErrors() const { return prompts.messages; }

    testing_support::RecordingPrompts prompts;
    testing_support::TempDir dir;
    CDaoDatabase database;
};

} // namespace deptest
