#include "platform/dao/DaoTransaction.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"

#include <wx/log.h>

CDaoTransaction::CDaoTransaction(CDaoDatabase* database) : database_(database) {
    database_->BeginTrans();
    open_ = true;
}

CDaoTransaction::~CDaoTransaction() {
    if (!open_)
        return;
    try {
        database_->Rollback();
    } catch (const CDaoException& e) {
        // A rollback that fails leaves nothing more to undo here; the failure that led to it is
        // the one the operation reports.
        wxLogDebug("rollback failed: %s", e.GetErrorMessage());
    }
}

void CDaoTransaction::Commit() {
    database_->CommitTrans();
    open_ = false;
}
