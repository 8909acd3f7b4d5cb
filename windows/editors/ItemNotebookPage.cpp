#include "windows/editors/ItemNotebookPage.h"

#include "windows/editors/ChangedElsewhere.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/NotebookItemList.h"
#include "windows/editors/NotebookItemPropsDlg.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "windows/editors/model/NotebookEntryRules.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupApp.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

constexpr unsigned int IDS_CHECKED_OUT = 397;

} // namespace

CItemNotebookPage::CItemNotebookPage() : COwnerRowsPage("Notebook") {}

CItemNotebookPage::~CItemNotebookPage() = default;

long CItemNotebookPage::OwnerKind() const {
    const COrvanePropertySheet* sheet = OwningSheet();
    return sheet ? sheet->GetNotebookRecordKind() : kRecordKindItem;
}

long CItemNotebookPage::OwnerId() const {
    // A record being created already reports the key it would get; two sheets can predict the
    // same one, so its entries wait under the Null marker, which no record has, until the sheet
    // moves them to the key the record was stored under.
    const COrvanePropertySheet* sheet = OwningSheet();
    if (sheet && !sheet->IsExistingRecord())
        return AFX_DAO_LONG_PSEUDO_NULL;
    CDisplayRecord* owner = OwnerRecord();
    return owner ? owner->GetID() : 0;
}

void CItemNotebookPage::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Item Notebook");
    wxWindow* box = group->GetStaticBox();
    m_list = new CNotebookItemList;
    m_list->Create(box, IDC_ENTRIES, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    // Room for the columns and a few rows, whatever sheet the page is on.
    m_list->SetMinSize(wxSize(FromDIP(560), FromDIP(240)));
    group->Add(m_list, 1, wxEXPAND | wxALL, FromDIP(4));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(box, IDC_ADD, "Add..."), 0, wxRIGHT, FromDIP(6));
    buttons->Add(new wxButton(box, IDC_EDIT, "Edit..."), 0, wxRIGHT, FromDIP(6));
    buttons->Add(new wxButton(box, IDC_DELETE, "Delete..."), 0);
    buttons->AddStretchSpacer();
    buttons->Add(new wxStaticText(box, wxID_ANY, "Total Cost:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 FromDIP(6));
    m_total = new wxStaticText(box, IDC_TOTAL, wxString(), wxDefaultPosition, wxSize(FromDIP(90), -1));
    buttons->Add(m_total, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(4));
    outer->Add(group, 1, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, IDC_EDIT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
    BindRows(*m_list, {IDC_EDIT, IDC_DELETE}, [this] { OnEdit(); });
}

bool CItemNotebookPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_list->SetupColumns();
    UpdateTotal();
    return true;
}

bool CItemNotebookPage::OnSetActive() {
    const COrvanePropertySheet* sheet = OwningSheet();
    if (sheet && sheet->IsExistingRecord()) {
        LoadEntries();
    } else if (sheet) {
        // After Apply stored the item, its entries went with it; the next item starts empty.
        const std::vector<long>& made = sheet->GetNewNotebookItemIds();
        for (int row = m_list->GetItemCount() - 1; row >= 0; --row) {
            const CNotebookItemSet* entry = m_list->GetEntry(row);
            if (!entry || std::find(made.begin(), made.end(), entry->m_ItemID) == made.end())
                m_list->DeleteRecordRow(row);
        }
        UpdateTotal();
    }
    return CPropertyPage::OnSetActive();
}

void CItemNotebookPage::LoadEntries() {
    if (CLookupApp* app = AfxGetLookupApp())
        app->FillNotebookList(OwnerId(), *m_list, OwnerKind());
    UpdateButtons();
    UpdateTotal();
}

void CItemNotebookPage::UpdateTotal() {
    if (m_total)
        m_total->SetLabel(notebook_rules::TotalCostText(m_list->GetEntries()));
}

wxString CItemNotebookPage::GetTotalText() const {
    return m_total ? m_total->GetLabel() : wxString();
}

bool CItemNotebookPage::StoreEntry(CNotebookItemSet& entry) {
    CLookupApp* app = AfxGetLookupApp();
    if (app)
        notebook_rules::AddType(*app, OwnerKind(), entry.m_Type);
    bool changedElsewhere = false;
    const bool stored = editors::WriteUnlessChangedElsewhere(changedElsewhere, [&] {
        entry.m_ChangedByUser = app ? app->DataFile().GetWindowsUserName() : wxString();
        entry.Update();
        entry.SetBookmark(entry.GetLastModifiedBookmark());
    });
    // An entry another program changed or deleted meanwhile is not written over; the user may
    // take it as it is stored now.
    if (!stored && changedElsewhere && editors::OfferReload())
        db::RunReported([&] {
            entry.CancelUpdate();
            entry.Move(0);
        });
    return stored;
}

void CItemNotebookPage::OnAdd() {
    ui::WaitCursor wait;
    CNotebookItemPropsDlg dialog(this);
    dialog.SetParentID(OwnerId());
    dialog.SetOwnerKind(OwnerKind());
    dialog.SetCaptionId(CNotebookItemPropsDlg::IDS_ADD_ENTRY);
    const int answer = dialog.DoModal();
    std::unique_ptr<CNotebookItemSet> entry = dialog.TakeNewRecord();
    if (answer == wxID_OK && entry) {
        entry->m_ParentItemType = OwnerKind();
        if (StoreEntry(*entry)) {
            const long id = entry->m_ItemID;
            db::RunReported([&] { entry->Close(); });
            m_list->AddEntry(std::move(entry));
            if (COrvanePropertySheet* sheet = OwningSheet())
                sheet->AddNewNotebookItemId(id);
        } else {
            db::CloseQuietly(*entry);
        }
    }
    UpdateButtons();
    UpdateTotal();
}

void CItemNotebookPage::OnEdit() {
    const int row = m_list->GetFirstSelectedRow();
    CNotebookItemSet* entry = m_list->GetEntry(row);
    if (!entry || !entry->FindByItemID())
        return;
    CNotebookItemPropsDlg dialog(this);
    dialog.SetParentID(OwnerId());
    dialog.SetOwnerKind(OwnerKind());
    dialog.SetCaptionId(CNotebookItemPropsDlg::IDS_ENTRY_PROPERTIES);
    dialog.SetRecord(entry);
    const bool edited = dialog.DoModal() == wxID_OK;
    if (edited && StoreEntry(*entry)) {
        // A check-in or check-out entry of an item changes the item's status, which the item
        // sheet saves with the rest.
        if (auto* item = dynamic_cast<CItemsSet*>(OwnerRecord())) {
            if (entry->m_Type == "Check In")
                item->m_Status = "Checked In";
            else if (entry->m_Type == "Check Out")
                item->m_Status = LoadStringResource(IDS_CHECKED_OUT);
            if (COrvanePropertySheet* sheet = OwningSheet())
                sheet->OnRecordStatusChanged();
        }
    }
    if (edited)
        m_list->RefreshItem(row); // the entry as stored (also after a refused write)
    db::CloseQuietly(*entry);
    UpdateTotal();
}

void CItemNotebookPage::OnDelete() {
    ui::WaitCursor wait;
    const int first = m_list->GetFirstSelectedRow();
    for (int row = first; row >= 0; row = m_list->GetFirstSelectedRow()) {
        CNotebookItemSet* entry = m_list->GetEntry(row);
        if (!entry || !entry->FindByItemID())
            break;
        if (!db::RunReported([&] {
                entry->Delete();
                entry->Close();
            })) {
            db::CloseQuietly(*entry);
            break;
        }
        m_list->TakeEntry(row);
    }
    if (first >= 0 && m_list->GetItemCount() > 0)
        m_list->SelectRow(std::min(first, m_list->GetItemCount() - 1));
    UpdateButtons();
    UpdateTotal();
}

void CItemNotebookPage::OnOK() {
    if (m_list)
        m_list->DeleteAllItemsAndData();
    if (m_total)
        m_total->SetLabel(wxString());
}
