/*
 * Answers the list print's questions by reading the control afresh on each call. Only a reference
 * is kept, so the control must outlive this object. Column and row data come through a wxListItem
 * whose mask names the wanted fields, and both icon methods hand the image index to IconOf, which
 * turns it into plain RGB.
 */
#include "windows/printing/jobs/ListCtrlRows.h"

#include "widgets/controls/RecordListCtrl.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>

int CListCtrlRows::GetRowCount() const {
    return m_list.GetItemCount();
}

int CListCtrlRows::GetColumnCount() const {
    return m_list.GetColumnCount();
}

bool CListCtrlRows::GetColumn(int column, int& width, Alignment& alignment, wxString& heading) const {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
    if (!m_list.GetColumn(column, item))
        return false;
    width = item.GetWidth();
    heading = item.GetText();
    alignment = item.GetAlign() == wxLIST_FORMAT_CENTRE  ? Alignment::Center
                : item.GetAlign() == wxLIST_FORMAT_RIGHT ? Alignment::Right
                                                         : Alignment::Left;
    return true;
}

wxString CListCtrlRows::GetCellText(int row, int column) const {
    // What the list shows, which a list of its own kind may answer in its own way.
    if (const auto* records = dynamic_cast<const CRecordListCtrl*>(&m_list))
        return records->GetCellText(row, column);
    return m_list.GetItemText(row, column);
}

CListCtrlRows::Icon CListCtrlRows::GetHeadingIcon(int column) const {
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    return m_list.GetColumn(column, item) ? IconOf(item.GetImage()) : Icon();
}

CListCtrlRows::Icon CListCtrlRows::GetRowIcon(int row) const {
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    return m_list.GetItem(item) ? IconOf(item.GetImage()) : Icon();
}

CListCtrlRows::Icon CListCtrlRows::IconOf(int image) const {
    wxImageList* images = m_list.GetImageList(wxIMAGE_LIST_SMALL);
    // The index must also lie below the image count: in a list of three images only 1 and 2 give
    // an icon.
    if (image <= 0 || !images || image >= images->GetImageCount())
        return {};
    wxImage picture = images->GetBitmap(image).ConvertToImage();
    if (!picture.IsOk())
        return {};
    // Transparent parts print as the paper.
    if (picture.HasMask())
        picture.InitAlpha();
    Icon icon;
    icon.width = picture.GetWidth();
    icon.height = picture.GetHeight();
    const unsigned char* rgb = picture.GetData();
    // A mask has become alpha by now, so the one blend below covers both kinds of transparency.
    const unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
    icon.rgb.resize(size_t(icon.width) * icon.height * 3);
    for (size_t p = 0; p < size_t(icon.width) * icon.height; ++p)
        for (size_t k = 0; k < 3; ++k) {
            // Blends with white: a black pixel with alpha 128 becomes (0 * 128 + 255 * 127) / 255
            // = 127. Alpha 0 gives 255, and alpha 255 keeps the colour.
            const int a = alpha ? alpha[p] : 255;
            icon.rgb[p * 3 + k] = static_cast<unsigned char>((rgb[p * 3 + k] * a + 255 * (255 - a)) / 255);
        }
    return icon;
}
