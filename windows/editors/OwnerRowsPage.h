#pragma once
// COwnerRowsPage: the base of the record sheets' pages that list rows filed under the record the
// sheet edits (its attachments, its notebook entries): the owning sheet and record, Apply that
// keeps the rows, and the buttons that act on the selected rows.
#include "platform/ui/wx/PropertySheet.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CDisplayRecord;
class COrvanePropertySheet;
class wxListCtrl;

class COwnerRowsPage : public CPropertyPage {
public:
    explicit COwnerRowsPage(const wxString& title) : CPropertyPage(title) {}

    // The record whose rows the page shows; given before the page is first shown. Without one
    // the page shows the rows of the record its sheet edits.
    void SetOwnerRecord(CDisplayRecord* owner) { m_pOwner = owner; }

    // Apply of the item sheet stores the item from its General page; this page keeps its rows.
    bool OnApply() override;

protected:
    COrvanePropertySheet* OwningSheet() const;
    CDisplayRecord* OwnerRecord() const;
    // The buttons `selectionButtons` are enabled while a row of `rows` is selected; a double
    // click or Enter on a row runs `activated`.
    void BindRows(wxListCtrl& rows, std::initializer_list<int> selectionButtons,
                  std::function<void()> activated);
    void UpdateButtons();

private:
    CDisplayRecord* m_pOwner = nullptr;
    wxListCtrl* m_rows = nullptr;
    std::vector<int> m_selectionButtons;
};
