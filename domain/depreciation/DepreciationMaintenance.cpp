/*
 * Rebuilds stored depreciation schedules and passes disposals on to linked items, over the whole
 * item set or a list of IDs. Both full runs open the set and size the progress bar with one
 * helper, walk it with another, and do so inside db::RunReported, whose false result leads to a
 * quiet close of the set. The recompute run opens its own transaction, while the listed-items run
 * collects its IDs first and then stores them inside db::ChangeInTransaction.
 */
#include "domain/depreciation/DepreciationMaintenance.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/ui/Progress.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <memory>

namespace depreciation_runs {

namespace {

// The captions and first status of the progress dialogs (empty texts in the string table).
constexpr unsigned kRecomputeCaption = 776;
constexpr unsigned kRecomputeFirstStatus = 682;
constexpr unsigned kPropagateCaption = 57604;

// Opens every item as a dynaset and sets the progress range to their number; answers it.
long OpenEveryItem(CItemsSet& set, ui::IProgress* progress) {
    set.Open(dbOpenDynaset, set.GetSelectSQL(false), dbSeeChanges);
    long count = 0;
    if (!set.IsEOF()) {
        // DAO counts the rows of a dynaset as they are visited, so the set goes to its end before
        // the count is read and then back to the start. An empty set skips the moves, answers 0
        // and leaves the progress range unset.
        set.MoveLast();
        count = set.GetRecordCount();
        set.MoveFirst();
    }
    if (count > 0 && progress) {
        progress->SetRange(0, static_cast<int>(count));
        progress->SetPos(0);
    }
    return count;
}

// Walks the open set, calling `each` on every row, with the status "Record n of m" shown after
// the row is done.
template <typename Each> void WalkEveryItem(CItemsSet& set, long count, ui::IProgress* progress, Each each) {
    long n = 1;
    while (!set.IsEOF()) {
        // The text is built before the row's work but shown after MoveNext: with 3 items the first
        // status shown is "Record 1 of 3", once the first item is done.
        const wxString status = wxString::Format("Record %ld of %ld", n++, count);
        each();
        set.MoveNext();
        if (progress) {
            progress->SetStatus(status);
            progress->StepIt();
        }
    }
}

std::unique_ptr<ui::IProgress> MakeProgress(unsigned captionId) {
    return ui::UserInterface().CreateProgress(LoadStringResource(captionId));
}

} // namespace

bool RecomputeAllDepreciation(CDaoDatabase* database) {
    if (!database)
        return false;
    ui::WaitCursor wait;
    std::unique_ptr<ui::IProgress> progress = MakeProgress(kRecomputeCaption);
    if (progress)
        progress->SetStatus(LoadStringResource(kRecomputeFirstStatus));
    // Declared outside the lambda so that it can still be closed after an error has ended the run
    // halfway.
    CItemsSet set(database);
    const bool done = db::RunReported([&] {
        CDaoTransaction transaction(database);
        // The old rows go before the walk starts; deleting later would also remove the schedules
        // the walk has just stored.
        database->Execute("DELETE * FROM [DepreciationInfo];", dbSeeChanges);
        const long count = OpenEveryItem(set, progress.get());
        WalkEveryItem(set, count, progress.get(), [&] { set.ComputeDepreciation(true, false); });
        set.Close();
        transaction.Commit();
    });
    if (!done)
        db::CloseQuietly(set);
    return done;
}

bool PropagateDisposals(CItemApp& app) {
    CDaoDatabase* database = app.DataFile().GetDatabase();
    if (!database)
        return false;
    ui::WaitCursor wait;
    std::unique_ptr<ui::IProgress> progress = MakeProgress(kPropagateCaption);
    CItemsSet set(database);
    const bool done = db::RunReported([&] {
        // No transaction is opened here, unlike in the recompute run.
        const long count = OpenEveryItem(set, progress.get());
        WalkEveryItem(set, count, progress.get(), [&] {
            // The linked items' own statements report their failures; the run goes on.
            if (set.IsDisposed())
                app.SetItemsDisposalDateAndMethod(set.m_ID, set);
        });
        set.Close();
    });
    if (!done)
        db::CloseQuietly(set);
    return done;
}

bool StoreItemSchedules(CItemApp& app, const std::vector<std::uint32_t>& ids) {
    std::vector<std::uint32_t> all;
    for (std::uint32_t id : ids) {
        if (id == 0)
            continue;
        // An item and its relatives may be listed together: for 5 and 7 linked to each other the
        // list grows to 5, 7, 7, 5, which the sort and unique below reduce to 5, 7. The sort must
        // come first, since unique drops adjacent duplicates alone.
        all.push_back(id);
        std::vector<std::uint32_t> related;
        app.CollectRelatedItemIDs(static_cast<long>(id), related);
        all.insert(all.end(), related.begin(), related.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    CDaoDatabase* database = app.DataFile().GetDatabase();
    return db::ChangeInTransaction(database, [&] {
        for (std::uint32_t id : all)
            StoreItemSchedule(database, id);
    });
}

void StoreItemSchedule(CDaoDatabase* database, std::uint32_t id) {
    CItemsSet item(database);
    // The condition is appended to the select text, so GetSelectSQL(false) has to end where a
    // WHERE clause can follow. An ID without a row stores nothing and raises no error.
    item.Open(dbOpenDynaset, item.GetSelectSQL(false) + wxString::Format(" WHERE [ID] = %u", id),
              dbSeeChanges);
    if (!item.IsEOF())
        item.SaveDepreciationSchedule();
    item.Close();
}

} // namespace depreciation_runs
