#pragma once
// A record editor's write refused because the row is no longer as the editor read it: another
// program (or window) changed it or deleted it meanwhile. The user is told so with the data
// layer's text and may take the row as it is stored now instead of what the editor holds.
#include "platform/dao/DaoException.h"

#include <new>
#include <utility>

namespace editors {

// The string "%1 ... Reload the record as it is stored now? ...".
inline constexpr unsigned int IDS_CHANGED_ELSEWHERE = 42611;

// Whether the failure is such a refusal (3197, or 3167 for a row deleted meanwhile).
bool IsChangedElsewhere(const CDaoException& e);

// Tells the user, with "Data has changed; operation stopped. (3197)", and asks whether to
// reload; true for Yes.
bool OfferReload();

// The usual report of a failed write (the application's reporter).
void ReportRefusal(const CDaoException& e);
void ReportNoMemory();

// Runs `write`; a refusal because the row changed elsewhere is not reported as an error but
// sets `changedElsewhere`, every other failure is reported as usual. True when it ran to its end.
template <typename Write> bool WriteUnlessChangedElsewhere(bool& changedElsewhere, Write&& write) {
    changedElsewhere = false;
    try {
        std::forward<Write>(write)();
        return true;
    } catch (const CDaoException& e) {
        if (IsChangedElsewhere(e))
            changedElsewhere = true;
        else
            ReportRefusal(e);
    } catch (const std::bad_alloc&) {
        ReportNoMemory();
    }
    return false;
}

} // namespace editors
