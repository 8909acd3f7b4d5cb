// The central report of DAO errors: every catch of a CDaoException in the program hands the
// exception here.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/views/DataViews.h"
#include "platform/dao/DaoException.h"
#include "platform/jet/JetError.h"
#include "platform/ui/Prompt.h"

void CDataFileApp::ReportDaoError(const CDaoException* e) {
    // This is the failure path of the whole program: nothing may escape from it.
    try {
        ui::IUserInterface& windows = ui::UserInterface();
        windows.EnableMainWindow(false);
        if (e && e->m_pErrorInfo) {
            wxString text;
            text.Printf("%s (%d)\n\n", e->m_pErrorInfo->m_strDescription,
                        static_cast<int>(e->m_pErrorInfo->m_lErrorCode));
            AfxMessageBox(text, MB_OK);
        } else if (e) {
            e->ReportError(MB_OK);
        }
        windows.EnableMainWindow(true);
        if (e && e->m_pErrorInfo && e->m_pErrorInfo->m_lErrorCode == jet::kErrDamaged)
            OfferRepairOfDamagedFile();
        // The list shows the data as the file now holds it, after whatever part of the failed
        // operation reached the file.
        DataViews().OperationFailed();
    } catch (...) {
    }
}
