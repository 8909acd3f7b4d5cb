#pragma once
// The document and its views as the code below the document reaches them: the view broadcast (the
// events of data/datafile/views/ViewEvents.h, or their hints of data/datafile/views/ViewHint.h), the sort order of the list shown
// for the selected navigation node, the list record sets that must let go of the data file
// before it closes, the reload of everything after the data changed wholesale, and the
// selection and order of the active list when an operation shows a record. The document
// (CCollectDoc) implements it and installs itself in the application object's document slot
// (data/datafile/views/AppDocumentSlot.h) when it is created; until then, and without a window layer, nothing
// is broadcast, reloaded or selected, and lists sort ascending.
#include "data/datafile/views/ViewEvents.h"

class CDisplayRecord;
class RecordKindNode;

class IAppDocument {
public:
    virtual ~IAppDocument() = default;

    // ---- The view broadcast ----
    // Tells every view of the document the event.
    virtual void Publish(const ViewEvent& event) {}
    // The same with the event's hint number and, where it has one, its record; a hint without
    // an event tells nothing.
    void UpdateAllViews(int hint, CDisplayRecord* record = nullptr) {
        if (const std::optional<ViewEvent> event = ViewEventForHint(hint, record))
            Publish(*event);
    }
    // The sort state (1 ascending, 2 descending, 0 for a list type without columns) of the
    // list type of the selected navigation node.
    virtual int GetSelectedListSortOrder() { return 1; }
    // The kind of the selected navigation node; -1 when none is selected.
    virtual int GetSelectedNodeKind() { return -1; }
    // The node selected in the Locations tree, whichever tab is active; null when none is. The
    // document answers the nodes of its navigation trees, and only those.
    virtual RecordKindNode* GetSelectedNode() const { return nullptr; }

    // ---- The lists and the data file ----
    // Lets go of every record set the list views hold, before the data file closes.
    virtual void ReleaseListRecordsets() {}
    // Reloads the cached lists, lists, trees and detail page after the data changed wholesale.
    virtual void ReloadAll() {}
    // Reads the active item list again, when there is one.
    virtual void RequeryActiveList() {}
    // Whether the View By list is the one shown, and the refill of its tree.
    virtual bool IsViewByActive() const { return false; }
    virtual void RefreshViewByTree() {}

    // ---- Showing a record an operation made ----
    // Sorts the active list again by its sort column.
    virtual void ResortActiveList() {}
    // Selects the navigation node of the location, room or category; false when it selected
    // none.
    virtual bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) { return false; }
    // Selects the row of the record in the active list (the old selection cleared) and lets
    // the views redraw.
    virtual void SelectRecordInActiveList(long recordId) {}
    // The three above for a record an operation answered: the active list sorted again, then
    // the node of its location, room or category and, when one was selected, its row.
    void ShowMadeRecord(long recordId, long locationId, long roomId, long categoryId) {
        ResortActiveList();
        if (SelectLocationOrCategoryNode(locationId, roomId, categoryId))
            SelectRecordInActiveList(recordId);
    }
};

// The document of the run's application object; the null document without one.
IAppDocument& AppDocument();
