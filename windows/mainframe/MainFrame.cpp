#include "windows/mainframe/MainFrame.h"

#include "core/AppParts.h"
#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "document/reports/runs/DesignerCommands.h"
#include "document/reports/runs/ListReportRuns.h"
#include "domain/navigation/CoinCollObject.h"
#include "domain/reports/jobs/ReportThreads.h"
#include "platform/registry/Registry.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/ScreenFit.h"
#include "platform/ui/wx/ScreenReaders.h"
#include "records/items/DepreciationInfoSet.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/VehicleSet.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/depreciation/DisposalDlg.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/dialogs/GenerateAssetNumbersDlg.h"
#include "windows/editors/LocationSheet.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/lists/CoinListView.h"
#include "windows/lists/OtherListView.h"
#include "windows/lists/TesselListView.h"
#include "windows/lists/ValueListView.h"
#include "windows/mainframe/CaptionBar.h"
#include "windows/mainframe/ChangeCatDlg.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/CustomizeToolbarDlg.h"
#include "windows/mainframe/DetailPane.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "windows/mainframe/MainFrameReports.h"
#include "windows/mainframe/MainFrameServices.h"
#include "windows/mainframe/NavigationImages.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/TreeDropTarget.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "windows/mainframe/WindowSettings.h"
#include "windows/pictures/DibView.h"

#include "windows/search/QueryDlg.h"
#include "windows/search/SearchDlg.h"
#include "windows/tracking/CheckOutCommands.h"

#include <algorithm>
#include <functional>

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/aui/aui.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace {

constexpr unsigned int IDS_APPLICATION_TITLE = 57344;
constexpr unsigned int IDS_SHORTCUTS = 131;
constexpr unsigned int IDS_TOOLBAR_NAME = 2015;
constexpr unsigned int IDS_LOCATIONS_TAB = 40801;
constexpr unsigned int IDS_CATEGORIES_TAB = 40802;
constexpr unsigned int IDS_VIEW_BY_TAB = 40803;
constexpr unsigned int IDS_OVER_4500 = 40804;
constexpr unsigned int IDS_ITEM_COUNT = 40805;
constexpr unsigned int IDS_ONE_ITEM = 40861;
constexpr int kOutlookBarWidth = 250;

// The navigation pane's first width: the outlook bar's, or wider where the three labelled tabs
// need more, since GTK's notebook would otherwise hide all but the first behind scroll arrows.
int NavigationPaneWidth(wxNotebook& tabs) {
    constexpr int kTabPadding = 56; // the theme's padding and the gap beside the image (Adwaita)
    int width = 0;
    const wxImageList* images = tabs.GetImageList();
    for (size_t page = 0; page < tabs.GetPageCount(); ++page) {
        width += tabs.GetTextExtent(tabs.GetPageText(page)).x + kTabPadding;
        if (images)
            width += images->GetSize().x;
    }
    return std::max(kOutlookBarWidth, width);
}
constexpr int kMinimumRow = 10;
constexpr int kMaximumCountedRows = 4500;
const char* const kSettingsSection = "Settings";

CMainFrame* s_mainFrame = nullptr;

// The submenu that a menu's update request is about, when it is about a submenu's entry.
const wxMenu* SubmenuOf(const wxUpdateUIEvent& event) {
    // dynamic_cast, not wxDynamicCast: that one casts down before it checks, which is undefined for
    // the tool bars and windows whose requests come here too.
    const auto* menu = dynamic_cast<const wxMenu*>(event.GetEventObject());
    const wxMenuItem* item = menu ? menu->FindItem(event.GetId()) : nullptr;
    return item ? item->GetSubMenu() : nullptr;
}

// Whether a submenu holds an entry that `enabled` answers for, in it or in a submenu of it.
bool AnyEntryEnabled(const wxMenu& menu, const std::function<bool(int)>& enabled) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxMenu* submenu = item->GetSubMenu();
        if (submenu ? AnyEntryEnabled(*submenu, enabled) : enabled(item->GetId()))
            return true;
    }
    return false;
}

// The menu bar as the menu resource lists it.
enum class MenuKind { Popup, End, Item, Check, Radio, Separator };
struct MenuEntry {
    MenuKind kind;
    int id;
    const char* text;
};
#define POPUP(text) {MenuKind::Popup, 0, text},
#define END() {MenuKind::End, 0, nullptr},
#define ITEM(id, text) {MenuKind::Item, id, text},
#define CHECK(id, text) {MenuKind::Check, id, text},
#define RADIO(id, text) {MenuKind::Radio, id, text},
#define SEPARATOR() {MenuKind::Separator, 0, nullptr},
const MenuEntry kMainMenu[] = {
#include "resources/menus/MainMenu.inc"
};
#undef POPUP
#undef END
#undef ITEM
#undef CHECK
#undef RADIO
#undef SEPARATOR

// The status bar's prompt of each command of the menu bar and the toolbar.
struct MenuPrompt {
    int id;
    const char* text;
};
#define PROMPT(id, text) {id, text},
const MenuPrompt kMenuPrompts[] = {
#include "resources/menus/MenuPrompts.inc"
};
#undef PROMPT

wxString PromptOf(int id) {
    for (const MenuPrompt& prompt : kMenuPrompts)
        if (prompt.id == id)
            return wxString::FromUTF8(prompt.text);
    return wxString();
}

// A menu text without its mnemonic and accelerator, for the toolbar's tips.
wxString PlainMenuText(int id) {
    for (const MenuEntry& entry : kMainMenu)
        if (entry.id == id && entry.text)
            return wxStripMenuCodes(wxString::FromUTF8(entry.text));
    return wxString();
}

struct ToolEntry {
    int id; // 0: a separator
    wxArtID art;
    bool check;
    const char* tip = nullptr; // for a command on no menu of the menu bar
};
const ToolEntry kToolbar[] = {
    {32773, wxART_NEW, false},
    {32776, wxART_DELETE, false},
    {32777, wxART_EDIT, false},
    {0, wxArtID(), false},
    {32820, wxART_FIND, false},
    {32845, wxART_FIND_AND_REPLACE, false},
    {0, wxArtID(), false},
    {57607, wxART_PRINT, false},
    {CMainFrameCommands::ID_EXPORT_DEPRECIATION, wxART_FILE_SAVE_AS, false, "Export Depreciation Tables"},
    {32813, wxART_REPORT_VIEW, true},
    {32836, wxART_REDO, false},
    {0, wxArtID(), false},
    {57664, wxART_HELP, false},
};

// The main frame as the location manager's host.
class CLocationHost : public ILocationMgrHost {
public:
    explicit CLocationHost(CMainFrame& frame) : m_frame(frame) {}
    INavigationTree* GetCollectionTree() override { return m_frame.GetCollectionTree(); }
    void SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override {
        m_frame.SelectLocationOrCategoryNode(locationId, roomId, categoryId);
    }
    void AddRoomToCollectionTree(long locationId, long roomId) override {
        m_frame.AddRoomToCollectionTree(locationId, roomId);
    }
    bool IsLocationsViewActive() override { return m_frame.IsLocationsViewActive(); }
    bool RunNewLocationSheet(const wxString& title, NewLocation& entered) override {
        // The sheet's OK finds or makes the row; the manager then adds and selects the node.
        CLocationSheet sheet(title, static_cast<CLocationTableSet*>(nullptr), &m_frame);
        if (sheet.DoModal() != wxID_OK)
            return false;
        entered.name = sheet.m_strName;
        entered.description = sheet.m_strNotes;
        entered.numberOrCode = sheet.m_strNumberOrCode;
        entered.barcode = sheet.m_strBarcode;
        entered.id = sheet.GetLocationSet()->m_LocationID;
        return entered.id != 0;
    }

private:
    CMainFrame& m_frame;
};

// The toolbar's entry of a command, null for a command the program's toolbar does not start with.
const ToolEntry* FindToolEntry(int id) {
    for (const ToolEntry& tool : kToolbar)
        if (tool.id == id && id != 0)
            return &tool;
    return nullptr;
}

// Whether the menu bar shows the command with a check mark.
bool IsCheckCommand(int id) {
    for (const MenuEntry& entry : kMainMenu)
        if (entry.id == id && entry.kind == MenuKind::Check)
            return true;
    return false;
}

// The settings entry of the toolbar's buttons; "default" (or none) is the program's own toolbar.
const char* const kToolbarEntry = "ToolbarButtons";
const char* const kDefaultToolbar = "default";

int ToolbarImageSize(int resource) {
    switch (resource) {
    case 602:
        return 32;
    case 591:
        return 24;
    default:
        return 16;
    }
}

// The program's settings key of the current user, for reading and writing.
bool OpenProgramKey(registry::Key& key) {
    return key.Open(registry::HKEY::CurrentUser, CCollectApp::GetRegistryKeyPath(),
                    registry::KEY_READ | registry::KEY_WRITE) == registry::ERROR_SUCCESS;
}

std::optional<int> ReadInt(const registry::Key& key, const char* name) {
    std::int32_t value = 0;
    if (key.QueryDWORDValue(name, value) != registry::ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

} // namespace

CMainFrame::CMainFrame(CCollectApp& app, CCollectDoc& document, ListServices listDialogs)
    : wxFrame(nullptr, wxID_ANY, LoadStringResource(IDS_APPLICATION_TITLE), wxDefaultPosition,
              wxSize(1100, 760)),
      m_app(app), m_document(document), m_aui(std::make_unique<wxAuiManager>(this)),
      m_commands(std::make_unique<CMainFrameCommands>(*this)),
      m_locationHost(std::make_unique<CLocationHost>(*this)) {
    s_mainFrame = this;
#ifdef __WXGTK__
    // Shown at once, not held back until the window manager has told the toolkit its frame's
    // size: the toolkit's resize of a window it held back lays the tool bar out two pixels wide,
    // and the toolkit and the drawing library complain of it on the terminal. The window's
    // restored size is set again once the frame is known (RestoreWindowPlacement).
    m_deferShow = false;
#endif
    // A session on a data file that may only be read says so for as long as it runs.
    if (m_app.IsDataFileReadOnly())
        SetTitle(GetTitle() + " (Read-Only)");
    m_reportState = std::make_unique<CReportState>();
    m_reportThreads = std::make_unique<reportruns::CReportThreads>(m_app);
    m_reportState->threads = m_reportThreads.get();
    m_reports = std::make_unique<CMainFrameReports>(*this);
    m_listServices = std::move(listDialogs);
    AddListCommandsOfTheWindow();
    m_applicationLook = m_app.GetProfileInt(kSettingsSection, "ApplicationLook", kDefaultApplicationLook);
    // A look the menu no longer offers starts as the default one, which it showed.
    if (m_applicationLook == kWithdrawnLook)
        m_applicationLook = kDefaultApplicationLook;
    m_normalRect = GetRect();
    CCollFolderTree::LoadContextMenus();
    CreateMenuBar();
    CreateToolBar();
    CreateStatusBarPanes();

    auto* centre = new wxPanel(this);
    m_captionBar = new CCaptionBar(centre);
    CreateClientArea(centre);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_captionBar, 0, wxEXPAND);
    sizer->Add(m_rowSplitter, 1, wxEXPAND);
    centre->SetSizer(sizer);

    CreateNavigationPane(this);
    // The docking manager keeps a pane within a third of the frame by default, narrower than
    // the three labelled tabs need at the default frame width.
    m_aui->SetDockSizeConstraint(0.5, 0.5);
    m_aui->AddPane(m_outlookBar, wxAuiPaneInfo()
                                     .Name("OutlookBar")
                                     .Caption(LoadStringResource(IDS_SHORTCUTS))
                                     .Left()
                                     .BestSize(NavigationPaneWidth(*m_outlookBar), -1)
                                     .MinSize(120, -1)
                                     .CloseButton(false)
                                     .Floatable(false)
                                     .Movable(false));
    m_aui->AddPane(centre, wxAuiPaneInfo().Name("Views").CenterPane());
    OnApplicationLook(m_applicationLook);

    m_document.SetWindows(this);
    m_app.GetParts().Attach<ILocationMgrHost>(*m_locationHost);
    m_locationsTree->Build(1, 0, 1, 1);
    m_categoriesTree->Build(1, 0, 1, 1);
    m_viewByTree->Build(1, 0, 1, 1);

    wxAcceleratorEntry accelerators[1];
    accelerators[0].Set(wxACCEL_CTRL | wxACCEL_SHIFT | wxACCEL_ALT, 'X',
                        command_ids::ToToolkit(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    SetAcceleratorTable(wxAcceleratorTable(1, accelerators));
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (!m_commands->Execute(command_ids::FromToolkit(event.GetId())))
            event.Skip();
    });
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        // A window's own update request carries the window's id and reaches the frame as it
        // goes up the parents; only menu entries and tools are commands. Answering a window
        // would disable it (and with it the frame, its bars and every pane).
        if (const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
            window && window->GetId() == event.GetId()) {
            event.Skip();
            return;
        }
        // A submenu's own entry is no command: it opens when anything in it can be chosen.
        if (const wxMenu* submenu = SubmenuOf(event)) {
            event.Enable(AnyEntryEnabled(*submenu, [this](int id) {
                CCmdUI command(command_ids::FromToolkit(id));
                m_commands->Update(command);
                return command.m_bEnabled;
            }));
            return;
        }
        CCmdUI command(command_ids::FromToolkit(event.GetId()));
        m_commands->Update(command);
        event.Enable(command.m_bEnabled);
        if (event.GetId() != 0 && (event.IsCheckable()))
            event.Check(command.m_nCheck != 0);
    });
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMove, this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        UpdateStatusPanes();
        EndLabelEditsWhenAnotherWindowOpens();
        // Damage the check beside the session found, or an operation met, is repaired while no
        // dialog of the window is open (a modal one disables it) and so holds no records.
        if (IsEnabled()) {
            m_app.OfferRepairFoundInBackground();
            m_app.RunRequestedRepair();
        }
    });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (!event.GetActive())
            EndLabelEdits();
    });

    RestoreWindowPlacement();
    m_aui->Update();
    LayOutNavigationPages();
    centre->Layout();
    ShowDetailRow();
    // The tab that was active when the program closed, with its list.
    switch (m_app.GetProfileInt(kSettingsSection, "ActiveTab", 0)) {
    case 1:
        ShowCategoriesView(false);
        break;
    case 2:
        ShowViewByView(false);
        break;
    default:
        ShowLocationsView(false);
        break;
    }
    if (COrvaneFolderTree* tree = GetActiveTree())
        if (const TreeItemHandle selected = tree->GetSelectedHandle())
            tree->OnSelect(selected);
}

void CMainFrame::AddListCommandsOfTheWindow() {
    // The Categories list's Move or Copy: the dialog with the window's category tree.
    m_listServices.moveOrCopyItemsDialog = [this](CValueListView& list) {
        changecatdlg dialog(m_app, this);
        dialog.SetListView(&list);
        dialog.DoModal();
    };
    // The lists' "Add Item(s)" is the window's own command, with its rights and its rule that
    // nothing runs while the item sheet is open.
    m_listServices.addItems = [this] { m_commands->Execute(CMainFrameCommands::ID_ADD_ITEMS); };
    // The lists' Dispose, and their rows dropped on "Disposed Assets": the disposal dialog.
    m_listServices.dispose = [](CTesselListView& list) { DisposeListedItems(list); };
    // Check Out and Check In over the selected rows: the dialogs of asset tracking.
    m_listServices.checkOutIn = [](CTesselListView& list, int commandId) {
        tracking::RunListCheckOutInCommand(list, commandId);
    };
    // The report entries of the lists' context menus.
    m_listServices.reports = {
        [](int id) { return CMainFrameReports::ListViewHandles(id); },
        [this](int id, CTesselListView& list) { m_reports->RunListViewCommand(id, list); }};
}

void CMainFrame::DetachLocationHost() {
    AppParts& parts = m_app.GetParts();
    if (parts.Find<ILocationMgrHost>() == m_locationHost.get())
        parts.Detach<ILocationMgrHost>();
}

CMainFrame::~CMainFrame() {
    // The window's destroy handlers run while it is whole: whoever put its services in place
    // takes them back before its parts go.
    SendDestroyEvent();
    DetachLocationHost();
    if (m_document.GetWindows() == this)
        m_document.SetWindows(nullptr);
    if (m_pictureView)
        m_document.RemoveView(m_pictureView);
    m_aui->UnInit();
    if (s_mainFrame == this)
        s_mainFrame = nullptr;
}

CMainFrame* CMainFrame::GetMainFrame() {
    return s_mainFrame;
}

MainFrameServices CMainFrame::Services() {
    return {m_reports.get(), m_reports.get(), m_reports->AuditReports(),
            m_commands->CheckOutReceiptPrinter()};
}

// ---- Creation ----

void CMainFrame::CreateMenuBar() {
    // The toolbar's pictures are the menus' pictures of the same commands, in the main menu and
    // in every context menu.
    for (const ToolEntry& tool : kToolbar)
        if (tool.id != 0 && !CCommandIconStore::Get().HasIcon(tool.id))
            CCommandIconStore::Get().SetIcon(
                tool.id, wxArtProvider::GetBitmapBundle(tool.art, wxART_MENU, wxSize(16, 16)));
    auto* bar = new wxMenuBar;
    std::vector<std::pair<wxMenu*, wxString>> open;
    for (const MenuEntry& entry : kMainMenu) {
        const wxString text = entry.text ? wxString::FromUTF8(entry.text) : wxString();
        switch (entry.kind) {
        case MenuKind::Popup:
            open.emplace_back(new wxMenu, text);
            break;
        case MenuKind::End: {
            auto [menu, title] = open.back();
            open.pop_back();
            if (open.empty())
                bar->Append(menu, title);
            else
                open.back().first->AppendSubMenu(menu, title);
            break;
        }
        case MenuKind::Item: {
            // An entry shows the picture its command has on the toolbar and in the context
            // menus.
            auto* item = new wxMenuItem(open.back().first, command_ids::ToToolkit(entry.id), text, PromptOf(entry.id));
            const wxBitmapBundle icon = CCommandIconStore::Get().FindIcon(entry.id);
            if (icon.IsOk())
                item->SetBitmap(icon);
            open.back().first->Append(item);
            break;
        }
        case MenuKind::Check:
            open.back().first->AppendCheckItem(command_ids::ToToolkit(entry.id), text, PromptOf(entry.id));
            break;
        case MenuKind::Radio:
            open.back().first->AppendRadioItem(command_ids::ToToolkit(entry.id), text, PromptOf(entry.id));
            break;
        case MenuKind::Separator:
            open.back().first->AppendSeparator();
            break;
        }
    }
    SetMenuBar(bar);
}

void CMainFrame::CreateToolBar() {
    int width = 0, height = 0;
    if (!ui::UserInterface().GetScreenResolution(width, height))
        width = height = 0;
    const int size = ToolbarImageSize(window_settings::ToolbarResourceForScreen(width, height, true));
    wxToolBar* toolbar =
        wxFrame::CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, LoadStringResource(IDS_TOOLBAR_NAME));
    toolbar->SetToolBitmapSize(wxSize(size, size));
    const wxString kept = m_app.GetProfileString(kSettingsSection, kToolbarEntry, kDefaultToolbar);
    if (kept == kDefaultToolbar) {
        m_toolbarLayout = DefaultToolbarLayout();
    } else {
        std::vector<int> known;
        for (const toolbar_layout::ToolCommand& command : ToolbarCommands())
            known.push_back(command.id);
        m_toolbarLayout = toolbar_layout::Parse(kept, [&known](int id) {
            return std::find(known.begin(), known.end(), id) != known.end();
        });
    }
    FillToolBar();
}

void CMainFrame::FillToolBar() {
    wxToolBar* toolbar = GetToolBar();
    if (!toolbar)
        return;
    toolbar->ClearTools();
    const wxSize size = toolbar->GetToolBitmapSize();
    for (int id : m_toolbarLayout) {
        if (id == 0) {
            toolbar->AddSeparator();
            continue;
        }
        const ToolEntry* tool = FindToolEntry(id);
        const wxString tip = tool && tool->tip ? wxString(tool->tip) : PlainMenuText(id);
        // The toolbar's own picture, else the one the command has in the menus, else a tile with
        // its first letter.
        wxBitmap bitmap;
        if (tool)
            bitmap = wxArtProvider::GetBitmap(tool->art, wxART_TOOLBAR, size);
        else if (const wxBitmapBundle icon = CCommandIconStore::Get().FindIcon(id); icon.IsOk())
            bitmap = icon.GetBitmap(size);
        if (!bitmap.IsOk())
            bitmap = toolbar_layout::LetterTile(tip, size.x);
        const bool check = tool ? tool->check : IsCheckCommand(id);
        toolbar->AddTool(command_ids::ToToolkit(id), tip, bitmap, tip, check ? wxITEM_CHECK : wxITEM_NORMAL);
        toolbar->SetToolLongHelp(command_ids::ToToolkit(id), PromptOf(id));
    }
    toolbar->Realize();
}

std::vector<int> CMainFrame::DefaultToolbarLayout() {
    std::vector<int> layout;
    for (const ToolEntry& tool : kToolbar)
        layout.push_back(tool.id);
    return layout;
}

std::vector<toolbar_layout::ToolCommand> CMainFrame::ToolbarCommands() {
    std::vector<toolbar_layout::ToolCommand> commands;
    const auto offered = [&commands](int id) {
        return std::any_of(commands.begin(), commands.end(),
                           [id](const toolbar_layout::ToolCommand& c) { return c.id == id; });
    };
    // The menus, each entry named by its path ("View > Details").
    std::vector<wxString> path;
    for (const MenuEntry& entry : kMainMenu) {
        switch (entry.kind) {
        case MenuKind::Popup:
            path.push_back(wxStripMenuCodes(wxString::FromUTF8(entry.text)));
            break;
        case MenuKind::End:
            if (!path.empty())
                path.pop_back();
            break;
        case MenuKind::Item:
        case MenuKind::Check:
        case MenuKind::Radio:
            if (!offered(entry.id)) {
                wxString text;
                for (const wxString& menu : path)
                    text += menu + " > ";
                commands.push_back({entry.id, text + wxStripMenuCodes(wxString::FromUTF8(entry.text))});
            }
            break;
        case MenuKind::Separator:
            break;
        }
    }
    for (const ToolEntry& tool : kToolbar)
        if (tool.id != 0 && !offered(tool.id))
            commands.push_back({tool.id, tool.tip ? wxString(tool.tip) : PlainMenuText(tool.id)});
    return commands;
}

void CMainFrame::SetToolbarLayout(const std::vector<int>& layout) {
    m_toolbarLayout = layout;
    FillToolBar();
    UpdateCommandStates();
    m_app.WriteProfileString(kSettingsSection, kToolbarEntry,
                             layout == DefaultToolbarLayout() ? wxString(kDefaultToolbar)
                                                              : toolbar_layout::Format(layout));
}

void CMainFrame::OnViewCustomize() {
    CCustomizeToolbarDlg dialog(this, ToolbarCommands(), m_toolbarLayout, DefaultToolbarLayout());
    if (dialog.ShowModal() == wxID_OK)
        SetToolbarLayout(dialog.GetLayout());
}

void CMainFrame::CreateStatusBarPanes() {
    wxStatusBar* bar = CreateStatusBar(kPaneCount);
    const int widths[kPaneCount] = {-1, 90, 150, 150, 100};
    bar->SetStatusWidths(kPaneCount, widths);
    m_progress = new wxGauge(bar, command_ids::ToToolkit(kProgressId), 100, wxDefaultPosition, wxDefaultSize,
                             wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_progress->Hide();
    bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        PlaceProgressGauge();
    });
}

void CMainFrame::PlaceProgressGauge() {
    wxStatusBar* bar = GetStatusBar();
    wxRect rect;
    if (bar && m_progress && bar->GetFieldRect(kProgressPane, rect))
        m_progress->SetSize(rect.Deflate(1));
}

void CMainFrame::CreateNavigationPane(wxWindow* parent) {
    m_outlookBar = new wxNotebook(parent, command_ids::ToToolkit(kOutlookBarId), wxDefaultPosition,
                                  wxSize(kOutlookBarWidth, -1), wxNB_BOTTOM);
    m_outlookBar->AssignImageList(navigation_images::CreateTabImages());
    // Each tree fills its pane with a margin of 2 on every side.
    auto addPane = [this](auto makeTree, unsigned int titleId, int image, int paneId) {
        auto* pane = new wxPanel(m_outlookBar, paneId);
        auto* tree = makeTree(pane);
        tree->AssignImageList(navigation_images::CreateTreeImages());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tree, 1, wxEXPAND | wxALL, 2);
        pane->SetSizer(sizer);
        m_outlookBar->AddPage(pane, LoadStringResource(titleId), false, image);
        ui::SetReaderName(*tree, LoadStringResource(titleId));
        return tree;
    };
    m_locationsTree = addPane([this](wxWindow* pane) { return new CCollFolderTree(m_app, pane, *this); },
                              IDS_LOCATIONS_TAB, 1, 1200);
    m_categoriesTree = addPane([this](wxWindow* pane) { return new CValueFolderTree(m_app, pane, *this); },
                               IDS_CATEGORIES_TAB, 0, 1201);
    m_viewByTree = addPane([this](wxWindow* pane) { return new COtherFolderTree(m_app, pane, *this); },
                           IDS_VIEW_BY_TAB, 2, 1202);
    // Item rows dragged out of the lists land on the location, room and category nodes.
    m_locationsTree->SetDropTarget(new CTreeDropTarget(*m_locationsTree, m_document));
    m_categoriesTree->SetDropTarget(new CTreeDropTarget(*m_categoriesTree, m_document));
    m_outlookBar->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CMainFrame::OnTabChanged, this);
}

void CMainFrame::CreateClientArea(wxWindow* parent) {
    m_rowSplitter = new wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxSP_3DSASH | wxSP_LIVE_UPDATE);
    m_rowSplitter->SetMinimumPaneSize(kMinimumRow);
    // The upper pane holds the list of the active tab, the lower row the detail view and the
    // picture pane, both views of the document's row broadcast.
    m_upperPane = new wxPanel(m_rowSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
    m_upperPane->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_upperPane->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_columnSplitter = new wxSplitterWindow(m_rowSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3DSASH | wxSP_LIVE_UPDATE);
    m_columnSplitter->SetMinimumPaneSize(kMinimumRow);
    m_columnSplitter->SetSashGravity(0.5);
    m_detailPane = std::make_unique<CDetailPane>(*this, m_document, m_columnSplitter);
    m_detailView = m_detailPane->GetView();
    m_pictureView = new CDibView(m_columnSplitter, m_document);
    m_pictureView->SetHoverListener(
        [this](CRecordPicture* picture, const wxString* caption) { OnPictureHover(picture, caption); });
    m_document.AddView(m_pictureView);
    m_columnSplitter->SplitVertically(m_detailView, m_pictureView);
    m_rowSplitter->SplitHorizontally(m_upperPane, m_columnSplitter);
    m_rowSplitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
        event.Skip();
        m_listRowHeight = event.GetSashPosition();
        m_detailRowHeight = GetDetailRowHeight();
    });
}

void CMainFrame::LayOutNavigationPages() {
    // The toolkit sizes the tab pages only when it first lays out the shown window, and then
    // places their trees at the size they had: that of a new window, smaller than a tree's
    // scroll bars need. Until then each page takes the whole tab control's size.
    const wxSize size = m_outlookBar->GetClientSize();
    for (size_t page = 0; page < m_outlookBar->GetPageCount(); ++page) {
        m_outlookBar->GetPage(page)->SetSize(size);
        m_outlookBar->GetPage(page)->Layout();
    }
}

CDisplayRecord* CMainFrame::GetReportTable(const wxString& name) const {
    return m_reportState->TableSet(name, m_app.GetDatabase());
}

void CMainFrame::DefineReportRowVariables(CDisplayRecord& set) {
    m_reportState->DefineRowVariables(m_app, set);
}

// The frame as the designer commands see it: the parent of the library's windows.
class CMainFrame::CDesignerHost : public IDesignerCommandHost {
public:
    explicit CDesignerHost(CMainFrame& frame) : frame_(frame) {}
    void* ParentWindow() override { return static_cast<wxWindow*>(&frame_); }
    wxString CaptionText() override { return {}; }
    int CurrentListType() override { return 0; }

private:
    CMainFrame& frame_;
};

CDesignerCommands& CMainFrame::GetDesignerCommands() {
    if (!m_designerCommands) {
        m_designerHost = std::make_unique<CDesignerHost>(*this);
        m_designerCommands = std::make_unique<CDesignerCommands>(m_app, *m_designerHost, *m_reportState);
    }
    return *m_designerCommands;
}

// ---- Tabs and the upper pane ----

int CMainFrame::GetActiveTab() const {
    return m_outlookBar ? m_outlookBar->GetSelection() : 0;
}

COrvaneFolderTree* CMainFrame::GetActiveTree() const {
    switch (GetActiveTab()) {
    case 1:
        return m_categoriesTree;
    case 2:
        return m_viewByTree;
    default:
        return m_locationsTree;
    }
}

bool CMainFrame::IsLocationsViewActive() {
    return m_upperPaneTab == NavigationTab::Locations || GetActiveTab() == 0;
}

bool CMainFrame::IsCategoriesViewActive() {
    return m_upperPaneTab == NavigationTab::Categories || GetActiveTab() == 1;
}

bool CMainFrame::IsViewByActive() {
    return m_upperPaneTab == NavigationTab::ViewBy || GetActiveTab() == 2;
}

void CMainFrame::ShowTab(int tab) {
    if (m_outlookBar && m_outlookBar->GetSelection() != tab)
        m_outlookBar->ChangeSelection(tab);
}

void CMainFrame::ShowListPane(NavigationTab tab) {
    if (m_listView && tab == m_upperPaneTab) {
        m_upperPane->Refresh();
        return;
    }
    m_upperPaneTab = tab;
    // Each tab that takes the upper pane gets a new list view of its own kind; the old one
    // leaves the document's slots as it goes.
    if (m_listView) {
        m_listView->Destroy();
        m_listView = nullptr;
    }
    switch (tab) {
    case NavigationTab::Categories:
        m_listView = new CValueListView(m_upperPane, m_document);
        break;
    case NavigationTab::ViewBy:
        m_listView = new COtherListView(m_upperPane, m_document);
        break;
    case NavigationTab::Locations:
        m_listView = new CCoinListView(m_upperPane, m_document);
        break;
    }
    m_listView->SetServices(m_listServices);
    m_upperPane->GetSizer()->Add(m_listView, 1, wxEXPAND);
    // A screen reader names the list as the caption bar above it does.
    if (m_captionBar)
        ui::SetReaderName(*m_listView, m_captionBar->GetCaption());
    m_listView->OnInitialUpdate();
    m_upperPane->Layout();
}

void CMainFrame::ShowLocationsView(bool clear) {
    ShowTab(0);
    ShowListPane(NavigationTab::Locations);
    if (clear)
        m_document.Publish(view_event::DetailsCleared{});
}

void CMainFrame::ShowCategoriesView(bool clear) {
    ShowTab(1);
    ShowListPane(NavigationTab::Categories);
    if (clear)
        m_document.Publish(view_event::DetailsCleared{});
}

void CMainFrame::ShowViewByView(bool clear) {
    ShowTab(2);
    ShowListPane(NavigationTab::ViewBy);
    if (clear)
        m_document.Publish(view_event::DetailsCleared{});
}

void CMainFrame::OnTabChanged(wxBookCtrlEvent& event) {
    event.Skip();
    const int tab = event.GetSelection();
    if (tab < 0 || tab > 2)
        return;
    // The tab's list takes the upper pane and is filled again for the tree's selection.
    m_document.Publish(view_event::DetailsCleared{});
    ShowListPane(static_cast<NavigationTab>(tab));
    COrvaneFolderTree* tree = GetActiveTree();
    if (const TreeItemHandle selected = tree ? tree->GetSelectedHandle() : nullptr)
        tree->OnSelect(selected);
}

void CMainFrame::ShowListForNode(NavigationTab tab, CCoinCollObject* node) {
    ShowListPane(tab);
    FillListForNode(tab, node);
}

void CMainFrame::FillListForNode(NavigationTab tab, CCoinCollObject* node) {
    if (!node)
        return;
    // The node is the program's current node and the tab's.
    m_document.SetSelection(NavigationTab::Locations, node);
    if (tab != NavigationTab::Locations)
        m_document.SetSelection(tab, node);
    switch (tab) {
    case NavigationTab::Locations:
        m_document.ShowLocationItems(node);
        break;
    case NavigationTab::Categories:
        m_document.ShowCategoryItems(node);
        break;
    case NavigationTab::ViewBy:
        m_document.ShowViewByItems(node);
        break;
    }
    // Through the document, which adds the logged-in user's name.
    m_document.SetListCaption(node->GetTitle());
}

std::vector<wxString> CMainFrame::SelectedNodePath() const {
    std::vector<wxString> path;
    COrvaneFolderTree* tree = GetActiveTree();
    if (!tree)
        return path;
    for (wxTreeItemId item(tree->GetSelectedHandle()); item.IsOk() && item != tree->GetRootItem();
         item = tree->GetItemParent(item))
        path.insert(path.begin(), tree->GetItemText(item));
    return path;
}

void CMainFrame::ShowNodeAtPath(const std::vector<wxString>& path) {
    COrvaneFolderTree* tree = GetActiveTree();
    if (!tree)
        return;
    // Down the path, label by label; a branch fills its children when it opens.
    wxTreeItemId found;
    wxTreeItemId parent = tree->GetRootItem();
    for (const wxString& label : path) {
        if (!parent.IsOk())
            break;
        if (parent != tree->GetRootItem() && tree->ItemHasChildren(parent) && !tree->IsExpanded(parent))
            tree->Expand(parent);
        wxTreeItemId match;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            if (tree->GetItemText(child) == label) {
                match = child;
                break;
            }
        parent = found = match;
    }
    if (!found.IsOk())
        found = wxTreeItemId(tree->GetSelectedHandle());
    if (!found.IsOk()) {
        wxTreeItemIdValue cookie;
        found = tree->GetFirstChild(tree->GetRootItem(), cookie);
    }
    if (!found.IsOk())
        return;
    const TreeItemHandle item = COrvaneFolderTree::Handle(found);
    // The selection's own handler fills the list; an unchanged selection is shown again here.
    if (tree->GetSelectedHandle() != item)
        tree->RevealAndSelect(item);
    else
        tree->OnSelect(item);
}

void CMainFrame::SetCaptionText(const wxString& text) {
    if (!m_captionBar)
        return;
    wxBitmap icon;
    COrvaneFolderTree* tree = GetActiveTree();
    TreeItemHandle item = tree ? tree->GetSelectedHandle() : nullptr;
    if (item && tree->GetImageList()) {
        const int image = tree->GetItemImage(wxTreeItemId(item));
        if (image >= 0 && image < tree->GetImageList()->GetImageCount())
            icon = tree->GetImageList()->GetBitmap(image);
    }
    m_captionBar->SetCaption(text, icon);
    if (m_listView)
        ui::SetReaderName(*m_listView, text);
}

// ---- The detail row ----

int CMainFrame::GetListRowHeight() const {
    return m_rowSplitter->IsSplit() ? m_rowSplitter->GetSashPosition()
                                    : m_rowSplitter->GetClientSize().GetHeight();
}

int CMainFrame::GetDetailRowHeight() const {
    if (!m_rowSplitter->IsSplit())
        return 0;
    return std::max(0, m_rowSplitter->GetClientSize().GetHeight() - m_rowSplitter->GetSashPosition() -
                           m_rowSplitter->GetSashSize());
}

void CMainFrame::ShowDetailRow() {
    const int height = GetClientSize().GetHeight();
    registry::Key key;
    window_settings::SplitterRows rows;
    if (OpenProgramKey(key))
        rows = window_settings::ReloadSplitterRows(height, ReadInt(key, "Row0Y"),
                                                   ReadInt(key, "DetailSplitterY"), m_listRowHeight);
    else
        rows = {height / 3, height / 4};
    m_listRowHeight = std::max(rows.listRow, kMinimumRow);
    m_detailRowHeight = std::max(rows.detailRow, kMinimumRow);
    m_detailRowShown = true;
    if (!m_rowSplitter->IsSplit()) {
        m_columnSplitter->Show();
        m_rowSplitter->SplitHorizontally(m_upperPane, m_columnSplitter, m_listRowHeight);
    } else {
        m_rowSplitter->SetSashPosition(m_listRowHeight);
    }
    if (GetStatusBar())
        GetStatusBar()->Refresh();
}

void CMainFrame::HideDetailRow(bool keepFlag) {
    SaveSplitterRows();
    if (m_rowSplitter->IsSplit())
        m_rowSplitter->Unsplit(m_columnSplitter);
    if (!keepFlag)
        m_detailRowShown = false;
    if (GetStatusBar())
        GetStatusBar()->Refresh();
}

void CMainFrame::SaveSplitterRows() {
    if (!m_detailRowShown || !m_rowSplitter->IsSplit())
        return;
    m_listRowHeight = GetListRowHeight();
    m_detailRowHeight = GetDetailRowHeight();
    registry::Key key;
    if (!OpenProgramKey(key))
        return;
    key.SetDWORDValue("Row0Y", static_cast<std::uint32_t>(m_listRowHeight));
    key.SetDWORDValue("DetailSplitterY", static_cast<std::uint32_t>(m_detailRowHeight));
}

void CMainFrame::SavePaneWidths() {
    registry::Key key;
    if (!OpenProgramKey(key))
        return;
    key.SetDWORDValue("FolderWidth", 0);
    key.SetDWORDValue("ListWidth", static_cast<std::uint32_t>(m_upperPane->GetSize().GetWidth()));
    key.SetDWORDValue("PictureWidth", static_cast<std::uint32_t>(m_pictureView->GetSize().GetWidth()));
}

// ---- Bars ----

void CMainFrame::ToggleStatusBar() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    // The client area keeps its size: the frame grows or shrinks by the bar's height.
    const int barHeight = bar->GetSize().GetHeight();
    const bool show = !bar->IsShown();
    bar->Show(show);
    wxSize size = GetSize();
    size.SetHeight(size.GetHeight() + (show ? barHeight : -barHeight));
    SetSize(size);
    m_statusBarShown = show;
    SendSizeEvent();
}

void CMainFrame::ToggleCaptionBar() {
    m_captionBar->Show(!m_captionBar->IsShown());
    m_captionBar->GetParent()->Layout();
}

bool CMainFrame::IsCaptionBarShown() const {
    return m_captionBar && m_captionBar->IsShown();
}

void CMainFrame::OnApplicationLook(int lookId) {
    m_applicationLook = lookId;
    // The looks stand for colour schemes of the pane captions; the choice is kept for the
    // next start. Each starts from the desktop theme's own caption colours, which the Desktop
    // Look keeps as they are.
    wxAuiDockArt* art = m_aui->GetArtProvider();
    wxAuiDefaultDockArt desktop;
    for (const int colour : {wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR,
                             wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                             wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR,
                             wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR})
        art->SetColour(colour, desktop.GetColour(colour));
    if (lookId != kDesktopLook) {
        const bool dark = lookId == 33201;
        const wxColour caption = dark                                                    ? wxColour(60, 60, 60)
                                 : lookId == 33198 || lookId == 33195 || lookId == 33202 ? wxColour(190, 190, 195)
                                 : lookId == 33204                                       ? wxColour(245, 245, 245)
                                                                                         : wxColour(168, 196, 238);
        art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, caption);
        art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, caption);
        art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, caption.ChangeLightness(115));
        art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, dark ? *wxWHITE : *wxBLACK);
    }
    m_aui->Update();
    Refresh();
    m_app.WriteProfileInt(kSettingsSection, "ApplicationLook", lookId);
}

namespace {

// "---" for a total that is not a valid amount, else the caption and the padded amount. The
// padded form of a zero total is empty (no row had an amount): that shows "---" too rather than
// a caption with nothing after it.
wxString TotalText(const wxString& caption, const COleCurrency& total) {
    if (total.GetStatus() != COleCurrency::valid)
        return "---";
    wxString amount;
    CCollectApp::FormatCurrencyPadded(total, amount, 0);
    return amount.empty() ? wxString("---") : caption + amount;
}

wxString ItemCountText(long rows) {
    return rows == 1 ? LoadStringResource(IDS_ONE_ITEM)
                     : wxString::Format(LoadStringResource(IDS_ITEM_COUNT), rows);
}

} // namespace

void CMainFrame::UpdateStatusPanes() {
    wxStatusBar* bar = GetStatusBar();
    CTesselListView* view = m_listView;
    if (!bar || !view || !view->GetHandle())
        return;
    if (!IsModalPopupOpen()) {
        const long rows = view->GetItemCount();
        // The totals walk every row of the set: they are summed again when the list or its
        // rows changed, and otherwise at most once a second, not at every idle moment.
        const wxLongLong now = wxGetLocalTimeMillis();
        const StatusSource source{view, view->GetRecordset(), rows};
        const bool changed = !(source == m_statusSource);
        if (view->IsReadingKeys()) {
            // A sort reads the rest of its rows in the background: the totals wait for them.
            view->ClearTotals();
            SetStatusPane(*bar, kItemCountPane, "Counting items...");
        } else if (rows > kMaximumCountedRows) {
            view->ClearTotals();
            SetStatusPane(*bar, kItemCountPane, LoadStringResource(IDS_OVER_4500));
        } else if ((changed || now - m_lastTotalsAt >= 1000) && view->UpdateTotals()) {
            SetStatusPane(*bar, kItemCountPane, ItemCountText(rows));
        }
        if (changed || now - m_lastTotalsAt >= 1000) {
            m_statusSource = source;
            m_lastTotalsAt = now;
        }
    }
    const CTesselListView::Totals& totals = view->GetTotals();
    SetStatusPane(*bar, kTotalCostPane, TotalText("Total Cost: ", totals.cost));
    SetStatusPane(*bar, kTotalValuePane, TotalText("Total Value: ", totals.value));
}

void CMainFrame::SetStatusPane(wxStatusBar& bar, int pane, const wxString& text) {
    if (bar.GetStatusText(pane) == text)
        return;
    // The pane is as wide as its text in the bar's font, with the pane's own margins.
    const int margin = 2 * bar.GetBorderX() + 12;
    std::vector<int> widths(kPaneCount);
    for (int i = 0; i < kPaneCount; ++i)
        widths[i] = bar.GetStatusWidth(i);
    widths[pane] = bar.GetTextExtent(text).GetWidth() + margin;
    bar.SetStatusWidths(kPaneCount, widths.data());
    bar.SetStatusText(text, pane);
    PlaceProgressGauge();
}

void CMainFrame::OnFind() {
    ui::WaitCursor wait;
    if (m_searchDialog) {
        m_searchDialog->Raise();
        return;
    }
    SearchResultReports reports{
        [this](const wxString& project, CItemLst& rows) { m_reports->RunReportOnItems(project, rows); },
        [this](const wxString& project, CItemLst& rows) { m_reports->PrintSearchResults(project, rows); }};
    m_searchDialog = new CSearchDlg(m_app, this, [this] { ForgetSearchDialog(); }, std::move(reports));
    m_searchDialog->Show();
}

void CMainFrame::OnAddQuery() {
    CQueryDlg dialog(m_app, this, [this](const wxString& name, bool execute) {
        ShowViewByView(true);
        if (execute)
            m_viewByTree->SelectQueryNode(name);
    });
    dialog.DoModal();
}

bool CMainFrame::IsModalPopupOpen() const {
    for (const wxWindow* window : wxTopLevelWindows)
        if (window != this && window->GetParent() == this && window->IsShown() && window->IsEnabled() &&
            dynamic_cast<const wxDialog*>(window))
            return true;
    return false;
}

void CMainFrame::UpdateCommandStates() {
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    if (wxMenuBar* bar = GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->GetMenu(i)->UpdateUI(this);
}

// ---- IDocumentWindows and the location manager's host ----

void CMainFrame::OpenItemSheet(CItemsSet*, int) {
    itemeditor::OpenAddItemsSheet(m_app, this);
}

bool CMainFrame::AskAssetNumbering(long selectedCount, AssetNumbering& numbering) {
    CGenerateAssetNumbersDlg dialog(this);
    dialog.m_nSelectedCount = static_cast<int>(selectedCount);
    if (dialog.DoModal() != wxID_OK)
        return false;
    numbering.prefix = dialog.m_strPrefix;
    numbering.startNumber = dialog.m_nStartNumber;
    numbering.suffix = dialog.m_strSuffix;
    numbering.verify = dialog.m_bVerify != 0;
    return true;
}

void CMainFrame::RebuildTrees() {
    // The new trees show the node the user was on, by its labels (or the nearest one left).
    const std::vector<wxString> shown = SelectedNodePath();
    // The nodes of the old trees are gone or about to go: nothing may still name them.
    for (NavigationTab tab : {NavigationTab::Locations, NavigationTab::Categories, NavigationTab::ViewBy})
        m_document.ForgetNode(m_document.GetSelection(tab));
    m_document.ForgetNode(m_document.GetCurrentNode());
    m_locationsTree->Build(1, 0, 1, 1);
    m_categoriesTree->Build(1, 0, 1, 1);
    m_viewByTree->Build(1, 0, 1, 1);
    ShowNodeAtPath(shown);
}

void CMainFrame::RefreshViewByTree() {
    m_viewByTree->RefreshValueBranches(true);
}

INavigationTree* CMainFrame::GetCollectionTree() {
    return m_locationsTree;
}

void CMainFrame::AddRoomToCollectionTree(long locationId, long roomId) {
    // The manager asks the frame for this (CLocationMgr::AddCollectionRoomNode): the node is
    // made here, by the location, never handed back to the manager.
    CLocationMgr* manager = m_app.GetLocationMgr();
    CLocation* location = manager ? manager->FindLocation(locationId) : nullptr;
    if (!location || !location->GetTreeItem().IsSet())
        return;
    location->AddRoomNodeByID(location->GetTreeItem().GetItem(), m_locationsTree, roomId);
}

// ---- The keyboard ----

void CMainFrame::EndLabelEdits() {
    m_windowsAtLabelEdit = -1;
    // The edit ends as when its control loses the focus: the typed name is taken.
    for (COrvaneFolderTree* tree :
         {static_cast<COrvaneFolderTree*>(m_locationsTree), static_cast<COrvaneFolderTree*>(m_categoriesTree),
          static_cast<COrvaneFolderTree*>(m_viewByTree)})
        if (tree && tree->GetEditControl())
            tree->EndEditLabel(tree->GetFocusedItem(), false);
}

void CMainFrame::EndLabelEditsWhenAnotherWindowOpens() {
    const bool editing = (m_locationsTree && m_locationsTree->GetEditControl()) ||
                         (m_categoriesTree && m_categoriesTree->GetEditControl()) ||
                         (m_viewByTree && m_viewByTree->GetEditControl());
    if (!editing) {
        m_windowsAtLabelEdit = -1;
        return;
    }
    // The windows that were open when the edit began may stay; one more ends the edit, since
    // the keys the user types go there now.
    int shown = 0;
    for (const wxWindow* window : wxTopLevelWindows)
        if (window != this && window->IsShown())
            ++shown;
    if (m_windowsAtLabelEdit < 0)
        m_windowsAtLabelEdit = shown;
    else if (shown > m_windowsAtLabelEdit)
        EndLabelEdits();
}

namespace {

bool Contains(const wxWindow* pane, const wxWindow* window) {
    for (; pane && window; window = window->GetParent())
        if (window == pane)
            return true;
    return false;
}

} // namespace

void CMainFrame::OnCharHook(wxKeyEvent& event) {
    // The tree and the list both want every key, so the toolkit's Tab navigation never leaves
    // them: Tab and Shift+Tab move the focus from the one to the other, and from the detail row
    // back to the tree.
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    COrvaneFolderTree* tree = GetActiveTree();
    const wxWindow* focus = wxWindow::FindFocus();
    if (tree && m_listView && Contains(tree, focus)) {
        m_listView->SetFocus();
    } else if (tree && (Contains(m_listView, focus) || Contains(m_columnSplitter, focus))) {
        tree->SetFocus();
    } else {
        event.Skip();
    }
}

// ---- Window placement and closing ----

void CMainFrame::OnSize(wxSizeEvent& event) {
    event.Skip();
    RememberNormalRect();
}

void CMainFrame::OnMove(wxMoveEvent& event) {
    event.Skip();
    RememberNormalRect();
}

void CMainFrame::RememberNormalRect() {
    if (!IsMaximized() && !IsIconized() && IsShown())
        m_normalRect = GetRect();
}

void CMainFrame::RestoreWindowPlacement() {
    const auto placement =
        window_settings::ParseWindowPlacement(m_app.GetProfileString(kSettingsSection, "WindowPos"));
    if (!placement) {
        Centre();
        return;
    }
    const wxRect rect(wxPoint(placement->left, placement->top),
                      wxPoint(placement->right - 1, placement->bottom - 1));
    // A placement on a screen that is no longer there keeps the size and centres the window.
    const bool sized = rect.GetWidth() > 200 && rect.GetHeight() > 150;
    if (sized) {
        SetSize(rect);
        m_normalRect = rect;
    }
    if (wxDisplay::GetFromPoint(rect.GetTopLeft()) == wxNOT_FOUND)
        Centre();
    else if (sized)
        KeepPlaceWhenFirstActive(*this, rect.GetSize());
    if (placement->showCommand == window_settings::kShowMaximized)
        Maximize();
}

void CMainFrame::SaveWindowPlacement() {
    window_settings::WindowPlacement placement;
    placement.showCommand = IsMaximized()  ? window_settings::kShowMaximized
                            : IsIconized() ? window_settings::kShowMinimized
                                           : window_settings::kShowNormal;
    const wxRect rect = placement.showCommand == window_settings::kShowNormal ? GetRect() : m_normalRect;
    placement.left = rect.GetLeft();
    placement.top = rect.GetTop();
    placement.right = rect.GetRight() + 1;
    placement.bottom = rect.GetBottom() + 1;
    m_app.WriteProfileString(kSettingsSection, "WindowPos",
                             window_settings::FormatWindowPlacement(placement));
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    m_locationsTree->SaveExpandedBranches();
    m_viewByTree->SaveExpandedBranches();
    SavePaneWidths();
    SaveSplitterRows();
    SaveWindowPlacement();
    m_app.WriteProfileInt(kSettingsSection, "ActiveTab", GetActiveTab());
    m_reportState->ReleaseTables();
    // The report threads end (and are waited for) before the data file closes.
    m_reportState->threads = nullptr;
    m_reportThreads.reset();
    // Closing the main window never asks about saving: the document keeps no data.
    m_document.OnCloseDocument();
    DetachLocationHost();
    Destroy();
}
