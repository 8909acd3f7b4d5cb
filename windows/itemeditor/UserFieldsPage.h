#pragma once
// CUserFieldsPage: the user-defined fields of the item on one property grid, in four groups
// (text, date, boolean, currency). Only the fields that the user named in the field names are
// shown, under that name. The page reads the sheet's item values when it is first shown and,
// each time it is left, writes back the properties whose value differs from the one they were
// made with; it never touches the data file. Whether it was ever shown decides whether the save
// writes the user fields of a stored item.
#include "windows/itemeditor/ItemEditorRules.h"
#include "platform/ui/wx/PropertySheet.h"

#include <vector>

class CCoinFormSheet;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridManager;

class CUserFieldsPage : public CPropertyPage {
public:
    static constexpr int IDC_GRID = 1761;
    static constexpr long kTitleCaptionId = 771;

    explicit CUserFieldsPage(CCoinFormSheet& sheet);

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    void OnOK() override;

    bool IsVisited() const { return m_bVisited; }
    wxPropertyGrid* GetGrid() const;
    // The property of a column, or null when the field is not shown.
    wxPGProperty* FindProperty(const wxString& column) const;
    // The names of the groups shown, in order.
    std::vector<wxString> GroupNames() const;
    const itemeditor::DateMask& GetDateMask() const { return m_dateMask; }

private:
    struct Row {
        itemeditor::UserFieldCandidate field;
        wxPGProperty* property = nullptr;
        wxString original; // the value the property was made with
    };
    void WriteBack(const Row& row);

    CCoinFormSheet& m_sheet;
    wxPropertyGridManager* m_manager = nullptr;
    std::vector<Row> m_rows;
    itemeditor::DateMask m_dateMask;
    bool m_bVisited = false;
};
