#pragma once
// The two maintenance runs over every item of the data file, deleted-items and disposed-assets
// locations included. Both show a progress dialog with "Record n of m" and go to the last item;
// Cancel does not stop them. A database error ends a run: it is reported and the run answers
// false.
class CDaoDatabase;
class CItemApp;

#include <cstdint>
#include <vector>

namespace depreciation_runs {

// Deletes every DepreciationInfo row, then computes and stores the schedule (and the disposal
// values) of every item, all in one transaction: a run that fails leaves the stored schedules
// as they were before it. An item whose inputs make no schedule stores none.
bool RecomputeAllDepreciation(CDaoDatabase* database);

// Gives the items linked to each disposed item (its children, its parent and the parent's other
// children) its disposal date, its disposal method and the disposed-assets location.
bool PropagateDisposals(CItemApp& app);

// Computes and stores anew the schedules and disposal values of the listed items and of the
// items linked to them (after a disposal); false after a reported error.
bool StoreItemSchedules(CItemApp& app, const std::vector<std::uint32_t>& ids);

// Computes and stores anew the schedule and disposal values of one item from its row as stored,
// inside the caller's transaction when one is open. A database error is thrown.
void StoreItemSchedule(CDaoDatabase* database, std::uint32_t id);

} // namespace depreciation_runs
