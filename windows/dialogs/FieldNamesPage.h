#pragma once
// The Field Names page of the Preferences sheet: every row of FieldNames as a property of a
// grid, grouped by the kind of field, its built-in name beside the name the user gives it. OK
// writes every row back in one transaction and reloads the application's field captions;
// Cancel writes nothing. A name longer than the column holds is refused with a message.
#include "platform/ui/wx/PropertySheet.h"

class CCollectApp;
class wxPGProperty;
class wxPropertyGrid;

class CFieldNamesPage : public CPropertyPage {
public:
    enum ControlId { IDC_FIELD_GRID = 1761, IDC_FRAME = 1589 };
    // The longest name FieldNames.NewFieldName holds.
    static constexpr int kMaxNameLength = 50;

    explicit CFieldNamesPage(CCollectApp& app);

    void CreateControls() override;
    bool OnInitDialog() override;
    // Refuses a name that is too long, naming the field.
    bool OnKillActive() override;
    // Validates and writes; false keeps the sheet open on the page.
    bool OnApply() override;

    wxPropertyGrid* GetGrid() const { return m_pGrid; }
    // The property of a FieldNames row; null when the grid shows none.
    wxPGProperty* FindRowProperty(long rowId) const;
    // Sets a row's new name as the grid's editor would; false when the grid shows no such row.
    bool SetNewName(long rowId, const wxString& name);

private:
    // Every row property with its row ID, group by group.
    template <typename Visit> void ForEachRow(Visit&& visit) const;
    bool ValidateNames();
    bool SaveNames();

    CCollectApp& m_app;
    wxPropertyGrid* m_pGrid = nullptr;
};
