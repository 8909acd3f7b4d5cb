#pragma once
// What the label and card runs need of the layers around them, as small interfaces: the report
// data feed defines the fields of each record, the main window gives its caption and parent
// window, and the list views hand over their selected rows. Each is installed by the layer that
// has it; the runs take them by reference or through the registered definer.
#include <wx/string.h>

class CCategoriesSet;
class CDisplayRecord;
class CEmployeesSet;
class CItemsSet;
class CLocationTableSet;
class CVehicleSet;

// The label and card fields of the record kinds (the report data feed). Each defines the fields
// of the record set's current row that the job's project uses.
class ILabelFieldDefiner {
public:
    virtual ~ILabelFieldDefiner() = default;
    // The sample value of every label and card field, declared before the print starts.
    virtual void DefineLabelDesignFields(int job) = 0;
    virtual void DefineItemLabelFields(int job, CItemsSet& item) = 0;
    // The same for a row of a set that the run opened for itself and walks from its first row to
    // its last: the definer may narrow what the set's later fetches read to what the rows use.
    virtual void DefineWalkedItemLabelFields(int job, CItemsSet& item) { DefineItemLabelFields(job, item); }
    virtual void DefineVehicleLabelFields(int job, CVehicleSet& vehicle) = 0;
    virtual void DefineLocationLabelFields(int job, CLocationTableSet& location) = 0;
    virtual void DefineCategoryLabelFields(int job, CCategoriesSet& category) = 0;
    virtual void DefineEmployeeLabelFields(int job, CEmployeesSet& employee) = 0;
    // The barcode fields of a label that carries only a code.
    virtual void DefineItemBarcodeLabelFields(int job, const wxString& code) = 0;
    // A label without record data defines nothing.
    virtual void DefineNoRecordLabelFields(int job) {}
    // A run of labels begins and ends around the rows it defines: what the fields' names derive
    // from (the user's captions, which no run changes) is worked out once for the run.
    virtual void BeginRun() {}
    virtual void EndRun() {}
};

// Installs the definer (null: none, and the runs print labels without record fields). The
// object must outlive every run.
void SetLabelFieldDefiner(ILabelFieldDefiner* definer);
ILabelFieldDefiner* GetLabelFieldDefiner();

// The main window of the runs.
class ILabelRunHost {
public:
    virtual ~ILabelRunHost() = default;
    // The window that owns the library's dialogs.
    virtual void* ParentWindow() = 0;
    // The text of the caption bar above the lists (the current node's title); empty when the
    // bar does not exist.
    virtual wxString CaptionText() = 0;
    // The list type of the document's current list view (14: the employees).
    virtual int CurrentListType() = 0;
};

// The selected rows of a list view, walked through the view's record set.
class ILabelRowSelection {
public:
    virtual ~ILabelRowSelection() = default;
    virtual CDisplayRecord* Recordset() = 0;
    virtual int SelectedCount() = 0;
    // The next selected row after the row (-1: from the start); -1 when there is none.
    virtual int NextSelected(int after) = 0;
    virtual void SetRedraw(bool on) = 0;
    // Invalidates and repaints the list.
    virtual void Refresh() = 0;
};

// A result list whose every row carries the item record of that row.
class ILabelResultList {
public:
    virtual ~ILabelResultList() = default;
    virtual int RowCount() = 0;
    virtual CItemsSet* RowItem(int row) = 0;
};
