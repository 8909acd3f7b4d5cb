/*
 * Collects the items to dispose of, with date, method, notes and quantity, and carries out the
 * disposal. The constructors only note the starting items; ShowModal loads them once, as item
 * copies that the list rows hold. Adding and removing rows then updates the quantity edit and the
 * buttons. OnOK splits off part of a single item itself while the dialog is open, whereas whole
 * items are merely reported through the result members. DisposeListedItems disposes of those after
 * the dialog has closed, stores their schedules and refreshes the list view.
 */
#include "windows/depreciation/DisposalDlg.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "widgets/adapters/ControlAdapters.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/DialogPlacement.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/depreciation/DepreciationMaintenance.h"
#include "windows/lists/TesselListView.h"
#include "domain/navigation/NavigationItemList.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoConstants.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"

#include <memory>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr const char* kPlacementSection = "DisposalDlg";
// "No item has the asset number '%1'."
constexpr unsigned IDS_NO_ITEM_WITH_ASSET_NUMBER = 801;
// How many of the items handed to the dialog were left out for want of an asset number.
constexpr unsigned IDS_ITEMS_WITHOUT_ASSET_NUMBER = 41705;

// The one item of the dialog as the split of a part sees its list: that item alone is
// selected.
class CDialogItemList : public INavigationItemList {
public:
    // The list view may be null: redraw requests are then ignored and the item counts as an item
    // record.
    CDialogItemList(long id, INavigationItemList* listView) : m_id(id), m_listView(listView) {}
    std::vector<long> GetSelectedItemIds() override { return {m_id}; }
    bool HoldsItemRecords() const override { return m_listView ? m_listView->HoldsItemRecords() : true; }
    void SetRedraw(bool on) override {
        if (m_listView)
            m_listView->SetRedraw(on);
    }
    // The list view reads its rows again once the dialog has closed, and at once broadcasts its
    // current row: its old row copies, which the other panes show, must not go while the dialog
    // is still open and the main window repaints.
    void Requery() override {}

private:
    long m_id;
    INavigationItemList* m_listView;
};

// Returns the selected rows in ascending order, which OnRemove relies on. The search starts before
// the first row with -1 and ends when GetNextItem returns -1.
std::vector<long> SelectedRows(const wxListCtrl& list) {
    std::vector<long> rows;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

// The rows are gathered before any is changed, so that clearing one does not disturb the search
// for the next.
void ClearSelection(wxListCtrl& list) {
    for (long row : SelectedRows(list))
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

// Reads the sentinel as 0, so that it is not taken for a real quantity when it is shown or
// compared.
long Plain(long value) {
    return value == LINK_ID_SENTINEL ? 0 : value;
}

} // namespace

// The other constructors delegate to this one and set the date and their starting items
// afterwards. Those are not known yet while this body runs, so it creates the controls and leaves
// the filling to FillOnce.
CDisposalDlg::CDisposalDlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Dispose of Assets", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app), m_disposalDate(COleDateTime::Null()) {
    CreateControls();
}

CDisposalDlg::CDisposalDlg(CCollectApp& app, const wxString& assetNumber, wxWindow* parent)
    : CDisposalDlg(app, parent) {
    m_disposalDate = COleDateTime::GetCurrentTime();
    m_assetNumberSingle = assetNumber;
}

CDisposalDlg::CDisposalDlg(CCollectApp& app, const wxArrayString& assetNumbers, wxWindow* parent)
    : CDisposalDlg(app, parent) {
    m_disposalDate = COleDateTime::GetCurrentTime();
    m_assetNumbersStart = assetNumbers;
}

CDisposalDlg::CDisposalDlg(CCollectApp& app, const std::vector<long>& itemIds, wxWindow* parent)
    : CDisposalDlg(app, parent) {
    m_disposalDate = COleDateTime::GetCurrentTime();
    m_idsStart = itemIds;
}

// Frees the row copies when the dialog goes without OK or Cancel, which empty the list themselves.
// The list control still exists here, as the toolkit destroys child windows later, in the base
// class.
CDisposalDlg::~CDisposalDlg() {
    if (m_items)
        m_items->DeleteAllItemsAndData();
}

void CDisposalDlg::CreateControls() {
    const int gap = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* addRow = new wxBoxSizer(wxHORIZONTAL);
    addRow->Add(new wxStaticText(this, wxID_ANY, "&Asset #:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_assetNumber = new wxTextCtrl(this, IDC_ASSET_NUMBER, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxTE_PROCESS_ENTER);
    addRow->Add(m_assetNumber, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_add = new wxButton(this, IDC_ADD, "A&dd");
    m_add->SetBitmap(wxArtProvider::GetBitmap(wxART_PLUS, wxART_BUTTON));
    addRow->Add(m_add, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_remove = new wxButton(this, IDC_REMOVE, "&Remove");
    m_remove->SetBitmap(wxArtProvider::GetBitmap(wxART_MINUS, wxART_BUTTON));
    addRow->Add(m_remove, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(addRow, 0, wxEXPAND | wxALL, gap);

    m_items = new CItemLst();
    m_items->Create(this, IDC_ITEMS, wxDefaultPosition, FromDIP(wxSize(480, 150)),
                    wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_SUNKEN);
    top->Add(m_items, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);

    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Date Placed &Out of Service:"), 0, wxALIGN_CENTER_VERTICAL);
    m_date = new CDateTimeCtrlEx();
    m_date->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(wxDefaultPosition, FromDIP(wxSize(140, -1))), this,
                   IDC_DATE);
    grid->Add(m_date, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "Disposal &Method:"), 0, wxALIGN_CENTER_VERTICAL);
    m_method = new wxComboBox(this, IDC_METHOD, wxString(), wxDefaultPosition, FromDIP(wxSize(220, -1)));
    grid->Add(m_method, 0, wxALIGN_CENTER_VERTICAL);
    m_quantityLabel = new wxStaticText(this, IDC_QUANTITY_LABEL, "&Quantity Disposed:");
    grid->Add(m_quantityLabel, 0, wxALIGN_CENTER_VERTICAL);
    auto* quantityRow = new wxBoxSizer(wxHORIZONTAL);
    m_quantityEdit = new wxTextCtrl(this, IDC_QUANTITY, "0", wxDefaultPosition, FromDIP(wxSize(70, -1)));
    quantityRow->Add(m_quantityEdit, 0, wxALIGN_CENTER_VERTICAL);
    m_spin = new wxSpinButton(this, IDC_QUANTITY_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The button is used for its direction alone. It rests at 0 in the middle of a wide range, so
    // that neither arrow is stopped by an end of the range.
    m_spin->SetRange(-1000000, 1000000);
    quantityRow->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(quantityRow, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Notes:"), 0, wxALIGN_TOP);
    m_notesEdit = new wxTextCtrl(this, IDC_NOTES, wxString(), wxDefaultPosition, FromDIP(wxSize(-1, 60)),
                                 wxTE_MULTILINE);
    grid->Add(m_notesEdit, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, gap);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(top);
    SetMinSize(wxSize(510, 385));
    // The larger value is taken for width and height separately: a best size of 480 by 400 gives
    // 510 by 400.
    wxSize size = GetBestSize();
    size.IncTo(wxSize(510, 385));
    SetSize(size);

    m_assetNumber->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_assetNumber->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnAdd(); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    m_items->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_items->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    // The sign is the reverse of what one expects: -1 stands for the up arrow, and OnSpin raises
    // the quantity for it.
    m_spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnSpin(e, -1); });
    m_spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnSpin(e, +1); });
    m_quantityEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnQuantityChanged(); });
    // The event is not skipped, so the toolkit does not close the dialog by itself. That lets OnOK
    // return with the dialog still open when there is nothing to dispose of or the split fails.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The window's close box takes the same way as Cancel, so that the placement is saved and the
    // rows are freed there too.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

// Filling waits until here because the constructors have then stored their starting items.
int CDisposalDlg::ShowModal() {
    FillOnce();
    return wxDialog::ShowModal();
}

void CDisposalDlg::FillOnce() {
    // Once per dialog: the toolkit's own dialog initialisation runs again at each showing.
    if (m_initialised)
        return;
    m_initialised = true;
    if (!controls::RestoreDialogPlacement(*this, kPlacementSection))
        CentreOnParent();
    // The list type and its columns are set before the first row is inserted further down.
    m_items->SetListType(kListType);
    m_app.GetHeaderMgr().SetupListColumns(kListType, *m_items, true);
    // An invalid date, or one whose day number is 0 or less, shows as no date. The constructors
    // that take items set today's date, so that is what the user normally starts with.
    if (m_disposalDate.IsValid() && m_disposalDate.m_dt > 0)
        m_date->SetDateTime(m_disposalDate);
    else
        m_date->SetNone();
    CLookupComboAdapter methods(*m_method, false);
    m_app.FillDisposalMethodCombo(methods, 0);
    // Each constructor sets at most one of the three starting sources. For a dialog opened with
    // ids the single number and the array are both empty, so nothing is added here and
    // ListStartItems does the work.
    if (!m_assetNumberSingle.empty())
        AddAssetNumber(m_assetNumberSingle);
    else
        for (const wxString& number : m_assetNumbersStart)
            AddAssetNumber(number);
    ListStartItems();
    // ListStartItems inserts rows without touching the quantity or the buttons, so both are
    // brought up to date here; this also covers a dialog that starts empty.
    UpdateQuantity();
    UpdateButtons();
    Layout();
}

void CDisposalDlg::ListStartItems() {
    if (m_idsStart.empty())
        return;
    long unnumbered = 0;
    db::RunReported([&] {
        // One query per id keeps the rows in the order of the ids. An id that no longer has a
        // record is passed over without a message.
        for (long id : m_idsStart) {
            CItemsSet row(m_app.GetDatabase());
            row.Open(dbOpenSnapshot,
                     row.GetSelectSQL(false) + wxString::Format(" WHERE [Assets].[ID] = %ld", id),
                     dbForwardOnly | dbReadOnly);
            if (!row.IsEOF()) {
                // The dialog disposes of items by their asset numbers, so one without a number
                // is not listed rather than listed and then passed over at OK.
                if (row.m_AssetNum.empty()) {
                    ++unnumbered;
                } else {
                    // The row set is closed at the end of this pass, so the list needs a copy of
                    // its own. The unique_ptr frees the copy if CopyFrom throws; after release()
                    // the list holds it until the row is deleted.
                    auto item = std::make_unique<CItemsSet>(m_app.GetDatabase());
                    item->CopyFrom(row);
                    InsertItemRow(item.release());
                }
            }
            row.Close();
        }
    });
    // One message after the loop covers all items left out: of five ids with two lacking a number,
    // three are listed and the message says 2.
    if (unnumbered > 0)
        AfxMessageBox(FormatStringResource(IDS_ITEMS_WITHOUT_ASSET_NUMBER, wxString::Format("%ld", unnumbered)),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CDisposalDlg::UpdateQuantity() {
    const int rows = m_items->GetItemCount();
    // Acts only when the number of rows has changed. Otherwise a call would put the full quantity
    // back over an amount the user has typed.
    if (rows == m_quantityRows)
        return;
    m_quantityRows = rows;
    // With one item the edit starts at all it holds, so that OK disposes of it whole unless the
    // user asks for less; with several it is hidden and each is disposed of whole.
    if (rows == 1)
        if (CItemsSet* item = RowItem(0))
            m_quantityEdit->ChangeValue(wxString::Format("%ld", Plain(item->m_Quantity)));
    // An empty list shows the quantity controls too. With two or more rows they are hidden but
    // keep their old value, which OnOK does not use for a split then.
    const bool asked = rows <= 1;
    m_quantityLabel->Show(asked);
    m_spin->Show(asked);
    m_quantityEdit->Show(asked);
    Layout();
}

// Null when the row's record is not a CItemsSet.
CItemsSet* CDisposalDlg::RowItem(int row) const {
    return dynamic_cast<CItemsSet*>(m_items->GetRecord(row));
}

void CDisposalDlg::UpdateButtons() {
    const bool selected = m_items->GetSelectedItemCount() > 0;
    const bool typed = !m_assetNumber->GetValue().empty();
    m_remove->Enable(selected);
    m_add->Enable(typed);
    // A typed number is enough for OK even with an empty list, because OnOK adds it before it
    // looks at the rows.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(selected || typed || m_items->GetItemCount() > 0);
}

// Case is ignored: "ab-12" finds a row with "AB-12". The first match becomes the one selected row
// and is scrolled into view; false tells AddAssetNumber to query the database.
bool CDisposalDlg::SelectRowByAssetNumber(const wxString& text) {
    for (int row = 0; row < m_items->GetItemCount(); ++row) {
        CItemsSet* item = RowItem(row);
        if (item && item->m_AssetNum.CmpNoCase(text) == 0) {
            ClearSelection(*m_items);
            m_items->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                  wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            m_items->EnsureVisible(row);
            return true;
        }
    }
    return false;
}

// Appends the item and takes over the copy passed in. The new row becomes the only selected one,
// so after several inserts the last is selected and "Remove" would take just that one.
void CDisposalDlg::InsertItemRow(CItemsSet* item) {
    const int row = m_items->InsertRecord(m_items->GetItemCount(), item);
    ClearSelection(*m_items);
    m_items->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_items->EnsureVisible(row);
}

void CDisposalDlg::AddAssetNumber(const wxString& text) {
    // An empty number would list every item that has none.
    if (text.empty())
        return;
    // A number already in the list only has its row selected. Adding it again would list the same
    // items twice, and their ids would then appear twice in the result.
    if (SelectRowByAssetNumber(text)) {
        m_assetNumber->Clear();
        m_assetNumber->SetFocus();
        return;
    }
    int added = 0;
    db::RunReported([&] {
        CItemsSet found(m_app.GetDatabase());
        // The number can be free text from the edit, so it is quoted as an SQL literal; a quote
        // character in it would otherwise break the statement.
        found.Open(dbOpenSnapshot,
                   found.GetSelectSQL(false) + " WHERE [Assets].[AssetNum] = " + jet::QuoteSqlText(text),
                   dbForwardOnly);
        // Several items can share one asset number and each gets its own row: a number held by
        // three items adds three rows, which also hides the quantity edit.
        for (; !found.IsEOF(); found.MoveNext()) {
            auto copy = std::make_unique<CItemsSet>(m_app.GetDatabase());
            copy->CopyFrom(found);
            InsertItemRow(copy.release());
            ++added;
        }
        found.Close();
    });
    if (added == 0)
        AfxMessageBox(FormatStringResource(IDS_NO_ITEM_WITH_ASSET_NUMBER, text), MB_OK | MB_ICONEXCLAMATION);
    // Done once after the loop, so that the quantity follows the final number of rows and not each
    // insert.
    UpdateQuantity();
    UpdateButtons();
}

// The edit is cleared and focused again whether or not an item was found, ready for the next
// number. Enter in an empty edit adds nothing, since AddAssetNumber returns at once.
void CDisposalDlg::OnAdd() {
    const wxString text = m_assetNumber->GetValue();
    AddAssetNumber(text);
    m_assetNumber->Clear();
    m_assetNumber->SetFocus();
    UpdateButtons();
}

void CDisposalDlg::OnRemove() {
    // The selected rows leave the list, last first so that the row numbers hold.
    const std::vector<long> rows = SelectedRows(*m_items);
    // With rows 1 and 3 selected, 3 goes first and 1 still means the same row. The other way
    // round, old row 3 would have moved to 2 and the wrong one would go.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_items->DeleteRecordRow(static_cast<int>(*it));
    UpdateQuantity();
    UpdateButtons();
}

// Surrounding blanks are ignored, on a copy of the text. Anything that is not wholly a number,
// such as "12a" or an empty edit, counts as 0.
long CDisposalDlg::ReadQuantity() const {
    long value = 0;
    if (!m_quantityEdit->GetValue().Trim().Trim(false).ToLong(&value))
        return 0;
    return value;
}

void CDisposalDlg::OnSpin(wxSpinEvent& event, int change) {
    // The starting value is read from the edit, so an arrow continues from what the user typed. At
    // 0 the down arrow changes nothing.
    long value = ReadQuantity();
    if (change == -1)
        ++value;
    else if (value != 0)
        --value;
    // SetValue, unlike ChangeValue, sends a text event, so OnQuantityChanged checks the new
    // number: with 5 held, going up from 5 writes 6 and is set back to 5.
    m_quantityEdit->SetValue(wxString::Format("%ld", value));
    event.Veto(); // the edit holds the value, not the spin button
    m_spin->SetValue(0);
}

void CDisposalDlg::OnQuantityChanged() {
    if (m_items->GetItemCount() < 1)
        return;
    CItemsSet* first = RowItem(0);
    if (!first)
        return;
    // With 5 held, an entry of 3 stays and 7 becomes 5. An entry of -1 turns into the largest
    // unsigned number and so becomes 5 as well. The correction uses ChangeValue, which sends no
    // event, so this handler does not call itself again.
    const unsigned long held = static_cast<unsigned long>(Plain(first->m_Quantity));
    const long entered = ReadQuantity();
    // Compared as unsigned numbers: a negative entry counts as more than the item holds.
    if (held < static_cast<unsigned long>(entered))
        m_quantityEdit->ChangeValue(wxString::Format("%lu", held));
}

void CDisposalDlg::OnCancel() {
    // Saved while the window still has its size and position on screen; OnOK does the same before
    // it can return early.
    controls::SaveDialogPlacement(*this, kPlacementSection);
    // The rows' item copies go now, not only when the dialog object does.
    m_items->DeleteAllItemsAndData();
    EndModal(wxID_CANCEL);
}

void CDisposalDlg::OnOK() {
    m_disposalDate = m_date->HasDate() ? m_date->GetDate() : COleDateTime::Null();
    m_notes = m_notesEdit->GetValue();
    controls::SaveDialogPlacement(*this, kPlacementSection);
    // A typed asset number not yet added is added now, so that OK disposes of what the user sees.
    if (!m_assetNumber->GetValue().empty()) {
        AddAssetNumber(m_assetNumber->GetValue());
        m_assetNumber->Clear();
    }
    // Nothing to dispose of, for instance when the typed number was not found: the dialog stays
    // open for another try.
    if (m_items->GetItemCount() == 0)
        return;

    const wxString methodText = m_method->GetValue();
    // The entry's ID, or the ID of the method found or added by that name.
    CLookupComboAdapter combo(*m_method, false);
    const long methodId = m_app.FindOrAddDisposalMethodFromCombo(methodText, combo);
    m_disposalMethodId = methodId == -1 ? 0 : methodId;
    m_quantity = ReadQuantity();

    // Reset on each OK, because an earlier one may have set it and then returned with the dialog
    // still open.
    m_partial = false;
    CLocationMgr* manager = m_app.GetLocationMgr();
    CLocation* disposed = manager ? manager->GetDisposedLocation() : nullptr;
    // Only a single row can be split, as the quantity is not asked for with several.
    if (disposed && m_items->GetItemCount() == 1) {
        CItemsSet* item = RowItem(0);
        const long held = Plain(item->m_Quantity);
        // With 10 held, an entry of 4 splits off 4 here and marks the disposal as partial. An
        // entry of 10 is not less than what is held, so the item is left for the caller to dispose
        // of whole.
        if (m_quantity < held) {
            m_partial = true;
            // The split acts on the dialog's item, whatever the list view has selected now.
            CDialogItemList one(item->m_ID, m_pListView);
            if (!disposed->DisposeSelectedItems(m_app, one, m_disposalMethodId, m_disposalDate, m_notes, true,
                                                m_quantity))
                return; // the quantity was refused or the split failed: the dialog stays open
        }
    }
    for (int row = 0; row < m_items->GetItemCount(); ++row) {
        CItemsSet* item = RowItem(row);
        if (!item || item->m_AssetNum.empty())
            continue;
        // Number and id are added together, so the same position in both results means the same
        // item. They are copied out before the rows and their records are deleted below.
        m_assetNumbersResult.push_back(item->m_AssetNum);
        m_idsResult.push_back(static_cast<std::uint32_t>(item->m_ID));
    }
    m_items->DeleteAllItemsAndData();
    EndModal(wxID_OK);
}

void DisposeListedItems(CTesselListView& list) {
    CCollectApp& app = list.GetDocument().GetApp();
    if (!app.CanDispose())
        return;
    // The selected items themselves: another item that shares an asset number with one of them
    // is not disposed of with it.
    CDisposalDlg dialog(app, list.GetSelectedItemIds(), wxGetTopLevelParent(&list));
    // Must come before ShowModal, since OnOK passes the view on when it splits an item.
    dialog.SetListView(&list);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A partial disposal was already carried out in OnOK, so doing it here as well would dispose
    // of the whole item. Schedules are stored only after DisposeItems has succeeded.
    if (!dialog.GetIds().empty() && !dialog.IsPartial()) {
        if (app.DisposeItems(dialog.GetIds(), dialog.GetDisposalDate(), dialog.GetDisposalMethodId(),
                             dialog.GetNotes()))
            depreciation_runs::StoreItemSchedules(app, dialog.GetIds());
    }
    list.Requery();
    list.NotifyCurrentRow();
}
