#pragma once
// The combo boxes and list boxes that the application's lookup helpers fill and read: a list of
// entries, each a display text with a long of item data. The window layer adapts its controls
// to this interface; the sort style belongs to the control, so Add places an entry in the
// control's own order and Insert at the end keeps the order of the rows.
#include <wx/string.h>

class ILookupCombo {
public:
    virtual ~ILookupCombo() = default;
    virtual void ResetContent() = 0;
    // Adds in the control's own order; answers the new entry's index.
    virtual int AddString(const wxString& text) = 0;
    // Inserts at an index (-1: at the end); answers the new entry's index.
    virtual int InsertString(int index, const wxString& text) = 0;
    virtual void SetItemData(int index, long data) = 0;
    virtual long GetItemData(int index) const = 0;
    // The index of the entry whose whole text equals `text` without regard to letter case,
    // or -1.
    virtual int FindStringExact(const wxString& text) const = 0;
    virtual int GetCount() const = 0;
    virtual wxString GetText(int index) const = 0;
    // The selected entry, or -1.
    virtual int GetCurSel() const = 0;
    virtual void SetCurSel(int index) = 0;
    // An entry of an extended combo box with its images; a control without images shows the
    // text alone at the end.
    virtual int InsertItemWithImages(const wxString& text, long data, int image, int selectedImage,
                                     int indent) {
        const int index = InsertString(-1, text);
        SetItemData(index, data);
        return index;
    }
};
