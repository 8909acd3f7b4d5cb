#pragma once
// Drag and drop outside the item lists: the field pickers' lists, whose selected entries can
// be dragged as a text; the drop target those lists carry; the reorderable list of shown
// columns, which keeps its Move Up and Move Down buttons in step with the drop position; and
// the drop target of the navigation trees, which hands drags to the tree under it.
#include <wx/dnd.h>
#include <wx/listbox.h>

class wxButton;

// The drop effect a field list answers: none without a text, copy with Ctrl held, else move.
wxDragResult TextDropEffect(bool offersText, bool controlDown);

class CTextOleDropTarget : public wxDropTarget {
public:
    CTextOleDropTarget();
    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    // Takes the dropped text and reports success without changing any list.
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    const wxString& GetDroppedText() const { return m_dropped; }

private:
    wxString m_dropped;
};

class CTextList : public wxListBox {
public:
    CTextList() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxArrayString& choices = wxArrayString());
    // Puts the list's drop target on its window; the dialogs call it once their controls exist.
    bool RegisterDropTarget();

    // The dragged payload: the list's identity in decimal digits.
    wxString MakeDragPayload() const;
    // A press on a selected entry: drags the selection; true when something was dropped.
    bool DragSelection();

private:
    void OnLeftDown(wxMouseEvent& event);
};

class CBrindleDragListBox : public wxListBox {
public:
    CBrindleDragListBox() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, const wxArrayString& choices = wxArrayString());
    void SetMoveButtons(wxButton* moveUp, wxButton* moveDown);
    bool RegisterDropTarget();

    // The dragged entry is let go at a point of the screen: it moves in front of the entry
    // there, and the buttons follow the entry now under the point.
    virtual void Dropped(int sourceIndex, const wxPoint& screenPoint);
    // The entry under a point of the screen, -1 for none.
    int ItemFromPoint(const wxPoint& screenPoint) const;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxButton* m_moveUp = nullptr;
    wxButton* m_moveDown = nullptr;
    int m_dragIndex = -1;
};

// What a navigation tree does with a drag over it (the trees implement it).
class ICoinDropSite {
public:
    virtual ~ICoinDropSite() = default;
    virtual wxDragResult OnCoinDragOver(wxDataObject& data, wxCoord x, wxCoord y, wxDragResult def) = 0;
    virtual bool OnCoinDrop(wxDataObject& data, wxCoord x, wxCoord y) = 0;
};

class CCoinDropTarget : public wxDropTarget {
public:
    // The window the target is registered on; a window that is no drop site refuses all.
    CCoinDropTarget(wxWindow* window, wxDataObject* data);
    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    ICoinDropSite* Site() const;
    wxWindow* m_window;
};
