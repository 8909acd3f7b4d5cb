#pragma once
// CCoinListView: the item list of the Locations tab, the upper pane's list while that tab is
// active: one row per item of the selected location, room or category, filled by the document
// (CCollectDoc::ShowLocationItems). It registers as the document's Locations list at its first
// update, answers the row commands of the broadcast while it is the active list, and brings
// its columns in line with the selected node's kind when a row is shown. Its context menu is
// the item menu with the command icons.
#include "widgets/controls/GlyphMenu.h"
#include "windows/lists/TesselListView.h"

class CCoinListView : public CTesselListView {
public:
    CCoinListView(wxWindow* parent, CCollectDoc& document);

    void OnInitialUpdate() override;
    void OnViewEvent(const ViewEvent& event) override;
    bool UpdateTotals() override;
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override { return CloneItemRow(); }
    GlyphMenu* GetContextMenu() override { return &m_menu; }
    // Move/Copy to a location or room, through the item editor's dialog.
    bool CanMoveOrCopySelected() const override { return HasMoveItemsDialog(); }
    void MoveOrCopySelected() override { MoveSelectedItemsWithDialog(); }

private:
    GlyphMenu m_menu;
};
