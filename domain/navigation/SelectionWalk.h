#pragma once
// The walk over the selected items of an item list that the moves, copies and disposals of the
// navigation nodes share: the wait cursor, a progress dialog for a long selection, the list's
// redrawing switched off, and each item's change in a transaction of its own, so that an item is
// changed whole or not at all. The user may cancel between two items; the items done by then
// stay done.
#include "domain/navigation/NavigationItemList.h"

#include <functional>
#include <wx/string.h>

class CDataFileApp;

namespace nav_walk {

// More selected rows than this get a progress dialog.
inline constexpr std::size_t kProgressThreshold = 20;

struct WalkSettings {
    unsigned int captionId = 0; // string of the progress dialog's caption
    bool stopAtFailure = false; // a failed item ends the walk (else the next item follows)
    bool requeryAfter = false;  // the list reads its rows again after the walk
};

// What an item's change leaves to do once its transaction is committed (the picture files of a
// copy, which no rollback could take back).
using AfterCommit = std::function<void()>;

// Runs `change` for each selected item in list order, each inside its own transaction on
// `dataFile`'s database: `change` answers false after it reported a failure, or throws a database error,
// which is reported here; either way that item's change is undone. False when a failure ended
// the walk (the list is then not read again).
bool WalkSelectedItems(CDataFileApp& dataFile, INavigationItemList& list, const WalkSettings& settings,
                       const std::function<bool(long itemId, AfterCommit& afterCommit)>& change);

} // namespace nav_walk
