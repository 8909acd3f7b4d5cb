/*
 * Finds a page's combo boxes by control ID and selects entries in them through adapters cached per
 * ID.
 */
#include "windows/itemeditor/PageCombos.h"

#include "widgets/adapters/ControlAdapters.h"

#include <wx/combobox.h>

CPageCombos::CPageCombos(wxWindow& page) : m_page(page) {}

// Defined here, where the adapter's full type is known, because the map's unique_ptr needs it to
// delete.
CPageCombos::~CPageCombos() = default;

ILookupCombo& CPageCombos::Combo(int id) {
    auto& adapter = m_adapters[id];
    if (!adapter)
        adapter = std::make_unique<CLookupComboAdapter>(*Box(id), false);
    return *adapter;
}

wxComboBox* CPageCombos::Box(int id) const {
    return dynamic_cast<wxComboBox*>(m_page.FindWindow(id));
}

void CPageCombos::SelectByData(int id, long data) {
    ILookupCombo& combo = Combo(id);
    // Where several entries share the data, the first wins.
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == data) {
            combo.SetCurSel(i);
            return;
        }
}

void CPageCombos::SelectByText(int id, const wxString& text) {
    ILookupCombo& combo = Combo(id);
    // An empty text without a match leaves the box unchanged.
    const int index = combo.FindStringExact(text);
    if (index >= 0)
        combo.SetCurSel(index);
    else if (!text.empty())
        Box(id)->SetValue(text);
}
