// The General page's save of the item sheet's item: typed names become lookup keys (new names
// become rows), the row is completed and written, a new item gets its automatic asset number,
// the notebook entries and attachments made for it move to its key, its pending children are
// linked, a stored item that changed place takes its children along, and the main window shows
// the result. Everything after the names is one transaction: it lands whole or not at all.
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/depreciation/DepreciationMaintenance.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/ChangedElsewhere.h"
#include "windows/editors/NewRecordMoves.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/ItemEditorRules.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/lists/TesselListView.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemStatements.h"
#include "records/lookups/LookupCombo.h"

#include <memory>
#include <tuple>
#include <wx/combobox.h>
#include <wx/radiobut.h>

namespace {

// The entries of a value list that is not in its combo box yet, as the list's adders read them.
class ValueListEntries : public ILookupCombo {
public:
    explicit ValueListEntries(const wxArrayString& values) : m_values(values) {}
    void ResetContent() override {}
    int AddString(const wxString&) override { return -1; }
    int InsertString(int, const wxString&) override { return -1; }
    void SetItemData(int, long) override {}
    long GetItemData(int) const override { return 0; }
    int FindStringExact(const wxString& text) const override {
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i].IsSameAs(text, false))
                return static_cast<int>(i);
        return -1;
    }
    int GetCount() const override { return static_cast<int>(m_values.size()); }
    wxString GetText(int index) const override { return m_values[index]; }
    int GetCurSel() const override { return -1; }
    void SetCurSel(int) override {}

private:
    const wxArrayString& m_values;
};

// A step that failed has shown its error already; the save unwinds with it.
struct AlreadyReported {};

long KeyOrNone(long key) {
    return key == -1 ? 0 : key;
}

bool IsChecked(wxWindow* page, int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(id));
    return radio && radio->IsShown() && radio->GetValue();
}

void StoreAutomaticAssetNumber(CCollectApp& app, CItemsSet& set, CItemsSet& copy) {
    long long counter = set.m_ID;
    wxString candidate;
    do {
        candidate = itemeditor::AssetNumberCandidate(app.GetAssetPrefix(), counter++);
    } while (app.AssetNumberExists(candidate));
    items::RunTemporaryStatement(app.GetDatabase(),
                                 "UPDATE [Assets] SET AssetNum = " + jet::QuoteSqlText(candidate) +
                                     wxString::Format(" WHERE [Assets].[ID] = %ld;", set.m_ID),
                                 dbSeeChanges);
    set.m_AssetNum = candidate;
    copy.m_AssetNum = candidate;
}

void RunMove(CDaoDatabase* database, const wxString& sql) {
    if (!sql.empty())
        items::RunTemporaryStatement(database, sql, dbSeeChanges);
}

} // namespace

bool CCoin1Page::SaveItem(bool prepareNext) {
    CCollectApp& app = m_sheet.App();
    CItemsSet* set = m_sheet.GetItemSet();
    if (!set || !m_combos.Box(IDC_DEALER))
        return false;
    CItemsSet& copy = m_sheet.GetWorkingCopy();
    const bool existing = m_sheet.IsExistingRecord();
    CItemsSet& item = m_sheet.GetItemTarget();
    // Every key found here goes to both the record set and the working copy.
    auto both = [&](long CItemsSet::*member, long value) {
        set->*member = value;
        copy.*member = value;
    };
    auto bothText = [&](wxString CItemsSet::*member, const wxString& value) {
        set->*member = value;
        copy.*member = value;
    };

    // ---- Names to keys ----
    wxString manufacturer = Text(IDC_MANUFACTURER), category = Text(IDC_CATEGORY);
    wxString location = Text(IDC_LOCATION), room = Text(IDC_ROOM);
    both(&CItemsSet::m_DealerId,
         KeyOrNone(app.FindOrAddDealerFromCombo(Text(IDC_DEALER), m_combos.Combo(IDC_DEALER))));
    both(&CItemsSet::m_CompanyID,
         KeyOrNone(app.FindOrAddManufacturerFromCombo(manufacturer, m_combos.Combo(IDC_MANUFACTURER))));
    both(&CItemsSet::m_CategoryID,
         KeyOrNone(app.FindOrAddCategoryFromCombo(category, m_combos.Combo(IDC_CATEGORY))));
    location.Replace("''", "'");
    const long oldRoomId = set->m_RoomID;
    const long oldLocationId = set->m_LocationID;
    const long foundLocation =
        app.FindOrAddLocationFromCombo(location, m_combos.Combo(IDC_LOCATION), !existing);
    both(&CItemsSet::m_LocationID,
         foundLocation != -1 ? foundLocation : app.GetComboSelData(m_combos.Combo(IDC_LOCATION)));
    // A typed room belongs to the place's location (or to none).
    both(&CItemsSet::m_RoomID, KeyOrNone(app.FindOrAddRoomFromCombo(
                                   room, m_combos.Combo(IDC_ROOM), foundLocation == -1 ? 0 : foundLocation)));

    // ---- Assignment ----
    const wxString assignee = Text(IDC_ASSIGNED_TO);
    const int assigneeIndex = m_combos.Combo(IDC_ASSIGNED_TO).GetCurSel();
    const long assigneeData =
        assigneeIndex >= 0 ? m_combos.Combo(IDC_ASSIGNED_TO).GetItemData(assigneeIndex) : 0;
    both(&CItemsSet::m_AssignedToVehicle, app.GetComboSelData(m_combos.Combo(IDC_VEHICLE)));
    if (IsChecked(this, IDC_BENEFICIARY)) {
        long employee = assigneeData;
        if (assigneeIndex < 0)
            employee = KeyOrNone(app.FindOrAddEmployeeFromCombo(assignee, m_combos.Combo(IDC_ASSIGNED_TO)));
        both(&CItemsSet::m_AssignedToEmployee, employee);
        both(&CItemsSet::m_AssignedToCustomer, 0);
    } else if (IsChecked(this, IDC_OTHER)) {
        both(&CItemsSet::m_AssignedToEmployee, 0);
        both(&CItemsSet::m_AssignedToCustomer, 0);
    }
    if (assigneeIndex < 0)
        app.AddAssignedToIfNew(assignee, m_combos.Combo(IDC_ASSIGNED_TO));
    bothText(&CItemsSet::m_PresentLocation, assignee);

    // ---- Free-text lists ----
    // A list whose combo box was never opened is asked itself whether it has the text.
    const auto entries = [this](int id) -> std::unique_ptr<ILookupCombo> {
        if (const wxArrayString* values = DeferredList(id))
            return std::make_unique<ValueListEntries>(*values);
        return nullptr;
    };
    for (const auto& [id, member, add] :
         {std::tuple{IDC_STATUS, &CItemsSet::m_Status, &CLookupApp::AddStatusIfNew},
          {IDC_CONDITION, &CItemsSet::m_Condition, &CLookupApp::AddConditionIfNew},
          {IDC_SECTION, &CItemsSet::m_Section, &CLookupApp::AddSectionIfNew}}) {
        const std::unique_ptr<ILookupCombo> unfilled = entries(id);
        (app.*add)(Text(id), unfilled ? *unfilled : m_combos.Combo(id));
        bothText(member, Text(id));
    }

    ui::WaitCursor wait;
    // A field that does not parse has told the user so; nothing is written until it is mended.
    if (!UpdateData(true))
        return false;
    if (const int index = m_combos.Combo(IDC_CATEGORY).GetCurSel(); index >= 0)
        both(&CItemsSet::m_CategoryID, m_combos.Combo(IDC_CATEGORY).GetItemData(index));
    if (const int index = m_combos.Combo(IDC_LOCATION).GetCurSel(); index >= 0 && !set->IsDisposed())
        both(&CItemsSet::m_LocationID, m_combos.Combo(IDC_LOCATION).GetItemData(index));
    both(&CItemsSet::m_CompanyClientID, app.GetCurrentCompanyID());
    if (item.m_DescriptiveName.empty())
        item.m_DescriptiveName = item.m_BrandName + " " + item.m_ModelNum;
    if (existing) {
        bothText(&CItemsSet::m_LastModifiedBy, app.GetWindowsUserName());
        const COleDateTime now = COleDateTime::GetCurrentTime();
        set->m_LastModified = now;
        copy.m_LastModified = now;
    } else if (item.m_LocationID == 0 || item.m_LocationID == AFX_DAO_LONG_PSEUDO_NULL) {
        both(&CItemsSet::m_LocationID, app.GetNoLocationID());
    }

    CCollectDoc* document = app.GetDocument();
    if (!existing && document)
        document->Publish(view_event::RedrawStopped{}); // no redrawing while the new row goes in

    // ---- The write and what follows it, in one transaction ----
    CItemsSet unsaved(set->m_pDatabase);
    unsaved.CopyFrom(*set);
    bool written = false;
    bool changedElsewhere = false;
    try {
        written = db::RunReported(app, [&] {
            CDaoTransaction transaction(app.GetDatabase());
            if (m_sheet.m_bNewItemPrepared) {
                set->Update();
                set->SetBookmark(set->GetLastModifiedBookmark());
            } else {
                // The row is written only while it holds what the sheet read: a save over a
                // change made elsewhere (or over a deleted item) would lose that change.
                try {
                    if (!app.SaveItem(copy, m_sheet.IsUserFieldsPageVisited(), set))
                        throw AlreadyReported{};
                } catch (const CDaoException& e) {
                    if (db::DaoErrorCode(e) != jet::kErrDataChanged)
                        throw;
                    changedElsewhere = true;
                    throw AlreadyReported{};
                }
            }
            const long id = existing ? copy.m_ID : set->m_ID;
            if (!existing) {
                if (!app.SaveChildLinks(*set))
                    throw AlreadyReported{};
                if (wxString(set->m_AssetNum).Trim(true).Trim(false).empty())
                    StoreAutomaticAssetNumber(app, *set, copy);
            }
            RunMove(app.GetDatabase(),
                    editors::AttachmentMoveStatement(id, m_sheet.GetNewAttachmentIds(),
                                                     editors::AttachmentMoveForm::ByCollectedIds));
            RunMove(app.GetDatabase(), editors::NotebookMoveStatement(id, m_sheet.GetNewNotebookItemIds()));
            // A stored item that changed place takes its children along.
            if (existing && (copy.m_RoomID != oldRoomId || copy.m_LocationID != oldLocationId) &&
                !app.MoveItemsToLocationAndRoom(copy.m_ID, copy.m_LocationID, copy.m_RoomID))
                throw AlreadyReported{};
            // The reports read the stored schedule: it follows the depreciation data just saved.
            depreciation_runs::StoreItemSchedule(app.GetDatabase(), static_cast<std::uint32_t>(id));
            transaction.Commit();
        });
    } catch (const AlreadyReported&) {
        written = false;
    }
    if (changedElsewhere) {
        // Refused: the user may take the item as it is stored now, or keep the sheet as it is.
        if (editors::OfferReload())
            m_sheet.ReloadStoredItem();
        return false;
    }
    if (existing)
        // The row as now stored is the one the next save of this sheet writes over.
        db::RunReported(app, [&] { set->KeepRowAsRead(); });
    if (!written) {
        // The row went back with the transaction: a fresh new row holds the values again, so that
        // the next OK writes them.
        if (!existing && set->GetEditMode() == dbEditNone)
            m_sheet.RestartNewRow(unsaved);
        if (!existing && document)
            document->Publish(view_event::RedrawResumed{});
        return false;
    }
    m_sheet.ClearNewAttachmentIds();
    m_sheet.ClearNewNotebookItemIds();
    if (!existing)
        set->m_IDList.clear();

    // The pictures are files: they follow the committed row.
    if (existing && m_sheet.m_bPicturesPageVisited)
        set->RewriteAllImageFiles();
    else
        set->SaveImageFiles(); // a stored item: only the pictures a product lookup put in

    if (!existing) {
        if (document) {
            document->RequeryActiveList();
            document->ResortActiveList();
            if (document->SelectLocationOrCategoryNode(set->m_LocationID, set->m_RoomID, set->m_CategoryID))
                document->SelectRecordInActiveList(set->m_ID);
        }
        if (prepareNext)
            m_sheet.ReturnToGeneralPage();
        m_sheet.SetCancelToClose();
        if (document)
            document->Publish(view_event::RedrawResumed{});
        if (prepareNext && !db::RunReported(app, [&] {
                set->AddNew();
                CCoinFormSheet::SetNewRowDefaults(app, *set);
            }))
            return false;
    } else if (document) {
        // The list shows the stored values of the edited row.
        if (auto* list = dynamic_cast<CTesselListView*>(document->GetActiveListView());
            list && CTesselListView::IsItemKind(list->GetListKind()))
            list->RefreshSelectedRows();
    }
    return true;
}
