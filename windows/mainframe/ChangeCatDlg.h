#pragma once
// "Move or Copy Items" of the Categories list: a tree of the categories to choose the target
// and a "&Copy" box. On OK the items selected in the list go to the chosen category, as new
// copies when Copy is ticked and moved otherwise. The dialog lives here, beside the tree class
// it shows; the Categories list reaches it through the opener the main window puts in place.
#include <memory>
#include <wx/dialog.h>

class CCollectApp;
class CTesselListView;
class CValueFolderTree;
class wxCheckBox;

class changecatdlg : public wxDialog {
public:
    enum ControlId { IDC_CATEGORY_TREE = 1264, IDC_COPY = 1265 };

    // The categories are those of the application's data file.
    changecatdlg(CCollectApp& app, wxWindow* parent);
    ~changecatdlg() override;

    // The list whose selected rows are moved or copied.
    void SetListView(CTesselListView* list) { m_pListView = list; }
    int DoModal();
    // The copy flag as the box showed it when OK was pressed.
    bool GetCopy() const { return m_bCopy; }

    // ---- What a click reaches ----
    void OnInitDialog();
    void OnTreeSelectionChanged();
    // Nothing happens while no category is chosen; else the items are given to it.
    void OnOK();
    CValueFolderTree* GetTree() const { return m_pTree; }

private:
    class ChooserHost;

    CTesselListView* m_pListView = nullptr;
    std::unique_ptr<ChooserHost> m_host;
    CValueFolderTree* m_pTree = nullptr;
    wxCheckBox* m_pCopy = nullptr;
    bool m_bCopy = true;
};
