#pragma once
// COtherListView: the list of the View By tab. It shows records of many kinds: item subsets
// (the items of a lookup value, purchases, sales, expiring leases and warranties, disposals,
// last audited), the rows of a whole lookup table (customers, dealers, manufacturers, insurers,
// sets, employees or beneficiaries, vehicles, all locations, all categories) and notebook
// entries. Which one is its list kind, which the document sets before every fill; the kind
// decides the columns, the record class of a copied row, the context menu and which row
// commands apply.
#include "widgets/controls/GlyphMenu.h"
#include "windows/lists/TesselListView.h"

class COtherListView : public CTesselListView {
public:
    // What the view does for a list kind.
    struct KindInfo {
        int listKind;
        int screenListType;   // the columns on screen
        bool repaintColumns;  // all rows are repainted after the columns change
        int printFieldFamily; // the fields the list print dialog offers
        int printColumnSet;   // the column array the printed list uses (0: none)
        int contextMenuId;
    };
    // The kind's entry; the item kind's (0) for a kind the view does not know.
    static const KindInfo& GetKindInfo(int listKind);

    COtherListView(wxWindow* parent, CCollectDoc& document);

    // Switches the kind: the set goes and the columns of the new kind come in; the same kind
    // keeps set and columns.
    void SetListKind(int listKind) override;
    int GetPrintFieldFamily() const { return GetKindInfo(GetListKind()).printFieldFamily; }
    int GetPrintColumnSet() const { return GetKindInfo(GetListKind()).printColumnSet; }
    void GetPrintListTypes(int& availableListType, int& printListType) const override {
        availableListType = GetPrintFieldFamily();
        printListType = GetPrintColumnSet();
    }

    void OnInitialUpdate() override;
    void OnViewEvent(const ViewEvent& event) override;
    bool UpdateTotals() override;
    std::unique_ptr<CDisplayRecord> CloneCurrentRow() override;
    int GetColumnListType() const override;
    // The kind's menu, loaded anew for each right click.
    GlyphMenu* GetContextMenu() override;

private:
    // A lookup record was saved: the list is read again with one row more, the record's row
    // selected.
    void ShowAddedRecord(CDisplayRecord* record);
    // The beneficiaries or vehicles list is filled again for the View By node.
    void RefillShowing(CDisplayRecord* record);

    GlyphMenu m_menu;
};
