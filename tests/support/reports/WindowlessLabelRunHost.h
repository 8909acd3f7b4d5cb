#pragma once
// The main window of the label runs for tests that have none: no parent window, the caption
// bar's text and the current list's type as the test sets them.
#include "document/reports/runs/LabelRunHost.h"

#include <wx/string.h>

namespace testing_support {

class WindowlessLabelRunHost : public ILabelRunHost {
public:
    void* ParentWindow() override { return nullptr; }
    wxString CaptionText() override { return caption; }
    int CurrentListType() override { return listType; }

    wxString caption = "Home";
    int listType = 0;
};

} // namespace testing_support
