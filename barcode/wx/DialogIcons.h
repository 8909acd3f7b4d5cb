#pragma once
// The barcode dialogs show the program's icon: the icons of the window they belong to.
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace barcode {

inline void TakeParentIcons(wxDialog& dialog) {
    if (wxWindow* top = dialog.GetParent() ? wxGetTopLevelParent(dialog.GetParent()) : nullptr)
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(top))
            dialog.SetIcons(frame->GetIcons());
}

} // namespace barcode
