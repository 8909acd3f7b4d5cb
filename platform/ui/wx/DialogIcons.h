#pragma once
// A dialog shows the program's icon: the icons of the window it belongs to.
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace ui {

inline void TakeParentIcons(wxDialog& dialog) {
    if (wxWindow* top = dialog.GetParent() ? wxGetTopLevelParent(dialog.GetParent()) : nullptr)
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(top))
            dialog.SetIcons(frame->GetIcons());
}

} // namespace ui
