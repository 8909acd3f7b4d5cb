#pragma once
// What the column manager needs of the controls it fills: a report list control with its header,
// a list control whose rows stand for columns (the fields-to-print lists) and a list box whose
// entries stand for columns (the available fields, the column settings page, the export's check
// list). The window layer adapts its controls to these; tests give recording doubles.
#include <wx/string.h>

class CColumnInfo;

// Header item formats, as the header control keeps them.
enum : unsigned {
    HDF_SORTDOWN = 0x0200,
    HDF_SORTUP = 0x0400,
    HDF_STRING = 0x4000,
    HDF_OWNERDRAW = 0x8000,
};

// A report-style list control and its header. Positions are column indices; the header items
// are also reached by their display order.
class IColumnListControl {
public:
    virtual ~IColumnListControl() = default;
    virtual bool HasWindow() const = 0;
    // Redrawing off while the columns are rebuilt, on again afterwards.
    virtual void SetRedraw(bool redraw) = 0;
    virtual int GetColumnCount() const = 0;
    virtual bool DeleteColumn(int position) = 0;
    // A left-aligned column whose cells show the row's text for `subItem`; false when refused.
    virtual bool InsertColumn(int position, const wxString& text, int width, int subItem) = 0;
    virtual bool GetColumnWidth(int position, int& width) const = 0;
    virtual int GetItemCount() const = 0;
    virtual void RedrawItems(int first, int last) = 0;
    virtual void UpdateWindow() = 0;

    virtual bool HasHeader() const = 0;
    virtual int GetHeaderItemCount() const = 0;
    // The header item shown at a display position.
    virtual int OrderToIndex(int displayPosition) const = 0;
    virtual unsigned GetHeaderFormat(int index) const = 0;
    virtual void SetHeaderFormat(int index, unsigned format) = 0;
    // Invalidates and repaints the header.
    virtual void RedrawHeader() = 0;
};

// A list control whose rows each carry one column definition.
class IColumnRowList {
public:
    virtual ~IColumnRowList() = default;
    virtual int GetClientWidth() const = 0;
    virtual bool InsertColumn(int position, const wxString& text, int width) = 0;
    virtual int GetItemCount() const = 0;
    // The new row's index, -1 when refused.
    virtual int InsertItem(int index, const wxString& text, int image) = 0;
    virtual void SetItemText(int index, int subItem, const wxString& text) = 0;
    virtual void SetItemData(int index, CColumnInfo* column) = 0;
    virtual CColumnInfo* GetItemData(int index) const = 0;
};

// A list box (or check list box) whose entries each carry one column definition.
class IColumnListBox {
public:
    virtual ~IColumnListBox() = default;
    virtual void ResetContent() = 0;
    // The new entry's index (a sorted list box puts it in its place).
    virtual int AddString(const wxString& text) = 0;
    virtual void SetItemData(int index, CColumnInfo* column) = 0;
    virtual int GetCount() const = 0;
    virtual CColumnInfo* GetItemData(int index) const = 0;
    // Check list boxes only; others ignore it.
    virtual void SetCheck(int index, bool checked) {}
};
