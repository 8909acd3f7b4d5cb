#pragma once
// What the item operations that write the data file need of the document and the windows: the
// broadcast of a view hint, the reload of every list, and a progress dialog for long runs. The
// window layer registers one object at start-up; until then nothing is broadcast or reloaded and
// no progress is shown, so the operations work without a display.
#include <memory>
#include <wx/string.h>

// A progress dialog shown while an operation runs.
class IItemProgress {
public:
    virtual ~IItemProgress() = default;
    // False once the dialog's window has been destroyed (the run then stops).
    virtual bool IsWindowAlive() = 0;
    virtual void SetStatus(const wxString& text) = 0;
    virtual void StepIt() = 0;
};

class ItemOperationServices {
public:
    virtual ~ItemOperationServices() = default;

    // Broadcasts a view hint to every view of the document (hint 7: the deleted-items location
    // was emptied).
    virtual void UpdateAllViews(int hint) {}
    // True when the application has its document.
    virtual bool HasDocument() { return false; }
    // The document reloads every list and tree.
    virtual void ReloadAll() {}
    // A progress dialog owned by the main window with the caption and the range 0 to `range`;
    // null when none can be shown.
    virtual std::unique_ptr<IItemProgress> CreateProgress(const wxString& caption, int range) {
        return nullptr;
    }

    // ---- Showing a new item ----
    // The location manager's current location, else its first location; 0 when it has none.
    virtual long GetDefaultLocationID() { return 0; }
    // Sorts the active list again by its sort column.
    virtual void ResortActiveList() {}
    // Asks the main window to select the navigation node of the item's location, room or
    // category; false when it selected none.
    virtual bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) { return false; }
    // Selects the row of the item in the document's active list view (the old selection
    // cleared) and lets the views redraw.
    virtual void SelectRecordInActiveList(long itemId) {}
};

// Installs the services (not owned; null restores the defaults) and answers the previous ones.
ItemOperationServices* SetItemOperationServices(ItemOperationServices* services);
ItemOperationServices& GetItemOperationServices();

// The view hint broadcast after the deleted-items location was emptied.
constexpr int kViewHintDeletedItemsEmptied = 7;
