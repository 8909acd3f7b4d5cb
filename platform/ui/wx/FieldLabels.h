#pragma once
// FieldLabels: ties each label of a window to the field it names, so that the label's mnemonic
// (Alt and the underlined letter) puts the keyboard focus into that field and a screen reader
// announces the label as the field's name. The framework by itself ties a label to the window
// made right after it: where a field is made before its label, that is the next row's field.
#include <wx/eventfilter.h>

class wxStaticText;
class wxWindow;

namespace ui {

// Ties the label to the field: its mnemonic focuses the field, and the field's accessible name
// is the label's text as shown (without the mnemonic's mark, and following later changes of the
// label). A label tied again names its new field.
void TieLabelToField(wxStaticText& label, wxWindow& field);

// Ties every label of the window (and of the windows in it) to the control that follows it in its
// sizer: the next item, or the first control of the next item when that is a sizer of its own (a
// field with its button beside it). A label followed by another label or by nothing names no
// field and is tied to nothing. Labels tied before (by TieLabelToField or an earlier call) stay
// as they are; a label placed without a sizer is left to TieLabelToField.
void TieLabelsToFields(wxWindow& window);

// The field a label has been tied to; null for none.
wxWindow* FieldOfLabel(const wxStaticText& label);

// Looks after the labels of every dialog as it opens (wxEVT_INIT_DIALOG, which every dialog gets
// when it is shown), so that no dialog needs code of its own for it: ties them to their fields,
// and once the dialog's own start-up has set its texts, gives its entries mnemonics of their own
// (platform/ui/wx/Mnemonics.h). The program installs one for its whole run; the pages of a
// property sheet are looked after as each is made and set up.
class DialogLabels : public wxEventFilter {
public:
    DialogLabels();
    ~DialogLabels() override;
    DialogLabels(const DialogLabels&) = delete;
    DialogLabels& operator=(const DialogLabels&) = delete;

    int FilterEvent(wxEvent& event) override;
};

} // namespace ui
