/*
 * Tells a write refused because the stored row changed or vanished from other DAO failures, words
 * the reload question, and passes the remaining reports to the data layer.
 */
#include "windows/editors/ChangedElsewhere.h"

#include "data/datafile/DataFileErrors.h"
#include "platform/jet/JetError.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

namespace editors {

bool IsChangedElsewhere(const CDaoException& e) {
    const long code = db::DaoErrorCode(e);
    return code == jet::kErrDataChanged || code == jet::kErrRecordDeleted;
}

bool OfferReload() {
    // The text gives the data-changed number for a deleted row too.
    const wxString text = FormatStringResource(
        IDS_CHANGED_ELSEWHERE,
        wxString::Format("%s (%ld)", jet::kDataChangedText, static_cast<long>(jet::kErrDataChanged)));
    return AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void ReportRefusal(const CDaoException& e) {
    db::ReportDaoErrorThroughApp(e);
}

void ReportNoMemory() {
    db::ReportOutOfMemory();
}

} // namespace editors
