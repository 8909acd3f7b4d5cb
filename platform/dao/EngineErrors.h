#pragma once
// Where the data engine's errors become the DAO layer's: code that calls the engine directly
// runs those calls through WithDaoErrors, so that nothing above the data layer meets a
// jet::Error and every caller catches CDaoException only.
#include "platform/dao/DaoException.h"
#include "platform/jet/JetError.h"

namespace dao {

// Runs `work` and answers what it answers; the engine's error leaves as the DAO exception.
template <typename Work> decltype(auto) WithDaoErrors(Work&& work) {
    try {
        return work();
    } catch (const jet::Error& e) {
        throw CDaoException::FromJet(e);
    }
}

} // namespace dao
