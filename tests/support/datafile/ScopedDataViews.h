#pragma once
// A test's listener of what the records and the data layer tell the windows
// (data/datafile/views/DataViews.h), attached to the current application object for the
// helper's lifetime as the document attaches itself; the previous one is put back at the end.
// The application object must outlive the helper.
#include "core/AppParts.h"
#include "data/datafile/views/DataViews.h"

#include <gtest/gtest.h>

namespace testing_support {

class ScopedDataViews {
public:
    explicit ScopedDataViews(IDataViews& views) : m_parts(AppParts::Current()) {
        if (m_parts)
            m_previous = AttachDataViews(*m_parts, &views);
        else
            ADD_FAILURE() << "no application object to attach the listener to";
    }
    ~ScopedDataViews() {
        if (m_parts)
            AttachDataViews(*m_parts, m_previous);
    }
    ScopedDataViews(const ScopedDataViews&) = delete;
    ScopedDataViews& operator=(const ScopedDataViews&) = delete;

private:
    AppParts* m_parts;
    IDataViews* m_previous = nullptr;
};

} // namespace testing_support
