/*
 * Lists the data file's query definitions as children of a navigation branch and deletes a
 * definition by name. The definitions are read and deleted inside db::RunReported, so an error is
 * reported and becomes a false result. A null database also gives false, but without a report.
 */
#include "domain/search/SavedQueries.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/BranchChildren.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/QueryNodes.h"
#include "domain/navigation/TreeItemRef.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/UserInterface.h"

namespace search {

namespace {

constexpr int kQueryImage = 8;
constexpr int kQuerySelectedImage = 9;

} // namespace

// A name shorter than five characters is compared whole, so "~sq" passes, as does "~SQ_R1".
bool IsSavedQueryName(const wxString& name) {
    return name.Left(5) != "~sq_r";
}

bool AddSavedQueryNodes(CNavigationApp& app, const CTreeItemRef& branch) {
    ui::WaitCursor wait;
    CDaoDatabase* database = app.DataFile().GetDatabase();
    if (!database)
        return false;
    int added = 0;
    const bool listed = db::RunReported([&] {
        const int count = database->GetQueryDefCount();
        for (int position = 0; position < count; ++position) {
            CDaoQueryDefInfo info;
            database->GetQueryDefInfo(position, info, AFX_DAO_SECONDARY_INFO);
            if (!IsSavedQueryName(info.m_strName))
                continue;
            // Skipped definitions still use up a position: if definition 0 is hidden, the first
            // node gets ID 2.
            auto node = std::make_unique<CQuery>(info.m_strName, info.m_strSQL, position + 1);
            if (AddBranchChild(app, branch, std::move(node), info.m_strName, kQueryImage, kQuerySelectedImage,
                               -1))
                ++added;
        }
    });
    if (!listed)
        return false;
    // Reached only after a complete listing, so a failed one is not presented as an empty one.
    if (added == 0)
        AddBranchPlaceholder(branch, "*** No Queries Defined ***");
    branch.SortChildren();
    return true;
}

bool DeleteQueryDef(CDaoDatabase* database, const wxString& name) {
    if (!database)
        return false;
    ui::WaitCursor wait;
    return db::RunReported([&] { database->DeleteQueryDef(name); });
}

} // namespace search
