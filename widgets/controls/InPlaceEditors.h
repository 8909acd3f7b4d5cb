#pragma once
// Editors that sit over one cell of a report list, edit it and report the result to the list's
// parent as the list's own end-of-label-edit event (wxEVT_LIST_END_LABEL_EDIT with the row, the
// column and the text; cancelled with an empty text when the user pressed Escape). Each takes
// the focus when made, ends when the focus leaves it and is destroyed by itself afterwards.
#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/textctrl.h>

class wxListCtrl;

// What the cell edit asks of its list to move to a neighbouring cell: Up and Down are answered
// at once (the list puts the window that edits the new cell into the event), Tab, Home, End
// and Enter are queued.
class CInPlaceNavigateEvent : public wxCommandEvent {
public:
    enum Move : int { Up = 1124, Down = 1125, Tab = 1126, Home = 1128, End = 1129, Enter = 1130 };
    CInPlaceNavigateEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CInPlaceNavigateEvent(*this); }
    Move GetMove() const { return static_cast<Move>(GetInt()); }
    // The window that edits the cell the list moved to; null when it moved nowhere.
    void SetAnswer(wxWindow* window) { m_answer = window; }
    wxWindow* GetAnswer() const { return m_answer; }

private:
    wxWindow* m_answer = nullptr;
};
wxDECLARE_EVENT(EVT_INPLACE_NAVIGATE, CInPlaceNavigateEvent);

// A fixed list of entries over a cell; it reports only when an entry is selected.
class CComboInListView : public wxComboBox {
public:
    CComboInListView(int row, int column, const wxArrayString& entries);
    // Makes the window over the cell rectangle of the list, fills it and takes the focus.
    bool Create(wxListCtrl* list, wxWindowID id, const wxRect& cell);
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }

    // The keys and the closed drop-down end the edit; Escape cancels it.
    void HandleKey(int keyCode);
    void HandleCloseUp();
    // Reports the selected entry (if any) and goes.
    void EndEdit();

private:
    void OnKeyDown(wxKeyEvent& event);

    int m_row;
    int m_column;
    wxArrayString m_entries;
    bool m_cancelled = false;
    bool m_ended = false;
    wxListCtrl* m_list = nullptr;
};

// A text box over a cell that grows with its text up to the list's client area.
class CInPlaceEdit : public wxTextCtrl {
public:
    CInPlaceEdit(int row, int column, const wxString& initialText);
    bool Create(wxListCtrl* list, wxWindowID id, const wxRect& cell);
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    bool IsChanged() const { return GetValue() != m_initialText; }

    // Up and Down move to the window the list answers; Tab, Home, End and Enter leave for the
    // list; Escape cancels. True when the key was the editor's.
    bool HandleKey(int keyCode);
    // Reports the text (none when cancelled) and goes.
    void EndEdit();
    // Widens the box to its text, never beyond the list's client area.
    void GrowToText();

private:
    void OnKeyDown(wxKeyEvent& event);
    void LeaveToList(CInPlaceNavigateEvent::Move move);

    int m_row;
    int m_column;
    wxString m_initialText;
    bool m_cancelled = false;
    bool m_ended = false;
    wxListCtrl* m_list = nullptr;
};
