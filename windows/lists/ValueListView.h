#pragma once
// CValueListView: the list of the Categories tab: the items of the category selected in the
// Categories tree, filled by the document (CCollectDoc::ShowCategoryItems) with the item
// columns. Its list kind is always items; its context menu is the item menu, loaded once.
#include "widgets/controls/GlyphMenu.h"
#include "windows/lists/TesselListView.h"

#include <functional>

class CValueListView : public CTesselListView {
public:
    CValueListView(wxWindow* parent, CCollectDoc& document);

    void OnInitialUpdate() override;
    void OnViewEvent(const ViewEvent& event) override;
    bool UpdateTotals() override { return SumItemTotals(); }
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override { return CloneItemRow(); }
    GlyphMenu* GetContextMenu() override { return m_menu.IsLoaded() ? &m_menu : nullptr; }

    // The "Move or Copy Items" dialog, put in place by the main window (it shows the window's
    // category tree); without one the command is greyed. Answers the opener it replaces.
    using MoveOrCopyItemsDialog = std::function<void(CValueListView& list)>;
    static MoveOrCopyItemsDialog SetMoveOrCopyItemsDialog(MoveOrCopyItemsDialog dialog);
    bool CanMoveOrCopySelected() const override;
    void MoveOrCopySelected() override { OnMoveOrCopyItems(); }
    // Opens the dialog on this list; the dialog gives the selected items their new category.
    void OnMoveOrCopyItems();

private:
    GlyphMenu m_menu;
};
