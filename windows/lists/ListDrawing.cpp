// How the list views look: the list font and the colours of cells.
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "windows/lists/TesselListView.h"

#include <wx/font.h>

void CTesselListView::SetListFontHeight(int height) {
    if (height <= 0)
        return;
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, height));
    SetFont(font);
    Refresh();
}

wxItemAttr* CTesselListView::OnGetItemColumnAttr(long item, long column) const {
    // While the rows show their pictures, an unselected row's asset number is blue; a selected
    // row is drawn in the control's own selection colours.
    if (m_document.GetApp().GetThumbnailMode(m_nListKind) != 1)
        return nullptr;
    if (GetColumnFieldCode(static_cast<int>(column)) != kAssetNumberColumnId || IsSelected(item))
        return nullptr;
    if (!m_assetNumberAttr.HasTextColour())
        m_assetNumberAttr.SetTextColour(wxColour(0, 0, 0xFF));
    return &m_assetNumberAttr;
}
