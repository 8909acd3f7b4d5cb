#pragma once
// What the data layer asks of the document when it closes and reopens the data file
// (compaction, repair): the document (CCollectDoc) implements it.
class IListRecordsetOwner {
public:
    virtual ~IListRecordsetOwner() = default;
    // Lets go of every record set the list views hold, before the data file closes.
    virtual void ReleaseListRecordsets() = 0;
    // Reloads the cached lists, lists, trees and detail page after the data changed wholesale.
    virtual void ReloadAll() = 0;
};
