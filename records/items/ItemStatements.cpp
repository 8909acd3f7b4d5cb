#include "records/items/ItemStatements.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"

#include <algorithm>
#include <wx/log.h>

namespace items {

namespace {
template <typename Ids> wxString JoinIds(const Ids& ids) {
    wxString text;
    for (auto id : ids) {
        if (!text.empty())
            text += ", ";
        text << id;
    }
    return text;
}
} // namespace

wxString JoinIdList(const ItemIdList& ids) {
    return JoinIds(ids);
}

wxString JoinIdList(const std::vector<long>& ids) {
    return JoinIds(ids);
}

bool ListHoldsId(const ItemIdList& ids, long id) {
    return std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) != ids.end();
}

void RunTemporaryStatement(CDaoDatabase* database, const wxString& sql, int options) {
    // Every statement in the log costs time; only a trace asked for by name shows them.
    wxLogTrace("stowly-sql", "%s", sql);
    CDaoQueryDef query(database);
    query.Create(wxString(), sql);
    query.Execute(options);
    query.Close();
}

} // namespace items
