/*
 * Turns DAO exceptions into message boxes or hands them to the application's reporter, closes a
 * record set without raising a second error, and reports a lack of memory.
 */
#include "data/datafile/DataFileErrors.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

namespace db {

long DaoErrorCode(const CDaoException& e) {
    return e.m_pErrorInfo ? e.m_pErrorInfo->m_lErrorCode : 0;
}

void ShowEachDaoError(const CDaoException& e) {
    if (e.GetErrorCount() == 0 || !e.m_pErrorInfo) {
        e.ReportError(MB_OK);
        return;
    }
    // GetErrorInfo makes record i the selected one in m_pErrorInfo, so the loop runs on a copy and
    // the caller's exception keeps its own selection.
    CDaoException copy(e);
    for (int i = 0; i < copy.GetErrorCount(); ++i) {
        copy.GetErrorInfo(i);
        AfxMessageBox(copy.m_pErrorInfo->m_strDescription, MB_OK);
    }
}

void ReportDaoErrorThroughApp(const CDaoException& e) {
    if (CDataFileApp* app = AfxGetDataFileApp())
        app->ReportDaoError(&e);
    else
        e.ReportError();
}

void ReportDaoErrorTo(CDataFileApp& app, const CDaoException& e) {
    app.ReportDaoError(&e);
}

// For clean-up after a failure: a DAO error raised by the close is dropped, while other exceptions
// still pass through.
void CloseQuietly(CDaoRecordset& set) {
    try {
        if (set.IsOpen())
            set.Close();
    } catch (const CDaoException&) {
        // The failure that led here is the one reported.
    }
}

void ReportOutOfMemory() {
    constexpr unsigned int IDS_DATA_OUT_OF_MEMORY = 41601;
    AfxMessageBox(LoadStringResource(IDS_DATA_OUT_OF_MEMORY), MB_OK | MB_ICONERROR);
}

} // namespace db
