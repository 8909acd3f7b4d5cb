/*
 * Two editors that sit over a list cell, a drop-down and a text box, and report the outcome to the
 * list's parent. Every way out, whether a key, a closed drop-down or lost focus, leads to EndEdit,
 * which runs once, sends the end-of-edit event and schedules the window's destruction. The text
 * box also asks the list to move to another cell, through EVT_INPLACE_NAVIGATE.
 */
#include "widgets/controls/InPlaceEditors.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>

wxDEFINE_EVENT(EVT_INPLACE_NAVIGATE, CInPlaceNavigateEvent);

namespace {

// The list's own end-of-label-edit event, sent to the list's parent.
void NotifyEndOfEdit(wxListCtrl* list, int row, int column, const wxString& text, bool cancelled) {
    // Built by hand and processed at once, so the parent has handled the result before EndEdit
    // goes on to remove the editor.
    wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    event.m_col = column;
    event.m_item.SetId(row);
    event.m_item.SetColumn(column);
    event.m_item.SetText(cancelled ? wxString() : text);
    event.SetEditCanceled(cancelled);
    if (wxWindow* parent = list->GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

CInPlaceNavigateEvent MakeMove(wxListCtrl* list, CInPlaceNavigateEvent::Move move) {
    CInPlaceNavigateEvent event(EVT_INPLACE_NAVIGATE, list->GetId());
    event.SetEventObject(list);
    // The move travels as the event's int, where GetMove reads it back.
    event.SetInt(move);
    return event;
}

// EndEdit usually runs inside one of the editor's own event handlers, so the window is only hidden
// here and deleted later, once those handlers have returned.
void DestroyLater(wxWindow* window) {
    window->Hide();
    wxTheApp->ScheduleForDestruction(window);
}

} // namespace

// ---- CComboInListView ----

CComboInListView::CComboInListView(int row, int column, const wxArrayString& entries)
    : m_row(row), m_column(column), m_entries(entries) {}

bool CComboInListView::Create(wxListCtrl* list, wxWindowID id, const wxRect& cell) {
    m_list = list;
    if (!wxComboBox::Create(list, id, wxString(), cell.GetPosition(), wxSize(cell.width, -1), m_entries,
                            wxCB_DROPDOWN | wxCB_READONLY))
        return false;
    SetFont(list->GetFont());
    Bind(wxEVT_KEY_DOWN, &CComboInListView::OnKeyDown, this);
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent&) { HandleCloseUp(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        EndEdit();
    });
    SetFocus();
    return true;
}

void CComboInListView::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        HandleKey(key); // kept from the dialog, which would close on them
    else
        event.Skip();
}

void CComboInListView::HandleKey(int keyCode) {
    // Must be set before the focus moves: losing the focus can call EndEdit at once, which would
    // then report the entry as accepted.
    if (keyCode == WXK_ESCAPE)
        m_cancelled = true;
    m_list->SetFocus();
    EndEdit();
}

void CComboInListView::HandleCloseUp() {
    m_list->SetFocus();
    EndEdit();
}

void CComboInListView::EndEdit() {
    // Moving the focus to the list can already end the edit through the kill-focus handler; the
    // flag turns the explicit call that follows into a no-op. It is set before anything is sent,
    // so a nested call cannot report twice.
    if (m_ended)
        return;
    m_ended = true;
    // With nothing selected no event goes out at all, not even a cancelled one; the window still
    // goes.
    if (GetSelection() != wxNOT_FOUND)
        NotifyEndOfEdit(m_list, m_row, m_column, GetValue(), m_cancelled);
    DestroyLater(this);
}

// ---- CInPlaceEdit ----

CInPlaceEdit::CInPlaceEdit(int row, int column, const wxString& initialText)
    : m_row(row), m_column(column), m_initialText(initialText) {}

bool CInPlaceEdit::Create(wxListCtrl* list, wxWindowID id, const wxRect& cell) {
    m_list = list;
    // The two process styles bring Enter and Tab to this control instead of leaving them to the
    // dialog's default button and navigation.
    if (!wxTextCtrl::Create(list, id, m_initialText, cell.GetPosition(), cell.GetSize(),
                            wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxBORDER_SIMPLE))
        return false;
    SetFont(list->GetFont());
    Bind(wxEVT_KEY_DOWN, &CInPlaceEdit::OnKeyDown, this);
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        GrowToText();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        SelectAll();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        EndEdit();
    });
    SetFocus();
    SelectAll();
    return true;
}

void CInPlaceEdit::OnKeyDown(wxKeyEvent& event) {
    if (!HandleKey(event.GetKeyCode()))
        event.Skip();
}

bool CInPlaceEdit::HandleKey(int keyCode) {
    switch (keyCode) {
    case WXK_UP:
    case WXK_DOWN: {
        CInPlaceNavigateEvent move =
            MakeMove(m_list, keyCode == WXK_UP ? CInPlaceNavigateEvent::Up : CInPlaceNavigateEvent::Down);
        // Processed synchronously, because the answer is read from this same event object right
        // after. Without an answer the editor stays open, and the key is still consumed.
        m_list->GetEventHandler()->ProcessEvent(move);
        if (wxWindow* next = move.GetAnswer()) {
            next->SetFocus();
            if (auto* entry = dynamic_cast<wxTextEntry*>(next))
                entry->SelectAll();
            // The list may answer with this very editor, which then simply carries on. For another
            // window the focus change may have ended this edit already, and EndEdit then returns
            // at once.
            if (next != this)
                EndEdit();
        }
        return true;
    }
    case WXK_TAB:
        LeaveToList(CInPlaceNavigateEvent::Tab);
        return true;
    case WXK_HOME:
        LeaveToList(CInPlaceNavigateEvent::Home);
        return true;
    case WXK_END:
        LeaveToList(CInPlaceNavigateEvent::End);
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        LeaveToList(CInPlaceNavigateEvent::Enter);
        return true;
    case WXK_ESCAPE:
        m_cancelled = true;
        m_list->SetFocus();
        EndEdit();
        return true;
    default:
        return false;
    }
}

void CInPlaceEdit::LeaveToList(CInPlaceNavigateEvent::Move move) {
    // Queued rather than processed, so the list sees the move only after EndEdit below has
    // reported the text of this cell. The queue takes ownership of the clone.
    m_list->GetEventHandler()->QueueEvent(MakeMove(m_list, move).Clone());
    m_list->SetFocus();
    EndEdit();
}

void CInPlaceEdit::EndEdit() {
    if (m_ended)
        return;
    m_ended = true;
    NotifyEndOfEdit(m_list, m_row, m_column, GetValue(), m_cancelled);
    DestroyLater(this);
}

void CInPlaceEdit::GrowToText() {
    wxClientDC dc(this);
    dc.SetFont(m_list->GetFont());
    // Text width plus 5 plus the borders: text 80 in a window of 104 with a client width of 100
    // needs 80 + 5 + 4 = 89.
    const int wanted = dc.GetTextExtent(GetValue()).x + 5 + (GetSize().x - GetClientSize().x);
    wxRect rect = GetRect();
    if (rect.width >= wanted)
        return;
    // Stops at the list's right edge: a box at x 150 in a client width of 220 gets 70 even when 89
    // is wanted.
    rect.width = std::min(wanted, m_list->GetClientSize().x - rect.x);
    SetSize(rect);
    Refresh();
}
