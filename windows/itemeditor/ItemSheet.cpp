#include "windows/itemeditor/ItemSheet.h"

#include "document/app/CollectApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/EmployeesSet.h"
#include "platform/ui/wx/ScreenFit.h"

#include <cstdint>
#include <cstring>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/log.h>

namespace {

std::vector<CCoinFormSheet::PageMaker>& ExtraPageMakers() {
    static std::vector<CCoinFormSheet::PageMaker> makers;
    return makers;
}

CCoinFormSheet*& RegisteredSheet() {
    static CCoinFormSheet* sheet = nullptr;
    return sheet;
}

std::function<void(CCoinFormSheet*)>& RegistrationHook() {
    static std::function<void(CCoinFormSheet*)> hook;
    return hook;
}

// The stored placement: the outer rectangle and whether the sheet was maximised, as five
// 32-bit numbers.
struct StoredPlacement {
    std::int32_t x, y, width, height, maximized;
};

bool IsZeroOrNull(long value) {
    return value == 0 || value == AFX_DAO_LONG_PSEUDO_NULL;
}

} // namespace

CCoinFormSheet::CCoinFormSheet(CCollectApp& app, const wxString& caption, bool existingRecord,
                               wxWindow* parent, int startPage)
    // The General page is made first whatever page the sheet opens on: it writes the item.
    : COrvanePropertySheet(caption, parent, 0, !existingRecord), m_app(app), m_requestedStartPage(startPage),
      m_generalPage(*this), m_additionalPage(*this), m_userFieldsPage(*this), m_linksPage(*this),
      m_depreciationPage(*this) {
    m_bExistingRecord = existingRecord;
    // The sheet opens with the page on top made; the others are made as the user goes to them.
    MakePagesWhenShown();
    // The user fields page is titled with the name the user gave the fields, if any.
    m_app.GetFieldCaption(m_strUserFieldsTitle, CUserFieldsPage::kTitleCaptionId, false);
    if (!m_strUserFieldsTitle.empty())
        m_userFieldsPage.SetCaption(m_strUserFieldsTitle);
    AddPage(&m_generalPage);
    AddPage(&m_additionalPage);
    AddPage(&m_userFieldsPage);
    for (const PageMaker& make : ExtraPageMakers())
        if (std::unique_ptr<CPropertyPage> page = make(*this)) {
            AddPage(page.get());
            m_extraPages.push_back(std::move(page));
        }
    AddPage(&m_linksPage);
    AddPage(&m_depreciationPage);
}

CCoinFormSheet::~CCoinFormSheet() {
    ForgetSheet();
    if (m_pItemSet && m_pItemSet->IsOpen())
        db::CloseQuietly(*m_pItemSet);
}

void CCoinFormSheet::SetExtraPages(std::vector<PageMaker> makers) {
    ExtraPageMakers() = std::move(makers);
}

// ---- The item ----

CItemsSet* CCoinFormSheet::PrepareNewItem(bool isNew, const NewItemPresets& presets) {
    m_pItemSet = std::make_unique<CItemsSet>(m_app.GetDatabase());
    m_bNewItemPrepared = isNew;
    CItemsSet& set = *m_pItemSet;
    const wxString sql = set.GetSelectSQL(false) + " WHERE [Assets].[ID] = 0";
    wxLogTrace("stowly-sql", "\n%s\n", sql);
    const bool ok = db::RunReported([&] {
        ui::WaitCursor wait;
        if (!set.IsOpen())
            set.Open(dbOpenDynaset, sql, dbSeeChanges);
        if (!isNew)
            return;
        set.AddNew();
        SetNewRowDefaults(m_app, set);
        if (!presets.barcode.empty())
            set.m_BarCode = presets.barcode;
        if (!presets.description.empty())
            set.m_DescriptiveName = presets.description;
        if (!presets.assetNumber.empty())
            set.m_AssetNum = presets.assetNumber;
        if (!presets.serialNumber.empty())
            set.m_SerialNumber = presets.serialNumber;
        if (presets.categoryId != 0)
            set.m_CategoryID = presets.categoryId;
        if (!presets.status.empty())
            set.m_Status = presets.status;
        if (!presets.condition.empty())
            set.m_Condition = presets.condition;
    });
    if (!ok) {
        m_pItemSet.reset();
        return nullptr;
    }
    m_strPresetBarcode = presets.barcode;
    m_strPresetAssetNum = presets.assetNumber;
    m_strPresetSerial = presets.serialNumber;
    m_workingCopy = std::make_unique<CItemsSet>(set.m_pDatabase);
    return m_pItemSet.get();
}

bool CCoinFormSheet::RestartNewRow(const CItemsSet& values) {
    CItemsSet& set = *m_pItemSet;
    return db::RunReported([&] {
        // The set stood on the row that is gone: it starts again on none.
        if (set.IsOpen())
            set.Close();
        set.Open(dbOpenDynaset, set.GetSelectSQL(false) + " WHERE [Assets].[ID] = 0", dbSeeChanges);
        set.AddNew();
        const long newId = set.m_ID;
        set.CopyFrom(values);
        set.m_ID = newId;
    });
}

void CCoinFormSheet::SetNewRowDefaults(CCollectApp& app, CItemsSet& set) {
    set.m_Want = 0;
    set.m_Sell = 0;
    set.m_UDBool1 = set.m_UDBool2 = set.m_UDBool3 = 0;
    set.m_UsePrior = 0;
    set.m_TrackLocation = app.GetDefaultTrackLocation() ? 1 : 0;
    set.m_TrackStatus = app.GetDefaultTrackStatus() ? 1 : 0;
    set.m_BusinessUsePct = 100;
    set.m_CreatedBy = app.GetWindowsUserName();
    set.m_Created = COleDateTime::GetCurrentTime();
    set.m_DepMethod = 0;
    set.m_LifeInMonths = 0;
    set.m_LifeInYears = 0;
    set.m_DepPercent = 0;
    set.m_NewDepPercent = 0;
}

bool CCoinFormSheet::SetItemRecordSet(long itemId) {
    m_pItemSet = std::make_unique<CItemsSet>(m_app.GetDatabase());
    m_bNewItemPrepared = false;
    // The sheet reads the item into a set of its own: the list that asked may be filled again
    // (and its set closed) while the modeless sheet is open.
    // The row as read now is the one the save writes over: it is kept, so that the save can
    // tell whether another program (or window) changed or deleted the item meanwhile.
    if (!m_pItemSet->OpenByID(itemId) || !db::RunReported([&] { m_pItemSet->KeepRowAsRead(); })) {
        m_pItemSet.reset();
        MarkRecordMissing();
        return false;
    }
    m_workingCopy = std::make_unique<CItemsSet>(m_pItemSet->m_pDatabase);
    CopyFromItemRecord();
    return true;
}

CItemsSet& CCoinFormSheet::GetItemTarget() {
    return m_bExistingRecord ? *m_workingCopy : *m_pItemSet;
}

void CCoinFormSheet::OnRecordStatusChanged() {
    if (m_pItemSet && m_generalPage.IsCreated())
        m_generalPage.ShowStatus(GetItemTarget().m_Status);
}

void CCoinFormSheet::CopyFromItemRecord() {
    if (m_pItemSet && m_workingCopy)
        m_workingCopy->CopyFrom(*m_pItemSet);
}

void CCoinFormSheet::SetPresetNode(const CCoinCollObject* node) {
    m_nodePreset = itemeditor::ReadNodePreset(node);
    m_hasPresetNode = node != nullptr;
}

// ---- The window ----

bool CCoinFormSheet::CreateSheet() {
    if (!m_pItemSet)
        return false;
    ApplyOpenerPresets();
    // Without a node of their own the pages take the presets of the navigation's selection.
    if (!m_hasPresetNode)
        m_nodePreset = itemeditor::ReadNodePreset(m_app.GetSelectedNode());
    if (!Create())
        return false;
    if (m_requestedStartPage > 0)
        SetActivePage(m_requestedStartPage);
    // The sheet never gets smaller than it first was; its buttons stay in the bottom-right
    // corner and the pages take the rest (the sizers do this).
    SetMinSize(GetSize());
    wxRect placement;
    // A placement off every screen (another monitor, another resolution) is not used.
    if (ReadPlacement(m_app, placement) && wxDisplay::GetFromPoint(placement.GetTopLeft()) != wxNOT_FOUND) {
        SetSize(placement);
        KeepPlaceWhenFirstActive(*this);
    } else
        CentreOverOwner(*this); // the sheet grew to its pages after it was placed

    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == this)
            ForgetSheet();
        event.Skip();
    });
    if (!m_bExistingRecord)
        EnableOK(false);
    m_generalPage.SetModified(false);
    if (m_generalPage.IsCreated())
        m_generalPage.UpdateOkButton();
    return true;
}

void CCoinFormSheet::ApplyOpenerPresets() {
    if (!m_pItemSet || m_bExistingRecord)
        return;
    CItemsSet& set = *m_pItemSet;
    if (m_hasPresetNode) {
        if (m_nodePreset.kind == itemeditor::NodePreset::Kind::Category) {
            if (IsZeroOrNull(set.m_LifeInYears))
                set.m_LifeInYears = m_nodePreset.lifeInYears;
            if (IsZeroOrNull(set.m_DepMethod))
                set.m_DepMethod = m_nodePreset.depMethod;
        }
        return;
    }
    if (!m_pPresetRecord)
        return;
    if (auto* category = dynamic_cast<CCategoriesSet*>(m_pPresetRecord)) {
        if (IsZeroOrNull(set.m_LifeInYears))
            set.m_LifeInYears = category->m_CatLifeInYears;
        if (IsZeroOrNull(set.m_DepMethod))
            set.m_DepMethod = category->m_CatDepMethod;
    } else if (auto* employee = dynamic_cast<CEmployeesSet*>(m_pPresetRecord)) {
        set.m_AssignedToEmployee = employee->GetID();
    }
    // The row belongs to the list; the sheet keeps nothing of it.
    m_pPresetRecord = nullptr;
}

bool CCoinFormSheet::ReadPlacement(CCollectApp& app, wxRect& rect) {
    std::vector<std::uint8_t> data;
    if (!app.GetProfileBinary(kPlacementSection, kPlacementEntry, data) ||
        data.size() != sizeof(StoredPlacement))
        return false;
    StoredPlacement placement;
    std::memcpy(&placement, data.data(), sizeof placement);
    if (placement.width <= 0 || placement.height <= 0)
        return false;
    rect = wxRect(placement.x, placement.y, placement.width, placement.height);
    return true;
}

void CCoinFormSheet::SavePlacement() {
    if (!GetHandle())
        return;
    const wxRect rect = GetRect();
    const StoredPlacement placement{rect.x, rect.y, rect.width, rect.height, IsMaximized() ? 1 : 0};
    m_app.WriteProfileBinary(kPlacementSection, kPlacementEntry, &placement, sizeof placement);
}

// ---- Buttons ----

void CCoinFormSheet::OnSheetOK() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnKillActive())
        return; // the page tells what it refused and stays on top
    m_bSaveFailed = false;
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        CPropertyPage* page = GetPage(index);
        if (page && page->IsCreated())
            page->OnOK();
    }
    if (m_bSaveFailed) {
        // What the user typed stays in the sheet: they can mend it and press OK again.
        SetActivePage(&m_generalPage);
        return;
    }
    CloseSheet();
}

void CCoinFormSheet::OnSheetCancel() {
    m_bCancelled = true;
    for (int index = 0; index < GetPageCount(); ++index) {
        CPropertyPage* page = GetPage(index);
        if (page && page->IsCreated())
            page->OnReset();
    }
    DiscardNewRows();
    CloseSheet();
}

void CCoinFormSheet::OnSheetApply() {
    // Apply stores the item from the General page's own handler, which also prepares the next.
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && active != &m_generalPage && !active->OnKillActive())
        return;
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        CPropertyPage* page = GetPage(index);
        if (page && page->IsCreated() && page != &m_generalPage)
            page->OnApply();
    }
    m_generalPage.OnApply();
}

void CCoinFormSheet::ReloadStoredItem() {
    const long id = m_workingCopy ? m_workingCopy->m_ID : 0;
    const int page = GetActiveIndex();
    // Closed as Cancel closes it; the stored item opens in a new sheet once this one is gone
    // (or the user is told that it was deleted).
    OnSheetCancel();
    if (id != 0 && wxTheApp)
        wxTheApp->CallAfter(
            [app = &m_app, id, page] { itemeditor::OpenItemProperties(*app, id, page, nullptr); });
}

void CCoinFormSheet::CloseSheet() {
    if (m_closing)
        return;
    m_closing = true;
    SavePlacement();
    ForgetSheet();
    Destroy();
}

void CCoinFormSheet::ReturnToGeneralPage() {
    SetActivePage(&m_generalPage);
    m_generalPage.ResetForNextItem();
}

void CCoinFormSheet::SetCancelToClose() {
    if (wxWindow* ok = FindWindow(wxID_OK); ok && FindWindow(wxID_CANCEL))
        FindWindow(wxID_CANCEL)->SetLabel(LoadStringResource(IDS_CLOSE));
}

// ---- The main window ----

CCoinFormSheet* CCoinFormSheet::GetRegisteredSheet() {
    return RegisteredSheet();
}

void CCoinFormSheet::RegisterWithMainWindow() {
    RegisteredSheet() = this;
    if (RegistrationHook())
        RegistrationHook()(this);
}

void CCoinFormSheet::ForgetSheet() {
    if (RegisteredSheet() != this)
        return;
    RegisteredSheet() = nullptr;
    if (RegistrationHook())
        RegistrationHook()(nullptr);
}

void CCoinFormSheet::SetRegistrationHook(std::function<void(CCoinFormSheet*)> hook) {
    RegistrationHook() = std::move(hook);
}
