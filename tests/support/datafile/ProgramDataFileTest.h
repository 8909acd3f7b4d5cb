#pragma once
// A fixture for tests of the records: a current data file (a copy of the test program's
// template, see DataFileTemplate.h) in a temporary data folder with a picture folder beside it,
// opened by an application object with private settings hives, the recording prompt layer, and
// the deleted-items, disposed and one ordinary location known to the application.
#include "app/CollectApp.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <gtest/gtest.h>
#include <string>

class CDaoDatabase;

namespace testing_support {

class ProgramDataFileTest : public DataFileTest {
protected:
    ProgramDataFileTest();
    void SetUp() override;

    CDaoDatabase* Db() const;
    // The first column of the first row as a number; -1 without a row.
    long Scalar(const wxString& sql);
    // The texts of the message boxes shown so far, for failure output.
    std::string Messages() const { return Texts(); }

    wxString pictures;
    long ordinaryLocation = 0;
    long deletedLocation = 0;
    long disposedLocation = 0;
};

} // namespace testing_support
