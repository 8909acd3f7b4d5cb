#pragma once
// What the document needs of the windows around it. The list views, the detail view and the
// picture view subscribe to the document's view broadcast (IDocumentView, the events of
// data/datafile/views/ViewEvents.h); the three list views of the navigation tabs also answer the document's
// questions about their rows and carry out its commands on them (IListView); the main window
// with its trees and its list panes is IDocumentWindows. The windows implement these and
// register with the document; the document owns none of them.
#include "data/datafile/views/ViewEvents.h"

#include <memory>
#include <vector>
#include <wx/string.h>

class CCmdUI;
class CCoinCollObject;
class CDisplayRecord;
class CItemsSet;

class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // One event of the broadcast; a view passes over the kinds it does not react to.
    virtual void OnViewEvent(const ViewEvent& event) = 0;
};

// A list view of the upper pane (items, the View By list, the Categories list).
class IListView : public IDocumentView {
public:
    // 0 items, 1 customers, 2 dealers, 3 manufacturers, 4 insurers, 6 sets, 14 employees, ...
    virtual int GetListType() const = 0;
    virtual long GetRowCount() const = 0;
    virtual long GetSelectedCount() const = 0;
    // Opens the view's record set again with its SQL.
    virtual void Requery() = 0;
    // The document takes the view's record set away (the data file is about to close): the
    // view shows no rows and reads nothing until it is filled again.
    virtual void OnRecordsetReleased() = 0;
    virtual void SetRedraw(bool redraw) {}
    virtual void CreateThumbnailImageLists() {}
    virtual void RemoveThumbnails() {}
    // The View By list only: switches it to another list kind.
    virtual void SetListKind(int listKind) {}
    // Sorts the rows again by the list's sort column.
    virtual void Resort() {}
    // Selects the row of the record (the old selection cleared) and shows it.
    virtual void SelectRecordById(long recordId) {}
    // Leaves no row selected and forgets the current row, so that a click on any row shows it.
    virtual void DeselectAll() {}

    // ---- What the document's list fills ask of the view ----
    // False while the view has no window (nothing is filled into it then).
    virtual bool HasListWindow() const { return false; }
    // Deletes every cached row record.
    virtual void ClearRowCache() {}
    // Puts the columns of a list type into the control.
    virtual void SetupColumns(int listType) {}
    // Closes and deletes the view's record set, leaving none.
    virtual void ReleaseRecordset() {}
    // Takes over a new record set (the old one is closed and deleted) with its row count:
    // nothing is selected and the current row is forgotten; with rows, row 0 is selected,
    // focused and broadcast. The view is repainted.
    virtual void ShowRecordset(std::unique_ptr<CDisplayRecord> recordset, long rowCount);
    // Before a record set for ShowRecordset is opened: a view that shows a long list's first
    // screen at once asks it to read only the first keys at the open and the rest in the
    // background (its count is then the first keys'), and takes the rest when it is read.
    virtual void ReadFirstRowsFirst(CDisplayRecord& recordset) {}
    // No rows, the record set kept.
    virtual void EmptyList() {}
    // The cached record of the focused selected row, or null.
    virtual CDisplayRecord* GetSelectedRecord() { return nullptr; }

    // ---- The document's commands on the selected rows ----
    // Carries out the command (delete, properties, move or copy, print, add a picture, ...) on
    // the selected rows; false for a command the view does not know.
    virtual bool RunRowCommand(int commandId) { return false; }
    // Answers the update of such a command: the view enables or disables it, as a rule by
    // whether rows are selected; false, the object left as it was, for a command it does not know.
    virtual bool UpdateRowCommand(CCmdUI& commandUI) { return false; }

    // ---- What the commands on the selected rows ask of the view ----
    // The row the view broadcast last; -1 for none.
    virtual long GetCurrentRow() const { return -1; }
    // The selected rows in row order.
    virtual std::vector<long> GetSelectedRows() const { return {}; }
    // The record set the rows come from; null while the view has none.
    virtual CDisplayRecord* GetRecordset() const { return nullptr; }
    // The rows were changed through the record set: their cached records are read again and
    // the list is repainted.
    virtual void RefreshChangedRows(const std::vector<long>& rows) {}
    // A record changed (a picture added, say): its icon is worked out anew and its row
    // repainted; the second form for the focused selected row.
    virtual void RefreshRecordRow(long recordId) {}
    virtual void RefreshSelectedRecordRow() {}
};

// The list's redrawing off for the lifetime of the object (nothing without a list).
class ListRedrawOff {
public:
    explicit ListRedrawOff(IListView* list) : m_list(list) {
        if (m_list)
            m_list->SetRedraw(false);
    }
    ~ListRedrawOff() {
        if (m_list)
            m_list->SetRedraw(true);
    }
    ListRedrawOff(const ListRedrawOff&) = delete;
    ListRedrawOff& operator=(const ListRedrawOff&) = delete;

private:
    IListView* m_list;
};

// What the user chose in the asset-number dialog.
struct AssetNumbering {
    wxString prefix;
    long startNumber = 1;
    wxString suffix;
    bool verify = true;
};

// The navigation tabs of the main window.
enum class NavigationTab { Locations, Categories, ViewBy };

class IDocumentWindows {
public:
    virtual ~IDocumentWindows() = default;
    // Which tab and list are active.
    virtual bool IsLocationsViewActive() = 0;
    virtual bool IsCategoriesViewActive() = 0;
    virtual bool IsViewByActive() = 0;
    // Activates the Locations tab with its item list; with `clear` the detail page is cleared.
    virtual void ShowLocationsView(bool clear) = 0;
    // Puts a new list of the tab into the upper pane and fills it for the node.
    virtual void ShowListForNode(NavigationTab tab, CCoinCollObject* node) = 0;
    // The modeless item sheet; with no record and 1 it adds new items.
    virtual void OpenItemSheet(CItemsSet* record, int mode) = 0;
    // Rebuilds the navigation trees from the data file.
    virtual void RebuildTrees() = 0;
    // Fills the View By tree again.
    virtual void RefreshViewByTree() {}
    // The text of the caption bar over the list.
    virtual void SetCaptionText(const wxString& text) {}
    // Reveals and selects the node of a location, room or category in its tree; false when
    // none was selected.
    virtual bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) { return false; }
    // The asset-number dialog for `selectedCount` selected items; false when it was cancelled.
    virtual bool AskAssetNumbering(long selectedCount, AssetNumbering& numbering) { return false; }
};
