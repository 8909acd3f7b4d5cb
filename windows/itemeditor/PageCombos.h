#pragma once
// The combo boxes of an item sheet page as the lookup helpers fill and read them: one adapter
// per control, made on first use, with the entry's item data as its client data.
#include <map>
#include <memory>

class CLookupComboAdapter;
class ILookupCombo;
class wxComboBox;
class wxWindow;

class CPageCombos {
public:
    explicit CPageCombos(wxWindow& page);
    ~CPageCombos();

    ILookupCombo& Combo(int id);
    wxComboBox* Box(int id) const;
    // Selects the entry whose item data is `data`; nothing when none has it.
    void SelectByData(int id, long data);
    // Selects the entry with that text (letter case aside), else puts the text into the edit.
    void SelectByText(int id, const wxString& text);

private:
    wxWindow& m_page;
    std::map<int, std::unique_ptr<CLookupComboAdapter>> m_adapters;
};
