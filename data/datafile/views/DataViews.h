#pragma once
// What the core tells the windows that show rows of the data file, after the fact: the file is
// about to close, it is open again, a failed operation may have reached it in part, the
// deleted-items location was emptied, an editor saved a record. The listener is a part of the
// application object (core/AppParts.h): the document attaches itself when it becomes the
// application's; until then nothing is told, so the core and its tests run without windows.
// This is the only way up from the records and the data layer: an operation that makes
// something (an item, a number) answers it, and its caller shows it.
class AppParts;
class CDisplayRecord;

class IDataViews {
public:
    virtual ~IDataViews() = default;
    // The data file closes next: whatever holds a record set on it lets go.
    virtual void DataFileClosing() {}
    // The data file is open again after a close: everything shown is read again.
    virtual void DataFileReopened() {}
    // A failed operation may have changed rows in part: the active list reads them again.
    virtual void OperationFailed() {}
    // The deleted-items location was emptied (told while the emptying is still under way).
    virtual void DeletedItemsEmptied() {}
    // An editor saved a record. With `shown` that record becomes the one shown; without, the
    // current record is shown again.
    virtual void RecordSaved(CDisplayRecord* shown) {}
};

// The listener of the current application object; one that does nothing while none is attached.
IDataViews& DataViews();
// Attaches the listener (not owned; null: none) to an application object's table of parts and
// answers the one it replaces.
IDataViews* AttachDataViews(AppParts& parts, IDataViews* views);
