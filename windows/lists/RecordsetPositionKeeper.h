#pragma once
// Keeps a record set's position for the lifetime of the object: a walk over the selected rows
// moves the set from row to row, and the set goes back where it stood afterwards.
#include "data/datafile/DisplayRecord.h"
#include "platform/dao/DaoException.h"

class RecordsetPositionKeeper {
public:
    explicit RecordsetPositionKeeper(CDisplayRecord* set) : m_set(set) {
        if (m_set && m_set->IsOpen())
            m_position = m_set->GetAbsolutePosition();
    }
    ~RecordsetPositionKeeper() {
        if (!m_set || m_position < 0)
            return;
        try {
            m_set->SetAbsolutePosition(m_position);
        } catch (const CDaoException&) {
            // The rows changed underneath; the next move places the set anew.
        }
    }
    RecordsetPositionKeeper(const RecordsetPositionKeeper&) = delete;
    RecordsetPositionKeeper& operator=(const RecordsetPositionKeeper&) = delete;

private:
    CDisplayRecord* m_set;
    long m_position = -1;
};
