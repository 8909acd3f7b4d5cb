#pragma once
// The list controls of the shared notebook and attachments pages: each row holds a detached copy
// of one record (the control draws its cells from it). The window layer adapts its control.
#include <memory>

class CDisplayRecord;

class IRecordRowList {
public:
    virtual ~IRecordRowList() = default;
    // Deletes every row together with the record it holds.
    virtual void DeleteAllRows() = 0;
    // Appends a row with an empty text that holds (and owns) the record.
    virtual void AppendRow(std::unique_ptr<CDisplayRecord> record) = 0;
};
