#pragma once
// CItemLinksPage: the Linked Assets page. An item has one parent or any number of children,
// never both. Items are linked by selecting them in the main window's item list ("Add Selected
// as a Parent", "Add Selected as Children") or by asset number ("Add"). Links of other items
// are written at once; the edited item's own parent is kept in the sheet's item values until
// the save, and the children of an item that is not stored yet wait in its list of pending
// children.
#include "platform/ui/wx/PropertySheet.h"

#include <memory>

class CCoinFormSheet;
class CItemLinkList;
class CItemLst;
class IItemSelection;

class CItemLinksPage : public CPropertyPage {
public:
    enum ControlId : int {
        IDC_PARENT_LIST = 1639,
        IDC_ADD_SELECTED_PARENT = 1640,
        IDC_UNLINK_PARENT = 1467,
        IDC_ADD_SELECTED_CHILDREN = 1638,
        IDC_UNLINK_CHILDREN = 1466,
        IDC_CHILD_LIST = 1637,
        IDC_PARENT_NUMBER = 1713,
        IDC_ADD_PARENT = 1714,
        IDC_CHILD_NUMBER = 1715,
        IDC_ADD_CHILD = 1716,
    };
    static constexpr unsigned int IDS_NOT_OWN_PARENT = 353;
    static constexpr int kListType = 8;

    explicit CItemLinksPage(CCoinFormSheet& sheet);
    ~CItemLinksPage() override;

    void CreateControls() override;
    bool OnInitDialog() override;

    void OnAddSelectedAsParent();
    void OnUnlinkParent();
    void OnAddSelectedAsChildren();
    void OnUnlinkChildren();
    void OnAddParentByNumber();
    void OnAddChildByNumber();
    void UpdateButtons();
    void RefillParentList();
    void KeepStoredParentMark();
    void RefillChildList();

    CItemLst* GetParentList() const { return m_parentList; }
    CItemLst* GetChildList() const { return m_childList; }
    // The main window's item selection the Add Selected buttons read; the document's item list
    // when none is set (tests set their own).
    void SetMainSelection(IItemSelection* selection) { m_mainSelection = selection; }

private:
    struct MainList {
        IItemSelection* selection = nullptr;
        bool showsItems = false;
        long selectedCount = 0;
        bool IsSelected(long id) const;
    };
    MainList GetMainList();

    CCoinFormSheet& m_sheet;
    CItemLst* m_parentList = nullptr;
    CItemLst* m_childList = nullptr;
    std::unique_ptr<CItemLinkList> m_parentRows;
    std::unique_ptr<CItemLinkList> m_childRows;
    IItemSelection* m_mainSelection = nullptr;
    std::unique_ptr<IItemSelection> m_viewSelection;
};
