#include "records/items/ItemStatements.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"

#include <algorithm>
#include <wx/log.h>

namespace items {

wxString QuoteSqlText(const wxString& text) {
    wxString quoted(text);
    quoted.Replace("'", "''");
    return quoted;
}

wxString JoinIdList(const ItemIdList& ids) {
    wxString text;
    for (std::uint32_t id : ids) {
        if (!text.empty())
            text += ", ";
        text << static_cast<unsigned long>(id);
    }
    return text;
}

bool ListHoldsId(const ItemIdList& ids, long id) {
    return std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) != ids.end();
}

void RunTemporaryStatement(CDaoDatabase* database, const wxString& sql, int options) {
    wxLogDebug("\n%s\n", sql);
    CDaoQueryDef query(database);
    query.Create(wxString(), sql);
    query.Execute(options);
    query.Close();
}

ItemTransaction::ItemTransaction(CDaoDatabase* database) : database_(database) {
    database_->BeginTrans();
    open_ = true;
}

ItemTransaction::~ItemTransaction() {
    if (!open_)
        return;
    try {
        database_->Rollback();
    } catch (const CDaoException& e) {
        // A rollback that fails leaves nothing more to undo here; the failure that led to it
        // has been reported by the operation.
        wxLogDebug("rollback failed: %s", e.GetErrorMessage());
    }
}

void ItemTransaction::Commit() {
    database_->CommitTrans();
    open_ = false;
}

} // namespace items
