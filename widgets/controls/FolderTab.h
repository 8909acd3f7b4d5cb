#pragma once
// A tab strip with three picture tabs named after the navigation areas: the location field's
// caption (as the user named it), "Category" and "View".
#include <wx/imaglist.h>
#include <wx/notebook.h>

class CFolderTab : public wxNotebook {
public:
    CFolderTab() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Puts in the pictures and the three tabs; false when a tab cannot be inserted (the tabs
    // before it stay). Without pictures the tabs are inserted all the same.
    bool SetupTabs();

private:
    wxImageList m_images;
};
