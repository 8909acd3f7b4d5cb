#pragma once
// The program's data file for the tests of reports and their windows.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <wx/filefn.h>

namespace testing_support {

// The data file opened with its field captions loaded: report fields are named after them.
class CaptionedDataFileTest : public ProgramDataFileTest {
protected:
    void SetUp() override {
        ProgramDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(app.LoadFieldCaptions());
    }
};

// The same with a new document on it and the test folder's "Reports" as the program's report
// folder: for the report commands and runs.
class ReportsDataFileTest : public CaptionedDataFileTest {
protected:
    void SetUp() override {
        CaptionedDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(doc.OnNewDocument());
        reports = dir.File("Reports");
        wxMkdir(reports);
        core.SaveReportsDirectory(reports);
    }

    CCollectDoc doc{program};
    wxString reports;
};

} // namespace testing_support
