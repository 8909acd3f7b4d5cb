#pragma once
// CValueListView: the list of the Categories tab: the items of the category selected in the
// Categories tree, filled by the document (CCollectDoc::ShowCategoryItems) with the item
// columns. Its list kind is always items; its context menu is the item menu, loaded once.
#include "controls/GlyphMenu.h"
#include "lists/TesselListView.h"

class CValueListView : public CTesselListView {
public:
    CValueListView(wxWindow* parent, CCollectDoc& document);

    void OnInitialUpdate() override;
    void OnUpdate(int hint, CDisplayRecord* record, CCmdUI* commandUI) override;
    bool UpdateTotals() override { return SumItemTotals(); }
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override { return CloneItemRow(); }
    GlyphMenu* GetContextMenu() override { return m_menu.IsLoaded() ? &m_menu : nullptr; }

private:
    GlyphMenu m_menu;
};
