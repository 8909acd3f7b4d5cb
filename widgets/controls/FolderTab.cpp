/*
 * Fills a notebook with three tabs whose pages are empty panels, so the control serves as a tab
 * strip. SetupTabs needs the window that Create makes, and is meant for one call, as each call
 * inserts the tabs again.
 */
#include "widgets/controls/FolderTab.h"

#include "data/datafile/DataFileApp.h"
#include "platform/ui/StringTable.h"

#include <wx/artprov.h>
#include <wx/panel.h>

namespace {

constexpr unsigned int kLocationCaption = 700;
constexpr unsigned int kCategoryText = 317;
constexpr unsigned int kViewText = 381;

wxString LocationCaption() {
    wxString caption;
    // The application's own caption wins; without an application, or when it gives an empty
    // caption, the string resource is used.
    if (const CDataFileApp* app = AfxGetDataFileApp())
        app->GetFieldCaption(caption, kLocationCaption);
    return caption.empty() ? LoadStringResource(kLocationCaption) : caption;
}

} // namespace

bool CFolderTab::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    return wxNotebook::Create(parent, id, pos, size, style);
}

bool CFolderTab::SetupTabs() {
    // The three 16 by 16 pictures: locations, categories, views.
    const wxArtID pictures[] = {wxART_FOLDER, wxART_LIST_VIEW, wxART_REPORT_VIEW};
    m_images.Create(16, 16, false, 0);
    for (const wxArtID& picture : pictures) {
        const wxBitmap bitmap = wxArtProvider::GetBitmap(picture, wxART_OTHER, wxSize(16, 16));
        if (bitmap.IsOk())
            m_images.Add(bitmap);
    }
    // A tab finds its picture by index, so one missing picture would shift those after it. Either
    // all three are used or none.
    const bool withPictures = m_images.GetImageCount() == 3;
    // SetImageList leaves the list in the caller's hands, which is why it is a member and not a
    // local.
    if (withPictures)
        SetImageList(&m_images);
    const wxString texts[] = {LocationCaption(), LoadStringResource(kCategoryText), LoadStringResource(kViewText)};
    for (int index = 0; index < 3; ++index) {
        // The tabs are the control; their pages stay empty.
        if (!InsertPage(index, new wxPanel(this), texts[index], false, withPictures ? index : -1))
            return false;
    }
    return true;
}
