#pragma once
// CMainFrame: the program's main window. It owns the menu bar, the toolbar, the status bar, the
// caption bar, the navigation pane whose three tabs hold the Locations, Categories and View By
// trees, and the splitters that put the list of the active tab above the detail page and the
// picture pane. It is the document's window side (IDocumentWindows), the location manager's host
// and the trees' host; it routes every command of its menus, toolbar and accelerators
// (MainFrameCommands.cpp) and moves the navigation to a record on request (NodeSelection.cpp).
// The window layout (splitter rows, placement, active tab) is saved when it closes and restored
// when it opens.
#include "document/doc/DocumentViews.h"
#include "domain/navigation/LocationMgr.h"
#include "resources/menus/CommandIds.h"
#include "windows/lists/ListServices.h"
#include "windows/mainframe/NavigationHost.h"
#include "windows/mainframe/ToolbarLayout.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/frame.h>
#include <wx/longlong.h>

class CCaptionBar;
class CCollectApp;
class CCollectDoc;
class CCollFolderTree;
class wxStatusBar;
class CDetailPane;
class CDibView;
class CRecordPicture;
class CReportState;
class CDesignerCommands;
namespace reportruns {
class CReportThreads;
}
class CMainFrameReports;
struct MainFrameServices;
class CDisplayRecord;
class CMainFrameCommands;
class COrvaneFolderTree;
class COtherFolderTree;
class CValueFolderTree;
class CTesselListView;
class wxAuiManager;
class wxGauge;
class wxNotebook;
class wxSplitterWindow;
class wxBookCtrlEvent;

class CMainFrame : public wxFrame, public IDocumentWindows, public INavigationHost {
public:
    // Status bar panes, in order.
    enum StatusPane {
        kMessagePane,
        kItemCountPane,
        kTotalCostPane,
        kTotalValuePane,
        kProgressPane,
        kPaneCount
    };
    static constexpr int kItemCountId = 501, kTotalCostId = 502, kTotalValueId = 503,
                         kProgressId = cmd::ID_PROGRESS_PANE;
    static constexpr int kOutlookBarId = cmd::ID_OUTLOOK_BAR;
    static constexpr int kDefaultApplicationLook = cmd::ID_LOOK_DEFAULT;
    // The look of the desktop theme's own colours.
    static constexpr int kDesktopLook = cmd::ID_LOOK_DESKTOP;
    // A look of another system's program, no longer in the menu.
    static constexpr int kWithdrawnLook = cmd::ID_LOOK_WITHDRAWN;

    // `listDialogs`: the dialogs of other parts that the window's lists open (ListServices.h);
    // the window adds its own commands to them.
    CMainFrame(CCollectApp& app, CCollectDoc& document, ListServices listDialogs = ListServices());
    ~CMainFrame() override;

    // The frame of the run, null before it exists and after it is gone.
    static CMainFrame* GetMainFrame();

    // ---- Trees and panes ----
    CCollFolderTree* GetLocationsTree() const { return m_locationsTree; }
    CValueFolderTree* GetCategoriesTree() const { return m_categoriesTree; }
    COtherFolderTree* GetViewByTree() const { return m_viewByTree; }
    COrvaneFolderTree* GetActiveTree() const;
    int GetActiveTab() const;
    CCaptionBar* GetCaptionBar() const { return m_captionBar; }
    // The detail pane with the view of the selected record's page.
    CDetailPane* GetDetailPane() const { return m_detailPane.get(); }
    // The picture pane beside it, with the selected record's pictures.
    CDibView* GetPicturePane() const { return m_pictureView; }
    // The picture pane's hover: the picture and its caption under the mouse, or null and null
    // when the mouse left the pane. Nothing is done with it yet.
    void OnPictureHover(CRecordPicture* picture, const wxString* caption) {}
    // The record set the report runs read for a report table ("Asset", "Employee", ...); null
    // for an unknown name.
    CDisplayRecord* GetReportTable(const wxString& name) const;
    // The report state of the report runs: the current job, the report dates and the table sets.
    CReportState& GetReportState() const { return *m_reportState; }
    // The report runs of the main window, their commands and parameter dialogs.
    CMainFrameReports& GetReports() const { return *m_reports; }
    // What the window gives the rest of the program while it is open (MainFrameServices.h).
    MainFrameServices Services();
    // The values of a report table's current row on the current report job.
    void DefineReportRowVariables(CDisplayRecord& set);
    // The six designer commands of the Reporting menu (create and edit reports, labels, cards).
    CDesignerCommands& GetDesignerCommands();
    // The list view in the upper pane (the active tab's), null before the first is made.
    CTesselListView* GetListView() const { return m_listView; }

    // ---- Tab and pane switching ----
    bool IsLocationsViewActive() override;
    bool IsCategoriesViewActive() override;
    bool IsViewByActive() override;
    void ShowLocationsView(bool clear) override;
    void ShowCategoriesView(bool clear) override;
    void ShowViewByView(bool clear) override;
    void ShowListForNode(NavigationTab tab, CCoinCollObject* node) override;
    void FillListForNode(NavigationTab tab, CCoinCollObject* node) override;
    // The tab whose list the upper pane holds.
    NavigationTab GetUpperPaneTab() const { return m_upperPaneTab; }
    // The labels from the top of the active tree down to its selected node (empty without one).
    std::vector<wxString> SelectedNodePath() const;
    // After the trees were built again: the active tree selects the node at that path again
    // (or, when it is gone, keeps or takes a selection of its own), and its list is filled for
    // the node the tree shows.
    void ShowNodeAtPath(const std::vector<wxString>& path);
    // The caption bar shows the icon of the active tree's selected node and the text.
    void SetCaptionText(const wxString& text);
    // The assignee and note of the last check-out receipt; nothing reads them back.
    void SetReceiptTexts(const wxString& assignee, const wxString& note) {
        m_receiptAssignee = assignee;
        m_receiptNote = note;
    }

    // ---- Detail row and window settings ----
    void ShowDetailRow();
    // The Find command: raises the open search dialog, or opens one.
    void OnFind();
    void ForgetSearchDialog() { m_searchDialog = nullptr; }
    // Add Query: the query builder; a stored query is shown in the View By view.
    void OnAddQuery();
    class CSearchDlg* GetSearchDialog() const {
        return m_searchDialog;
    }
    void HideDetailRow(bool keepFlag);
    bool IsDetailRowShown() const { return m_detailRowShown; }
    void SaveSplitterRows();
    void SavePaneWidths();
    int GetListRowHeight() const;
    int GetDetailRowHeight() const;
    void ToggleStatusBar();
    void ToggleCaptionBar();
    bool IsCaptionBarShown() const;
    void OnApplicationLook(int lookId);
    int GetApplicationLook() const { return m_applicationLook; }

    // ---- IDocumentWindows ----
    void OpenItemSheet(CItemsSet* record, int mode) override;
    void RebuildTrees() override;
    void RefreshViewByTree() override;
    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override;
    bool AskAssetNumbering(long selectedCount, AssetNumbering& numbering) override;

    // ---- The location manager's host ----
    INavigationTree* GetCollectionTree();
    void AddRoomToCollectionTree(long locationId, long roomId);

    // ---- Node selection on request (NodeSelection.cpp) ----
    bool SelectCustomerNode(long id);
    bool SelectVendorNode(long id);
    bool SelectManufacturerNode(long id);
    bool SelectBeneficiaryNode(long id);
    bool SelectInsurerNode(long id);
    bool SelectGroupNode(long id);
    bool SelectVehicleNode(long id);
    bool SelectAllLocationsNode(long id);
    bool SelectAllCategoriesNode(long id);
    bool SelectAssignedCustomerNode(long id);
    bool SelectSectionNode(const wxString& text);
    bool SelectAssignedToNode(const wxString& text);
    bool SelectAccountCodeNode(const wxString& text);
    bool SelectInvoiceNode(const wxString& text);
    bool SelectStatusNode(const wxString& text);
    bool SelectCategoryNode(long categoryId);
    bool RemoveRoomNode(long roomId);

    // ---- Toolbar ----
    // The toolbar's buttons in order (0: a separator), kept in the settings from run to run.
    const std::vector<int>& GetToolbarLayout() const { return m_toolbarLayout; }
    // The buttons the program starts with before the user arranges them.
    static std::vector<int> DefaultToolbarLayout();
    // The commands a button can be made for: every entry of the menu bar, then the toolbar's own.
    static std::vector<toolbar_layout::ToolCommand> ToolbarCommands();
    // Shows these buttons and keeps them in the settings for the next start.
    void SetToolbarLayout(const std::vector<int>& layout);
    // View > Customize...: the toolbar customisation dialog.
    void OnViewCustomize();

    // ---- Status bar ----
    wxGauge* GetProgressGauge() const { return m_progress; }
    // Runs the update of every command of the menus and toolbar now (the idle time does it too).
    void UpdateCommandStates();
    CMainFrameCommands& GetCommands() const { return *m_commands; }
    CCollectApp& GetApp() const { return m_app; }
    CCollectDoc& GetDocument() const { return m_document; }

private:
    // The lists' commands that are the window's own, beside the dialogs it was given.
    void AddListCommandsOfTheWindow();
    void CreateMenuBar();
    void CreateToolBar();
    // The toolbar's tools made again from the layout.
    void FillToolBar();
    void CreateStatusBarPanes();
    void CreateNavigationPane(wxWindow* parent);
    // Lays the tab pages out at the tab control's size before the window is first shown.
    void LayOutNavigationPages();
    void CreateClientArea(wxWindow* parent);
    void ShowTab(int tab);
    void ShowListPane(NavigationTab tab);
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void PlaceProgressGauge();
    void UpdateStatusPanes();
    // Sets a status pane's text and fits the pane's width to it.
    void SetStatusPane(wxStatusBar& bar, int pane, const wxString& text);
    // Whether an enabled popup window owned by the frame is open.
    bool IsModalPopupOpen() const;
    void OnClose(wxCloseEvent& event);
    // The location manager stops asking this window for its trees and sheets.
    void DetachLocationHost();
    void OnCharHook(wxKeyEvent& event);
    // Ends the in-place label edits of the trees (the frame lost the focus, another window
    // opened).
    void EndLabelEdits();
    void EndLabelEditsWhenAnotherWindowOpens();
    void OnTabChanged(wxBookCtrlEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    // The normal (neither maximised nor minimised) place and size, kept for the settings.
    void RememberNormalRect();
    // Reveals and selects a View By child found by ID (ID 0: the branch itself).
    bool SelectViewByChild(int branch, long id, bool switchTab);
    bool SelectViewByValue(int branch, const wxString& text);

    CCollectApp& m_app;
    CCollectDoc& m_document;
    std::unique_ptr<wxAuiManager> m_aui;
    std::unique_ptr<CMainFrameCommands> m_commands;
    wxString m_receiptAssignee;
    wxString m_receiptNote;
    std::unique_ptr<ILocationMgrHost> m_locationHost;
    wxNotebook* m_outlookBar = nullptr;
    CCollFolderTree* m_locationsTree = nullptr;
    CValueFolderTree* m_categoriesTree = nullptr;
    COtherFolderTree* m_viewByTree = nullptr;
    CCaptionBar* m_captionBar = nullptr;
    wxSplitterWindow* m_rowSplitter = nullptr;
    wxSplitterWindow* m_columnSplitter = nullptr;
    wxWindow* m_upperPane = nullptr;
    CTesselListView* m_listView = nullptr;
    // What each list the window makes is given.
    ListServices m_listServices;
    wxWindow* m_detailView = nullptr;
    std::unique_ptr<CDetailPane> m_detailPane;
    CDibView* m_pictureView = nullptr;
    wxGauge* m_progress = nullptr;
    std::vector<int> m_toolbarLayout;
    NavigationTab m_upperPaneTab = NavigationTab::Locations;
    int m_listRowHeight = 0;
    int m_detailRowHeight = 0;
    bool m_detailRowShown = true;
    class CSearchDlg* m_searchDialog = nullptr;
    bool m_statusBarShown = true;
    int m_applicationLook = kDefaultApplicationLook;
    wxRect m_normalRect;
    bool m_switchingTab = false;
    // How many other windows were open when the label edit of a tree began; -1 without an edit.
    int m_windowsAtLabelEdit = -1;
    std::unique_ptr<CReportState> m_reportState;
    class CDesignerHost;
    std::unique_ptr<CDesignerHost> m_designerHost;
    std::unique_ptr<CDesignerCommands> m_designerCommands;
    // The preview and drill-down threads of the report library's requests.
    std::unique_ptr<reportruns::CReportThreads> m_reportThreads;
    std::unique_ptr<CMainFrameReports> m_reports;
    // What the status bar's totals were last summed from, and when.
    struct StatusSource {
        const void* view = nullptr;
        const void* recordset = nullptr;
        long rows = -1;
        bool operator==(const StatusSource&) const = default;
    };
    StatusSource m_statusSource;
    wxLongLong m_lastTotalsAt = 0;
};
