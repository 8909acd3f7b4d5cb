#pragma once
// A current data file (the shared data-file fixture's copy) with a DAO database open on it for
// writing the rows a test reads back through the ADO layer.
#include "platform/ado/AdoDatabase.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/datafile/DataFileTemplate.h"

#include <gtest/gtest.h>

namespace testing_support {

class AdoTestFile : public DataFileTest {
protected:
    void SetUp() override {
        path = dir.File("ASSETS.MDB");
        CopyCurrentDataFile(path);
        dao.Open(path);
    }
    void TearDown() override { dao.Close(); }

    wxString ConnectionText() const { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path; }
    void Run(const wxString& sql) { dao.Execute(sql, dbFailOnError); }

    CDaoDatabase dao;
    wxString path;
};

} // namespace testing_support
