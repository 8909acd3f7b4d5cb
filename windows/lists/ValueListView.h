#pragma once
// CValueListView: the list of the Categories tab: the items of the category selected in the
// Categories tree, filled by the document (CCollectDoc::ShowCategoryItems) with the item
// columns. Its list kind is always items; its context menu is the item menu, loaded once.
#include "widgets/controls/GlyphMenu.h"
#include "windows/lists/TesselListView.h"

class CValueListView : public CTesselListView {
public:
    CValueListView(wxWindow* parent, CCollectDoc& document);

    void OnInitialUpdate() override;
    void OnViewEvent(const ViewEvent& event) override;
    bool UpdateTotals() override { return SumItemTotals(); }
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override { return CloneItemRow(); }
    GlyphMenu* GetContextMenu() override { return m_menu.IsLoaded() ? &m_menu : nullptr; }

    // The "Move or Copy Items" dialog of the list's services; without one the command is greyed.
    bool CanMoveOrCopySelected() const override;
    void MoveOrCopySelected() override { OnMoveOrCopyItems(); }
    // Opens the dialog on this list; the dialog gives the selected items their new category.
    void OnMoveOrCopyItems();

private:
    GlyphMenu m_menu;
};
