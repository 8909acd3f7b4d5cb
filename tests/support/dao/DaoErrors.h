#pragma once
// The DAO error number an action ends with: what the data layer's callers see of a failure.
#include "platform/dao/DaoException.h"

#include <functional>

namespace testing_support {

// 0 when the action throws nothing; -1 for an exception without error information.
inline long DaoErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CDaoException& e) {
        return e.m_pErrorInfo ? e.m_pErrorInfo->m_lErrorCode : -1;
    }
    return 0;
}

} // namespace testing_support
