/*
 * Lets the user give each source column a destination field by clicking in the list's second
 * column. A click is mapped to a row and column, and a choice control is then opened over that
 * cell. Picks, keys, loss of focus, scrolling and the opening of another cell all go through the
 * combo's Close, where a flag lets just the first of them act. Close hands its result to
 * SetDestination and then has the list forget the combo, so the list tracks one open combo at
 * most.
 */
#include "windows/import/ImportListCtrl.h"

#include <algorithm>

namespace {

constexpr int kComboId = 1000;
constexpr int kNarrowestColumn = 10;

} // namespace

CInPlaceList::CInPlaceList(CImportListCtrl& list, long row, const wxRect& cell,
                           const import_fields::FieldTable& fields, const wxString& initialText)
    : wxChoice(), m_list(list), m_row(row) {
    // Entries in alphabetical order, the empty one (no destination) first.
    std::vector<std::pair<wxString, FieldCode>> entries;
    for (const import_fields::ImportFieldDesc& field : fields)
        if (!field.caption.empty())
            entries.emplace_back(field.caption, field.code);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
    wxArrayString captions;
    captions.push_back(wxString());
    for (const auto& entry : entries)
        captions.push_back(entry.first);
    Create(&list, kComboId, cell.GetPosition(), wxSize(cell.width, -1), captions);
    SetClientData(0, nullptr);
    // The field code itself is stored in the pointer value, so there is nothing to free. Entry 0
    // is the empty one, which shifts the fields by one: entries[0] sits at index 1.
    for (size_t k = 0; k < entries.size(); ++k)
        SetClientData(unsigned(k + 1), reinterpret_cast<void*>(static_cast<intptr_t>(entries[k].second)));
    // The first entry that begins with the cell's text, without regard to case.
    const wxString start = initialText.Lower();
    // An empty cell text matches entry 0, as every string starts with the empty one. The sort puts
    // a shorter caption before longer ones that begin with it, so "Color" finds "Color" before
    // "Color Code".
    for (unsigned k = 0; k < GetCount(); ++k)
        if (GetString(k).Lower().StartsWith(start)) {
            SetSelection(int(k));
            break;
        }
    Bind(wxEVT_CHOICE, &CInPlaceList::OnChoice, this);
    Bind(wxEVT_KILL_FOCUS, &CInPlaceList::OnKillFocus, this);
    Bind(wxEVT_CHAR_HOOK, &CInPlaceList::OnCharHook, this);
    SetFocus();
}

void CInPlaceList::Close(bool cancelled) {
    if (m_closed)
        return;
    m_closed = true;
    if (!cancelled) {
        const int selection = GetSelection();
        const FieldCode code =
            selection == wxNOT_FOUND
                ? 0
                : FieldCode(reinterpret_cast<intptr_t>(GetClientData(unsigned(selection))));
        m_list.SetDestination(m_row, selection == wxNOT_FOUND ? wxString() : GetString(unsigned(selection)),
                              code);
    }
    // The list drops its pointer while the combo still exists, so GetOpenCombo never returns one
    // that is waiting to be destroyed.
    m_list.ComboClosed(this);
    Hide();
    // Close runs inside the combo's own event handlers, and OnCharHook still uses m_list
    // afterwards, so the object has to outlive this call.
    CallAfter([this] { Destroy(); });
}

void CInPlaceList::OnChoice(wxCommandEvent&) {
    Close(false);
}

void CInPlaceList::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // The drop-down list of the combo takes the focus while it is open; the combo closes only
    // when the focus goes elsewhere.
    CallAfter([this] {
        // Enter, Esc or a pick may have closed the combo since this call was queued, hence the
        // test of the flag.
        if (!m_closed && wxWindow::FindFocus() != this)
            Close(false);
    });
}

void CInPlaceList::OnCharHook(wxKeyEvent& event) {
    // Enter and Esc belong to the combo, not to the dialog's OK and Cancel.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close(true);
        m_list.SetFocus();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        Close(false);
        m_list.SetFocus();
        return;
    }
    event.Skip();
}

CImportListCtrl::CImportListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN) {
    // The rows are drawn, and clicked, in a window of the list below its header; a click on the
    // header finds no row.
    for (wxWindow* child : GetChildren())
        child->Bind(wxEVT_LEFT_DOWN, &CImportListCtrl::OnLeftDown, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CImportListCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CImportListCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CImportListCtrl::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        if (m_combo)
            m_combo->Close(false);
        event.Skip();
    });
}

long CImportListCtrl::CellFromPoint(const wxPoint& point, int& column) const {
    column = 0;
    for (long row = std::max(0L, GetTopItem()); row < GetItemCount(); ++row) {
        wxRect bounds;
        if (!GetItemRect(row, bounds, wxLIST_RECT_BOUNDS))
            continue;
        if (bounds.y > point.y)
            break;
        if (point.y < bounds.y || point.y >= bounds.y + bounds.height)
            continue;
        // Column edges are summed from the row's left edge, which also covers sideways scrolling.
        // With bounds.x at -30 and widths 120 and 200, column 1 spans x 90 to 289, so a click at
        // 100 gives column 1.
        int left = bounds.x;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int width = GetColumnWidth(c);
            if (point.x >= left && point.x < left + width) {
                column = c;
                return row;
            }
            left += width;
        }
        return -1;
    }
    return -1;
}

CInPlaceList* CImportListCtrl::OpenDestinationCombo(long row) {
    if (row < 0 || row >= GetItemCount() || GetColumnCount() < 2 || GetColumnWidth(1) < kNarrowestColumn)
        return nullptr;
    // Scrolling the row into view moves it, so this has to come before the cell's rectangle is
    // read.
    EnsureVisible(row);
    wxRect cell;
    if (!GetSubItemRect(row, 1, cell))
        return nullptr;
    // Closing the former combo writes its choice first; reopening the same row then starts from
    // the text just chosen.
    if (m_combo)
        m_combo->Close(false);
    const import_fields::FieldTable fields = import_fields::PickTableFor(m_kind, m_captions);
    m_combo = new CInPlaceList(*this, row, cell, fields, GetItemText(row, 1));
    return m_combo;
}

void CImportListCtrl::SetDestination(long row, const wxString& caption, FieldCode code) {
    // The combo keeps the row number from its opening; if the list has become shorter since, the
    // write is dropped.
    if (row < 0 || row >= GetItemCount())
        return;
    SetItem(row, 1, caption);
    SetItemData(row, code);
}

void CImportListCtrl::ComboClosed(CInPlaceList* combo) {
    if (m_combo == combo)
        m_combo = nullptr;
}

void CImportListCtrl::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    int column = 0;
    // The event's position is relative to the child window that was clicked, while CellFromPoint
    // expects the list's client area.
    const wxPoint point =
        ScreenToClient(static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(event.GetPosition()));
    const long row = CellFromPoint(point, column);
    if (row < 0 || column != 1)
        return;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The click's remaining handling can still move the focus to the list, and a combo opened now
    // would take that as its signal to close.
    CallAfter([this, row] { OpenDestinationCombo(row); });
}

void CImportListCtrl::OnScroll(wxScrollWinEvent& event) {
    if (m_combo)
        m_combo->Close(false);
    event.Skip();
}
