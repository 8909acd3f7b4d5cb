#pragma once
// The windows a list control is made of. The generic list control (every platform but Windows)
// paints its rows and its header in child windows of its own, whose classes the toolkit keeps
// private: they are found among the control's children by their addresses.
#include <wx/listctrl.h>

namespace list_parts {

// The child of the list at that address; null when the list has none there.
inline wxWindow* ChildAt(const wxListCtrl& list, const void* part) {
    if (!part)
        return nullptr;
    for (wxWindow* child : list.GetChildren())
        if (static_cast<const void*>(child) == part)
            return child;
    return nullptr;
}

// The window the rows are painted in; null on a native control.
inline wxWindow* RowsWindow(const wxListCtrl& list) {
#ifndef __WXMSW__
    return ChildAt(list, list.m_mainWin);
#else
    return nullptr;
#endif
}

// The window of the column headings; null on a native control or without headings.
inline wxWindow* HeaderWindow(const wxListCtrl& list) {
#ifndef __WXMSW__
    return ChildAt(list, list.m_headerWin);
#else
    return nullptr;
#endif
}

} // namespace list_parts
