#pragma once
// A user's answers in the report engine's print options window: the target chosen, the file
// typed by keys.
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "tests/support/gui/UiInput.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace testing_support {

// Chooses the target of that place in the list, with the choice's own event.
inline void ChooseTarget(reportwx::CPrintOptionsDlg& options, int index) {
    wxChoice& targets = *options.TargetChoice();
    targets.SetSelection(index);
    wxCommandEvent changed(wxEVT_CHOICE, targets.GetId());
    changed.SetEventObject(&targets);
    targets.GetEventHandler()->ProcessEvent(changed);
}

// Replaces the target file's path by keys: a click into its box, Ctrl+A, the path.
inline void TypeTargetFile(reportwx::CPrintOptionsDlg& options, const wxString& path) {
    ClickAt(*options.FileText(), {10, 10});
    PressKey('A', wxMOD_CONTROL);
    TypeText(path);
}

} // namespace testing_support
